// The named scanners of the markup: where each run stops, what it keeps,
// and how each fails.
#include <gtest/gtest.h>

#include "gtkdoc/GtkDocTestUtil.h"
#include "gtkdoc/Lexical.h"
#include "gtkdoc/Lists.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::scan;

// Adapts a scanner that returns a bare value to the result type scan() works with, which it tests
// with !r and reads with *r. The value type is deduced from the call of f, so one adapter serves
// scanners of different results.
template <class F>
auto never(F f) {
  return [f](Input& in) { return Scanned<decltype(f(in))>(f(in)); };
}
// Binds the least length n so that a two-argument scanner fits scan(), which passes just the
// Input. With n = 1 an empty run is a failure; with n = 0 it is an empty success.
auto least(Scanned<std::string_view> (*f)(Input&, std::size_t), std::size_t n) {
  return [f, n](Input& in) { return f(in, n); };
}

// One row of a table. The actual text is computed while the table is being built, so the scanners
// have run, and scan()'s own check of the position has reported, before expectCases compares a
// single row.
struct Case {
  std::string name;
  std::string actual;
  std::string expected;
};

// EXPECT rather than ASSERT, so one mismatch does not hide the rows after it. The name is printed
// because the two compared texts do not show the input.
void expectCases(const std::vector<Case>& cases) {
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
}

// Expected texts are in quoted form: the raw strings keep \n as two characters, and a number after
// a backslash is a decimal code point, so the bytes C2 85 show as \133 and E2 80 A8 as \8232.
TEST(LineScanners, RestOfLineIndentationNewlines) {
  const auto rest0 = least(scanRestOfLine, 0);
  const auto rest1 = least(scanRestOfLine, 1);
  const auto indentation = never(scanIndentation);
  const auto newlines = never(scanNewlines);
  // The two failure texts differ in cause: takeWhile1 means a character was there but did not
  // belong to the run, not enough input means the text had already ended. A line ends at \n alone,
  // so a carriage return before it stays in the line's text.
  expectCases({
      {"to the end", scan(rest1, "abc"), R"~(ok "abc" rest "")~"},
      {"to the line feed", scan(rest0, "abc\ndef"), R"~(ok "abc" rest "\ndef")~"},
      {"empty line, least 0", scan(rest0, "\nx"), R"~(ok "" rest "\nx")~"},
      {"empty line, least 1", scan(rest1, "\nx"), "fail Failed reading: takeWhile1"},
      {"end, least 0", scan(rest0, ""), R"~(ok "" rest "")~"},
      {"end, least 1", scan(rest1, ""), "fail not enough input"},
      {"carriage return stays", scan(rest0, "a\r\n"), R"~(ok "a\r" rest "\n")~"},
      {"other separators stay", scan(rest0, "a\xC2\x85\xE2\x80\xA8\xE2\x80\xA9\n"),
       R"~(ok "a\133\8232\8233" rest "\n")~"},
      {"indentation", scan(indentation, " \t x"), R"~(ok " \t " rest "x")~"},
      {"no-break space is no indentation", scan(indentation, "\xC2\xA0x"),
       R"~(ok "" rest "\160x")~"},
      {"form feed is no indentation", scan(indentation, "\fx"), R"~(ok "" rest "\fx")~"},
      {"newlines", scan(newlines, "\n\n\na"), R"~(ok "\n\n\n" rest "a")~"},
      {"carriage return ends newlines", scan(newlines, "\n\r\n"), R"~(ok "\n" rest "\r\n")~"},
      {"no newlines at the sentinel", scan(newlines, "\xC2\x98\n"), R"~(ok "" rest "\152\n")~"},
      {"nothing", scan(parseNothing, ""), R"~(ok () rest "")~"},
  });
}

