/*
 * Checks the text generated for one Haskell module, from a single export line up to whole source
 * and boot files, and the set of modules reachable through imports. Small builders make exports
 * and module trees; long results are compared with golden files, short ones with literals. For
 * imports, a tree is completed first and buildModuleTable then makes the table in which
 * importReachSet and moduleFileText look up paths. The tests reach modules through that table by
 * dereferencing its entries, so they keep the tree alive beside it. A slow reference walk gives
 * the expected reach sets.
 */
#include <functional>

#include "TestUtil.h"
#include "codegen/CodeGen.h"
#include "codegen/ModuleFileParts.h"
#include "corvane/Settings.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// Used as the guard of a symbol both in the mixed export list and in the sample module.
const std::string kOverloading = "defined(ENABLE_OVERLOADING)";

// Without further arguments the symbol is top-level and unguarded. The first guard in the list
// becomes the outermost #if, so {c1, c2} prints "#if c1" before "#if c2".
Export sym(std::string s, HaddockSection sec = ToplevelSection{},
           std::vector<CPPConditional> guards = {}) {
  return Export{ExportSymbol{std::move(sec)}, std::move(s), std::move(guards)};
}
Export decl(std::string s) {
  return Export{ExportTypeDecl{}, std::move(s), {}};
}
// Takes the full dotted name with its "GI." prefix; the word "module" is not part of it and is put
// in front when the entry is rendered.
Export reexport(std::string s) {
  return Export{ExportModule{}, std::move(s), {}};
}
// Exports built with the same section and title belong to one subsection. The value also serves as
// a key of Docs, so a subsection's documentation is found by the same pair.
HaddockSection sub(NamedSection s, std::string title) {
  return NamedSubsection{s, std::move(title)};
}

using Docs = std::map<HaddockSection, std::string>;

// One export-list line, as `renderExportEntry` writes it.
std::string entry(std::string_view lead, const Export& e) {
  TextBuffer out;
  renderExportEntry(out, lead, e);
  return std::string(out.view());
}

// Puts several cases into one golden file, each under its own header line. No line feed is added
// after a text, so {"a", "x\n"} gives "=== a ===\nx\n", while a text without a final break would
// run into the next header.
std::string labelled(const std::vector<std::pair<std::string, std::string>>& parts) {
  std::string out;
  for (const auto& [label, text] : parts) out += "=== " + label + " ===\n" + text;
  return out;
}

TEST(ExportList, Examples) {
  const auto M = NamedSection::MethodSection;
  const auto P = NamedSection::PropertySection;
  const auto S = NamedSection::SignalSection;
  // The sections are interleaved on purpose, and "topB" and the "zeta" of subsection "foo" occur
  // twice. The golden file thus fixes the grouping, the order within a group and the treatment of
  // repeats, none of which can be read off the input order.
  const std::vector<Export> mixed = {
      sym("zeta", sub(M, "foo")),
      reexport("GI.Gtk.Objects.Window"),
      sym("topB"),
      decl("Window"),
      sym("topA"),
      sym("alpha", sub(M, "foo")),
      sym("zeta", sub(M, "foo")),
      sym("barSym", sub(M, "bar")),
      sym("topB"),
      sym("signalDirect", Section{S}),
      sym("x", sub(P, "x"), {CPPIf{kOverloading}}),
      decl("IsWindow"),
      sym("deep", sub(P, "x"), {CPPIf{"INNER"}, CPPIf{"OUTER"}}),
      sym("flagSym", sub(NamedSection::FlagSection, "")),
  };
  // Covers the top level, a section holding a symbol directly, a section that no export uses and
  // one subsection. The subsections "foo" and "x" have exports but no documentation, which is the
  // opposite case.
  const Docs docs = {
      {ToplevelSection{}, "never shown here"},
      {Section{S}, "Signal docs\n\nsecond paragraph"},
      {Section{NamedSection::EnumSection}, "documented but without entries"},
      {sub(M, "bar"), "About bar."},
  };
  test::expectGolden(
      "codegen/export-lists.txt",
      labelled({
          {"empty", renderExportList({}, {})},
          {"one method subsection", renderExportList({}, std::vector{sym("foo", sub(M, "foo"))})},
          {"only type declarations and top-level symbols",
           renderExportList({}, std::vector{decl("T"), sym("t"), decl("U")})},
          {"only named sections", renderExportList({}, std::vector{sym("s", Section{S})})},
          {"mixed", renderExportList(docs, mixed)},
      }));
}

