// Every input that ever made a fuzz target fail, replayed through the same
// harness: each must now be read or rejected with a FatalError.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "TestUtil.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/GenerationHarness.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

namespace fs = std::filesystem;

// Lists the regular files directly in the target's fixture folder; subfolders are not searched.
std::vector<fs::path> inputsOf(const std::string& target) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(fs::path(CORVANE_FIXTURES_DIR) / "fuzz" / target)) {
    if (e.is_regular_file()) out.push_back(e.path());
  }
  // Directory iteration has no specified order; sorting keeps the replay order the same from run
  // to run.
  std::sort(out.begin(), out.end());
  // Without this check an empty folder would let a test pass with nothing replayed.
  EXPECT_FALSE(out.empty()) << target;
  return out;
}

// Hands each file's bytes to `harness` in turn; the trace names the input in any expectation that
// fails inside it.
template <class F>
void replay(const std::string& target, F&& harness) {
  for (const fs::path& input : inputsOf(target)) {
    SCOPED_TRACE(input.filename().string());
    harness(readFileBytes(input));
  }
}

TEST(FuzzRegressions, GirDocuments) {
  replay("gir", [](const std::string& bytes) { fuzz::readGirDocument(bytes); });
}

// A mismatch between the readers aborts, which ends the whole test process, not just this test.
TEST(FuzzRegressions, XmlReaders) {
  replay("xml", [](const std::string& bytes) { fuzz::compareXmlReaders(bytes); });
}

TEST(FuzzRegressions, WholeGenerations) {
  replay("generation", [](const std::string& bytes) {
    // Unlike the other entry points, `generateDocument` lets a FatalError out, so rejection is
    // handled here.
    try {
      for (const fuzz::GeneratedText& t : fuzz::generateDocument(bytes)) {
        EXPECT_EQ("", fuzz::preprocessorFault(t.text)) << t.file;
      }
    } catch (const FatalError&) {
    }
  });
}

TEST(FuzzRegressions, Documentation) {
  replay("doc", [](const std::string& text) { fuzz::parseDocumentation(text); });
}

TEST(FuzzRegressions, Overrides) {
  const auto inputs = inputsOf("overrides");  // before the working directory changes
  test::TempDir dir;
  const fs::path cwd = fs::current_path();
  // Taken before `prepareOverridesDirectory` puts its own folder first on PATH; nullopt stands for
  // an unset PATH, as a string cannot be built from null.
  test::ScopedEnv path(
      "PATH", std::getenv("PATH") ? std::optional<std::string>(std::getenv("PATH")) : std::nullopt);
  // Must precede the parsing: relative includes resolve against the directory this call enters.
  fuzz::prepareOverridesDirectory(dir.path());
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    fuzz::parseOverridesText(readFileBytes(input));
  }
  // The working directory is shared by the whole process, so later tests would otherwise start in
  // the temporary one.
  fs::current_path(cwd);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
