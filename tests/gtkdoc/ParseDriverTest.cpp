// The parse driver: the start sentinel, merging, stripped documents, the
// failure report, and input that is large, deeply nested or built to make
// the parser repeat work.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "TestUtil.h"
#include "gtkdoc/GtkDocTestUtil.h"
#include "gtkdoc/ParseDriver.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using T = Token;

TEST(ParseDriver, SentinelNeverSurvives) {
  test::expectDocs({
      {"", "[]"},
      {"text", R"~([Literal "text"])~"},
      {" text", R"~([Literal " text"])~"},
      {"@p is", R"~([SymbolRef (ParamRef "p"),Literal " is"])~"},
      {"# H\n", R"~([SectionHeader 1 (GtkDoc [Literal "H"])])~"},
      {"- i", R"~([UnnumberedList [GtkDoc [Literal "i"]]])~"},
      {"\xC2\x98", R"~([Literal ""])~"},
      {" \xC2\x98", R"~([Literal " "])~"},
      {"a\xC2\x98", R"~([Literal "a\152"])~"},
      {"`v`\xC2\x98", R"~([Verbatim "v",Literal "\152"])~"},
  });
}

TEST(ParseDriver, StrippedDocuments) {
  EXPECT_EQ(parseStrippedGtkDoc(" \t\n\xC2\xA0"), parsedEmptyDoc());
  EXPECT_EQ(parsedEmptyDoc(), GtkDoc{});
  EXPECT_EQ(strippedEmptyDoc(), GtkDoc{});
  EXPECT_EQ(show(parseStrippedGtkDoc("\n\t\xC2\xA0"
                                     "a ")),
            R"~(GtkDoc [Literal "a "])~");
  EXPECT_EQ(show(parseStrippedGtkDoc("\xE2\x80\x8B"
                                     "a")),
            R"~(GtkDoc [Literal "\8203a"])~");
}

TEST(ParseDriver, MergeLiterals) {
  const auto merged = [](std::vector<Token> ts, std::size_t from = 0) {
    mergeLiteralsFrom(ts, from);
    return show(ts);
  };
  EXPECT_EQ(merged({T::Literal{"a"}, T::Literal{"b"}, T::Comment{"c"}, T::Literal{"d"}}),
            R"~([Literal "ab",Comment "c",Literal "d"])~");
  EXPECT_EQ(merged({T::Comment{"c"}, T::Verbatim{"v"}}), R"~([Comment "c",Verbatim "v"])~");
  EXPECT_EQ(merged({}), "[]");
  EXPECT_EQ(merged({T::Literal{""}, T::Literal{""}, T::Verbatim{"v"}, T::Literal{""}}),
            R"~([Literal "",Verbatim "v",Literal ""])~");
  // Only what follows `from` moves; it joins a literal just before it.
  EXPECT_EQ(merged({T::Literal{"a"}, T::Literal{"b"}, T::Literal{"c"}, T::Comment{"x"}}, 2),
            R"~([Literal "a",Literal "bc",Comment "x"])~");
  EXPECT_EQ(merged({T::Comment{"x"}, T::Literal{"a"}, T::Literal{"b"}}, 1),
            R"~([Comment "x",Literal "ab"])~");
}

// Literals are joined as the loop reads them: a text of one-character
// literals never has more than a handful of tokens in hand.
TEST(ParseDriver, LiteralsAreJoinedAsTheyAreRead) {
  for (const std::string piece : {"[", "-", "a ", "\n"}) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += piece;
    Input in(text);
    std::vector<Token> tokens;
    parseTokens(in, tokens);
    SCOPED_TRACE(quoteText(piece));
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_LE(tokens.capacity(), 8u);
    ASSERT_TRUE(tokens[0].is<T::Literal>());
    EXPECT_EQ(tokens[0].as<T::Literal>()->text, text);
  }
}

TEST(ParseDriver, RemoveStartSentinel) {
  const auto removed = [](std::vector<Token> ts) {
    removeStartSentinel(ts);
    return show(ts);
  };
  EXPECT_EQ(removed({T::Literal{"\xC2\x98"}, T::Literal{"a"}}), R"~([Literal "a"])~");
  EXPECT_EQ(removed({T::Literal{"\xC2\x98 \xC2\x98"}, T::Literal{"\xC2\x98"}}),
            R"~([Literal " ",Literal "\152"])~");
  EXPECT_EQ(removed({T::Comment{"\xC2\x98"}}), R"~([Comment "\152"])~");
  EXPECT_EQ(removed({}), "[]");
}

TEST(ParseDriver, FailureReport) {
  ParseFailure f{{}, "m"};
  EXPECT_EQ(parseFailureText(f), "m");
  f.labels.pushFront("y");
  f.labels.pushFront("x");
  EXPECT_EQ(parseFailureText(f), "x > y: m");
  EXPECT_EQ(parseFailureMessage(failWith(kNotAtEndFailure),
                                "\xC2\x98"
                                "a\xC2\x98"
                                "b"),
            "gtk-doc parsing failed with error \"endOfInput\" on the input \"ab\"");
}

