// Who frees what, at run time: the namespace of tests/haskell/ownership/
// (Own-1.0.gir, generated as the command generates it, with the GObject
// fixture beside it) compiled by GHC against the stand-in of the run-time
// library with the program OwnMain.hs, and run against its C side (own.c)
// under the sanitizers (tests/GeneratedRun.h). Arrays C fills in the
// caller's memory with strings and objects it keeps or hands over, arrays
// it rewrites there, blocks of GValues lent and rewritten, an iterator
// whose outs C leaves NULL at its end, outs C leaves unwritten, handlers
// whose outs C does not want and handlers given an empty GValue: a free of
// memory that was not the wrapper's, a double free, a write through NULL,
// a leak or a critical warning of GLib fails the run, and so does a value
// the program did not expect. (The same namespace generated as the
// generator once wrote it failed each part of the run.)
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GeneratedRun.h"
#include "HaskellParse.h"
#include "codegen/ModuleTree.h"
#include "fuzz/GenerationHarness.h"
#include "setup/ConfigModule.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

namespace fs = std::filesystem;

const fs::path kHere = fs::path(CORVANE_FIXTURES_DIR) / ".." / "haskell" / "ownership";

std::vector<ModuleText> namespaceFiles(const std::string& ns, const ModuleInfo& root) {
  std::vector<ModuleText> texts = moduleTexts(root);
  texts.push_back(
      {"GI/" + ns + "/Config.hs", configModuleText(ns, std::nullopt, listModuleTree(root))});
  return texts;
}

const ModuleText* findText(const std::vector<ModuleText>& texts, const std::string& file) {
  for (const ModuleText& t : texts)
    if (t.file == file) return &t;
  return nullptr;
}

// The files of the tree of the namespace of the document beside this
// run's programs, and of the GObject fixture's, which it imports from.
std::vector<ModuleText> documentFiles(const std::string& gir) {
  const fuzz::GeneratedNamespace generated = fuzz::generateDocumentTree(readFileBytes(kHere / gir));
  std::vector<ModuleText> texts = namespaceFiles(generated.ns, generated.tree);
  for (ModuleText& t : namespaceFiles("GObject", fuzz::gobjectFixtureTree()))
    texts.push_back(std::move(t));
  return texts;
}

// The same, with the namespace of a second document beside this run's
// programs loaded with the first, whose types it takes, and its tree's
// files too.
std::vector<ModuleText> documentFilesBeside(const std::string& gir, const std::string& beside) {
  GIRInfo other = fuzz::readCompletedNamespace(readFileBytes(kHere / beside), beside);
  fuzz::layOutWith(other, &fuzz::gobjectFixture());
  GIRInfo main = fuzz::readCompletedNamespace(readFileBytes(kHere / gir), gir);
  fuzz::layOutWith(main, &fuzz::gobjectFixture());
  const std::string ns = main.girNSName;
  const std::string otherNs = other.girNSName;
  const ModuleInfo tree = genNamespaceTree(Config{ns, "1.0", "gi-fuzz", "1.0", false, nullptr},
                                           filterAPIs(defaultOverrides, std::move(main),
                                                      {fuzz::gobjectFixture(), other}))
                              .tree;
  const ModuleInfo otherTree =
      genNamespaceTree(Config{otherNs, "1.0", "gi-fuzz", "1.0", false, nullptr},
                       filterAPIs(defaultOverrides, std::move(other), {fuzz::gobjectFixture()}))
          .tree;
  std::vector<ModuleText> texts = namespaceFiles(ns, tree);
  for (ModuleText& t : namespaceFiles(otherNs, otherTree)) texts.push_back(std::move(t));
  for (ModuleText& t : namespaceFiles("GObject", fuzz::gobjectFixtureTree()))
    texts.push_back(std::move(t));
  return texts;
}

