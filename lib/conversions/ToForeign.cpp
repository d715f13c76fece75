#include "conversions/ToForeign.h"

#include <optional>
#include <utility>

#include "conversions/PointerTypes.h"
#include "conversions/TypeMapping.h"
#include "naming/GObject.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

bool owned(Transfer t) {
  return t == Transfer::TransferEverything;
}

std::optional<Constructor> apiStep(CodeGen& cg, const Type& t, const API& api, Transfer transfer);

// Whether the two types of a named type of this kind always differ: the
// foreign one is a pointer or a list to a pointer, or a number where the
// high-level one is a list. An enumeration's could both be one bare name.
bool typesAlwaysDiffer(const API& api) {
  return api.is<APIObject>() || api.is<APIInterface>() || api.is<APIStruct>() ||
         api.is<APIUnion>() || api.is<APIFlags>() || api.is<APICallback>();
}

// The step of one value: its API, then its high-level and foreign types,
// looked up in this order.
Constructor valueStep(CodeGen& cg, const Type& t, Transfer transfer) {
  const API* api = cg.findAPI(t);
  if (const auto* i = t.as<TInterface>();
      i != nullptr && api != nullptr && typesAlwaysDiffer(*api)) {
    // The step of such a type depends on its kind alone; of the two types,
    // only what referring to it records in the module counts, and both
    // refer to it through the one module its name lives in.
    qualifiedAPI(cg, *api, i->name);
    if (auto c = apiStep(cg, t, *api, transfer)) return std::move(*c);
  }
  const TypeRep h = haskellType(cg, t);
  const TypeRep f = foreignType(cg, t);
  return hToFStep(cg, t, api, h, f, transfer);
}

std::optional<Constructor> specialTypeStep(const Type& t, Transfer transfer) {
  const bool own = owned(transfer);
  if (t.is<TError>()) return M{own ? "B.ManagedPtr.disownBoxed" : "unsafeManagedPtrGetPtr"};
  if (t.is<TVariant>()) return M{own ? "B.GVariant.disownGVariant" : "unsafeManagedPtrGetPtr"};
  if (t.is<TGValue>()) return M{own ? "B.GValue.disownGValue" : "unsafeManagedPtrGetPtr"};
  if (t.is<TParamSpec>())
    return M{own ? "B.GParamSpec.disownGParamSpec" : "unsafeManagedPtrGetPtr"};
  if (const auto* c = t.as<TGClosure>()) {
    if (!c->closureType)
      return M{own ? "FP.castPtr <$> B.GClosure.disownGClosure" : "unsafeManagedPtrCastPtr"};
    return M{own ? "B.GClosure.disownGClosure" : "unsafeManagedPtrGetPtr"};
  }
  return std::nullopt;
}

// An owned structure or union: a boxed one is disowned. A plain one cannot
// be handed over: its managed value would free the memory C now owns.
Constructor ownedRecordStep(bool boxed, int size, const char* unknownSize, const char* kind,
                            const Type& t) {
  if (boxed) return M{"B.ManagedPtr.disownBoxed"};
  if (size == 0) badIntroError(unknownSize);
  const Name& n = t.as<TInterface>()->name;
  notImplementedError(std::string("Transferring ownership of the non-boxed ") + kind + " " +
                      n.namespace_ + "." + n.name + " is not supported.");
}

std::optional<Constructor> apiStep(CodeGen& cg, const Type& t, const API& api, Transfer transfer) {
  if (api.is<APIEnum>()) return P{"(fromIntegral . fromEnum)"};
  if (api.is<APIFlags>()) return P{"gflagsToWord"};
  if (api.is<APIObject>() || api.is<APIInterface>()) {
    if (!owned(transfer)) return M{"unsafeManagedPtrCastPtr"};
    return M{isGObject(cg, t) ? "B.ManagedPtr.disownObject" : "B.ManagedPtr.disownManagedPtr"};
  }
  if (const auto* s = api.as<APIStruct>()) {
    // The size is only needed, and only read, when ownership moves.
    if (!owned(transfer)) return M{"unsafeManagedPtrGetPtr"};
    return ownedRecordStep(s->struct_.structIsBoxed.get(), s->struct_.structSize.get(),
                           "Transferring a non-boxed struct with unknown size!", "struct", t);
  }
  if (const auto* u = api.as<APIUnion>()) {
    if (!owned(transfer)) return M{"unsafeManagedPtrGetPtr"};
    return ownedRecordStep(u->union_.unionIsBoxed, u->union_.unionSize.get(),
                           "Transferring a non-boxed union with unknown size!", "union", t);
  }
  if (api.is<APICallback>()) {
    // Callback values are converted by the callback machinery; one that
    // gets here (an array or list of callbacks, say) is an item we cannot
    // bind, not a reason to stop the whole namespace.
    notImplementedError("Cannot handle callback type here!! ");
  }
  return std::nullopt;
}

