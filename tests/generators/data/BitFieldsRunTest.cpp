// The field accessors generated from a small namespace of bit fields, C's
// bool and structures and unions holding them by value
// (tests/fixtures/layout/Bits-1.0.gir) compiled by GHC and run against
// memory that C fills (bits.c beside it): every getter reads what C wrote,
// every setter leaves memory as C's own assignment of the value does. The
// generated modules are compiled whole, as a package build preprocesses
// them, against the stand-in of the run-time library
// (tests/haskell/runtime/), with the program
// tests/haskell/stub/BitFieldsRun.hs, and run under the sanitizers
// (tests/GeneratedRun.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GeneratedRun.h"
#include "HaskellParse.h"
#include "fuzz/GenerationHarness.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(CORVANE_FIXTURES_DIR) / "layout";
const fs::path kHaskell = fs::path(CORVANE_FIXTURES_DIR) / ".." / "haskell";

// The path of a generated file ("GI.Bits.Structs.Mixed.hs" is
// "GI/Bits/Structs/Mixed.hs").
fs::path modulePath(const std::string& file) {
  const bool boot = file.ends_with(".hs-boot");
  std::string name = file.substr(0, file.size() - (boot ? 8 : 3));
  for (char& c : name)
    if (c == '.') c = '/';
  return name + (boot ? ".hs-boot" : ".hs");
}

TEST(BitFields, AccessorsReadAndWriteWhatCDoes) {
  TempDir dir;
  FixtureProgram program;
  int modules = 0;
  for (const fuzz::GeneratedText& t :
       fuzz::generateDocument(readFileBytes(kFixtures / "Bits-1.0.gir"))) {
    program.sources.push_back({modulePath(t.file).string(), t.text});
    if (t.file.starts_with("GI.Bits.Structs.") || t.file.starts_with("GI.Bits.Unions.")) ++modules;
  }
  // Each type's module and boot file, and the two modules that re-export
  // them.
  ASSERT_GE(modules, 7);
  program.main = kHaskell / "stub" / "BitFieldsRun.hs";
  program.cSources = {kFixtures / "bits.c"};
  program.cFlags = {"-I" + kFixtures.string()};
  program.name = "bitfields-run";
  const FixtureBuild built = buildFixtureProgram(program, dir.path());
  ASSERT_EQ(built.failure, "");

  const FixtureRun run = runFixtureProgram(built);
  EXPECT_EQ(run.failures(), "");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("FAIL"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("33 fields checked"), std::string::npos) << run.output;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
