#include <gtest/gtest.h>

#include "naming/TypeRep.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

TEST(TypeRep, ShowParenthesisesArgumentsWhoseTextHasASpace) {
  struct Case {
    TypeRep type;
    std::string text;
  };
  const Case cases[] = {
      {io(ptr(con0("CInt"))), "IO (Ptr CInt)"},
      {con("Map.Map", {con0("T.Text"), maybeT(con0("CInt"))}), "Map.Map T.Text (Maybe CInt)"},
      {con("[]", {ptr(con0("()"))}), "[Ptr ()]"},
      {con("(,)", {con0("CInt"), io(con0("()"))}), "(CInt, IO ())"},
      {io(con("[]", {maybeT(con0("T.Text"))})), "IO ([Maybe T.Text])"},
      {io(con("(,)", {con0("CInt"), con0("CString")})), "IO ((CInt, CString))"},
      {maybeT(ptr(ptr(con0("CUInt")))), "Maybe (Ptr (Ptr CUInt))"},
      // Plain names, the unit, the empty list and a list of a plain name
      // need no parentheses.
      {io(con0("()")), "IO ()"},
      {io(con0("[]")), "IO []"},
      {io(con("[]", {con0("CString")})), "IO [CString]"},
      {funptr(con0("C_Callback")), "FunPtr C_Callback"},
      // A compound type given as one name is parenthesised like an applied one.
      {io(con0("Ptr ()")), "IO (Ptr ())"},
      // Only U+0020 counts: a tab does not.
      {io(con0("A\tB")), "IO A\tB"},
      {con("[]", {con0("A"), con0("B")}), "[A, B]"},
      {con("(,)", {con0("A")}), "(A)"},
      {con("", {con0("A")}), " A"},
      {maybeT(con0("\xC3\x89t\xC3\xA9")), "Maybe \xC3\x89t\xC3\xA9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.text, typeShow(c.type));
  }
}

TEST(TypeRep, ConChoosesTheHeadFromTheName) {
  EXPECT_TRUE(con0("[]").typeCon.is<ListCon>());
  EXPECT_EQ("[]", typeShow(con0("[]")));
  EXPECT_TRUE(con0("(,)").typeCon.is<TupleCon>());
  EXPECT_EQ("()", typeShow(con0("(,)")));
  // "()" is an ordinary name: it prints like the empty tuple but is not one.
  EXPECT_TRUE(con0("()").typeCon.is<TextualCon>());
  EXPECT_EQ("()", typeShow(con0("()")));
  EXPECT_NE(con0("()"), con0("(,)"));
  EXPECT_EQ(con("[]", {con0("A")}), (TypeRep{ListCon{}, {con0("A")}}));
  // Built directly, a textual head named "[]" stays textual.
  EXPECT_NE(con("[]", {con0("A")}), (TypeRep{TextualCon{"[]"}, {con0("A")}}));
}

TEST(TypeRep, EqualityIsStructural) {
  EXPECT_EQ(maybeT(con0("CInt")), con("Maybe", {con0("CInt")}));
  EXPECT_NE(maybeT(con0("CInt")), con0("Maybe"));
  EXPECT_NE(maybeT(con0("CInt")), con("maybe", {con0("CInt")}));
  EXPECT_NE(maybeT(con0("CInt")), maybeT(con0("CUInt")));
}

TEST(TypeRep, ConName) {
  EXPECT_EQ("[,]", typeConName(con("[]", {con0("A")})));
  EXPECT_EQ("(,)", typeConName(con("(,)", {con0("A"), con0("B")})));
  EXPECT_EQ("T.Text", typeConName(con0("T.Text")));
  EXPECT_EQ("Ptr", typeConName(ptr(con0("CInt"))));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