// Offsets in the text: line feeds at 0 to 2, x at 3, line feeds at 4 and 5, y at 6. One Input
// serves all the scans, with pos set by hand between them.
TEST(LineScanners, RepeatedFromInsideARunGivesTheSameEnd) {
  // The run ends are remembered; a scan from inside a remembered run must
  // still end where that run ends, and one from elsewhere must not use it.
  Input in("\n\n\nx\n\ny");
  EXPECT_EQ(scanNewlines(in), "\n\n\n");
  // One line feed into the first run, which ends at 3, so 3 - 1 = 2 line feeds are left.
  in.pos = 1;
  EXPECT_EQ(scanNewlines(in), "\n\n");
  // Past x, the end at 3 lies behind the position; the second run's end, 6, has to be found.
  in.pos = 4;
  EXPECT_EQ(scanNewlines(in), "\n\n");
  // Back at the start after the second run was read: an end of 6 would put x into the result, so
  // the answer must be 3 again.
  in.pos = 0;
  EXPECT_EQ(scanNewlines(in), "\n\n\n");
}

// An empty run is a success here, so a stop character at the front gives "" and consumes nothing.
// Letters and digits stop the run only when they are ASCII: the bytes C3 A9 and D0 B6 are letters
// too, yet the run goes on through them.
TEST(PlainText, StopSet) {
  const auto plain = never(scanPlainText);
  expectCases({
      {"stop char first", scan(plain, "#x"), R"~(ok "" rest "#x")~"},
      {"end", scan(plain, ""), R"~(ok "" rest "")~"},
      {"white space up to the line feed", scan(plain, " \t\r \nx"), R"~(ok " \t\r " rest "\nx")~"},
      {"letter stops", scan(plain, " word"), R"~(ok " " rest "word")~"},
      {"digit stops", scan(plain, " 2"), R"~(ok " " rest "2")~"},
      {"non-ASCII letters continue", scan(plain, "\xC3\xA9\xD0\xB6\xC2\xA0x"),
       R"~(ok "\233\1078\160" rest "x")~"},
      {"less-than continues", scan(plain, "<!--"), R"~(ok "<" rest "!--")~"},
      {"bracket stops", scan(plain, "[a"), R"~(ok "" rest "[a")~"},
      {"underscore stops", scan(plain, "._"), R"~(ok "." rest "_")~"},
      {"hyphen stops", scan(plain, ",-"), R"~(ok "," rest "-")~"},
      {"punctuation continues", scan(plain, ".,;()\"$&'*+/=>?]^{}~!"),
       R"~(ok ".,;()\"$&'*+/=>?]^{}~" rest "!")~"},
      {"every stop", scan(plain, "\x7F\xC2\x98%"), R"~(ok "\DEL\152" rest "%")~"},
  });
  // These characters stop a run besides the ASCII letters and digits. The expected text goes
  // through quoteText because the line feed and the backslash are shown escaped.
  for (char c : std::string("\n!#%-:@[\\_`|")) {
    EXPECT_EQ(scan(plain, std::string(1, c)), "ok \"\" rest " + quoteText(std::string(1, c)));
  }
}

// The scanners look for one closing character and do not count nesting: the address b(c)) ends at
// its first ), giving b(c and leaving )). Link text also succeeds when the input ends without a ],
// so success does not show that the link text was closed.
TEST(LinkScanners, StopCharactersAndLeastLengths) {
  expectCases({
      {"link text empty, least 0", scan(least(scanLinkText, 0), "](x)"), R"~(ok "" rest "](x)")~"},
      {"link text empty, least 1", scan(least(scanLinkText, 1), "](x)"),
       "fail Failed reading: takeWhile1"},
      {"link text keeps line feeds", scan(least(scanLinkText, 1), "see\nthis](a)"),
       R"~(ok "see\nthis" rest "](a)")~"},
      {"link text to the end", scan(least(scanLinkText, 1), "abc"), R"~(ok "abc" rest "")~"},
      {"full-width bracket stays", scan(least(scanLinkText, 1), "a\xEF\xBC\xBD]"),
       R"~(ok "a\65341" rest "]")~"},
      {"address stops at the first )", scan(least(scanLinkAddress, 1), "b(c))"),
       R"~(ok "b(c" rest "))")~"},
      {"address empty", scan(least(scanLinkAddress, 1), ")"), "fail Failed reading: takeWhile1"},
      {"address at end", scan(least(scanLinkAddress, 1), ""), "fail not enough input"},
      {"verbatim keeps backslash", scan(least(scanVerbatimText, 1), "a\\`"),
       R"~(ok "a\\" rest "`")~"},
      {"verbatim empty", scan(least(scanVerbatimText, 1), "``"), "fail Failed reading: takeWhile1"},
  });
}

// A closing fence is exactly one line feed, then spaces or tabs, then three backticks. The line
// feed and indentation are consumed, but the value is the backticks alone, and a fourth backtick
// stays in the rest.
TEST(CodeScanners, AnyCharClosingFenceWhiteSpace) {
  // The result of skipWhiteSpace is not used; the wrapper supplies a Unit, which scan() shows as
  // ().
  const auto skipWs = [](Input& in) {
    skipWhiteSpace(in);
    return Scanned<Unit>(Unit{});
  };
  // A literal cut short by the end of the text fails with not enough input, a wrong character with
  // string. The matchers test at the current position and do not search ahead: in ---> the third
  // dash stands where > is due, so the comment end fails there.
  expectCases({
      {"any two-byte", scan(scanAnyChar, "\xC3\xA9x"), R"~(ok "\233" rest "x")~"},
      {"any four-byte", scan(scanAnyChar, "\xF0\x9F\x98\x80"), R"~(ok "\128512" rest "")~"},
      {"any line feed", scan(scanAnyChar, "\n"), R"~(ok "\n" rest "")~"},
      {"any at end", scan(scanAnyChar, ""), "fail not enough input"},
      {"fence", scan(matchClosingFence, "\n```"), R"~(ok "```" rest "")~"},
      {"indented fence", scan(matchClosingFence, "\n \t ```c"), R"~(ok "```" rest "c")~"},
      {"four backticks", scan(matchClosingFence, "\n````"), R"~(ok "```" rest "`")~"},
      {"no line feed", scan(matchClosingFence, "```"), "fail string"},
      {"carriage return", scan(matchClosingFence, "\r\n```"), "fail string"},
      {"two line feeds", scan(matchClosingFence, "\n\n```"), "fail string"},
      {"no-break space", scan(matchClosingFence, "\n\xC2\xA0```"), "fail string"},
      {"two backticks at end", scan(matchClosingFence, "\n``"), "fail not enough input"},
      {"two backticks and a letter", scan(matchClosingFence, "\n  ``a"), "fail string"},
      {"white space", scan(skipWs, " \t\r\n\v\f\xC2\xA0\xE3\x80\x80x"), R"~(ok () rest "x")~"},
      {"no white space", scan(skipWs, "x"), R"~(ok () rest "x")~"},
      {"next line is no white space", scan(skipWs, "\xC2\x85"), R"~(ok () rest "\133")~"},
      {"comment end after three dashes", scan(matchCommentEnd, "--->"), "fail string"},
      {"comment end", scan(matchCommentEnd, "-->x"), R"~(ok "-->" rest "x")~"},
      {"language attribute case",
       scan([](Input& in) { return matchLiteral(in, kLanguageAttribute); }, "Language=\"c\""),
       "fail string"},
      {"language attribute blank",
       scan([](Input& in) { return matchLiteral(in, kLanguageAttribute); }, "language =\"c\""),
       "fail string"},
  });
}

