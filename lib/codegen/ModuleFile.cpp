#include "codegen/ModuleFile.h"

#include <deque>

#include "base/Util.h"
#include "codegen/PackageDefaults.h"

namespace corvane {

namespace {

// Compilers from base 4.18 on no longer see instances that reach a module
// only through the boot files of its imports.
constexpr std::string_view kImportWorkaround =
    "-- Workaround for https://gitlab.haskell.org/ghc/ghc/-/issues/23239\n";

constexpr std::string_view kOverloadingPrelude =
    "#if (MIN_VERSION_corvane_overloading(1,0,0) && !defined(__HADDOCK_VERSION__))\n"
    "#define ENABLE_OVERLOADING\n"
    "#endif\n";

constexpr std::string_view kStandardImportBlock =
    "import Data.GI.Base.ShortPrelude\n"
    "import qualified Data.GI.Base.ShortPrelude as SP\n"
    "import qualified Data.GI.Base.Overloading as O\n"
    "import qualified Prelude as P\n"
    "\n"
    "import qualified Data.GI.Base.Attributes as GI.Attributes\n"
    "import qualified Data.GI.Base.BasicTypes as B.Types\n"
    "import qualified Data.GI.Base.ManagedPtr as B.ManagedPtr\n"
    "import qualified Data.GI.Base.GArray as B.GArray\n"
    "import qualified Data.GI.Base.GClosure as B.GClosure\n"
    "import qualified Data.GI.Base.GError as B.GError\n"
    "import qualified Data.GI.Base.GHashTable as B.GHT\n"
    "import qualified Data.GI.Base.GVariant as B.GVariant\n"
    "import qualified Data.GI.Base.GValue as B.GValue\n"
    "import qualified Data.GI.Base.GParamSpec as B.GParamSpec\n"
    "import qualified Data.GI.Base.CallStack as B.CallStack\n"
    "import qualified Data.GI.Base.Properties as B.Properties\n"
    "import qualified Data.GI.Base.Signals as B.Signals\n"
    "import qualified Control.Monad.IO.Class as MIO\n"
    "import qualified Data.Coerce as Coerce\n"
    "import qualified Data.Text as T\n"
    "import qualified Data.Kind as DK\n"
    "import qualified Data.ByteString.Char8 as B\n"
    "import qualified Data.Map as Map\n"
    "import qualified Foreign.Ptr as FP\n"
    "import qualified GHC.OverloadedLabels as OL\n"
    "import qualified GHC.Records as R\n"
    "import qualified Data.Word as DW\n"
    "import qualified Data.Int as DI\n"
    "import qualified System.Posix.Types as SPT\n"
    "import qualified Foreign.C.Types as FCT\n";

void addToTable(ModuleTable& table, const ModuleInfo& m) {
  table.emplace(m.modulePath, &m);
  for (const auto& [key, sub] : m.submodules) addToTable(table, sub);
}

std::string pragmaLine(std::string_view open, const std::set<std::string>& items) {
  if (items.empty()) return {};
  std::string out(open);
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += ", ";
    first = false;
    out += item;
  }
  out += " #-}\n";
  return out;
}

bool isCallbacksModule(const ModulePath& p) {
  return p.modulePathToList.size() == 2 && p.modulePathToList[1] == "Callbacks";
}

// The namespace prefix of a module: its first component, if any.
ModulePath namespacePrefix(const ModulePath& p) {
  ModulePath prefix;
  if (!p.modulePathToList.empty()) prefix.modulePathToList.push_back(p.modulePathToList[0]);
  return prefix;
}

bool startsWith(const ModulePath& path, const ModulePath& prefix) {
  const auto& cs = path.modulePathToList;
  const auto& ps = prefix.modulePathToList;
  return cs.size() >= ps.size() && std::equal(ps.begin(), ps.end(), cs.begin());
}

void appendExportEntry(std::string& out, ExportName name, const Export& e) {
  for (const auto& guard : e.exportGuards) {
    out += "#if ";
    out += guard.condition;
    out += '\n';
  }
  out += "    ";
  out += padTo(40, name(e));
  out += ",\n";
  for (std::size_t i = 0; i < e.exportGuards.size(); ++i) out += "#endif\n";
}

}  // namespace

ModuleTable buildModuleTable(const ModuleInfo& root) {
  ModuleTable table;
  addToTable(table, root);
  return table;
}

