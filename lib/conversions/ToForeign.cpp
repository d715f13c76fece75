#include "conversions/ToForeign.h"

#include <optional>
#include <utility>

#include "base/Util.h"
#include "conversions/Freeing.h"
#include "conversions/ModuleHelpers.h"
#include "conversions/PointerTypes.h"
#include "conversions/RecordLayout.h"
#include "conversions/TypeMapping.h"
#include "conversions/TypePredicates.h"
#include "gir/TypeNames.h"
#include "naming/GObject.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

bool owned(Transfer t) {
  return t == Transfer::TransferEverything;
}

std::optional<Constructor> apiStep(CodeGen& cg, const Type& t, const API& api, Transfer transfer,
                                   Giving giving);

// Whether the two types of a named type of this kind always differ: the
// foreign one is a pointer or a list to a pointer, or a number where the
// high-level one is a list. An enumeration's could both be one bare name.
bool typesAlwaysDiffer(const API& api) {
  return std::visit(
      [](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (isAmong<X, APIEnum, APIConst, APIFunction>) {
          return false;
        } else {
          static_assert(
              isAmong<X, APIObject, APIInterface, APIStruct, APIUnion, APIFlags, APICallback>);
          return true;
        }
      },
      api.v);
}

// The step of one value: its API, then its high-level and foreign types,
// looked up in this order.
Constructor valueStep(CodeGen& cg, const Type& t, Transfer transfer, Giving giving) {
  const API* api = cg.findAPI(t);
  if (const auto* i = t.as<TInterface>();
      i != nullptr && api != nullptr && typesAlwaysDiffer(*api)) {
    // The step of such a type depends on its kind alone; of the two types,
    // only what referring to it records in the module counts, and both
    // refer to it through the one module its name lives in.
    qualifiedAPI(cg, *api, i->name);
    if (auto c = apiStep(cg, t, *api, transfer, giving)) return std::move(*c);
  }
  const TypeRep h = haskellType(cg, t);
  const TypeRep f = foreignType(cg, t);
  return hToFStep(cg, t, api, h, f, transfer, giving);
}

// A value C takes over from a handler that keeps its own: C gets a
// reference or copy of its own.
std::optional<Constructor> specialTypeCopy(CodeGen& cg, const Type& t) {
  const auto then = [](const char* get, const std::string& ref) {
    return M{"(" + std::string(get) + " >=> " + ref + ")"};
  };
  if (t.is<TError>()) return then("unsafeManagedPtrGetPtr", errorCopyHelper(cg));
  if (t.is<TVariant>()) return then("unsafeManagedPtrGetPtr", variantRefHelper(cg));
  if (t.is<TGValue>()) return then("unsafeManagedPtrGetPtr", valueCopyHelper(cg));
  if (t.is<TParamSpec>()) return then("unsafeManagedPtrGetPtr", paramSpecRefHelper(cg));
  if (const auto* c = t.as<TGClosure>())
    return then(c->closureType ? "unsafeManagedPtrGetPtr" : "unsafeManagedPtrCastPtr",
                closureRefHelper(cg));
  return std::nullopt;
}