TEST(ParseDriver, InvalidUtf8IsAClearFatalError) {
  const std::string message = test::fatalMessage([] { (void)parseGtkDoc("ok \xFF then"); });
  EXPECT_NE(message.find("gtk-doc parsing failed with error \"invalid UTF-8"), std::string::npos)
      << message;
  EXPECT_NE(message.find("on the input \"ok \xEF\xBF\xBD then\""), std::string::npos) << message;
}

// The nesting of a document made of one line of `levels` bullets and "x".
TEST(ParseDriver, DeepNestingIsCutToPlainText) {
  for (int levels : {64, 65, 66, 100000}) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "- ";
    text += "x";
    const GtkDoc doc = parseGtkDoc(text);
    int lists = 0;
    const GtkDoc* d = &doc;
    while (d->tokens.size() == 1 && d->tokens[0].is<T::UnnumberedList>()) {
      d = &d->tokens[0].as<T::UnnumberedList>()->items.at(0);
      ++lists;
    }
    SCOPED_TRACE(levels);
    EXPECT_EQ(lists, std::min(levels, kMaxDocumentNesting + 1));
    ASSERT_EQ(d->tokens.size(), 1u);
    const auto* rest = d->tokens[0].as<T::Literal>();
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->text.size(), 2 * static_cast<std::size_t>(levels - lists) + 1);
  }
}

TEST(ParseDriver, DeepIndentationNesting) {
  // Items indented ever deeper under "- ": no line is a continuation of the
  // item above (the lenient reading rejects the extra indent, the strict
  // one sees a marker), so each line begins a list of its own, its
  // indentation read as the list's.
  std::string text;
  std::string expected = "[";
  for (int i = 0; i < 200; ++i) {
    text += std::string(2 * i, ' ') + "- item\n";
    if (i > 0) expected += ",";
    expected += R"~(UnnumberedList [GtkDoc [Literal "item"]],Literal "\n")~";
  }
  expected += "]";
  EXPECT_EQ(show(parseGtkDoc(text).tokens), expected);
}

// The scanners' work (ScanWork: bytes examined, alternatives tried) for
// parsing `text`.
std::uint64_t workToParse(const std::string& text) {
  const std::uint64_t before = ScanWork::total();
  const GtkDoc doc = parseGtkDoc(text);
  EXPECT_FALSE(doc.tokens.empty());
  return ScanWork::total() - before;
}

TEST(ParseDriver, TenMegabytesParseIteratively) {
  const std::string paragraph =
      "Calls gtk_widget_show() on @widget; see `code`, [a link](http://x), "
      "<!-- note --> and |[int x;]| with \\@ escapes.\n\n"
      "# Header\n- item one\n- item two\n  continued\n1. first\n\n"
      "```c\nint y;\n```\n";
  std::string text;
  text.reserve(10 * 1024 * 1024 + paragraph.size());
  while (text.size() < 10 * 1024 * 1024) text += paragraph;
  const GtkDoc doc = parseGtkDoc(text);
  std::size_t lists = 0;
  for (const Token& t : doc.tokens) lists += t.is<T::UnnumberedList>();
  EXPECT_EQ(lists, text.size() / paragraph.size());
}

TEST(ParseDriver, RepeatedOpeningsStayLinear) {
  // Each of these has an opening that is never closed, or a line start that
  // leads to a long run, at very many positions. Read naively they cost
  // quadratic work: eight times the text, sixty-four times the work. Linear
  // work grows eightfold; twice that is allowed.
  using Build = std::function<std::string(std::size_t)>;
  const auto repeat = [](std::string_view piece, std::size_t n) {
    std::string s;
    s.reserve(piece.size() * n);
    for (std::size_t i = 0; i < n; ++i) s += piece;
    return s;
  };
  const auto repeated = [&](std::string_view piece, std::string_view prefix = "",
                            std::string_view suffix = "") -> Build {
    return [=, &repeat](std::size_t n) {
      return std::string(prefix) + repeat(piece, n) + std::string(suffix);
    };
  };
  const std::vector<std::pair<std::string, Build>> inputs = {
      {"comment openings", repeated("x<!--")},
      {"old code openings", repeated("|[")},
      {"fences", repeated("```")},
      {"fence lines", repeated("```x\n")},
      {"link openings", repeated("[a](")},
      {"link texts", repeated("[")},
      {"backticks", repeated("` ")},
      {"blank lines", repeated("\n", "", "x")},
      {"blank lines before spaces",
       [&](std::size_t n) { return repeat("\n", n) + repeat(" ", n) + "x"; }},
      {"blank lines before hashes",
       [&](std::size_t n) { return repeat("\n", n) + repeat("#", n) + "x"; }},
      {"blank lines before a header",
       [&](std::size_t n) { return repeat("\n", n) + "#" + repeat(" ", n) + "x"; }},
      {"blank lines before digits",
       [&](std::size_t n) { return repeat("\n", n) + repeat("1", n) + "x"; }},
      {"header title", repeated("\n# ", "", "x")},
      {"quoted languages", repeated("|[<!-- language=\"")},
      {"method references without their end", repeated("[method@Ab.Cd.")},
      {"signal references without their end", repeated("[signal@A.B::a-")},
      {"enumeration members without their end", repeated("[enum@A.B.c")},
      {"old-style forms without their end", repeated("#a.b(#c:%::")},
      {"a long namespace", repeated("abcde", "[func@")},
      {"a long type name", repeated("abcde", "#", ":")},
      {"a long signal name", repeated("ab-de", "[signal@A.B::")},
      {"nested items",
       [&](std::size_t n) {
         std::string s;
         for (std::size_t i = 0; i < n / 64; ++i) s += std::string(2 * (i % 80), ' ') + "- item\n";
         return s;
       }},
  };
  const std::size_t n = 5000;
  for (const auto& [name, build] : inputs) {
    const std::uint64_t small = workToParse(build(n));
    const std::uint64_t large = workToParse(build(8 * n));
    EXPECT_LT(large, 16 * small) << name << ": " << small << " then " << large;
  }
}

