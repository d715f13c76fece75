#include "load/Fixups.h"

#include <algorithm>
#include <map>
#include <type_traits>
#include <variant>

#include "base/Text.h"
#include "load/CFactFit.h"
#include "load/CFacts.h"

namespace corvane {

namespace {

bool isPointerType(const Type& t) {
  return t == basic(BasicType::TPtr);
}
bool hasNoScope(const Arg& a) {
  return a.argScope == Scope::ScopeTypeInvalid;
}

// Callback position -> user-data position, over the parameters: those of
// `args` from `skip` on.
std::map<std::int64_t, std::int64_t> userDataPositions(const std::vector<Arg>& args,
                                                       std::size_t skip) {
  std::map<std::int64_t, std::int64_t> userDataOf;
  for (std::size_t k = skip; k < args.size(); ++k) {
    const Arg& a = args[k];
    if (a.argClosure != -1 && (hasNoScope(a) || isPointerType(a.argType))) {
      userDataOf[a.argClosure] = static_cast<std::int64_t>(k - skip);
    }
  }
  return userDataOf;
}

// The closure index `fixCallableClosures` gives `args[k]`.
std::int64_t fixedClosure(const std::vector<Arg>& args, std::size_t k, std::size_t skip,
                          const std::map<std::int64_t, std::int64_t>& userDataOf) {
  const Arg& a = args[k];
  if (hasNoScope(a) || isPointerType(a.argType)) return -1;
  const auto hit = userDataOf.find(static_cast<std::int64_t>(k - skip));
  return hit != userDataOf.end() ? hit->second : a.argClosure;
}

bool isLoneDestroy(const Arg& a) {
  return a.argDestroy >= 0 && a.argClosure == -1;
}

// Whether the last of `args` (at position `start` + its index) is an
// untyped pointer that names itself as its closure.
bool lastNamesItself(std::int64_t start, const std::vector<Arg>& args) {
  if (args.empty()) return false;
  const Arg& last = args.back();
  return isPointerType(last.argType) &&
         last.argClosure == start + static_cast<std::int64_t>(args.size()) - 1;
}

// The number of leading `args` of the method that the GIR's parameter
// indexes do not count: its instance argument.
std::size_t uncountedArgs(const Method& m) {
  return m.methodType == MethodType::OrdinaryMethod && !m.methodCallable.args.empty() ? 1 : 0;
}

}  // namespace

// ---------------------------------------------------------------------------

void fixLast(std::int64_t start, std::vector<Arg>& args) {
  if (!lastNamesItself(start, args)) return;
  args.back().argClosure = -1;
  args.back().argCallbackUserData = true;
}

void fixCallbackUserData(API& api) {
  if (auto* cb = api.as<APICallback>()) fixLast(0, cb->callback.cbCallable.args);
}

void fixCallableClosures(Callable& callable, std::size_t uncounted) {
  std::vector<Arg>& args = callable.args;
  const auto userDataOf = userDataPositions(args, uncounted);
  for (std::size_t k = uncounted; k < args.size(); ++k) {
    args[k].argClosure = fixedClosure(args, k, uncounted, userDataOf);
  }
}

void fixClosures(API& api) {
  if (auto* f = api.as<APIFunction>()) fixCallableClosures(f->function.fnCallable);
  if (std::vector<Method>* methods = membersOf(api).methods) {
    for (Method& m : *methods) fixCallableClosures(m.methodCallable, uncountedArgs(m));
  }
}

void checkCallableDestructors(Callable& callable) {
  for (Arg& a : callable.args) {
    if (isLoneDestroy(a)) a.argDestroy = -1;
  }
}

void checkClosureDestructors(API& api) {
  if (auto* f = api.as<APIFunction>()) checkCallableDestructors(f->function.fnCallable);
  if (std::vector<Method>* methods = membersOf(api).methods) {
    for (Method& m : *methods) checkCallableDestructors(m.methodCallable);
  }
}

// ---------------------------------------------------------------------------

namespace {
bool renamesSymbol(const Name& name, const API& api) {
  if (!api.is<APIConst>() || name.name.empty()) return false;
  char32_t c;
  std::size_t len;
  return !(decodeUtf8(name.name, 0, c, len) && generalCategory(c) == "Lu");
}
}  // namespace

std::optional<Name> fixSymbolNaming(const Name& name, const API& api) {
  if (!renamesSymbol(name, api)) return std::nullopt;
  return Name{name.namespace_, "C'" + name.name};
}

namespace {

bool lacksGObjectPrerequisite(const Interface& iface) {
  if (iface.ifProperties.empty() && iface.ifSignals.empty()) return false;
  const std::vector<Name>& prereqs = iface.ifPrerequisites.get();
  return std::find(prereqs.begin(), prereqs.end(), Name{"GObject", "Object"}) == prereqs.end();
}

}  // namespace

void detectGObject(API& api) {
  auto* i = api.as<APIInterface>();
  if (i == nullptr || !lacksGObjectPrerequisite(i->interface)) return;
  Interface& iface = i->interface;
  const std::vector<Name>& prereqs = iface.ifPrerequisites.get();
  std::vector<Name> extended;
  extended.reserve(prereqs.size() + 1);
  extended.push_back(Name{"GObject", "Object"});
  extended.insert(extended.end(), prereqs.begin(), prereqs.end());
  iface.ifPrerequisites = std::move(extended);
}

namespace {

// The only method named `name` (namespace not compared), if exactly one is.
const Method* uniqueMethod(const std::vector<Method>& methods, const std::string& name) {
  const Method* found = nullptr;
  for (const Method& m : methods) {
    if (m.methodName.name != name) continue;
    if (found != nullptr) return nullptr;
    found = &m;
  }
  return found;
}

std::string accessorName(const std::optional<std::string>& given, std::string_view prefix,
                         const std::string& propName) {
  if (given) return *given;
  std::string name(prefix);
  for (char c : propName) name += c == '-' ? '_' : c;
  return name;
}

std::optional<bool> readGuess(const std::vector<Method>& methods, const Property& p) {
  const Method* m = uniqueMethod(methods, accessorName(p.propGetter, "get_", p.propName));
  if (m == nullptr) return std::nullopt;
  const Callable& c = m->methodCallable;
  if (c.args.size() == 1 && c.returnType && *c.returnType == p.propType &&
      c.returnTransfer == Transfer::TransferNothing && !c.skipReturn && !c.callableThrows &&
      m->methodType == MethodType::OrdinaryMethod && !m->methodMovedTo) {
    return c.returnMayBeNull;
  }
  return std::nullopt;
}

std::optional<bool> writeGuess(const std::vector<Method>& methods, const Property& p) {
  const Method* m = uniqueMethod(methods, accessorName(p.propSetter, "set_", p.propName));
  if (m == nullptr) return std::nullopt;
  const Callable& c = m->methodCallable;
  if (c.args.size() != 2) return std::nullopt;
  const Arg& a = c.args.back();
  if (a.argType == p.propType && !c.returnType && a.transfer == Transfer::TransferNothing &&
      a.direction == Direction::DirectionIn && !m->methodMovedTo &&
      m->methodType == MethodType::OrdinaryMethod && !c.callableThrows) {
    return a.mayBeNull;
  }
  return std::nullopt;
}

}  // namespace

void guessNullability(const std::vector<Method>& methods, Property& property) {
  if (!property.propReadNullable) property.propReadNullable = readGuess(methods, property);
  if (!property.propWriteNullable) property.propWriteNullable = writeGuess(methods, property);
}

void guessPropertyNullability(API& api) {
  if (auto* i = api.as<APIInterface>()) {
    for (Property& p : i->interface.ifProperties) guessNullability(i->interface.ifMethods, p);
  } else if (auto* o = api.as<APIObject>()) {
    for (Property& p : o->object.objProperties) guessNullability(o->object.objMethods, p);
  }
}

namespace {

// What a fact of the kind `k` changes of the loaded callable: that C may
// pass NULL for an argument of a callback type, or that C takes an
// argument over, which its GIR lends.
enum class LoadedChange { None, PassesNull, TakenOver };
LoadedChange loadedChange(CFactKind k) {
  switch (k) {
    case CFactKind::PassesNull:
      return LoadedChange::PassesNull;
    case CFactKind::TakenOver:
      return LoadedChange::TakenOver;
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
    case CFactKind::SharedByCopy:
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
    case CFactKind::GroupOfMember:
    case CFactKind::KeptOnStack:
    case CFactKind::PopsKept:
    case CFactKind::NotifierReleasesKept:
    case CFactKind::ContentsNotOwned:
    case CFactKind::KeptInRoom:
    case CFactKind::CalledWhileResultLives:
    case CFactKind::KeptInDataset:
    case CFactKind::DatasetOfValue:
    case CFactKind::CalledWhileHolderLives:
    case CFactKind::ContainerCopied:
    case CFactKind::KeptForGoodOnce:
    case CFactKind::TakenOnAnswer:
    case CFactKind::PassedAs:
    case CFactKind::DataTakenOnAnswer:
      break;
  }
  return LoadedChange::None;
}

// The arguments of `c` that the rows of `symbol` say C takes over are
// handed over, a reference or copy of the caller's own.
void markTakenOver(Callable& c, std::string_view ns, std::string_view version,
                   std::string_view symbol) {
  for (const CFact& f : cFactsOf(ns, version, symbol)) {
    if (loadedChange(f.kind) != LoadedChange::TakenOver) continue;
    for (Arg& a : c.args)
      if (a.argCName == f.argument && a.direction == Direction::DirectionIn)
        a.transfer = Transfer::TransferEverything;
  }
}

}  // namespace

void markNullsCPasses(API& api, std::string_view ns, std::string_view version) {
  auto* cb = api.as<APICallback>();
  if (cb == nullptr || !declaredCType(cb->callback)) return;
  for (const CFact& f : cFactsOf(ns, version, *declaredCType(cb->callback))) {
    if (loadedChange(f.kind) != LoadedChange::PassesNull) continue;
    // A row that does not fit (the overrides renamed or moved its argument)
    // refuses the whole callback type when it is generated.
    if (cFactMisfit(f, cb->callback.cbCallable, CFactUser::CallbackType)) continue;
    for (Arg& a : cb->callback.cbCallable.args)
      if (a.argCName == f.argument) a.mayBeNull = true;
  }
}

// C takes over what the GIR of a function, a method or a callback type
// lends (a TakenOver row): a function is handed a reference or copy of the
// caller's own, a callback is given one to keep or release.
void markArgumentsTakenOver(API& api, std::string_view ns, std::string_view version) {
  const auto methods = [&](std::vector<Method>& ms) {
    for (Method& m : ms) markTakenOver(m.methodCallable, ns, version, m.methodSymbol);
  };
  if (auto* fn = api.as<APIFunction>()) {
    markTakenOver(fn->function.fnCallable, ns, version, fn->function.fnSymbol);
  } else if (auto* cb = api.as<APICallback>()) {
    if (declaredCType(cb->callback))
      markTakenOver(cb->callback.cbCallable, ns, version, *declaredCType(cb->callback));
  } else if (auto* o = api.as<APIObject>()) {
    methods(o->object.objMethods);
  } else if (auto* i = api.as<APIInterface>()) {
    methods(i->interface.ifMethods);
  } else if (auto* st = api.as<APIStruct>()) {
    methods(st->struct_.structMethods);
  } else if (auto* u = api.as<APIUnion>()) {
    methods(u->union_.unionMethods);
  }
}

// The answers of a TakenOnAnswer row, as the docs refer to C's constants.
std::string answersInDocs(std::string_view answers) {
  std::string out;
  while (!answers.empty()) {
    const std::string_view name = answers.substr(0, answers.find('|'));
    answers.remove_prefix(std::min(answers.size(), name.size() + 1));
    out += (out.empty() ? "%" : " or %") + std::string(name);
  }
  return out;
}

// The docs of an argument a callback takes over by its answer say which
// answers hand it over, and that the handler's wrapper releases it then.
void sayTakenOnAnswer(API& api, std::string_view ns, std::string_view version) {
  auto* cb = api.as<APICallback>();
  if (cb == nullptr || !cb->callback.cbCType) return;
  for (const CFact& f : cFactsOf(ns, version, *cb->callback.cbCType)) {
    // Only the kind of the answers a callback takes its argument over by
    // has them for its holder.
    if (cFactKindRecord(f.kind).holder != CFactHolder::Answers) continue;
    std::string sentence(cFactKindRecord(f.kind).sentence);
    if (const std::size_t at = sentence.find("{}"); at != std::string::npos)
      sentence.replace(at, 2, answersInDocs(f.holder));
    for (Arg& a : cb->callback.cbCallable.args) {
      if (a.argCName != f.argument) continue;
      std::optional<std::string>& text = a.argDoc.rawDocText;
      text = text && !text->empty() ? *text + "\n\n" + sentence : sentence;
    }
  }
}

void fixupContent(API& api, std::string_view ns, std::string_view version) {
  fixCallbackUserData(api);
  fixClosures(api);
  checkClosureDestructors(api);
  detectGObject(api);
  guessPropertyNullability(api);
  markNullsCPasses(api, ns, version);
  markArgumentsTakenOver(api, ns, version);
  sayTakenOnAnswer(api, ns, version);
}

namespace {
void dropMovedMethods(std::vector<Method>& methods) {
  std::erase_if(methods, [](const Method& m) { return m.methodMovedTo.has_value(); });
}
}  // namespace

std::optional<API> dropMovedItems(API api) {
  if (auto* f = api.as<APIFunction>()) {
    if (f->function.fnMovedTo) return std::nullopt;
    return api;
  }
  if (std::vector<Method>* methods = membersOf(api).methods) dropMovedMethods(*methods);
  return api;
}

std::vector<EnumerationMember> dropDuplicates(std::set<std::string> seen,
                                              std::vector<EnumerationMember> members) {
  std::vector<EnumerationMember> kept;
  kept.reserve(members.size());
  for (EnumerationMember& m : members) {
    if (seen.insert(m.enumMemberName).second) kept.push_back(std::move(m));
  }
  return kept;
}

APIItem dropDuplicatedFields(APIItem item) {
  if (auto* f = item.second.as<APIFlags>()) {
    auto& members = f->flags.enumeration.enumMembers;
    members = dropDuplicates({}, std::move(members));
  }
  return item;
}

void fixupInPlace(std::map<Name, API>& apis, const std::map<std::string, std::string>& versions) {
  std::vector<Name> renamed;
  for (const auto& [name, api] : apis) {
    if (renamesSymbol(name, api)) renamed.push_back(name);
  }
  // A renamed name starts with an upper-case letter, so it is renamed no
  // further and no two items are renamed onto one name: the only rival of
  // a renamed item is the item that already has its new name, and of the
  // two the one later in name order wins.
  for (const Name& from : renamed) {
    auto node = apis.extract(from);
    node.key().name.insert(0, "C'");
    const auto rival = apis.find(node.key());
    if (rival != apis.end()) {
      if (from < rival->first) continue;
      apis.erase(rival);
    }
    apis.insert(std::move(node));
  }
  for (auto& [name, api] : apis) {
    const auto version = versions.find(name.namespace_);
    fixupContent(
        api, name.namespace_,
        version != versions.end() ? std::string_view(version->second) : std::string_view());
  }
}

}  // namespace corvane
