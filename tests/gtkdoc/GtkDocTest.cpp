// The parsed-documentation model: the key order of references, equality of
// tokens, the text forms and the two name conversions.
#include <gtest/gtest.h>

#include <map>

#include "gtkdoc/GtkDoc.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// Builds an absolute name from namespace and name. Inside this namespace it hides the C library's
// abs, so an unqualified call here needs two strings.
AbsoluteName abs(std::string ns, std::string n) {
  return {std::move(ns), std::move(n)};
}

// Each row holds a pair in strictly ascending order, and the loop checks it in both directions. A
// new row has to keep the smaller reference first.
TEST(CRefOrder, AlternativeDecidesBeforeFields) {
  struct Case {
    CRef lower;
    CRef higher;
  };
  const Case cases[] = {
      // The alternative decides whatever the fields hold.
      {FunctionRef{abs("z", "z")}, OldFunctionRef{"a"}},
      {CTypeRef{"zzz"}, TypeRef{RelativeName{""}}},
      {ParamRef{"x"}, LocalSignalRef{"a"}},
      // With the same alternative the owning type decides before the
      // member, and capital letters sort before small ones.
      {MethodRef{abs("A", "Z"), "b"}, MethodRef{abs("A", "a"), "a"}},
      {TypeRef{abs("A", "z")}, TypeRef{abs("B", "a")}},
      // Every relative name before every absolute one.
      {TypeRef{RelativeName{"z"}}, TypeRef{abs("", "")}},
      // A proper prefix sorts first; the empty text first of all.
      {OldFunctionRef{"ab"}, OldFunctionRef{"abc"}},
      {OldFunctionRef{""}, OldFunctionRef{"\x01"}},
      // Code-point order: U+00E9 after "z".
      {CTypeRef{"z"}, CTypeRef{"\xC3\xA9"}},
      {OldSignalRef{"A", "z"}, OldSignalRef{"B", "a"}},
  };
  for (const auto& c : cases) {
    // The rows share the same assertion lines, so the trace shows which pair failed.
    SCOPED_TRACE(show(c.lower) + " < " + show(c.higher));
    EXPECT_LT(c.lower, c.higher);
    EXPECT_GT(c.higher, c.lower);
    EXPECT_NE(c.lower, c.higher);
    // The pairs are all unequal, so the equal outcome is checked by comparing a value with itself.
    EXPECT_EQ(c.lower <=> c.lower, std::strong_ordering::equal);
  }
}

TEST(CRefOrder, KeysAMap) {
  std::map<CRef, int> m;
  m.emplace(TypeRef{abs("Gtk", "Widget")}, 1);
  m.emplace(CTypeRef{"GtkWidget"}, 2);
  m.emplace(FunctionRef{abs("Gtk", "init")}, 3);
  // The entry added last comes first: FunctionRef is an earlier alternative than CTypeRef and
  // TypeRef, whatever text they hold.
  EXPECT_EQ(m.begin()->second, 3);
  EXPECT_EQ(m.at(TypeRef{abs("Gtk", "Widget")}), 1);
  // A relative name is a key of its own. Lookup does not resolve it against a namespace, so
  // "Widget" misses the entry for Gtk and Widget.
  EXPECT_EQ(m.count(TypeRef{RelativeName{"Widget"}}), 0u);
}

// Values are wrapped in Token or CRef before comparing, so that equal text under different
// alternatives still counts as different.
TEST(TokenEquality, SameVariantAndFields) {
  using T = Token;
  EXPECT_NE(Token(T::Literal{"a"}), Token(T::Comment{"a"}));
  EXPECT_NE(CRef(ParamRef{"x"}), CRef(LocalSignalRef{"x"}));
  EXPECT_EQ(Token(T::CodeBlock{std::nullopt, "x"}), Token(T::CodeBlock{std::nullopt, "x"}));
  EXPECT_NE(Token(T::CodeBlock{std::nullopt, "x"}), Token(T::CodeBlock{Language{"c"}, "x"}));
  // Language names are compared with case.
  EXPECT_NE(Token(T::CodeBlock{Language{"c"}, "x"}), Token(T::CodeBlock{Language{"C"}, "x"}));
  const GtkDoc a{{T::Literal{"a"}}};
  const GtkDoc b{{T::Literal{"b"}}};
  EXPECT_EQ(Token(T::SectionHeader{1, a}), Token(T::SectionHeader{1, a}));
  EXPECT_NE(Token(T::SectionHeader{1, a}), Token(T::SectionHeader{2, a}));
  EXPECT_NE(Token(T::SectionHeader{1, a}), Token(T::SectionHeader{1, b}));
  // Item numbers are compared as text, so "1" and "01" differ.
  EXPECT_NE(Token(T::NumberedList{{{"1", a}}}), Token(T::NumberedList{{{"01", a}}}));
}

TEST(TextForm, ConstructorSyntax) {
  using T = Token;
  struct Case {
    Token token;
    std::string text;
  };
  const GtkDoc item{{T::Literal{"x"}}};
  // A constructor with arguments is parenthesised as an argument (the GtkDoc of SectionHeader) but
  // not as a list element. Control characters are escaped by decimal code point, not by byte: C2
  // 98 is U+0098, hence \152.
  const Case cases[] = {
      {T::Literal{"a \"q\"\n"}, R"~(Literal "a \"q\"\n")~"},
      {T::CodeBlock{std::nullopt, "int x;"}, R"~(CodeBlock Nothing "int x;")~"},
      {T::CodeBlock{Language{"c"}, ""}, R"~(CodeBlock (Just (Language "c")) "")~"},
      {T::ExternalLink{Link{"a", "b"}},
       R"~(ExternalLink (Link {linkName = "a", linkAddress = "b"}))~"},
      {T::UnnumberedList{{item, GtkDoc{}}}, R"~(UnnumberedList [GtkDoc [Literal "x"],GtkDoc []])~"},
      {T::NumberedList{{{"1", item}}}, R"~(NumberedList [("1",GtkDoc [Literal "x"])])~"},
      {T::SectionHeader{2, item}, R"~(SectionHeader 2 (GtkDoc [Literal "x"]))~"},
      {T::SymbolRef{MethodRef{abs("Gtk", "Widget"), "show"}},
       R"~(SymbolRef (MethodRef (AbsoluteName "Gtk" "Widget") "show"))~"},
      {T::SymbolRef{TypeRef{RelativeName{"W"}}}, R"~(SymbolRef (TypeRef (RelativeName "W")))~"},
      {T::Literal{"\xC2\x98"}, R"~(Literal "\152")~"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(c.token), c.text);
  EXPECT_EQ(show(GtkDoc{{T::Verbatim{"v"}}}), R"~(GtkDoc [Verbatim "v"])~");
}

TEST(DocSymbol, ResolveAndDocName) {
  // An absolute name keeps its own namespace "A"; the second argument serves only relative names.
  EXPECT_EQ(resolveDocSymbol(abs("A", "b"), "C"), (Name{"A", "b"}));
  EXPECT_EQ(resolveDocSymbol(RelativeName{"b"}, "C"), (Name{"C", "b"}));
  const Name n{"GObject", "Object"};
  EXPECT_EQ(docName(n), DocSymbolName(abs("GObject", "Object")));
  // docName yields an absolute name, so the round trip returns n whatever namespace is passed.
  EXPECT_EQ(resolveDocSymbol(docName(n), "Other"), n);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
