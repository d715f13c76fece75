// Every basic type and every kind of container and named type: its
// high-level, foreign and argument types and the lines of its conversions
// in both directions.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "conversions/ConversionsTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::cArray;
using test::foo;
using test::orError;
using test::rendered;
using B = BasicType;
using T = Transfer;

// One row of the tables: a type and a transfer, then the text expected of each question asked
// about them. The transfer matters only for toForeign and toHigh, because the three type queries
// are not given it. That is why rows for the same type with different transfers repeat the first
// three texts and differ in the last two.
struct Case {
  Type type;
  Transfer transfer;
  std::string haskell;
  std::string foreign;
  // "Class v => v" for a type with constraints.
  std::string argument;
  // Each line takes the latest variable and binds a new one with one more prime, so the number of
  // primes tells the number of steps: x becomes x', then x''. A pure step is written with let and
  // one that runs in IO with an arrow. An empty string means that x is used as it is.
  std::string toForeign;  // lines rendered from "x", or "error: ..."
  std::string toHigh;
};

// Writes an argument's type as it would stand in a signature. For Widget the constraint
// Foo.Widget.IsWidget a and the type a become "Foo.Widget.IsWidget a => a"; in a list the type is
// [a] and the constraint stays the same. Int32 has no constraints and comes out as just Int32.
std::string argumentText(CodeGen& cg, const Type& t) {
  const ArgumentType a = argumentType(cg, t, ExposeClosures::WithoutClosures);
  std::string out;
  // The separator is added only once something is there, so out is still empty after the loop
  // exactly when there were no constraints, which the return relies on.
  for (const auto& c : a.constraints) out += (out.empty() ? "" : ", ") + c;
  return out.empty() ? a.type : out + " => " + a.type;
}

// Compares all five texts of a row. The helpers turn a thrown error into text and the checks are
// non-fatal, so a type that converts in only one direction can still be pinned down in full.
// Borrowed Tick is such a row: its conversion to C is an error, while the one from C gives
// dynamic_Tick. The trace names the type and the transfer, since the rows share these lines and a
// line number alone would not tell which one failed.
void check(const Case& c) {
  SCOPED_TRACE(show(c.type) + " " + show(c.transfer));
  EXPECT_EQ(c.haskell, orError([&](CodeGen& cg) { return typeShow(haskellType(cg, c.type)); }));
  EXPECT_EQ(c.foreign, orError([&](CodeGen& cg) { return typeShow(foreignType(cg, c.type)); }));
  EXPECT_EQ(c.argument, orError([&](CodeGen& cg) { return argumentText(cg, c.type); }));
  EXPECT_EQ(c.toForeign, rendered([&](CodeGen& cg) { return hToF(cg, c.type, c.transfer); }));
  EXPECT_EQ(c.toHigh, rendered([&](CodeGen& cg) { return fToH(cg, c.type, c.transfer); }));
}

Type basicT(B b) {
  return basic(b);
}

TEST(TypeTable, BasicTypes) {
  // Types whose two forms coincide convert with no line at all.
  struct Same {
    B b;
    const char* text;
  };
  // One text serves as the high-level, the foreign and the argument type. Not every integer of C
  // gets a type of fixed width: TLong, TULong, TShort, TUShort, TSize and Ttime_t keep a type
  // named after C's, while TInt is written as Int32 and TSSize as Int64. The qualifiers FCT, DI
  // and DW are part of the expected text, so a change of how these modules are imported shows up
  // here.
  const Same same[] = {
      {B::TInt, "Int32"},           {B::TUInt, "Word32"},        {B::TLong, "FCT.CLong"},
      {B::TULong, "FCT.CULong"},    {B::TInt8, "Int8"},          {B::TUInt8, "Word8"},
      {B::TInt16, "Int16"},         {B::TUInt16, "Word16"},      {B::TInt32, "Int32"},
      {B::TUInt32, "Word32"},       {B::TInt64, "Int64"},        {B::TUInt64, "Word64"},
      {B::TPtr, "Ptr ()"},          {B::TIntPtr, "CIntPtr"},     {B::TUIntPtr, "CUIntPtr"},
      {B::TShort, "FCT.CShort"},    {B::TUShort, "FCT.CUShort"}, {B::TSize, "FCT.CSize"},
      {B::TSSize, "DI.Int64"},      {B::Ttime_t, "FCT.CTime"},   {B::Toff_t, "DI.Int64"},
      {B::Tdev_t, "DW.Word64"},     {B::Tgid_t, "DW.Word32"},    {B::Tpid_t, "DI.Int32"},
      {B::Tsocklen_t, "DW.Word32"}, {B::Tuid_t, "DW.Word32"},
  };
  // The two empty strings are what this loop is about: with equal types on both sides, a line of
  // conversion would be wasted work in each generated call.
  for (const auto& s : same)
    check({basicT(s.b), T::TransferNothing, s.text, s.text, s.text, "", ""});

  // These types differ between the two sides, so each direction needs a line. Numbers, characters
  // and GType convert purely and are bound with let. Strings need memory outside Haskell's heap,
  // so they are bound with an arrow. The two directions need not mirror each other: True goes to C
  // as 1, but whatever is not 0 comes back as True, so a 5 from C is True as well.
  const Case differ[] = {
      {basicT(B::TBoolean), T::TransferNothing, "Bool", "CInt", "Bool",
       "let x' = (P.fromIntegral . P.fromEnum) x\n", "let x' = (/= 0) x\n"},
      {basicT(B::TFloat), T::TransferNothing, "Float", "CFloat", "Float", "let x' = realToFrac x\n",
       "let x' = realToFrac x\n"},
      {basicT(B::TDouble), T::TransferNothing, "Double", "CDouble", "Double",
       "let x' = realToFrac x\n", "let x' = realToFrac x\n"},
      {basicT(B::TUniChar), T::TransferNothing, "Char", "CInt", "Char",
       "let x' = (P.fromIntegral . SP.ord) x\n", "let x' = (chr . fromIntegral) x\n"},
      {basicT(B::TGType), T::TransferNothing, "GType", "CGType", "GType",
       "let x' = gtypeToCGType x\n", "let x' = GType x\n"},
      // Strings are copied in both directions, whatever the transfer.
      {basicT(B::TUTF8), T::TransferEverything, "T.Text", "CString", "T.Text",
       "x' <- textToCString x\n", "x' <- cstringToText x\n"},
      {basicT(B::TFileName), T::TransferNothing, "[Char]", "CString", "[Char]",
       "x' <- stringToCString x\n", "x' <- cstringToString x\n"},
  };
  for (const auto& c : differ) check(c);
}

