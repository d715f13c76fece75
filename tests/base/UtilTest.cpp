/*
 * Checks the splitting, padding, naming, error-reporting and file helpers against literal results.
 * Fatal paths run inside test::fatalMessage, which hands back the message as a string to compare.
 * File tests work in a temporary directory of their own, so the tests do not depend on one
 * another.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestUtil.h"
#include "base/Util.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using Pieces = std::vector<std::string>;

// The number of pieces is the number of separators plus one: the three colons in "a::b:" give four
// pieces, and empty input still gives one empty piece. The same holds for a vector of numbers.
TEST(Util, SplitOnKeepsEveryPiece) {
  EXPECT_EQ((Pieces{"a", "", "b", ""}), splitOn(':', "a::b:"));
  EXPECT_EQ((Pieces{""}), splitOn(':', ""));
  EXPECT_EQ((Pieces{"abc"}), splitOn(':', "abc"));
  EXPECT_EQ((std::vector<std::vector<int>>{{1}, {}, {2}}),
            splitOn(0, std::vector<int>{1, 0, 0, 2}));
}

TEST(Util, FirstLetterCase) {
  struct Case {
    std::string in, up, low;
  };
  // Changes are limited to the first code point, which may take several bytes: the leading C3 A9
  // becomes C3 89 while the same letter at the end stays. Sharp s has no single-character upper
  // case and is left alone.
  const Case cases[] = {
      {"", "", ""},
      {"x", "X", "x"},
      {"ABC", "ABC", "aBC"},
      {"1ab", "1ab", "1ab"},
      {"_a", "_a", "_a"},
      {"Z@", "Z@", "z@"},
      {"\x7F", "\x7F", "\x7F"},
      {"\xC3\x9F"
       "x",
       "\xC3\x9F"
       "x",
       "\xC3\x9F"
       "x"},  // sharp s
      {"\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(c.up, ucFirst(c.in));
    EXPECT_EQ(c.low, lcFirst(c.in));
  }
}

TEST(Util, SmallTextHelpers) {
  EXPECT_EQ("()", parenthesize(""));
  EXPECT_EQ("((a))", parenthesize("(a)"));
  EXPECT_EQ("x'", prime("x"));
  EXPECT_EQ("abc  ", padTo(5, "abc"));
  EXPECT_EQ("abc", padTo(2, "abc"));
  EXPECT_EQ("abc", padTo(-1, "abc"));
  // Width is counted in characters: two letters of two bytes each still need one blank to reach 3.
  // A width below the text's length, even a negative one, cuts nothing.
  EXPECT_EQ("\xC3\xA9\xC3\xA9 ", padTo(3, "\xC3\xA9\xC3\xA9"));
  // The comment starts after column 40: 39 characters get one blank as padding, and 40 or more get
  // a single blank unless the text already ends in one.
  EXPECT_EQ(std::string(39, 'x') + " -- c", withComment(std::string(39, 'x'), "c"));
  // A long line still gets a blank before the comment: "->--" would be one
  // operator.
  EXPECT_EQ(std::string(40, 'x') + " -- c", withComment(std::string(40, 'x'), "c"));
  EXPECT_EQ("Ptr " + std::string(33, 'L') + " -> -- object",
            withComment("Ptr " + std::string(33, 'L') + " ->", "object"));
  EXPECT_EQ(std::string(40, 'x') + " -- c", withComment(std::string(40, 'x') + " ", "c"));
  EXPECT_EQ(std::string(40, ' ') + "-- ", withComment("", ""));
  // The function receives what follows the last dot, or the whole text when there is no dot. An
  // empty last part is still passed on, so "a." becomes "a.X".
  EXPECT_EQ("a.b.C", modifyQualified(ucFirst, "a.b.c"));
  EXPECT_EQ("Foo.C_Bar",
            modifyQualified([](std::string_view s) { return "C_" + std::string(s); }, "Foo.Bar"));
  EXPECT_EQ("X", modifyQualified([](std::string_view) { return std::string("X"); }, ""));
  EXPECT_EQ("a.X", modifyQualified([](std::string_view) { return std::string("X"); }, "a."));
  EXPECT_EQ("\"a\\nb\"", tshow(std::string("a\nb")));
  EXPECT_EQ("[1,2]", tshow(std::vector<int>{1, 2}));
}

TEST(Util, TerrorComposesTheColouredReport) {
  const std::string msg = test::fatalMessage([] { terror(""); });
  EXPECT_EQ(0u, msg.find("\x1b[1;91mERROR: \x1b[97m\x1b[22;94m\nPlease report this at "));
  // The reset sequence is four characters long, so this demands that it ends the message and the
  // colour does not run on into later terminal output.
  EXPECT_EQ(msg.size() - 4, msg.rfind("\x1b[0m"));
  EXPECT_NE(std::string::npos,
            test::fatalMessage([] { terror("boom"); }).find("\x1b[97mboom\x1b["));
  EXPECT_EQ("plain", test::fatalMessage([] { fatalError("plain"); }));
}

TEST(Util, WarningsWithAndWithoutColour) {
  EXPECT_EQ("careful\n", warningText("careful", false));
  // With colour, the newline comes before the reset sequence, not after it.
  EXPECT_EQ("\x1b[1;93mWarning: \x1b[97mcareful\n\x1b[0m", warningText("careful", true));
}

TEST(Util, Utf8Files) {
  test::TempDir dir;
  const auto empty = dir.write("empty", "");
  EXPECT_EQ("", utf8ReadFile(empty));
  // The carriage return must survive both ways, which shows that neither writing nor reading
  // translates line ends.
  const std::string text = "caf\xC3\xA9\r\n\xF0\x9F\x98\x80";
  const auto p = dir.path() / "t.txt";
  utf8WriteFile(p, text);
  EXPECT_EQ(text, readFileBytes(p));
  EXPECT_EQ(text, utf8ReadFile(p));
  // Writing empty text over an existing file must truncate it, not leave the old bytes.
  utf8WriteFile(p, "");
  EXPECT_EQ(0u, std::filesystem::file_size(p));

  // The quote in the name shows that the report prints the path in its escaped form.
  const auto bad = dir.path() / "we\"ird";
  {
    // The inner scope closes the stream, so the bytes are on disk before the file is read back.
    std::ofstream out(bad, std::ios::binary);
    out << "ok\xFF";
  }
  const std::string msg = test::fatalMessage([&] { utf8ReadFile(bad); });
  EXPECT_NE(std::string::npos, msg.find("Input file " + quoteText(bad.string()) +
                                        " seems not to be valid UTF-8. Error was:\n"))
      << msg;
  EXPECT_NE(std::string::npos, msg.find("we\\\"ird"));
  EXPECT_FALSE(test::fatalMessage([&] { utf8ReadFile(dir.path() / "missing"); }).empty());
  // A directory is no file (its stream reports no usable size).
  EXPECT_EQ(dir.path().string() + ": openBinaryFile: inappropriate type (is a directory)",
            test::fatalMessage([&] { utf8ReadFile(dir.path()); }));
}

// Haskell block comments nest, so an opening delimiter in the text does as much harm as a closing
// one. In "{-}" one hyphen belongs to both and gets a blank on either side; arrows and plain
// braces are untouched.
TEST(Util, BlockCommentSafeBreaksEveryDelimiter) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain text", "plain text"}, {"a {- b -} c", "a { - b - } c"}, {"{-}", "{ - }"},
      {"-}{-", "- }{ -"},           {"{{--}}", "{{ -- }}"},           {"x -> {y}", "x -> {y}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(blockCommentSafe(c.in), c.out);
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
