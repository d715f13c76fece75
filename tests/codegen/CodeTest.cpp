/*
 * Builds small token trees by hand and checks them from three sides: the exact text codeToText
 * renders, equality and ordering by structure, and how a Code behaves as a sequence under prepend,
 * append, truncate and move. The small helpers return CodeToken, so calls nest inside code({...})
 * and a test reads like the tree it describes. Rendering cases compare whole strings, so spaces
 * and the final line feed count. The comment splitter and the guard functions are checked on their
 * own and also feed such trees.
 */
#include "TestUtil.h"
#include "codegen/Code.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

Code code(std::initializer_list<CodeToken> ts) {
  return Code(ts);
}
// Takes the sequence by value and moves it into the Box, so the new token owns its whole subtree.
CodeToken indent(Code c) {
  return Indent{Box<Code>(std::move(c))};
}
CodeToken group(Code c) {
  return Group{Box<Code>(std::move(c))};
}
// The condition is printed as given after "#if ", so it must be a complete preprocessor
// expression.
CodeToken cpp(std::string cond, Code c) {
  return cppBlock(CPPIf{std::move(cond)}, std::move(c));
}
// The number of lines picks the rendered form: none prints nothing, one prints "-- ", two or more
// print a "{-" block.
CodeToken comment(std::vector<std::string> lines) {
  return Comment{std::move(lines)};
}

TEST(CodeToText, WorkedExample) {
  const Code c = code({
      Line{"A"},
      indent(code({Line{"B"}, comment({"X", "Y"}), IncreaseIndent{}, Line{"C"},
                   cpp("defined(ENABLE_OVERLOADING)", code({Line{"D"}}))})),
      Line{"G"},
  });
  test::expectGolden("codegen/render-worked-example.txt", codeToText(c));
}

