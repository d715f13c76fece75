#include "conversions/TypePredicates.h"

#include "base/Util.h"
#include "conversions/RecordLayout.h"
#include "load/CFacts.h"

namespace corvane {

const char* builtinBoxedType(const Type& t) {
  if (t.is<TError>()) return "GError";
  if (t.is<TVariant>()) return "GVariant";
  if (t.is<TGValue>()) return "GValue";
  if (t.is<TParamSpec>()) return "GParamSpec";
  return nullptr;
}

bool isManaged(const CodeGen& cg, const Type& t) {
  if (builtinBoxedType(t) != nullptr || t.is<TGClosure>()) return true;
  if (!t.is<TInterface>()) return false;
  return std::visit(
      [](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (isAmong<X, APIInterface, APIObject, APIStruct, APIUnion>) {
          return true;
        } else {
          static_assert(isAmong<X, APIConst, APIFunction, APICallback, APIEnum, APIFlags>);
          return false;
        }
      },
      cg.findAPI(t)->v);
}

bool typeIsCallback(const CodeGen& cg, const Type& t) {
  const API* api = cg.findAPI(t);
  return api != nullptr && api->is<APICallback>();
}

bool callableHasClosures(const Callable& callable) {
  for (const Arg& a : callable.args)
    if (a.argClosure != -1 || a.argCallbackUserData) return true;
  return false;
}

std::optional<std::pair<Type, std::string>> elementTypeAndMap(const Type& t,
                                                              std::string_view length) {
  if (const auto* a = t.as<TCArray>()) {
    const Type& e = *a->elementType;
    if (const auto* b = e.as<TBasicType>(); b != nullptr && b->basicType == BasicType::TUInt8)
      return std::nullopt;
    if (a->zeroTerminated) return std::pair{e, std::string("mapZeroTerminatedCArray")};
    if (e.is<TGValue>())
      return std::pair{e, parenthesize("B.GValue.mapGValueArrayWithLength " + std::string(length))};
    const std::string len = a->fixedSize == -1 ? std::string(length) : std::to_string(a->fixedSize);
    return std::pair{e, parenthesize("mapCArrayWithLength " + len)};
  }
  if (const auto* a = t.as<TGArray>()) return std::pair{*a->elementType, std::string("mapGArray")};
  if (const auto* a = t.as<TPtrArray>())
    return std::pair{*a->elementType, std::string("mapPtrArray")};
  if (const auto* l = t.as<TGList>()) return std::pair{*l->elementType, std::string("mapGList")};
  if (const auto* l = t.as<TGSList>()) return std::pair{*l->elementType, std::string("mapGSList")};
  return std::nullopt;
}

std::optional<Type> elementType(const Type& t) {
  auto r = elementTypeAndMap(t, "");
  if (!r) return std::nullopt;
  return std::move(r->first);
}

std::optional<std::string> elementMap(const Type& t, std::string_view length) {
  auto r = elementTypeAndMap(t, length);
  if (!r) return std::nullopt;
  return std::move(r->second);
}

namespace {

// `cType`, when given, must be the record's own C type.
std::optional<InlineRecord> recordOf(const CodeGen& cg, const Type& element,
                                     const std::string* cType = nullptr) {
  const API* api = cg.findAPI(element);
  const std::optional<InPlaceRecord> r = api != nullptr ? heldInPlace(*api) : std::nullopt;
  if (!r) return std::nullopt;
  if (cType != nullptr && (r->held != HeldInPlace::Itself || *r->cType != *cType))
    return std::nullopt;
  return InlineRecord{r->isBoxed(), r->size};
}

}  // namespace

std::optional<InlineRecord> inlineElements(const CodeGen& cg, const Type& container) {
  if (const auto* a = container.as<TCArray>()) {
    // Without a C type that shows them, the elements of a zero-terminated
    // array are pointers: a NULL one ends it.
    if (a->zeroTerminated) {
      if (a->inlineElementCType.empty()) return std::nullopt;
      return recordOf(cg, *a->elementType, &a->inlineElementCType);
    }
    if (a->elementsByPointer) return std::nullopt;
    auto r = recordOf(cg, *a->elementType);
    if (!r || r->size == 0) return std::nullopt;
    return r;
  }
  if (const auto* a = container.as<TGArray>()) {
    if (a->elementsByPointer) return std::nullopt;
    return recordOf(cg, *a->elementType);
  }
  return std::nullopt;
}

namespace {

bool plainFields(const CodeGen& cg, const std::vector<Field>& fields, int depth);

// Whether a field of type `t` holds its value in its own bytes.
bool plainField(const CodeGen& cg, const Field& f, int depth) {
  const Type& t = f.fieldType;
  if (const auto* b = t.as<TBasicType>()) {
    switch (b->basicType) {
      case BasicType::TUTF8:
      case BasicType::TFileName:
      case BasicType::TPtr:
        return false;
      default:
        return f.fieldIsPointer != true;
    }
  }
  const API* api = cg.findAPI(t);
  if (api == nullptr || f.fieldIsPointer != false) return false;
  if (api->is<APIEnum>() || api->is<APIFlags>()) return true;
  if (depth == 0) return false;
  const std::optional<InPlaceRecord> r = heldInPlace(*api);
  return r && plainFields(cg, *r->fields, depth - 1);
}

bool plainFields(const CodeGen& cg, const std::vector<Field>& fields, int depth) {
  if (fields.empty()) return false;
  for (const Field& f : fields)
    if (!plainField(cg, f, depth)) return false;
  return true;
}

}  // namespace

bool copiedByBytes(const CodeGen& cg, const Type& t) {
  const API* api = cg.findAPI(t);
  if (api == nullptr) return false;
  // Structures nest only so deep; the bound stops a circle of bad data.
  constexpr int depth = 8;
  const std::optional<InPlaceRecord> r = heldInPlace(*api);
  // Nor is a byte copy whole when the table says a copy shares memory.
  // Nor when its copy must share what the value keeps in GLib's dataset.
  const Name& name = t.as<TInterface>()->name;
  return r && (!r->isBoxed() || plainFields(cg, *r->fields, depth)) &&
         !sharedCopyReason(cg, name) && !datasetKeys(cg, name);
}

std::optional<TypeAllocInfo> typeAllocInfo(const CodeGen& cg, const Type& t) {
  // A GValue has a fixed size and no API of its own.
  if (t.is<TGValue>()) return TypeAlloc("SP.callocBytes 24", 24);
  if (const auto* a = t.as<TGArray>()) {
    const API* api = cg.findAPI(*a->elementType);
    const auto* s = api != nullptr ? api->as<APIStruct>() : nullptr;
    if (s == nullptr) return std::nullopt;
    const int n = recordSize(s->struct_);
    if (n == 0) return std::nullopt;
    return TypeAlloc("B.GArray.allocGArray " + std::to_string(n), n);
  }
  const API* api = cg.findAPI(t);
  const auto* s = api != nullptr ? api->as<APIStruct>() : nullptr;
  if (s == nullptr) return std::nullopt;
  const int n = recordSize(s->struct_);
  if (n == 0) return std::nullopt;
  const char* allocator = s->struct_.structIsBoxed.get() ? "SP.callocBoxedBytes" : "SP.callocBytes";
  return TypeAlloc(std::string(allocator) + " " + std::to_string(n), n);
}

namespace {

// The C type the table of C facts knows the structure or union `api` by:
// the one its GIR declares, whatever the overrides call it.
std::optional<std::string> recordCType(const API* api) {
  if (const auto* s = api != nullptr ? api->as<APIStruct>() : nullptr)
    return declaredCType(s->struct_);
  if (const auto* u = api != nullptr ? api->as<APIUnion>() : nullptr)
    return declaredCType(u->union_);
  return std::nullopt;
}

}  // namespace

namespace {

// What a fact of the kind `k`, of a structure's C type, says that the
// copies and datasets of its values follow here.
enum class TypeFact {
  Other,
  CopyShares,   // its boxed type's copy shares what C keeps: none is made
  DatasetKeys,  // its values' dataset holds what they keep, under `holder`'s keys
};

TypeFact typeFact(CFactKind k) {
  switch (k) {
    case CFactKind::SharedByCopy:
      return TypeFact::CopyShares;
    case CFactKind::DatasetOfValue:
      return TypeFact::DatasetKeys;
    case CFactKind::Refused:
    case CFactKind::CalledDuringCall:
    case CFactKind::KeptWith:
    case CFactKind::HandedWithNotifier:
    case CFactKind::Copied:
    case CFactKind::KeptForGood:
    case CFactKind::KeptUntilCalled:
    case CFactKind::HandedOver:
    case CFactKind::FlagsCleared:
    case CFactKind::ContainerReturned:
    case CFactKind::FreedByCall:
    case CFactKind::CopiedBeforeReturn:
    case CFactKind::CalledOnce:
    case CFactKind::ResultKept:
    case CFactKind::ResultPlain:
    case CFactKind::KeptWhileHolderLives:
    case CFactKind::KeptUntilSetAgain:
    case CFactKind::KeptUntilGivenNone:
    case CFactKind::KeptWhenTrue:
    case CFactKind::LetsGoOfKept:
    case CFactKind::LetsGoOfOneKept:
    case CFactKind::CopyingSibling:
    case CFactKind::Interned:
    case CFactKind::NoZeroedCopy:
    case CFactKind::PassesNull:
    case CFactKind::TakenOnAnswer:
    case CFactKind::PassedAs:
    case CFactKind::DataTakenOnAnswer:
    case CFactKind::TakenOver:
    case CFactKind::GroupOfMember:
    case CFactKind::KeptOnStack:
    case CFactKind::PopsKept:
    case CFactKind::NotifierReleasesKept:
    case CFactKind::ContentsNotOwned:
    case CFactKind::KeptInRoom:
    case CFactKind::CalledWhileResultLives:
    case CFactKind::KeptInDataset:
    case CFactKind::CalledWhileHolderLives:
    case CFactKind::ContainerCopied:
    case CFactKind::KeptForGoodOnce:
      break;
  }
  return TypeFact::Other;
}

// The facts of the C type of the structure or union `api`, which the
// namespace `ns` declares.
std::span<const CFact> recordFacts(const CodeGen& cg, std::string_view ns, const API& api) {
  const std::optional<std::string> cType = recordCType(&api);
  if (!cType) return {};
  return cFactsOf(ns, cg.namespaceVersion(ns), *cType);
}

std::optional<std::string_view> sharedCopyReasonOf(const CodeGen& cg, std::string_view ns,
                                                   const API& api) {
  for (const CFact& f : recordFacts(cg, ns, api))
    if (typeFact(f.kind) == TypeFact::CopyShares) return f.reason;
  return std::nullopt;
}

}  // namespace

std::optional<std::string_view> sharedCopyReason(const CodeGen& cg, const Name& name) {
  return sharedCopyReasonOf(cg, name.namespace_, cg.findAPIByName(name));
}

std::optional<std::string_view> datasetKeys(const CodeGen& cg, const Name& name) {
  const auto found = cg.getAPIs().find(name);
  if (found == cg.getAPIs().end()) return std::nullopt;
  const auto* s = found->second.as<APIStruct>();
  const auto* u = found->second.as<APIUnion>();
  if ((s != nullptr && s->struct_.structIsBoxed.get() && s->struct_.structTypeInit) ||
      (u != nullptr && u->union_.unionIsBoxed && u->union_.unionTypeInit))
    return std::nullopt;
  for (const CFact& f : recordFacts(cg, name.namespace_, found->second))
    if (typeFact(f.kind) == TypeFact::DatasetKeys) return f.holder;
  return std::nullopt;
}

void refuseSharedCopy(const CodeGen& cg, const Type& t) {
  const auto* iface = t.as<TInterface>();
  if (iface == nullptr) return;
  const API& api = cg.findAPIByName(iface->name);
  if (const std::optional<std::string_view> reason =
          sharedCopyReasonOf(cg, iface->name.namespace_, api))
    notImplementedError("A copy of " + *recordCType(&api) +
                        " cannot be made: " + std::string(*reason) + ".");
}

std::optional<std::string_view> zeroedCopyReason(const CodeGen& cg, const Name& name) {
  for (const CFact& f : recordFacts(cg, name.namespace_, cg.findAPIByName(name)))
    // Every fact of a boxed type says its copy is no sound value of its own.
    if (cFactKindRecord(f.kind).subject == CFactSubject::BoxedType) return f.reason;
  return std::nullopt;
}

void refuseZeroedCopy(const CodeGen& cg, const Type& t, std::string_view what) {
  const API* api = cg.findAPI(t);
  // Bound with its boxed type or not: a type bound without it is bound with
  // the copy and free functions the overrides name, its boxed type's.
  if (api == nullptr || !(api->is<APIStruct>() || api->is<APIUnion>())) return;
  if (const std::optional<std::string_view> reason = zeroedCopyReason(cg, t.as<TInterface>()->name))
    notImplementedError("No zero-filled " + *recordCType(api) + " can be made for " +
                        std::string(what) + ": " + std::string(*reason) + ".");
}

Constructor boxedWrapConstructor(std::string_view name, Transfer transfer) {
  const char* prefix = transfer == Transfer::TransferEverything ? "wrapBoxed " : "newBoxed ";
  return M{parenthesize(std::string(prefix) + std::string(name))};
}

Constructor structWrapConstructor(bool boxed, const TypeRep& hType, Transfer transfer) {
  const std::string name = typeConName(hType);
  if (boxed) return boxedWrapConstructor(name, transfer);
  const char* prefix = transfer == Transfer::TransferEverything ? "wrapPtr " : "newPtr ";
  return M{parenthesize(prefix + name)};
}

Free withTransientConvert() {
  Free f;
  f.steps.push_back(LambdaConvert{"B.ManagedPtr.withTransient "});
  return f;
}

namespace {

// The element type of an array or list, where the type holds it: the name
// found in it must outlive the walk, and `elementType` gives a copy.
const Type* elementIn(const Type& t) {
  if (const auto* a = t.as<TCArray>()) return &*a->elementType;
  if (const auto* a = t.as<TGArray>()) return &*a->elementType;
  if (const auto* a = t.as<TPtrArray>()) return &*a->elementType;
  if (const auto* l = t.as<TGList>()) return &*l->elementType;
  if (const auto* l = t.as<TGSList>()) return &*l->elementType;
  return nullptr;
}

// The walk of `unloadedName`, `loaded` telling whether a name is loaded.
template <class Loaded>
const Name* firstUnloaded(const Loaded& loaded, const Type& t) {
  if (const auto* i = t.as<TInterface>()) return loaded(i->name) ? nullptr : &i->name;
  if (const auto* h = t.as<TGHash>()) {
    if (const Name* n = firstUnloaded(loaded, *h->keyType)) return n;
    return firstUnloaded(loaded, *h->valueType);
  }
  if (const auto* c = t.as<TGClosure>(); c != nullptr && c->closureType)
    return firstUnloaded(loaded, **c->closureType);
  if (const Type* e = elementIn(t)) return firstUnloaded(loaded, *e);
  return nullptr;
}

}  // namespace

const Name* unloadedName(const APIMap& apis, const Type& t) {
  return firstUnloaded([&apis](const Name& n) { return apis.count(n) != 0; }, t);
}

const Name* unloadedName(const CodeGen& cg, const Type& t) {
  return firstUnloaded([&cg](const Name& n) { return cg.findIndexedAPI(n) != nullptr; }, t);
}

}  // namespace corvane
