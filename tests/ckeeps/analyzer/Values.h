// The abstract values of the analysis: the set of "sources" a C value may
// hold (a parameter's block or a pointer out of it, memory the function
// allocated, global memory, a local variable's memory, a function read
// out of a structure's field), and the integer it is when it is a known
// constant, which decides branches.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace corvane::ckeeps {

// A Function's payload is an index in the callees of the function analysed;
// a Reference's, a parameter's index: a new reference to the parameter's
// block, which the caller may keep (it took a reference) but which still
// keeps what the caller built when that is what the parameter is.
enum class Kind : std::uint32_t {
  Param = 0,
  Fresh = 1,
  Global = 2,
  Unknown = 3,
  Local = 4,
  Field = 5,
  Function = 6,
  Reference = 7
};

using Source = std::uint32_t;

inline Source source(Kind k, std::uint32_t payload) {
  return (static_cast<std::uint32_t>(k) << 28) | (payload & 0x0fffffffU);
}
inline Kind kindOf(Source s) {
  return static_cast<Kind>(s >> 28);
}
inline std::uint32_t payloadOf(Source s) {
  return s & 0x0fffffffU;
}
inline Source paramSource(int index, bool contents) {
  return source(Kind::Param, (static_cast<std::uint32_t>(index) << 1) | (contents ? 1U : 0U));
}
inline int paramIndex(Source s) {
  return static_cast<int>(payloadOf(s) >> 1);
}
inline bool paramContents(Source s) {
  return (payloadOf(s) & 1U) != 0;
}

// Sorted, without repeats.
using Sources = std::vector<Source>;

inline bool addAll(Sources& into, const Sources& from) {
  if (from.empty()) return false;
  if (into.empty()) {
    into = from;
    return true;
  }
  Sources merged;
  merged.reserve(into.size() + from.size());
  std::set_union(into.begin(), into.end(), from.begin(), from.end(), std::back_inserter(merged));
  if (merged.size() == into.size()) return false;
  into.swap(merged);
  return true;
}

inline bool addOne(Sources& into, Source s) {
  auto it = std::lower_bound(into.begin(), into.end(), s);
  if (it != into.end() && *it == s) return false;
  into.insert(it, s);
  return true;
}

struct Constant {
  enum State : std::uint8_t { Bottom, Known, Top } state = Bottom;
  std::int64_t value = 0;

  static Constant known(std::int64_t v) { return {Known, v}; }
  static Constant top() { return {Top, 0}; }
  bool join(const Constant& o) {
    if (o.state == Bottom || state == Top) return false;
    if (state == Bottom) {
      *this = o;
      return true;
    }
    if (o.state == Top || o.value != value) {
      state = Top;
      return true;
    }
    return false;
  }
};

struct Val {
  Sources sources;
  Constant constant;

  bool join(const Val& o) {
    const bool a = addAll(sources, o.sources);
    const bool b = constant.join(o.constant);
    return a || b;
  }
};

}  // namespace corvane::ckeeps
