// libFuzzer target: a GIR document through the XML layer and every element
// reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  corvane::fuzz::readGirDocument(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
