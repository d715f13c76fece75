/*
 * Merges, counts and prints override records, and prints the parser state. The merge folds a later
 * record into an accumulated one and is not symmetric: which side wins a conflict depends on the
 * field. Printer, merge and count each list the fields by hand, so a field added to `Overrides`
 * needs an entry in all three.
 */
#include "overrides/Overrides.h"

#include "base/Util.h"

namespace corvane {

void showsPrec(Printer& p, int d, const Overrides& o) {
  p.record(d, "Overrides", field("ignoredElems", o.ignoredElems),
           field("ignoredAPIs", o.ignoredAPIs), field("sealedStructs", o.sealedStructs),
           field("allocInfo", o.allocInfo), field("pkgConfigMap", o.pkgConfigMap),
           field("cabalPkgVersion", o.cabalPkgVersion), field("nsChooseVersion", o.nsChooseVersion),
           field("girFixups", o.girFixups), field("onlineDocsMap", o.onlineDocsMap));
}

namespace {

// Entries of `from` whose key `into` lacks; `into`'s own entries stay.
template <class K, class V>
void uniteKeepingLeft(std::map<K, V>& into, const std::map<K, V>& from) {
  for (const auto& entry : from) into.insert(entry);
}

}  // namespace

// `acc` and `b` must be different objects, since a vector cannot insert a range of its own
// elements.
void mergeOverridesInto(Overrides& acc, const Overrides& b) {
  for (const auto& [api, members] : b.ignoredElems) {
    acc.ignoredElems[api].insert(members.begin(), members.end());
  }
  acc.ignoredAPIs.insert(b.ignoredAPIs.begin(), b.ignoredAPIs.end());
  acc.sealedStructs.insert(b.sealedStructs.begin(), b.sealedStructs.end());
  // Operations are not combined per type: if an earlier record gives `copy` for a type and a later
  // one gives `free`, the later `free` is dropped.
  uniteKeepingLeft(acc.allocInfo, b.allocInfo);
  uniteKeepingLeft(acc.pkgConfigMap, b.pkgConfigMap);
  if (b.cabalPkgVersion) acc.cabalPkgVersion = b.cabalPkgVersion;
  uniteKeepingLeft(acc.nsChooseVersion, b.nsChooseVersion);
  acc.girFixups.insert(acc.girFixups.end(), b.girFixups.begin(), b.girFixups.end());
  uniteKeepingLeft(acc.onlineDocsMap, b.onlineDocsMap);
}

std::size_t overridesEntries(const Overrides& o) {
  std::size_t n = o.ignoredAPIs.size() + o.sealedStructs.size() + o.allocInfo.size() +
                  o.pkgConfigMap.size() + (o.cabalPkgVersion ? 1 : 0) + o.nsChooseVersion.size() +
                  o.girFixups.size() + o.onlineDocsMap.size();
  // Members count here, not their APIs: two APIs with three and two ignored members add 5.
  for (const auto& [api, members] : o.ignoredElems) n += members.size();
  return n;
}

// `falseFlags` is left out because it follows from the flags.
void showsPrec(Printer& p, int d, const ParserState& s) {
  const std::vector<bool> flags(s.flags.begin(), s.flags.end());
  p.record(d, "ParserState", field("currentNS", s.currentNS), field("flags", flags));
}

void showsPrec(Printer& p, int, OSType os) {
  switch (os) {
    case OSType::Linux:
      p.raw("Linux");
      break;
    case OSType::OSX:
      p.raw("OSX");
      break;
    case OSType::Windows:
      p.raw("Windows");
      break;
  }
}

}  // namespace corvane