TEST(ExportList, EntryPaddingAndGuards) {
  // The three lengths lie around the padding width of 40: 39 characters get one space before the
  // comma, 40 get none, and 41 are written in full, with the comma moved right.
  const std::string n39(39, 'x'), n40(40, 'y'), n41(41, 'z');
  EXPECT_EQ(entry("", sym(n39)), "    " + n39 + " ,\n");
  EXPECT_EQ(entry("", sym(n40)), "    " + n40 + ",\n");
  EXPECT_EQ(entry("", sym(n41)), "    " + n41 + ",\n");
  // Padding counts characters, not bytes.
  EXPECT_EQ(entry("", sym("\xc3\xa9")), "    \xc3\xa9" + std::string(39, ' ') + ",\n");
  // The lead counts towards the width: "module " and "GI.A" take 11 columns, which leaves 29
  // spaces before the comma.
  EXPECT_EQ(entry("module ", reexport("GI.A")), "    module GI.A                             ,\n");
  EXPECT_EQ(moduleReexportText(reexport("GI.A")), "module GI.A");
  // An empty name is still padded to the full 40 columns, and there is one #endif for each guard.
  EXPECT_EQ(entry("", sym("", ToplevelSection{}, {CPPIf{"c1"}, CPPIf{"c2"}})),
            "#if c1\n#if c2\n    " + std::string(40, ' ') + ",\n#endif\n#endif\n");
}

// Guards against the list and the single-entry renderer drifting apart. The re-exports of 33 and
// 34 characters matter because the seven characters of "module " bring them to 40 and 41, the two
// sides of the padding limit.
TEST(ExportList, EntriesInAListArePaddedLikeSingleEntries) {
  // The list writes its entries itself; each must read as the single entry.
  const std::vector<Export> cases = {
      sym("a"),
      sym(std::string(39, 'x')),
      sym(std::string(40, 'y')),
      sym("\xc3\xa9\xe2\x82\xac"),
      sym("g", ToplevelSection{}, {CPPIf{"c1"}, CPPIf{"c2"}}),
      reexport(std::string(33, 'm')),
      reexport(std::string(34, 'm')),
      reexport("GI.\xc3\x89"),
  };
  for (const Export& e : cases) {
    SCOPED_TRACE(e.exportSymbol);
    // The lead has to be chosen here as the list chooses it, since renderExportEntry prints
    // whatever lead it is handed.
    const bool isModule = std::holds_alternative<ExportModule>(e.exportType);
    const std::string line = entry(isModule ? "module " : "", e);
    // Re-exports come first, then the top-level symbols, each group ended
    // by an empty line.
    EXPECT_EQ(renderExportList({}, std::vector{e}), isModule ? line + "\n\n" : "\n" + line + "\n");
  }
}

// Works on its own copy of the module and gives each child the parent's path extended by the key,
// so key and path agree for capitalised keys without dots.
ModuleInfo withSubmodules(ModuleInfo m, std::initializer_list<const char*> keys) {
  for (const char* k : keys) m.submodules.emplace(k, emptyModule(m.modulePath / k));
  return m;
}

// Exports and submodules are each present or absent, which gives the four combinations. The first
// module is copied before any export is added, so the first two cases differ in their exports
// alone.
TEST(ModuleClause, FourForms) {
  ModuleInfo none = emptyModule(toModulePath("Gtk.Objects.Window"));
  ModuleInfo exportsOnly = none;
  exportsOnly.moduleExports.push_back(decl("Window"));
  exportsOnly.moduleExports.push_back(sym("toWindow"));
  exportsOnly.moduleExports.push_back(sym("windowNew", sub(NamedSection::MethodSection, "new")));
  const ModuleInfo subsOnly =
      withSubmodules(emptyModule(toModulePath("Gtk")), {"Functions", "Callbacks", "Constants"});
  // The keys are given as B, A, so the golden file shows whether the clause follows insertion
  // order or name order.
  ModuleInfo both = withSubmodules(emptyModule(toModulePath("Gtk")), {"B", "A"});
  both.moduleExports.push_back(reexport("Data.GI.Base"));
  test::expectGolden("codegen/module-clauses.txt",
                     labelled({
                         {"no exports, no submodules", moduleClause(none)},
                         {"exports, no submodules", moduleClause(exportsOnly)},
                         {"submodules, no exports", moduleClause(subsOnly)},
                         {"exports and submodules", moduleClause(both)},
                     }));
}

