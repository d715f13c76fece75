// libFuzzer target: the overrides parser, in a scratch directory with a
// harmless "pkg-config" first on PATH.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/FuzzHarness.h"

namespace {
std::filesystem::path scratch;
void removeScratch() {
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = std::filesystem::temp_directory_path() /
            ("corvane-fuzz-overrides-" + std::to_string(getpid()));
  corvane::fuzz::prepareOverridesDirectory(scratch);
  std::atexit(removeScratch);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  corvane::fuzz::parseOverridesText(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
