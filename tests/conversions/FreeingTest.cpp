// The lines that free what a call leaves behind, by direction, type and
// transfer.
#include <gtest/gtest.h>

#include "conversions/ConversionsTestUtil.h"

namespace corvane::test {
namespace {

using T = Transfer;

Type utf8() {
  return basic(BasicType::TUTF8);
}
Type glist(Type e) {
  return TGList{Box<Type>(std::move(e))};
}
Type strHash() {
  return TGHash{Box<Type>(utf8()), Box<Type>(utf8())};
}

Arg arg(Type t, Transfer transfer, Direction d = Direction::DirectionIn,
        bool callerAllocates = false) {
  return Arg{
      "x", std::move(t), std::nullopt,    d,     false,   Documentation{}, Scope::ScopeTypeInvalid,
      -1,  -1,           callerAllocates, false, transfer};
}

// The lines written at once, then those returned, one per "\n"; or the
// error.
std::string lines(const std::function<Lines(CodeGen&)>& f) {
  return orError([&](CodeGen& cg) {
    const Lines returned = f(cg);
    std::string out = codeToText(cg.moduleInfo().moduleCode);
    for (const std::string& l : returned) out += l + "\n";
    return out;
  });
}

TEST(Freeing, AfterASuccessfulCall) {
  const Type strv = cArray(true, -1, -1, utf8());
  struct Case {
    const char* what;
    Arg a;
    std::string expected;
  } cases[] = {
      {"caller-allocated", arg(foo("Plain"), T::TransferNothing, Direction::DirectionOut, true),
       ""},
      {"out cell", arg(basic(BasicType::TInt), T::TransferNothing, Direction::DirectionOut),
       "freeMem x\n"},
      {"string lent", arg(utf8(), T::TransferNothing), "freeMem x\n"},
      {"string given", arg(utf8(), T::TransferEverything), ""},
      {"list of strings lent", arg(glist(utf8()), T::TransferNothing),
       "mapGList freeMem x\ng_list_free x\n"},
      {"list container given", arg(glist(utf8()), T::TransferContainer), "mapGList freeMem x\n"},
      {"list of objects lent", arg(glist(foo("Widget")), T::TransferNothing), "g_list_free x\n"},
      {"array with a length argument", arg(cArray(false, -1, 1, utf8()), T::TransferNothing),
       "(mapCArrayWithLength n) freeMem x\nfreeMem x\n"},
      {"nested arrays: the local freeing function comes first",
       arg(cArray(true, -1, -1, strv), T::TransferNothing),
       "let freeElemOfX e = mapZeroTerminatedCArray freeMem e >> freeMem e\n"
       "mapZeroTerminatedCArray freeElemOfX x\nfreeMem x\n"},
      {"hash table lent", arg(strHash(), T::TransferNothing), "unrefGHashTable x\n"},
      {"hash table container", arg(strHash(), T::TransferContainer),
       "error: Not implemented: Hash table argument with TransferContainer? x"},
      {"arrays of unknown length inside a container",
       arg(cArray(true, -1, -1, glist(cArray(false, -1, 2, utf8()))), T::TransferNothing),
       "error: Bad introspection data: Element type in container \"x\" is an array of unknown "
       "length."},
      {"elements of an inner array whose length is another argument's",
       arg(cArray(true, -1, -1, cArray(false, -1, 2, utf8())), T::TransferNothing),
       "error: Bad introspection data: Cannot free the elements of \"x\": the length of the "
       "array is not known."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lines([&](CodeGen& cg) { return freeInArg(cg, c.a, "x", std::string("n")); }),
              c.expected);
  }
}

TEST(Freeing, WhenTheCallFails) {
  struct Case {
    const char* what;
    Arg a;
    std::string expected;
  } cases[] = {
      {"caller-allocated out-value",
       arg(foo("Plain"), T::TransferNothing, Direction::DirectionOut, true), "freeMem x\n"},
      {"in-out cell", arg(basic(BasicType::TInt), T::TransferNothing, Direction::DirectionInout),
       "freeMem x\n"},
      {"list lent", arg(glist(utf8()), T::TransferNothing), "mapGList freeMem x\ng_list_free x\n"},
      // The callee owns what was handed over, failure or not.
      {"list given", arg(glist(utf8()), T::TransferEverything), ""},
      {"list container given", arg(glist(utf8()), T::TransferContainer), "mapGList freeMem x\n"},
      {"object given", arg(foo("Widget"), T::TransferEverything), ""},
      {"array of objects given", arg(cArray(true, -1, -1, foo("Widget")), T::TransferEverything),
       ""},
      {"hash table lent", arg(strHash(), T::TransferNothing), "unrefGHashTable x\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lines([&](CodeGen& cg) { return freeInArgOnError(cg, c.a, "x", std::nullopt); }),
              c.expected);
  }
}

TEST(Freeing, ReceivedValues) {
  struct Case {
    Type t;
    Transfer transfer;
    std::string expected;
  } cases[] = {
      {glist(utf8()), T::TransferEverything, "mapGList freeMem x\ng_list_free x\n"},
      {glist(utf8()), T::TransferContainer, "g_list_free x\n"},
      {glist(utf8()), T::TransferNothing, ""},
      {glist(foo("Widget")), T::TransferEverything, "g_list_free x\n"},
      {strHash(), T::TransferEverything, "unrefGHashTable x\n"},
      {strHash(), T::TransferNothing, ""},
      {strHash(), T::TransferContainer,
       "error: Not implemented: Hash table argument with transfer = Container? x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.t) + " " + show(c.transfer));
    EXPECT_EQ(lines([&](CodeGen& cg) {
                freeContainerType(cg, c.transfer, c.t, "x", std::nullopt);
                return Lines{};
              }),
              c.expected);
  }
}

}  // namespace
}  // namespace corvane::test