std::string_view overloadingPrelude() {
  return kOverloadingPrelude;
}
std::string_view standardImportBlock() {
  return kStandardImportBlock;
}

const std::string& moduleHeaderFields() {
  static const std::string fields = "Copyright  : " + std::string(authors) + "\n" +
                                    "License    : " + std::string(license) + "\n" +
                                    "Maintainer : " + std::string(maintainers) + "\n";
  return fields;
}

std::string renderDocComment(std::string_view text) {
  std::string out;
  bool first = true;
  for (const auto& line : splitCommentLines(text)) {
    out += first ? "-- | " : "-- ";
    first = false;
    out += line;
    out += '\n';
  }
  return out;
}

const std::string& moduleDocComment() {
  static const std::string comment = renderDocComment(moduleHeaderFields());
  return comment;
}

std::string languagePragmaLine(const std::set<std::string>& pragmas) {
  return pragmaLine("{-# LANGUAGE ", pragmas);
}

std::string ghcOptionsLine(const std::set<std::string>& options) {
  return pragmaLine("{-# OPTIONS_GHC ", options);
}

std::string headerComment(const std::map<HaddockSection, std::string>& sectionDocs) {
  const auto it = sectionDocs.find(ToplevelSection{});
  if (it == sectionDocs.end()) return moduleDocComment();
  return renderDocComment(moduleHeaderFields() + "\n" + it->second + "\n");
}

// ---------------------------------------------------------------------------

std::string moduleReexportText(const Export& e) {
  return "module " + e.exportSymbol;
}
std::string exportSymbolText(const Export& e) {
  return e.exportSymbol;
}

std::string renderExportEntry(ExportName name, const Export& e) {
  std::string out;
  appendExportEntry(out, name, e);
  return out;
}

std::string renderExportList(const std::map<HaddockSection, std::string>& docs,
                             std::span<const Export> exports) {
  std::string out;
  if (!exports.empty()) {
    for (const auto& e : exports) {
      if (std::holds_alternative<ExportModule>(e.exportType)) {
        appendExportEntry(out, moduleReexportText, e);
      }
    }
    out += '\n';
    for (const auto& e : exports) {
      const auto* sym = std::get_if<ExportSymbol>(&e.exportType);
      if (sym && std::holds_alternative<ToplevelSection>(sym->section)) {
        appendExportEntry(out, exportSymbolText, e);
      }
    }
    out += '\n';
  }

  bool anyTypeDecl = false;
  for (const auto& e : exports) anyTypeDecl = anyTypeDecl || isTypeDeclExport(e);
  if (anyTypeDecl) {
    out += "-- * Exported types\n";
    for (const auto& e : exports) {
      if (isTypeDeclExport(e)) appendExportEntry(out, exportSymbolText, e);
    }
    out += "\n\n";
  }

  // Named sections list their entries sorted and once each.
  struct SectionEntries {
    std::set<Export> direct;
    std::map<Subsection, std::set<Export>> subsections;
  };
  std::map<NamedSection, SectionEntries> sections;
  for (const auto& e : exports) {
    const auto* sym = std::get_if<ExportSymbol>(&e.exportType);
    if (!sym) continue;
    if (const auto* sec = std::get_if<Section>(&sym->section)) {
      sections[sec->section].direct.insert(e);
    } else if (const auto* sub = std::get_if<NamedSubsection>(&sym->section)) {
      Subsection key{sub->title, std::string(sectionAnchorWord(sub->section)) + ":" + sub->title,
                     std::nullopt};
      if (const auto doc = docs.find(sym->section); doc != docs.end()) {
        key.subsectionDoc = doc->second;
      }
      sections[sub->section].subsections[std::move(key)].insert(e);
    }
  }

  for (const auto& [section, entries] : sections) {
    out += " -- * ";
    out += sectionHeading(section);
    out += '\n';
    if (const auto doc = docs.find(Section{section}); doc != docs.end()) {
      out += renderDocComment(doc->second);
    }
    out += '\n';
    for (const auto& e : entries.direct) appendExportEntry(out, exportSymbolText, e);
    out += '\n';
    for (const auto& [sub, subEntries] : entries.subsections) {
      out += "-- ** ";
      out += sub.subsectionTitle;
      if (sub.subsectionAnchor) {
        out += " #";
        out += *sub.subsectionAnchor;
        out += '#';
      }
      out += '\n';
      if (sub.subsectionDoc) out += renderDocComment(*sub.subsectionDoc);
      out += '\n';
      for (const auto& e : subEntries) appendExportEntry(out, exportSymbolText, e);
      out += "\n\n";
    }
    out += "\n\n";
  }
  return out;
}

