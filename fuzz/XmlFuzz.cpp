// libFuzzer target: the fast reader of plain XML against libxml2's reading
// of the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  corvane::fuzz::compareXmlReaders(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
