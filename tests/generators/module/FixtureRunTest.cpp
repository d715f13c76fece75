// The harness of the runs of generated code against a C fixture
// (tests/GeneratedRun.h) tells each fault of a run apart: a program whose C
// side leaks, frees twice, trips a critical warning of GLib or overflows a
// signed integer on demand fails its run with that fault named, and a
// clean run (or a leak the suppressions allow) passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GeneratedRun.h"
#include "HaskellParse.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// Turns the one command-line argument into the fault number that harness_fault switches on;
// anything else, "clean" included, becomes 0. The result is printed only after the C call returns,
// so a missing "the fixture gave" line shows that the run ended inside the call.
const char* const kFaultsMain = R"(
{-# LANGUAGE ImplicitPrelude, NoOverloadedStrings #-}
module Main (main) where

import Foreign.C.Types (CInt (..))
import System.Environment (getArgs)

foreign import ccall "harness_fault" harnessFault :: CInt -> IO CInt

main :: IO ()
main = do
  args <- getArgs
  let kind = case args of
        ["leak"] -> 1
        ["double-free"] -> 2
        ["critical"] -> 3
        ["overflow"] -> 4
        _ -> 0
  r <- harnessFault kind
  putStrLn ("the fixture gave " ++ show r)
)";

// The allocation sits in a function of its own so that a suppression can name it. Its string has
// 11 characters and a terminator, hence the 12 bytes expected below. The volatile variable keeps
// the compiler from working out INT_MAX + 4 beforehand, so the overflow happens at run time. Kind
// 0 matches no case and returns 0.
const char* const kFaultsC = R"(
#include <glib-object.h>
#include <limits.h>

void *harness_leak(void) { return g_strdup("never freed"); }

int harness_fault(int kind) {
  volatile int big = INT_MAX;
  char *p;
  switch (kind) {
    case 1:
      return harness_leak() != NULL;
    case 2:
      p = g_malloc(8);
      g_free(p);
      g_free(p);
      return 2;
    case 3:
      g_object_unref(NULL);
      return 3;
    case 4:
      return big + kind;
  }
  return 0;
}
)";

TEST(FixtureRun, NamesEachFaultOfTheRun) {
  // Without kGhcJudges the test is skipped before it writes or builds anything.
  if (!kGhcJudges) GTEST_SKIP() << "GHC's runs are the normal build's";
  TempDir dir;
  FixtureProgram program;
  program.sources = {{"Main.hs", kFaultsMain}};
  program.main = "Main.hs";
  program.cSources = {dir.write("fixture/faults.c", kFaultsC)};
  program.name = "faults";
  // The program is built once and run with a different argument for each fault. The assertion
  // stops the test here on a failed build, as every run below needs the result.
  const FixtureBuild built = buildFixtureProgram(program, dir.path() / "run");
  ASSERT_EQ(built.failure, "");

  const FixtureRun clean = runFixtureProgram(built, {"clean"});
  EXPECT_EQ(clean.failures(), "");
  EXPECT_NE(clean.output.find("the fixture gave 0"), std::string::npos) << clean.output;

  // The leaking call itself returns normally; the leak shows in the counts, the failure text and
  // the non-zero status.
  const FixtureRun leak = runFixtureProgram(built, {"leak"});
  EXPECT_EQ(leak.leakedAllocations, 1u) << leak.output;
  EXPECT_EQ(leak.leakedBytes, 12u) << leak.output;
  EXPECT_NE(leak.failures().find("LeakSanitizer: 1 allocation(s) of 12 byte(s) leaked"),
            std::string::npos)
      << leak.failures();
  EXPECT_NE(leak.status, 0);
  // The suppression goes into a copy, so the runs below that use the first build are not affected.
  // It matches the function harness_leak in the allocation's stack, and the same leaking run then
  // has no failures.
  FixtureBuild suppressed = built;
  suppressed.leakSuppressions = dir.write("suppressions.txt", "leak:harness_leak\n");
  EXPECT_EQ(runFixtureProgram(suppressed, {"leak"}).failures(), "");

  const FixtureRun twice = runFixtureProgram(built, {"double-free"});
  // Exactly one report is required, and as an assertion, because the next line indexes the first
  // element.
  ASSERT_EQ(twice.sanitizerReports.size(), 1u) << twice.output;
  EXPECT_NE(twice.sanitizerReports[0].find("attempting double-free"), std::string::npos)
      << twice.output;
  // The second g_free must end the process: had the call returned, the program would have printed
  // its 2.
  EXPECT_EQ(twice.output.find("the fixture gave"), std::string::npos) << twice.output;
  EXPECT_NE(twice.failures().find("AddressSanitizer"), std::string::npos);

  const FixtureRun critical = runFixtureProgram(built, {"critical"});
  ASSERT_EQ(critical.criticals.size(), 1u) << critical.output;
  EXPECT_NE(critical.criticals[0].find("g_object_unref"), std::string::npos) << critical.output;
  // GLib by default carries on after a critical warning, and harness_fault would then return 3.
  // The missing line shows that the harness makes the warning end the run.
  EXPECT_EQ(critical.output.find("the fixture gave"), std::string::npos) << critical.output;
  EXPECT_NE(critical.failures().find("GLib critical warning: "), std::string::npos);

  const FixtureRun overflow = runFixtureProgram(built, {"overflow"});
  ASSERT_EQ(overflow.sanitizerReports.size(), 1u) << overflow.output;
  EXPECT_NE(overflow.sanitizerReports[0].find("signed integer overflow"), std::string::npos)
      << overflow.output;
  // The addition must stop the program too, rather than wrap round and have its result printed.
  EXPECT_EQ(overflow.output.find("the fixture gave"), std::string::npos) << overflow.output;

  // A C side that does not compile stops the build, named.
  program.cSources = {dir.write("fixture/broken.c", "int broken(void) { return }\n")};
  // The Haskell source is unchanged and only the C source is replaced, by one with a syntax error.
  // The build goes to its own directory, apart from the good one.
  const FixtureBuild broken = buildFixtureProgram(program, dir.path() / "broken");
  // The failure must name the path of the offending C file, so the expected text is put together
  // from the path that was handed to the build.
  EXPECT_NE(
      broken.failure.find("the C fixture " + program.cSources[0].string() + " does not compile"),
      std::string::npos)
      << broken.failure;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
