// Where the C identifiers and introspection names that documentation refers
// to point in the generated binding: the link map from documentation
// references to link targets, computed once per run from the loaded APIs.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// A link of the map. The loaded items give tens of thousands of keys, and
// a generation's documentation looks up a few thousand distinct ones: a
// link is built from its item the first time it is asked for, and kept.
class LinkTarget {
 public:
  // What a link is built from: the item's name, its kind and the member.
  enum class Kind : std::uint8_t {
    Built,
    Constant,
    Function,
    Type,
    EnumMember,
    Method,
    Signal,
    Property,
  };

  template <class T>
  requires std::constructible_from<Hyperlink, T> LinkTarget(T&& link)
      : built_(std::make_shared<const Hyperlink>(std::forward<T>(link))) {}
  // A link of the item `name` (whose record is `api`), built when first
  // asked for: the item and the member must outlive the map.
  LinkTarget(Kind kind, const Name& name, const API& api, const void* member = nullptr)
      : kind_(kind), name_(&name), api_(&api), member_(member) {}

  const Hyperlink& get() const;

  friend bool operator==(const LinkTarget& a, const LinkTarget& b) { return a.get() == b.get(); }

 private:
  Kind kind_ = Kind::Built;
  const Name* name_ = nullptr;
  const API* api_ = nullptr;
  const void* member_ = nullptr;  // the method, signal, property or enumeration member
  mutable std::shared_ptr<const Hyperlink> built_;
};
// Shown as its link.
void showsPrec(Printer& p, int d, const LinkTarget& t);

// The link map. It is only ever looked up, never walked in order, and a
// generation fills it with tens of thousands of keys: a hash table spares
// each insertion and look-up its dozen and more comparisons of variants.
struct C2HMap : std::unordered_map<CRef, LinkTarget, CRefHash> {
  using std::unordered_map<CRef, LinkTarget, CRefHash>::unordered_map;
  // The link of `key`, or null.
  const Hyperlink* link(const CRef& key) const {
    const auto it = find(key);
    return it == end() ? nullptr : &it->second.get();
  }
};

// The link map of the items, taken in the order given (a key two items give
// links to the later one), with the fixed links of the prelude's and the
// run-time library's types over them. The links are built as they are
// looked up, from the items, which must outlive the map.
template <class Items>
C2HMap cToHaskellLinks(const Items& items);
// The same map with every link built, so that it keeps nothing of the items.
template <class Items>
C2HMap cToHaskellMap(const Items& items);

// The number of keys an item gives links to, at most: room to reserve.
std::size_t apiLinkCount(const API& api);
// The links one item contributes, later keys replacing earlier ones; they
// refer to `name` and `api` until they are built.
void addAPILinks(C2HMap& links, const Name& name, const API& api);
// The nine fixed links, replacing what the items gave.
void addFixedLinks(C2HMap& links);

template <class Items>
C2HMap cToHaskellLinks(const Items& items) {
  C2HMap links;
  std::size_t count = 9;  // the fixed links
  for (const auto& item : items) count += apiLinkCount(item.second);
  links.reserve(count);
  for (const auto& [name, api] : items) addAPILinks(links, name, api);
  addFixedLinks(links);
  return links;
}

template <class Items>
C2HMap cToHaskellMap(const Items& items) {
  C2HMap links = cToHaskellLinks(items);
  for (const auto& entry : links) entry.second.get();
  return links;
}

}  // namespace corvane
