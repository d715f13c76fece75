/*
 * Builds the conversion program that reads a C array into a Haskell list: one action step that
 * unpacks the array, then, where the elements need it, a step mapped over the list. The element
 * type selects the unpacker, and for interface types so does the way the elements are stored:
 * inline, as scalars or as pointers. Arrays with a length and zero-terminated blocks both take
 * their inline records through `inlineUnpacking`, so ownership is decided in one place for the
 * two. Shapes that fit no case end in `notImplementedError`.
 */
#include "conversions/ArrayUnpacking.h"

#include <string>

#include "base/Util.h"
#include "conversions/ModuleHelpers.h"
#include "conversions/ToHighLevel.h"
#include "conversions/TypeMapping.h"
#include "conversions/TypePredicates.h"
#include "gir/TypeNames.h"

namespace corvane {

namespace {

// Each text ends in a space because `unpackWith` appends the length directly. Element conversions
// are part of the text, so basic types need no map step: a TBoolean array of length `n` gives
// `unpackMapStorableArrayWithLength (/= 0) n`.
const char* basicUnpacker(BasicType b) {
  switch (b) {
    case BasicType::TBoolean:
      return "unpackMapStorableArrayWithLength (/= 0) ";
    case BasicType::TUInt8:
      return "unpackByteStringWithLength ";
    case BasicType::TFloat:
    case BasicType::TDouble:
      return "unpackMapStorableArrayWithLength realToFrac ";
    case BasicType::TUniChar:
      return "unpackMapStorableArrayWithLength (SP.chr . P.fromIntegral) ";
    case BasicType::TGType:
      return "unpackMapStorableArrayWithLength GType ";
    case BasicType::TUTF8:
      return "unpackUTF8CArrayWithLength ";
    case BasicType::TFileName:
      return "unpackFileNameArrayWithLength ";
    case BasicType::TPtr:
      return "unpackPtrArrayWithLength ";
    default:
      return "unpackStorableArrayWithLength ";
  }
}

// The unpacker and its length form a compound function, and steps are written verbatim, so the
// parentheses have to be added here.
Free unpackWith(std::string unpacker, std::string_view length) {
  return apply(M{parenthesize(unpacker + std::string(length))});
}

Free interfaceElements(CodeGen& cg, std::string_view length, const Type& t, const Type& e,
                       Transfer transfer) {
  const std::optional<InlineRecord> stored = inlineElements(cg, t);
  if (stored) {
    InlineUnpacking u = inlineUnpacking(cg, e, *stored, transfer);
    // The unpacker of an inline block comes without a trailing space, since the zero-terminated
    // case puts it in parentheses instead.
    Free program = unpackWith(std::move(u.unpacker) + " ", length);
    if (u.element) program = std::move(program) + mapC(std::move(*u.element));
    return program;
  }
  const API* api = cg.findAPI(e);
  // Enums and flags lie in the array as plain scalars. Anything else that is not inline, including
  // a type `findAPI` has no entry for, is read as an array of pointers.
  const bool scalar = api != nullptr && (api->is<APIEnum>() || api->is<APIFlags>());
  const TypeRep h = haskellType(cg, e);
  const TypeRep f = foreignType(cg, e);
  const Constructor step = fToHCore(cg, e, api, h, f, transfer);
  const char* unpacker = scalar ? "unpackStorableArrayWithLength" : "unpackPtrArrayWithLength";
  return unpackWith(std::string(unpacker) + " ", length) + mapC(step);
}

}  // namespace

InlineUnpacking inlineUnpacking(CodeGen& cg, const Type& element, const InlineRecord& r,
                                Transfer transfer) {
  const std::string size = std::to_string(r.size);
  const API* api = cg.findAPI(element);
  const TypeRep h = haskellType(cg, element);
  const TypeRep f = foreignType(cg, element);
  // Moved out, each element is wrapped as it is, its bytes moved into a
  // zero-filled boxed value of its own; the block, freed after them, keeps
  // nothing that is freed again.
  if (r.boxed && transfer == Transfer::TransferEverything) {
    refuseZeroedCopy(cg, element, "each element C hands over");
    // This case must be tested before the general boxed one. Its unpacker is given the type's
    // constructor name and already yields wrapped values, so no step is mapped over them.
    return {wrapBoxedBlockHelper(cg) + " " + size + " " + typeConName(h), std::nullopt};
  }
  // The boxed unpacker copies every element with its type's copy
  // function: the copies are ours to wrap whatever the transfer, and
  // copying them again would leak them. The other elements are pointers
  // into the block, which is freed after them: each is copied out.
  if (r.boxed) {
    refuseSharedCopy(cg, element);
    return {"unpackBoxedArrayWithLength " + size,
            fToHCore(cg, element, api, h, f, Transfer::TransferEverything)};
  }
  return {"unpackBlockArrayWithLength " + size,
          fToHCore(cg, element, api, h, f, Transfer::TransferNothing)};
}

Free unpackZeroTerminatedBlockArray(CodeGen& cg, const Type& t, Transfer transfer) {
  const auto* a = t.as<TCArray>();
  const std::optional<InlineRecord> stored = inlineElements(cg, t);
  if (a == nullptr || !a->zeroTerminated || !stored)
    notImplementedError("unpackCArray : unexpected array type.");
  const Type& e = *a->elementType;
  // The end of the array is an element whose bytes are all zero, which cannot be looked for
  // without knowing how many bytes an element has.
  if (stored->size <= 0)
    notImplementedError("The size of " + girTypeName(e) +
                        " is not known, so the values a zero-terminated array holds cannot be "
                        "read.");
  InlineUnpacking u = inlineUnpacking(cg, e, *stored, transfer);
  // The number of elements is unknown here, so the unpacker is passed to the helper still lacking
  // its count. With unboxed elements of 16 bytes the arguments are `(unpackBlockArrayWithLength
  // 16) 16`.
  Free program =
      apply(M{parenthesize(unpackZeroTerminatedBlockHelper(cg) + " " + parenthesize(u.unpacker) +
                           " " + std::to_string(stored->size))});
  if (u.element) program = std::move(program) + mapC(std::move(*u.element));
  return program;
}

Free unpackCArray(CodeGen& cg, std::string_view length, const Type& t, Transfer transfer) {
  const auto* a = t.as<TCArray>();
  if (a == nullptr || a->zeroTerminated)
    notImplementedError("unpackCArray : unexpected array type.");
  const Type& e = *a->elementType;
  // The transfer has no influence on how basic types and GValues are unpacked; it matters for
  // interface elements alone.
  if (const auto* b = e.as<TBasicType>()) return unpackWith(basicUnpacker(b->basicType), length);
  if (e.is<TGValue>()) return unpackWith("B.GValue.unpackGValueArrayWithLength ", length);
  if (e.is<TInterface>()) return interfaceElements(cg, length, t, e, transfer);
  notImplementedError("unpackCArray : Don't know how to unpack C Array of type " + girTypeName(e));
}

}  // namespace corvane
