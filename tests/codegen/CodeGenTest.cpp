/*
 * Drives a CodeGen through its emitters and compares the ModuleInfo it builds with expected values
 * written by hand. The usual path is makeGen, then callbacks run through group, indent, cppIf,
 * submodule or handleCGExc, then a look at moduleInfo once they have returned. The callbacks
 * capture the one generator by reference, so the order of calls within a test decides what it
 * expects. The recovery tests check that a failed run is undone and a successful one merged; the
 * later ones cover lookups, guards, the submodule tree, qualified names and the order and text
 * form of records. Fatal errors are examined as text through test::fatalMessage.
 */
#include "TestUtil.h"
#include "codegen/CodeGen.h"
#include "codegen/ModuleFileParts.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// The null last field means no overrides of its own; ConfigTextForm expects such a configuration
// to print defaultOverrides in that place.
Config gtkConfig() {
  return Config{"Gtk", "3.0", "demo-gtk-bindings", "3.0.0", false, nullptr};
}

// There is no API map behind this generator, so tests that look up an API build their own CodeGen
// over apisWith. The path is given without the GI prefix, which currentModule puts in front: Gtk
// becomes GI.Gtk.
CodeGen makeGen(ModulePath path = toModulePath("Gtk")) {
  return CodeGen(makeCodeGenConfig(gtkConfig(), nullptr), std::move(path));
}

// Expected code of plain lines only; blocks, guards and comments have to be pushed separately.
Code lines(std::initializer_list<std::string> texts) {
  Code c;
  for (const auto& t : texts) c.push_back(Line{t});
  return c;
}
// Expected form of a guarded block. The condition is passed as its final text, since the tests
// expect CPPOverloading and CPPMinVersion to have become a CPPIf by the time they are recorded.
CodeToken cpp(std::string cond, Code c) {
  return cppBlock(CPPIf{std::move(cond)}, std::move(c));
}

// ---------------------------------------------------------------------------
// Recovery.

TEST(HandleCGExc, FailedItemLeavesNoTraceAndHandlerOutputTakesItsPlace) {
  CodeGen cg = makeGen(toModulePath("Gtk.Functions"));
  cg.line("before");
  cg.export_(ToplevelSection{}, "before");
  cg.addSectionFormattedDocs(Section{NamedSection::MethodSection}, "kept");
  // Uses up a before the item starts, so that the item draws b and c, and a rollback to this point
  // can be told from a reset to the beginning.
  EXPECT_EQ(cg.getFreshTypeVariable(), "a");

  // The item writes to one part of the record after another and then fails. The handler runs on
  // the same generator after the item's work has been undone, so its two comments directly follow
  // the line written before the item.
  cg.handleCGExc(
      [&](const CGError& e) {
        cg.comment("failed item");
        cg.printCGError(e);
      },
      [&] {
        cg.line("one");
        cg.indent([&] { cg.line("two"); });
        cg.line("three");
        cg.export_(ToplevelSection{}, "lost");
        cg.exportDecl("Lost");
        cg.qualified(toModulePath("GObject.Objects.Object"), Name{"GObject", "Object"});
        cg.addLanguagePragma("TypeApplications");
        cg.setGHCOptions({"-Wno-all"});
        cg.registerNSDependency("Gio");
        cg.addSectionFormattedDocs(Section{NamedSection::SignalSection}, "lost");
        cg.setModuleMinBase(BaseVersion::Base48);
        // Added one level deeper than the item itself, so the undo has to cover what a finished
        // nested run already passed on.
        cg.indent([&] { cg.addModuleHelper("gi'lost", "gi'lost = ()\n"); });
        cg.hsBoot([&] { cg.line("boot"); });
        cg.submodule(toModulePath("Inner"), [&] { cg.line("sub"); });
        EXPECT_EQ(cg.getFreshTypeVariable(), "b");
        EXPECT_EQ(cg.getFreshTypeVariable(), "c");
        // The newline is deliberate: the printed error becomes one Comment of two lines, with the
        // prefix on the first line only.
        badIntroError("the item is broken\nbadly");
      });

  const ModuleInfo& m = cg.moduleInfo();
  Code expected = lines({"before"});
  expected.push_back(Comment{{"failed item"}});
  expected.push_back(Comment{{"Bad introspection data: the item is broken", "badly"}});
  EXPECT_EQ(m.moduleCode, expected);
  ASSERT_EQ(m.moduleExports.size(), 1u);
  EXPECT_EQ(m.moduleExports[0].exportSymbol, "before");
  EXPECT_TRUE(m.qualifiedImports.empty());
  EXPECT_TRUE(m.moduleDeps.empty());
  EXPECT_TRUE(m.modulePragmas.empty());
  EXPECT_TRUE(m.moduleGHCOpts.empty());
  EXPECT_TRUE(m.bootCode.empty());
  EXPECT_TRUE(m.submodules.empty());
  // The one section left is the MethodSection text added before the item.
  EXPECT_EQ(m.sectionDocs.size(), 1u);
  // Base47 is what a module starts with, so the item's request for Base48 has been taken back.
  EXPECT_EQ(m.moduleMinBase, BaseVersion::Base47);
  EXPECT_TRUE(m.moduleHelpers.empty());
  // The type variables the failed item drew are handed out again.
  EXPECT_EQ(cg.getFreshTypeVariable(), "b");
}

