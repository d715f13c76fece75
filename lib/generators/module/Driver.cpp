// The namespace driver: the loaded APIs prepared once by the fix-up passes,
// and every item of a namespace placed in its module and handed to the
// generator of its kind.
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "generators/DataTypes.h"
#include "generators/MemberFailures.h"
#include "generators/Module.h"
#include "generators/module/ModuleGen.h"
#include "load/Fixups.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

// The types the run-time library supplies itself.
bool isNeverGenerated(const Name& n) {
  static const std::set<Name> names = {
      {"GLib", "Array"}, {"GLib", "Error"},   {"GLib", "HashTable"}, {"GLib", "List"},
      {"GLib", "SList"}, {"GLib", "Variant"}, {"GObject", "Value"},  {"GObject", "Closure"},
  };
  return names.count(n) != 0;
}

// The callback types declared inside the fields of the structures of
// `apis`, fixed up.
APIMap embeddedCallbacks(const APIMap& apis) {
  APIMap found;
  for (const auto& [owner, item] : apis) {
    for (auto& [name, api] : extractCallbacksInStruct(owner, item))
      found.insert_or_assign(std::move(name), std::move(api));
  }
  fixupInPlace(found);
  return found;
}

using Entry = std::pair<const Name*, const API*>;

struct Placed {
  const Name* name;
  const API* api;
  // Set for an item that is not generated: its error comment takes its
  // place.
  std::optional<CGError> error;
  // The members left out of `api` for their names: their error comments
  // stand before the item.
  std::vector<BoundNames::RefusedMember> refused = {};
};

// What the generators found out while they wrote: the items they refused
// whole, and the callback types whose marshallers they could not write.
struct Findings {
  std::map<Name, CGError> refused;
  std::map<Name, std::string> uncallable;
};

// Generates one item. An error that no generator of its parts handles (a
// type whose name or C symbols cannot be bound, a name an earlier item took)
// makes the item's error comment in its place, and the run goes on.
void genPlaced(CodeGen& cg, const Placed& item, MemberNames& names, Findings& found) {
  const auto comment = [&](const CGError& e) {
    cg.line("-- XXX Could not generate " + item.name->namespace_ + "." + item.name->name);
    cg.printCGError(e);
    cg.blank();
  };
  if (item.error) {
    comment(*item.error);
    return;
  }
  for (const BoundNames::RefusedMember& m : item.refused) {
    writeMemberFailure(cg, *item.name, m.kind, m.name, m.error, MemberFailure::Refused);
    cg.blank();
  }
  cg.handleCGExc(
      [&](const CGError& e) {
        comment(e);
        found.refused.emplace(*item.name, e);
      },
      [&] {
        BindingOutcome outcome = genAPI(cg, *item.name, *item.api, &names);
        if (outcome.refused) found.refused.emplace(*item.name, std::move(*outcome.refused));
        if (outcome.uncallable)
          found.uncallable.emplace(*item.name, std::move(*outcome.uncallable));
      });
}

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

// Adds to `unwritten` the interfaces that descend from GObject.Object
// without a get-type function.
void addUnboundInterfaces(const CodeGen& cg, std::vector<Placed>& placed, Unwritten& unwritten) {
  for (const Placed& p : placed) {
    if (p.error) continue;
    if (const auto* i = p.api->as<APIInterface>()) {
      if (std::optional<CGError> e = interfaceTypeError(cg, *p.name, i->interface))
        unwritten.items.emplace(*p.name, std::move(*e));
    }
  }
}

// Refuses in `placed` every class below a class in `unwritten` (its parent
// types would name it), and adds it there.
void refuseSubclasses(std::vector<Placed>& placed, Unwritten& unwritten) {
  // Each round refuses the classes right below the ones refused before.
  for (bool more = !unwritten.items.empty(); more;) {
    more = false;
    for (Placed& p : placed) {
      const auto* o = p.api->as<APIObject>();
      if (p.error || o == nullptr || !o->object.objParent) continue;
      const Name& parent = *o->object.objParent;
      const auto it = unwritten.items.find(parent);
      if (it == unwritten.items.end()) continue;
      p.error = unboundTypeError(parent, it->second);
      unwritten.items.emplace(*p.name, *p.error);
      more = true;
    }
  }
}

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

