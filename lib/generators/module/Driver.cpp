// The namespace driver: every item of a namespace, repaired by the fix-up
// passes, placed in its module and handed to the generator of its kind.
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "generators/DataTypes.h"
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

// Every pair through the fix-up chain, in ascending order, into `out`;
// when a fix-up renames an item onto another one, the later pair wins. The
// keys that renamed items took go to `renamed` when given.
void fixupInto(APIMap& out, const APIMap& apis, std::set<Name>* renamed = nullptr) {
  for (const auto& [name, api] : apis) {
    APIMap::iterator at;
    if (std::optional<Name> fixed = fixSymbolNaming(name, api)) {
      if (renamed != nullptr) renamed->insert(*fixed);
      at = out.insert_or_assign(std::move(*fixed), api).first;
    } else {
      // Keys come in ascending order: unless a renamed key lies beyond,
      // this one goes at the end.
      at = out.insert_or_assign(out.end(), name, api);
    }
    fixupContent(at->second);
  }
}

// The callback types declared inside structure fields, fixed up.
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

// The entries of `apis` fixed up into a new map, most of them pointing
// into `context`, the fixed-up `source` whose renamed items took the keys
// `renamed`. The fix-ups of an item depend on the item alone, and `source`
// holds every own item under its key, so the two maps differ only where a
// rename is involved: an own item that is renamed, one whose key a renamed
// item of the context took, or one that `source` lacks is fixed up again,
// with every own item of its key, into `separate`. (Renames keep the
// namespace, so only an own item can take the key of another.)
std::vector<Entry> fixedOwnEntries(const APIMap& apis, const APIMap& source, const APIMap& context,
                                   const std::set<Name>& renamed, APIMap& separate) {
  const auto fixedKey = [](const Name& name, const API& api) {
    std::optional<Name> fixed = fixSymbolNaming(name, api);
    return fixed ? std::move(*fixed) : name;
  };
  std::set<Name> apart;
  for (const auto& [name, api] : apis) {
    if (std::optional<Name> fixed = fixSymbolNaming(name, api)) {
      apart.insert(std::move(*fixed));
    } else if (renamed.count(name) != 0 || source.find(name) == source.end()) {
      apart.insert(name);
    }
  }
  std::vector<Entry> entries;
  entries.reserve(apis.size());
  if (apart.empty()) {
    for (const auto& pair : apis) {
      const auto at = context.find(pair.first);
      entries.emplace_back(&at->first, &at->second);
    }
    return entries;
  }
  APIMap subset;
  for (const auto& [name, api] : apis) {
    if (apart.count(fixedKey(name, api)) != 0) {
      subset.emplace_hint(subset.end(), name, api);
    } else {
      const auto at = context.find(name);
      entries.emplace_back(&at->first, &at->second);
    }
  }
  fixupInto(separate, subset);
  for (const auto& [name, api] : separate) entries.emplace_back(&name, &api);
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return *a.first < *b.first; });
  return entries;
}

// `own` (ascending) with the entries of `extra` it lacks, ascending.
std::vector<Entry> unitedWith(std::vector<Entry> own, const APIMap& extra) {
  const auto before = [](const Entry& a, const Entry& b) { return *a.first < *b.first; };
  const std::size_t n = own.size();
  for (const auto& [name, api] : extra) {
    const Entry e{&name, &api};
    if (!std::binary_search(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(n), e, before))
      own.push_back(e);
  }
  std::inplace_merge(own.begin(), own.begin() + static_cast<std::ptrdiff_t>(n), own.end(), before);
  return own;
}

struct Placed {
  const Name* name;
  const API* api;
  // Set for an item that is not generated: its error comment takes its
  // place.
  std::optional<CGError> error;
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
  cg.handleCGExc(comment, [&] { genAPI(cg, *item.name, *item.api, &names); });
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
  const std::vector<Method>* methods = nullptr;
  if (const auto* i = api.as<APIInterface>()) methods = &i->interface.ifMethods;
  if (const auto* o = api.as<APIObject>()) methods = &o->object.objMethods;
  if (const auto* s = api.as<APIStruct>()) methods = &s->struct_.structMethods;
  if (const auto* u = api.as<APIUnion>()) methods = &u->union_.unionMethods;
  if (methods == nullptr) return false;
  for (const Method& m : *methods) {
    if (m.methodMovedTo) return true;
  }
  return false;
}

// Whether the loaded APIs are what the fix-up chain and the embedded
// callbacks make of them already.
bool isFixedUpContext(const APIMap& loaded, const APIMap& embedded) {
  for (const auto& entry : embedded) {
    if (loaded.count(entry.first) == 0) return false;
  }
  for (const auto& [name, api] : loaded) {
    if (changedByFixups(name, api)) return false;
  }
  return true;
}

}  // namespace

void prepareLoadedAPIs(APIMap& loaded, const APIMap& own) {
  fixupInPlace(loaded);
  for (auto& [name, api] : embeddedCallbacks(own)) loaded.try_emplace(name, std::move(api));
}

void genModule(CodeGen& cg, const APIMap& apis, const std::vector<APIItem>& repeated) {
  cg.line("import Data.GI.Base");
  cg.exportModule("Data.GI.Base");

  const APIMap embedded = embeddedCallbacks(apis);
  std::shared_ptr<const APIMap> context;
  std::set<Name> renamed;
  if (isFixedUpContext(cg.getAPIs(), embedded)) {
    // Loaded APIs that the loader fixed up already are the context as they
    // are.
    context = cg.codeGenConfig().loadedAPIs;
  } else {
    auto fixedContext = std::make_shared<APIMap>();
    fixupInto(*fixedContext, cg.getAPIs(), &renamed);
    for (const auto& [name, api] : embedded) fixedContext->try_emplace(name, api);
    context = std::move(fixedContext);
  }
  APIMap separate;
  const std::vector<Entry> generated =
      unitedWith(fixedOwnEntries(apis, cg.getAPIs(), *context, renamed, separate), embedded);

  cg.recurseWithAPIs(context, [&] {
    // Items that share a module (every function in "Functions", …) are
    // generated by one visit of that module in ascending `Name` order: a
    // later visit of a module would put its output in front of the earlier.
    std::map<ModulePath, std::vector<Placed>> byModule;
    // The items the passes below change, held here for the generators.
    std::deque<API> changed;
    BoundNames bound;
    for (const auto& [name, api] : generated) {
      if (isNeverGenerated(*name)) continue;
      const API* placed = api;
      if (const auto* f = placed->as<APIFunction>(); f != nullptr && f->function.fnMovedTo)
        continue;
      if (hasMovedMethods(*placed) || placed->is<APIFlags>() || hasFieldCallbacks(*name, *placed)) {
        APIItem item{*name, *dropMovedItems(*placed)};
        if (item.second.is<APIFlags>()) item = dropDuplicatedFields(std::move(item));
        if (hasFieldCallbacks(item.first, item.second)) item = fixAPIStructs(item);
        placed = &changed.emplace_back(std::move(item.second));
      }
      if (std::optional<API> distinct = withDistinctArgNames(*placed))
        placed = &changed.emplace_back(std::move(*distinct));
      byModule[submoduleLocation(*name, *placed)].push_back(
          Placed{name, placed, bound.claim(*name, *placed)});
    }
    for (const auto& [name, api] : repeated) {
      if (isNeverGenerated(name)) continue;
      byModule[submoduleLocation(name, api)].push_back(
          Placed{&name, &api, repeatedNameError(name)});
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
  });
}

}  // namespace corvane
