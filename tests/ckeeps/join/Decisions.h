// The judge's own decisions of objects that the reading says C stores
// without a reference of its own, where C still holds them while it uses
// them: a reference taken after the store or by a function the reading
// did not follow, a weak pointer that C clears when the object goes, a
// parent that holds the child that points back. Nothing of the generated
// code changes by them (a real keep is a row of the table of C facts,
// which the wrapper follows); each names the C line that shows it.
//
// One decision a line, tab-separated; `#` begins a comment line:
//
//   arg	PACKAGE	SYMBOL	ARGUMENT	FILE:LINE	REASON
//
// or, where C's pointer outlives the object for C's own callers too and
// any keep the wrapper could add would hold the object for good (its
// holder holds it back, in a cycle no call breaks; or C keeps it where no
// wrapper sees the holder), a decision to leave it as C does, in the same
// form, whose reason says which:
//
//   left	PACKAGE	SYMBOL	ARGUMENT	FILE:LINE	REASON
//
// PACKAGE is the Debian source package of the reading (gtk+3.0 and gtk4
// share C names), ARGUMENT the GIR's (C's) name of the parameter, and
// FILE:LINE a place in that package's sources, as a reading names them.
//
// A flag not yet read in C is listed, in a file of its own, as pending:
//
//   pending	PACKAGE	SYMBOL	ARGUMENT
//
// The join shows each pending flag and its count, and fails on no such
// one; a flag neither decided nor pending (a function C changed, a new
// library) fails it. The list only shrinks: a flag read in C leaves it for
// a decision or a row.
#pragma once

#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ckeeps/KeepsFile.h"

namespace corvane::ckeeps {

struct ObjectDecision {
  std::string where;   // FILE:LINE
  std::string reason;  // why C holds it all the same, or why it is left as C does
  bool left = false;   // left as C does: no keep would end
  mutable bool used = false;
};

struct ObjectDecisions {
  using Key = std::tuple<std::string, std::string, std::string>;  // package, symbol, argument
  using Records = std::map<Key, ObjectDecision, std::less<>>;
  Records byArg;
  Records pending;  // no place, no reason

  const ObjectDecision* find(const std::string& package, const std::string& symbol,
                             const std::string& argument) const {
    return in(byArg, package, symbol, argument);
  }
  const ObjectDecision* findPending(const std::string& package, const std::string& symbol,
                                    const std::string& argument) const {
    return in(pending, package, symbol, argument);
  }

 private:
  static const ObjectDecision* in(const Records& records, const std::string& package,
                                  const std::string& symbol, const std::string& argument) {
    const auto d = records.find(std::make_tuple(package, symbol, argument));
    return d == records.end() ? nullptr : &d->second;
  }
};

namespace decisions {

// Whether `s` is FILE:LINE, LINE a number.
inline bool isPlace(std::string_view s) {
  const std::size_t colon = s.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 == s.size()) return false;
  for (std::size_t i = colon + 1; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

}  // namespace decisions

// The decisions of `in`, added to `out`; false with `error` set to the
// line at fault.
inline bool readObjectDecisions(std::istream& in, ObjectDecisions& out, std::string& error) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line.starts_with("#")) continue;
    const std::vector<std::string_view> f = splitTabs(line);
    const auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(number) + ": " + what;
      return false;
    };
    const bool pending = f.size() == 4 && f[0] == "pending";
    const bool left = f.size() == 6 && f[0] == "left";
    if (!pending && !left && (f.size() != 6 || f[0] != "arg"))
      return fail(
          "not “arg|left PACKAGE SYMBOL ARGUMENT FILE:LINE REASON” nor “pending PACKAGE SYMBOL "
          "ARGUMENT”");
    if (!pending && !decisions::isPlace(f[4]))
      return fail("“" + std::string(f[4]) + "” is no FILE:LINE");
    if (!pending && f[5].empty()) return fail("no reason");
    const auto key = std::make_tuple(std::string(f[1]), std::string(f[2]), std::string(f[3]));
    const ObjectDecision record =
        pending ? ObjectDecision{} : ObjectDecision{std::string(f[4]), std::string(f[5]), left};
    if (out.byArg.contains(key) || out.pending.contains(key))
      return fail("a second record of " + std::string(f[2]) + " " + std::string(f[3]));
    (pending ? out.pending : out.byArg).emplace(key, record);
  }
  return true;
}

inline bool readObjectDecisionsFile(const std::string& path, ObjectDecisions& out,
                                    std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  if (readObjectDecisions(in, out, error)) return true;
  error = path + ": " + error;
  return false;
}

}  // namespace corvane::ckeeps