// The find functions take a start offset and return the offset where the terminator begins, or
// npos when there is none.
TEST(CodeScanners, BodyEndsAtTheFirstTerminator) {
  const auto at = [](std::size_t (*find)(Input&, std::size_t), std::string_view text,
                     std::size_t from) {
    Input in(text);
    return find(in, from);
  };
  const auto npos = std::string_view::npos;
  // The index's own bracket counts: a is at 0, [ at 1 and i at 2, so the first ]| is at 3, and the
  // later one at 6 is not reached.
  EXPECT_EQ(at(findOldCodeEnd, "a[i]|x]|", 0), 3u);
  EXPECT_EQ(at(findOldCodeEnd, "a]", 0), npos);
  // The dashes are at 3, 4 and 5 and > is at 6, so --> begins at 4 and the first dash is left to
  // the body.
  EXPECT_EQ(at(findCommentEnd, " a --->", 0), 4u);
  // The answer is the offset of the line feed before the fence, not of its backticks. The
  // backticks at 0 have no line feed before them and the line feed at 3 leads to x, so the one at
  // 6 is the first that fits.
  EXPECT_EQ(at(findClosingFence, "```\nx\r\n  ```", 0), 6u);
  EXPECT_EQ(at(findClosingFence, "x\n\n```", 0), 2u);
  EXPECT_EQ(at(findClosingFence, "x\n``", 0), npos);
  // Searches that start inside an earlier answer's span reuse it, and
  // later ones find the next terminator.
  Input in("-->a-->");
  EXPECT_EQ(findCommentEnd(in, 1), 4u);
  EXPECT_EQ(findCommentEnd(in, 2), 4u);
  // This start lies before the earlier ones, so reusing their answer, 4, would skip the terminator
  // at 0.
  EXPECT_EQ(findCommentEnd(in, 0), 0u);
  EXPECT_EQ(findCommentEnd(in, 5), npos);
}