// A run of what C keeps: the namespace's files compiled with the program
// `main` and its C side, linked with the C libraries named, and
// run with every part. A sanitizer's report, a critical warning, a leak, a
// fault either side found or a run that did not finish fails it.
void expectKeptAsLongAsUsed(
    const std::vector<ModuleText>& texts, const std::string& main, const std::string& c,
    const std::vector<std::string>& libraries, bool display = false,
    const std::vector<std::string>& ghcFlags = {},
    const std::function<void(const FixtureBuild&)>& more = [](const FixtureBuild&) {}) {
  TempDir dir;
  FixtureProgram program;
  program.sources = texts;
  program.sources.push_back({"RunParts.hs", readFileBytes(kHere / "RunParts.hs")});
  program.main = kHere / main;
  program.cSources = {kHere / c};
  program.cLibraries = libraries;
  program.leakSuppressions = kHere / "lsan-suppressions.txt";
  program.display = display;
  program.ghcFlags = ghcFlags;
  program.name = fs::path(c).stem().string() + "-run";
  const FixtureBuild built = buildFixtureProgram(program, dir.path());
  ASSERT_EQ(built.failure, "");

  const FixtureRun run = runFixtureProgram(built);
  EXPECT_EQ(run.failures(), "");
  EXPECT_EQ(run.output.find("FAULT"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("C used nothing after its owner freed it"), std::string::npos)
      << run.output;
  // The figures of the parts that measure what the wrappers keep.
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("growth: ")) std::cout << line << "\n";
  more(built);
}

TEST(OwnershipRun, WrappersAndMarshallersFreeWhatTheyOwn) {
  const std::vector<ModuleText> texts = documentFiles("Own-1.0.gir");
  const ModuleText* functions = findText(texts, "GI/Own/Functions.hs");
  ASSERT_NE(functions, nullptr);
  // A block of structures that hold a string cannot be rewritten from
  // byte copies of the caller's: refused, not run.
  EXPECT_NE(functions->text.find("-- XXX Could not generate function rewrite_labels"),
            std::string::npos);

  TempDir dir;
  FixtureProgram program;
  program.sources = texts;
  program.main = kHere / "OwnMain.hs";
  program.cSources = {kHere / "own.c"};
  program.leakSuppressions = kHere / "lsan-suppressions.txt";
  program.name = "own-run";
  const FixtureBuild built = buildFixtureProgram(program, dir.path());
  ASSERT_EQ(built.failure, "");

  const FixtureRun run = runFixtureProgram(built);
  EXPECT_EQ(run.failures(), "");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("FAULT"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("every value was freed once, by its owner"), std::string::npos)
      << run.output;
  // A handler's GValue that cannot become the type C initialised its own
  // to is not dropped without a word: the handler fails.
  const FixtureRun mismatch = runFixtureProgram(built, {"mismatch"});
  EXPECT_NE(mismatch.status, 0) << mismatch.output;
  EXPECT_EQ(mismatch.output.find("FAULT"), std::string::npos) << mismatch.output;
  EXPECT_NE(mismatch.output.find("cannot be converted to the type C gave it"), std::string::npos)
      << mismatch.output;
}

// What C goes on using after the call returns: the namespace of
// Gio-late.gir (named Gio, whose completion callback the rule of
// asynchronous calls knows) with its C side late.c, which completes
// operations from the main loop reading what they were lent and calling
// the progress callback they were given, with and without a completion
// callback of the caller's; keeps data until it calls the notifier given
// with it; calls handlers twice and takes what they return; clears a
// queue with a per-element destroy function; and reads the string a
// regular expression matched in after the match. A read of freed memory,
// a call through a released function pointer, a leak or a handler's value
// taken from it fails the run. LateMain.hs runs the parts named on its
// command line, or all. (The namespace generated as the generator wrote
// it before it knew what C keeps failed each part run alone, but the
// memory stream's, whose leaked data GLib's slice cache still points to.)
TEST(OwnershipRun, WhatCKeepsLivesAsLongAsCUsesIt) {
  expectKeptAsLongAsUsed(documentFiles("Gio-late.gir"), "LateMain.hs", "late.c", {"gio-2.0"});
}

