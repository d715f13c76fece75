// The scanner facility: shapes, failure texts and labels, backtracking,
// and the section-header pieces.
#include <gtest/gtest.h>

#include <random>

#include "gtkdoc/GtkDocTestUtil.h"
#include "gtkdoc/Lexical.h"
#include "gtkdoc/Scanner.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::scan;

bool isLetterX(char32_t c) {
  return c == 'x';
}

// scan renders an outcome as text, "ok" with the value and the unread rest, or "fail" with the
// labels and message, so values, positions and failures are compared in one way. The rows keep
// input that ends too early apart from input that differs: for "ab", the input "a" gives "not
// enough input", but "ax" gives "string".
TEST(ScannerShapes, OutcomesAndFailureTexts) {
  // Runs over multi-byte characters: C3 A9 is read as code point 233 and F0 9F 98 80 as 128512,
  // and the run stops before the line feed.
  const auto notNewline = [](char32_t c) { return c != '\n'; };
  const auto literalAb = [](Input& in) { return matchLiteral(in, "ab"); };
  struct Case {
    std::string name;
    std::string actual;
    std::string expected;
  };
  const Case cases[] = {
      {"run at end",
       scan([&](Input& in) { return Scanned<std::string_view>(scanRun(in, isLetterX)); }, ""),
       R"~(ok "" rest "")~"},
      {"run1 at end", scan([](Input& in) { return scanRun1(in, isLetterX); }, ""),
       "fail not enough input"},
      {"run1 empty", scan([](Input& in) { return scanRun1(in, isLetterX); }, "y"),
       "fail Failed reading: takeWhile1"},
      {"run1 two-, four-byte",
       scan([&](Input& in) { return scanRun1(in, notNewline); }, "\xC3\xA9\xF0\x9F\x98\x80\nz"),
       R"~(ok "\233\128512" rest "\nz")~"},
      {"charIf", scan([](Input& in) { return scanCharIf(in, isLetterX); }, "y"),
       "fail Failed reading: satisfy"},
      {"charIf at end", scan([](Input& in) { return scanCharIf(in, isLetterX); }, ""),
       "fail not enough input"},
      {"literal cut short", scan(literalAb, "a"), "fail not enough input"},
      {"literal differs", scan(literalAb, "b"), "fail string"},
      {"literal differs late", scan(literalAb, "ax"), "fail string"},
      {"literal at end", scan(literalAb, ""), "fail not enough input"},
      {"literal", scan(literalAb, "abc"), R"~(ok "ab" rest "c")~"},
      {"empty literal", scan([](Input& in) { return matchLiteral(in, ""); }, ""),
       R"~(ok "" rest "")~"},
      {"expectEnd", scan(expectEnd, "x"), "fail endOfInput"},
      {"charEq newline", scan(scanNewline, "x"), "fail '\\n': Failed reading: satisfy"},
      {"charEq at end", scan(scanNewline, ""), "fail '\\n': not enough input"},
      {"charEq sentinel", scan([](Input& in) { return scanCharEq(in, textStartSentinel); }, "\n"),
       "fail '\\152': Failed reading: satisfy"},
      {"nested labels",
       scan(
           [](Input& in) {
             // Labels are listed from the outside in, joined by " > ", with the innermost message
             // last.
             return withLabel(in, "L1", [](Input& i) {
               return withLabel(i, "L2", [](Input& j) { return scanCharIf(j, isLetterX); });
             });
           },
           "y"),
       "fail L1 > L2: Failed reading: satisfy"},
      {"repeatMany gives back a partial attempt",
       scan(
           [&](Input& in) {
             // On "ababa" the third attempt finds just "a" and fails; that ends the repetition
             // successfully, and the "a" must still be unread.
             return Scanned<std::vector<std::string_view>>(repeatMany(in, literalAb));
           },
           "ababa"),
       R"~(ok ["ab","ab"] rest "a")~"},
      {"alternative restarts q where p began",
       scan(
           [&](Input& in) {
             // The first literal fails on "c" after a matching "a", so the second can match "ac"
             // only if it starts at the "a" again.
             return alternative(in, literalAb, [](Input& i) { return matchLiteral(i, "ac"); });
           },
           "acd"),
       R"~(ok "ac" rest "d")~"},
      {"alternative reports q's failure",
       scan(
           [&](Input& in) {
             // On "a" the first literal would report "not enough input"; the expected "string"
             // comes from the second.
             return alternative(in, literalAb, [](Input& i) { return matchLiteral(i, "xyz"); });
           },
           "a"),
       "fail string"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// Success doesn't require the input to be used up: "xxy" yields "xx" with the "y" unread. A caller
// that needs that has to scan for the end itself, as expectEnd does in the last check.
TEST(ScannerShapes, WholeInputRun) {
  auto r = runWholeInput([](Input& in) { return scanRun1(in, isLetterX); }, "xxy");
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, "xx");
  EXPECT_FALSE(runWholeInput(expectEnd, "x"));
}

TEST(ScannerShapes, LabelsKeepTheOutermost) {
  FailureLabels labels;
  // Pushed from innermost "6" to outermost "1", so the last label pushed ends up at index 0 and
  // the size stops at the capacity.
  for (const char* l : {"6", "5", "4", "3", "2", "1"}) labels.pushFront(l);
  ASSERT_EQ(labels.size(), FailureLabels::kCapacity);
  EXPECT_EQ(labels[0], "1");
  EXPECT_EQ(labels[3], "4");
}

// Random texts over "a", "b" and line feed are queried in random order, so later queries fall
// before, after and on earlier ones, and a remembered answer must not leak to an offset where it
// is wrong. The fixed seed makes a failure repeatable.
TEST(ScannerMemos, AgreeWithPlainSearchesInAnyQueryOrder) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> letter(0, 2);
  for (int round = 0; round < 200; ++round) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "ab\n"[letter(rng)];
    Input in(text);
    // The memos are new for each text, since remembered offsets mean nothing in another one, but
    // are shared by its 40 queries.
    FindMemo find;
    RunMemo run;
    // The upper bound is inclusive, so the end of the text is queried too: the search gives npos
    // and the run is empty.
    std::uniform_int_distribution<std::size_t> at(0, text.size());
    for (int q = 0; q < 40; ++q) {
      const std::size_t from = at(rng);
      EXPECT_EQ(findWithMemo(in, find, from, [&](std::size_t f) { return text.find('\n', f); }),
                text.find('\n', from));
      std::size_t end = from;
      while (end < text.size() && text[end] == 'a') ++end;
      // Starting on a byte outside the run must return the start itself; in "aab", offsets 0, 1
      // and 2 all give 2.
      EXPECT_EQ(byteRunEnd(in, run, from, [](unsigned char b) { return b == 'a'; }), end);
    }
  }
}

