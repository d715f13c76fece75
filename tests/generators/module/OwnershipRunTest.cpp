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
#include <optional>
#include <string>
#include <vector>

#include "GeneratedRun.h"
#include "HaskellParse.h"
#include "codegen/ModuleTree.h"
#include "fuzz/GenerationHarness.h"
#include "setup/ConfigModule.h"

namespace corvane::test {
namespace {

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

// The files of the namespace's tree and of the GObject fixture's, which
// it imports from.
std::vector<ModuleText> generatedFiles() {
  std::vector<ModuleText> texts =
      namespaceFiles("Own", fuzz::generateDocumentTree(readFileBytes(kHere / "Own-1.0.gir")).tree);
  for (ModuleText& t : namespaceFiles("GObject", fuzz::gobjectFixtureTree()))
    texts.push_back(std::move(t));
  return texts;
}

TEST(OwnershipRun, WrappersAndMarshallersFreeWhatTheyOwn) {
  const std::vector<ModuleText> texts = generatedFiles();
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
  std::vector<ModuleText> texts =
      namespaceFiles("Gio", fuzz::generateDocumentTree(readFileBytes(kHere / "Gio-late.gir")).tree);
  for (ModuleText& t : namespaceFiles("GObject", fuzz::gobjectFixtureTree()))
    texts.push_back(std::move(t));

  TempDir dir;
  FixtureProgram program;
  program.sources = texts;
  program.main = kHere / "LateMain.hs";
  program.cSources = {kHere / "late.c"};
  program.cLibraries = {"gio-2.0"};
  program.leakSuppressions = kHere / "lsan-suppressions.txt";
  program.name = "late-run";
  const FixtureBuild built = buildFixtureProgram(program, dir.path());
  ASSERT_EQ(built.failure, "");

  const FixtureRun run = runFixtureProgram(built);
  EXPECT_EQ(run.failures(), "");
  EXPECT_EQ(run.output.find("FAULT"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("C used nothing after its owner freed it"), std::string::npos)
      << run.output;
}

}  // namespace
}  // namespace corvane::test