Constructor cArrayStep(const TCArray& a, const Type& t) {
  const Type& e = *a.elementType;
  if (const auto* b = e.as<TBasicType>()) {
    if (a.zeroTerminated) {
      switch (b->basicType) {
        case BasicType::TUTF8:
          return M{"packZeroTerminatedUTF8CArray"};
        case BasicType::TFileName:
          return M{"packZeroTerminatedFileNameArray"};
        case BasicType::TPtr:
          return M{"packZeroTerminatedPtrArray"};
        case BasicType::TUInt8:
          return M{"packZeroTerminatedByteString"};
        case BasicType::TBoolean:
          return M{"(packMapZeroTerminatedStorableArray (fromIntegral . fromEnum))"};
        case BasicType::TGType:
          return M{"(packMapZeroTerminatedStorableArray gtypeToCGType)"};
        default:
          return M{"packZeroTerminatedStorableArray"};
      }
    }
    switch (b->basicType) {
      case BasicType::TUTF8:
        return M{"packUTF8CArray"};
      case BasicType::TFileName:
        return M{"packFileNameArray"};
      case BasicType::TPtr:
        return M{"packPtrArray"};
      case BasicType::TUInt8:
        return M{"packByteString"};
      case BasicType::TBoolean:
        return M{"(packMapStorableArray (P.fromIntegral . P.fromEnum))"};
      case BasicType::TGType:
        return M{"(packMapStorableArray gtypeToCGType)"};
      case BasicType::TFloat:
      case BasicType::TDouble:
        return M{"(packMapStorableArray realToFrac)"};
      case BasicType::TUniChar:
        return M{"(packMapStorableArray (P.fromIntegral . SP.ord))"};
      default:
        return M{"packStorableArray"};
    }
  }
  if (!a.zeroTerminated && e.is<TGValue>()) return M{"B.GValue.packGValueArray"};
  notImplementedError("Don't know how to pack C array of type " + show(t));
}

Constructor basicStep(const Type& t, const TypeRep& hType, const TypeRep& fType) {
  const std::string h = typeShow(hType);
  const std::string f = typeShow(fType);
  if (const ScalarConversion* c = findScalarConversion(h, f)) return c->toForeign;
  notImplementedError("Don't know how to convert " + h + " into " + f +
                      ".\nInternal type: " + show(t));
}

Free listRule(CodeGen& cg, const Type& element, const char* packer, const char* word,
              Transfer transfer) {
  if (!typeIsPtr(cg, element))
    badIntroError("'" + show(element) + "' is not a pointer type, cannot pack into a " + word +
                  ".");
  return hToFPacked(cg, element, packer, transfer);
}

// Arrays of named values: numbers for enumerations and flags, inline blocks
// for structures and unions of known size, pointers for the rest.
Free interfaceArray(CodeGen& cg, const TCArray& a, const Type& element, Transfer transfer) {
  const bool zt = a.zeroTerminated;
  const API* api = cg.findAPI(element);
  std::string packer;
  int size = 0;
  if (api != nullptr) {
    if (const auto* s = api->as<APIStruct>()) size = s->struct_.structSize.get();
    if (const auto* u = api->as<APIUnion>()) size = u->union_.unionSize.get();
  }
  if (api != nullptr && (api->is<APIEnum>() || api->is<APIFlags>())) {
    packer = zt ? "packZeroTerminatedStorableArray" : "packStorableArray";
  } else if (size != 0 && !zt) {
    packer = "packBlockArray " + std::to_string(size);
  } else {
    packer = zt ? "packZeroTerminatedPtrArray" : "packPtrArray";
  }
  return hToFPacked(cg, element, packer, transfer);
}

Free hashTable(CodeGen& cg, const TGHash& h) {
  const Type& k = *h.keyType;
  const Type& v = *h.valueType;
  // The table takes its keys and values over.
  const Constructor kc = valueStep(cg, k, Transfer::TransferEverything);
  const Constructor vc = valueStep(cg, v, Transfer::TransferEverything);
  const auto* kb = k.as<TBasicType>();
  const char* hash = nullptr;
  const char* equal = nullptr;
  if (kb != nullptr && kb->basicType == BasicType::TUTF8) {
    hash = "gStrHash";
    equal = "gStrEqual";
  } else if (kb != nullptr && kb->basicType == BasicType::TPtr) {
    hash = "gDirectHash";
    equal = "gDirectEqual";
  } else {
    notImplementedError("GHashTable key of type " + show(k) + " unsupported.");
  }
  const HashTableElementFunctions kf = hashTableElementFunctions(k);
  const HashTableElementFunctions vf = hashTableElementFunctions(v);
  return apply(P{"Map.toList"}) + mapC(Map::MapFirst, kc) + mapC(Map::MapSecond, vc) +
         mapC(Map::MapFirst, P{kf.pack}) + mapC(Map::MapSecond, P{vf.pack}) +
         apply(M{"packGHashTable " + std::string(hash) + " " + equal + " " + kf.destroy + " " +
                 vf.destroy});
}

}  // namespace