TEST(HandleCGExc, SuccessMergesInPlace) {
  CodeGen cg = makeGen();
  cg.line("a");
  cg.export_(ToplevelSection{}, "x");
  // Documented both before and inside the item, to show which text survives the merge.
  const HaddockSection sec = Section{NamedSection::MethodSection};
  cg.addSectionFormattedDocs(sec, "earlier");
  cg.handleCGExc([&](const CGError&) { cg.line("handler"); },
                 [&] {
                   cg.line("b");
                   cg.export_(ToplevelSection{}, "y");
                   cg.addSectionFormattedDocs(sec, " later");
                   cg.registerNSDependency("GLib");
                   // A helper asked for again, here or by a nested item, is kept
                   // once.
                   cg.addModuleHelper("gi'h", "gi'h = ()\n");
                   cg.handleCGExc([](const CGError&) {},
                                  [&] { cg.addModuleHelper("gi'h", "gi'h = ()\n"); });
                   EXPECT_EQ(cg.getFreshTypeVariable(), "a");
                 });
  cg.addModuleHelper("gi'h", "gi'h = ()\n");
  const ModuleInfo& m = cg.moduleInfo();
  EXPECT_EQ(m.moduleCode, lines({"a", "b"}));
  ASSERT_EQ(m.moduleExports.size(), 2u);
  EXPECT_EQ(m.moduleExports[1].exportSymbol, "y");
  // On a merge the text already in the enclosing record wins and the nested text for that section
  // is dropped. This differs from two calls on the same record, which append, as
  // SectionsFlagsBaseAndPragmas shows.
  EXPECT_EQ(m.sectionDocs.at(sec), "earlier");
  EXPECT_EQ(m.moduleDeps, std::set<std::string>{"GLib"});
  EXPECT_EQ(m.moduleHelpers, (std::map<std::string, std::string>{{"gi'h", "gi'h = ()\n"}}));
  // Success also hands type variables back: the a drawn inside the item is drawn again here.
  EXPECT_EQ(cg.getFreshTypeVariable(), "a");
}

TEST(HandleCGExc, NestedHandlersAndResults) {
  CodeGen cg = makeGen();
  // The value of handleCGExc is that of the body, or of the handler if the body failed. Here the
  // inner handler's 7 becomes inner, the outer body returns it, and the -1 of the outer handler
  // would show that the error had travelled too far.
  const int r = cg.handleCGExc([&](const CGError&) { return -1; },
                               [&] {
                                 cg.line("outer 1");
                                 const int inner = cg.handleCGExc(
                                     [&](const CGError& e) {
                                       cg.line("inner handler: " + e.message());
                                       return 7;
                                     },
                                     [&]() -> int {
                                       cg.line("inner body");
                                       // This call throws, so the lambda has no return statement
                                       // to deduce int from and needs its return type spelled out.
                                       notImplementedError("deep");
                                     });
                                 cg.line("outer 2");
                                 return inner;
                               });
  EXPECT_EQ(r, 7);
  // The line "inner body" is gone while "outer 1" stays. The handler's text reads just "deep",
  // because message() carries no "Not implemented" prefix.
  EXPECT_EQ(cg.moduleInfo().moduleCode, lines({"outer 1", "inner handler: deep", "outer 2"}));
}

