#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Words.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// A word of seven filler bytes and `b` at position `at`.
std::uint64_t wordWith(unsigned char filler, unsigned char b, std::size_t at) {
  std::array<unsigned char, 8> bytes;
  bytes.fill(filler);
  bytes[at] = b;
  return loadWord(bytes.data());
}

// Each word test against its byte-by-byte meaning, for every byte value at
// every position, among fillers that sit on either side of every bound the
// tests use (a borrow from a low byte must not spill into a verdict).
TEST(Words, EachTestAgreesWithItsBytes) {
  const unsigned char fillers[] = {0x00, 0x01, 0x1F, 0x20, 'a', 0x7E, 0x7F, 0x80, 0xBF, 0xFF};
  const unsigned char bounds[] = {1, 32, 0x7F, 0x80};
  const unsigned char sought[] = {0, '"', '\\', 127, 0x80, 0xFF};
  for (const unsigned char filler : fillers) {
    for (std::size_t at = 0; at < 8; ++at) {
      for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<unsigned char>(v);
        const std::uint64_t w = wordWith(filler, b, at);
        SCOPED_TRACE(testing::Message()
                     << "filler " << int{filler} << ", byte " << v << " at " << at);
        EXPECT_EQ(b >= 0x80 || filler >= 0x80, hasHighByte(w));
        for (const unsigned char n : bounds) {
          EXPECT_EQ(b < n || filler < n, hasByteBelow(w, n)) << "below " << int{n};
        }
        for (const unsigned char c : sought) {
          EXPECT_EQ(b == c || filler == c, hasByte(w, c)) << "byte " << int{c};
        }
        const auto continuation = [](unsigned char x) { return (x & 0xC0) == 0x80 ? 1 : 0; };
        EXPECT_EQ(7 * continuation(filler) + continuation(b), continuationBytes(w));
      }
    }
  }
}

TEST(Words, LoadsReadTheBytesInTextOrder) {
  const std::string_view text = "abcdefghij";
  std::uint64_t expected = 0;
  for (const char c : text.substr(1, 8)) expected = expected << 8 | static_cast<unsigned char>(c);
  // Unaligned, and the big-endian word of a text orders as the text does.
  EXPECT_EQ(expected, loadWordBigEndian(text.data() + 1));
  EXPECT_EQ(loadWord("bcdefghi"), loadWord(text.data() + 1));
  EXPECT_LT(loadWordBigEndian("abcdefgh"), loadWordBigEndian("abcdefgi"));
  EXPECT_LT(loadWordBigEndian("abcdefgz"), loadWordBigEndian("abcdefha"));
}

TEST(Words, SkipPlainWordsStopsAtTheWordThatFailsOrTheLastFewBytes) {
  const auto ascii = [](std::uint64_t w) { return !hasHighByte(w); };
  struct Case {
    std::string text;
    std::size_t from;
    std::size_t stop;
  };
  const Case cases[] = {
      {"", 0, 0},
      {"short", 0, 0},
      {"eight by", 0, 8},
      {"sixteen bytes!!!", 0, 16},
      {"seventeen bytes!!", 0, 16},
      {"seventeen bytes!!", 3, 11},
      {"plain \xC3\xA9 after", 0, 0},        // the first word holds the é
      {"plain te\xC3\xA9 after", 0, 8},      // the second does
      {"plain text, then \xC3\xA9", 0, 16},  // fewer than eight bytes after it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " from " + std::to_string(c.from));
    EXPECT_EQ(c.stop, skipPlainWords(c.text, c.from, ascii));
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
