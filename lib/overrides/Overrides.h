// What the overrides files of one run say: APIs and members to drop,
// structures to seal, allocation functions to impose, XML edit rules for the
// GIR documents, and values for documentation links and package metadata.
//
// A parse turns every directive line into a record with (at most) one field
// set and merges them in line order; a run merges the records of its texts
// in the order they are given. `defaultOverrides` is the identity of the
// merge.
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Show.h"
#include "gir/Allocation.h"
#include "gir/BasicTypes.h"
#include "load/GIRRule.h"

namespace corvane {

struct Overrides {
  // Per API, the names of the methods and signals to drop from it.
  std::map<Name, std::set<std::string>> ignoredElems;
  // APIs to drop entirely.
  std::set<Name> ignoredAPIs;
  // Structures whose field lists are dropped.
  std::set<Name> sealedStructs;
  // Allocation operations imposed on a type.
  std::map<Name, AllocationInfo> allocInfo;
  // Lower-cased GI namespace to pkg-config package name.
  std::map<std::string, std::string> pkgConfigMap;
  // Version of the generated package.
  std::optional<std::string> cabalPkgVersion;
  // Namespace to the version of it to load.
  std::map<std::string, std::string> nsChooseVersion;
  // XML edit rules for the GIR documents, in directive order.
  std::vector<GIRRule> girFixups;
  // Namespace to the address of its online C documentation.
  std::map<std::string, std::string> onlineDocsMap;
};
void showsPrec(Printer& p, int d, const Overrides& o);

// The empty record.
inline const Overrides defaultOverrides{};

// The merge `acc <> b` (acc the earlier record), accumulated into `acc` in
// place, as a parse does once per line: sets and per-API member sets are
// united; in the maps the earlier entry for a key wins whole; the later
// `cabalPkgVersion` wins when it has one; edit rules are acc's, then b's.
void mergeOverridesInto(Overrides& acc, const Overrides& b);
// The number of entries of the record: members of its sets and maps (each
// ignored member counts), edit rules, and a package version.
std::size_t overridesEntries(const Overrides& o);

// The state of the parser of one overrides text.
struct ParserState {
  // The namespace named by the last accepted "namespace" line.
  std::optional<std::string> currentNS;
  // The values of the open "if" conditions, innermost first.
  std::deque<bool> flags;
  // How many of `flags` are false: kept by `pushFlag` and `popFlag`, so
  // that whether a directive runs is known without looking at every open
  // condition.
  std::size_t falseFlags = 0;

  void pushFlag(bool value) {
    flags.push_front(value);
    if (!value) ++falseFlags;
  }
  // `flags` must not be empty.
  void popFlag() {
    if (!flags.front()) --falseFlags;
    flags.pop_front();
  }
  bool allFlagsTrue() const { return falseFlags == 0; }
};
void showsPrec(Printer& p, int d, const ParserState& s);

// Every text, an included one too, is parsed from this state.
inline const ParserState emptyParserState{};

// The operating systems that "if" conditions name.
enum class OSType { Linux, OSX, Windows };
void showsPrec(Printer& p, int d, OSType os);

}  // namespace corvane
