// The field accessors generated from a small namespace of bit fields, C's
// bool and structures and unions holding them by value
// (tests/fixtures/layout/Bits-1.0.gir) compiled by GHC and run against
// memory that C fills (bits.c beside it): every getter reads what C wrote,
// every setter leaves memory as C's own assignment of the value does. The
// generated modules are compiled whole, as a package build preprocesses
// them, against the stand-in of the run-time library
// (tests/haskell/runtime/), with the program
// tests/haskell/stub/BitFieldsRun.hs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "GhcTypeCheck.h"
#include "HaskellParse.h"
#include "fuzz/GenerationHarness.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(CORVANE_FIXTURES_DIR) / "layout";
const fs::path kHaskell = fs::path(CORVANE_FIXTURES_DIR) / ".." / "haskell";

void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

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
  const fs::path dir =
      fs::temp_directory_path() / ("corvane-bitfields-" + std::to_string(getpid()));
  fs::remove_all(dir);
  int modules = 0;
  for (const fuzz::GeneratedText& t :
       fuzz::generateDocument(readFileBytes(kFixtures / "Bits-1.0.gir"))) {
    writeFile(dir / "src" / modulePath(t.file), t.text);
    if (t.file.starts_with("GI.Bits.Structs.") || t.file.starts_with("GI.Bits.Unions.")) ++modules;
  }
  // Each type's module and boot file, and the two modules that re-export
  // them.
  ASSERT_GE(modules, 7);
  writeFile(dir / "macros.h", typeCheckMacrosHeader(false));

  std::vector<std::string> ghc{"ghc", "-v0", "-O0", "-hide-all-packages"};
  for (const std::string& p : bindingsDependencies()) {
    ghc.push_back("-package");
    ghc.push_back(p);
  }
  for (const std::string& e : defaultExtensions()) ghc.push_back("-X" + e);
  for (const fs::path& r : standInRoots()) ghc.push_back("-i" + r.string());
  for (const std::string& f : {"-i" + (dir / "src").string(), std::string("-optP-include"),
                               "-optP" + (dir / "macros.h").string(), std::string("-outputdir"),
                               (dir / "build").string(), "-I" + kFixtures.string()})
    ghc.push_back(f);
  // GHC writes a C source's object file beside the source, whatever
  // -outputdir says: the fixture is compiled from a copy in the scratch
  // directory so the source tree is left alone.
  fs::copy_file(kFixtures / "bits.c", dir / "bits.c", fs::copy_options::overwrite_existing);
  for (const std::string& f :
       {(kHaskell / "stub" / "BitFieldsRun.hs").string(), (dir / "bits.c").string(),
        std::string("-lgobject-2.0"), std::string("-lglib-2.0"), std::string("-o"),
        (dir / "bitfields-run").string()})
    ghc.push_back(f);
  const ProgramRun built = runProgram(ghc, dir);
  ASSERT_EQ(built.status, 0) << built.output;

  const ProgramRun run = runProgram({(dir / "bitfields-run").string()}, dir);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("FAIL"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("33 fields checked"), std::string::npos) << run.output;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace corvane::test
