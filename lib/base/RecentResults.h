// A few recent results of a pure function, by its argument's hash: the
// names of one definition and of one type are asked for again and again (a
// wrapper writes an argument's variable in many places, every name of a
// type's members starts with the type's, and a member's names are made when
// the namespace's names are claimed and again when it is written). The
// generator runs on one thread; each thread keeps its own tables.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace corvane {

// The slots are made on the first `keep`, on the heap: a table held by a
// thread-local variable takes no room in every thread's static block.
template <class Key, std::size_t kSlots = 64>
class RecentResults {
 public:
  // `key` is compared with the kept keys as it is (a view of a text, say).
  template <class K>
  const std::string* find(std::size_t hash, const K& key) const {
    if (!slots_) return nullptr;
    const Slot& s = slots_[hash % kSlots];
    return s.filled && s.key == key ? &s.value : nullptr;
  }
  template <class K>
  const std::string& keep(std::size_t hash, const K& key, std::string value) {
    if (!slots_) slots_ = std::make_unique<Slot[]>(kSlots);
    Slot& s = slots_[hash % kSlots];
    s.filled = true;
    s.key = key;
    s.value = std::move(value);
    return s.value;
  }

 private:
  struct Slot {
    bool filled = false;
    Key key;
    std::string value;
  };
  std::unique_ptr<Slot[]> slots_;
};

// Every result of a pure function, for names asked for again from far
// apart (a member's names when the namespace's names are claimed, then
// when it is written), which a table of recent ones has lost by then.
// `Hash` and `Equal` also take the views the look-ups are made with; the
// table starts again when it grows past a namespace's worth of names.
template <class Key, class Hash, class Equal>
class KeptResults {
 public:
  template <class K>
  const std::string* find(const K& key) const {
    const auto it = results_.find(key);
    return it == results_.end() ? nullptr : &it->second;
  }
  const std::string& keep(Key key, std::string value) {
    if (results_.size() >= kMaxKept) results_.clear();
    return results_.insert_or_assign(std::move(key), std::move(value)).first->second;
  }

 private:
  static constexpr std::size_t kMaxKept = 1 << 16;
  std::unordered_map<Key, std::string, Hash, Equal> results_;
};

}  // namespace corvane
