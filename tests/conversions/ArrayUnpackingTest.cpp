/*
 * Compares the Haskell code generated for reading C arrays with exact expected text. Most cases
 * hand unpackCArray an element type, a transfer and a length expression, and go through
 * test::rendered, which converts the name "x" in a new context and gives either the written lines
 * or "error: " with the text of the CGError, so results and refusals are checked alike. The last
 * test drives fToH and convert directly on a GArray, because it inspects the helpers a module
 * collects and then repeats the reading with an API map that lacks GLib.Array.
 */
#include <gtest/gtest.h>

#include "DecidedFates.h"
#include "conversions/ConversionsTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::cArray;
using test::foo;
using B = BasicType;
using T = Transfer;

// A row with two lines shows the two stages of unpacking: the block becomes a list x', then each
// element is converted into x''. For Color, x' holds the stored numbers and `map (toEnum .
// fromIntegral)` makes x'' of them; that step is pure, hence `let`, while `mapM (newObject ...)`
// for Widget has to be bound with `<-`. Elements that need no second stage end at x'.
TEST(ArrayUnpacking, ByElementType) {
  struct Case {
    Type element;
    Transfer transfer;
    std::string lines;
  };
  // The block sizes 24, 8 and 16 in these texts are those that test::fixtureAPIs sets for Boxed,
  // BoxedUnion and Plain, so a change there has to be repeated here. In the error rows the message
  // is the entire result: lines written before the throw are not part of it.
  const Case cases[] = {
      {basic(B::TBoolean), T::TransferNothing,
       "x' <- (unpackMapStorableArrayWithLength (/= 0) n) x\n"},
      {basic(B::TUInt8), T::TransferNothing, "x' <- (unpackByteStringWithLength n) x\n"},
      {basic(B::TFloat), T::TransferNothing,
       "x' <- (unpackMapStorableArrayWithLength realToFrac n) x\n"},
      {basic(B::TDouble), T::TransferNothing,
       "x' <- (unpackMapStorableArrayWithLength realToFrac n) x\n"},
      {basic(B::TUniChar), T::TransferNothing,
       "x' <- (unpackMapStorableArrayWithLength (SP.chr . P.fromIntegral) n) x\n"},
      {basic(B::TGType), T::TransferNothing,
       "x' <- (unpackMapStorableArrayWithLength GType n) x\n"},
      {basic(B::TUTF8), T::TransferEverything, "x' <- (unpackUTF8CArrayWithLength n) x\n"},
      {basic(B::TFileName), T::TransferNothing, "x' <- (unpackFileNameArrayWithLength n) x\n"},
      {basic(B::TPtr), T::TransferNothing, "x' <- (unpackPtrArrayWithLength n) x\n"},
      {basic(B::TUInt16), T::TransferNothing, "x' <- (unpackStorableArrayWithLength n) x\n"},
      {basic(B::Tpid_t), T::TransferNothing, "x' <- (unpackStorableArrayWithLength n) x\n"},
      {TGValue{}, T::TransferNothing, "x' <- (B.GValue.unpackGValueArrayWithLength n) x\n"},
      {foo("Color"), T::TransferNothing,
       "x' <- (unpackStorableArrayWithLength n) x\nlet x'' = map (toEnum . fromIntegral) x'\n"},
      {foo("Mode"), T::TransferNothing,
       "x' <- (unpackStorableArrayWithLength n) x\nlet x'' = map wordToGFlags x'\n"},
      {foo("Widget"), T::TransferNothing,
       "x' <- (unpackPtrArrayWithLength n) x\nx'' <- mapM (newObject Foo.Widget.Widget) x'\n"},
      {foo("Opaque"), T::TransferEverything,
       "x' <- (unpackPtrArrayWithLength n) x\nx'' <- mapM (wrapPtr Foo.Opaque.Opaque) x'\n"},
      // The unpacker copies boxed elements that stay C's: the copies are
      // wrapped, whatever the transfer, and never copied again. Those
      // handed over are moved out of the block, which then owns nothing.
      {foo("Boxed"), T::TransferContainer,
       "x' <- (unpackBoxedArrayWithLength 24 n) x\nx'' <- mapM (wrapBoxed Foo.Boxed.Boxed) x'\n"},
      {foo("Boxed"), T::TransferNothing,
       "x' <- (unpackBoxedArrayWithLength 24 n) x\nx'' <- mapM (wrapBoxed Foo.Boxed.Boxed) x'\n"},
      {foo("Boxed"), T::TransferEverything, "x' <- (gi'wrapBoxedBlock 24 Foo.Boxed.Boxed n) x\n"},
      {foo("BoxedUnion"), T::TransferEverything,
       "x' <- (gi'wrapBoxedBlock 8 Foo.BoxedUnion.BoxedUnion n) x\n"},
      {foo("BoxedUnion"), T::TransferNothing,
       "x' <- (unpackBoxedArrayWithLength 8 n) x\n"
       "x'' <- mapM (wrapBoxed Foo.BoxedUnion.BoxedUnion) x'\n"},
      {foo("BoxedUnion"), T::TransferContainer,
       "x' <- (unpackBoxedArrayWithLength 8 n) x\n"
       "x'' <- mapM (wrapBoxed Foo.BoxedUnion.BoxedUnion) x'\n"},
      {foo("Plain"), T::TransferContainer,
       "x' <- (unpackBlockArrayWithLength 16 n) x\nx'' <- mapM (newPtr Foo.Plain.Plain) x'\n"},
      // Inline elements are pointers into the array, which is freed after
      // them: each is copied out, whatever the transfer.
      {foo("Plain"), T::TransferEverything,
       "x' <- (unpackBlockArrayWithLength 16 n) x\nx'' <- mapM (newPtr Foo.Plain.Plain) x'\n"},
      {foo("Tick"), T::TransferNothing,
       "x' <- (unpackPtrArrayWithLength n) x\nlet x'' = map Foo.Callbacks.dynamic_Tick x'\n"},
      {foo("Tick"), T::TransferContainer,
       "error: Not implemented: ForeignCallback with unsupported transfer type "
       "`TransferContainer'"},
      {TVariant{}, T::TransferNothing,
       "error: Not implemented: unpackCArray : Don't know how to unpack C Array of type "
       "GLib.Variant"},
      {cArray(true, -1, -1, basic(B::TUTF8)), T::TransferNothing,
       "error: Not implemented: unpackCArray : Don't know how to unpack C Array of type "
       "array<utf8> (zero-terminated)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(show(c.element));
    // No terminator, no fixed size (-1), and a length held by argument 2. That index does not show
    // in the output, since the generated code uses the expression "n" passed below. The elements
    // are inline by default, which is why Plain is unpacked as blocks of 16 bytes here.
    const Type array = cArray(false, -1, 2, c.element);
    EXPECT_EQ(c.lines, test::rendered(
                           [&](CodeGen& cg) { return unpackCArray(cg, "n", array, c.transfer); }));
  }
}

// An array whose C type makes its structures pointers holds no blocks.
TEST(ArrayUnpacking, StructuresByPointer) {
  struct Case {
    const char* element;
    Transfer transfer;
    std::string lines;
  };
  // With pointers as elements the transfer matters for Plain: newPtr when C keeps the structures,
  // wrapPtr when they are handed over. For inline elements ByElementType expects newPtr under
  // TransferEverything too. No size appears in these lines, as only pointers are unpacked.
  const Case cases[] = {
      {"Plain", T::TransferNothing,
       "x' <- (unpackPtrArrayWithLength n) x\nx'' <- mapM (newPtr Foo.Plain.Plain) x'\n"},
      {"Plain", T::TransferEverything,
       "x' <- (unpackPtrArrayWithLength n) x\nx'' <- mapM (wrapPtr Foo.Plain.Plain) x'\n"},
      {"Boxed", T::TransferEverything,
       "x' <- (unpackPtrArrayWithLength n) x\nx'' <- mapM (wrapBoxed Foo.Boxed.Boxed) x'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.element) + " " + show(c.transfer));
    // The final `true` sets elementsByPointer; the array is otherwise built as in ByElementType,
    // so differences in the text come from that flag.
    const Type array = cArray(false, -1, 2, foo(c.element), true);
    EXPECT_EQ(c.lines, test::rendered(
                           [&](CodeGen& cg) { return unpackCArray(cg, "n", array, c.transfer); }));
  }
}

TEST(ArrayUnpacking, OnlyArraysWithoutTerminator) {
  const std::string unexpected = "error: Not implemented: unpackCArray : unexpected array type.";
  // The first type has a length argument besides its terminator, which shows that the terminator
  // is enough for a refusal; the other two are not C arrays. The GArray is wrapped in Type because
  // a braced list in a range-for needs a single element type.
  for (const Type& t : {cArray(true, -1, 2, basic(B::TInt32)),
                        Type(TGArray{Box<Type>(basic(B::TInt32))}), basic(B::TInt32)}) {
    EXPECT_EQ(unexpected, test::rendered([&](CodeGen& cg) {
                return unpackCArray(cg, "n", t, T::TransferNothing);
              }));
  }
  // The length expression is used verbatim, a fixed size included.
  EXPECT_EQ("x' <- (unpackStorableArrayWithLength (fromIntegral len)) x\n",
            test::rendered([](CodeGen& cg) {
              // The array has the fixed size 3, yet the expected line holds only the caller's
              // text. The parentheses belong to that text as well: without them Haskell would read
              // `fromIntegral` and `len` as two separate arguments.
              return unpackCArray(cg, "(fromIntegral len)", cArray(false, 3, -1, basic(B::TInt32)),
                                  T::TransferNothing);
            }));
}

// The structures a GLib array holds by value are read through the array's
// fields, at the offsets the typelib gives: the reader is defined once in
// the module, and without the offsets the array is not read at all.
TEST(ArrayUnpacking, GArraysOfStructuresAreReadThroughTheirFields) {
  const Type array = TGArray{Box<Type>(foo("Plain"))};
  CodeGen cg = test::fooGen();
  LocalNames locals;
  // Both conversions write into one context and need the same reader, so the single helper
  // expected below also covers sharing between transfers.
  convert(cg, locals, "x", [&] { return fToH(cg, array, T::TransferNothing); });
  convert(cg, locals, "y", [&] { return fToH(cg, array, T::TransferEverything); });
  const auto& helpers = cg.moduleInfo().moduleHelpers;
  // ASSERT stops the test here if the count is wrong; otherwise `at` below could throw on a
  // missing key and hide the real difference.
  ASSERT_EQ(helpers.size(), 1u);
  // The pointer to the elements is read at offset 0 and the 32-bit count at offset 8. The way to
  // unpack is a parameter, which keeps the helper free of any element type.
  EXPECT_EQ(helpers.at("gi'unpackGArrayWith"),
            "gi'unpackGArrayWith unpack array = do\n"
            "    elements <- peek (array `FP.plusPtr` 0)\n"
            "    count <- peek (array `FP.plusPtr` 8) :: P.IO DW.Word32\n"
            "    unpack count elements\n");

  // The fixture's map is shared and const, so GLib.Array is erased from a copy, and a new
  // configuration is made around it. Erasing from the shared map would affect every other user of
  // the fixture.
  auto apis = std::make_shared<APIMap>(*test::fixtureAPIs());
  apis->erase(Name{"GLib", "Array"});
  CodeGen without = test::decidedGen(
      makeCodeGenConfig(Config{"Foo", "1.0", "gi-foo", "1.0.0", false, nullptr}, std::move(apis)),
      "Foo.Functions");
  // A try block instead of EXPECT_THROW, so that the message can be compared too. The ADD_FAILURE
  // after the call is reached only if nothing is thrown; without it a successful reading would
  // pass unnoticed.
  try {
    fToH(without, array, T::TransferNothing);
    ADD_FAILURE() << "read without GLib.Array's offsets";
  } catch (const CGError& e) {
    EXPECT_EQ(cgErrorText(e),
              "Missing info: The offset of the field data of GLib.Array is not known, so the "
              "elements of a GArray cannot be read.");
  }
  // Building one needs no offsets.
  EXPECT_NO_THROW(hToF(without, array, T::TransferNothing));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