// Adds to `unwritten` the enumeration and flags types whose generators
// would refuse them, for what their checks find before anything is written.
void addUnboundEnumerations(const std::vector<Placed>& placed, Unwritten& unwritten) {
  for (const Placed& p : placed) {
    if (p.error || unwritten.items.count(*p.name) != 0) continue;
    const Enumeration* e = nullptr;
    if (const auto* x = p.api->as<APIEnum>()) e = &x->enumeration;
    if (const auto* x = p.api->as<APIFlags>()) e = &x->flags.enumeration;
    if (e == nullptr) continue;
    if (std::optional<CGError> error = enumerationTypeError(*e))
      unwritten.items.emplace(*p.name, std::move(*error));
  }
}

// Whether the named item can be referred to by the code of other items:
// that of a type. Nothing refers to a constant or a function.
bool isReferable(const API& api) {
  return !api.is<APIConst>() && !api.is<APIFunction>();
}

// Generates the modules of `generated`, the own items (ascending, each
// through the fix-up chain already), and the error comments of `repeated`,
// in the namespace's root module; the loaded APIs of `cg` hold every
// generated item.
void genModule(CodeGen& cg, const std::vector<Entry>& generated,
               const std::vector<APIItem>& repeated) {
  // The items the passes below change, held here for the generators.
  std::deque<API> changed;
  // Every name is claimed, and what cannot be bound is known, before
  // anything is written.
  // The claims' tables are freed before anything is written: the module
  // tree grows in their room.
  auto bound = std::make_unique<BoundNames>();
  auto unwritten = std::make_shared<Unwritten>();
  std::vector<Placed> placedItems;
  placedItems.reserve(generated.size());
  for (const auto& [name, api] : generated) {
    if (isNeverGenerated(*name)) continue;
    const API* placed = api;
    if (const auto* f = placed->as<APIFunction>(); f != nullptr && f->function.fnMovedTo) continue;
    if (hasMovedMethods(*placed) || placed->is<APIFlags>() || hasFieldCallbacks(*name, *placed)) {
      APIItem item{*name, *dropMovedItems(*placed)};
      if (item.second.is<APIFlags>()) item = dropDuplicatedFields(std::move(item));
      if (hasFieldCallbacks(item.first, item.second)) item = fixAPIStructs(item);
      placed = &changed.emplace_back(std::move(item.second));
    }
    if (std::optional<API> distinct = withDistinctArgNames(*placed))
      placed = &changed.emplace_back(std::move(*distinct));
    BoundNames::Claimed claimed = bound->claim(cg, *name, *placed);
    if (claimed.item) {
      unwritten->items.emplace(*name, *claimed.item);
    } else if (!claimed.members.empty()) {
      for (const BoundNames::RefusedMember& m : claimed.members) {
        if (m.first) unwritten->members.emplace(*name, m.kind, m.name);
      }
      placed = &changed.emplace_back(withoutMembers(*placed, claimed.members));
    }
    placedItems.push_back(
        Placed{name, placed, std::move(claimed.item), std::move(claimed.members)});
  }
  bound.reset();
  addUnboundInterfaces(cg, placedItems, *unwritten);
  refuseSubclasses(placedItems, *unwritten);
  addUnboundEnumerations(placedItems, *unwritten);
  for (const auto& [name, api] : repeated) {
    if (isNeverGenerated(name)) continue;
    placedItems.push_back(Placed{&name, &api, repeatedNameError(name)});
  }
  // The modules are written in rounds, each with what is not written as
  // known when it starts. A round that finds an item refused that it took
  // for written (what refers to it would name what nothing defines) is
  // dropped, and the next knows of it. The callbacks module comes first:
  // its callback types refer to one another, and a round goes on past it
  // when all it found was asked about by nothing written before.
  const ModulePath callbacksPath = toModulePath("Callbacks");
  MemberNames names;
  for (bool written = false; !written;) {
    refuseSubclasses(placedItems, *unwritten);
    cg.setUnwritten(std::make_shared<const Unwritten>(*unwritten));
    // Items that share a module (every function in "Functions", …) are
    // generated by one visit of that module in ascending `Name` order: a
    // later visit of a module would put its output in front of the earlier.
    std::map<ModulePath, std::vector<const Placed*>> byModule;
    for (const Placed& p : placedItems) byModule[submoduleLocation(*p.name, *p.api)].push_back(&p);
    const auto genItems = [&](const std::vector<const Placed*>& items, Findings& found,
                              UndecidedItems* undecided) {
      for (const Placed* item : items) {
        if (undecided != nullptr) undecided->pending.erase(*item->name);
        genPlaced(cg, *item, names, found);
      }
    };
    // New findings go into `unwritten`; whether any did.
    const auto learn = [&](const Findings& found, const std::set<Name>* asked) {
      bool changed = false;
      bool assumed = false;
      for (const auto& [name, error] : found.refused) {
        if (!isReferable(cg.findAPIByName(name))) continue;
        if (!unwritten->items.emplace(name, error).second) continue;
        changed = true;
        assumed = assumed || asked == nullptr || asked->count(name) != 0;
      }
      for (const auto& [name, reason] : found.uncallable) {
        if (!unwritten->uncallable.emplace(name, reason).second) continue;
        changed = true;
        assumed = assumed || asked == nullptr || asked->count(name) != 0;
      }
      return std::pair(changed, assumed);
    };
    bool again = false;
    cg.handleCGExc(
        [&](const CGError&) {
          if (!again) throw;
        },
        [&] {
          cg.line("import Data.GI.Base");
          cg.exportModule("Data.GI.Base");
          Findings found;
          UndecidedItems undecided;
          const auto callbacks = byModule.find(callbacksPath);
          if (callbacks != byModule.end()) {
            for (const Placed* p : callbacks->second) {
              if (!p->error) undecided.pending.insert(*p->name);
            }
            cg.watchUndecided(&undecided);
            cg.submodule(
                callbacksPath, [&] { genItems(callbacks->second, found, &undecided); },
                EmptySubmodule::Keep);
            cg.watchUndecided(nullptr);
            const auto [changed, assumed] = learn(found, &undecided.assumed);
            if (assumed) {
              again = true;
              notImplementedError("another round");
            }
            if (changed) cg.setUnwritten(std::make_shared<const Unwritten>(*unwritten));
            byModule.erase(callbacks);
          }
          Findings rest;
          for (const auto& module : byModule) {
            // A module is kept even when its items write nothing (a hidden
            // structure's module stays, empty).
            cg.submodule(
                module.first, [&] { genItems(module.second, rest, nullptr); },
                EmptySubmodule::Keep);
          }
          if (learn(rest, nullptr).first) {
            again = true;
            notImplementedError("another round");
          }
          // Other modules import the callbacks module, so it always exists.
          cg.submodule(
              callbacksPath, [] {}, EmptySubmodule::Keep);
        });
    written = !again;
  }
}

}  // namespace

GeneratedTree genNamespaceTree(Config config, FilteredAPIs apis) {
  // Held in one place, so that they can be handed over whole.
  struct Inputs {
    std::shared_ptr<APIMap> loaded;
    std::vector<APIItem> repeated;
  };
  auto inputs = std::make_shared<Inputs>();
  APIMap embedded = embeddedCallbacks(apis.own);
  fixupInPlace(apis.own);
  fixupInPlace(apis.deps);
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
  inputs->repeated = std::move(apis.repeated);
  config.cAliases = std::make_shared<const CAliases>(std::move(apis.cAliases));
  const ModulePath root = toModulePath(config.modName);
  ModuleInfo tree = genCode(std::move(config), inputs->loaded, root,
                            [&](CodeGen& cg) { genModule(cg, generated, inputs->repeated); });
  return GeneratedTree{std::move(tree), std::move(inputs)};
}

}  // namespace corvane
