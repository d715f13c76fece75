#include "codegen/ModuleFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

#include "base/CppMacros.h"
#include "base/Text.h"
#include "base/TextBuffer.h"
#include "base/Util.h"
#include "base/Words.h"
#include "codegen/ModuleFileParts.h"
#include "codegen/PackageDefaults.h"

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

void addToTable(ModuleTable::Map& table, const ModuleInfo& m) {
  table.emplace(m.modulePath, &m);
  for (const auto& [key, sub] : m.submodules) addToTable(table, sub);
}

struct PathHash {
  std::size_t operator()(const ModulePath* p) const {
    std::size_t h = 0;
    for (const auto& c : p->modulePathToList) h = h * 31 + std::hash<std::string>()(c);
    return h;
  }
};
struct PathEq {
  bool operator()(const ModulePath* a, const ModulePath* b) const { return *a == *b; }
};

// Numbers every path of the tree and every path a module imports, in path
// order, and lists each module's imports by number.
ImportGraph buildImportGraph(const ModuleTable::Map& modules) {
  std::unordered_map<const ModulePath*, std::uint32_t, PathHash, PathEq> first;
  std::vector<const ModulePath*> distinct;
  const auto number = [&](const ModulePath& p) {
    const auto [it, fresh] = first.emplace(&p, static_cast<std::uint32_t>(distinct.size()));
    if (fresh) distinct.push_back(&p);
    return it->second;
  };
  std::vector<std::pair<std::uint32_t, const ModuleInfo*>> owners;
  std::vector<std::vector<std::uint32_t>> importsOf;  // by module, unsorted numbers
  owners.reserve(modules.size());
  importsOf.reserve(modules.size());
  for (const auto& [path, m] : modules) owners.emplace_back(number(path), m);
  for (const auto& [path, m] : modules) {
    std::vector<std::uint32_t> ids;
    ids.reserve(m->qualifiedImports.size());
    for (const ModulePath& p : m->qualifiedImports) ids.push_back(number(p));
    importsOf.push_back(std::move(ids));
  }

  // Renumber in path order.
  std::vector<std::uint32_t> order(distinct.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::uint32_t a, std::uint32_t b) { return *distinct[a] < *distinct[b]; });
  std::vector<std::uint32_t> renumbered(distinct.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) renumbered[order[i]] = i;

  ImportGraph g;
  const std::size_t n = distinct.size();
  g.paths.resize(n);
  g.modules.assign(n, nullptr);
  g.imports.resize(n);
  g.dottedNames.resize(n);
  g.qualifiedNames.resize(n);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint32_t id = renumbered[i];
    g.paths[id] = distinct[i];
    g.dottedNames[id] = dottedModuleName(*distinct[i]);
    g.qualifiedNames[id] = qualifiedModuleName(*distinct[i]);
  }
  for (std::size_t k = 0; k < owners.size(); ++k) {
    const std::uint32_t id = renumbered[owners[k].first];
    g.modules[id] = owners[k].second;
    g.numberOf.emplace(owners[k].second, id);
    std::vector<std::uint32_t>& ids = g.imports[id];
    ids = std::move(importsOf[k]);
    for (auto& x : ids) x = renumbered[x];
    // The imports are a set in path order, and numbers keep that order.
  }
  return g;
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

constexpr std::string_view kModuleLead = "module ";

}  // namespace

ModuleTable::ModuleTable() = default;
ModuleTable::ModuleTable(ModuleTable&&) noexcept = default;
ModuleTable& ModuleTable::operator=(ModuleTable&&) noexcept = default;
ModuleTable::~ModuleTable() = default;