// Each type that comes with a reference or a copy of its own is listed with and without a transfer
// of everything, because the transfer decides who has to release the value afterwards.
TEST(TypeTable, SpecialTypes) {
  // Without a full transfer the way to C only lends the pointer, and the way back uses a new
  // function, which leaves C's own value alone. With TransferEverything the way to C disowns the
  // value, so that Haskell does not release it a second time, and the way back wraps the pointer
  // as it is. The GValue row with TransferContainer shows that this counts as lending. The closure
  // of Tick knows its type, so it does without the castPtr that the untyped one needs. A byte
  // array is packed and unpacked as a whole.
  const Case cases[] = {
      {TError{}, T::TransferNothing, "GError", "Ptr GError", "GError",
       "x' <- unsafeManagedPtrGetPtr x\n", "x' <- (newBoxed GError) x\n"},
      {TError{}, T::TransferEverything, "GError", "Ptr GError", "GError",
       "x' <- B.ManagedPtr.disownBoxed x\n", "x' <- (wrapBoxed GError) x\n"},
      {TVariant{}, T::TransferNothing, "GVariant", "Ptr GVariant", "GVariant",
       "x' <- unsafeManagedPtrGetPtr x\n", "x' <- B.GVariant.newGVariantFromPtr x\n"},
      {TVariant{}, T::TransferEverything, "GVariant", "Ptr GVariant", "GVariant",
       "x' <- B.GVariant.disownGVariant x\n", "x' <- B.GVariant.wrapGVariantPtr x\n"},
      {TGValue{}, T::TransferContainer, "GValue", "Ptr GValue", "GValue",
       "x' <- unsafeManagedPtrGetPtr x\n", "x' <- B.GValue.newGValueFromPtr x\n"},
      {TGValue{}, T::TransferEverything, "GValue", "Ptr GValue", "GValue",
       "x' <- B.GValue.disownGValue x\n", "x' <- B.GValue.wrapGValuePtr x\n"},
      {TParamSpec{}, T::TransferNothing, "GParamSpec", "Ptr GParamSpec", "GParamSpec",
       "x' <- unsafeManagedPtrGetPtr x\n", "x' <- B.GParamSpec.newGParamSpecFromPtr x\n"},
      {TParamSpec{}, T::TransferEverything, "GParamSpec", "Ptr GParamSpec", "GParamSpec",
       "x' <- B.GParamSpec.disownGParamSpec x\n", "x' <- B.GParamSpec.wrapGParamSpecPtr x\n"},
      // An untyped closure takes a fresh type variable on the high-level side.
      {TGClosure{}, T::TransferNothing, "GClosure a", "Ptr (GClosure ())", "GClosure a",
       "x' <- unsafeManagedPtrCastPtr x\n",
       "x' <- (B.GClosure.newGClosureFromPtr . FP.castPtr) x\n"},
      {TGClosure{}, T::TransferEverything, "GClosure a", "Ptr (GClosure ())", "GClosure a",
       "x' <- FP.castPtr <$> B.GClosure.disownGClosure x\n",
       "x' <- (B.GClosure.wrapGClosurePtr . FP.castPtr) x\n"},
      {TGClosure{Box<Type>(foo("Tick"))}, T::TransferNothing, "GClosure Foo.Callbacks.C_Tick",
       "Ptr (GClosure Foo.Callbacks.C_Tick)", "GClosure Foo.Callbacks.C_Tick",
       "x' <- unsafeManagedPtrGetPtr x\n", "x' <- B.GClosure.newGClosureFromPtr x\n"},
      {TGClosure{Box<Type>(foo("Tick"))}, T::TransferEverything, "GClosure Foo.Callbacks.C_Tick",
       "Ptr (GClosure Foo.Callbacks.C_Tick)", "GClosure Foo.Callbacks.C_Tick",
       "x' <- B.GClosure.disownGClosure x\n", "x' <- B.GClosure.wrapGClosurePtr x\n"},
      {TByteArray{}, T::TransferNothing, "ByteString", "Ptr GByteArray", "ByteString",
       "x' <- packGByteArray x\n", "x' <- unpackGByteArray x\n"},
  };
  for (const auto& c : cases) check(c);
}

