// A hash map for tables filled once and then looked up many times (the
// index of the loaded APIs, the documentation link map): the entries sit in
// one vector in the order they were first inserted, and an open-addressed
// array of small slots points into it. A node-based map pays an allocation
// per insertion, and, when it does not keep the hashes, rehashes every key
// it passes on a look-up's chain; here a look-up probes adjacent slots and
// compares a key only where the slot's hash bits match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

namespace corvane {

// `Hash` gives a std::size_t whose low 32 bits are well mixed. References
// to values stay valid until an insertion grows the table or an erasure
// moves the last entry into the erased one's place; `reserve` before the
// insertions keeps them stable through them.
template <class Key, class Value, class Hash, class Equal = std::equal_to<Key>>
class FlatHashMap {
 public:
  using Entry = std::pair<Key, Value>;

  FlatHashMap() = default;

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // The entries in the order of their first insertion.
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }

  // Room for `n` entries without growing.
  void reserve(std::size_t n) {
    entries_.reserve(n);
    if (2 * n > slots_.size()) rebuild(2 * n);
  }

  // `key` may be of another type than Key (a view of a text, say) that
  // `Hash` and `Equal` take as they take a Key.
  template <class K = Key>
  const Value* find(const K& key) const {
    if (slots_.empty()) return nullptr;
    const std::uint32_t entry = slots_[findSlot(key, hashOf(key))].entry;
    return entry == kEmpty ? nullptr : &entries_[entry - 1].second;
  }
  template <class K = Key>
  Value* find(const K& key) {
    return const_cast<Value*>(static_cast<const FlatHashMap&>(*this).find(key));
  }
  bool contains(const Key& key) const { return find(key) != nullptr; }
  // The value of `key`; std::out_of_range when it has none.
  const Value& at(const Key& key) const {
    const Value* v = find(key);
    if (v == nullptr) throw std::out_of_range("FlatHashMap::at");
    return *v;
  }

  // The value of `key`, made from `args` when the key has none; whether it
  // was made.
  template <class... Args>
  std::pair<Value*, bool> tryEmplace(const Key& key, Args&&... args) {
    if (2 * (entries_.size() + 1) > slots_.size()) rebuild(4 * (entries_.size() + 1));
    const std::uint64_t hash = hashOf(key);
    const std::size_t at = findSlot(key, hash);
    Slot& slot = slots_[at];
    if (slot.entry != kEmpty) return {&entries_[slot.entry - 1].second, false};
    entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                          std::forward_as_tuple(std::forward<Args>(args)...));
    slot = Slot{static_cast<std::uint32_t>(hash), static_cast<std::uint32_t>(entries_.size())};
    return {&entries_.back().second, true};
  }

  template <class V>
  void insert_or_assign(const Key& key, V&& value) {
    auto [v, made] = tryEmplace(key, std::forward<V>(value));
    if (!made) *v = std::forward<V>(value);
  }

  // Removes every entry, keeping the room they took.
  void clear() {
    entries_.clear();
    slots_.assign(slots_.size(), Slot{});
  }

  // Removes `key`'s entry, if any; the last entry takes its place.
  void erase(const Key& key) {
    if (slots_.empty()) return;
    std::size_t at = findSlot(key, hashOf(key));
    const std::uint32_t entry = slots_[at].entry;
    if (entry == kEmpty) return;
    removeSlot(at);
    const std::uint32_t last = static_cast<std::uint32_t>(entries_.size());
    if (entry != last) {
      // Point the slot of the last entry at the place it moves to.
      const std::uint64_t hash = hashOf(entries_.back().first);
      std::size_t s = home(static_cast<std::uint32_t>(hash));
      while (slots_[s].entry != last) s = next(s);
      slots_[s].entry = entry;
      entries_[entry - 1] = std::move(entries_.back());
    }
    entries_.pop_back();
  }

 private:
  static constexpr std::uint32_t kEmpty = 0;
  // The low 32 bits of the key's hash, and the entry's position plus one
  // (`kEmpty` for a free slot). The slot array's size is a power of two.
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t entry = kEmpty;
  };

  template <class K>
  std::uint64_t hashOf(const K& key) const {
    return Hash{}(key);
  }
  std::size_t home(std::uint32_t hash) const { return hash & (slots_.size() - 1); }
  std::size_t next(std::size_t at) const { return (at + 1) & (slots_.size() - 1); }

  // The slot holding `key`, or the free slot where it would go. The table
  // is never more than half full, so a free slot is always found.
  template <class K>
  std::size_t findSlot(const K& key, std::uint64_t hash) const {
    if (slots_.empty()) return 0;
    const auto low = static_cast<std::uint32_t>(hash);
    std::size_t at = home(low);
    for (;; at = next(at)) {
      const Slot& s = slots_[at];
      if (s.entry == kEmpty) return at;
      if (s.hash == low && Equal{}(entries_[s.entry - 1].first, key)) return at;
    }
  }

  // Frees slot `at`, moving back the slots after it that probed past it, so
  // that every key stays reachable from its home slot (linear probing needs
  // no markers of removed slots this way).
  void removeSlot(std::size_t at) {
    std::size_t hole = at;
    for (std::size_t s = next(hole); slots_[s].entry != kEmpty; s = next(s)) {
      const std::size_t h = home(slots_[s].hash);
      // The slot at `s` may fill the hole unless its home lies cyclically
      // in (hole, s].
      const bool homeAfterHole = hole <= s ? (hole < h && h <= s) : (hole < h || h <= s);
      if (!homeAfterHole) {
        slots_[hole] = slots_[s];
        hole = s;
      }
    }
    slots_[hole] = Slot{};
  }

  // A slot array of at least `wanted` slots, filled from the entries.
  void rebuild(std::size_t wanted) {
    std::size_t n = 16;
    while (n < wanted) n *= 2;
    slots_.assign(n, Slot{});
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const auto hash = static_cast<std::uint32_t>(hashOf(entries_[i].first));
      std::size_t at = home(hash);
      while (slots_[at].entry != kEmpty) at = next(at);
      slots_[at] = Slot{hash, static_cast<std::uint32_t>(i + 1)};
    }
  }

  std::vector<Slot> slots_;
  std::vector<Entry> entries_;
};

}  // namespace corvane