// The classes are ASCII: letters for a namespace, letters and - for a dashed name, letters, digits
// and _ for an identifier, and those with - for an old-style name. The first character has no
// stricter rule, so 2d_point and --x are accepted whole.
TEST(NameScanners, ClassesEndAtTheFirstNonMember) {
  // A quoted value runs across line feeds and succeeds at the end of the text without a closing
  // quote. The input of the identifier on the sentinel is two adjacent literals because a hex
  // escape takes in every hex digit that follows, and a is one.
  expectCases({
      {"namespace", scan(scanNamespace, "Abc.Widget"), R"~(ok "Abc" rest ".Widget")~"},
      {"namespace and digit", scan(scanNamespace, "Abc4.W"), R"~(ok "Abc" rest "4.W")~"},
      {"namespace and accent", scan(scanNamespace, "Ab\xC3\xA9"), R"~(ok "Ab" rest "\233")~"},
      {"namespace on accent", scan(scanNamespace, "\xC3\x89"), "fail Failed reading: takeWhile1"},
      {"namespace on _", scan(scanNamespace, "_a"), "fail Failed reading: takeWhile1"},
      {"namespace at end", scan(scanNamespace, ""), "fail not enough input"},
      {"namespace on sentinel", scan(scanNamespace, "\xC2\x98"), "fail Failed reading: takeWhile1"},
      {"dashed", scan(scanDashedName, "has-focus]"), R"~(ok "has-focus" rest "]")~"},
      {"dashed and _", scan(scanDashedName, "x_y]"), R"~(ok "x" rest "_y]")~"},
      {"dashed and digit", scan(scanDashedName, "a1]"), R"~(ok "a" rest "1]")~"},
      {"dashes only", scan(scanDashedName, "--x]"), R"~(ok "--x" rest "]")~"},
      {"dashed on .", scan(scanDashedName, ".a"), "fail Failed reading: takeWhile1"},
      {"quoted", scan(scanQuotedValue, "C sharp\"-->"), R"~(ok "C sharp" rest "\"-->")~"},
      {"quoted empty", scan(scanQuotedValue, "\"x"), "fail Failed reading: takeWhile1"},
      {"quoted to the end", scan(scanQuotedValue, "a\n -->\xC3\xA9"),
       R"~(ok "a\n -->\233" rest "")~"},
      {"quoted at end", scan(scanQuotedValue, ""), "fail not enough input"},
      {"identifier", scan(scanCIdent, "foo_bar2.baz"), R"~(ok "foo_bar2" rest ".baz")~"},
      {"identifier with leading digit", scan(scanCIdent, "2d_point()"),
       R"~(ok "2d_point" rest "()")~"},
      {"identifier and accent", scan(scanCIdent, "caf\xC3\xA9"), R"~(ok "caf" rest "\233")~"},
      {"identifier on omega", scan(scanCIdent, "\xCE\xA9mega"), "fail Failed reading: takeWhile1"},
      {"identifier on -", scan(scanCIdent, "-x"), "fail Failed reading: takeWhile1"},
      {"identifier _", scan(scanCIdent, "_ "), R"~(ok "_" rest " ")~"},
      {"identifier at end", scan(scanCIdent, ""), "fail not enough input"},
      {"identifier on sentinel",
       scan(scanCIdent,
            "\xC2\x98"
            "a"),
       "fail Failed reading: takeWhile1"},
      {"old-style name", scan(scanOldStyleName, "notify-id."), R"~(ok "notify-id" rest ".")~"},
      {"identifier stops at -", scan(scanCIdent, "notify-id."), R"~(ok "notify" rest "-id.")~"},
      {"old-style name -", scan(scanOldStyleName, "- "), R"~(ok "-" rest " ")~"},
      {"old-style name _", scan(scanOldStyleName, "_ "), R"~(ok "_" rest " ")~"},
      {"old-style name with digits", scan(scanOldStyleName, "2a_b-c:"),
       R"~(ok "2a_b-c" rest ":")~"},
      {"old-style name and accent", scan(scanOldStyleName, "gr\xC3\xB6"),
       R"~(ok "gr" rest "\246")~"},
      {"old-style name on accent", scan(scanOldStyleName, "\xC3\xA4"),
       "fail Failed reading: takeWhile1"},
      {"old-style name on colon", scan(scanOldStyleName, ":a"), "fail Failed reading: takeWhile1"},
      {"old-style name at end", scan(scanOldStyleName, ""), "fail not enough input"},
      {"call suffix with blank",
       scan([](Input& in) { return matchLiteral(in, kCallSuffix); }, "( )"), "fail string"},
      {"single colon", scan([](Input& in) { return matchLiteral(in, kSignalSeparator); }, ":a"),
       "fail string"},
      {"prefix case", scan([](Input& in) { return matchLiteral(in, kFuncPrefix); }, "[Func@"),
       "fail string"},
      {"prefix cut by end", scan([](Input& in) { return matchLiteral(in, kEnumPrefix); }, "[en"),
       "fail not enough input"},
  });
}