// Arrays without a length: zero-terminated, or inline.
std::vector<Case> unsizedArrays() {
  // The start of the message shared by the rows that cannot be unpacked; each row adds the array's
  // type as show writes it, with its kind of length in brackets.
  const std::string noUnpack = "error: Not implemented: Don't know how to unpack C array of type ";
  // The arguments of cArray before the element are whether it is zero-terminated, its fixed size
  // and the index of its length argument, with -1 for none, so these rows carry no length at all.
  // Strings, bytes, plain numbers and untyped pointers have a packer of their own, and
  // floating-point numbers, characters, booleans and GType go through a mapping packer in one
  // step. The others take two: the way to C converts the elements and then packs them, and the way
  // back unpacks first and converts after. For GValue neither direction exists.
  return {
      // Zero-terminated.
      {cArray(true, -1, -1, basicT(B::TUTF8)), T::TransferNothing, "[T.Text]", "Ptr CString",
       "[T.Text]", "x' <- packZeroTerminatedUTF8CArray x\n",
       "x' <- unpackZeroTerminatedUTF8CArray x\n"},
      {cArray(true, -1, -1, basicT(B::TFileName)), T::TransferNothing, "[[Char]]", "Ptr CString",
       "[[Char]]", "x' <- packZeroTerminatedFileNameArray x\n",
       "x' <- unpackZeroTerminatedFileNameArray x\n"},
      // Floating-point numbers are mapped in both directions.
      {cArray(true, -1, -1, basicT(B::TDouble)), T::TransferNothing, "[Double]", "Ptr CDouble",
       "[Double]", "x' <- (packMapZeroTerminatedStorableArray realToFrac) x\n",
       "x' <- (unpackMapZeroTerminatedStorableArray realToFrac) x\n"},
      {cArray(true, -1, -1, basicT(B::TFloat)), T::TransferEverything, "[Float]", "Ptr CFloat",
       "[Float]", "x' <- (packMapZeroTerminatedStorableArray realToFrac) x\n",
       "x' <- (unpackMapZeroTerminatedStorableArray realToFrac) x\n"},
      // Characters are mapped as in an array with a length.
      {cArray(true, -1, -1, basicT(B::TUniChar)), T::TransferNothing, "[Char]", "Ptr CInt",
       "[Char]", "x' <- (packMapZeroTerminatedStorableArray (P.fromIntegral . SP.ord)) x\n",
       "x' <- (unpackMapZeroTerminatedStorableArray (SP.chr . P.fromIntegral)) x\n"},
      {cArray(true, -1, -1, basicT(B::TBoolean)), T::TransferNothing, "[Bool]", "Ptr CInt",
       "[Bool]", "x' <- (packMapZeroTerminatedStorableArray (fromIntegral . fromEnum)) x\n",
       "x' <- (unpackMapZeroTerminatedStorableArray (/= 0)) x\n"},
      {cArray(true, -1, -1, basicT(B::TGType)), T::TransferNothing, "[GType]", "Ptr CGType",
       "[GType]", "x' <- (packMapZeroTerminatedStorableArray gtypeToCGType) x\n",
       "x' <- (unpackMapZeroTerminatedStorableArray GType) x\n"},
      {cArray(true, -1, -1, basicT(B::TUInt8)), T::TransferNothing, "ByteString", "Ptr Word8",
       "ByteString", "x' <- packZeroTerminatedByteString x\n",
       "x' <- unpackZeroTerminatedByteString x\n"},
      {cArray(true, -1, -1, basicT(B::TPtr)), T::TransferNothing, "[Ptr ()]", "Ptr (Ptr ())",
       "[Ptr ()]", "x' <- packZeroTerminatedPtrArray x\n",
       "x' <- unpackZeroTerminatedPtrArray x\n"},
      {cArray(true, -1, -1, TGValue{}), T::TransferNothing, "[GValue]", "Ptr B.GValue.GValue",
       "[GValue]",
       "error: Not implemented: Don't know how to pack C array of type array<GObject.Value> "
       "(zero-terminated)",
       noUnpack + "array<GObject.Value> (zero-terminated)"},
      {cArray(true, -1, -1, cArray(true, -1, -1, basicT(B::TUTF8))), T::TransferNothing,
       "[[T.Text]]", "Ptr (Ptr CString)", "[[T.Text]]",
       "x' <- mapM packZeroTerminatedUTF8CArray x\nx'' <- packZeroTerminatedPtrArray x'\n",
       "x' <- unpackZeroTerminatedPtrArray x\nx'' <- mapM unpackZeroTerminatedUTF8CArray x'\n"},
      {cArray(true, -1, -1, foo("Widget")), T::TransferNothing, "[Foo.Widget.Widget]",
       "Ptr (Ptr Foo.Widget.Widget)", "[Foo.Widget.Widget]",
       "x' <- mapM unsafeManagedPtrCastPtr x\nx'' <- packZeroTerminatedPtrArray x'\n",
       "x' <- unpackZeroTerminatedPtrArray x\nx'' <- mapM (newObject Foo.Widget.Widget) x'\n"},
      {cArray(true, -1, -1, foo("Color")), T::TransferNothing, "[Foo.Enums.Color]", "Ptr CUInt",
       "[Foo.Enums.Color]",
       "let x' = map (fromIntegral . fromEnum) x\nx'' <- packZeroTerminatedStorableArray x'\n",
       "x' <- unpackZeroTerminatedStorableArray x\nlet x'' = map (toEnum . fromIntegral) x'\n"},
      // Inline blocks are only for arrays that are not zero-terminated.
      {cArray(true, -1, -1, foo("Plain")), T::TransferNothing, "[Foo.Plain.Plain]",
       "Ptr (Ptr Foo.Plain.Plain)", "[Foo.Plain.Plain]",
       "x' <- mapM unsafeManagedPtrGetPtr x\nx'' <- packZeroTerminatedPtrArray x'\n",
       "x' <- unpackZeroTerminatedPtrArray x\nx'' <- mapM (newPtr Foo.Plain.Plain) x'\n"},
  };
}

