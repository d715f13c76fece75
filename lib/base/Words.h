// Scans of bytes eight at a time: a text's bytes read as one 64-bit word,
// and tests on all eight bytes of a word at once. Most texts the program
// scans (names, documentation, generated code) are ASCII with long plain
// runs, so a word-wide test passes over most of them without a look at each
// byte; the caller finishes the last few bytes one by one.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace corvane {

// The eight bytes from `p` as one word, in the machine's byte order (the
// first byte lowest on a little-endian machine). `p` needs no alignment.
inline std::uint64_t loadWord(const void* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The eight bytes from `p` as one word whose first byte is the highest, so
// that words compare as their texts do.
inline std::uint64_t loadWordBigEndian(const void* p) {
  const std::uint64_t w = loadWord(p);
  if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(w);
  return w;
}

// `c` in every byte of a word.
constexpr std::uint64_t everyByte(unsigned char c) {
  return 0x0101010101010101ULL * c;
}
constexpr std::uint64_t kHighBits = everyByte(0x80);

// Whether a byte of `w` is 0x80 or above (not ASCII).
constexpr bool hasHighByte(std::uint64_t w) {
  return (w & kHighBits) != 0;
}

// Whether a byte of `w` is below `n`, for `n` up to 0x80. The borrow of a
// byte below `n` sets its high bit, and a byte of 0x80 or above, whose own
// high bit is set, is masked out. A borrow can reach the next byte only from
// a byte below `n`, so the answer for the whole word is exact.
constexpr bool hasByteBelow(std::uint64_t w, unsigned char n) {
  return ((w - everyByte(n)) & ~w & kHighBits) != 0;
}

// Whether a byte of `w` is `c`.
constexpr bool hasByte(std::uint64_t w, unsigned char c) {
  return hasByteBelow(w ^ everyByte(c), 1);
}

// The number of UTF-8 continuation bytes (10xxxxxx) in `w`: shifted left by
// one, each byte's bit 6 lands on its own bit 7.
constexpr int continuationBytes(std::uint64_t w) {
  return std::popcount(w & ~(w << 1) & kHighBits);
}

// The first position from `at` where the eight bytes of `text` that start
// there fail `plain`, or fewer than eight bytes are left. `plain` takes a
// word.
template <class Plain>
[[gnu::always_inline]] inline std::size_t skipPlainWords(std::string_view text, std::size_t at,
                                                         Plain plain) {
  while (at + 8 <= text.size() && plain(loadWord(text.data() + at))) at += 8;
  return at;
}

}  // namespace corvane
