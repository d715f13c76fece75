/*
 * Works out whether a type is a pointer in the foreign interface, and from that picks the Haskell
 * null constant and null-checking converter as text for generated code. The other functions all
 * rest on the one classification, so a change there shifts every answer.
 */
#include "conversions/PointerTypes.h"

#include "conversions/TypeMapping.h"
#include "naming/TypeRep.h"

namespace corvane {

std::optional<FFIPtrType> typePtrType(CodeGen& cg, const Type& t) {
  if (const auto* b = t.as<TBasicType>()) {
    switch (b->basicType) {
      case BasicType::TUTF8:
      case BasicType::TFileName:
      case BasicType::TPtr:
        return FFIPtrType::FFIPtr;
      default:
        break;
    }
  }
  // Other basic types fall through to here too; a head that is neither name means not a pointer.
  const std::string head = typeConName(foreignType(cg, t));
  if (head == "Ptr") return FFIPtrType::FFIPtr;
  if (head == "FunPtr") return FFIPtrType::FFIFunPtr;
  return std::nullopt;
}

bool typeIsPtr(CodeGen& cg, const Type& t) {
  return typePtrType(cg, t).has_value();
}

std::optional<std::string> nullPtrForType(CodeGen& cg, const Type& t) {
  const auto kind = typePtrType(cg, t);
  if (!kind) return std::nullopt;
  return std::string(*kind == FFIPtrType::FFIPtr ? "FP.nullPtr" : "FP.nullFunPtr");
}

std::optional<std::string> maybeNullConvert(CodeGen& cg, const Type& t) {
  // A bare pointer still has a null constant, but gets no converter, so typeIsPtr holds for it
  // while typeIsNullable does not.
  if (const auto* b = t.as<TBasicType>(); b != nullptr && b->basicType == BasicType::TPtr)
    return std::nullopt;
  // In GLib a NULL list is simply the empty list, not an absent value.
  if (t.is<TGList>() || t.is<TGSList>()) return std::nullopt;
  const auto kind = typePtrType(cg, t);
  if (!kind) return std::nullopt;
  return std::string(*kind == FFIPtrType::FFIPtr ? "SP.convertIfNonNull"
                                                 : "SP.convertFunPtrIfNonNull");
}

bool typeIsNullable(CodeGen& cg, const Type& t) {
  return maybeNullConvert(cg, t).has_value();
}

}  // namespace corvane