// Arrays with a length argument or a fixed size.
std::vector<Case> sizedArrays() {
  // The same message as for unsized arrays, but here it is what each row expects of the way back.
  const std::string noUnpack = "error: Not implemented: Don't know how to unpack C array of type ";
  // Packing works from the list alone, so these arrays convert to C as usual. The way back fails
  // for each of them because fToH is given only x and not the length, not even where the type
  // fixes it at 4. An array of Plain becomes one block with the structures side by side, and the
  // 16 is the size of one of them: three values take 48 bytes and the second starts at 16. The
  // foreign type says the same, with one Ptr where an array of pointers has two.
  return {
      // With a length argument or a fixed size: unpacked by unpackCArray.
      {cArray(false, -1, 2, basicT(B::TUTF8)), T::TransferNothing, "[T.Text]", "Ptr CString",
       "[T.Text]", "x' <- packUTF8CArray x\n", noUnpack + "array<utf8> (length in argument 2)"},
      {cArray(false, 4, -1, basicT(B::TInt32)), T::TransferNothing, "[Int32]", "Ptr Int32",
       "[Int32]", "x' <- packStorableArray x\n", noUnpack + "array<gint32> (fixed size 4)"},
      {cArray(false, -1, 1, basicT(B::TDouble)), T::TransferNothing, "[Double]", "Ptr CDouble",
       "[Double]", "x' <- (packMapStorableArray realToFrac) x\n",
       noUnpack + "array<gdouble> (length in argument 1)"},
      {cArray(false, -1, 1, basicT(B::TUniChar)), T::TransferNothing, "[Char]", "Ptr CInt",
       "[Char]", "x' <- (packMapStorableArray (P.fromIntegral . SP.ord)) x\n",
       noUnpack + "array<gunichar> (length in argument 1)"},
      {cArray(false, -1, 1, basicT(B::TBoolean)), T::TransferNothing, "[Bool]", "Ptr CInt",
       "[Bool]", "x' <- (packMapStorableArray (P.fromIntegral . P.fromEnum)) x\n",
       noUnpack + "array<gboolean> (length in argument 1)"},
      {cArray(false, -1, 1, basicT(B::TGType)), T::TransferNothing, "[GType]", "Ptr CGType",
       "[GType]", "x' <- (packMapStorableArray gtypeToCGType) x\n",
       noUnpack + "array<GType> (length in argument 1)"},
      {cArray(false, -1, 1, basicT(B::TUInt8)), T::TransferNothing, "ByteString", "Ptr Word8",
       "ByteString", "x' <- packByteString x\n", noUnpack + "array<guint8> (length in argument 1)"},
      {cArray(false, -1, 1, TGValue{}), T::TransferNothing, "[GValue]", "Ptr B.GValue.GValue",
       "[GValue]", "x' <- B.GValue.packGValueArray x\n",
       noUnpack + "array<GObject.Value> (length in argument 1)"},
      {cArray(false, -1, 1, foo("Plain")), T::TransferNothing, "[Foo.Plain.Plain]",
       "Ptr Foo.Plain.Plain", "[Foo.Plain.Plain]",
       "x' <- mapM unsafeManagedPtrGetPtr x\nx'' <- packBlockArray 16 x'\n",
       noUnpack + "array<Foo.Plain> (length in argument 1)"},
  };
}

