// The field accessors generated from a small namespace of bit fields, C's
// bool and structures and unions holding them by value
// (tests/fixtures/layout/Bits-1.0.gir) compiled by GHC and run against
// memory that C fills (bits.c beside it): every getter reads what C wrote,
// every setter leaves memory as C's own assignment of the value does. The
// generated modules cannot be compiled as they are (they import the
// run-time library, which is not part of this project): their getters and
// setters, and the enumerations they use, are taken out of the text and
// compiled against a made-up stand-in for the few run-time names they call
// (tests/haskell/stub/), with the program tests/haskell/stub/BitFieldsRun.hs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "HaskellParse.h"
#include "fuzz/GenerationHarness.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(CORVANE_FIXTURES_DIR) / "layout";
const fs::path kHaskell = fs::path(CORVANE_FIXTURES_DIR) / ".." / "haskell";

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The getters and setters of a module's text whose values are no
// structures or unions (those are built by run-time functions the stand-in
// does not have): each from its type signature to the blank line after it.
std::string accessorsOf(const std::string& text) {
  std::string out;
  std::string current;
  bool taking = false;
  bool ofRecord = false;
  for (const std::string& line : linesOf(text)) {
    if (!taking && (line.starts_with("get") || line.starts_with("set")) &&
        line.find(" :: MonadIO m => ") != std::string::npos) {
      taking = true;
      ofRecord =
          line.find("Bits.") != std::string::npos && line.find("Bits.Enums.") == std::string::npos;
      current.clear();
    }
    if (!taking) continue;
    if (!line.empty()) {
      current += line + "\n";
      continue;
    }
    if (!ofRecord) out += current + "\n";
    taking = false;
  }
  return out;
}

// The declarations of the enumerations module: everything after its
// import block.
std::string enumerationsOf(const std::string& text) {
  const auto at = text.find("\ndata ");
  return at == std::string::npos ? std::string() : text.substr(at + 1);
}

void writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> packageExtensions() {
  std::vector<std::string> out;
  for (const std::string& e : linesOf(readFileBytes(kHaskell / "package-extensions")))
    if (!e.empty()) out.push_back("-X" + e);
  return out;
}

TEST(BitFields, AccessorsReadAndWriteWhatCDoes) {
  const fs::path dir =
      fs::temp_directory_path() / ("corvane-bitfields-" + std::to_string(getpid()));
  fs::remove_all(dir);
  // The aliases of the fixed import block that the accessors use.
  const std::string imports =
      "import Stub.Runtime\nimport qualified Prelude as P\nimport qualified Foreign.C.Types as "
      "FCT\n";
  int modules = 0;
  for (const fuzz::GeneratedText& t :
       fuzz::generateDocument(readFileBytes(kFixtures / "Bits-1.0.gir"))) {
    if (t.file == "GI.Bits.Enums.hs") {
      writeFile(dir / "BitsEnums.hs",
                "module BitsEnums where\n\n" + imports + "\n" + enumerationsOf(t.text));
      continue;
    }
    for (const std::string folder : {"GI.Bits.Structs.", "GI.Bits.Unions."}) {
      // "GI.Bits.Structs.hs" is the module that re-exports them.
      if (!t.file.starts_with(folder) || !t.file.ends_with(".hs") ||
          t.file.size() == folder.size() + 2)
        continue;
      const std::string type = t.file.substr(folder.size(), t.file.size() - folder.size() - 3);
      writeFile(dir / "Bits" / (type + ".hs"),
                "module Bits." + type + " where\n\n" + imports +
                    "import qualified BitsEnums as Bits.Enums\n\nnewtype " + type + " = " + type +
                    " (ManagedPtr " + type + ")\n\ninstance HasManagedPtr " + type +
                    " where\n  managedPtr (" + type + " p) = p\n\n" + accessorsOf(t.text));
      ++modules;
    }
  }
  ASSERT_EQ(modules, 7);

  std::vector<std::string> ghc{"ghc",
                               "-v0",
                               "-O0",
                               "-i" + dir.string(),
                               "-i" + (kHaskell / "stub").string(),
                               "-outputdir",
                               (dir / "build").string(),
                               "-I" + kFixtures.string()};
  for (std::string& x : packageExtensions()) ghc.push_back(std::move(x));
  // GHC writes a C source's object file beside the source, whatever
  // -outputdir says: the fixture is compiled from a copy in the scratch
  // directory so the source tree is left alone.
  fs::copy_file(kFixtures / "bits.c", dir / "bits.c", fs::copy_options::overwrite_existing);
  for (const std::string& f :
       {(kHaskell / "stub" / "BitFieldsRun.hs").string(), (dir / "bits.c").string(),
        std::string("-o"), (dir / "bitfields-run").string()})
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
