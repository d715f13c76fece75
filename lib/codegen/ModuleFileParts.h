// The pieces of a module file that the writer (`codegen/ModuleFile.h`)
// assembles, each on its own for the writer's tests. The program reaches
// them only through the writer.
#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/TextBuffer.h"
#include "codegen/ModuleFile.h"
#include "codegen/ModuleInfo.h"
#include "codegen/ModulePath.h"

namespace corvane {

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

// "module " + the export's symbol.
std::string moduleReexportText(const Export& e);
// The export-list line of `e`: "    " + its name (`lead` and its symbol,
// "module " for a re-exported module) padded to 40 characters + ",\n",
// inside one "#if" per guard, the first guard outermost.
void renderExportEntry(TextBuffer& out, std::string_view lead, const Export& e);

std::string renderExportList(const std::map<HaddockSection, std::string>& docs,
                             std::span<const Export> exports);
// "module N ... where", with the export list and the re-export of every
// direct submodule.
std::string moduleClause(const ModuleInfo& m);

// ---------------------------------------------------------------------------
// Imports of generated modules.

// One qualified import line per path, for a module whose namespace prefix
// is `prefix`: modules of the same namespace are imported through their
// boot files, except the namespace's "Callbacks" module.
std::string renderImportLines(const ModulePath& prefix, const std::vector<ModulePath>& paths);

// The modules that `m`, a module of the tree of `table`, reaches through
// qualified imports, following every module of the table except a
// namespace's "Callbacks" module; `m` itself excluded. Compilers from base
// 4.18 on need these imported directly.
std::set<ModulePath> importReachSet(const ModuleInfo& m, const ModuleTable& table);

}  // namespace corvane