TEST(TypeTable, CArrays) {
  const std::string noUnpack = "error: Not implemented: Don't know how to unpack C array of type ";
  // The tables come from functions so that no single test body holds them all. Their rows are
  // gathered into one vector and checked by one loop, in which the order of the rows does not
  // matter.
  std::vector<Case> cases = unsizedArrays();
  const std::vector<Case> sized = sizedArrays();
  cases.insert(cases.end(), sized.begin(), sized.end());
  // These rows turn on what the block contains and who owns it. Boxed shows three steps per
  // element for TransferEverything, fetching the pointer, copying and disowning the copy, but a
  // single one for TransferContainer, where the elements stay the caller's. The fifth argument of
  // cArray marks elements that are pointers in C: Plain then goes through packPtrArray without a
  // size, and its foreign type gains a second Ptr. For the buffer without a length the empty line
  // means that the pointer is passed on as it came.
  const Case blocks[] = {
      // A block that C takes over holds deep copies of boxed values, made
      // with their type's copy function: what C frees is C's. The copies'
      // own memory is never handed to the type's free function, which
      // could dereference a member of it. A block C only borrows holds the
      // caller's bytes. A plain structure cannot be handed over.
      {cArray(false, -1, 1, foo("Boxed")), T::TransferEverything, "[Foo.Boxed.Boxed]",
       "Ptr Foo.Boxed.Boxed", "[Foo.Boxed.Boxed]",
       "x' <- mapM (unsafeManagedPtrGetPtr >=> newBoxed Foo.Boxed.Boxed >=> "
       "B.ManagedPtr.disownBoxed) x\nx'' <- packBlockArray 24 x'\n",
       noUnpack + "array<Foo.Boxed> (length in argument 1)"},
      {cArray(false, -1, 1, foo("Boxed")), T::TransferContainer, "[Foo.Boxed.Boxed]",
       "Ptr Foo.Boxed.Boxed", "[Foo.Boxed.Boxed]",
       "x' <- mapM unsafeManagedPtrGetPtr x\nx'' <- packBlockArray 24 x'\n",
       noUnpack + "array<Foo.Boxed> (length in argument 1)"},
      {cArray(false, 2, -1, foo("Plain")), T::TransferEverything, "[Foo.Plain.Plain]",
       "Ptr Foo.Plain.Plain", "[Foo.Plain.Plain]",
       "error: Not implemented: Transferring ownership of the non-boxed struct Foo.Plain is not "
       "supported.",
       noUnpack + "array<Foo.Plain> (fixed size 2)"},
      // Structures the array's C type makes pointers: an array of pointers.
      {cArray(false, -1, 1, foo("Plain"), true), T::TransferNothing, "[Foo.Plain.Plain]",
       "Ptr (Ptr Foo.Plain.Plain)", "[Foo.Plain.Plain]",
       "x' <- mapM unsafeManagedPtrGetPtr x\nx'' <- packPtrArray x'\n",
       noUnpack + "array<Foo.Plain> (length in argument 1)"},
      {cArray(false, -1, 1, foo("Mode")), T::TransferNothing, "[[Foo.Flags.Mode]]", "Ptr CUInt",
       "[[Foo.Flags.Mode]]", "let x' = map gflagsToWord x\nx'' <- packStorableArray x'\n",
       noUnpack + "array<Foo.Mode> (length in argument 1)"},
      {cArray(false, -1, 1, cArray(true, -1, -1, basicT(B::TUTF8))), T::TransferNothing,
       "[[T.Text]]", "Ptr (Ptr CString)", "[[T.Text]]",
       "x' <- mapM packZeroTerminatedUTF8CArray x\nx'' <- packPtrArray x'\n",
       noUnpack + "array<array<utf8> (zero-terminated)> (length in argument 1)"},
      // A byte buffer without any length stays a pointer on both sides.
      {cArray(false, -1, -1, basicT(B::TUInt8)), T::TransferNothing, "Ptr Word8", "Ptr Word8",
       "Ptr Word8", "",
       "error: Bad introspection data: `array<guint8>' is an array type, but contains no length "
       "information."},
      // Callbacks inside containers are not convertible; only the item fails.
      {cArray(false, -1, 1, foo("Tick")), T::TransferNothing, "[Foo.Callbacks.Tick]",
       "Ptr (FunPtr Foo.Callbacks.C_Tick)", "[Foo.Callbacks.Tick]",
       "error: Not implemented: Cannot handle callback type here!! ",
       noUnpack + "array<Foo.Tick> (length in argument 1)"},
  };
  // blocks is a plain array, so its ends come from std::begin and std::end. Its rows are copied,
  // which leaves check to work on the vector alone.
  cases.insert(cases.end(), std::begin(blocks), std::end(blocks));
  for (const auto& c : cases) check(c);
}