ModuleTable buildModuleTable(const ModuleInfo& root) {
  ModuleTable table;
  addToTable(table.modules_, root);
  table.graph_ = std::make_unique<const ImportGraph>(buildImportGraph(table.modules_));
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

namespace {

void putDocComment(TextBuffer& out, std::string_view text) {
  // The lines of `splitCommentLines`, found with memchr and never built.
  std::string_view marker = "-- | ";
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t start = 0;
  while (start < size) {
    const void* nl = std::memchr(data + start, '\n', size - start);
    const std::size_t lineFeed = nl ? static_cast<const char*>(nl) - data : size;
    const void* cr = std::memchr(data + start, '\r', lineFeed - start);
    const std::size_t end = cr ? static_cast<const char*>(cr) - data : lineFeed;
    out += marker;
    marker = "-- ";
    appendPreprocessorSafe(out, text.substr(start, end - start));
    out += '\n';
    if (end == size) break;
    start = end + 1;
    if (cr && start < size && data[start] == '\n') ++start;
  }
}

}  // namespace

std::string renderDocComment(std::string_view text) {
  TextBuffer out;
  putDocComment(out, text);
  return std::string(out.view());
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

namespace {

void appendHeaderComment(TextBuffer& out,
                         const std::map<HaddockSection, std::string>& sectionDocs) {
  const auto it = sectionDocs.find(ToplevelSection{});
  if (it == sectionDocs.end()) {
    out += moduleDocComment();
    return;
  }
  std::string text = moduleHeaderFields();
  text += '\n';
  text += it->second;
  text += '\n';
  putDocComment(out, text);
}

// Sorts entries of one export type by value and drops repeated ones.
void sortEntries(std::vector<const Export*>& entries) {
  const auto less = [](const Export* a, const Export* b) {
    if (const auto c = a->exportSymbol <=> b->exportSymbol; c != 0) return c < 0;
    return a->exportGuards < b->exportGuards;
  };
  const auto same = [](const Export* a, const Export* b) {
    return a->exportSymbol == b->exportSymbol && a->exportGuards == b->exportGuards;
  };
  std::sort(entries.begin(), entries.end(), less);
  entries.erase(std::unique(entries.begin(), entries.end(), same), entries.end());
}

// The exports before the named sections: the re-exported modules, the
// top-level entries and the exported types.
void appendLeadingExports(TextBuffer& out, std::span<const Export> exports) {
  if (!exports.empty()) {
    for (const auto& e : exports) {
      if (std::holds_alternative<ExportModule>(e.exportType)) {
        renderExportEntry(out, kModuleLead, e);
      }
    }
    out += '\n';
    for (const auto& e : exports) {
      const auto* sym = std::get_if<ExportSymbol>(&e.exportType);
      if (sym && std::holds_alternative<ToplevelSection>(sym->section)) {
        renderExportEntry(out, {}, e);
      }
    }
    out += '\n';
  }

  bool anyTypeDecl = false;
  for (const auto& e : exports) anyTypeDecl = anyTypeDecl || isTypeDeclExport(e);
  if (anyTypeDecl) {
    out += "-- * Exported types\n";
    for (const auto& e : exports) {
      if (isTypeDeclExport(e)) renderExportEntry(out, {}, e);
    }
    out += "\n\n";
  }
}

void appendExportList(TextBuffer& out, const std::map<HaddockSection, std::string>& docs,
                      std::span<const Export> exports) {
  appendLeadingExports(out, exports);
  // Named sections list their entries sorted and once each. All entries of
  // a section's own list, or of one subsection's, have the same export type,
  // so they order by symbol and guards alone; and a subsection's anchor and
  // documentation follow from its title, so subsections order by title.
  struct SectionEntries {
    bool present = false;
    std::vector<const Export*> direct;
    std::map<std::string_view, std::vector<const Export*>> subsections;
  };
  constexpr std::size_t kSections = static_cast<std::size_t>(NamedSection::FlagSection) + 1;
  std::array<SectionEntries, kSections> sections;
  for (const auto& e : exports) {
    const auto* sym = std::get_if<ExportSymbol>(&e.exportType);
    if (!sym) continue;
    if (const auto* sec = std::get_if<Section>(&sym->section)) {
      SectionEntries& entries = sections[static_cast<std::size_t>(sec->section)];
      entries.present = true;
      entries.direct.push_back(&e);
    } else if (const auto* sub = std::get_if<NamedSubsection>(&sym->section)) {
      SectionEntries& entries = sections[static_cast<std::size_t>(sub->section)];
      entries.present = true;
      entries.subsections[sub->title].push_back(&e);
    }
  }

  for (std::size_t i = 0; i < kSections; ++i) {
    SectionEntries& entries = sections[i];
    if (!entries.present) continue;
    const auto section = static_cast<NamedSection>(i);
    out += " -- * ";
    out += sectionHeading(section);
    out += '\n';
    if (const auto doc = docs.find(Section{section}); doc != docs.end()) {
      putDocComment(out, doc->second);
    }
    out += '\n';
    sortEntries(entries.direct);
    for (const Export* e : entries.direct) renderExportEntry(out, {}, *e);
    out += '\n';
    for (auto& [title, subEntries] : entries.subsections) {
      // The title is a label made of a name, which the preprocessor reads
      // in the heading as in code: one that a macro could take is renamed
      // apart, and every link to the anchor renames it alike.
      const std::string shown = unmacroed(std::string(title));
      out += "-- ** ";
      out += shown;
      out += " #";
      out += sectionAnchorWord(section);
      out += ':';
      out += shown;
      out += "#\n";
      if (const auto doc = docs.find(NamedSubsection{section, std::string(title)});
          doc != docs.end()) {
        putDocComment(out, doc->second);
      }
      out += '\n';
      sortEntries(subEntries);
      for (const Export* e : subEntries) renderExportEntry(out, {}, *e);
      out += "\n\n";
    }
    out += "\n\n";
  }
}

// The dotted names of the direct submodules, in key order.
std::vector<std::string> submoduleReexportNames(const std::map<std::string, ModuleInfo>& subs) {
  std::vector<std::string> names;
  names.reserve(subs.size());
  for (const auto& [key, sub] : subs) names.push_back(dottedModuleName(sub.modulePath));
  return names;
}

// "import " + name + "\n" for each name.
void renderReexportImports(TextBuffer& out, const std::vector<std::string>& names) {
  for (const auto& n : names) {
    out += "import ";
    out += n;
    out += '\n';
  }
}

void appendModuleClause(TextBuffer& out, const ModuleInfo& m) {
  out += "module ";
  out += dottedModuleName(m.modulePath);
  const auto exports = m.moduleExports.view();
  if (m.submodules.empty()) {
    if (exports.empty()) {
      out += " () where\n";
      return;
    }
    out += "\n    ( ";
    appendExportList(out, m.sectionDocs, exports);
    out += "    ) where\n";
    return;
  }
  const auto names = submoduleReexportNames(m.submodules);
  std::vector<Export> reexports;
  reexports.reserve(names.size());
  for (const auto& n : names) reexports.push_back(Export{ExportModule{}, n, {}});
  out += "\n    ( ";
  appendExportList(out, m.sectionDocs, reexports);
  if (!exports.empty()) {
    out += '\n';
    appendExportList(out, m.sectionDocs, exports);
  }
  out += "    ) where\n\n";
  renderReexportImports(out, names);
}

}  // namespace

std::string headerComment(const std::map<HaddockSection, std::string>& sectionDocs) {
  TextBuffer out;
  appendHeaderComment(out, sectionDocs);
  return std::string(out.view());
}

// ---------------------------------------------------------------------------

std::string moduleReexportText(const Export& e) {
  return "module " + e.exportSymbol;
}

void renderExportEntry(TextBuffer& out, std::string_view lead, const Export& e) {
  for (const auto& guard : e.exportGuards) {
    out += "#if ";
    out += guard.condition;
    out += '\n';
  }
  out += "    ";
  out += lead;
  out += e.exportSymbol;
  const std::size_t width = codePointCount(lead) + codePointCount(e.exportSymbol);
  if (width < 40) out.append(40 - width, ' ');
  out += ",\n";
  for (std::size_t i = 0; i < e.exportGuards.size(); ++i) out += "#endif\n";
}

std::string renderExportList(const std::map<HaddockSection, std::string>& docs,
                             std::span<const Export> exports) {
  TextBuffer out;
  appendExportList(out, docs, exports);
  return std::string(out.view());
}

std::string moduleClause(const ModuleInfo& m) {
  TextBuffer out;
  appendModuleClause(out, m);
  return std::string(out.view());
}

// ---------------------------------------------------------------------------

namespace {

// The import line of the module `path`, named `dotted` and imported as
// `qualified`, in a module whose namespace prefix is `prefix`.
void putImportLine(TextBuffer& out, const ModulePath& prefix, const ModulePath& path,
                   std::string_view dotted, std::string_view qualified) {
  const bool source = !isCallbacksModule(path) && startsWith(path, prefix);
  out += source ? "import {-# SOURCE #-} qualified " : "import qualified ";
  out += dotted;
  out += " as ";
  out += qualified;
  out += '\n';
}

}  // namespace

std::string renderImportLines(const ModulePath& prefix, const std::vector<ModulePath>& paths) {
  TextBuffer out;
  for (const ModulePath& p : paths) {
    putImportLine(out, prefix, p, dottedModuleName(p), qualifiedModuleName(p));
  }
  return std::string(out.view());
}

namespace {

[[noreturn]] void notInTable(const ModuleInfo& m) {
  terror("The module " + dottedModuleName(m.modulePath) + " is not a module of the tree written");
}
// The number of `m` in the table's graph; `m` must be a module of the tree.
std::uint32_t numberOf(const ModuleInfo& m, const ImportGraph& g) {
  const auto self = g.numberOf.find(&m);
  if (self == g.numberOf.end()) notInTable(m);
  return self->second;
}

// The numbers of the modules `m` reaches, `m` itself excluded, in path
// order.
std::vector<std::uint32_t> reachNumbers(const ModuleInfo& m, const ModuleTable& table) {
  const ImportGraph& g = table.imports();
  const std::uint32_t self = numberOf(m, g);
  // Plain reachability with one visited mark per path: every module is
  // expanded at most once, however many import chains lead to it.
  std::vector<std::uint8_t> visited(g.paths.size(), 0);
  visited[self] = 1;
  std::vector<std::uint32_t> queue{self};
  for (std::size_t next = 0; next < queue.size(); ++next) {
    for (const std::uint32_t id : g.imports[queue[next]]) {
      if (visited[id]) continue;
      visited[id] = 1;
      if (isCallbacksModule(*g.paths[id])) continue;
      if (g.modules[id]) queue.push_back(id);
    }
  }
  // Numbers are in path order: a scan of the marks gives the sorted set.
  // Most marks are clear, so the scan skips eight of them at a time.
  visited[self] = 0;
  std::vector<std::uint32_t> reached;
  const std::size_t n = visited.size();
  std::uint32_t id = 0;
  for (; id + 8 <= n; id += 8) {
    if (loadWord(visited.data() + id) == 0) continue;
    for (std::uint32_t k = id; k < id + 8; ++k) {
      if (visited[k]) reached.push_back(k);
    }
  }
  for (; id < n; ++id) {
    if (visited[id]) reached.push_back(id);
  }
  return reached;
}

void putNumberedImportLine(TextBuffer& out, const ImportGraph& g, const ModulePath& prefix,
                           std::uint32_t id) {
  putImportLine(out, prefix, *g.paths[id], g.dottedNames[id], g.qualifiedNames[id]);
}

void appendImportSection(TextBuffer& out, const ModuleInfo& m, const ModuleTable& table) {
  const ModulePath prefix = namespacePrefix(m.modulePath);
  const ImportGraph& g = table.imports();
  out += kImportWorkaround;
  out += "#if MIN_VERSION_base(4,18,0)\n";
  for (const std::uint32_t id : reachNumbers(m, table)) putNumberedImportLine(out, g, prefix, id);
  out += "\n#else\n";
  for (const std::uint32_t id : g.imports[numberOf(m, g)])
    putNumberedImportLine(out, g, prefix, id);
  out += "\n#endif\n";
}

}  // namespace

std::set<ModulePath> importReachSet(const ModuleInfo& m, const ModuleTable& table) {
  std::set<ModulePath> out;
  for (const std::uint32_t id : reachNumbers(m, table)) {
    out.insert(out.end(), *table.imports().paths[id]);
  }
  return out;
}

// ---------------------------------------------------------------------------

namespace {

bool isImportHelper(std::string_view text) {
  return text.starts_with("import ");
}

}  // namespace

void appendModuleFileText(TextBuffer& out, const ModuleInfo& m, const ModuleTable& table) {
  out += languagePragmaLine(m.modulePragmas);
  out += '\n';
  out += ghcOptionsLine(m.moduleGHCOpts);
  out += '\n';
  appendHeaderComment(out, m.sectionDocs);
  out += '\n';
  out += kOverloadingPrelude;
  out += '\n';
  appendModuleClause(out, m);
  out += '\n';
  if (!m.moduleFlags.contains(ModuleFlag::ImplicitPrelude)) out += kStandardImportBlock;
  // A helper that is an import of a base module goes with the imports: only
  // the modules whose helpers use it import it.
  for (const auto& [name, text] : m.moduleHelpers)
    if (isImportHelper(text)) out += text;
  out += '\n';
  appendImportSection(out, m, table);
  out += '\n';
  for (const auto& [name, text] : m.moduleHelpers) {
    if (isImportHelper(text)) continue;
    out += text;
    out += '\n';
  }
  appendCodeText(out, m.moduleCode);
  out += '\n';
}

std::string moduleFileText(const ModuleInfo& m, const ModuleTable& table) {
  TextBuffer out;
  appendModuleFileText(out, m, table);
  return std::string(out.view());
}

void appendBootFileText(TextBuffer& out, const ModuleInfo& m) {
  out += kOverloadingPrelude;
  out += "module ";
  out += dottedModuleName(m.modulePath);
  out += " where\n\n";
  out += kStandardImportBlock;
  out += '\n';
  appendCodeText(out, m.bootCode);
}

std::string bootFileText(const ModuleInfo& m) {
  TextBuffer out;
  appendBootFileText(out, m);
  return std::string(out.view());
}

}  // namespace corvane
