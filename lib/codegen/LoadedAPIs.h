// What a generation keeps of its loaded APIs besides the APIs themselves:
// a hash index over them, with what the generators work out about each
// item the first time they ask, and the other caches of the loaded APIs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/FlatHashMap.h"
#include "codegen/ModulePath.h"
#include "load/API.h"

namespace corvane {

// The C-identifier link map (from `CRef` to `Hyperlink`); defined with its
// computation, which fills `LoadedAPICaches::c2hMap` on first use.
class C2HMap;

// Where references to a loaded item point: its module below the root
// (namespace first), the alias that module is imported under, and the name
// of the item's main definition. Computed by the naming rules the first
// time the item is referenced in a generation.
struct ItemLocation {
  ModulePath path;
  std::string qualifiedModule;
  std::string definitionName;
};

// A name as two views into a key of the loaded APIs.
struct NameView {
  std::string_view namespace_;
  std::string_view name;
  friend bool operator==(const NameView&, const NameView&) = default;
};
struct NameViewHash {
  std::size_t operator()(const NameView& n) const noexcept;
};

// A loaded item as the hash index over the loaded APIs holds it.
struct IndexedAPI {
  // Whether a type is GObject.Object or derives from it (naming/GObject.h),
  // kept once a generator has asked; `Asking` while the answer is worked
  // out, so that a cycle in the type hierarchy is met as such.
  enum class Derivation : std::uint8_t { Unknown, Asking, FromGObject, NotFromGObject };

  const API* api = nullptr;
  std::optional<ItemLocation> location;
  Derivation derivation = Derivation::Unknown;
};
// Names are looked up on every reference; a hash lookup beside the ordered
// map spares a walk of string comparisons down the tree. The index is made
// once with room for every item, so its entries never move.
using APIIndex = FlatHashMap<NameView, IndexedAPI, NameViewHash>;

// What a generation works out from its loaded APIs the first time a
// generator asks for it; a generation that never asks never computes it.
// Each `CodeGen` owns the caches of the APIs it runs with (and a new set
// for the run of `recurseWithAPIs`): they are state of one generation,
// never shared with another running at the same time. A caller that runs
// many short generations one after the other over the same configuration
// may hand each the same caches, so that they are computed once.
struct LoadedAPICaches {
  // The link map of `loadedAPIs`.
  std::shared_ptr<const C2HMap> c2hMap;
  // The hash index over `loadedAPIs`; the locations in it are filled as
  // items are referenced.
  std::shared_ptr<APIIndex> apiIndex;
  // The C symbols of the namespace functions of `loadedAPIs` that were not
  // moved, gathered on the first question whether a method is also bound
  // as a function.
  std::shared_ptr<const std::unordered_set<std::string>> functionSymbols;
  // The C types of the items of `loadedAPIs` with the number of pointers
  // each stands for, gathered on the first question about a C type.
  std::shared_ptr<const std::unordered_map<std::string, int>> cTypeDepths;
};

}  // namespace corvane