// The unsorted paths include the namespace itself, its callbacks module, a path below that module
// and modules of other namespaces. Rendering the same list with the prefix Gtk and with an empty
// one shows which lines depend on the prefix.
TEST(Imports, Rules) {
  const std::vector<ModulePath> paths = {
      toModulePath("Gtk.Callbacks"),
      toModulePath("Gtk.Callbacks.Extra"),
      toModulePath("Gtk"),
      toModulePath("Gtk.Objects.Widget"),
      toModulePath("Gtk.Enums"),
      toModulePath("GObject.Objects.Object"),
      toModulePath("GObject.Callbacks"),
      toModulePath("Gdk.Structs.Rectangle"),
  };
  test::expectGolden(
      "codegen/import-lines.txt",
      labelled({
          {"namespace Gtk", renderImportLines(toModulePath("Gtk"), paths)},
          {"empty prefix", renderImportLines(ModulePath{}, paths)},
          {"no paths", renderImportLines(toModulePath("Gtk"), std::vector<ModulePath>{})},
      }));
}

// The reach set as a walk that carries the set of imports seen along the
// current chain; it revisits shared sub-paths once per chain.
std::set<ModulePath> reachByWalk(const ModuleInfo& m0, const ModuleTable& table) {
  // The lambda calls itself through this std::function, which it captures by reference. That works
  // because the variable outlives every call made from the return statement.
  std::function<std::set<ModulePath>(const ModuleInfo&, const std::set<ModulePath>&)> visit =
      [&](const ModuleInfo& m, const std::set<ModulePath>& seen) {
        std::set<ModulePath> fresh;
        std::set<ModulePath> seen2 = seen;
        for (const auto& p : m.qualifiedImports) {
          // The test uses the caller's set, not the one being built, so imports listed side by
          // side do not hide each other. The starting module is left out even when a cycle leads
          // back to it.
          if (!seen.contains(p) && p != m0.modulePath) fresh.insert(p);
          seen2.insert(p);
        }
        std::set<ModulePath> result = fresh;
        for (const auto& x : fresh) {
          const auto it = table.find(x);
          const auto& cs = x.modulePathToList;
          // Such a path stays in the result, but its own imports are not followed. With
          // Ns.Callbacks importing Ns.Objects.Hidden, the first is reached and the second is not.
          if (it == table.end() || (cs.size() == 2 && cs[1] == "Callbacks")) continue;
          // Passing the enlarged set makes the recursion end: each step down a chain needs a path
          // not yet seen on it, and there are finitely many paths.
          const auto more = visit(*it->second, seen2);
          result.insert(more.begin(), more.end());
        }
        return result;
      };
  return visit(m0, {});
}

TEST(Imports, ReachSetAgreesWithChainWalk) {
  // Layers of modules in which every module imports every module of the
  // next layer: many chains share each sub-path. Some imports go back up
  // (cycles), to the starting module, to a namespace's callbacks module, to
  // modules outside the tree and across namespaces.
  ModuleInfo root = emptyModule(toModulePath("Ns"));
  // Three imports in each of six layers give 3^6 = 729 chains from the root, enough to share many
  // sub-paths yet few enough for the reference walk.
  const int layers = 6, width = 3;
  auto path = [](int layer, int i) {
    return toModulePath("Ns.Objects.L" + std::to_string(layer) + "x" + std::to_string(i));
  };
  ModuleInfo objects = emptyModule(toModulePath("Ns.Objects"));
  for (int l = 0; l < layers; ++l) {
    for (int i = 0; i < width; ++i) {
      ModuleInfo m = emptyModule(path(l, i));
      // The last layer has no layer below it to import.
      if (l + 1 < layers) {
        for (int j = 0; j < width; ++j) m.qualifiedImports.insert(path(l + 1, j));
      }
      // Closes a cycle, since L0x0 leads down to L2x1 again. The next import closes another one
      // through the root, which imports the whole of layer 0.
      if (l == 2 && i == 1) m.qualifiedImports.insert(path(0, 0));
      if (l == 3) m.qualifiedImports.insert(toModulePath("Ns"));
      if (l == 4 && i == 0) m.qualifiedImports.insert(toModulePath("Ns.Callbacks"));
      if (l == 5) m.qualifiedImports.insert(toModulePath("Other.Structs.Missing"));
      // The last component, such as "L0x0", becomes the key, so the key matches the end of the
      // module's path.
      objects.submodules.emplace(m.modulePath.modulePathToList.back(), std::move(m));
    }
  }
  ModuleInfo callbacks = emptyModule(toModulePath("Ns.Callbacks"));
  // No other module imports Hidden, so finding it in the root's reach set would prove that the
  // imports of a callbacks module had been followed.
  callbacks.qualifiedImports.insert(toModulePath("Ns.Objects.Hidden"));
  ModuleInfo hidden = emptyModule(toModulePath("Ns.Objects.Hidden"));
  objects.submodules.emplace("Hidden", std::move(hidden));
  // Submodules are moved into their parent, so Objects must be complete before this step, and the
  // table is built only after the root is filled.
  root.submodules.emplace("Objects", std::move(objects));
  root.submodules.emplace("Callbacks", std::move(callbacks));
  for (int i = 0; i < width; ++i) root.qualifiedImports.insert(path(0, i));
  const ModuleTable table = buildModuleTable(root);

  // Each module serves once as the start, not just the root. Starting at Ns.Callbacks is a case of
  // its own: the start's imports are followed even though that module stops a walk that arrives
  // from elsewhere.
  for (const auto& [p, m] : table) {
    SCOPED_TRACE(dotModulePath(p));
    EXPECT_EQ(importReachSet(*m, table), reachByWalk(*m, table));
  }
  const auto reach = importReachSet(root, table);
  // The 6 * 3 = 18 layer modules plus Ns.Callbacks and Other.Structs.Missing make 20. The missing
  // module counts although the table has no entry for it.
  EXPECT_EQ(reach.size(), static_cast<std::size_t>(layers * width + 2));
  // Layer 3 imports Ns, but a module is not part of its own reach set.
  EXPECT_FALSE(reach.contains(toModulePath("Ns")));
  EXPECT_FALSE(reach.contains(toModulePath("Ns.Objects.Hidden")));
  EXPECT_TRUE(reach.contains(toModulePath("Ns.Callbacks")));
  EXPECT_TRUE(reach.contains(toModulePath("Other.Structs.Missing")));
}