TEST(HandleCGExc, FailedInnerRunTakesOutOnlyWhatItAdded) {
  // Dependencies, imports, helpers and foreign imports go into the module's
  // record at once: a failed run inside a successful one must take out what
  // it added, and only that, however deep it added it; what was there
  // before it, asked for again inside it, stays.
  CodeGen cg = makeGen();
  cg.group([&] {
    cg.registerNSDependency("GLib");
    cg.addModuleHelper("gi'kept", "gi'kept = ()\n");
    // The first claim of a name gives true; the same claim repeated in the failing run below gives
    // false, and must not cause the entry to be removed with that run.
    EXPECT_TRUE(cg.claimForeignImport("imp", "sym", "IO ()"));
    cg.handleCGExc(
        [](const CGError&) {},
        [&] {
          cg.registerNSDependency("GLib");
          cg.addModuleHelper("gi'kept", "gi'kept = ()\n");
          cg.indent([&] {
            cg.registerNSDependency("Gio");
            cg.qualified(toModulePath("GObject.Objects.Object"), Name{"GObject", "Object"});
            cg.addModuleHelper("gi'lost", "gi'lost = ()\n");
            EXPECT_FALSE(cg.claimForeignImport("imp", "sym", "IO ()"));
            EXPECT_TRUE(cg.claimForeignImport("lost", "other", "IO ()"));
            // A submodule's record is its own, whatever its runs do.
            cg.submodule(toModulePath("Inner"), [&] {
              // A submodule without code is not added in the first place. This line gives Inner
              // some, so that the empty submodules at the end can only come from the failure of
              // the item around it.
              cg.line("x");
              cg.group([&] { cg.registerNSDependency("Pango"); });
              cg.handleCGExc([](const CGError&) {},
                             [&] {
                               cg.registerNSDependency("Atk");
                               missingInfoError("inner");
                             });
              // Pango arrives from the group that succeeded, Atk went with the run that failed,
              // and the GLib and Gio of the enclosing module do not show here.
              EXPECT_EQ(cg.getDeps(), std::set<std::string>{"Pango"});
            });
            // GObject was not registered by name: the call to qualified added it, since that
            // module lies in another namespace.
            EXPECT_EQ(cg.getDeps(), (std::set<std::string>{"GLib", "GObject", "Gio"}));
          });
          missingInfoError("gone");
        });
    // A trial run leaves nothing either.
    EXPECT_FALSE(cg.errorOf([&] { cg.registerNSDependency("Gdk"); }).has_value());
    // errorOf reported no error and Gdk is gone all the same, so its body's effects are dropped on
    // success as well as on failure.
    EXPECT_EQ(cg.getDeps(), std::set<std::string>{"GLib"});
    // The name is free again, for another symbol.
    EXPECT_TRUE(cg.claimForeignImport("lost", "third", "IO ()"));
    cg.line("y");
  });
  const ModuleInfo& m = cg.moduleInfo();
  EXPECT_EQ(m.moduleDeps, std::set<std::string>{"GLib"});
  EXPECT_TRUE(m.qualifiedImports.empty());
  EXPECT_EQ(m.moduleHelpers, (std::map<std::string, std::string>{{"gi'kept", "gi'kept = ()\n"}}));
  ASSERT_EQ(m.foreignImports.size(), 2u);
  EXPECT_EQ(m.foreignImports.at("imp").symbol, "sym");
  EXPECT_EQ(m.foreignImports.at("lost").symbol, "third");
  EXPECT_TRUE(m.submodules.empty());
}

TEST(HandleCGExc, IndentOfAFailedItemLeavesNothing) {
  CodeGen cg = makeGen();
  cg.handleCGExc([&](const CGError&) {},
                 [&] {
                   // Neither the line nor the indented block meant to hold it may remain.
                   cg.indent([&] {
                     cg.line("x");
                     missingInfoError("m");
                   });
                 });
  EXPECT_TRUE(cg.moduleInfo().moduleCode.empty());
}

TEST(HandleCGExc, FailureInsideABlockCutsBackOnlyTheFailedItem) {
  // Boot code, exports and the code of a handled item are appended in place
  // to the enclosing record; a failure must cut back exactly what the item
  // added, also when it fails inside blocks, and keep what came before and
  // what the successful items beside it added.
  CodeGen cg = makeGen();
  // bline writes the line to the module code and to the boot code, which is why "boot 0" is
  // expected in both texts below.
  cg.bline("boot 0");
  cg.exportDecl("E0");
  cg.group([&] {
    cg.line("kept");
    cg.handleCGExc([](const CGError&) {},
                   [&] {
                     cg.line("ok");
                     cg.exportDecl("E1");
                     cg.hsBoot([&] { cg.line("boot 1"); });
                   });
    // Unlike the item before it, this one fails two blocks deep, after adding code, an export and
    // a boot line at different levels. The lists must shrink to their length at its start, keeping
    // "ok", E1 and "boot 1" from its neighbour.
    cg.handleCGExc([&](const CGError&) { cg.line("handled"); },
                   [&] {
                     cg.line("lost");
                     cg.exportDecl("Lost");
                     cg.cppIf(CPPOverloading{}, [&] {
                       cg.bline("lost boot");
                       cg.indent([&] {
                         cg.export_(ToplevelSection{}, "lost");
                         missingInfoError("late");
                       });
                     });
                   });
    cg.exportDecl("E2");
  });
  const ModuleInfo& m = cg.moduleInfo();
  // The empty line at the end comes from group, which puts a blank line after its block.
  EXPECT_EQ(codeToText(m.moduleCode), "boot 0\nkept\nok\nhandled\n\n");
  EXPECT_EQ(codeToText(m.bootCode), "boot 0\nboot 1\n");
  std::vector<std::string> exports;
  for (const Export& e : m.moduleExports) exports.push_back(e.exportSymbol);
  EXPECT_EQ(exports, (std::vector<std::string>{"E0", "E1", "E2"}));
}

TEST(HandleCGExc, FatalErrorsAreNotCaught) {
  CodeGen cg = makeGen();
  cg.line("kept");
  const std::string msg = test::fatalMessage([&] {
    cg.handleCGExc([&](const CGError&) { cg.line("handler"); },
                   [&] {
                     cg.line("x");
                     // Raises a fatal error rather than a CGError, so the handler is skipped and
                     // the error leaves handleCGExc. The item's line is still cut.
                     terror("boom");
                   });
  });
  EXPECT_NE(msg.find("boom"), std::string::npos);
  // The state is the one at entry, not a half-built scratch record.
  EXPECT_EQ(cg.moduleInfo().moduleCode, lines({"kept"}));
}