// What GLib, GObject and GIO keep of a call's arguments past its return,
// though their GIR calls them lent: the namespace of Gio-kept.gir with its
// C side kept.c. A signal group's handler is emitted twice; a static
// quark's string is read back after the call; two sources, each made from
// a table of functions and given a poll record, one of which the program
// drops and the collector frees, are run by the main loop, whose calls
// read both; a match's information is used after a collection, a second
// reference to it having no wrapper; and a D-Bus method call without a completion callback must
// reach its peer as one that expects no reply, while one with a callback
// gets its reply. A call through a released function pointer, a read of
// freed memory or a flag the peer did not want fails the run. KeptMain.hs
// runs the parts named on its command line, or all.
// The parts that bound what a call keeps, run again over 10^5 calls judging
// the process's resident memory as well as C's heap, at most 64 bytes a
// call over the control's: a form that keeps a function pointer made of a
// Haskell action at every call costs about a page a call, which neither
// C's heap nor the collector's live data shows. The sanitizer returns
// freed blocks at once in this run (no quarantine), so that resident
// memory follows what is kept, not what was freed.
[[maybe_unused]] void expectResidentWithinBound(const FixtureBuild& built) {
  const FixtureRun run =
      runFixtureProgram(built, {"resident"},
                        {"ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23:"
                         "fast_unwind_on_malloc=0:quarantine_size_mb=0",
                         "KEPT_RESIDENT=1", "KEPT_GROWTH_CALLS=100000"});
  EXPECT_EQ(run.failures(), "");
  EXPECT_EQ(run.output.find("FAULT"), std::string::npos) << run.output;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("growth: ") || line.starts_with("resident control: "))
      std::cout << line << "\n";
}

// A table given to a source already attached: GLib refuses it with a
// critical warning, made not fatal for this run alone, and keeps the
// table the source has, which the main loop then reads: the refused call
// frees nothing C holds. (Given a copy of the table that the next call
// replaced, the source read the freed copy at its next prepare.)
void expectTableRefusedFreesNothing(const FixtureBuild& built) {
  const FixtureRun run = runFixtureProgram(built, {"source-funcs-attached"}, {"G_DEBUG="});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(run.sanitizerReports.empty()) << run.output;
  EXPECT_EQ(run.leakedBytes, 0U) << run.output;
  EXPECT_EQ(run.output.find("FAULT"), std::string::npos) << run.output;
  ASSERT_EQ(run.criticals.size(), 1U) << run.output;
  EXPECT_NE(run.criticals[0].find("g_source_set_funcs"), std::string::npos) << run.output;
}

TEST(OwnershipRun, WhatCKeepsOutlivesTheCall) {
  const std::vector<ModuleText> texts = documentFiles("Gio-kept.gir");
  // A second reference to a match would outlive the string the match
  // reads, which the release of the first frees: refused, not run.
  const ModuleText* matchInfo = findText(texts, "GI/Gio/Structs/MatchInfo.hs");
  ASSERT_NE(matchInfo, nullptr);
  EXPECT_EQ(matchInfo->text.find("\nmatchInfoRef ::"), std::string::npos);
  const std::string refused =
      "-- Not implemented: The argument “match_info” of g_match_info_ref cannot be bound";
  const std::size_t at = matchInfo->text.find(refused);
  EXPECT_NE(at, std::string::npos) << matchInfo->text;
  EXPECT_EQ(matchInfo->text.find(refused, at + 1), std::string::npos);
  // A parser pushed on a context C made, which C pops and frees with no
  // hook: kept for good, once, marked in GLib's dataset of the parser's own
  // address (which the leak checker reads as a reference to it: no leak is
  // reported), and nothing left under the freed context's address. The program is
  // threaded: a markup context's release, run by a finalizer, calls its
  // notifier back in Haskell, and the single-threaded run-time system runs
  // each such call's scheduler on the C stack of the call below it, where
  // the next finalizers' releases call back again; none returns before
  // those above it, so the nesting grew with the contexts dropped (a
  // stack overflow at 100,000) and the contexts it held alive showed as
  // growth.
  expectKeptAsLongAsUsed(texts, "KeptMain.hs", "kept.c", {"gio-2.0"}, false, {"-threaded"},
                         [](const FixtureBuild& built) {
                           const FixtureRun run = runFixtureProgram(built, {"markup-c-context"});
                           EXPECT_EQ(run.output.find("FAULT"), std::string::npos) << run.output;
                           EXPECT_TRUE(run.sanitizerReports.empty()) << run.output;
                           EXPECT_EQ(run.leakedBytes, 0U) << run.output;
                           EXPECT_TRUE(run.criticals.empty()) << run.output;
                           expectTableRefusedFreesNothing(built);
#ifndef CORVANE_SANITIZED
                           // Measured by the unsanitized build's run
                           // alone (10^5 calls a part take minutes): the
                           // sanitized build writes the same modules and
                           // runs the same program.
                           expectResidentWithinBound(built);
#endif
                         });
}

