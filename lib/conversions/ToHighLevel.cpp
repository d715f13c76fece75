/*
 * Builds the conversion program that generated code runs to turn a value received from C into its
 * high-level form. `fToH` picks the rule for the outer type: containers get an unpacking step
 * followed by a step mapped over the elements, and other values get one step. Both routes go
 * through `elementFToH`, which looks up the type's API and its two printed forms and lets
 * `fToHCore` choose the step. The transfer travels along unchanged, except in hash tables, and
 * decides whether a step takes a pointer over. A type with no rule ends in a raised error, not in
 * an empty program.
 */
#include "conversions/ToHighLevel.h"

#include "base/Util.h"
#include "conversions/ArrayUnpacking.h"
#include "conversions/ModuleHelpers.h"
#include "conversions/PointerTypes.h"
#include "conversions/ToForeign.h"
#include "conversions/TypeMapping.h"
#include "conversions/TypePredicates.h"
#include "gir/TypeNames.h"
#include "naming/GObject.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

// `TransferContainer` counts as not owned: the elements of a container handed over alone still
// belong to C, so their steps must not take them over.
bool owned(Transfer t) {
  return t == Transfer::TransferEverything;
}

// Chooses between the function that takes the pointer over and the one for a pointer C keeps. An
// empty result means the type is not one of these, and `fToHCore` goes on to its next test.
std::optional<Constructor> specialTypeStep(const Type& t, Transfer transfer) {
  const bool own = owned(transfer);
  if (t.is<TError>()) return boxedWrapConstructor("GError", transfer);
  if (t.is<TVariant>())
    return M{own ? "B.GVariant.wrapGVariantPtr" : "B.GVariant.newGVariantFromPtr"};
  if (t.is<TGValue>()) return M{own ? "B.GValue.wrapGValuePtr" : "B.GValue.newGValueFromPtr"};
  if (t.is<TParamSpec>())
    return M{own ? "B.GParamSpec.wrapGParamSpecPtr" : "B.GParamSpec.newGParamSpecFromPtr"};
  if (const auto* c = t.as<TGClosure>()) {
    // The untyped closure's pointer is cast first; the composition needs
    // its parentheses to be applied as one function.
    if (!c->closureType)
      return M{parenthesize(own ? "B.GClosure.wrapGClosurePtr . FP.castPtr"
                                : "B.GClosure.newGClosureFromPtr . FP.castPtr")};
    return M{own ? "B.GClosure.wrapGClosurePtr" : "B.GClosure.newGClosureFromPtr"};
  }
  return std::nullopt;
}

std::optional<Constructor> recordOrObjectStep(CodeGen& cg, const Type& t, const API& api,
                                              const TypeRep& hType, Transfer transfer) {
  return std::visit(
      [&](const auto& x) -> std::optional<Constructor> {
        using X = std::decay_t<decltype(x)>;
        if constexpr (isAmong<X, APIStruct, APIUnion>) {
          // Not handed over, the value is copied.
          if (transfer != Transfer::TransferEverything) refuseSharedCopy(cg, t);
          if constexpr (std::is_same_v<X, APIStruct>)
            return structWrapConstructor(x.struct_.structIsBoxed.get(), hType, transfer);
          else
            return structWrapConstructor(x.union_.unionIsBoxed, hType, transfer);
        } else if constexpr (isAmong<X, APIObject, APIInterface>) {
          return fToHObjectStep(cg, t, hType, transfer);
        } else if constexpr (std::is_same_v<X, APICallback>) {
          // Only a lent callback has a conversion; both other outcomes of a transfer are refused
          // here, before a wrapper name is built.
          if (transfer != Transfer::TransferNothing)
            notImplementedError("ForeignCallback with unsupported transfer type `" +
                                show(transfer) + "'");
          return P{modifyQualified(callbackDynamicWrapper, typeConName(hType))};
        } else {
          // Enumerations and flags have steps of their own.
          static_assert(isAmong<X, APIEnum, APIFlags, APIConst, APIFunction>);
          return std::nullopt;
        }
      },
      api.v);
}

// Unpacks and converts in a single step, so no `mapC` follows. The mapped functions agree with the
// `toHigh` entries of `findScalarConversion`: a stored boolean of 5 becomes True through `(/= 0)`.
// The cases mirror the zero-terminated half of `cArrayStep`, so a change to one direction usually
// needs the other.
Constructor zeroTerminatedBasicArray(BasicType b) {
  switch (b) {
    case BasicType::TUTF8:
      return M{"unpackZeroTerminatedUTF8CArray"};
    case BasicType::TFileName:
      return M{"unpackZeroTerminatedFileNameArray"};
    case BasicType::TUInt8:
      return M{"unpackZeroTerminatedByteString"};
    case BasicType::TPtr:
      return M{"unpackZeroTerminatedPtrArray"};
    case BasicType::TBoolean:
      return M{"(unpackMapZeroTerminatedStorableArray (/= 0))"};
    case BasicType::TGType:
      return M{"(unpackMapZeroTerminatedStorableArray GType)"};
    case BasicType::TFloat:
    case BasicType::TDouble:
      return M{"(unpackMapZeroTerminatedStorableArray realToFrac)"};
    case BasicType::TUniChar:
      return M{"(unpackMapZeroTerminatedStorableArray (SP.chr . P.fromIntegral))"};
    default:
      return M{"unpackZeroTerminatedStorableArray"};
  }
}

