// List markers, the common-indent check, and how lists are read in their
// two indentation modes.
#include <gtest/gtest.h>

#include "gtkdoc/GtkDocTestUtil.h"
#include "gtkdoc/Lists.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::scan;

// A marker needs its trailing blank: a bullet is "- " and a number is ASCII digits followed by ".
// ". The bullet's value is the whole marker, the number's only its digits, and leading zeros are
// kept.
TEST(ListMarkers, LabelsAndFailures) {
  struct Case {
    std::string name;
    std::string actual;
    std::string expected;
  };
  // The item separator takes one line feed and, if present, a second. Of three it leaves one, so
  // no marker follows directly, which is why two empty lines between items end a list.
  const Case cases[] = {
      {"bullet", scan(scanUnnumberedMarker, "- x"), R"~(ok "- " rest "x")~"},
      {"bullet at end", scan(scanUnnumberedMarker, "- "), R"~(ok "- " rest "")~"},
      {"bullet without blank", scan(scanUnnumberedMarker, "-x"), "fail string"},
      {"asterisk", scan(scanUnnumberedMarker, "* x"), "fail string"},
      {"lone hyphen", scan(scanUnnumberedMarker, "-"), "fail not enough input"},
      {"bullet, no input", scan(scanUnnumberedMarker, ""), "fail not enough input"},
      {"number", scan(scanNumberedMarker, "1. one"), R"~(ok "1" rest "one")~"},
      {"zeros stay", scan(scanNumberedMarker, "007. x"), R"~(ok "007" rest "x")~"},
      {"dot and letter", scan(scanNumberedMarker, "1.x"), "fail string"},
      {"blank before dot", scan(scanNumberedMarker, "1 . x"), "fail string"},
      {"dot at end", scan(scanNumberedMarker, "12."), "fail not enough input"},
      {"digits at end", scan(scanNumberedMarker, "12"), "fail not enough input"},
      {"letter", scan(scanNumberedMarker, "a. x"), "fail Failed reading: takeWhile1"},
      {"Arabic-Indic one", scan(scanNumberedMarker, "\xD9\xA1. x"),
       "fail Failed reading: takeWhile1"},
      {"no digit", scan(scanNumberedMarker, ". x"), "fail Failed reading: takeWhile1"},
      {"number, no input", scan(scanNumberedMarker, ""), "fail not enough input"},
      {"separator: one line feed", scan(skipItemSeparator, "\n- b"), R"~(ok () rest "- b")~"},
      {"separator: blank line", scan(skipItemSeparator, "\n\n- b"), R"~(ok () rest "- b")~"},
      {"separator: two blank lines", scan(skipItemSeparator, "\n\n\n- b"),
       R"~(ok () rest "\n- b")~"},
      {"separator at end", scan(skipItemSeparator, "\n"), R"~(ok () rest "")~"},
      {"separator: carriage return", scan(skipItemSeparator, "\r\n"), "fail string"},
      {"separator: no input", scan(skipItemSeparator, ""), "fail not enough input"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
  // The width is that of the whole marker. A number's label lacks the ". ", so its width is the
  // digits plus 2: "007" gives 3 + 2 = 5.
  EXPECT_EQ(unnumberedMarkerWidth("- "), 2);
  EXPECT_EQ(numberedMarkerWidth("1"), 3);
  EXPECT_EQ(numberedMarkerWidth("10"), 4);
  EXPECT_EQ(numberedMarkerWidth("007"), 5);
}

// The lenient reading is refused only if there are continuation lines and each begins with at
// least the marker's width in spaces. One line with less is enough to pass, a tab does not count
// as spaces, and an empty list of lines passes.
TEST(ListMarkers, CommonIndentCheck) {
  struct Case {
    std::string label;
    std::vector<std::string> lines;
    bool lenientPasses;
  };
  const Case cases[] = {
      {"- ", {"  a", "  b"}, false},
      {"- ", {"  a", "b"}, true},
      {"- ", {" a"}, true},
      {"- ", {"\ta"}, true},
      {"- ", {"   a"}, false},
      {"- ", {" "}, true},  // shorter than the marker
      {"- ", {}, true},
      {"10", {"    a"}, false},
      {"10", {"   a"}, true},
  };
  for (const auto& c : cases) {
    // The label picks the width function: "- " needs 2 spaces and "10" needs 4, so three spaces
    // under "10" still pass.
    const MarkerWidth width = c.label == "- " ? unnumberedMarkerWidth : numberedMarkerWidth;
    // The lines are handed over already split, so the Input can be empty; the check must leave its
    // position at 0.
    Input in("");
    auto lenient = checkExtraIndent(in, IndentParsingMode::Lenient, c.label, c.lines, width);
    EXPECT_EQ(static_cast<bool>(lenient), c.lenientPasses) << c.label << " " << c.lines.size();
    if (!lenient) {
      EXPECT_EQ(lenient.failure().message, kExtraIndentFailure);
    }
    // Strict mode accepts the same lines in every row, including those the lenient check refuses.
    EXPECT_TRUE(checkExtraIndent(in, IndentParsingMode::Strict, c.label, c.lines, width));
    EXPECT_EQ(in.pos, 0u);
  }
}

TEST(ListModes, RawLinesOfEachMode) {
  // The raw reading shows which lines each mode takes and what it removes.
  const auto read = [](std::string_view text, IndentParsingMode mode) {
    // The sentinel in front gives the first marker a line start, as there is no line feed before
    // it.
    const std::string prefixed = std::string(kSentinelText) + std::string(text);
    Input in(prefixed);
    auto r = parseListInMode(in, mode, scanUnnumberedMarker, unnumberedMarkerWidth);
    if (!r) return "fail " + parseFailureText(r.failure());
    std::string out;
    for (const auto& item : r->items) {
      out += "[" + quoteText(item.firstLine) + show(item.continuationLines) + "]";
    }
    return out + " rest " + quoteText(in.rest());
  };
  using enum IndentParsingMode;
  struct Case {
    std::string input;
    std::string lenient;
    std::string strict;
  };
  // Lenient takes following lines unchanged up to an empty line or a marker, then checks their
  // indentation. Strict takes only lines indented by the marker's width, removes that width and
  // allows one empty line before each, kept as a leading \n. So "- a\n  b\nc" gives "  b" and "c"
  // in lenient mode, but only "b" in strict mode, with "\nc" left over.
  const Case cases[] = {
      {"- a\n  b\n  c", "fail Failed reading: All lines have extra indent",
       R"~(["a"["b","c"]] rest "")~"},
      {"- a\n  b\nc", R"(["a"["  b","c"]] rest "")", R"(["a"["b"]] rest "\nc")"},
      {"- a\n\n  b\n\n\n  c", R"~(["a"[]] rest "\n\n  b\n\n\n  c")~",
       R"~(["a"["\nb"]] rest "\n\n\n  c")~"},
      {"- a\n  - b", "fail Failed reading: All lines have extra indent",
       R"~(["a"[]] rest "\n  - b")~"},
      {"- a\n1. b", R"(["a"["1. b"]] rest "")", R"(["a"[]] rest "\n1. b")"},
      {"- a\n\n- b\n\n\n- c", R"~(["a"[]]["b"[]] rest "\n\n\n- c")~",
       R"~(["a"[]]["b"[]] rest "\n\n\n- c")~"},
      {"-\tx", "fail string", "fail string"},
      {"- a\n\t- b", R"(["a"["\t- b"]] rest "")", R"(["a"[]] rest "\n\t- b")"},
      {"- a\n  \n", "fail Failed reading: All lines have extra indent",
       R"~(["a"[]] rest "\n  \n")~"},
      {"- a\n  \nb", R"(["a"["  ","b"]] rest "")", R"(["a"[]] rest "\n  \nb")"},
      {"- \nb", R"([""["b"]] rest "")", R"([""[]] rest "\nb")"},
  };
  // Each mode reads the text from the start with an Input of its own, so a lenient failure cannot
  // affect the strict result.
  for (const auto& c : cases) {
    SCOPED_TRACE(quoteText(c.input));
    EXPECT_EQ(read(c.input, Lenient), c.lenient);
    EXPECT_EQ(read(c.input, Strict), c.strict);
  }
}

// In strict mode a continuation line must repeat the item's own indentation and then add the
// marker's width in spaces, here a tab and two spaces. The last line has a tab and one space, so
// it stays unread.
TEST(ListModes, TabIndentedItemExpectsTabAndSpaces) {
  const std::string prefixed = std::string(kSentinelText) + "x\n\t- a\n\t  b\n\t c";
  Input in(prefixed);
  // The sentinel takes two bytes, 0 and 1, and x is at 2.
  in.pos = 3;  // the line feed after "x"
  auto r =
      parseListInMode(in, IndentParsingMode::Strict, scanUnnumberedMarker, unnumberedMarkerWidth);
  // ASSERT stops the test here, because the lines below dereference the result.
  ASSERT_TRUE(r);
  EXPECT_EQ(r->items.at(0).indentation, "\t");
  EXPECT_EQ(show(r->items.at(0).continuationLines), R"~(["b"])~");
  EXPECT_EQ(quoteText(in.rest()), R"~("\n\t c")~");
}

// Whole documents show which mode won: the lenient reading stands where its indent check passes,
// otherwise the strict one is used. Each item's lines are joined with line feeds and parsed as a
// document of their own, which is how nested lists and headers arise.
TEST(Lists, Documents) {
  // Traced for "- a\n  b\n\n  c": lenient reads only "  b", which has the full indent, and is
  // refused; strict reads "b" and "\nc", joined to "a\nb\n\nc". White space at the end of an
  // item's text is dropped, so "a\r" becomes "a", but the \r inside "a\r\nb\r" stays.
  test::expectDocs({
      {"- one\n- two", R"~([UnnumberedList [GtkDoc [Literal "one"],GtkDoc [Literal "two"]]])~"},
      {"- one\n\n- two", R"~([UnnumberedList [GtkDoc [Literal "one"],GtkDoc [Literal "two"]]])~"},
      {"- one\n\n\n- two",
       R"~([UnnumberedList [GtkDoc [Literal "one"]],Literal "\n\n\n",UnnumberedList [GtkDoc [Literal "two"]]])~"},
      // A continuation line joins the item's text after a line feed.
      {"- one\ntwo", R"~([UnnumberedList [GtkDoc [Literal "one\ntwo"]]])~"},
      {"- a\n  b\nc", R"~([UnnumberedList [GtkDoc [Literal "a\n  b\nc"]]])~"},
      // Strict: the marker's width is removed, one empty line is kept.
      {"- a\n  b\n\n  c", R"~([UnnumberedList [GtkDoc [Literal "a\nb\n\nc"]]])~"},
      // A would-be sub-item ends the list and begins one of its own.
      {"- a\n  - b",
       R"~([UnnumberedList [GtkDoc [Literal "a"]],Literal "\n",UnnumberedList [GtkDoc [Literal "b"]]])~"},
      // Nested by the item's own text.
      {"- - a", R"~([UnnumberedList [GtkDoc [UnnumberedList [GtkDoc [Literal "a"]]]]])~"},
      {"1. a\n2. b\n   c",
       R"~([NumberedList [("1",GtkDoc [Literal "a"]),("2",GtkDoc [Literal "b\nc"])]])~"},
      {"10. a\n    b", R"~([NumberedList [("10",GtkDoc [Literal "a\nb"])]])~"},
      {"1. a\n2x", R"~([NumberedList [("1",GtkDoc [Literal "a\n2x"])]])~"},
      // The item's text "a\n- b" holds a list of its own.
      {"1. a\n- b",
       R"~([NumberedList [("1",GtkDoc [Literal "a\n",UnnumberedList [GtkDoc [Literal "b"]]])]])~"},
      {"- \t", R"~([UnnumberedList [GtkDoc []]])~"},
      {"- \n  \n", R"~([UnnumberedList [GtkDoc []],Literal "\n  \n"])~"},
      {"- a\r\n- b", R"~([UnnumberedList [GtkDoc [Literal "a"],GtkDoc [Literal "b"]]])~"},
      {"- a\r\nb\r", R"~([UnnumberedList [GtkDoc [Literal "a\r\nb"]]])~"},
      {"x\n  - a", R"~([Literal "x\n",UnnumberedList [GtkDoc [Literal "a"]]])~"},
      {"x - a", R"~([Literal "x - a"])~"},
      {"-one", R"~([Literal "-one"])~"},
      {"1.one 1) one . one", R"~([Literal "1.one 1) one . one"])~"},
      {"- # T\n  x",
       R"~([UnnumberedList [GtkDoc [SectionHeader 1 (GtkDoc [Literal "T"]),Literal "x"]]])~"},
  });
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