// What GIO keeps of a task's result and passes its functions: the
// namespace of Gio-task.gir with its C side task.c. Three tasks return a
// result with a notifier of the program's: GIO takes over one result,
// one is NULL, and the notifier of the third is called when C drops the
// task's last reference; each notifier's function pointer is released
// with its task, and a leak of one, or a call through one released before,
// fails the run. A task made without a source object gives its function
// none, which the function is given as Nothing. (Generated before the
// function pointer was released with the task, the notifiers of the first
// two leaked; before C's NULL source was known, the program did not
// compile.) TaskMain.hs runs the parts named on its command line, or all.
TEST(OwnershipRun, ATaskReleasesItsNotifierAndPassesNoSource) {
  expectKeptAsLongAsUsed(documentFiles("Gio-task.gir"), "TaskMain.hs", "task.c", {"gio-2.0"});
}

// A radio group GTK builds in the list it is given: the namespace of
// Gtk-radio.gir with its C side radio.c, run on a display of its own. The
// second button is made from the first's group, the third from the
// second; after a collection C walks each button's group and the program
// reads the third's. A list node freed under GTK fails the run.
TEST(OwnershipRun, ARadioGroupKeepsTheListItWasGiven) {
  if (!xvfbRunFound())
    GTEST_SKIP() << "xvfb-run (Debian's xvfb) is not installed: GTK needs a display";
  expectKeptAsLongAsUsed(documentFiles("Gtk-radio.gir"), "RadioMain.hs", "radio.c", {"gtk+-3.0"},
                         true);
}

// An attribute iterator used after its list is collected: the namespace of
// Pango-attrs.gir with its C side attrs.c. The iterator points at the
// list's array of attributes, which the list frees with itself: the list
// lives as long as the iterator, and the iterator as long as a copy of it,
// which points at the same array. C walks the array after a collection,
// and the program steps the iterator. A font description left pointing at
// an attribute's family is refused, not run. (Kept only for the call, the
// list was freed under the iterator: a read of freed memory in the walk.)
// An attribute cast to its kind is the attribute itself, which lives as long
// as the cast: C reads the cast after a collection. (Wrapped without keeping
// the attribute, the cast was freed with it: a read of freed memory.)
TEST(OwnershipRun, AnAttributeIteratorKeepsItsListAlive) {
  const std::vector<ModuleText> texts = documentFiles("Pango-attrs.gir");
  const ModuleText* iterator = findText(texts, "GI/Pango/Structs/AttrIterator.hs");
  ASSERT_NE(iterator, nullptr);
  EXPECT_EQ(iterator->text.find("\nattrIteratorGetFont ::"), std::string::npos);
  EXPECT_NE(iterator->text.find("-- Not implemented: The argument “iterator” of "
                                "pango_attr_iterator_get_font cannot be bound"),
            std::string::npos)
      << iterator->text;
  expectKeptAsLongAsUsed(texts, "AttrsMain.hs", "attrs.c", {"pango"});
}

