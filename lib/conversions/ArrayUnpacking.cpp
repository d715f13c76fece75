#include "conversions/ArrayUnpacking.h"

#include <string>

#include "base/Util.h"
#include "conversions/ToHighLevel.h"
#include "conversions/TypeMapping.h"
#include "conversions/TypePredicates.h"

namespace corvane {

namespace {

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

Free unpackWith(std::string unpacker, std::string_view length) {
  return apply(M{parenthesize(unpacker + std::string(length))});
}

// The conversion of one element of an array, with `transfer` the array's.
Constructor elementStep(CodeGen& cg, const Type& e, const std::optional<InlineRecord>& stored,
                        Transfer transfer) {
  const API* api = cg.findAPI(e);
  const TypeRep h = haskellType(cg, e);
  const TypeRep f = foreignType(cg, e);
  // The unpacker hands over a fresh copy of every boxed element: the copy
  // is ours to wrap whatever the transfer, and copying it again would leak
  // it. The other elements stored inline are pointers into the array, which
  // is freed after them: each is copied out, whatever the transfer.
  Transfer elementTransfer = transfer;
  if (stored && stored->boxed) {
    elementTransfer = Transfer::TransferEverything;
  } else if (stored) {
    elementTransfer = Transfer::TransferNothing;
  }
  return fToHCore(cg, e, api, h, f, elementTransfer);
}

// The unpacker of a block of structures, to be given the length.
std::string blockUnpacker(const InlineRecord& stored) {
  return (stored.boxed ? "unpackBoxedArrayWithLength " : "unpackBlockArrayWithLength ") +
         std::to_string(stored.size);
}

Free interfaceElements(CodeGen& cg, std::string_view length, const Type& t, const Type& e,
                       Transfer transfer) {
  const API* api = cg.findAPI(e);
  const bool scalar = api != nullptr && (api->is<APIEnum>() || api->is<APIFlags>());
  const std::optional<InlineRecord> stored = inlineElements(cg, t);
  const Constructor step = elementStep(cg, e, stored, transfer);
  std::string unpacker;
  if (scalar) {
    unpacker = "unpackStorableArrayWithLength";
  } else if (!stored) {
    unpacker = "unpackPtrArrayWithLength";
  } else {
    unpacker = blockUnpacker(*stored);
  }
  return unpackWith(unpacker + " ", length) + mapC(step);
}

}  // namespace

Free unpackZeroTerminatedBlockArray(CodeGen& cg, const Type& t, Transfer transfer) {
  const auto* a = t.as<TCArray>();
  const std::optional<InlineRecord> stored = inlineElements(cg, t);
  if (a == nullptr || !a->zeroTerminated || !stored)
    notImplementedError("unpackCArray : unexpected array type.");
  const Type& e = *a->elementType;
  if (stored->size <= 0)
    notImplementedError("The size of " + show(e) +
                        " is not known, so the values a zero-terminated array holds cannot be "
                        "read.");
  const Constructor step = elementStep(cg, e, stored, transfer);
  // The elements before the first zero-filled one, each read as its bytes.
  const std::string size = std::to_string(stored->size);
  const std::string counted =
      "(\\gi'p -> let {gi'count gi'i = unpackByteStringWithLength (" + size +
      " :: P.Int) (FP.plusPtr gi'p (gi'i P.* " + size +
      ")) P.>>= \\gi'b -> if B.all (P.== P.toEnum 0) gi'b then P.return gi'i else gi'count "
      "(gi'i P.+ 1)} in gi'count (0 :: P.Int) P.>>= \\gi'n -> " +
      blockUnpacker(*stored) + " gi'n gi'p)";
  return apply(M{counted}) + mapC(step);
}

Free unpackCArray(CodeGen& cg, std::string_view length, const Type& t, Transfer transfer) {
  const auto* a = t.as<TCArray>();
  if (a == nullptr || a->zeroTerminated)
    notImplementedError("unpackCArray : unexpected array type.");
  const Type& e = *a->elementType;
  if (const auto* b = e.as<TBasicType>()) return unpackWith(basicUnpacker(b->basicType), length);
  if (e.is<TGValue>()) return unpackWith("B.GValue.unpackGValueArrayWithLength ", length);
  if (e.is<TInterface>()) return interfaceElements(cg, length, t, e, transfer);
  notImplementedError("unpackCArray : Don't know how to unpack C Array of type " + show(e));
}

}  // namespace corvane