TEST(CharacterClasses, WhiteSpace) {
  for (char32_t c :
       {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0xA0, 0x1680, 0x2000, 0x200A, 0x202F, 0x205F, 0x3000}) {
    EXPECT_TRUE(isWhiteSpace(c)) << std::hex << static_cast<unsigned>(c);
  }
  // The line and paragraph separators and next line (0x85) don't count as white space, nor does
  // 0x98, the text start sentinel.
  for (char32_t c : {0x08, 0x0E, 0x85, 0x180E, 0x200B, 0x2028, 0x2029, 0xFEFF, 0x98}) {
    EXPECT_FALSE(isWhiteSpace(c)) << std::hex << static_cast<unsigned>(c);
  }
}

TEST(CharacterClasses, QuotedForms) {
  struct Case {
    char32_t c;
    std::string form;
  };
  // Characters without a short or named escape appear in decimal: 0x98 is \152 and 0x1F600 is
  // \128512. The single quote is escaped inside these quotes, the double quote is not.
  const Case cases[] = {{'\n', R"('\n')"},   {0x98, R"('\152')"},      {'a', "'a'"},
                        {'\'', R"('\'')"},   {'\\', R"('\\')"},        {'"', "'\"'"},
                        {0x7F, R"('\DEL')"}, {0, R"('\NUL')"},         {0x1F, R"('\US')"},
                        {0x07, R"('\a')"},   {0x1F600, R"('\128512')"}};
  for (const auto& c : cases) EXPECT_EQ(quotedCharForm(c.c), c.form);
  EXPECT_EQ(quotedCharLabel(0x263A), quotedCharForm(0x263A));
}

// scanSpace takes one character and labels its failure "space", while scanSpaces takes a run, may
// cross lines and accepts none at all. A title needs at least one character and stops before "#"
// or a line feed, so "Title # x" gives "Title " with its trailing space, and a carriage return
// stays in the title.
TEST(SectionHeaderPieces, Table) {
  struct Case {
    std::string name;
    std::string actual;
    std::string expected;
  };
  const Case cases[] = {
      {"hashes", scan(scanHashes, "### T"), R"~(ok "###" rest " T")~"},
      {"hashes on a letter", scan(scanHashes, "a#"), "fail Failed reading: takeWhile1"},
      {"hashes at end", scan(scanHashes, ""), "fail not enough input"},
      {"space: line feed", scan(scanSpace, "\nx"), R"~(ok "\n" rest "x")~"},
      {"space: carriage return", scan(scanSpace, "\r"), R"~(ok "\r" rest "")~"},
      {"space: no-break", scan(scanSpace, "\xC2\xA0"), R"~(ok "\160" rest "")~"},
      {"space: ideographic", scan(scanSpace, "\xE3\x80\x80"), R"~(ok "\12288" rest "")~"},
      {"space: next line", scan(scanSpace, "\xC2\x85"), "fail space: Failed reading: satisfy"},
      {"space: zero width", scan(scanSpace, "\xE2\x80\x8B"), "fail space: Failed reading: satisfy"},
      {"space: line separator", scan(scanSpace, "\xE2\x80\xA8"),
       "fail space: Failed reading: satisfy"},
      {"space at end", scan(scanSpace, ""), "fail space: not enough input"},
      {"spaces cross lines",
       scan([](Input& in) { return Scanned<std::string_view>(scanSpaces(in)); }, " \nx"),
       R"~(ok " \n" rest "x")~"},
      {"no spaces", scan([](Input& in) { return Scanned<std::string_view>(scanSpaces(in)); }, "x"),
       R"~(ok "" rest "x")~"},
      {"title", scan(scanHeaderTitle, "Title # x"), R"~(ok "Title " rest "# x")~"},
      {"title at line feed", scan(scanHeaderTitle, "\nT"), "fail Failed reading: takeWhile1"},
      {"title at hash", scan(scanHeaderTitle, "#T"), "fail Failed reading: takeWhile1"},
      {"title to the end", scan(scanHeaderTitle, "T\xC3\xA9\r"), R"~(ok "T\233\r" rest "")~"},
      {"newline", scan(scanNewline, "\n\n"), R"~(ok "\n" rest "\n")~"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
