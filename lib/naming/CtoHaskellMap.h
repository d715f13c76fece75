// Where the C identifiers and introspection names that documentation refers
// to point in the generated binding: the link map from documentation
// references to link targets, computed once per run from the loaded APIs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>

#include "base/Show.h"
#include "base/Sum.h"
#include "codegen/CodeGen.h"
#include "gtkdoc/GtkDoc.h"
#include "load/API.h"

namespace corvane {

// A value-level identifier, qualified by its full module name ("P.True"
// for a value of the prelude).
struct ValueIdentifier {
  std::string identifier;
  friend bool operator==(const ValueIdentifier&, const ValueIdentifier&) = default;
};
// A type-level identifier, qualified, or a type name used unqualified.
struct TypeIdentifier {
  std::string identifier;
  friend bool operator==(const TypeIdentifier&, const TypeIdentifier&) = default;
};
// A whole module, by its dotted name.
struct ModuleLink {
  std::string module;
  friend bool operator==(const ModuleLink&, const ModuleLink&) = default;
};
// A place inside a module's documentation.
struct ModuleLinkWithAnchor {
  std::optional<std::string> label;  // the text shown for the link
  std::string module;
  std::string anchor;
  friend bool operator==(const ModuleLinkWithAnchor&, const ModuleLinkWithAnchor&) = default;
};

struct Hyperlink : Sum<ValueIdentifier, TypeIdentifier, ModuleLink, ModuleLinkWithAnchor> {
  using Sum::Sum;
  friend bool operator==(const Hyperlink&, const Hyperlink&) = default;
};
void showsPrec(Printer& p, int d, const Hyperlink& h);

// A hash of a reference, from its alternative and its texts.
struct CRefHash {
  std::size_t operator()(const CRef& ref) const noexcept;
};

// The link map. It is only ever looked up, never walked in order, and a
// generation fills it with tens of thousands of keys: a hash table spares
// each insertion and look-up its dozen and more comparisons of variants.
struct C2HMap : std::unordered_map<CRef, Hyperlink, CRefHash> {
  using std::unordered_map<CRef, Hyperlink, CRefHash>::unordered_map;
};

// The link map of the items, taken in the order given (a key two items give
// links to the later one), with the fixed links of the prelude's and the
// run-time library's types over them.
template <class Items>
C2HMap cToHaskellMap(const Items& items);

// The number of keys an item gives links to, at most: room to reserve.
std::size_t apiLinkCount(const API& api);
// The links one item contributes, later keys replacing earlier ones.
void addAPILinks(C2HMap& links, const Name& name, const API& api);
// The nine fixed links, replacing what the items gave.
void addFixedLinks(C2HMap& links);

template <class Items>
C2HMap cToHaskellMap(const Items& items) {
  C2HMap links;
  std::size_t count = 9;  // the fixed links
  for (const auto& item : items) count += apiLinkCount(item.second);
  links.reserve(count);
  for (const auto& [name, api] : items) addAPILinks(links, name, api);
  addFixedLinks(links);
  return links;
}

}  // namespace corvane