// Infos made from an info, used after the info they are made from is
// collected: the namespace of GIRepository-load.gir with its C side load.c.
// The info of a GLib function is found in GLib's typelib; its return type,
// its first argument and that argument's type are made from it, and the
// program drops what they are made from, collects, and C reads each one's
// container. The loads, which fill the caller's memory with an info that
// keeps its container without a reference, and from which an info is made
// without one, are refused, naming the sibling that gives a reference;
// where the module still has them, the program uses them (LOADERS). (The
// type made from a loaded argument read the argument after it was freed.)
TEST(OwnershipRun, AnInfoKeepsTheInfoItIsMadeFrom) {
  const std::vector<ModuleText> texts = documentFiles("GIRepository-load.gir");
  const ModuleText* functions = findText(texts, "GI/GIRepository/Functions.hs");
  ASSERT_NE(functions, nullptr);
  struct Load {
    const char* wrapper;
    const char* refusal;
    const char* sibling;
  } loads[] = {
      {"callableInfoLoadArg", "The argument “arg” of g_callable_info_load_arg cannot be bound",
       "g_callable_info_get_arg gives the same info with a count of its own"},
      {"callableInfoLoadReturnType",
       "The argument “type” of g_callable_info_load_return_type cannot be bound",
       "g_callable_info_get_return_type gives the same info with a count of its own"},
      {"argInfoLoadType", "The argument “type” of g_arg_info_load_type cannot be bound",
       "g_arg_info_get_type gives the same info with a count of its own"},
  };
  bool loaders = false;
  for (const Load& l : loads) {
    SCOPED_TRACE(l.wrapper);
    const bool bound =
        functions->text.find("\n" + std::string(l.wrapper) + " ::") != std::string::npos;
    EXPECT_FALSE(bound);
    loaders = loaders || bound;
    const std::size_t refused = functions->text.find(l.refusal);
    EXPECT_NE(refused, std::string::npos) << functions->text;
    if (refused != std::string::npos) {
      EXPECT_NE(functions->text.find(l.sibling, refused), std::string::npos);
    }
  }
  expectKeptAsLongAsUsed(
      texts, "LoadMain.hs", "load.c", {"gobject-introspection-1.0"}, false,
      loaders ? std::vector<std::string>{"-DLOADERS"} : std::vector<std::string>{});
}

// A key binding added through the wrappers fires: the namespace of
// Gtk-bindings.gir with its C side bindings.c, run on a display of its
// own. The binding set of a widget class of the run's own is found by its
// name, an entry that emits the class's action signal is added to it, and
// GTK, which matches the entries it fires by the set's address, must run
// the signal at every press, before and after a collection; the set must
// stay GTK's, unfreed. (Given back as a copy of its bytes, the set took the
// entry and GTK never fired it: 0 activations, not 11.)
TEST(OwnershipRun, AKeyBindingAddedThroughTheWrappersFires) {
  if (!xvfbRunFound())
    GTEST_SKIP() << "xvfb-run (Debian's xvfb) is not installed: GTK needs a display";
  // The run-time system counts the program's live data for its growth part.
  expectKeptAsLongAsUsed(documentFiles("Gtk-bindings.gir"), "BindingsMain.hs", "bindings.c",
                         {"gtk+-3.0"}, true, {"-rtsopts", "-with-rtsopts=-T"});
}

// What GTK 3 points at without a reference until a later call lets go of
// it: the namespace of Gtk-three.gir (named Gtk 3.0, whose functions the
// rows of GTK 3's library in the table of C facts meet) with its C side
// gtkthree.c, run on a display of its own. A widget two grabs of the
// pointer point at, one removed, stays for the other through a collection,
// and C reads it through the pointer's grab; it goes with the second
// removal. (With every grab let go of at the first removal, the program
// read a freed widget.) A grab added and removed 20,000 times keeps
// nothing, by C's heap and by the pages resident.
TEST(OwnershipRun, GtkThreeKeepsWhatItPointsAtUntilLetGo) {
  if (!xvfbRunFound())
    GTEST_SKIP() << "xvfb-run (Debian's xvfb) is not installed: GTK needs a display";
  expectKeptAsLongAsUsed(documentFiles("Gtk-three.gir"), "GtkThreeMain.hs", "gtkthree.c",
                         {"gtk+-3.0"}, true);
}