std::vector<std::string> submoduleReexportNames(const std::map<std::string, ModuleInfo>& subs) {
  std::vector<std::string> names;
  names.reserve(subs.size());
  for (const auto& [key, sub] : subs) names.push_back(dottedModuleName(sub.modulePath));
  return names;
}

std::string renderReexportImports(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) {
    out += "import ";
    out += n;
    out += '\n';
  }
  return out;
}

std::string moduleClause(const ModuleInfo& m) {
  std::string out = "module " + dottedModuleName(m.modulePath);
  const auto exports = m.moduleExports.view();
  if (m.submodules.empty()) {
    if (exports.empty()) return out + " () where\n";
    out += "\n    ( ";
    out += renderExportList(m.sectionDocs, exports);
    out += "    ) where\n";
    return out;
  }
  const auto names = submoduleReexportNames(m.submodules);
  std::vector<Export> reexports;
  reexports.reserve(names.size());
  for (const auto& n : names) reexports.push_back(Export{ExportModule{}, n, {}});
  out += "\n    ( ";
  out += renderExportList(m.sectionDocs, reexports);
  if (!exports.empty()) {
    out += '\n';
    out += renderExportList(m.sectionDocs, exports);
  }
  out += "    ) where\n\n";
  out += renderReexportImports(names);
  return out;
}

// ---------------------------------------------------------------------------

void appendImportLine(std::string& out, const ModulePath& prefix, const ModulePath& path) {
  const bool source = !isCallbacksModule(path) && startsWith(path, prefix);
  out += source ? "import {-# SOURCE #-} qualified " : "import qualified ";
  out += dottedModuleName(path);
  out += " as ";
  out += qualifiedModuleName(path);
  out += '\n';
}

std::set<ModulePath> importReachSet(const ModuleInfo& m, const ModuleTable& table) {
  // Plain reachability with one visited set: every module is expanded at
  // most once, however many import chains lead to it.
  std::set<ModulePath> visited{m.modulePath};
  std::deque<const ModuleInfo*> queue{&m};
  while (!queue.empty()) {
    const ModuleInfo* current = queue.front();
    queue.pop_front();
    for (const auto& path : current->qualifiedImports) {
      if (!visited.insert(path).second) continue;
      if (isCallbacksModule(path)) continue;
      if (const auto it = table.find(path); it != table.end()) queue.push_back(it->second);
    }
  }
  visited.erase(m.modulePath);
  return visited;
}

std::string importSection(const ModuleInfo& m, const ModuleTable& table) {
  const ModulePath prefix = namespacePrefix(m.modulePath);
  std::string out(kImportWorkaround);
  out += "#if MIN_VERSION_base(4,18,0)\n";
  out += renderImportLines(prefix, importReachSet(m, table));
  out += "\n#else\n";
  out += renderImportLines(prefix, m.qualifiedImports);
  out += "\n#endif\n";
  return out;
}

// ---------------------------------------------------------------------------

std::string moduleFileText(const ModuleInfo& m, const ModuleTable& table) {
  std::string out;
  out += languagePragmaLine(m.modulePragmas);
  out += '\n';
  out += ghcOptionsLine(m.moduleGHCOpts);
  out += '\n';
  out += headerComment(m.sectionDocs);
  out += '\n';
  out += kOverloadingPrelude;
  out += '\n';
  out += moduleClause(m);
  out += '\n';
  if (!m.moduleFlags.contains(ModuleFlag::ImplicitPrelude)) out += kStandardImportBlock;
  out += '\n';
  out += importSection(m, table);
  out += '\n';
  appendCodeText(out, m.moduleCode);
  out += '\n';
  return out;
}

std::string bootFileText(const ModuleInfo& m) {
  std::string out(kOverloadingPrelude);
  out += "module ";
  out += dottedModuleName(m.modulePath);
  out += " where\n\n";
  out += kStandardImportBlock;
  out += '\n';
  appendCodeText(out, m.bootCode);
  return out;
}

}  // namespace corvane