// GLib arrays of structures held by value.
std::vector<Case> inlineGArrays() {
  // The element's size appears twice on the way to C, once for the packer of the block and once
  // for the helper that builds the array around it: 16 for Plain and 24 for Boxed. Names that
  // start with gi' are helpers which the generated module has to define itself. On the way back
  // Boxed depends on the transfer: one helper does it all when everything is handed over, while a
  // borrowed array is unpacked and its elements are wrapped in a second step. Opaque still has its
  // types; only the conversions, which need a size, are refused.
  return {
      // A GLib array holds structures by value: they go in and out of it
      // through a block, as with a C array, and the array's own fields.
      {TGArray{Box<Type>(foo("Plain"))}, T::TransferNothing, "[Foo.Plain.Plain]",
       "Ptr (GArray Foo.Plain.Plain)", "[Foo.Plain.Plain]",
       "x' <- mapM unsafeManagedPtrGetPtr x\n"
       "x'' <- gi'packGArrayWith (packBlockArray 16) 16 x'\n",
       "x' <- (gi'unpackGArrayWith (unpackBlockArrayWithLength 16)) x\n"
       "x'' <- mapM (newPtr Foo.Plain.Plain) x'\n"},
      {TGArray{Box<Type>(foo("Boxed"))}, T::TransferEverything, "[Foo.Boxed.Boxed]",
       "Ptr (GArray Foo.Boxed.Boxed)", "[Foo.Boxed.Boxed]",
       "x' <- mapM (unsafeManagedPtrGetPtr >=> newBoxed Foo.Boxed.Boxed >=> "
       "B.ManagedPtr.disownBoxed) x\nx'' <- gi'packGArrayWith (packBlockArray 24) 24 x'\n",
       "x' <- (gi'unpackGArrayWith (gi'wrapBoxedBlock 24 Foo.Boxed.Boxed)) x\n"},
      {TGArray{Box<Type>(foo("Boxed"))}, T::TransferNothing, "[Foo.Boxed.Boxed]",
       "Ptr (GArray Foo.Boxed.Boxed)", "[Foo.Boxed.Boxed]",
       "x' <- mapM unsafeManagedPtrGetPtr x\n"
       "x'' <- gi'packGArrayWith (packBlockArray 24) 24 x'\n",
       "x' <- (gi'unpackGArrayWith (unpackBoxedArrayWithLength 24)) x\n"
       "x'' <- mapM (wrapBoxed Foo.Boxed.Boxed) x'\n"},
      {TGArray{Box<Type>(foo("Opaque"))}, T::TransferNothing, "[Foo.Opaque.Opaque]",
       "Ptr (GArray Foo.Opaque.Opaque)", "[Foo.Opaque.Opaque]",
       "error: Not implemented: The size of Foo.Opaque is not known, so a GArray holding it "
       "cannot be built.",
       "error: Not implemented: The size of Foo.Opaque is not known, so the values a GArray "
       "holds cannot be read."},
  };
}