// Callbacks GTK 4 keeps and calls long after the call that was given them:
// the namespace of Gtk-4.gir (named Gtk 4.0, whose functions the rows of
// GTK 4's library in the table of C facts meet) with its C side gtkfour.c,
// run on a display of its own. A handler added to a builder scope, whose
// GIR calls it "async", runs at every press of the button the builder
// connects it to, before and after a collection; a custom layout's
// functions, which its GIR calls "call", measure the box that holds the
// layout after a collection. (Released at its first call, the handler was
// called through a freed function pointer at the second press; released
// after the constructor, the layout's functions at the measure.) A custom
// filter, a custom sorter and a map list model given no function after one
// stop calling it (given GLib's notifier with it, GTK refused the call
// with a critical warning and kept calling the old function); a column
// drop function is given no column beside a drop at either end (with GTK
// 3's row alone, the program did not compile: the columns were no Maybe).
// An input method's client widget, an input method context given one, and
// a window made fullscreen on a monitor, which GTK points at without a
// reference until a later call, stay for that call and go after it
// (without their rows, GTK read the freed widget: "gtk_widget_get_settings:
// assertion 'GTK_IS_WIDGET (widget)' failed"; and the freed context, in
// the handler of its client's settings).
TEST(OwnershipRun, GtkFourCallsItsCallbacksLongAfter) {
  if (!xvfbRunFound())
    GTEST_SKIP() << "xvfb-run (Debian's xvfb) is not installed: GTK needs a display";
  expectKeptAsLongAsUsed(documentFilesBeside("Gtk-4.gir", "GLib-2.gir"), "GtkFourMain.hs",
                         "gtkfour.c", {"gtk4"}, true);
}

// Expressions given an array of parameters: the namespace of
// Gtk-expression.gir (named Gtk 4.0) with its C side expression.c. GTK
// takes the parameters, which the GIR hands over with the array, into an
// array of its own and never frees the one it is given: the wrapper frees
// it after the call. An expression made through the wrapper sums its two
// parameters after a collection, and 100,000 made and dropped keep at most
// 64 bytes a call of C's heap above C's own calls, which free their array.
// (Handed over as the GIR says, the array leaked at every call.)
TEST(OwnershipRun, AnExpressionFreesTheArrayOfItsParameters) {
  expectKeptAsLongAsUsed(documentFiles("Gtk-expression.gir"), "ExpressionMain.hs", "expression.c",
                         {"gtk4"});
}

// Zero-filled values of boxed types: the namespace of Zero-1.0.gir with its
// C side zero.c. The binding makes one as the boxed copy of a zeroed
// block, which it then frees: a byte array's copy gives back the block it
// is given, so its value would be the freed block. Its zero-filled
// constructor and its out value in memory the caller provides are absent,
// each with one line saying why; where the module still has the
// constructor, the program makes a value with it for C to read (a read of
// the freed block, which fails the run). A string's copy makes a string of
// its own: its zero-filled value and its out value are made and read. (A
// match information, whose copy is a second reference, has no zero-filled
// constructor either.)
TEST(OwnershipRun, AZeroFilledBoxedValueIsAValueOfItsOwn) {
  const std::vector<ModuleText> texts = documentFiles("Zero-1.0.gir");
  const ModuleText* counted = findText(texts, "GI/GLib/Structs/Counted.hs");
  const ModuleText* text = findText(texts, "GI/GLib/Structs/Text.hs");
  const ModuleText* functions = findText(texts, "GI/GLib/Functions.hs");
  ASSERT_TRUE(counted != nullptr && text != nullptr && functions != nullptr);
  const bool constructor = counted->text.find("\nnewZeroCounted ::") != std::string::npos;
  EXPECT_FALSE(constructor);
  EXPECT_NE(counted->text.find("\n-- No zero-filled constructor: its copy (g_byte_array_ref)"),
            std::string::npos)
      << counted->text;
  EXPECT_EQ(counted->text.find("Constructible"), std::string::npos);
  EXPECT_NE(text->text.find("\nnewZeroText ::"), std::string::npos);
  // Nor has a type whose copy is refused as a second reference.
  const ModuleText* match = findText(texts, "GI/GLib/Structs/Match.hs");
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->text.find("newZeroMatch"), std::string::npos);
  EXPECT_NE(match->text.find("\n-- No zero-filled constructor: a copy is a second reference"),
            std::string::npos)
      << match->text;
  EXPECT_NE(functions->text.find("-- XXX Could not generate function counted_fill"),
            std::string::npos);
  EXPECT_NE(functions->text.find("No zero-filled GByteArray can be made for “counted”"),
            std::string::npos)
      << functions->text;

  TempDir dir;
  FixtureProgram program;
  program.sources = texts;
  program.sources.push_back({"RunParts.hs", readFileBytes(kHere / "RunParts.hs")});
  program.main = kHere / "ZeroMain.hs";
  program.cSources = {kHere / "zero.c"};
  program.leakSuppressions = kHere / "lsan-suppressions.txt";
  if (constructor) program.ghcFlags.push_back("-DZERO_COUNTED_CONSTRUCTOR");
  program.name = "zero-run";
  const FixtureBuild built = buildFixtureProgram(program, dir.path());
  ASSERT_EQ(built.failure, "");
  const FixtureRun run = runFixtureProgram(built);
  EXPECT_EQ(run.failures(), "");
  EXPECT_EQ(run.output.find("FAULT"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("C used nothing after its owner freed it"), std::string::npos)
      << run.output;
}