std::optional<Constructor> specialTypeStep(CodeGen& cg, const Type& t, Transfer transfer,
                                           Giving giving) {
  const bool own = owned(transfer);
  if (own && giving == Giving::Copied) return specialTypeCopy(cg, t);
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

// A boxed value C takes over from a handler that keeps its own: a copy of
// its own, which g_boxed_copy makes with the type its get-type function
// gives.
Constructor boxedCopyStep(CodeGen& cg, const std::optional<std::string>& getType, const Type& t) {
  if (!getType)
    notImplementedError("C takes a copy of its own of the handler's " + girTypeName(t) +
                        ", whose boxed type has no get-type function to make one with.");
  refuseSharedCopy(cg, t);
  return M{"(" + boxedCopyHelper(cg) + " " + getTypeHelper(cg, *getType) + ")"};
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

std::optional<Constructor> apiStep(CodeGen& cg, const Type& t, const API& api, Transfer transfer,
                                   Giving giving) {
  const bool copied = owned(transfer) && giving == Giving::Copied;
  return std::visit(
      [&](const auto& x) -> std::optional<Constructor> {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, APIEnum>) {
          return P{"(fromIntegral . fromEnum)"};
        } else if constexpr (std::is_same_v<X, APIFlags>) {
          return P{"gflagsToWord"};
        } else if constexpr (isAmong<X, APIObject, APIInterface>) {
          if (!owned(transfer)) return M{"unsafeManagedPtrCastPtr"};
          if (copied) {
            if (!isGObject(cg, t))
              notImplementedError("C takes a reference of its own of the handler's " +
                                  girTypeName(t) +
                                  ", which is no GObject: none can be made for it.");
            return M{"(unsafeManagedPtrCastPtr >=> " + objectRefHelper(cg) + ")"};
          }
          return M{isGObject(cg, t) ? "B.ManagedPtr.disownObject"
                                    : "B.ManagedPtr.disownManagedPtr"};
        } else if constexpr (std::is_same_v<X, APIStruct>) {
          // The size is only needed, and only read, when ownership moves.
          if (!owned(transfer)) return M{"unsafeManagedPtrGetPtr"};
          if (copied && x.struct_.structIsBoxed.get())
            return boxedCopyStep(cg, x.struct_.structTypeInit, t);
          return ownedRecordStep(x.struct_.structIsBoxed.get(), recordSize(x.struct_),
                                 "Transferring a non-boxed struct with unknown size!", "struct", t);
        } else if constexpr (std::is_same_v<X, APIUnion>) {
          if (!owned(transfer)) return M{"unsafeManagedPtrGetPtr"};
          if (copied && x.union_.unionIsBoxed) return boxedCopyStep(cg, x.union_.unionTypeInit, t);
          return ownedRecordStep(x.union_.unionIsBoxed, recordSize(x.union_),
                                 "Transferring a non-boxed union with unknown size!", "union", t);
        } else if constexpr (std::is_same_v<X, APICallback>) {
          // Callback values are converted by the callback machinery; one
          // that gets here (an array or list of callbacks, say) is an item
          // we cannot bind, not a reason to stop the whole namespace.
          notImplementedError("Cannot handle callback type here!! ");
        } else {
          static_assert(isAmong<X, APIConst, APIFunction>);
          return std::nullopt;
        }
      },
      api.v);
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
        case BasicType::TFloat:
        case BasicType::TDouble:
          return M{"(packMapZeroTerminatedStorableArray realToFrac)"};
        case BasicType::TUniChar:
          return M{"(packMapZeroTerminatedStorableArray (P.fromIntegral . SP.ord))"};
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
  notImplementedError("Don't know how to pack C array of type " + girTypeName(t));
}

Constructor basicStep(const Type& t, const TypeRep& hType, const TypeRep& fType) {
  const std::string h = typeShow(hType);
  const std::string f = typeShow(fType);
  if (const ScalarConversion* c = findScalarConversion(h, f)) return c->toForeign;
  notImplementedError("Don't know how to convert " + h + " into " + f +
                      ".\nInternal type: " + girTypeName(t));
}

Free packed(CodeGen& cg, const Type& element, std::string_view packer, Transfer transfer,
            Giving giving) {
  return mapC(valueStep(cg, element, transfer, giving)) + apply(M{std::string(packer)});
}

Free listRule(CodeGen& cg, const Type& element, const char* packer, const char* word,
              Transfer transfer, Giving giving) {
  if (!typeIsPtr(cg, element))
    badIntroError("'" + girTypeName(element) + "' is not a pointer type, cannot pack into a " +
                  word + ".");
  return packed(cg, element, packer, transfer, giving);
}

// The transfer of the caller's values packed into a block by value, when
// C does not take the block over: the block holds byte copies of them,
// which C only borrows. A plain structure cannot be handed over at all,
// which its own step reports.
Transfer blockElementTransfer(const InlineRecord& r, Transfer transfer) {
  return r.boxed ? Transfer::TransferNothing : transfer;
}

// Whether C takes over a block of boxed structures: what each structure
// points to must then be C's own, not the caller's, which the caller's
// values free again when they are finalized. The block gets deep copies.
bool givesBoxedCopies(const InlineRecord& r, Transfer transfer) {
  return r.boxed && owned(transfer);
}

// Each caller's value copied with its type's copy function, as a pointer
// the wrapper owns. The block takes over what each copy points to; the
// copy's own memory is never freed, a structure's size per element: no
// boxed type has a function that frees a structure without what it holds,
// and its free function, even handed a copy whose bytes were cleared,
// may dereference a member.
Free boxedCopies(CodeGen& cg, const Type& element) {
  refuseSharedCopy(cg, element);
  const std::string t = typeConName(haskellType(cg, element));
  return mapC(M{"(unsafeManagedPtrGetPtr >=> newBoxed " + t + " >=> B.ManagedPtr.disownBoxed)"});
}

// The packer of a block of `r`; zero-terminated (`zt`), one whose block
// ends in a zero-filled structure.
std::string blockPacker(CodeGen& cg, const InlineRecord& r, bool zt = false) {
  const std::string size = std::to_string(r.size);
  std::string packer = "packBlockArray " + size;
  if (!zt) return packer;
  return packZeroTerminatedBlockHelper(cg) + " " + parenthesize(packer) + " " + size;
}

// Arrays of named values: numbers for enumerations and flags, inline blocks
// for structures and unions stored by value, pointers for the rest.
Free interfaceArray(CodeGen& cg, const Type& t, const TCArray& a, const Type& element,
                    Transfer transfer, Giving giving) {
  const bool zt = a.zeroTerminated;
  const API* api = cg.findAPI(element);
  std::string packer;
  if (api != nullptr && (api->is<APIEnum>() || api->is<APIFlags>())) {
    packer = zt ? "packZeroTerminatedStorableArray" : "packStorableArray";
  } else if (const auto r = inlineElements(cg, t)) {
    // Only a zero-terminated array comes without the size, which copying
    // the structures into the block needs.
    if (r->size <= 0)
      notImplementedError("The size of " + girTypeName(element) +
                          " is not known, so a zero-terminated array holding it cannot be built.");
    if (givesBoxedCopies(*r, transfer))
      return boxedCopies(cg, element) + apply(M{blockPacker(cg, *r, zt)});
    packer = blockPacker(cg, *r, zt);
    transfer = blockElementTransfer(*r, transfer);
  } else {
    packer = zt ? "packZeroTerminatedPtrArray" : "packPtrArray";
  }
  return packed(cg, element, packer, transfer, giving);
}

// A GLib array holds structures and unions by value: they are packed into
// a block as a C array's are, which the new array then takes its bytes
// from; that needs the size.
Free gArray(CodeGen& cg, const Type& t, const Type& element, Transfer transfer, Giving giving) {
  const auto r = inlineElements(cg, t);
  if (!r) return packed(cg, element, "packGArray", transfer, giving);
  if (r->size <= 0)
    notImplementedError("The size of " + girTypeName(element) +
                        " is not known, so a GArray holding it cannot be built.");
  const std::string packer = packGArrayWithHelper(cg) + " " + parenthesize(blockPacker(cg, *r)) +
                             " " + std::to_string(r->size);
  if (givesBoxedCopies(*r, transfer)) return boxedCopies(cg, element) + apply(M{packer});
  return packed(cg, element, packer, blockElementTransfer(*r, transfer), giving);
}

// `lent`: the table goes to C for one call and is freed after it.
Free hashTable(CodeGen& cg, const TGHash& h, Transfer transfer, bool lent, Giving giving) {
  const Type& k = *h.keyType;
  const Type& v = *h.valueType;
  // The table takes its keys and values over, except the caller's own
  // values in a table that is freed again after the call.
  const auto elementTransfer = [&](const Type& e) {
    return lent && hashTableBorrows(e, transfer) ? Transfer::TransferNothing
                                                 : Transfer::TransferEverything;
  };
  const Constructor kc = valueStep(cg, k, elementTransfer(k), giving);
  const Constructor vc = valueStep(cg, v, elementTransfer(v), giving);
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
    notImplementedError("GHashTable key of type " + girTypeName(k) + " unsupported.");
  }
  const HashTableElementFunctions kf = hashTableElementFunctions(k);
  const HashTableElementFunctions vf = hashTableElementFunctions(v);
  const auto destroy = [&](const Type& e, const HashTableElementFunctions& f) {
    return elementTransfer(e) == Transfer::TransferEverything ? f.destroy : std::string("Nothing");
  };
  return apply(P{"Map.toList"}) + mapC(Map::MapFirst, kc) + mapC(Map::MapSecond, vc) +
         mapC(Map::MapFirst, P{kf.pack}) + mapC(Map::MapSecond, P{vf.pack}) +
         apply(M{"packGHashTable " + std::string(hash) + " " + equal + " " + destroy(k, kf) + " " +
                 destroy(v, vf)});
}

}  // namespace

