// libFuzzer target: a GIR document through the whole generation, every
// generator to the module texts, which GHC's C preprocessor must read as
// they are written.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/GenerationHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  corvane::fuzz::generateWholeNamespace(
      std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