// Checks the cost as well as the result: an implementation that follows each chain separately
// would show up as a run that does not finish, not as a failed comparison.
TEST(Imports, ReachSetOfALongDiamondChainIsQuick) {
  // Sixty diamonds in a row: 2^60 chains for a walk per chain.
  ModuleInfo root = emptyModule(toModulePath("N"));
  const int n = 60;
  auto p = [](const std::string& s, int i) { return toModulePath("N.M." + s + std::to_string(i)); };
  ModuleInfo mods = emptyModule(toModulePath("N.M"));
  for (int i = 0; i < n; ++i) {
    for (const char* side : {"L", "R"}) {
      ModuleInfo m = emptyModule(p(side, i));
      // The modules numbered 59 import L60 and R60, which are never created, so the chain ends at
      // two paths that are not in the table.
      m.qualifiedImports = {p("L", i + 1), p("R", i + 1)};
      mods.submodules.emplace(side + std::to_string(i), std::move(m));
    }
  }
  root.qualifiedImports = {p("L", 0), p("R", 0)};
  root.submodules.emplace("M", std::move(mods));
  const ModuleTable table = buildModuleTable(root);
  // L and R for the numbers 0 to 60 make 2 * 61 = 122 paths, which is 2 * n + 2; the root itself
  // is not counted.
  EXPECT_EQ(importReachSet(root, table).size(), static_cast<std::size_t>(2 * n + 2));
}

ModuleInfo sampleModule() {
  ModuleInfo m = emptyModule(toModulePath("Gtk.Objects.Window"));
  m.modulePragmas = {"TypeApplications", "DataKinds"};
  m.moduleGHCOpts = {"-fno-warn-unused-matches"};
  m.sectionDocs[ToplevelSection{}] = "A toplevel window.\n\nIt holds other widgets.";
  m.moduleExports.push_back(decl("Window"));
  m.moduleExports.push_back(sym("toWindow"));
  m.moduleExports.push_back(
      sym("windowNew", sub(NamedSection::MethodSection, "new"), {CPPIf{kOverloading}}));
  m.qualifiedImports = {toModulePath("Gtk.Callbacks"), toModulePath("Gtk.Objects.Widget"),
                        toModulePath("GObject.Objects.Object")};
  m.moduleCode.push_back(Line{"newtype Window = Window (SP.ManagedPtr Window)"});
  // The nested block makes the golden file show indentation below the line before it; the boot
  // code has the declaration without this clause.
  m.moduleCode.push_back(Indent{Box<Code>(Code{Line{"deriving (Eq)"}})});
  m.bootCode.push_back(Line{"newtype Window = Window (SP.ManagedPtr Window)"});
  // Written at the head of the body in name order, and not in the boot
  // file; one that imports a base module, with the standard imports.
  m.moduleHelpers = {{"gi'twice", "gi'twice f = f P.. f\n"},
                     {"Foreign.StablePtr", "import qualified Foreign.StablePtr as FSP\n"},
                     {"gi'g_free",
                      "foreign import ccall \"g_free\" gi'g_free ::\n"
                      "    Ptr a -> IO ()\n"}};
  return m;
}