TEST(CodeToText, Layout) {
  struct Case {
    const char* what;
    Code code;
    std::string text;
  };
  // Each level is four spaces. IncreaseIndent raises the level for the rest of its own sequence,
  // so "a" sits at 4 and "b" at 8 after the second one. In the comment at level 3, "B" gets 12
  // spaces for the level plus 4 to line up with the text after "{-  ", 16 in all. CPP directives
  // stay in column 0 and add no level to their body.
  const Case cases[] = {
      {"empty code", code({}), ""},
      {"empty line at level 0", code({Line{""}}), "\n"},
      {"empty line at level 2 keeps its spaces", code({indent(code({indent(code({Line{""}}))}))}),
       "        \n"},
      {"comment without lines", code({comment({})}), ""},
      {"one-line comment, empty, at level 1", code({indent(code({comment({""})}))}), "    -- \n"},
      {"two-line comment with an empty line", code({comment({"A", ""})}), "{-  A\n    \n-}\n"},
      {"block comment markers stay in column 0",
       code({indent(code({indent(code({indent(code({comment({"A", "B"})}))}))}))}),
       "{-  A\n                B\n-}\n"},
      {"trailing IncreaseIndent changes nothing after its sequence",
       code({indent(code({Line{"x"}, IncreaseIndent{}})), Line{"y"}}), "    x\ny\n"},
      {"IncreaseIndent ends with its Indent",
       code({indent(code({IncreaseIndent{}, Line{"X"}})), Line{"Y"}}), "        X\nY\n"},
      {"IncreaseIndent accumulates",
       code({IncreaseIndent{}, Line{"a"}, IncreaseIndent{}, Line{"b"}}), "    a\n        b\n"},
      {"nested CPP blocks inside an Indent",
       code({indent(code({cpp("A", code({Line{"x"}, cpp("B", code({Line{"y"}}))}))}))}),
       "#if A\n    x\n#if B\n    y\n#endif\n#endif\n"},
      {"empty group and empty indent", code({group(code({})), indent(code({}))}), ""},
      {"group adds nothing", code({group(code({Line{"a"}, Line{"b"}}))}), "a\nb\n"},
      {"a line with a line feed is not split", code({indent(code({Line{"a\nb"}}))}), "    a\nb\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(codeToText(c.code), c.text);
  }
}

TEST(Code, SplitCommentLines) {
  using V = std::vector<std::string>;
  struct Case {
    std::string text;
    V lines;
  };
  // A line end closes a line and does not open another, so "\n" gives one empty line while ""
  // gives none. "\r\n" counts as one end: in "x\r\r\ny\r" the first "\r" ends "x", "\r\n" ends an
  // empty line and the last "\r" ends "y".
  const Case cases[] = {
      {"", {}},
      {"x", {"x"}},
      {"x\ny\n", {"x", "y"}},
      {"x\n\ny", {"x", "", "y"}},
      {"\n", {""}},
      {"x\r\ny", {"x", "y"}},
      {"x\ry", {"x", "y"}},
      {"x\r\n", {"x"}},
      {"x\r\r\ny\r", {"x", "", "y"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(quoteText(c.text));
    EXPECT_EQ(splitCommentLines(c.text), c.lines);
  }
}

// A lone "\r" has to split too: kept inside a "-- " comment, the text after it could be read as
// code by a tool that takes "\r" as a line end. Two lines also switch the result to the block
// form.
TEST(Code, CarriageReturnNeverEndsALineComment) {
  const Code c = code({Comment{splitCommentLines("one\rtwo")}});
  EXPECT_EQ(codeToText(c), "{-  one\n    two\n-}\n");
}

TEST(Code, BlockCommentTextCannotOpenOrCloseTheComment) {
  // Only the block form needs guarding: inside a line comment "{-" and "-}"
  // are plain text.
  const Code c = code({comment({"a -} b", "{-# x #-}", "-}{-"}), comment({"p -} q {- r"})});
  // A space breaks each marker in two, so "-}{-" becomes "- }{ -". Openers matter as much as
  // closers because Haskell block comments nest.
  EXPECT_EQ(codeToText(c), "{-  a - } b\n    { -# x #- }\n    - }{ -\n-}\n-- p -} q {- r\n");
}

TEST(Code, ConcatenationAndOrder) {
  EXPECT_EQ(code({Line{"a"}}) + code({Line{"b"}}), code({Line{"a"}, Line{"b"}}));
  EXPECT_LT(Code{}, code({Line{""}}));
  // Structure, not text: a group of two lines is not the two lines.
  EXPECT_NE(code({group(code({Line{"a"}, Line{"b"}}))}), code({Line{"a"}, Line{"b"}}));
  // Alternatives in declaration order, then payloads.
  EXPECT_LT(CodeToken(Line{"z"}), indent(code({})));
  EXPECT_LT(CodeToken(comment({"a"})), CodeToken(comment({"a", "b"})));
  // Elements are compared before length: "a" < "b" decides, although the left list is longer.
  EXPECT_LT(CodeToken(comment({"a", "z"})), CodeToken(comment({"b"})));
  EXPECT_EQ(CodeToken(IncreaseIndent{}), CodeToken(IncreaseIndent{}));
  // The condition outranks the body; by body alone the empty right side would come first.
  EXPECT_LT(cpp("A", code({Line{"z"}})), cpp("B", code({})));
}

TEST(Code, PrependAndAppendKeepOrder) {
  Code c;
  for (int i = 0; i < 100; ++i) {
    // Two tokens per piece show that prepend keeps a piece's inner order and does not reverse it.
    Code piece;
    piece.push_back(Line{std::to_string(i)});
    piece.push_back(Line{"-"});
    if (i % 2 == 0) {
      c.prepend(std::move(piece));
    } else {
      c.append(std::move(piece));
    }
  }
  std::vector<std::string> got;
  for (const auto& t : c) got.push_back(std::get<Line>(t.v).text);
  std::vector<std::string> want;
  // The last piece prepended comes first, so the even numbers run down from 98 to 0 before the odd
  // ones run up.
  for (int i = 98; i >= 0; i -= 2) {
    want.push_back(std::to_string(i));
    want.push_back("-");
  }
  for (int i = 1; i < 100; i += 2) {
    want.push_back(std::to_string(i));
    want.push_back("-");
  }
  EXPECT_EQ(got, want);

  // Cutting back counts from the first token, also with room left in front
  // by the prepending; a length past the end keeps everything.
  c.truncate(c.size() + 1);
  EXPECT_EQ(c.size(), want.size());
  c.truncate(3);
  // The cut falls inside a piece: "96" stays and its "-" goes.
  EXPECT_EQ(c, code({Line{"98"}, Line{"-"}, Line{"96"}}));
  c.truncate(0);
  EXPECT_TRUE(c.empty());

  // A sequence moved away from, with room left in front by prepending, is
  // left empty and usable.
  Code front = code({Line{"b"}});
  front.prepend(code({Line{"a"}}));
  const Code taken = std::move(front);
  EXPECT_EQ(taken, code({Line{"a"}, Line{"b"}}));
  EXPECT_EQ(front.size(), 0u);  // NOLINT(bugprone-use-after-move)
  front.push_back(Line{"c"});
  EXPECT_EQ(front, code({Line{"c"}}));
}

TEST(Code, AddGuardsAndConditions) {
  EXPECT_EQ(cppCondition(CPPOverloading{}), "defined(ENABLE_OVERLOADING)");
  EXPECT_EQ(cppCondition(CPPMinVersion{"gtk", 1, 2, 3}), "MIN_VERSION_gtk(1,2,3)");
  EXPECT_EQ(cppCondition(CPPMinVersion{"x", -1, 0, 10}), "MIN_VERSION_x(-1,0,10)");
  EXPECT_EQ(addGuards({}, code({Line{"t"}})), code({Line{"t"}}));
  // The first guard becomes the outermost block, and an empty guard list returns the body
  // unwrapped.
  EXPECT_EQ(addGuards({CPPIf{"g1"}, CPPIf{"g2"}}, code({Line{"t"}})),
            code({cpp("g1", code({cpp("g2", code({Line{"t"}}))}))}));
}

TEST(Code, TextForm) {
  EXPECT_EQ(
      show(code({Line{"a"}, indent(code({IncreaseIndent{}})), comment({"c"}), cpp("X", code({}))})),
      "Code (fromList [Line \"a\",Indent (Code (fromList [IncreaseIndent])),"
      "Comment [\"c\"],CPPBlock (CPPIf \"X\") (Code (fromList []))])");
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
