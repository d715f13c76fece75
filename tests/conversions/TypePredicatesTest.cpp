// Pointer and nullable queries, type predicates, element types, allocation
// and the wrapping steps of structures.
#include <gtest/gtest.h>

#include "conversions/ConversionsTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::cArray;
using test::foo;
using B = BasicType;

// Turns a missing answer into "-", so that the tables can hold plain strings and a failure prints
// both sides as text.
std::string opt(const std::optional<std::string>& s) {
  return s ? *s : "-";
}

// The rows cover three situations: no pointer at all, a pointer whose null is not read as absence,
// and a pointer whose null is. A type with a null conversion therefore has a null pointer too, but
// not the other way round, as TPtr and the two lists show.
TEST(PointerTypes, KindNullValueAndNullability) {
  struct Case {
    Type type;
    std::string nullPtr;      // "-": not a pointer
    std::string nullConvert;  // "-": not nullable
  };
  const Case cases[] = {
      {basic(B::TUTF8), "FP.nullPtr", "SP.convertIfNonNull"},
      {basic(B::TFileName), "FP.nullPtr", "SP.convertIfNonNull"},
      // The untyped pointer is a pointer that is never taken as absent.
      {basic(B::TPtr), "FP.nullPtr", "-"},
      {basic(B::TInt32), "-", "-"},
      {basic(B::TGType), "-", "-"},
      // Lists are pointers, but the null list is the empty list.
      {TGList{Box<Type>(basic(B::TInt32))}, "FP.nullPtr", "-"},
      {TGSList{Box<Type>(foo("Widget"))}, "FP.nullPtr", "-"},
      {foo("Widget"), "FP.nullPtr", "SP.convertIfNonNull"},
      {foo("Tick"), "FP.nullFunPtr", "SP.convertFunPtrIfNonNull"},
      {foo("Color"), "-", "-"},
      {foo("Mode"), "-", "-"},
      {cArray(false, -1, 1, foo("Plain")), "FP.nullPtr", "SP.convertIfNonNull"},
      {TGHash{Box<Type>(basic(B::TUTF8)), Box<Type>(basic(B::TUTF8))}, "FP.nullPtr",
       "SP.convertIfNonNull"},
      {TGClosure{}, "FP.nullPtr", "SP.convertIfNonNull"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(show(c.type));
    CodeGen cg = test::fooGen();
    EXPECT_EQ(c.nullPtr, opt(nullPtrForType(cg, c.type)));
    // The yes-or-no predicates must agree with the optional answers, so their expected values are
    // derived from the same two strings and need no columns of their own.
    EXPECT_EQ(c.nullPtr != "-", typeIsPtr(cg, c.type));
    EXPECT_EQ(c.nullConvert, opt(maybeNullConvert(cg, c.type)));
    EXPECT_EQ(c.nullConvert != "-", typeIsNullable(cg, c.type));
    const auto kind = typePtrType(cg, c.type);
    // Only the callback Tick has a function pointer. For the types that are no pointers this asks
    // no more than that typePtrType does not call them function pointers.
    EXPECT_EQ(c.nullPtr == "FP.nullFunPtr", kind == FFIPtrType::FFIFunPtr);
  }
}

TEST(TypePredicates, ManagedAndCallbackTypes) {
  CodeGen cg = test::fooGen();
  for (const Type& t :
       {Type(TError{}), Type(TVariant{}), Type(TGValue{}), Type(TParamSpec{}), Type(TGClosure{}),
        foo("Widget"), foo("Editable"), foo("Boxed"), foo("PlainUnion")}) {
    EXPECT_TRUE(isManaged(cg, t)) << show(t);
    EXPECT_FALSE(typeIsCallback(cg, t)) << show(t);
  }
  // The list of Widget is here because the question is about the outer type: a managed element
  // does not make its container managed.
  for (const Type& t : {basic(B::TUTF8), Type(TByteArray{}), Type(TGList{Box<Type>(foo("Widget"))}),
                        foo("Color"), foo("Mode"), foo("Tick")})
    EXPECT_FALSE(isManaged(cg, t)) << show(t);
  EXPECT_TRUE(typeIsCallback(cg, foo("Tick")));
  EXPECT_FALSE(typeIsCallback(cg, basic(B::TPtr)));
}

TEST(TypePredicates, CallableClosures) {
  const auto apis = test::fixtureAPIs();
  // The declared return type makes this a copy, so that setting the flag on marked further down
  // leaves the shared fixture as it was.
  const auto callable = [&](const char* name) -> Callable {
    return apis->at(Name{"Foo", name}).as<APICallback>()->callback.cbCallable;
  };
  EXPECT_FALSE(callableHasClosures(callable("Tick")));
  EXPECT_TRUE(callableHasClosures(callable("Notify")));
  EXPECT_FALSE(callableHasClosures(callable("Failing")));
  Callable marked = callable("Tick");
  // Tick has no closure until this one flag is set on its first argument, which shows that the
  // flag alone is enough to change the answer.
  marked.args.at(0).argCallbackUserData = true;
  EXPECT_TRUE(callableHasClosures(marked));
}

TEST(TypePredicates, ElementTypesAndMaps) {
  struct Case {
    Type type;
    std::string element;  // "-": none
    std::string map;
  };
  // The rows with two sources of length fix which one wins. Zero termination beats the fixed size
  // 3, and the fixed size 3 beats the length argument, so n appears only when neither is there.
  // Arrays of GValue differ: they use n even with a fixed size of 4. Bytes have no element type,
  // as they become one ByteString, and a hash table has none because it holds both keys and
  // values.
  const Case cases[] = {
      {cArray(true, -1, -1, basic(B::TUInt8)), "-", "-"},
      {cArray(false, 3, -1, basic(B::TUInt8)), "-", "-"},
      {cArray(true, 3, 1, basic(B::TUTF8)), "TBasicType TUTF8", "mapZeroTerminatedCArray"},
      {cArray(false, 4, -1, TGValue{}), "TGValue", "(B.GValue.mapGValueArrayWithLength n)"},
      {cArray(false, 3, 1, basic(B::TInt32)), "TBasicType TInt32", "(mapCArrayWithLength 3)"},
      {cArray(false, -1, 1, basic(B::TInt32)), "TBasicType TInt32", "(mapCArrayWithLength n)"},
      {TGArray{Box<Type>(foo("Plain"))}, show(foo("Plain")), "mapGArray"},
      {TPtrArray{Box<Type>(basic(B::TUTF8))}, "TBasicType TUTF8", "mapPtrArray"},
      {TGList{Box<Type>(basic(B::TUTF8))}, "TBasicType TUTF8", "mapGList"},
      {TGSList{Box<Type>(basic(B::TUTF8))}, "TBasicType TUTF8", "mapGSList"},
      {TByteArray{}, "-", "-"},
      {TGHash{Box<Type>(basic(B::TUTF8)), Box<Type>(basic(B::TUTF8))}, "-", "-"},
      {foo("Widget"), "-", "-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(show(c.type));
    const auto e = elementType(c.type);
    EXPECT_EQ(c.element, e ? show(*e) : "-");
    EXPECT_EQ(c.map, opt(elementMap(c.type, "n")));
    // The combined query has to give a map exactly where elementMap does, and the same one.
    const auto both = elementTypeAndMap(c.type, "n");
    EXPECT_EQ(c.map, both ? both->second : "-");
  }
}

TEST(TypePredicates, AllocationOfCallerAllocatedValues) {
  struct Case {
    Type type;
    std::string alloc;  // "-": none
  };
  // The expected text shows the allocating expression and then the size in bytes. Where the size
  // is not known, as for Opaque, there is no allocation, and a GArray can be allocated here only
  // for structures of known size, which is why both Opaque and gint32 elements give none.
  const Case cases[] = {
      {TGValue{}, "TypeAlloc \"SP.callocBytes 24\" 24"},
      {foo("Boxed"), "TypeAlloc \"SP.callocBoxedBytes 24\" 24"},
      {foo("Plain"), "TypeAlloc \"SP.callocBytes 16\" 16"},
      {foo("Opaque"), "-"},
      {foo("BoxedUnion"), "-"},
      {foo("Widget"), "-"},
      {basic(B::TInt32), "-"},
      {TGArray{Box<Type>(foo("Plain"))}, "TypeAlloc \"B.GArray.allocGArray 16\" 16"},
      {TGArray{Box<Type>(foo("Opaque"))}, "-"},
      {TGArray{Box<Type>(basic(B::TInt32))}, "-"},
  };
  CodeGen cg = test::fooGen();
  for (const auto& c : cases) {
    SCOPED_TRACE(show(c.type));
    const auto info = typeAllocInfo(cg, c.type);
    EXPECT_EQ(c.alloc, info ? show(*info) : "-");
  }
}

TEST(TypePredicates, WrappingStepsOfStructures) {
  // Only TransferEverything takes the pointer over with a wrap step. TransferContainer gives the
  // same new step as TransferNothing, since a single structure has no container whose ownership
  // could pass separately.
  const TypeRep rect = con0("Rectangle");
  using T = Transfer;
  EXPECT_EQ(Constructor(M{"(wrapPtr Rectangle)"}),
            structWrapConstructor(false, rect, T::TransferEverything));
  EXPECT_EQ(Constructor(M{"(newPtr Rectangle)"}),
            structWrapConstructor(false, rect, T::TransferContainer));
  EXPECT_EQ(Constructor(M{"(newPtr Rectangle)"}),
            structWrapConstructor(false, rect, T::TransferNothing));
  EXPECT_EQ(Constructor(M{"(wrapBoxed Rectangle)"}),
            structWrapConstructor(true, rect, T::TransferEverything));
  EXPECT_EQ(Constructor(M{"(newBoxed Rectangle)"}),
            structWrapConstructor(true, rect, T::TransferContainer));
  EXPECT_EQ(Constructor(M{"unsafeManagedPtrGetPtr"}), managedPtrGetPtrConstructor);
  EXPECT_EQ(Constructor(M{"B.ManagedPtr.disownBoxed"}), disownBoxedConstructor);
}

TEST(TypePredicates, BorrowedBoxedValuesAreUsedInPlace) {
  using T = Transfer;
  // The line ends in an open do block, so what is generated after it runs inside withTransient,
  // where x' may be used. This is for boxed types that are only borrowed.
  const std::string transient = test::rendered(
      [](CodeGen& cg) { return transientToH(cg, foo("Boxed"), T::TransferNothing); });
  EXPECT_EQ("B.ManagedPtr.withTransient  x $ \\x' -> do\n", transient);
  EXPECT_EQ("B.ManagedPtr.withTransient  x $ \\x' -> do\n", test::rendered([](CodeGen& cg) {
              return transientToH(cg, foo("BoxedUnion"), T::TransferNothing);
            }));
  struct Case {
    Type type;
    Transfer transfer;
  };
  // Each case misses one of the conditions for use in place: the first is not borrowed, the second
  // is not boxed and the third is no structure. They must fall back to exactly what fToH renders.
  for (const Case& c :
       {Case{foo("Boxed"), T::TransferEverything}, Case{foo("Plain"), T::TransferNothing},
        Case{basic(B::TUTF8), T::TransferNothing}}) {
    SCOPED_TRACE(show(c.type));
    EXPECT_EQ(test::rendered([&](CodeGen& cg) { return fToH(cg, c.type, c.transfer); }),
              test::rendered([&](CodeGen& cg) { return transientToH(cg, c.type, c.transfer); }));
  }
}

// The name found inside an array or a list is the type's own, good after
// the walk: it used to point into a copy of the element type, gone by then.
TEST(TypePredicates, UnloadedNamesInsideContainers) {
  const auto apis = test::fixtureAPIs();
  const Type gone(TInterface{Name{"Gone", "Thing"}});
  const Type cases[] = {
      gone,
      cArray(false, 4, -1, gone),
      cArray(true, -1, -1, gone),
      TGArray{Box<Type>(gone)},
      TPtrArray{Box<Type>(gone)},
      TGList{Box<Type>(gone)},
      TGSList{Box<Type>(TGList{Box<Type>(gone)})},
      TGHash{Box<Type>(basic(B::TUTF8)), Box<Type>(cArray(false, 2, -1, gone))},
  };
  // The name is found at any depth: below two lists, or on the value side of a hash table inside a
  // C array. The result points into t, which outlives its use here because the cases are kept in
  // an array.
  for (const Type& t : cases) {
    SCOPED_TRACE(show(t));
    const Name* n = unloadedName(*apis, t);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ("Gone.Thing", n->namespace_ + "." + n->name);
  }
  EXPECT_EQ(nullptr, unloadedName(*apis, TGList{Box<Type>(foo("Widget"))}));
}

TEST(TypePredicates, ArrayLengthExpressions) {
  // The function follows from the high-level type: an array of guint8 is a ByteString and is
  // measured with B.length, while other elements make a list and use P.length.
  EXPECT_EQ("fromIntegral $ B.length data",
            computeArrayLength("data", cArray(false, -1, 1, basic(B::TUInt8))));
  EXPECT_EQ("fromIntegral $ P.length xs",
            computeArrayLength("xs", cArray(true, -1, -1, basic(B::TInt32))));
  try {
    computeArrayLength("xs", TGList{Box<Type>(basic(B::TUTF8))});
    // Without this a call that returned normally would skip the handler and the test would pass.
    ADD_FAILURE() << "expected a CGError";
  } catch (const CGError& e) {
    EXPECT_EQ("Not implemented: computeArrayLength called on non-CArray type GLib.List<utf8>",
              cgErrorText(e));
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
