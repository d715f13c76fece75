/*
 * Joins, queries and prints the records of generated modules. Both merges move the second record's
 * parts into the first: code, boot code and exports are sequences joined at the back or the front,
 * submodules found on both sides are merged recursively, and sets, helpers, foreign imports and
 * the base version go through one shared helper. Section texts come last, under a rule that
 * differs by direction. The queries walk the submodule tree, and the printers write values as
 * nested constructors and records.
 */
#include "codegen/ModuleInfo.h"

#include <algorithm>

namespace corvane {

namespace {
// Indexed by the numeric value of `NamedSection`, as are the two tables below, so all three must
// keep the enum's order: SignalSection has value 2 and picks "SignalSection", "Signals" and
// "signal".
constexpr std::string_view kSectionNames[] = {"MethodSection", "PropertySection", "SignalSection",
                                              "EnumSection", "FlagSection"};
constexpr std::string_view kSectionHeadings[] = {"Methods", "Properties", "Signals", "Enumerations",
                                                 "Flags"};
constexpr std::string_view kAnchorWords[] = {"method", "attr", "signal", "enum", "flag"};
}  // namespace

void showsPrec(Printer& p, int, NamedSection s) {
  p.raw(kSectionNames[static_cast<int>(s)]);
}
std::string_view sectionHeading(NamedSection s) {
  return kSectionHeadings[static_cast<int>(s)];
}
std::string_view sectionAnchorWord(NamedSection s) {
  return kAnchorWords[static_cast<int>(s)];
}

void showsPrec(Printer& p, int d, const HaddockSection& s) {
  if (std::holds_alternative<ToplevelSection>(s)) {
    p.constructor(d, "ToplevelSection");
  } else if (const auto* sec = std::get_if<Section>(&s)) {
    p.constructor(d, "Section", sec->section);
  } else {
    const auto& sub = std::get<NamedSubsection>(s);
    p.constructor(d, "NamedSubsection", sub.section, sub.title);
  }
}

void showsPrec(Printer& p, int d, const ExportType& t) {
  if (const auto* sym = std::get_if<ExportSymbol>(&t)) {
    p.constructor(d, "ExportSymbol", sym->section);
  } else if (std::holds_alternative<ExportTypeDecl>(t)) {
    p.constructor(d, "ExportTypeDecl");
  } else {
    // Reached by whatever is neither of the two above, so an alternative added to `ExportType`
    // needs its own branch or it prints as ExportModule.
    p.constructor(d, "ExportModule");
  }
}

void showsPrec(Printer& p, int d, const Export& e) {
  p.record(d, "Export", field("exportType", e.exportType), field("exportSymbol", e.exportSymbol),
           field("exportGuards", e.exportGuards));
}

bool isTypeDeclExport(const Export& e) {
  return std::holds_alternative<ExportTypeDecl>(e.exportType);
}

void showsPrec(Printer& p, int d, const Subsection& s) {
  p.record(d, "Subsection", field("subsectionTitle", s.subsectionTitle),
           field("subsectionAnchor", s.subsectionAnchor), field("subsectionDoc", s.subsectionDoc));
}

void showsPrec(Printer& p, int, ModuleFlag) {
  p.raw("ImplicitPrelude");
}

// Tests for Base47 alone, as `showBaseVersion` does: a third enumerator would print as the 4.8 one
// until both get a case for it.
void showsPrec(Printer& p, int, BaseVersion v) {
  p.raw(v == BaseVersion::Base47 ? "Base47" : "Base48");
}

std::string showBaseVersion(BaseVersion v) {
  return v == BaseVersion::Base47 ? "4.7" : "4.8";
}

ModuleInfo emptyModule(ModulePath path) {
  ModuleInfo m;
  m.modulePath = std::move(path);
  return m;
}

namespace {

// An empty `into` takes over the whole container. Otherwise `merge` relinks nodes without copying
// them; a key already in `into` keeps its entry there, and the duplicate stays behind in `from`.
template <class Set>
void unite(Set& into, Set&& from) {
  if (from.empty()) return;
  if (into.empty()) {
    into = std::move(from);
  } else {
    into.merge(from);
  }
}

// The parts of both merges that do not depend on which record comes first
// in the sequences.
void mergeSets(ModuleInfo& into, ModuleInfo&& from) {
  unite(into.moduleDeps, std::move(from.moduleDeps));
  unite(into.qualifiedImports, std::move(from.qualifiedImports));
  unite(into.modulePragmas, std::move(from.modulePragmas));
  unite(into.moduleGHCOpts, std::move(from.moduleGHCOpts));
  unite(into.moduleFlags, std::move(from.moduleFlags));
  unite(into.moduleHelpers, std::move(from.moduleHelpers));
  unite(into.foreignImports, std::move(from.foreignImports));
  // The enumerators ascend, so the maximum is the later version: Base47 with Base48 gives Base48.
  into.moduleMinBase = std::max(into.moduleMinBase, from.moduleMinBase);
}

}  // namespace

void mergeInfoState(ModuleInfo& current, ModuleInfo&& nested) {
  current.bootCode.append(std::move(nested.bootCode));
  for (auto& [name, sub] : nested.submodules) {
    auto [it, inserted] = current.submodules.try_emplace(name);
    // A new entry starts as an empty record, so the nested submodule is moved in whole, its path
    // and code included.
    if (inserted) {
      it->second = std::move(sub);
    } else {
      // Only the outermost record's code is dropped. Submodules keep theirs at every depth, hence
      // the variant with code here.
      mergeInfoWithCode(it->second, std::move(sub));
    }
  }
  current.moduleExports.append(std::move(nested.moduleExports));
  // The cast moves nothing by itself: `mergeSets` empties just the fields it names, so
  // `nested.sectionDocs` is still intact for the loop below.
  mergeSets(current, std::move(nested));
  // Current's text wins: try_emplace leaves present sections alone.
  for (auto& [section, text] : nested.sectionDocs) {
    current.sectionDocs.try_emplace(section, std::move(text));
  }
}

void mergeInfoWithCode(ModuleInfo& current, ModuleInfo&& nested) {
  // Has to be taken here, because `mergeInfoState` leaves `nested.moduleCode` unread.
  current.moduleCode.append(std::move(nested.moduleCode));
  mergeInfoState(current, std::move(nested));
}

void mergeInfoWithCodeInFront(ModuleInfo& existing, ModuleInfo&& newer) {
  // In the other direction current's path stays; here the newer record's path replaces it, and the
  // recursion does the same for each submodule found in both.
  existing.modulePath = std::move(newer.modulePath);
  existing.moduleCode.prepend(std::move(newer.moduleCode));
  existing.bootCode.prepend(std::move(newer.bootCode));
  for (auto& [name, sub] : newer.submodules) {
    auto [it, inserted] = existing.submodules.try_emplace(name);
    if (inserted) {
      it->second = std::move(sub);
    } else {
      mergeInfoWithCodeInFront(it->second, std::move(sub));
    }
  }
  existing.moduleExports.prepend(std::move(newer.moduleExports));
  mergeSets(existing, std::move(newer));
  // The newer record's text wins.
  for (auto& [section, text] : newer.sectionDocs) {
    existing.sectionDocs.insert_or_assign(section, std::move(text));
  }
}

// Recomputed from the whole tree on each call and not stored: a Base47 root with one Base48
// submodule gives Base48, while the root's own field stays Base47.
BaseVersion minBaseVersion(const ModuleInfo& m) {
  BaseVersion v = m.moduleMinBase;
  for (const auto& [name, sub] : m.submodules) v = std::max(v, minBaseVersion(sub));
  return v;
}

namespace {
// One set is passed through the whole recursion, so a namespace named by several modules is kept
// once.
void collectDeps(const ModuleInfo& m, std::set<std::string>& out) {
  out.insert(m.moduleDeps.begin(), m.moduleDeps.end());
  for (const auto& [name, sub] : m.submodules) collectDeps(sub, out);
}
}  // namespace

std::set<std::string> transitiveModuleDeps(const ModuleInfo& m) {
  std::set<std::string> out;
  collectDeps(m, out);
  return out;
}

}  // namespace corvane
