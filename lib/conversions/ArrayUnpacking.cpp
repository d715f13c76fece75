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

Free interfaceElements(CodeGen& cg, std::string_view length, const Type& t, const Type& e,
                       Transfer transfer) {
  const API* api = cg.findAPI(e);
  const bool scalar = api != nullptr && (api->is<APIEnum>() || api->is<APIFlags>());
  const TypeRep h = haskellType(cg, e);
  const TypeRep f = foreignType(cg, e);
  const std::optional<InlineRecord> stored = inlineElements(cg, t);
  const bool boxed = stored && stored->boxed;
  // The unpacker hands over a fresh copy of every boxed element: the copy
  // is ours to wrap whatever the transfer, and copying it again would leak
  // it. The other elements stored inline are pointers into the array, which
  // is freed after them: each is copied out, whatever the transfer.
  Transfer elementTransfer = transfer;
  if (boxed) {
    elementTransfer = Transfer::TransferEverything;
  } else if (stored) {
    elementTransfer = Transfer::TransferNothing;
  }
  const Constructor step = fToHCore(cg, e, api, h, f, elementTransfer);
  std::string unpacker;
  if (scalar) {
    unpacker = "unpackStorableArrayWithLength";
  } else if (!stored) {
    unpacker = "unpackPtrArrayWithLength";
  } else if (boxed) {
    unpacker = "unpackBoxedArrayWithLength " + std::to_string(stored->size);
  } else {
    unpacker = "unpackBlockArrayWithLength " + std::to_string(stored->size);
  }
  return unpackWith(unpacker + " ", length) + mapC(step);
}

}  // namespace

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
