// The lines that free what a call leaves behind, by direction, type and
// transfer.
#include <gtest/gtest.h>

#include "conversions/ConversionsTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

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
Type ptrArray(Type e) {
  return TPtrArray{Box<Type>(std::move(e))};
}
Type gArray(Type e) {
  return TGArray{Box<Type>(std::move(e))};
}

// The lines written at once, then those returned, one per "\n", then the
// names of the module helpers they need; or the error.
std::string lines(const std::function<Lines(CodeGen&)>& f) {
  return orError([&](CodeGen& cg) {
    const Lines returned = f(cg);
    std::string out = codeToText(cg.moduleInfo().moduleCode);
    for (const std::string& l : returned) out += l + "\n";
    for (const auto& [name, text] : cg.moduleInfo().moduleHelpers) out += "[" + name + "]\n";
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
      {"caller-allocated",
       Arg{.argCName = "x",
           .argType = foo("Plain"),
           .direction = Direction::DirectionOut,
           .argCallerAllocates = true},
       ""},
      {"out cell", arg("x", basic(BasicType::TInt), Direction::DirectionOut), "freeMem x\n"},
      {"string lent", arg("x", utf8()), "freeMem x\n"},
      {"string given", Arg{.argCName = "x", .argType = utf8(), .transfer = T::TransferEverything},
       ""},
      {"list of strings lent", arg("x", glist(utf8())), "mapGList freeMem x\ng_list_free x\n"},
      {"list container given",
       Arg{.argCName = "x", .argType = glist(utf8()), .transfer = T::TransferContainer},
       "mapGList freeMem x\n"},
      {"list of objects lent", arg("x", glist(foo("Widget"))), "g_list_free x\n"},
      {"array with a length argument", arg("x", cArray(false, -1, 1, utf8())),
       "(mapCArrayWithLength n) freeMem x\nfreeMem x\n"},
      {"nested arrays: the local freeing function comes first",
       arg("x", cArray(true, -1, -1, strv)),
       "let freeElemOfX e = mapZeroTerminatedCArray freeMem e >> freeMem e\n"
       "mapZeroTerminatedCArray freeElemOfX x\nfreeMem x\n"},
      {"hash table lent", arg("x", strHash()), "unrefGHashTable x\n"},
      // A block of GValues holds copies of the caller's values, which it
      // owns: they are unset before the block is freed, unless C took them.
      {"block of GValues lent", arg("x", cArray(false, -1, 1, TGValue{})),
       "(B.GValue.mapGValueArrayWithLength n) gi'g_value_unset x\nfreeMem x\n[gi'g_value_unset]\n"},
      {"block of GValues given",
       Arg{.argCName = "x",
           .argType = cArray(false, -1, 1, TGValue{}),
           .transfer = T::TransferEverything},
       ""},
      {"block of GValues whose container alone C takes",
       Arg{.argCName = "x",
           .argType = cArray(false, -1, 1, TGValue{}),
           .transfer = T::TransferContainer},
       "error: Not implemented: C takes the block of GValues \"x\" without the values it holds, "
       "which could then not be unset."},
      {"hash table container",
       Arg{.argCName = "x", .argType = strHash(), .transfer = T::TransferContainer},
       "error: Not implemented: Hash table argument with TransferContainer? x"},
      {"arrays of unknown length inside a container",
       arg("x", cArray(true, -1, -1, glist(cArray(false, -1, 2, utf8())))),
       "error: Bad introspection data: Element type in container \"x\" is an array of unknown "
       "length."},
      {"elements of an inner array whose length is another argument's",
       arg("x", cArray(true, -1, -1, cArray(false, -1, 2, utf8()))),
       "error: Bad introspection data: Cannot free the elements of \"x\": the length of the "
       "array is not known."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lines([&](CodeGen& cg) {
                LocalNames locals;
                return freeInArg(cg, locals, c.a, "x", std::string("n"));
              }),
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
       Arg{.argCName = "x",
           .argType = foo("Plain"),
           .direction = Direction::DirectionOut,
           .argCallerAllocates = true},
       "freeMem x\n"},
      {"in-out cell", arg("x", basic(BasicType::TInt), Direction::DirectionInout), "freeMem x\n"},
      {"list lent", arg("x", glist(utf8())), "mapGList freeMem x\ng_list_free x\n"},
      // The callee owns what was handed over, failure or not.
      {"list given",
       Arg{.argCName = "x", .argType = glist(utf8()), .transfer = T::TransferEverything}, ""},
      {"list container given",
       Arg{.argCName = "x", .argType = glist(utf8()), .transfer = T::TransferContainer},
       "mapGList freeMem x\n"},
      {"object given",
       Arg{.argCName = "x", .argType = foo("Widget"), .transfer = T::TransferEverything}, ""},
      {"array of objects given",
       Arg{.argCName = "x",
           .argType = cArray(true, -1, -1, foo("Widget")),
           .transfer = T::TransferEverything},
       ""},
      {"hash table lent", arg("x", strHash()), "unrefGHashTable x\n"},
      // What the wrapper made for C to write into: a GByteArray GLib made,
      // a GValue holding a copy of the caller's.
      {"caller-allocated byte array",
       Arg{.argCName = "x",
           .argType = TByteArray{},
           .direction = Direction::DirectionOut,
           .argCallerAllocates = true},
       "unrefGByteArray x\n"},
      {"caller-allocated in-out value",
       Arg{.argCName = "x",
           .argType = TGValue{},
           .direction = Direction::DirectionInout,
           .argCallerAllocates = true,
           .transfer = T::TransferEverything},
       "gi'g_value_unset x\nfreeMem x\n[gi'g_value_unset]\n"},
      {"caller-allocated in-out structure",
       Arg{.argCName = "x",
           .argType = foo("Plain"),
           .direction = Direction::DirectionInout,
           .argCallerAllocates = true,
           .transfer = T::TransferEverything},
       "freeMem x\n"},
      // The block of an array in the caller's memory is the wrapper's: only
      // its elements were C's to take, or are freed from the list kept of
      // them; the values of a block of GValues are its own.
      {"caller-allocated array of strings",
       Arg{.argCName = "x",
           .argType = cArray(false, -1, 1, utf8()),
           .direction = Direction::DirectionInout,
           .argCallerAllocates = true,
           .transfer = T::TransferEverything},
       "freeMem x\n"},
      {"caller-allocated array of GValues",
       Arg{.argCName = "x",
           .argType = cArray(false, -1, 1, TGValue{}),
           .direction = Direction::DirectionInout,
           .argCallerAllocates = true,
           .transfer = T::TransferEverything},
       "(B.GValue.mapGValueArrayWithLength n) gi'g_value_unset x\nfreeMem x\n[gi'g_value_unset]\n"},
      {"block of GValues lent", arg("x", cArray(false, -1, 1, TGValue{})),
       "(B.GValue.mapGValueArrayWithLength n) gi'g_value_unset x\nfreeMem x\n[gi'g_value_unset]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(lines([&](CodeGen& cg) {
                LocalNames locals;
                return freeInArgOnError(cg, locals, c.a, "x", std::string("n"));
              }),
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
      // An array that frees its own elements when it goes would free them
      // a second time: its segment is taken out instead.
      {ptrArray(foo("Widget")), T::TransferEverything,
       "gi'g_ptr_array_free x 0 >>= freeMem\n[gi'g_ptr_array_free]\n"},
      {ptrArray(utf8()), T::TransferEverything,
       "mapPtrArray freeMem x\ngi'g_ptr_array_free x 0 >>= freeMem\n[gi'g_ptr_array_free]\n"},
      // Handed over without its elements, an array is one reference of
      // ours, which is dropped: its elements are not ours, and C may hold
      // another reference.
      {ptrArray(utf8()), T::TransferContainer, "unrefPtrArray x\n"},
      {ptrArray(utf8()), T::TransferNothing, ""},
      {gArray(utf8()), T::TransferEverything,
       "mapGArray freeMem x\ngi'g_array_free x 0 >>= freeMem\n[gi'g_array_free]\n"},
      {gArray(foo("Boxed")), T::TransferContainer, "unrefGArray x\n"},
      {TByteArray{}, T::TransferContainer, "unrefGByteArray x\n"},
      {TByteArray{}, T::TransferEverything, "unrefGByteArray x\n"},
      // What GValues handed over hold is released before their block.
      {cArray(false, -1, 1, TGValue{}), T::TransferEverything,
       "(B.GValue.mapGValueArrayWithLength n) gi'g_value_unset x\nfreeMem x\n[gi'g_value_unset]\n"},
      {cArray(false, -1, 1, TGValue{}), T::TransferContainer, "freeMem x\n"},
      // Every kind has its entry, which a marshaller reads as a wrapper
      // does: strings, arrays of them and lists of them, objects taken
      // over by the value made of them.
      {utf8(), T::TransferEverything, "freeMem x\n"},
      {utf8(), T::TransferNothing, ""},
      {cArray(true, -1, -1, utf8()), T::TransferEverything,
       "mapZeroTerminatedCArray freeMem x\nfreeMem x\n"},
      {cArray(true, -1, -1, utf8()), T::TransferContainer, "freeMem x\n"},
      {cArray(false, -1, 1, utf8()), T::TransferEverything,
       "(mapCArrayWithLength n) freeMem x\nfreeMem x\n"},
      {TGSList{Box<Type>(utf8())}, T::TransferContainer, "g_slist_free x\n"},
      {foo("Widget"), T::TransferEverything, ""},
      {basic(BasicType::TInt), T::TransferEverything, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.t) + " " + show(c.transfer));
    EXPECT_EQ(lines([&](CodeGen& cg) {
                LocalNames locals;
                freeContainerType(cg, locals, c.transfer, c.t, "x", std::string("n"));
                return Lines{};
              }),
              c.expected);
  }
}

// The local freeing function and its parameter are locals of the wrapper:
// an argument "e" (or one named like the function) keeps its name, the
// locals take apostrophes; two definitions in one block get two names.
TEST(Freeing, LocalFreeingFunctionsAreNamedApartFromArguments) {
  const Type strv = cArray(true, -1, -1, utf8());
  const Arg nested = arg("x", cArray(true, -1, -1, strv));
  EXPECT_EQ(lines([&](CodeGen& cg) {
              LocalNames locals;
              locals.reserve("e");
              locals.reserve("freeElemOfX");
              Lines out = freeInArg(cg, locals, nested, "x", std::nullopt);
              for (std::string& l : freeInArg(cg, locals, nested, "x", std::nullopt))
                out.push_back(std::move(l));
              return out;
            }),
            "let freeElemOfX' e' = mapZeroTerminatedCArray freeMem e' >> freeMem e'\n"
            "let freeElemOfX'' e' = mapZeroTerminatedCArray freeMem e' >> freeMem e'\n"
            "mapZeroTerminatedCArray freeElemOfX' x\nfreeMem x\n"
            "mapZeroTerminatedCArray freeElemOfX'' x\nfreeMem x\n");
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