TEST(ModuleFile, SourceAndBootFiles) {
  ModuleInfo root = emptyModule(toModulePath("Gtk"));
  ModuleInfo objects = emptyModule(toModulePath("Gtk.Objects"));
  ModuleInfo widget = emptyModule(toModulePath("Gtk.Objects.Widget"));
  // Container is not in the tree. Window imports Widget, so Container is reached from Window only
  // by way of the table, which ties the expected file to the tree around the module.
  widget.qualifiedImports = {toModulePath("Gtk.Objects.Container")};
  objects.submodules.emplace("Window", sampleModule());
  objects.submodules.emplace("Widget", std::move(widget));
  root.submodules.emplace("Objects", std::move(objects));
  const ModuleTable table = buildModuleTable(root);
  // Refers into the finished tree, because the sample module was moved there. The boot file is
  // rendered from the module alone, without the table.
  const ModuleInfo& window = root.submodules.at("Objects").submodules.at("Window");
  test::expectGolden("codegen/Window.hs", moduleFileText(window, table));
  test::expectGolden("codegen/Window.hs-boot", bootFileText(window));

  ModuleInfo bare = emptyModule(toModulePath("Gtk.Bare"));
  bare.moduleFlags = {ModuleFlag::ImplicitPrelude};
  // Boot code is the only code this module has, so its source file shows the output for an empty
  // body.
  bare.bootCode.push_back(Line{"data X"});
  test::expectGolden("codegen/Bare.hs", moduleFileText(bare, buildModuleTable(bare)));
  // The boot file keeps the standard imports whatever the flags say.
  EXPECT_NE(bootFileText(bare).find(std::string(standardImportBlock())), std::string::npos);
}

TEST(ModuleFile, DocCommentsAndHeaderFields) {
  // Empty text gives no comment at all, not a bare "-- | " line.
  EXPECT_EQ(renderDocComment(""), "");
  // The first line is marked "-- | " and the later ones "-- ", whose trailing space stays even on
  // an empty line.
  EXPECT_EQ(renderDocComment("x\n\ny\n"), "-- | x\n-- \n-- y\n");
  EXPECT_EQ(renderDocComment("x\r\ny"), "-- | x\n-- y\n");
  // Every kind of line break starts a line; one at the very end adds none.
  const std::pair<std::string, std::string> breaks[] = {
      {"\n", "-- | \n"},
      {"\r", "-- | \n"},
      {"\r\n", "-- | \n"},
      {"a\rb\r\nc\nd", "-- | a\n-- b\n-- c\n-- d\n"},
      {"a\r\r\nb", "-- | a\n-- \n-- b\n"},
      {"a\n\rb\r", "-- | a\n-- \n-- b\n"},
      {"\n\nx", "-- | \n-- \n-- x\n"},
      {"x\r\n", "-- | x\n"},
      {"x\ry\rz", "-- | x\n-- y\n-- z\n"},
      {"no break", "-- | no break\n"},
  };
  // Only "\r\n" in that order counts as one break. In "a\r\r\nb" the first "\r" ends "a" and the
  // pair ends an empty line, giving three lines; in "a\n\rb\r" the "\n" and "\r" are two breaks,
  // and the last one adds nothing.
  for (const auto& [text, expected] : breaks) {
    SCOPED_TRACE(text);
    EXPECT_EQ(renderDocComment(text), expected);
  }
  // Built from the settings, so a change of authors or maintainers there does not break the test,
  // while the labels and their alignment stay fixed.
  const std::string fields = std::string("Copyright  : ") + settings::authors +
                             "\nLicense    : LGPL-2.1\nMaintainer : " + settings::maintainers +
                             "\n";
  EXPECT_EQ(moduleHeaderFields(), fields);
  const std::string comment =
      std::string("-- | Copyright  : ") + settings::authors +
      "\n-- License    : LGPL-2.1\n-- Maintainer : " + settings::maintainers + "\n";
  EXPECT_EQ(moduleDocComment(), comment);
  EXPECT_EQ(headerComment({}), comment);
  // Top-level documentation continues the same comment block after an empty comment line, so it
  // takes "-- " and not a second "-- | ".
  EXPECT_EQ(headerComment({{ToplevelSection{}, "Doc."}}), comment + "-- \n-- Doc.\n");
  EXPECT_EQ(languagePragmaLine({}), "");
  EXPECT_EQ(ghcOptionsLine({"-a", "-b"}), "{-# OPTIONS_GHC -a, -b #-}\n");
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