// No language is nullopt, not an empty name, and white space alone counts as none, the no-break
// space C2 A0 included. The blank inside C sharp stays.
TEST(FencedCodeLanguage, TrimsTheStartOnly) {
  EXPECT_EQ(fencedCodeLanguage(""), std::nullopt);
  EXPECT_EQ(fencedCodeLanguage(" \t\xC2\xA0"), std::nullopt);
  EXPECT_EQ(fencedCodeLanguage(" c"), Language{"c"});
  EXPECT_EQ(fencedCodeLanguage("  C sharp"), Language{"C sharp"});
  // The ideographic space E3 80 80 is dropped with the tab and carriage return, while the leading
  // blank stays. The next case keeps E2 80 8B, the zero-width space, which is not white space
  // here.
  EXPECT_EQ(dropWhiteSpaceEnd(" c\t\r\xE3\x80\x80"), " c");
  EXPECT_EQ(dropWhiteSpaceEnd("a\xE2\x80\x8B"), "a\xE2\x80\x8B");
}

// A line start is the sentinel with the line feeds after it, if there are some, or else at least
// one line feed. The sentinel yields no token, while the line feeds are kept together in one
// Literal.
TEST(LineStart, SentinelOrLineFeeds) {
  const auto ls = [](Input& in) { return parseLineStart(in); };
  // Stands in for scan(), since valueText has no overload for tokens; show() prints them instead.
  const auto shown = [&](std::string_view text) {
    Input in(text);
    auto r = ls(in);
    if (!r) return "fail " + parseFailureText(r.failure());
    return show(*r) + " rest " + quoteText(in.rest());
  };
  EXPECT_EQ(shown("\xC2\x98# T"), R"~([] rest "# T")~");
  EXPECT_EQ(shown("\xC2\x98\n\nx"), R"~([Literal "\n\n"] rest "x")~");
  EXPECT_EQ(shown("\n#"), R"~([Literal "\n"] rest "#")~");
  EXPECT_EQ(shown("\n\n\n- a"), R"~([Literal "\n\n\n"] rest "- a")~");
  // With neither a sentinel nor a line feed in front, the failure carries the sentinel's label,
  // character 152, and not one for line feeds.
  EXPECT_EQ(shown("#"), "fail '\\152': Failed reading: satisfy");
  EXPECT_EQ(shown(""), "fail '\\152': not enough input");
  EXPECT_EQ(shown("\r\n"), "fail '\\152': Failed reading: satisfy");
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
