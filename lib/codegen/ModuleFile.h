// The text of a generated module file and of its boot file: pragmas, the
// header comment with the package fields, the overloading switch, the module
// clause with its export list, the standard imports, the imports of other
// generated modules and the rendered code.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/TextBuffer.h"
#include "codegen/ModuleInfo.h"
#include "codegen/ModulePath.h"

namespace corvane {

// The qualified imports of a module tree with every path numbered in path
// order, so that the reach walk of each module runs over small integers and
// sorting numbers sorts paths. Paths outside the tree have no module.
struct ImportGraph {
  std::vector<const ModulePath*> paths;             // by number
  std::vector<const ModuleInfo*> modules;           // by number; null outside the tree
  std::vector<std::vector<std::uint32_t>> imports;  // by number, in path order
  std::vector<std::string> dottedNames;             // by number
  std::vector<std::string> qualifiedNames;          // by number
  std::unordered_map<const ModuleInfo*, std::uint32_t> numberOf;
};

// Every module of a tree by its path, built once per write of the tree.
class ModuleTable {
 public:
  using Map = std::map<ModulePath, const ModuleInfo*>;
  using const_iterator = Map::const_iterator;

  const_iterator begin() const { return modules_.begin(); }
  const_iterator end() const { return modules_.end(); }
  const_iterator find(const ModulePath& p) const { return modules_.find(p); }
  std::size_t size() const { return modules_.size(); }
  const ImportGraph& imports() const { return graph_; }

 private:
  friend ModuleTable buildModuleTable(const ModuleInfo& root);
  Map modules_;
  ImportGraph graph_;
};
ModuleTable buildModuleTable(const ModuleInfo& root);

// ---------------------------------------------------------------------------
// Fixed pieces.

// The three lines that switch the overloading layer on.
std::string_view overloadingPrelude();
// "Copyright  : ", "License    : " and "Maintainer : " lines with the
// package defaults.
const std::string& moduleHeaderFields();
// The text as documentation comment lines: "-- | " before the first line,
// "-- " before the others.
std::string renderDocComment(std::string_view text);
void appendDocComment(std::string& out, std::string_view text);
const std::string& moduleDocComment();
// The imports every module starts from (31 lines).
std::string_view standardImportBlock();

// "{-# LANGUAGE a, b #-}\n", or nothing for an empty set.
std::string languagePragmaLine(const std::set<std::string>& pragmas);
// "{-# OPTIONS_GHC a, b #-}\n", or nothing for an empty set.
std::string ghcOptionsLine(const std::set<std::string>& options);

// The header comment: the package fields, followed by the module's own
// documentation when it has some for the top-level section.
std::string headerComment(const std::map<HaddockSection, std::string>& sectionDocs);

// ---------------------------------------------------------------------------
// Export list.

using ExportName = std::string (*)(const Export&);
std::string moduleReexportText(const Export& e);
std::string exportSymbolText(const Export& e);
// "    " + name padded to 40 + ",\n", inside one "#if" per guard, the first
// guard outermost.
std::string renderExportEntry(ExportName name, const Export& e);

std::string renderExportList(const std::map<HaddockSection, std::string>& docs,
                             std::span<const Export> exports);
// The dotted names of the direct submodules, in key order.
std::vector<std::string> submoduleReexportNames(const std::map<std::string, ModuleInfo>& subs);
// "import " + name + "\n" for each name.
std::string renderReexportImports(const std::vector<std::string>& names);
// "module N ... where", with the export list and the re-export of every
// direct submodule.
std::string moduleClause(const ModuleInfo& m);

// ---------------------------------------------------------------------------
// Imports of generated modules.

// One qualified import line of `path` for a module whose namespace prefix is
// `prefix`: modules of the same namespace are imported through their boot
// files, except the namespace's "Callbacks" module.
void appendImportLine(std::string& out, const ModulePath& prefix, const ModulePath& path);

template <class Paths>
std::string renderImportLines(const ModulePath& prefix, const Paths& paths) {
  std::string out;
  for (const ModulePath& p : paths) appendImportLine(out, prefix, p);
  return out;
}

// The modules that `m` reaches through qualified imports, following every
// module of the table except a namespace's "Callbacks" module; `m` itself
// excluded. Compilers from base 4.18 on need these imported directly.
std::set<ModulePath> importReachSet(const ModuleInfo& m, const ModuleTable& table);

// The version-dependent import section.
std::string importSection(const ModuleInfo& m, const ModuleTable& table);

// ---------------------------------------------------------------------------
// Files.

std::string moduleFileText(const ModuleInfo& m, const ModuleTable& table);
// Appends the module file's text to `out`: a writer renders every module
// into one buffer, which then only grows for the largest module.
void appendModuleFileText(std::string& out, const ModuleInfo& m, const ModuleTable& table);
void appendModuleFileText(TextBuffer& out, const ModuleInfo& m, const ModuleTable& table);
// The boot file; only meaningful when `m.bootCode` is not empty.
std::string bootFileText(const ModuleInfo& m);
void appendBootFileText(std::string& out, const ModuleInfo& m);
void appendBootFileText(TextBuffer& out, const ModuleInfo& m);

}  // namespace corvane
