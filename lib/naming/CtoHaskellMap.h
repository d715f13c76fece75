// Where the C identifiers and introspection names that documentation refers
// to point in the generated binding: the link map from documentation
// references to link targets, computed once per run from the loaded APIs.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "base/FlatHashMap.h"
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

// A key of the link map: a reference's alternative and its texts, viewed
// where they are kept. A name of a reference takes two texts (the
// namespace empty for a relative one, which the kind tells apart), the
// member's name the third.
struct LinkKey {
  std::uint8_t kind = 0;  // twice the alternative's position, plus one for a relative name
  std::string_view a;
  std::string_view b{};
  std::string_view c{};
  friend bool operator==(const LinkKey&, const LinkKey&) = default;
};
struct LinkKeyHash {
  std::size_t operator()(const LinkKey& key) const noexcept;
};
// The key of `ref`, viewing its texts.
LinkKey linkKey(const CRef& ref);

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

 private:
  Kind kind_ = Kind::Built;
  const Name* name_ = nullptr;
  const API* api_ = nullptr;
  const void* member_ = nullptr;  // the method, signal, property or enumeration member
  mutable std::shared_ptr<const Hyperlink> built_;
};

// The link map. It is only ever looked up, never walked in order, and a
// generation fills it with tens of thousands of keys: a hash table spares
// each insertion and look-up its dozen and more comparisons of variants,
// a flat one an allocation per key, and the keys of the items view the
// items' own texts instead of copying them.
class C2HMap {
 public:
  C2HMap() = default;
  C2HMap(std::initializer_list<std::pair<CRef, Hyperlink>> links);
  // A copy has its own keys and every link built: it keeps nothing of the
  // items the links were made from.
  C2HMap(const C2HMap& other);
  C2HMap& operator=(const C2HMap& other);
  C2HMap(C2HMap&&) noexcept = default;
  C2HMap& operator=(C2HMap&&) noexcept = default;

  // The link of `key`, or null.
  const Hyperlink* link(const CRef& key) const;
  // The link of `key`; std::out_of_range when it has none.
  const Hyperlink& at(const CRef& key) const;
  bool contains(const CRef& key) const { return links_.find(linkKey(key)) != nullptr; }
  std::size_t size() const { return links_.size(); }
  void reserve(std::size_t n) { links_.reserve(n); }

  // Gives `key` the link, over any it had; the map keeps its own copy of
  // the key's texts.
  void insert_or_assign(const CRef& key, LinkTarget link);
  void erase(const CRef& key) { links_.erase(linkKey(key)); }
  // Gives `key` the link, over any it had; the key's texts must outlive
  // the map (they are the items' own, or kept by `keep`).
  void insertViewed(const LinkKey& key, const LinkTarget& link) {
    links_.insert_or_assign(key, link);
  }
  // A text the map keeps for the keys that view it.
  std::string_view keep(std::string text) { return texts_.emplace_back(std::move(text)); }

  friend bool operator==(const C2HMap& a, const C2HMap& b);

 private:
  LinkKey owned(const LinkKey& key);

  FlatHashMap<LinkKey, LinkTarget, LinkKeyHash> links_;
  std::deque<std::string> texts_;
};

// The link map of the items, taken in the order given (a key two items give
// links to the later one), with the fixed links of the prelude's and the
// run-time library's types over them. The keys view the items' texts and
// the links are built as they are looked up: the items must outlive the map,
// or the map be copied (a copy keeps nothing of the items).
template <class Items>
C2HMap cToHaskellMap(const Items& items);
// Items about to go away would leave the map's keys dangling.
template <class Items>
C2HMap cToHaskellMap(const Items&& items) = delete;

// The number of keys an item gives links to, at most: room to reserve.
std::size_t apiLinkCount(const API& api);
// The links one item contributes, later keys replacing earlier ones; they
// view `name` and `api`, which must outlive the map.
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