// No sentinel survives and no two literals stay side by side, in any
// document nested anywhere.
void expectWellFormed(const GtkDoc& doc) {
  bool previousLiteral = false;
  for (const Token& t : doc.tokens) {
    const auto* literal = t.as<T::Literal>();
    EXPECT_FALSE(literal && previousLiteral);
    previousLiteral = literal != nullptr;
    if (literal) {
      EXPECT_EQ(literal->text.find(kSentinelText), std::string::npos);
    }
    if (const auto* u = t.as<T::UnnumberedList>()) {
      for (const GtkDoc& item : u->items) expectWellFormed(item);
    } else if (const auto* n = t.as<T::NumberedList>()) {
      for (const auto& item : n->items) expectWellFormed(item.second);
    } else if (const auto* h = t.as<T::SectionHeader>()) {
      expectWellFormed(h->title);
    }
  }
}

// The document's tokens the long way round: every step of the loop kept,
// then the sentinel taken out and the literals joined once at the end.
std::vector<Token> mergedAtTheEnd(std::string_view text) {
  std::string prefixed(kSentinelText);
  prefixed += text;
  Input in(prefixed);
  std::vector<Token> steps;
  while (parseTokenStep(in, steps)) {
  }
  removeStartSentinel(steps);
  mergeLiteralsFrom(steps, 0);
  return steps;
}

TEST(ParseDriver, RandomMarkupParses) {
  // Texts made of the characters that open, continue and close constructs,
  // so that alternatives fail at every step of their grammar.
  const std::vector<std::string> pieces = {
      "\n",   "\n\n", " ",       "  ",       "\t",       "- ",
      "1. ",  "#",    "# ",      "`",        "```",      "|[",
      "]|",   "[",    "](",      ")",        "![",       "<!--",
      "-->",  "@",    "\\",      "%",        ":",        "::",
      "a",    "b_2",  "()",      "\xC3\xA9", "\xC2\xA0", "<!-- language=\"",
      "\"",   "-",    "[class@", "[func@",   "[enum@",   "[signal@",
      "Gtk.", ".B",   "]",       "x_1"};
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 60);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int k = length(rng); k > 0; --k) text += pieces[pick(rng)];
    SCOPED_TRACE(quoteText(text));
    const GtkDoc doc = parseGtkDoc(text);
    expectWellFormed(doc);
    EXPECT_EQ(show(doc.tokens), show(mergedAtTheEnd(text)));
  }
}

TEST(ParseDriver, RandomProseParsesAsTheSteps) {
  // Mostly ordinary prose, which the loop reads as literal runs without
  // trying the alternatives, with the few things that end such a run where
  // it might slip past them: a call after a word, a fence after blanks, a
  // header or list marker after line feeds, the sentinel's character.
  const std::vector<std::string> pieces = {
      "word", "x_1", "9",        " ",        "  ",       "\t",           "\n", "\n\n",
      ".",    ", ",  "(",        ")",        "()",       "```",          "#",  "- ",
      "-",    "1. ", "\xC3\xA9", "\xC2\xA0", "\xC2\x98", "\xE2\x80\x94", "*",  "**"};
  std::mt19937 rng(20261212);
  std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 40);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int k = length(rng); k > 0; --k) text += pieces[pick(rng)];
    SCOPED_TRACE(quoteText(text));
    // The sentinel's character stays where the text has it, so only the
    // agreement with the steps is checked.
    EXPECT_EQ(show(parseGtkDoc(text).tokens), show(mergedAtTheEnd(text)));
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
