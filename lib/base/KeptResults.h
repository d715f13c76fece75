// The results of a pure function kept by its argument: the names of one
// definition and of one type are asked for again and again (a wrapper
// writes an argument's variable in many places, every name of a type's
// members starts with the type's, and a member's names are made when the
// namespace's names are claimed and again when it is written). The
// generator runs on one thread; each thread keeps its own tables.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "base/FlatHashMap.h"

namespace corvane {

// `Hash` and `Equal` also take the views the look-ups are made with; the
// table starts again when it grows past a namespace's worth of names.
template <class Key, class Hash, class Equal = std::equal_to<>>
class KeptResults {
 public:
  template <class K>
  const std::string* find(const K& key) const {
    return results_.find(key);
  }
  template <class K>
  const std::string& keep(const K& key, std::string value) {
    if (results_.size() >= kMaxKept) results_.clear();
    return *results_.tryEmplace(Key(key), std::move(value)).first;
  }

 private:
  static constexpr std::size_t kMaxKept = 1 << 16;
  FlatHashMap<Key, std::string, Hash, Equal> results_;
};

}  // namespace corvane
