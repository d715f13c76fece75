// The namespace driver: the loaded APIs prepared once by the fix-up passes,
// and every item of a namespace placed in its module and handed to the
// generator of its kind, in phases: the items prepared, the names they
// define claimed, what is not written decided (Fates.cpp), and the modules
// written.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "generators/DataTypes.h"
#include "generators/MemberFailures.h"
#include "generators/Module.h"
#include "generators/module/DriverPhases.h"
#include "generators/module/ModuleGen.h"
#include "load/Fixups.h"
#include "naming/SymbolNaming.h"

namespace corvane {

bool isNeverGenerated(const Name& n) {
  static const std::set<Name> supplied = {
      {"GLib", "Array"}, {"GLib", "Error"},   {"GLib", "HashTable"}, {"GLib", "List"},
      {"GLib", "SList"}, {"GLib", "Variant"}, {"GObject", "Value"},  {"GObject", "Closure"},
  };
  return supplied.count(n) != 0;
}

namespace {

using Entry = std::pair<const Name*, const API*>;

// Adds the callback types declared inside the fields of the structure
// `owner`, if it is one, to `found`.
void addEmbeddedCallbacks(const Name& owner, const API& item, APIMap& found) {
  for (auto& [name, api] : extractCallbacksInStruct(owner, item))
    found.insert_or_assign(std::move(name), std::move(api));
}

// The callback types declared inside the fields of the structures of
// `apis`, fixed up (`versions`: each namespace's version, by name).
APIMap embeddedCallbacks(const APIMap& apis, const std::map<std::string, std::string>& versions) {
  APIMap found;
  for (const auto& [owner, item] : apis) addEmbeddedCallbacks(owner, item, found);
  fixupInPlace(found, versions);
  return found;
}

// Generates one item. An error that no generator of its parts handles (a
// type whose name or C symbols cannot be bound, a name an earlier item took)
// makes the item's error comment in its place, and the run goes on.
BindingOutcome genPlaced(CodeGen& cg, const Placed& item, MemberNames& memberNames) {
  const auto comment = [&](const CGError& e) {
    cg.line("-- XXX Could not generate " + item.name->namespace_ + "." + item.name->name);
    cg.printCGError(e);
    cg.blank();
  };
  if (item.error && item.comment == RefusalComment::Driver) {
    comment(*item.error);
    return {};
  }
  for (const BoundNames::RefusedMember& m : item.refused) {
    writeMemberFailure(cg, *item.name, m.kind, m.name, m.error, MemberFailure::Refused);
    cg.blank();
  }
  if (item.error) {
    if (!writeKindRefusal(cg, *item.name, *item.api, *item.error)) comment(*item.error);
    return {};
  }
  BindingOutcome outcome;
  cg.handleCGExc(
      [&](const CGError& e) {
        comment(e);
        outcome = BindingOutcome{e, std::nullopt};
      },
      [&] { outcome = genAPI(cg, *item.name, *item.api, &memberNames); });
  return outcome;
}

// --- Preparing the items.

// Whether the structure has inline callbacks that `fixAPIStructs` replaces
// and a binding that shows them (a hidden one writes nothing, whatever its
// fields say).
bool hasFieldCallbacks(const Name& name, const API& api) {
  const auto* s = api.as<APIStruct>();
  if (s == nullptr || isHiddenStruct(name, s->struct_)) return false;
  for (const Field& f : s->struct_.structFields) {
    if (f.fieldCallback) return true;
  }
  return false;
}

// Whether `dropMovedItems` removes methods of the type.
bool hasMovedMethods(const API& api) {
  const std::vector<Method>* methods = membersOf(api).methods;
  if (methods == nullptr) return false;
  return std::any_of(methods->begin(), methods->end(),
                     [](const Method& m) { return m.methodMovedTo.has_value(); });
}

// Whether `dropDuplicatedFields` removes members of the flags type.
bool repeatsFlagNames(const API& api) {
  const auto* f = api.as<APIFlags>();
  if (f == nullptr) return false;
  const std::vector<EnumerationMember>& members = f->flags.enumeration.enumMembers;
  std::unordered_set<std::string_view> seen;
  seen.reserve(members.size());
  for (const EnumerationMember& m : members) {
    if (!seen.insert(m.enumMemberName).second) return true;
  }
  return false;
}

// The own items to generate, each as its generator sees it, and the copies
// that the per-item passes made, which the items point into.
struct PreparedItems {
  std::deque<API> copies;
  std::vector<Placed> items;
};

// The item after the passes that concern its binding alone: the copy they
// made in `copies`, or the item itself when they change nothing. Without
// `argNames` its arguments keep their names: nothing but its generator
// reads them.
const API* preparedItem(const Name& name, const API& api, std::deque<API>& copies, bool argNames) {
  const API* prepared = &api;
  if (hasMovedMethods(api) || repeatsFlagNames(api) || hasFieldCallbacks(name, api)) {
    APIItem item{name, *dropMovedItems(api)};
    if (repeatsFlagNames(item.second)) item = dropDuplicatedFields(std::move(item));
    if (hasFieldCallbacks(item.first, item.second)) item = fixAPIStructs(item);
    prepared = &copies.emplace_back(std::move(item.second));
  }
  if (!argNames) return prepared;
  if (std::optional<API> distinct = withDistinctArgNames(*prepared))
    prepared = &copies.emplace_back(std::move(*distinct));
  return prepared;
}

// The own items that are generated (not supplied by the run-time library,
// not moved elsewhere), in name order, prepared. Unless `written`, only the
// callback types among them are ever generated (an included namespace's
// fates are decided by trying those alone), and only theirs get arguments
// named apart.
PreparedItems prepareItems(const std::vector<Entry>& generated, bool written = true) {
  PreparedItems prepared;
  prepared.items.reserve(generated.size());
  for (const auto& [name, api] : generated) {
    if (isNeverGenerated(*name)) continue;
    if (const auto* f = api->as<APIFunction>(); f != nullptr && f->function.fnMovedTo) continue;
    const bool argNames = written || api->is<APICallback>();
    prepared.items.push_back(
        Placed{name, preparedItem(*name, *api, prepared.copies, argNames), {}});
  }
  return prepared;
}

// --- Claiming the names.

// Erases the elements of `members` at the positions of the refused members
// of `kind`.
template <class M>
void eraseRefused(std::vector<M>& members, MemberKind kind,
                  const std::vector<BoundNames::RefusedMember>& refused) {
  for (auto it = refused.rbegin(); it != refused.rend(); ++it) {
    if (it->kind == kind) members.erase(members.begin() + static_cast<std::ptrdiff_t>(it->index));
  }
}

// The item without its refused members, which are claimed in list order.
API withoutMembers(const API& api, const std::vector<BoundNames::RefusedMember>& refused) {
  API copy = api;
  const MembersOf<API> members = membersOf(copy);
  if (members.methods) eraseRefused(*members.methods, MemberKind::Method, refused);
  if (members.properties) eraseRefused(*members.properties, MemberKind::Property, refused);
  if (members.signals) eraseRefused(*members.signals, MemberKind::Signal, refused);
  if (members.fields) eraseRefused(*members.fields, MemberKind::Field, refused);
  return copy;
}

// Claims the names of every item of one namespace, in name order: an item
// or member whose name an earlier one took is refused, and goes into
// `fates`.
void claimNames(const CodeGen& cg, PreparedItems& prepared, FateTable& fates) {
  // The claims' tables are freed before anything is written: the module
  // tree grows in their room.
  auto bound = std::make_unique<BoundNames>();
  for (Placed& p : prepared.items) {
    BoundNames::Claimed claimed = bound->claim(cg, *p.name, *p.api);
    if (claimed.item) {
      fates.addItem(*p.name, *claimed.item);
      p.error = std::move(claimed.item);
    } else if (!claimed.members.empty()) {
      for (const BoundNames::RefusedMember& m : claimed.members) {
        if (m.first) fates.addMember(*p.name, m.kind, m.name);
      }
      p.api = &prepared.copies.emplace_back(withoutMembers(*p.api, claimed.members));
      p.refused = std::move(claimed.members);
    }
  }
}

// --- Deciding the included namespaces' fates.

// The items of the namespaces the generated one includes, prepared as their
// own generations prepare them, and the storage they point into.
struct IncludedItems {
  // Each namespace's callback types declared inside structure fields, which
  // its own generation binds beside its items.
  std::deque<APIMap> embedded;
  std::deque<std::deque<API>> copies;
  std::vector<Placed> items;
};

// The entries of `items` (one namespace's, ascending) and of `embedded`
// (ascending), in name order; an item keeps its name from a callback type of
// a field, as the namespace's own generation keeps it.
std::vector<Entry> withEmbedded(const std::vector<Entry>& items, const APIMap& embedded) {
  if (embedded.empty()) return items;
  std::vector<Entry> out;
  out.reserve(items.size() + embedded.size());
  auto e = embedded.begin();
  for (const Entry& item : items) {
    for (; e != embedded.end() && e->first < *item.first; ++e)
      out.emplace_back(&e->first, &e->second);
    if (e != embedded.end() && e->first == *item.first) ++e;
    out.push_back(item);
  }
  for (; e != embedded.end(); ++e) out.emplace_back(&e->first, &e->second);
  return out;
}

// Decides what the included namespaces' own generations leave out, by the
// rules the generated namespace's items are decided by, before anything is
// written: each namespace's names claimed apart (each binds its own modules),
// what the checks that need nothing written tell and the classes below those
// not written, and the fates of their callback types that `named` names
// (`decideIncludedCallbacks`). What refers to them across namespaces is then
// refused as it is within one. `included` holds the included namespaces'
// entries, each namespace's together in ascending order. The items it gives
// must outlive the table.
IncludedItems decideIncluded(CodeGen& cg, const std::vector<Entry>& included,
                             const std::vector<Name>& named, const DriverVerdicts& verdicts,
                             FateTable& fates) {
  IncludedItems all;
  for (std::size_t first = 0; first < included.size();) {
    const std::string& ns = included[first].first->namespace_;
    std::size_t last = first;
    while (last < included.size() && included[last].first->namespace_ == ns) ++last;
    const std::vector<Entry> own(included.begin() + static_cast<std::ptrdiff_t>(first),
                                 included.begin() + static_cast<std::ptrdiff_t>(last));
    APIMap& embedded = all.embedded.emplace_back();
    for (const auto& [name, api] : own) addEmbeddedCallbacks(*name, *api, embedded);
    static const std::map<std::string, std::string> unknown;
    fixupInPlace(embedded, cg.config().nsVersions != nullptr ? *cg.config().nsVersions : unknown);
    PreparedItems prepared = prepareItems(withEmbedded(own, embedded), false);
    claimNames(cg, prepared, fates);
    all.copies.push_back(std::move(prepared.copies));
    for (Placed& p : prepared.items) all.items.push_back(std::move(p));
    first = last;
  }
  decideBeforeWriting(cg, all.items, verdicts, fates);
  refuseSubclasses(all.items, fates);
  // The callback types of the fields matter only to their structures'
  // fields, which no other namespace writes.
  std::vector<Placed*> callbacks;
  const APIMap& loaded = cg.getAPIs();
  for (Placed& p : all.items) {
    if (!p.api->is<APICallback>()) continue;
    const auto it = loaded.find(*p.name);
    if (it != loaded.end() && &it->first == p.name) callbacks.push_back(&p);
  }
  decideIncludedCallbacks(cg, fates, callbacks, named);
  return all;
}

// --- Writing.

// The items of each module. Items that share a module (every function in
// "Functions", …) are generated by one visit of that module, in order: a
// later visit of a module would put its output in front of the earlier.
ModuleItems placeInModules(std::vector<Placed>& items) {
  ModuleItems modules;
  for (Placed& p : items) modules[submoduleLocation(*p.name, *p.api)].push_back(&p);
  return modules;
}

// Writes every module, the callbacks module first: its callback types refer
// to one another, and their fates are decided as it is written. Gives the
// verdict of the deciding phase on what the other modules' generators found.
RoundVerdict writeRound(CodeGen& cg, ModuleItems& modules, MemberNames& memberNames,
                        FateTable& fates) {
  cg.line("import Data.GI.Base");
  cg.exportModule("Data.GI.Base");
  const ModulePath callbacksModule = callbacksPath();
  Findings found;
  const auto callbacks = modules.find(callbacksModule);
  if (callbacks != modules.end())
    found = writeCallbacksModule(cg, callbacks->second, memberNames, fates);
  // Not a structured binding: a lambda below refers to the items, which
  // clang refuses of one.
  for (const auto& module : modules) {
    if (module.first == callbacksModule) continue;
    const std::vector<Placed*>& items = module.second;
    // A module is kept even when its items write nothing (a hidden
    // structure's module stays, empty).
    cg.submodule(
        module.first,
        [&] {
          for (Placed* p : items) {
            BindingOutcome outcome = writePlaced(cg, *p, memberNames, fates);
            if (outcome.refused || outcome.uncallable) found.emplace_back(p, std::move(outcome));
          }
        },
        EmptySubmodule::Keep);
  }
  // Other modules import the callbacks module, so it always exists.
  cg.submodule(
      callbacksModule, [] {}, EmptySubmodule::Keep);
  return judgeRound(found, fates);
}

// Generates the modules of `generated`, the own items (ascending, each
// through the fix-up chain already), and the error comments of `repeated`,
// in the namespace's root module; the loaded APIs of `cg` hold every
// generated item and the items of `included`, those of the namespaces it
// includes (ascending). Its phases: what the included namespaces leave out
// decided (of their callback types, those the namespace names), the items
// prepared, their names claimed, what is not written decided (`verdicts`),
// and the modules written, in rounds until the deciding phase finds that
// nothing written refers to what is not. The driver decides what is not
// written, into `fates`; the generators only ask it.
void genModule(CodeGen& cg, const std::vector<Entry>& generated, const std::vector<Entry>& included,
               const std::vector<APIItem>& repeated, const DriverVerdicts& verdicts,
               FateTable& fates) {
  cg.withFates(fates, [&] {
    const IncludedItems includedItems = decideIncluded(
        cg, included, namedElsewhere(generated, cg.config().modName), verdicts, fates);
    PreparedItems prepared = prepareItems(generated);
    claimNames(cg, prepared, fates);
    for (const auto& [name, api] : repeated) {
      if (!isNeverGenerated(name))
        prepared.items.push_back(Placed{&name, &api, repeatedNameError(name)});
    }
    decideBeforeWriting(cg, prepared.items, verdicts, fates);
    ModuleItems modules = placeInModules(prepared.items);
    MemberNames memberNames;
    for (RoundVerdict verdict = RoundVerdict::Dropped; verdict == RoundVerdict::Dropped;) {
      refuseSubclasses(prepared.items, fates);
      keepIf(cg, [&] {
        verdict = writeRound(cg, modules, memberNames, fates);
        return verdict == RoundVerdict::Stands;
      });
    }
  });
}

}  // namespace

void decideFates(CodeGen& cg, FateTable& fates) {
  const std::string& ns = cg.config().modName;
  std::vector<Entry> generated;
  std::vector<Entry> included;
  for (const auto& [name, api] : cg.getAPIs())
    (name.namespace_ == ns ? generated : included).emplace_back(&name, &api);
  // The fates are decided as the modules are written, in rounds; what the
  // rounds wrote is dropped, the table they filled kept.
  keepIf(cg, [&] {
    genModule(cg, generated, included, {}, driverVerdicts(), fates);
    return false;
  });
}

ModulePath callbacksPath() {
  return toModulePath("Callbacks");
}

BindingOutcome writePlaced(CodeGen& cg, Placed& item, MemberNames& memberNames, FateTable& fates) {
  GenerationWork::add(1);
  const std::size_t entries = fates.entries();
  if (item.refusedWith) fates.showBefore(*item.refusedWith);
  BindingOutcome outcome = genPlaced(cg, item, memberNames);
  fates.showBefore(FateTable::all);
  if (outcome.refused && !item.refusedWith) item.refusedWith = entries;
  return outcome;
}

GeneratedTree genNamespaceTree(Config config, FilteredAPIs apis,
                               const DriverVerdicts& moreVerdicts) {
  // Held in one place, so that they can be handed over whole.
  struct Inputs {
    std::shared_ptr<APIMap> loaded;
    std::vector<APIItem> repeated;
  };
  auto inputs = std::make_shared<Inputs>();
  APIMap embedded = embeddedCallbacks(apis.own, apis.nsVersions);
  fixupInPlace(apis.own, apis.nsVersions);
  fixupInPlace(apis.deps, apis.nsVersions);
  // An own item of the callback's name keeps it.
  apis.own.merge(embedded);
  inputs->loaded = std::make_shared<APIMap>(std::move(apis.own));
  APIMap& loaded = *inputs->loaded;
  std::vector<Entry> generated;
  generated.reserve(loaded.size());
  for (const auto& [name, api] : loaded) generated.emplace_back(&name, &api);
  // The dependencies' nodes join without moving the own ones, which the
  // entries point to; for a name in both, the own entry stays.
  loaded.merge(apis.deps);
  std::vector<Entry> included;
  included.reserve(loaded.size() - generated.size());
  for (const auto& [name, api] : loaded) {
    if (name.namespace_ != config.modName) included.emplace_back(&name, &api);
  }
  inputs->repeated = std::move(apis.repeated);
  config.cAliases = std::make_shared<const CAliases>(std::move(apis.cAliases));
  config.nsVersions =
      std::make_shared<const std::map<std::string, std::string>>(std::move(apis.nsVersions));
  const ModulePath root = toModulePath(config.modName);
  DriverVerdicts verdicts = driverVerdicts();
  verdicts.insert(verdicts.end(), moreVerdicts.begin(), moreVerdicts.end());
  ModuleInfo tree = genCode(std::move(config), inputs->loaded, root, [&](CodeGen& cg) {
    FateTable fates(cg.config().modName);
    genModule(cg, generated, included, inputs->repeated, verdicts, fates);
  });
  return GeneratedTree{std::move(tree), std::move(inputs)};
}

}  // namespace corvane