// Containers convert in layers, the elements in one step and the container in another. A refusal
// can therefore come from the element, from the container or from the two together, and the rows
// have an example of each.
TEST(TypeTable, Containers) {
  std::vector<Case> cases = inlineGArrays();
  // A GList or GSList stores one pointer per element, so gint32 and the enumeration Color are
  // refused in both directions, while strings and objects pass. The messages quote the type
  // differently for packing and unpacking, and the rows hold them to the letter. The hash table of
  // TPtr and TUTF8 has five steps: list the pairs, convert the values, turn keys and then values
  // into pointers, and build the table. The keys need no conversion, so that step is left out.
  // They are compared directly and get no free function, while the strings get g_free.
  const Case more[] = {
      // Unless its element's C type is a pointer.
      {TGArray{Box<Type>(foo("Plain")), true}, T::TransferNothing, "[Foo.Plain.Plain]",
       "Ptr (GArray (Ptr Foo.Plain.Plain))", "[Foo.Plain.Plain]",
       "x' <- mapM unsafeManagedPtrGetPtr x\nx'' <- packGArray x'\n",
       "x' <- unpackGArray x\nx'' <- mapM (newPtr Foo.Plain.Plain) x'\n"},
      {TPtrArray{Box<Type>(basicT(B::TUTF8))}, T::TransferEverything, "[T.Text]",
       "Ptr (GPtrArray CString)", "[T.Text]",
       "x' <- mapM textToCString x\nx'' <- packGPtrArray x'\n",
       "x' <- unpackGPtrArray x\nx'' <- mapM cstringToText x'\n"},
      {TGList{Box<Type>(foo("Widget"))}, T::TransferNothing, "[Foo.Widget.Widget]",
       "Ptr (GList (Ptr Foo.Widget.Widget))", "Foo.Widget.IsWidget a => [a]",
       "x' <- mapM unsafeManagedPtrCastPtr x\nx'' <- packGList x'\n",
       "x' <- unpackGList x\nx'' <- mapM (newObject Foo.Widget.Widget) x'\n"},
      {TGList{Box<Type>(basicT(B::TInt32))}, T::TransferNothing, "[Int32]", "Ptr (GList Int32)",
       "[Int32]",
       "error: Bad introspection data: 'gint32' is not a pointer type, cannot pack into a GList.",
       "error: Bad introspection data: `gint32' is not a pointer type, cannot unpack from a "
       "GList."},
      {TGSList{Box<Type>(basicT(B::TUTF8))}, T::TransferEverything, "[T.Text]",
       "Ptr (GSList CString)", "[T.Text]", "x' <- mapM textToCString x\nx'' <- packGSList x'\n",
       "x' <- unpackGSList x\nx'' <- mapM cstringToText x'\n"},
      {TGSList{Box<Type>(foo("Color"))}, T::TransferNothing, "[Foo.Enums.Color]",
       "Ptr (GSList CUInt)", "[Foo.Enums.Color]",
       "error: Bad introspection data: 'Foo.Color' is not a pointer type, cannot pack into a "
       "GSList.",
       "error: Bad introspection data: `Foo.Color' is not a pointer type, cannot unpack from a "
       "GSList."},
      {TGHash{Box<Type>(basicT(B::TPtr)), Box<Type>(basicT(B::TUTF8))}, T::TransferEverything,
       "Map.Map (Ptr ()) T.Text", "Ptr (GHashTable (Ptr ()) CString)", "Map.Map (Ptr ()) T.Text",
       "let x' = Map.toList x\n"
       "x'' <- mapSecondA textToCString x'\n"
       "let x''' = mapFirst B.GHT.ptrPackPtr x''\n"
       "let x'''' = mapSecond B.GHT.cstringPackPtr x'''\n"
       "x''''' <- packGHashTable gDirectHash gDirectEqual Nothing (Just ptr_to_g_free) x''''\n",
       "x' <- unpackGHashTable x\n"
       "let x'' = mapFirst B.GHT.ptrUnpackPtr x'\n"
       "let x''' = mapSecond B.GHT.cstringUnpackPtr x''\n"
       "x'''' <- mapSecondA cstringToText x'''\n"
       "let x''''' = Map.fromList x''''\n"},
      {TGHash{Box<Type>(basicT(B::TInt32)), Box<Type>(basicT(B::TUTF8))}, T::TransferNothing,
       "Map.Map Int32 T.Text", "Ptr (GHashTable Int32 CString)", "Map.Map Int32 T.Text",
       "error: Not implemented: GHashTable key of type gint32 unsupported.",
       "error: Not implemented: GHashTable element of type gint32 unsupported."},
  };
  // Both sources end up in one vector, so the loop below reports a failing row the same way
  // whichever it came from.
  cases.insert(cases.end(), std::begin(more), std::end(more));
  for (const auto& c : cases) check(c);
  // Keys and values go to a table as owned, whatever the transfer (a table
  // lent for one call is the wrapper's business), and come out of one as
  // copies: a table handed over frees its own when it is unreferenced.
  for (const Transfer transfer : {T::TransferNothing, T::TransferEverything}) {
    // Both transfers must render the same text, so the row sits in a loop with the transfer as its
    // only variable. The contrast is with a GValue on its own, which is merely lent under
    // TransferNothing: here it is disowned either way, because the table is built with a free
    // function for its values and would free what Haskell still held. Keys are copied strings,
    // compared with gStrHash and gStrEqual and freed with g_free. Both keys and values need
    // converting, so there are six steps in place of the five for untyped keys.
    check({TGHash{Box<Type>(basicT(B::TUTF8)), Box<Type>(TGValue{})}, transfer,
           "Map.Map T.Text GValue", "Ptr (GHashTable CString (Ptr GValue))",
           "Map.Map T.Text GValue",
           "let x' = Map.toList x\n"
           "x'' <- mapFirstA textToCString x'\n"
           "x''' <- mapSecondA B.GValue.disownGValue x''\n"
           "let x'''' = mapFirst B.GHT.cstringPackPtr x'''\n"
           "let x''''' = mapSecond B.GHT.gvaluePackPtr x''''\n"
           "x'''''' <- packGHashTable gStrHash gStrEqual (Just ptr_to_g_free) "
           "(Just B.GValue.ptr_to_gvalue_free) x'''''\n",
           "x' <- unpackGHashTable x\n"
           "let x'' = mapFirst B.GHT.cstringUnpackPtr x'\n"
           "x''' <- mapFirstA cstringToText x''\n"
           "let x'''' = mapSecond B.GHT.gvalueUnpackPtr x'''\n"
           "x''''' <- mapSecondA B.GValue.newGValueFromPtr x''''\n"
           "let x'''''' = Map.fromList x'''''\n"});
  }
}