Constructor hToFStep(CodeGen& cg, const Type& t, const API* api, const TypeRep& hType,
                     const TypeRep& fType, Transfer transfer) {
  if (hType == fType) return Id{};
  if (auto c = specialTypeStep(t, transfer)) return std::move(*c);
  if (api != nullptr) {
    if (auto c = apiStep(cg, t, *api, transfer)) return std::move(*c);
  }
  if (t.is<TByteArray>()) return M{"packGByteArray"};
  if (const auto* a = t.as<TCArray>()) return cArrayStep(*a, t);
  return basicStep(t, hType, fType);
}

Free hToFPacked(CodeGen& cg, const Type& element, std::string_view packer, Transfer transfer) {
  return mapC(valueStep(cg, element, transfer)) + apply(M{std::string(packer)});
}

Free hToF(CodeGen& cg, const Type& t, Transfer transfer) {
  if (const auto* a = t.as<TCArray>()) {
    const Type& e = *a->elementType;
    if (e.is<TCArray>())
      return hToFPacked(cg, e, a->zeroTerminated ? "packZeroTerminatedPtrArray" : "packPtrArray",
                        transfer);
    if (e.is<TInterface>()) return interfaceArray(cg, *a, e, transfer);
  } else if (const auto* g = t.as<TGArray>()) {
    return hToFPacked(cg, *g->elementType, "packGArray", transfer);
  } else if (const auto* p = t.as<TPtrArray>()) {
    return hToFPacked(cg, *p->elementType, "packGPtrArray", transfer);
  } else if (const auto* l = t.as<TGList>()) {
    return listRule(cg, *l->elementType, "packGList", "GList", transfer);
  } else if (const auto* s = t.as<TGSList>()) {
    return listRule(cg, *s->elementType, "packGSList", "GSList", transfer);
  } else if (const auto* h = t.as<TGHash>()) {
    return hashTable(cg, *h);
  }
  return apply(valueStep(cg, t, transfer));
}

const ScalarConversion* findScalarConversion(std::string_view high, std::string_view foreign) {
  static const ScalarConversion table[] = {
      {"T.Text", "CString", M{"textToCString"}, M{"cstringToText"}},
      {"[Char]", "CString", M{"stringToCString"}, M{"cstringToString"}},
      {"Char", "CInt", P{"(P.fromIntegral . SP.ord)"}, P{"(chr . fromIntegral)"}},
      {"Bool", "CInt", P{"(P.fromIntegral . P.fromEnum)"}, P{"(/= 0)"}},
      {"Float", "CFloat", P{"realToFrac"}, P{"realToFrac"}},
      {"Double", "CDouble", P{"realToFrac"}, P{"realToFrac"}},
      {"GType", "CGType", P{"gtypeToCGType"}, P{"GType"}},
  };
  for (const ScalarConversion& c : table)
    if (c.high == high && c.foreign == foreign) return &c;
  return nullptr;
}

HashTableElementFunctions hashTableElementFunctions(const Type& t) {
  if (const auto* b = t.as<TBasicType>()) {
    if (b->basicType == BasicType::TUTF8)
      return {"(Just ptr_to_g_free)", "B.GHT.cstringPackPtr", "B.GHT.cstringUnpackPtr"};
    if (b->basicType == BasicType::TPtr)
      return {"Nothing", "B.GHT.ptrPackPtr", "B.GHT.ptrUnpackPtr"};
  }
  if (t.is<TGValue>())
    return {"(Just B.GValue.ptr_to_gvalue_free)", "B.GHT.gvaluePackPtr", "B.GHT.gvalueUnpackPtr"};
  notImplementedError("GHashTable element of type " + show(t) + " unsupported.");
}

std::string computeArrayLength(std::string_view var, const Type& t) {
  const auto* a = t.as<TCArray>();
  if (a == nullptr) notImplementedError("computeArrayLength called on non-CArray type " + show(t));
  const auto* b = a->elementType->as<TBasicType>();
  const bool bytes = b != nullptr && b->basicType == BasicType::TUInt8;
  return "fromIntegral $ " + std::string(bytes ? "B.length" : "P.length") + " " + std::string(var);
}

}  // namespace corvane