TEST(Runners, EscapingCGErrorIsTheImpossible) {
  const std::string msg = test::fatalMessage([] {
    // The runner expects its body to have handled each CGError. One that gets this far is turned
    // into a fatal error naming the namespace and the module.
    genCode(gtkConfig(), nullptr, toModulePath("Gtk"), [](CodeGen&) { notImplementedError("x"); });
  });
  EXPECT_EQ(msg,
            "unwrapCodeGen:: The impossible happened! In the generation of the namespace Gtk, an "
            "error escaped from the module GI.Gtk: Not implemented: x");
  // An error that leaves a submodule names the innermost one, not the
  // module the generation started from.
  const std::string fromSubmodule = test::fatalMessage([] {
    genCode(gtkConfig(), nullptr, toModulePath("Gtk"), [](CodeGen& cg) {
      cg.submodule(toModulePath("Objects"), [&] {
        cg.submodule(toModulePath("Window"), [&] { cg.indent([&] { badIntroError("no type"); }); });
      });
    });
  });
  EXPECT_EQ(fromSubmodule,
            "unwrapCodeGen:: The impossible happened! In the generation of the namespace Gtk, an "
            "error escaped from the module GI.Gtk.Objects.Window: Bad introspection data: no type");
  // evalCodeGen gives back the body's own result together with the finished module.
  auto [result, module] = evalCodeGen(gtkConfig(), nullptr, toModulePath("Gtk"), [](CodeGen& cg) {
    cg.line("l");
    return cg.currentModule();
  });
  EXPECT_EQ(result, "GI.Gtk");
  EXPECT_EQ(module.moduleCode, lines({"l"}));
}

TEST(PrintCGError, PrefixesAndLines) {
  CodeGen cg = makeGen();
  // The newline at the end of the message adds no empty third line to the comment.
  cg.printCGError(CGError{CGErrorMissingInfo{"x\ny\n"}});
  cg.printCGError(CGError{CGErrorNotImplemented{"n"}});
  Code expected;
  expected.push_back(Comment{{"Missing info: x", "y"}});
  expected.push_back(Comment{{"Not implemented: n"}});
  EXPECT_EQ(cg.moduleInfo().moduleCode, expected);
  // show gives the constructor form, not the readable prefix that printCGError writes.
  EXPECT_EQ(show(CGError{CGErrorBadIntrospectionInfo{"b"}}), "CGErrorBadIntrospectionInfo \"b\"");
}

TEST(TypeVariables, FreshSequenceSkipsMThenIndexes) {
  CodeGen cg = makeGen();
  // One name is drawn first, so that the sequence below starting at a proves that the reset took
  // effect.
  cg.getFreshTypeVariable();
  cg.resetTypeVariableScope();
  std::string all;
  for (int i = 0; i < 27; ++i) all += cg.getFreshTypeVariable() + " ";
  // The alphabet without m gives 25 names, so the 26th and 27th draws start the indexed ones with
  // a0 and a1.
  EXPECT_EQ(all, "a b c d e f g h i j k l n o p q r s t u v w x y z a0 a1 ");
  // Inside a nested run the names drawn are drawn again after it.
  cg.resetTypeVariableScope();
  cg.group([&] { EXPECT_EQ(cg.getFreshTypeVariable(), "a"); });
  EXPECT_EQ(cg.getFreshTypeVariable(), "a");
}

// ---------------------------------------------------------------------------
// Context.

std::shared_ptr<const APIMap> apisWith(const std::string& ns, const std::string& name) {
  // A single constant is enough, as the tests check whether a name is found and what kind of API
  // it is, not its value.
  auto apis = std::make_shared<APIMap>();
  apis->emplace(Name{ns, name}, API(APIConst{Constant{.constantType = basic(BasicType::TInt),
                                                      .constantValue = "1",
                                                      .constantCType = "X"}}));
  return apis;
}

TEST(Context, Lookups) {
  CodeGen cg(makeCodeGenConfig(gtkConfig(), apisWith("Gtk", "X")), toModulePath("Gtk"));
  EXPECT_TRUE(cg.findAPIByName(Name{"Gtk", "X"}).is<APIConst>());
  // Comparing addresses shows that both lookups lead to the same entry of the map rather than to
  // copies.
  EXPECT_EQ(cg.findAPI(interfaceType("Gtk", "X")), &cg.findAPIByName(Name{"Gtk", "X"}));
  // A basic type has no API, which is an ordinary null answer. An interface type whose name is not
  // in the map is fatal instead, as the next check shows.
  EXPECT_EQ(cg.findAPI(basic(BasicType::TInt)), nullptr);
  EXPECT_NE(test::fatalMessage([&] {
              cg.findAPI(interfaceType("Gtk", "Missing"));
            }).find("couldn't find API description for Gtk.Missing"),
            std::string::npos);
  EXPECT_NE(test::fatalMessage([&] {
              // getAPI requires an API to exist, so a type without one, such as a list, is fatal
              // here.
              cg.getAPI(TGList{basic(BasicType::TUTF8)});
            }).find("Could not resolve type \"GLib.List<utf8>\"."),
            std::string::npos);
  EXPECT_EQ(cg.loadedAPICaches().c2hMap, nullptr);
}