Constructor hToFStep(CodeGen& cg, const Type& t, const API* api, const TypeRep& hType,
                     const TypeRep& fType, Transfer transfer, Giving giving) {
  if (hType == fType) return Id{};
  if (auto c = specialTypeStep(cg, t, transfer, giving)) return std::move(*c);
  if (api != nullptr) {
    if (auto c = apiStep(cg, t, *api, transfer, giving)) return std::move(*c);
  }
  if (t.is<TByteArray>()) return M{"packGByteArray"};
  if (const auto* a = t.as<TCArray>()) return cArrayStep(*a, t);
  return basicStep(t, hType, fType);
}

Free hToFPacked(CodeGen& cg, const Type& element, std::string_view packer, Transfer transfer) {
  return packed(cg, element, packer, transfer, Giving::Disowned);
}

Free hToF(CodeGen& cg, const Type& t, Transfer transfer, Giving giving) {
  if (const auto* a = t.as<TCArray>()) {
    const Type& e = *a->elementType;
    if (e.is<TCArray>())
      return packed(cg, e, a->zeroTerminated ? "packZeroTerminatedPtrArray" : "packPtrArray",
                    transfer, giving);
    if (e.is<TInterface>()) return interfaceArray(cg, t, *a, e, transfer, giving);
  } else if (const auto* g = t.as<TGArray>()) {
    return gArray(cg, t, *g->elementType, transfer, giving);
  } else if (const auto* p = t.as<TPtrArray>()) {
    return packed(cg, *p->elementType, "packGPtrArray", transfer, giving);
  } else if (const auto* l = t.as<TGList>()) {
    return listRule(cg, *l->elementType, "packGList", "GList", transfer, giving);
  } else if (const auto* s = t.as<TGSList>()) {
    return listRule(cg, *s->elementType, "packGSList", "GSList", transfer, giving);
  } else if (const auto* h = t.as<TGHash>()) {
    return hashTable(cg, *h, transfer, false, giving);
  }
  return apply(valueStep(cg, t, transfer, giving));
}

