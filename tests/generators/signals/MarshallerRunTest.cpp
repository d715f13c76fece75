// A generated marshaller run: the golden text of a callback type's
// marshaller (golden/signals/marshaller-Owner.txt, which SignalGolden
// checks is the generator's) spliced into the program
// tests/haskell/stub/OwnerMain.hs, compiled against the stand-in of the
// run-time library with the fixture's accounting of allocations over it
// (MadeUpBase.hs), and run against a C fixture (owner-fixture.c) that calls
// it with every kind of value and transfer, under the sanitizers
// (tests/GeneratedRun.h). The fixture counts every block that passes
// between the callback and C, so a block the callback should have freed
// and did not, or freed twice, or freed without owning it, fails the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GeneratedRun.h"
#include "HaskellParse.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

namespace fs = std::filesystem;

const fs::path kStub = fs::path(CORVANE_FIXTURES_DIR) / ".." / "haskell" / "stub";

TEST(MarshallerRun, CallbacksFreeWhatTheyOwn) {
  // The normal build's run gives the verdict: the sanitized build's tests
  // run nothing through GHC but what their own part needs.
  if (!kGhcJudges) GTEST_SKIP() << "GHC's runs are the normal build's";
  TempDir dir;
  FixtureProgram program;
  program.sources = {{"Main.hs", readFileBytes(kStub / "OwnerMain.hs") +
                                     goldenCode(fs::path(CORVANE_GOLDEN_DIR) / "signals" /
                                                "marshaller-Owner.txt")},
                     {"MadeUpBase.hs", readFileBytes(kStub / "MadeUpBase.hs")}};
  program.main = "Main.hs";
  program.cSources = {kStub / "owner-fixture.c"};
  program.ghcFlags = {"-threaded"};
  program.name = "owner-run";
  const FixtureBuild built = buildFixtureProgram(program, dir.path());
  ASSERT_EQ(built.failure, "");

  const FixtureRun run = runFixtureProgram(built);
  EXPECT_EQ(run.failures(), "");
  EXPECT_EQ(run.output.find("FAULT"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("every value the callback owned was freed once, and nothing else"),
            std::string::npos)
      << run.output;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