TEST(Context, RecurseWithAPIs) {
  CodeGen cg(makeCodeGenConfig(gtkConfig(), apisWith("Gtk", "X")), toModulePath("Gtk"));
  cg.line("before");
  // Holds Gdk.Y but not Gtk.X, so finding Gtk.X again afterwards shows that the first map was put
  // back.
  const auto other = apisWith("Gdk", "Y");
  cg.recurseWithAPIs(other, [&] {
    EXPECT_EQ(&cg.getAPIs(), other.get());
    EXPECT_EQ(cg.config().modName, "Gtk");
    // Drawn again after the call returns, so recurseWithAPIs gives type variables back just like
    // the other nested runs.
    EXPECT_EQ(cg.getFreshTypeVariable(), "a");
    cg.line("inside");
  });
  EXPECT_EQ(cg.getAPIs().count(Name{"Gtk", "X"}), 1u);
  EXPECT_EQ(cg.getFreshTypeVariable(), "a");
  // The inner line follows directly, with no block or blank line around it.
  EXPECT_EQ(cg.moduleInfo().moduleCode, lines({"before", "inside"}));
  // A failure inside passes through, and the configuration comes back.
  cg.handleCGExc([](const CGError&) {},
                 [&] { cg.recurseWithAPIs(other, [] { notImplementedError("x"); }); });
  EXPECT_EQ(cg.getAPIs().count(Name{"Gtk", "X"}), 1u);
}

