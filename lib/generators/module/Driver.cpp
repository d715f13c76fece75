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

// Generates one item. An error that no generator of its parts handles (a
// type whose name or C symbols cannot be bound, a name an earlier item took)
// makes the item's error comment in its place, and the run goes on.
void genPlaced(CodeGen& cg, const Placed& item, MemberNames& names) {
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
  cg.handleCGExc(comment, [&] { genAPI(cg, *item.name, *item.api, &names); });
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

// Adds to `unwritten` the own items that cannot be bound because of what
// they are or what they stand on: an interface that descends from
// GObject.Object without a get-type function, and a class below a class
// whose binding is not written (its parent types would name it), which is
// also refused in `placed`.
void addUnboundItems(const CodeGen& cg, std::vector<Placed>& placed, Unwritten& unwritten) {
  for (const Placed& p : placed) {
    if (p.error) continue;
    if (const auto* i = p.api->as<APIInterface>()) {
      if (std::optional<CGError> e = interfaceTypeError(cg, *p.name, i->interface))
        unwritten.items.emplace(*p.name, std::move(*e));
    }
  }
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

// Generates the modules of `generated`, the own items (ascending, each
// through the fix-up chain already), and the error comments of `repeated`,
// in the namespace's root module; the loaded APIs of `cg` hold every
// generated item.
void genModule(CodeGen& cg, const std::vector<Entry>& generated,
               const std::vector<APIItem>& repeated) {
  cg.line("import Data.GI.Base");
  cg.exportModule("Data.GI.Base");

  // Items that share a module (every function in "Functions", …) are
  // generated by one visit of that module in ascending `Name` order: a
  // later visit of a module would put its output in front of the earlier.
  std::map<ModulePath, std::vector<Placed>> byModule;
  // The items the passes below change, held here for the generators.
  std::deque<API> changed;
  // Every name is claimed, and what cannot be bound is known, before
  // anything is written.
  BoundNames bound;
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
    BoundNames::Claimed claimed = bound.claim(cg, *name, *placed);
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
  addUnboundItems(cg, placedItems, *unwritten);
  cg.setUnwritten(std::move(unwritten));
  for (Placed& p : placedItems)
    byModule[submoduleLocation(*p.name, *p.api)].push_back(std::move(p));
  for (const auto& [name, api] : repeated) {
    if (isNeverGenerated(name)) continue;
    byModule[submoduleLocation(name, api)].push_back(Placed{&name, &api, repeatedNameError(name)});
  }
  MemberNames names;
  for (const auto& entry : byModule) {
    // clang 14 cannot capture structured bindings.
    const auto& items = entry.second;
    // A module is kept even when its items write nothing (a hidden
    // structure's module stays, empty).
    cg.submodule(
        entry.first,
        [&] {
          for (const Placed& item : items) genPlaced(cg, item, names);
        },
        EmptySubmodule::Keep);
  }
  // Other modules import the callbacks module, so it always exists.
  cg.submodule(
      toModulePath("Callbacks"), [] {}, EmptySubmodule::Keep);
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