// Reads the same table as `basicStep` does for the other direction, which keeps the two in
// agreement. Both printed names must match a row exactly: "Bool" with "CInt" gives `(/= 0)`.
Constructor basicPair(const Type& t, const TypeRep& hType, const TypeRep& fType) {
  const std::string h = typeShow(hType);
  const std::string f = typeShow(fType);
  if (const ScalarConversion* c = findScalarConversion(h, f)) return c->toHigh;
  notImplementedError("Don't know how to convert " + f + " into " + h +
                      ".\nInternal type: " + girTypeName(t));
}

// Unpacks a container, then converts its elements one by one.
Free unpackThenMap(CodeGen& cg, const char* unpacker, const Type& element, Transfer transfer) {
  // The transfer reaches the element step alone. The unpacker is the same for all transfers, and
  // no step is added here to free the container.
  const Constructor step = elementFToH(cg, element, transfer);
  return apply(M{unpacker}) + mapC(step);
}

// A list node has room for one pointer, so an element type of another form is reported as bad
// introspection data before any step is built.
Free listRule(CodeGen& cg, const Type& element, const char* unpacker, const char* word,
              Transfer transfer) {
  if (!typeIsPtr(cg, element))
    badIntroError("`" + girTypeName(element) + "' is not a pointer type, cannot unpack from a " +
                  word + ".");
  return unpackThenMap(cg, unpacker, element, transfer);
}

// A GLib array of structures or unions held by value: its number of
// elements and segment are read from its fields and the segment is read as
// a C array's block is, which needs the size; the array itself is freed by
// its transfer.
Free gArray(CodeGen& cg, const Type& t, const Type& element, Transfer transfer) {
  // No result means the elements are not structures held by value, so the ordinary unpacker and
  // element step apply.
  const auto r = inlineElements(cg, t);
  if (!r) return unpackThenMap(cg, "unpackGArray", element, transfer);
  if (r->size <= 0)
    notImplementedError("The size of " + girTypeName(element) +
                        " is not known, so the values a GArray holds cannot be read.");
  InlineUnpacking u = inlineUnpacking(cg, element, *r, transfer);
  Free program =
      apply(M{parenthesize(unpackGArrayWithHelper(cg) + " " + parenthesize(u.unpacker))});
  // Some block unpackers already yield finished values; a mapped step is added only when one is
  // given.
  if (u.element) program = std::move(program) + mapC(std::move(*u.element));
  return program;
}

// A hash table keeps its keys and values whatever the transfer: one handed
// over is unreferenced after the conversion, and its destroy functions free
// them then, so taking them over as well would free them twice. Every key
// and value is copied out instead, as a table lent to C for one call only
// lends the caller's values.
Free hashTable(CodeGen& cg, const TGHash& h) {
  const Transfer transfer = Transfer::TransferNothing;
  // The key is examined before the value, so a table in which neither is supported reports its
  // key.
  const Constructor kc = elementFToH(cg, *h.keyType, transfer);
  const HashTableElementFunctions kf = hashTableElementFunctions(*h.keyType);
  const Constructor vc = elementFToH(cg, *h.valueType, transfer);
  const HashTableElementFunctions vf = hashTableElementFunctions(*h.valueType);
  // Each side takes two steps, in this order: the table's untyped pointer to the foreign form,
  // then that to the high-level one. A UTF-8 key goes through `B.GHT.cstringUnpackPtr`, then
  // `cstringToText`. The map is built last because it is ordered by the converted keys.
  return apply(M{"unpackGHashTable"}) + mapC(Map::MapFirst, P{kf.unpack}) +
         mapC(Map::MapFirst, kc) + mapC(Map::MapSecond, P{vf.unpack}) + mapC(Map::MapSecond, vc) +
         apply(P{"Map.fromList"});
}

Free singleValue(CodeGen& cg, const Type& t, Transfer transfer) {
  return apply(elementFToH(cg, t, transfer));
}

}  // namespace

// The wrap functions take the pointer over, the new ones serve a pointer C keeps. The constructor
// is passed as an argument, hence the parentheses: an owned GObject of type `Button` gives
// `(wrapObject Button)`.
Constructor fToHObjectStep(CodeGen& cg, const Type& t, const TypeRep& hType, Transfer transfer) {
  const bool gobject = isGObject(cg, t);
  const char* prefix = owned(transfer) ? (gobject ? "wrapObject " : "wrapPtr ")
                                       : (gobject ? "newObject " : "newPtr ");
  return M{parenthesize(prefix + typeConName(hType))};
}