TEST(Context, ConfigTextForm) {
  EXPECT_EQ(show(Config{"Gtk", "3.0", "demo-gtk-bindings", "4.0.\"1", false, nullptr}),
            "Config {modName = \"Gtk\", modVersion = \"3.0\", ghcPkgName = \"demo-gtk-bindings\", "
            "ghcPkgVersion = \"4.0.\\\"1\", verbose = False, overrides = " +
                show(defaultOverrides) + "}");
  auto ov = std::make_shared<Overrides>();
  ov->cabalPkgVersion = "1.2";
  // Precedence 11 is that of a function argument in Haskell's Show, so the record text has to come
  // out in parentheses.
  const std::string shown = showPrec(11, Config{"A", "", "", "", true, ov});
  EXPECT_EQ(shown.front(), '(');
  EXPECT_NE(shown.find("verbose = True, overrides = " + show(*ov) + "})"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Emitters.

TEST(Emitters, BlocksAndBootCode) {
  CodeGen cg = makeGen();
  // An empty group still leaves its block and a blank line, and an empty comment leaves an empty
  // Comment; the expected code below starts with these.
  cg.group([] {});
  cg.comment("");
  cg.cppIf(CPPOverloading{}, [&] {
    cg.line("x");
    cg.export_(ToplevelSection{}, "x");
  });
  cg.export_(ToplevelSection{}, "y");
  // These lines go to the boot code alone and carry no guard, because the cppIf above has already
  // ended.
  cg.hsBoot([&] {
    cg.line("b1");
    cg.line("b2");
    cg.line("b3");
  });
  const ModuleInfo& m = cg.moduleInfo();
  Code expected;
  expected.push_back(Group{Box<Code>(Code{})});
  expected.push_back(Line{});
  expected.push_back(Comment{});
  expected.push_back(cpp("defined(ENABLE_OVERLOADING)", lines({"x"})));
  expected.push_back(Line{});
  EXPECT_EQ(m.moduleCode, expected);
  EXPECT_EQ(m.bootCode, lines({"b1", "b2", "b3"}));
  ASSERT_EQ(m.moduleExports.size(), 2u);
  EXPECT_EQ(m.moduleExports[0].exportGuards,
            std::vector<CPPConditional>{CPPIf{"defined(ENABLE_OVERLOADING)"}});
  EXPECT_TRUE(m.moduleExports[1].exportGuards.empty());
  // The conditions in force are kept as a stack in the state, which must be empty again once cppIf
  // returns.
  EXPECT_TRUE(cg.state().cgsCPPConditionals.empty());
}

TEST(Emitters, NestedConditionsAndBootLines) {
  CodeGen cg = makeGen();
  // The version check is the outer condition and overloading the inner one. The test follows how
  // that order shows up in the module code, the boot code and the export guards.
  cg.cppIf(CPPMinVersion{"g", 2, 0, 0}, [&] {
    cg.cppIf(CPPOverloading{}, [&] {
      cg.bline("t");
      cg.exportDecl("T");
    });
  });
  const std::string g1 = "defined(ENABLE_OVERLOADING)";
  const std::string g2 = "MIN_VERSION_g(2,0,0)";
  const ModuleInfo& m = cg.moduleInfo();
  // Each cppIf is followed by a blank line, so the inner one leaves its blank line inside the
  // outer block.
  Code inner;
  inner.push_back(cpp(g1, lines({"t"})));
  inner.push_back(Line{});
  Code expected;
  expected.push_back(cpp(g2, std::move(inner)));
  expected.push_back(Line{});
  EXPECT_EQ(m.moduleCode, expected);
  Code boot;
  // In the boot code the nesting is the reverse of the module code: the inner condition g1 ends up
  // outside and g2 inside, with no blank lines added.
  boot.push_back(cpp(g1, Code{cpp(g2, lines({"t"}))}));
  EXPECT_EQ(m.bootCode, boot);
  // The inner condition first.
  EXPECT_EQ(m.moduleExports[0].exportGuards, (std::vector<CPPConditional>{CPPIf{g1}, CPPIf{g2}}));
}

// ---------------------------------------------------------------------------
// Module tree.

TEST(Submodule, TreeShapeAndMergeOrder) {
  CodeGen cg = makeGen();
  // An empty path opens no submodule; the body writes to the current module.
  cg.submodule(ModulePath{}, [&] { cg.line("in root"); });
  cg.submodule(toModulePath("Constants"), [&] { cg.line("a"); });
  // Opening the same submodule again adds to it, but the later code goes in front, so b is
  // expected before a.
  cg.submodule(toModulePath("Constants"), [&] {
    cg.line("b");
    cg.export_(ToplevelSection{}, "b");
  });
  // Exports and dependencies without code: the submodule is not added.
  cg.submodule(toModulePath("Empty"), [&] {
    cg.export_(ToplevelSection{}, "lost");
    cg.registerNSDependency("GLib");
  });
  // Keep overrides the rule shown just above, so Callbacks is added although it has no code.
  cg.submodule(
      toModulePath("Callbacks"), [] {}, EmptySubmodule::Keep);
  // A dotted path makes one level for each part. Objects has no code of its own and is kept
  // because Window below it has some.
  cg.submodule(toModulePath("Objects.Window"), [&] {
    cg.line("w");
    EXPECT_EQ(cg.currentModule(), "GI.Gtk.Objects.Window");
    EXPECT_TRUE(cg.state().cgsCPPConditionals.empty());
  });
  // A single path part containing a dot. The submodule is filed under the raw key "foo.bar", while
  // its module path is split and capitalised to Gtk.Foo.Bar.
  cg.submodule(ModulePath{{"foo.bar"}}, [&] { cg.line("fb"); });

  const ModuleInfo& m = cg.moduleInfo();
  EXPECT_EQ(m.moduleCode, lines({"in root"}));
  EXPECT_EQ(m.submodules.at("Constants").moduleCode, lines({"b", "a"}));
  EXPECT_EQ(m.submodules.at("Constants").modulePath, toModulePath("Gtk.Constants"));
  EXPECT_FALSE(m.submodules.contains("Empty"));
  EXPECT_TRUE(m.submodules.at("Callbacks").moduleCode.empty());
  const ModuleInfo& objects = m.submodules.at("Objects");
  EXPECT_TRUE(objects.moduleCode.empty());
  EXPECT_EQ(objects.submodules.at("Window").moduleCode, lines({"w"}));
  EXPECT_EQ(m.submodules.at("foo.bar").modulePath, toModulePath("Gtk.Foo.Bar"));
}

TEST(Submodule, ConditionsInsideGuardedBlockStartEmpty) {
  CodeGen cg = makeGen();
  cg.cppIf(CPPOverloading{}, [&] {
    // The guard surrounds code of the enclosing module. S is a module of its own, so its exports
    // must not inherit the condition.
    cg.submodule(toModulePath("S"), [&] {
      cg.export_(ToplevelSection{}, "s");
      cg.line("s");
    });
  });
  EXPECT_TRUE(cg.moduleInfo().submodules.at("S").moduleExports[0].exportGuards.empty());
}

TEST(ModuleSettings, SectionsFlagsBaseAndPragmas) {
  CodeGen cg = makeGen();
  const HaddockSection sec = NamedSubsection{NamedSection::PropertySection, "x"};
  cg.addSectionFormattedDocs(sec, "A");
  cg.addSectionFormattedDocs(sec, "B");
  // The two adds append, giving AB, and this puts C in front: CAB.
  cg.prependSectionFormattedDocs(sec, "C");
  EXPECT_EQ(cg.moduleInfo().sectionDocs.at(sec), "CAB");

  cg.setModuleFlags({ModuleFlag::ImplicitPrelude});
  // Setting flags replaces the earlier set, so an empty set clears it.
  cg.setModuleFlags({});
  EXPECT_TRUE(cg.moduleInfo().moduleFlags.empty());

  cg.setModuleMinBase(BaseVersion::Base48);
  // The minimum base version can only rise: asking for Base47 after Base48 changes nothing.
  cg.setModuleMinBase(BaseVersion::Base47);
  EXPECT_EQ(cg.moduleInfo().moduleMinBase, BaseVersion::Base48);

  cg.addLanguagePragma("DataKinds");
  cg.setLanguagePragmas({"ViewPatterns", "PatternSynonyms", "ViewPatterns"});
  cg.addLanguagePragma("TypeApplications");
  EXPECT_EQ(languagePragmaLine(cg.moduleInfo().modulePragmas),
            "{-# LANGUAGE PatternSynonyms, TypeApplications, ViewPatterns #-}\n");
  // A nested run cannot take a pragma away.
  cg.group([&] { cg.setLanguagePragmas({}); });
  EXPECT_EQ(cg.moduleInfo().modulePragmas.size(), 3u);
}

TEST(Qualified, ImportsAndDependencies) {
  CodeGen cg = makeGen(toModulePath("Gtk.Objects.Window"));
  // A name from the current module stays bare and needs no import.
  EXPECT_EQ(cg.qualified(toModulePath("Gtk.Objects.Window"), Name{"Gtk", "Window"}), "Window");
  EXPECT_TRUE(cg.moduleInfo().qualifiedImports.empty());
  // The Objects part is left out of the qualifier, so Gtk.Objects.Widget gives Gtk.Widget. The
  // import is recorded with the full path, but being in the same namespace it adds no dependency.
  EXPECT_EQ(cg.qualified(toModulePath("Gtk.Objects.Widget"), Name{"Gtk", "Widget"}),
            "Gtk.Widget.Widget");
  EXPECT_TRUE(cg.getDeps().empty());
  EXPECT_EQ(cg.qualified(toModulePath("GObject.Objects.Object"), Name{"GObject", "Object"}),
            "GObject.Object.Object");
  // Asked for twice, to show that a repeated reference gives the same name and a single import.
  EXPECT_EQ(cg.qualified(toModulePath("GObject.Objects.Object"), Name{"GObject", "Object"}),
            "GObject.Object.Object");
  EXPECT_EQ(cg.qualified(toModulePath("Gtk.Enums"), Name{"Gtk", "Align"}), "Gtk.Enums.Align");
  EXPECT_EQ(cg.getDeps(), std::set<std::string>{"GObject"});
  EXPECT_EQ(cg.moduleInfo().qualifiedImports,
            (std::set<ModulePath>{toModulePath("GObject.Objects.Object"), toModulePath("Gtk.Enums"),
                                  toModulePath("Gtk.Objects.Widget")}));
  // Inside a nested run the same-module test still holds.
  cg.indent([&] {
    EXPECT_EQ(cg.qualified(toModulePath("Gtk.Objects.Window"), Name{"Gtk", "Window"}), "Window");
  });
}

TEST(Qualified, DependenciesReadFromInsideNestedRuns) {
  // Nested runs start from an empty record; what the module already depends
  // on must still show, and a submodule's record is its own.
  CodeGen cg = makeGen();
  cg.registerNSDependency("GLib");
  cg.group([&] {
    cg.registerNSDependency("Gio");
    cg.indent([&] {
      cg.registerNSDependency("GObject");
      // The list joins what all three levels registered, although the two outer runs have not yet
      // been merged.
      EXPECT_EQ(cg.getDeps(), (std::set<std::string>{"GLib", "Gio", "GObject"}));
      cg.submodule(toModulePath("Inner"), [&] {
        EXPECT_TRUE(cg.getDeps().empty());
        cg.registerNSDependency("Pango");
        cg.line("x");
        cg.group([&] { EXPECT_EQ(cg.getDeps(), std::set<std::string>{"Pango"}); });
      });
      EXPECT_EQ(cg.getDeps(), (std::set<std::string>{"GLib", "Gio", "GObject"}));
    });
  });
  cg.handleCGExc([](const CGError&) {},
                 [&] {
                   cg.registerNSDependency("Atk");
                   missingInfoError("gone");
                 });
  EXPECT_EQ(cg.getDeps(), (std::set<std::string>{"GLib", "Gio", "GObject"}));
  EXPECT_EQ(cg.moduleInfo().submodules.at("Inner").moduleDeps, std::set<std::string>{"Pango"});
}

TEST(Qualified, ModulePathHoldsThroughNestedRunsAndFailures) {
  // A nested record borrows the enclosing path for the run and hands it
  // back, also when the run fails; a submodule opened inside a nested run
  // builds on that path.
  CodeGen cg = makeGen(toModulePath("Gtk.Objects"));
  cg.handleCGExc([](const CGError&) {},
                 [&] {
                   cg.indent([&] {
                     EXPECT_EQ(cg.currentModule(), "GI.Gtk.Objects");
                     cg.submodule(toModulePath("Window"), [&] {
                       EXPECT_EQ(cg.currentModule(), "GI.Gtk.Objects.Window");
                       // The error passes through a group, a submodule and an indent before it is
                       // caught, and each of them has to restore the path on the way out.
                       cg.group([&] { notImplementedError("deep"); });
                     });
                   });
                 });
  EXPECT_EQ(cg.moduleInfo().modulePath, toModulePath("Gtk.Objects"));
  cg.group([&] {
    cg.submodule(toModulePath("Window"), [&] { cg.line("w"); });
    EXPECT_EQ(cg.qualified(toModulePath("Gtk.Objects"), Name{"Gtk", "Objects"}), "Objects");
  });
  EXPECT_EQ(cg.moduleInfo().modulePath, toModulePath("Gtk.Objects"));
  EXPECT_EQ(cg.moduleInfo().submodules.at("Window").modulePath, toModulePath("Gtk.Objects.Window"));
}

TEST(ModuleTree, TransitiveDepsAndMinBase) {
  ModuleInfo root = emptyModule(toModulePath("Gtk"));
  root.moduleDeps = {"GLib"};
  ModuleInfo a = emptyModule(toModulePath("Gtk.A"));
  a.moduleDeps = {"GObject", "GLib"};
  ModuleInfo b = emptyModule(toModulePath("Gtk.A.B"));
  ModuleInfo c = emptyModule(toModulePath("Gtk.A.B.C"));
  c.moduleMinBase = BaseVersion::Base48;
  c.moduleDeps = {"Gio"};
  // Checked while root has no children, so that the rise to Base48 below can only come from the
  // tree.
  EXPECT_EQ(minBaseVersion(root), BaseVersion::Base47);
  // The tree is put together from the innermost module outwards, because each module is moved into
  // its parent and must be complete by then.
  b.submodules.emplace("C", std::move(c));
  a.submodules.emplace("B", std::move(b));
  root.submodules.emplace("A", std::move(a));
  // Only C, three levels down, asks for Base48. B sets nothing itself and must not stop the
  // search.
  EXPECT_EQ(minBaseVersion(root), BaseVersion::Base48);
  EXPECT_EQ(transitiveModuleDeps(root), (std::set<std::string>{"GLib", "GObject", "Gio"}));
  EXPECT_EQ(showBaseVersion(BaseVersion::Base48), "4.8");
}

TEST(ModuleRecords, OrdersOfSectionsAndExports) {
  const Export plain{ExportSymbol{ToplevelSection{}}, "f", {}};
  const Export guarded{ExportSymbol{ToplevelSection{}}, "f", {CPPIf{"c"}}};
  // Type and symbol are equal here, so the guards decide, and an export without guards sorts
  // first. A std::set therefore keeps both forms.
  EXPECT_LT(plain, guarded);
  EXPECT_EQ((std::set<Export>{plain, guarded, plain}.size()), 2u);
  // The export's type is compared before its symbol, so f at top level precedes a in a section.
  EXPECT_LT(guarded, (Export{ExportSymbol{Section{NamedSection::MethodSection}}, "a", {}}));
  EXPECT_LT((Export{ExportTypeDecl{}, "z", {}}), (Export{ExportModule{}, "a", {}}));
  // The kind of section comes first: a plain Section precedes a NamedSubsection even though the
  // signal section itself sorts after the method section.
  EXPECT_LT(HaddockSection(Section{NamedSection::SignalSection}),
            HaddockSection(NamedSubsection{NamedSection::MethodSection, ""}));
  EXPECT_LT(HaddockSection(NamedSubsection{NamedSection::MethodSection, "z"}),
            HaddockSection(NamedSubsection{NamedSection::PropertySection, "a"}));
  // Names compare by character code and not by alphabet, so capital Z comes before small a.
  EXPECT_LT(HaddockSection(NamedSubsection{NamedSection::MethodSection, "Zed"}),
            HaddockSection(NamedSubsection{NamedSection::MethodSection, "abc"}));
  EXPECT_LT(HaddockSection(NamedSubsection{NamedSection::MethodSection, "ab"}),
            HaddockSection(NamedSubsection{NamedSection::MethodSection, "abc"}));
  // A missing anchor sorts before one that is present, like Nothing before Just.
  EXPECT_LT((Subsection{"t", std::nullopt, std::nullopt}), (Subsection{"t", "a", std::nullopt}));
  // The text follows Haskell's record syntax. A constructor without arguments stands bare, while
  // one with arguments gets parentheses, as the next check shows for NamedSubsection.
  EXPECT_EQ(show(guarded),
            "Export {exportType = ExportSymbol ToplevelSection, exportSymbol = \"f\", "
            "exportGuards = [CPPIf \"c\"]}");
  EXPECT_EQ(show(Export{ExportSymbol{NamedSubsection{NamedSection::FlagSection, "x"}}, "", {}}),
            "Export {exportType = ExportSymbol (NamedSubsection FlagSection \"x\"), "
            "exportSymbol = \"\", exportGuards = []}");
  EXPECT_EQ(show(Subsection{"t", "a:t", std::nullopt}),
            "Subsection {subsectionTitle = \"t\", subsectionAnchor = Just \"a:t\", "
            "subsectionDoc = Nothing}");
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
