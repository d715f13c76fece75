// A fast hash of short texts (names, C symbols), for hash tables keyed by
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/Words.h"

namespace corvane {

inline std::uint64_t mixWord(std::uint64_t h, std::uint64_t word) {
  h = (h ^ word) * 0x9e3779b97f4a7c15ULL;
  return h ^ (h >> 29);
}

// The texts are short, so they are hashed inline eight bytes at a time,
// each step a multiply and a shift, in place of a call to the library's
// general byte hash per text. The last bytes are read in one load that may
// overlap the words before (the length is mixed in first, so texts of
// different lengths still differ), and a text shorter than a word in at most
// two loads.
inline std::size_t mixText(std::size_t seed, std::string_view text) {
  const std::size_t size = text.size();
  const char* data = text.data();
  std::uint64_t h = mixWord(seed, size);
  if (size >= 8) {
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) h = mixWord(h, loadWord(data + at));
    if (at < size) h = mixWord(h, loadWord(data + size - 8));
    return h;
  }
  std::uint64_t word = 0;
  if (size >= 4) {
    std::uint32_t low;
    std::uint32_t high;
    std::memcpy(&low, data, 4);
    std::memcpy(&high, data + size - 4, 4);
    word = (std::uint64_t{high} << 32) | low;
  } else {
    for (std::size_t at = 0; at < size; ++at) {
      word |= std::uint64_t{static_cast<unsigned char>(data[at])} << (8 * at);
    }
  }
  return mixWord(h, word);
}

// The hash of texts for tables keyed by them.
struct TextHash {
  std::size_t operator()(std::string_view text) const { return mixText(0, text); }
};

}  // namespace corvane