// The order of the tests matters. Equal printed types need no conversion whatever their kind, and
// enumerations and flags must be caught before `recordOrObjectStep`, which has no step for them.
Constructor fToHCore(CodeGen& cg, const Type& t, const API* api, const TypeRep& hType,
                     const TypeRep& fType, Transfer transfer) {
  if (hType == fType) return Id{};
  if (api != nullptr && api->is<APIEnum>()) return P{"(toEnum . fromIntegral)"};
  if (api != nullptr && api->is<APIFlags>()) return P{"wordToGFlags"};
  if (auto c = specialTypeStep(t, transfer)) return std::move(*c);
  if (api != nullptr) {
    if (auto c = recordOrObjectStep(cg, t, *api, hType, transfer)) return std::move(*c);
  }
  if (const auto* a = t.as<TCArray>()) {
    const auto* b = a->elementType->as<TBasicType>();
    if (a->zeroTerminated && b != nullptr) return zeroTerminatedBasicArray(b->basicType);
    notImplementedError("Don't know how to unpack C array of type " + girTypeName(t));
  }
  if (t.is<TByteArray>()) return M{"unpackGByteArray"};
  // `fToH` handles a table that is the whole value, so one arriving here is an element of another
  // container, such as a list of tables.
  if (t.is<TGHash>()) notImplementedError("Foreign Hashes not supported yet");
  return basicPair(t, hType, fType);
}

// Handles one level only: an element that is itself a GLib list does not get the list rule of
// `fToH`.
Constructor elementFToH(CodeGen& cg, const Type& element, Transfer transfer) {
  const API* api = cg.findAPI(element);
  const TypeRep h = haskellType(cg, element);
  const TypeRep f = foreignType(cg, element);
  return fToHCore(cg, element, api, h, f, transfer);
}

Free fToH(CodeGen& cg, const Type& t, Transfer transfer) {
  if (const auto* a = t.as<TCArray>()) {
    const Type& e = *a->elementType;
    if (a->zeroTerminated) {
      // The inner array is converted by the element step. For an array of string arrays, the outer
      // pointers are unpacked first, then `unpackZeroTerminatedUTF8CArray` is mapped over them.
      if (e.is<TCArray>()) return unpackThenMap(cg, "unpackZeroTerminatedPtrArray", e, transfer);
      if (e.is<TInterface>()) {
        // This test must precede the pointer case: structures stored by value would otherwise have
        // their bytes read as pointers.
        if (inlineElements(cg, t)) return unpackZeroTerminatedBlockArray(cg, t, transfer);
        const API* api = cg.findAPI(e);
        // Enumerations and flags are stored as numbers; their element step then turns each number
        // into the high-level value.
        const bool scalar = api != nullptr && (api->is<APIEnum>() || api->is<APIFlags>());
        return unpackThenMap(
            cg, scalar ? "unpackZeroTerminatedStorableArray" : "unpackZeroTerminatedPtrArray", e,
            transfer);
      }
      return singleValue(cg, t, transfer);
    }
    // -1 stands for absent in both fields. An array with either one passes this check, but
    // `fToHCore` has no unpacking step for it and raises an error unless its two types are equal.
    if (a->fixedSize == -1 && a->lengthArg == -1)
      badIntroError("`" + girTypeName(t) +
                    "' is an array type, but contains no length information.");
    return singleValue(cg, t, transfer);
  }
  if (const auto* g = t.as<TGArray>()) return gArray(cg, t, *g->elementType, transfer);
  if (const auto* p = t.as<TPtrArray>())
    return unpackThenMap(cg, "unpackGPtrArray", *p->elementType, transfer);
  if (const auto* l = t.as<TGList>())
    return listRule(cg, *l->elementType, "unpackGList", "GList", transfer);
  if (const auto* s = t.as<TGSList>())
    return listRule(cg, *s->elementType, "unpackGSList", "GSList", transfer);
  if (const auto* h = t.as<TGHash>()) return hashTable(cg, *h);
  return singleValue(cg, t, transfer);
}

// Differs from `fToH` only for a boxed structure or union that C merely lends: it gets the
// transient conversion in place of the copying step, and so `refuseSharedCopy` is not consulted.
Free transientToH(CodeGen& cg, const Type& t, Transfer transfer) {
  if (t.is<TInterface>() && transfer == Transfer::TransferNothing) {
    const std::optional<InPlaceRecord> r = heldInPlace(*cg.findAPI(t));
    if (r && r->isBoxed()) return withTransientConvert();
  }
  return fToH(cg, t, transfer);
}

}  // namespace corvane