// For types declared in the GIR, the kind of the type picks the conversion and the transfer picks
// between lending and handing over. The rows take the kinds in turn: enumerations and flags,
// objects and interfaces, structures, unions and callbacks.
TEST(TypeTable, NamedTypes) {
  // An argument of an object type may be any type that meets the constraint, so its pointer is
  // cast as it is fetched, while a structure is fetched without a cast. Fundamental takes the same
  // kind of argument but uses the plain pointer functions in place of the object ones. Handing
  // over a structure or union that is not boxed is refused on the way to C only; coming from C it
  // is simply wrapped. Plain and Opaque fail with different messages because the size of Opaque is
  // not known. Tick is refused on the way to C whatever the transfer.
  const Case cases[] = {
      {foo("Color"), T::TransferNothing, "Foo.Enums.Color", "CUInt", "Foo.Enums.Color",
       "let x' = (fromIntegral . fromEnum) x\n", "let x' = (toEnum . fromIntegral) x\n"},
      {foo("Sign"), T::TransferNothing, "Foo.Enums.Sign", "CInt", "Foo.Enums.Sign",
       "let x' = (fromIntegral . fromEnum) x\n", "let x' = (toEnum . fromIntegral) x\n"},
      {foo("Empty"), T::TransferNothing, "Foo.Enums.Empty", "CUInt", "Foo.Enums.Empty",
       "let x' = (fromIntegral . fromEnum) x\n", "let x' = (toEnum . fromIntegral) x\n"},
      {foo("Mode"), T::TransferNothing, "[Foo.Flags.Mode]", "CUInt", "[Foo.Flags.Mode]",
       "let x' = gflagsToWord x\n", "let x' = wordToGFlags x\n"},
      {foo("Widget"), T::TransferNothing, "Foo.Widget.Widget", "Ptr Foo.Widget.Widget",
       "Foo.Widget.IsWidget a => a", "x' <- unsafeManagedPtrCastPtr x\n",
       "x' <- (newObject Foo.Widget.Widget) x\n"},
      {foo("Widget"), T::TransferEverything, "Foo.Widget.Widget", "Ptr Foo.Widget.Widget",
       "Foo.Widget.IsWidget a => a", "x' <- B.ManagedPtr.disownObject x\n",
       "x' <- (wrapObject Foo.Widget.Widget) x\n"},
      {foo("Fundamental"), T::TransferNothing, "Foo.Fundamental.Fundamental",
       "Ptr Foo.Fundamental.Fundamental", "Foo.Fundamental.IsFundamental a => a",
       "x' <- unsafeManagedPtrCastPtr x\n", "x' <- (newPtr Foo.Fundamental.Fundamental) x\n"},
      {foo("Fundamental"), T::TransferEverything, "Foo.Fundamental.Fundamental",
       "Ptr Foo.Fundamental.Fundamental", "Foo.Fundamental.IsFundamental a => a",
       "x' <- B.ManagedPtr.disownManagedPtr x\n",
       "x' <- (wrapPtr Foo.Fundamental.Fundamental) x\n"},
      {foo("Editable"), T::TransferContainer, "Foo.Editable.Editable", "Ptr Foo.Editable.Editable",
       "Foo.Editable.IsEditable a => a", "x' <- unsafeManagedPtrCastPtr x\n",
       "x' <- (newObject Foo.Editable.Editable) x\n"},
      {foo("Boxed"), T::TransferContainer, "Foo.Boxed.Boxed", "Ptr Foo.Boxed.Boxed",
       "Foo.Boxed.Boxed", "x' <- unsafeManagedPtrGetPtr x\n",
       "x' <- (newBoxed Foo.Boxed.Boxed) x\n"},
      {foo("Boxed"), T::TransferEverything, "Foo.Boxed.Boxed", "Ptr Foo.Boxed.Boxed",
       "Foo.Boxed.Boxed", "x' <- B.ManagedPtr.disownBoxed x\n",
       "x' <- (wrapBoxed Foo.Boxed.Boxed) x\n"},
      {foo("Plain"), T::TransferEverything, "Foo.Plain.Plain", "Ptr Foo.Plain.Plain",
       "Foo.Plain.Plain",
       "error: Not implemented: Transferring ownership of the non-boxed struct Foo.Plain is not "
       "supported.",
       "x' <- (wrapPtr Foo.Plain.Plain) x\n"},
      {foo("Opaque"), T::TransferNothing, "Foo.Opaque.Opaque", "Ptr Foo.Opaque.Opaque",
       "Foo.Opaque.Opaque", "x' <- unsafeManagedPtrGetPtr x\n",
       "x' <- (newPtr Foo.Opaque.Opaque) x\n"},
      {foo("Opaque"), T::TransferEverything, "Foo.Opaque.Opaque", "Ptr Foo.Opaque.Opaque",
       "Foo.Opaque.Opaque",
       "error: Bad introspection data: Transferring a non-boxed struct with unknown size!",
       "x' <- (wrapPtr Foo.Opaque.Opaque) x\n"},
      {foo("BoxedUnion"), T::TransferEverything, "Foo.BoxedUnion.BoxedUnion",
       "Ptr Foo.BoxedUnion.BoxedUnion", "Foo.BoxedUnion.BoxedUnion",
       "x' <- B.ManagedPtr.disownBoxed x\n", "x' <- (wrapBoxed Foo.BoxedUnion.BoxedUnion) x\n"},
      {foo("PlainUnion"), T::TransferNothing, "Foo.PlainUnion.PlainUnion",
       "Ptr Foo.PlainUnion.PlainUnion", "Foo.PlainUnion.PlainUnion",
       "x' <- unsafeManagedPtrGetPtr x\n", "x' <- (newPtr Foo.PlainUnion.PlainUnion) x\n"},
      {foo("PlainUnion"), T::TransferEverything, "Foo.PlainUnion.PlainUnion",
       "Ptr Foo.PlainUnion.PlainUnion", "Foo.PlainUnion.PlainUnion",
       "error: Bad introspection data: Transferring a non-boxed union with unknown size!",
       "x' <- (wrapPtr Foo.PlainUnion.PlainUnion) x\n"},
      {foo("Tick"), T::TransferNothing, "Foo.Callbacks.Tick", "FunPtr Foo.Callbacks.C_Tick",
       "Foo.Callbacks.Tick", "error: Not implemented: Cannot handle callback type here!! ",
       "let x' = Foo.Callbacks.dynamic_Tick x\n"},
      {foo("Tick"), T::TransferEverything, "Foo.Callbacks.Tick", "FunPtr Foo.Callbacks.C_Tick",
       "Foo.Callbacks.Tick", "error: Not implemented: Cannot handle callback type here!! ",
       "error: Not implemented: ForeignCallback with unsupported transfer type "
       "`TransferEverything'"},
  };
  // Flags are a list on the Haskell side and a single CUInt in C, and an interface such as
  // Editable converts with the object functions; both follow the same five checks as the other
  // rows.
  for (const auto& c : cases) check(c);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
