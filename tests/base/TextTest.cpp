/*
 * Runs the UTF-8, case-mapping, counting and escaping helpers over literal code points and byte
 * strings. Expected values are mostly written out by hand; the ASCII case test takes them from
 * utf8proc, and the word-boundary count test adds them up while it builds its text. The tests
 * share no state and can run in any order. Several literals are split in two because a C++ hex
 * escape swallows every hex digit after it, so the "2J" after \x9B has to start a new literal.
 */
#include <gtest/gtest.h>
#include <utf8proc.h>

#include <iterator>
#include <string>

#include "base/Text.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

TEST(Text, DecodeAndEncodeRoundTrip) {
  // The samples cover the four encoded lengths: one byte for a, two for U+00E9, three for U+20AC,
  // four for U+1F600, and the highest code point, U+10FFFF.
  for (char32_t cp : {U'a', U'\u00e9', U'\u20ac', U'\U0001F600', U'\U0010FFFF'}) {
    std::string s;
    appendUtf8(s, cp);
    char32_t back;
    std::size_t len;
    // Must stop the test on failure, since back and len have no initial value and comparing them
    // would read whatever they hold.
    ASSERT_TRUE(decodeUtf8(s, 0, back, len));
    EXPECT_EQ(cp, back);
    EXPECT_EQ(s.size(), len);
  }
}

TEST(Text, StrictDecodingRejectsMalformedSequences) {
  // In order: a continuation byte alone, a lead byte alone, '/' overlong in two and in three
  // bytes, the surrogate U+D800, U+110000 just past the last code point, a byte UTF-8 does not
  // use, and a three-byte sequence cut short after good text.
  const std::string bad[] = {"\x80",         "\xC3",         "\xC0\xAF",
                             "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                             "\xFF",         "ok\xE2\x82"};
  for (const auto& s : bad) {
    SCOPED_TRACE(s);
    EXPECT_TRUE(utf8DecodeError(s).has_value());
  }
  EXPECT_FALSE(utf8DecodeError("plain \xC3\xA9 \xF0\x9F\x98\x80").has_value());
  // The offset counts bytes from zero: a and b take 0 and 1, so the bad byte is at 2.
  EXPECT_NE(std::string::npos, utf8DecodeError("ab\xFF").value().find("offset 2"));
}

TEST(Text, CaseMappingsAreSimpleMappings) {
  // ASCII takes a shortcut around the character database; it must agree
  // with it on every code point.
  for (char32_t c = 0; c < 0x80; ++c) {
    SCOPED_TRACE(static_cast<unsigned>(c));
    EXPECT_EQ(static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c))),
              simpleUpper(c));
    EXPECT_EQ(static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c))),
              simpleLower(c));
  }
  EXPECT_EQ(U'X', simpleUpper(U'x'));
  EXPECT_EQ(U'\u00df', simpleUpper(U'\u00df'));  // sharp s has no simple upper case
  EXPECT_EQ(U'\u01c4', simpleUpper(U'\u01c5'));  // title case maps to upper case
  // U+0130 tells the two mappings apart: the simple one gives the single code point i, the full
  // one gives i followed by U+0307, bytes CC 87, so the text can change length.
  EXPECT_EQ(U'i', simpleLower(U'\u0130'));
  EXPECT_EQ(
      "i\xCC\x87"
      "abc",
      fullLowerCase("\xC4\xB0"
                    "ABC"));
  EXPECT_EQ(3u, codePointCount("a\xC3\xA9\xF0\x9F\x98\x80"));
}

// Texts are counted eight bytes at a time with a byte-wise tail: sequences
// that straddle the word boundaries, words of lead bytes only and of
// continuation bytes only must count as a character-by-character decode does.
TEST(Text, CodePointCountAcrossWords) {
  // The seven-byte piece is one short of a word, so it shifts the sequences after it across the
  // boundaries.
  const std::string pieces[] = {"abcdefg",      "\xC3\xA9", "\xF0\x9F\x98\x80",
                                "\xE2\x82\xAC", "\x7F",     "\xDF\xBF"};
  for (std::size_t len = 0; len < 40; ++len) {
    for (std::size_t start = 0; start < std::size(pieces); ++start) {
      std::string text;
      std::size_t expected = 0;
      // Whole pieces are added until len is reached, so no sequence is cut and the text may run
      // over: len 8 from start 0 gives 7 + 2 bytes and 8 characters.
      for (std::size_t k = start; text.size() < len; ++k) {
        const std::string& p = pieces[k % std::size(pieces)];
        text += p;
        expected += p == "abcdefg" ? 7 : 1;
      }
      SCOPED_TRACE(text);
      EXPECT_EQ(expected, codePointCount(text));
    }
  }
}

TEST(Text, HaskellCharacterClasses) {
  for (char32_t c : {U' ', U'\t', U'\n', U'\v', U'\f', U'\r', U'\u00a0', U'\u2003', U'\u3000'}) {
    EXPECT_TRUE(isHsSpace(c)) << static_cast<unsigned>(c);
  }
  // U+0085 and U+2028 are white space by Unicode's property but not in category Zs, so they are
  // refused here.
  for (char32_t c : {U'\u0085', U'\u2028', U'\u200b', U'x'}) {
    EXPECT_FALSE(isHsSpace(c)) << static_cast<unsigned>(c);
  }
  EXPECT_TRUE(isHsAlpha(U'\u00e9'));
  EXPECT_FALSE(isHsAlpha(U'1'));
  EXPECT_TRUE(isHsAlphaNum(U'\u0663'));  // ARABIC-INDIC DIGIT THREE
  EXPECT_FALSE(isHsDigit(U'\u0663'));
  EXPECT_TRUE(isHsUpper(U'\u01c5'));
  EXPECT_TRUE(isHsLower(U'\u00df'));
  EXPECT_FALSE(isHsPrint(U'\u2028'));
  EXPECT_TRUE(isHsPrint(U' '));
  EXPECT_EQ("Zs", generalCategory(U' '));
  EXPECT_EQ("Lu", generalCategory(U'A'));
}

TEST(Text, InputTextEscapesControlsAndCutsLongText) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"plain text, caf\xC3\xA9 \\ \"q\"", "plain text, caf\xC3\xA9 \\ \"q\""},
      {"a\tb", "a\tb"},
      {"line\nnext\r", "line\\nnext\\r"},
      {"\x1b[31mred\x07", "\\x1B[31mred\\x07"},
      {std::string("nul\0!", 5), "nul\\x00!"},
      {"del\x7f", "del\\x7F"},
      {"csi\xC2\x9B"
       "2J",
       "csi\\u009B2J"},
      {"bad \xFF\xC3 bytes", "bad \\xFF\\xC3 bytes"},
      {std::string(300, 'x'), std::string(300, 'x')},
      {std::string(301, 'x'), std::string(300, 'x') + "…"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.out, inputText(c.in));
  }
  // The limit counts characters, not bytes.
  EXPECT_EQ("\xC3\xA9\xC3\xA9…", inputText("\xC3\xA9\xC3\xA9\xC3\xA9", 2));
  // cutText keeps the newline as it is and counts it as a character; the ellipsis appears only
  // when something was cut off, so three characters at limit 3 stay whole.
  EXPECT_EQ("\xC3\xA9\n\xC3\xA9…", cutText("\xC3\xA9\n\xC3\xA9\xC3\xA9", 3));
  EXPECT_EQ("a\nb", cutText("a\nb", 3));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