Free hToFLent(CodeGen& cg, const Type& t, Transfer transfer) {
  if (const auto* h = t.as<TGHash>()) return hashTable(cg, *h, transfer, true, Giving::Disowned);
  return hToF(cg, t, transfer);
}

std::optional<KeptElementsPacking> hToFKeepingElements(CodeGen& cg, const Type& t) {
  const std::optional<Type> element = elementType(t);
  if (!element || !basicFreeFn(*element)) return std::nullopt;
  if (const auto* a = t.as<TCArray>()) {
    if (const auto* b = a->elementType->as<TBasicType>()) {
      // An array of strings is packed in one step, which keeps no list of
      // the strings: they are made one by one instead.
      const char* make = b->basicType == BasicType::TUTF8 ? "textToCString" : "stringToCString";
      return KeptElementsPacking{
          mapC(M{make}),
          apply(M{a->zeroTerminated ? "packZeroTerminatedPtrArray" : "packPtrArray"}), *element};
    }
  }
  // Every other container is packed by its last step.
  Free elements = hToF(cg, t, Transfer::TransferContainer);
  Free pack;
  pack.steps.push_back(std::move(elements.steps.back()));
  elements.steps.pop_back();
  return KeptElementsPacking{std::move(elements), std::move(pack), *element};
}

const ScalarConversion* findScalarConversion(std::string_view high, std::string_view foreign) {
  static const ScalarConversion table[] = {
      {"T.Text", "CString", M{"textToCString"}, M{"cstringToText"}},
      {"[Char]", "CString", M{"stringToCString"}, M{"cstringToString"}},
      {"Char", "CInt", P{"(P.fromIntegral . SP.ord)"}, P{"(chr . fromIntegral)"}},
      {"Bool", "CInt", P{"(P.fromIntegral . P.fromEnum)"}, P{"(/= 0)"}},
      {"Bool", "FCT.CBool", P{"(P.fromIntegral . P.fromEnum)"}, P{"(/= 0)"}},
      {"Float", "CFloat", P{"realToFrac"}, P{"realToFrac"}},
      {"Double", "CDouble", P{"realToFrac"}, P{"realToFrac"}},
      {"GType", "CGType", P{"gtypeToCGType"}, P{"GType"}},
  };
  for (const ScalarConversion& c : table)
    if (c.high == high && c.foreign == foreign) return &c;
  return nullptr;
}

bool hashTableBorrows(const Type& t, Transfer transfer) {
  // A GValue is held by a managed pointer: the caller's value is lent to a
  // table that is not handed over, and the table must not free it.
  return transfer != Transfer::TransferEverything && t.is<TGValue>();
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
  notImplementedError("GHashTable element of type " + girTypeName(t) + " unsupported.");
}

std::string computeArrayLength(std::string_view var, const Type& t) {
  const auto* a = t.as<TCArray>();
  if (a == nullptr)
    notImplementedError("computeArrayLength called on non-CArray type " + girTypeName(t));
  const auto* b = a->elementType->as<TBasicType>();
  const bool bytes = b != nullptr && b->basicType == BasicType::TUInt8;
  return "fromIntegral $ " + std::string(bytes ? "B.length" : "P.length") + " " + std::string(var);
}

}  // namespace corvane