// GStreamer keeps the registration given to gst_buffer_add_meta in the
// meta, and reads it until the buffer is freed: the registration C hands
// back is C's own, and what the program lends is kept alive for good, so
// that C's read of it after a collection is of live memory. A meta added
// to a buffer, or found on it, is memory of the buffer, which it keeps
// alive; a bus's sync handler that drops a message takes it over, and its
// wrapper releases it (the run prints C's heap and the resident memory a
// message of 10^5 dropped, beside C's own handler's); a C handler called
// through its pointer is given a message of its own. A pad probe that
// handles pushed buffers and events has them released by its wrapper, and
// a C probe called through its pointer a reference of its own; collect
// pads' event function and its default take their events over.
TEST(OwnershipRun, AMetaReadsTheRegistrationItWasMadeFrom) {
  const std::vector<ModuleText> texts = documentFilesBeside("GstBase-collect.gir", "Gst-meta.gir");
  // The handler's message says which answer hands it over.
  const ModuleText* callbacks = findText(texts, "GI/Gst/Callbacks.hs");
  ASSERT_NE(callbacks, nullptr);
  EXPECT_NE(callbacks->text.find("When the handler answers 'GI.Gst.Enums.BusSyncReplyDrop', it "
                                 "takes this value over from C"),
            std::string::npos)
      << callbacks->text;
  expectKeptAsLongAsUsed(texts, "GstMetaMain.hs", "gstmeta.c",
                         {"gstreamer-1.0", "gstreamer-base-1.0"});
}

// What GStreamer takes over of an argument its GIR says it lends (an
// iterator pushed on another, a buffer the test chain function or the
// clipping function of collect pads takes) is handed over; what it keeps
// (a task's lock, the data of its readers and writer) is kept alive as
// long as the value that keeps it, or given as a copy it keeps: C uses
// each after the program dropped it and collected.
TEST(OwnershipRun, WhatGStreamerTakesOrKeepsIsHandedOverOrKept) {
  expectKeptAsLongAsUsed(documentFiles("Gst-taken.gir"), "GstTakenMain.hs", "gsttaken.c",
                         {"gstreamer-1.0", "gstreamer-base-1.0", "gstreamer-check-1.0"});
}

// libsoup keeps a response body without a copy, or takes it over, unless
// its memory use is SOUP_MEMORY_COPY, which the wrapper always passes: a
// body given with each use is read by C after the program dropped it.
TEST(OwnershipRun, AResponseBodyIsCopiedWhateverTheMemoryUse) {
  expectKeptAsLongAsUsed(documentFiles("Soup-taken.gir"), "SoupTakenMain.hs", "souptaken.c",
                         {"libsoup-3.0"});
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
