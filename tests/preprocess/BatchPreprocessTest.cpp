#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "HaskellParse.h"
#include "TestUtil.h"
#include "codegen/PackageDefaults.h"
#include "preprocess/BatchPreprocess.h"

namespace corvane::preprocess {
namespace {
namespace CORVANE_UNITY_ID {

namespace fs = std::filesystem;

struct Compared {
  BatchRun batch;
  ProgramRun ghc;                                // `ghc -E` over the same files
  std::map<std::string, std::string> fromBatch;  // file -> what the batch wrote
  std::map<std::string, std::string> fromGhc;    // file -> what `ghc -E` wrote
};

// Writes the files (relative name -> text) below `dir`, preprocesses them
// as a batch in a package build's configuration, then with `ghc -E` alone,
// and gives both.
Compared compareWithGhc(const std::vector<std::pair<std::string, std::string>>& files,
                        const fs::path& dir) {
  std::vector<std::string> flags;
  for (const std::string& e : defaultExtensions()) flags.push_back("-X" + e);
  const std::vector<std::string> ghc = test::packagePreprocessor(flags, true, true, dir);
  std::vector<std::string> paths;
  for (const auto& [name, text] : files) {
    const fs::path p = dir / "tree" / name;
    fs::create_directories(p.parent_path());
    utf8WriteFile(p, text);
    paths.push_back(p.string());
  }
  const auto collect = [&](std::map<std::string, std::string>& into) {
    for (const std::string& p : paths) {
      const std::string out = preprocessedPath(p);
      if (fs::exists(out)) into[p] = readFileBytes(out);
      fs::remove(out);
    }
  };
  Compared c;
  c.batch = preprocessBatch(ghc, paths, dir / "scratch");
  collect(c.fromBatch);
  std::vector<std::string> argv = ghc;
  argv.insert(argv.end(), paths.begin(), paths.end());
  c.ghc = runProgram(argv, dir);
  collect(c.fromGhc);
  return c;
}

// Ordinary modules share one run, and each comes out as `ghc -E` writes
// it: a definition does not reach the modules after it, a jump over a run
// of dropped lines names the module as a lone run does, a boot file's
// output is named as GHC names it, a file may be empty or end without a
// line feed.
TEST(BatchPreprocess, SharedRunWritesWhatGhcWrites) {
  if (!test::kGhcJudges) GTEST_SKIP() << "GHC's runs belong to the normal build";
  test::TempDir dir;
  const Compared c = compareWithGhc(
      {{"A/Defines.hs",
        "#if (MIN_VERSION_corvane_overloading(1,0,0) && !defined(__HADDOCK_VERSION__))\n"
        "#define ENABLE_OVERLOADING\n#endif\n#define SHOW(x) x\nmodule A.Defines where\n"},
       {"A/Tests.hs",
        "{-# LANGUAGE TypeApplications #-}\nmodule A.Tests where\n#ifdef ENABLE_OVERLOADING\n"
        "leaked = 1\n#endif\n#if defined(SHOW)\nalsoLeaked = 2\n#endif\nx = 1\n"},
       {"A/Skips.hs", "module A.Skips where\n#if 0\n" + std::string(20, '\n') +
                          "#endif\n#if MIN_VERSION_base(4,0,0)\nnew = 1\n#else\nold = 1\n#endif\n"},
       {"boot/A/Skips.hs-boot", "module A.Skips where\n#if 1\nx :: Int\n#endif\n"},
       {"A/Empty.hs", ""},
       {"A/Unended.hs", "module A.Unended where\ny = 2"}},
      dir.path());
  ASSERT_EQ(0, c.ghc.status) << c.ghc.output;
  EXPECT_EQ(0, c.batch.status) << c.batch.output;
  EXPECT_EQ(6u, c.batch.shared);
  EXPECT_EQ(c.fromGhc, c.fromBatch);
}

// A module whose output a shared run could change runs alone, and a module
// after it in the batch is not touched by it either.
TEST(BatchPreprocess, ModulesAShareCouldChangeRunAlone) {
  if (!test::kGhcJudges) GTEST_SKIP() << "GHC's runs belong to the normal build";
  const std::vector<std::pair<std::string, std::string>> alone = {
      {"Include.hs", "#include \"Other.h\"\nmodule Include where\n"},
      {"Undef.hs", "#undef __GLASGOW_HASKELL__\nmodule Undef where\n"},
      {"Redefine.hs", "#define __GLASGOW_HASKELL__ 1\nmodule Redefine where\n"},
      {"Line.hs", "#line 40\nmodule Line where\n"},
      {"Marker.hs", "# 40 \"Elsewhere.hs\"\nmodule Marker where\n"},
      {"Pragma.hs", "#pragma once\nmodule Pragma where\n"},
      {"Error.hs", "module Error where\n#error stop here\n"},
      {"File.hs", "module File where\nname = __FILE__\n"},
      {"LineNumber.hs", "module LineNumber where\n#if __LINE__ > 1\nx = 1\n#endif\n"},
      {"Level.hs", "module Level where\n#if __INCLUDE_LEVEL__ == 0\nx = 1\n#endif\n"},
      {"Counter.hs", "module Counter where\nx = __COUNTER__\n"},
      {"Base.hs", "module Base where\nx = __BASE_FILE__\n"},
      {"Options.hs",
       "{-# OPTIONS_GHC -DFROM_OPTIONS #-}\nmodule Options where\n"
       "#ifdef FROM_OPTIONS\nx = 1\n#endif\n"},
      {"NoCpp.hs", "{-# LANGUAGE NoCPP #-}\nmodule NoCpp where\n#if 0\nx = 1\n#endif\n"},
      {"Quote\"d.hs", "module Quoted where\n"},
  };
  for (const auto& [name, text] : alone) {
    SCOPED_TRACE(name);
    test::TempDir dir;
    fs::create_directories(dir.path() / "tree");
    utf8WriteFile(dir.path() / "tree" / "Other.h", "#define OTHER 1\n");
    const Compared c = compareWithGhc(
        {{name, text}, {"After.hs", "module After where\n#ifdef OTHER\nx = 1\n#endif\n"}},
        dir.path());
    EXPECT_EQ(c.ghc.status, c.batch.status);
    EXPECT_EQ(c.ghc.output, c.batch.output);
    EXPECT_EQ(1u, c.batch.shared);
    // A failing `ghc -E` stops at that file; what the others came to then
    // does not matter.
    if (c.ghc.status == 0) {
      EXPECT_EQ(c.fromGhc, c.fromBatch);
    }
  }
}

// When the shared run fails or warns, or GHC refuses a module's pragmas,
// the batch goes through `ghc -E`: the same messages, the same status, the
// same files written.
TEST(BatchPreprocess, BatchThatFailsOrWarnsIsGhcsOwnRun) {
  if (!test::kGhcJudges) GTEST_SKIP() << "GHC's runs belong to the normal build";
  const std::vector<std::pair<std::string, std::string>> failing = {
      {"Unended.hs", "module Unended where\n#if 1\nx = 1\n"},
      {"Comment.hs", "module Comment where\nx = 1 /* open\n"},
      {"Stray.hs", "module Stray where\n#endif\n"},
      {"Backslash.hs", "module Backslash where\nx = 1 \\\n"},
      {"Extension.hs", "{-# LANGUAGE NoSuchExtensionAnywhere #-}\nmodule Extension where\n"},
  };
  for (const auto& [name, text] : failing) {
    SCOPED_TRACE(name);
    test::TempDir dir;
    const Compared c =
        compareWithGhc({{"Before.hs", "module Before where\n"}, {name, text}}, dir.path());
    EXPECT_EQ(c.ghc.status, c.batch.status);
    EXPECT_EQ(c.ghc.output, c.batch.output);
    EXPECT_EQ(0u, c.batch.shared);
    EXPECT_EQ(c.fromGhc, c.fromBatch);
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::preprocess
