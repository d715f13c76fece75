// The token alternatives: where each token ends, what a failed alternative
// leaves to the next, and the tokens of every block kind.
#include <gtest/gtest.h>

#include "gtkdoc/GtkDocTestUtil.h"
#include "gtkdoc/TokenParsers.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::expectDocs;
using test::loopTokens;

// loopTokens shows the steps as the loop yields them, before neighbouring literals are joined, so
// these cases fix where one token ends and the next begins. Each result opens with U+0098, printed
// as \152, which the input does not hold: even the empty text gives one literal with it. Other
// characters that start no token join it, as in " (x", while a word or a line feed gets a step of
// its own. Calls need the parentheses right behind the name: "foo()" is one reference, but "a ()"
// and "foo(x)" fall apart into literals.
TEST(TokenLoop, StepsBeforeMerging) {
  struct Case {
    // Given as UTF-8 bytes: \xC3\xA9 is the single character é, and it ends a word just as a blank
    // would.
    std::string input;
    // Written in Haskell's show notation, where a character outside ASCII is a decimal escape, so
    // é (U+00E9) reads \233.
    std::string steps;
  };
  // One input is split into two adjacent string literals because a C++ hex escape takes as many
  // hex digits as follow: "\x9Fe" would be read as one escape, not as the byte 9F and the letter
  // e.
  const Case cases[] = {
      {"", R"~([Literal "\152"])~"},
      {"#", R"~([Literal "\152",Literal "#"])~"},
      {"--", R"~([Literal "\152",Literal "-",Literal "-"])~"},
      {"-->", R"~([Literal "\152",Literal "-",Literal "->"])~"},
      {" (x", R"~([Literal "\152 (",Literal "x"])~"},
      {"\xC3\xA9t\xC3\xA9", R"~([Literal "\152\233",Literal "t",Literal "\233"])~"},
      {"gtk_widget_show()", R"~([Literal "\152",SymbolRef (OldFunctionRef "gtk_widget_show")])~"},
      {"a ()", R"~([Literal "\152",Literal "a",Literal " ()"])~"},
      {"foo(x)", R"~([Literal "\152",Literal "foo",Literal "(",Literal "x",Literal ")"])~"},
      {"foo(", R"~([Literal "\152",Literal "foo",Literal "("])~"},
      {"foo()bar", R"~([Literal "\152",SymbolRef (OldFunctionRef "foo"),Literal "bar"])~"},
      {"2()", R"~([Literal "\152",SymbolRef (OldFunctionRef "2")])~"},
      {"stra\xC3\x9F"
       "e",
       R"~([Literal "\152",Literal "stra",Literal "\223",Literal "e"])~"},
      {"a\n# T\n",
       R"~([Literal "\152",Literal "a",Literal "\n",SectionHeader 1 (GtkDoc [Literal "T"])])~"},
      {"\n\nx", R"~([Literal "\152",Literal "\n",Literal "\n",Literal "x"])~"},
  };
  // EXPECT_EQ does not stop the loop, so one run reports each failing case, and the quoted input
  // tells which one it was.
  for (const auto& c : cases) EXPECT_EQ(loopTokens(c.input), c.steps) << quoteText(c.input);
}

// U+0098 in the input itself (bytes C2 98) shows how the loop's own leading character is taken off
// again. It vanishes from anywhere in the first step, so " \xC2\x98" leaves just the blank, but it
// stays in "a\xC2\x98", where the word "a" has already closed that step.
TEST(PlainText, Documents) {
  // "<!-- c -->" is plain text here because "<" does not stand at the start of a token: after a
  // blank or at the start of the text it is swallowed by the run before it. An "@" with no ASCII
  // name character behind it is text as well, which is why "@é" makes no reference.
  expectDocs({
      {"", "[]"},
      {"hello, world", R"~([Literal "hello, world"])~"},
      {"\xC2\x98", R"~([Literal ""])~"},
      {" \xC2\x98", R"~([Literal " "])~"},
      {"a\xC2\x98", R"~([Literal "a\152"])~"},
      {"a <!-- b -->", R"~([Literal "a <!-- b -->"])~"},
      {"<!-- c -->", R"~([Literal "<!-- c -->"])~"},
      {"@ x @-x @. @", R"~([Literal "@ x @-x @. @"])~"},
      {"@\xC3\xA9", R"~([Literal "@\233"])~"},
  });
}

// A comment is recognised only where a token can start, for example right after the word "x" or
// after a closed verbatim span. Its text runs to the first "-->" and is kept raw, so links and
// "%c" inside it are not parsed. The dashes of the opener cannot serve the closer too: "<!---->"
// is an empty comment, but "<!-->" is text. With "a --->" the first "-->" begins at the second
// dash, which leaves " a -" as the content.
TEST(Comments, Documents) {
  expectDocs({
      {"x<!---->", R"~([Literal "x",Comment ""])~"},
      {"x<!-- a -- b -->", R"~([Literal "x",Comment " a -- b "])~"},
      {"x<!-- a --->", R"~([Literal "x",Comment " a -"])~"},
      {"x<!-->", R"~([Literal "x<!-->"])~"},
      {"x<!-- a --> b -->", R"~([Literal "x",Comment " a ",Literal " b -->"])~"},
      {"x<!-- one\ntwo -->", R"~([Literal "x",Comment " one\ntwo "])~"},
      {"x<!-- [a](b) %c -->", R"~([Literal "x",Comment " [a](b) %c "])~"},
      {"x<!-- never closed", R"~([Literal "x<!-- never closed"])~"},
      {"`v`<!--c-->", R"~([Verbatim "v",Comment "c"])~"},
  });
}

// A backslash is dropped only before "@", "#", "%", "`" or another backslash; before other
// characters it stays as text and the next character keeps its meaning, so "\|[x]|" still opens a
// code block. Pairs are used up from the left: in "\\@x" the two backslashes give one, and "@x" is
// then free to be a reference. A parameter name may start with a digit and never takes in the
// parentheses of a call.
TEST(ParamRefsAndEscapes, Documents) {
  expectDocs({
      {"@widget", R"~([SymbolRef (ParamRef "widget")])~"},
      {"@user_data.", R"~([SymbolRef (ParamRef "user_data"),Literal "."])~"},
      {"@2x", R"~([SymbolRef (ParamRef "2x")])~"},
      {"@Foo_Bar9()", R"~([SymbolRef (ParamRef "Foo_Bar9"),Literal "()"])~"},
      {"@@foo", R"~([Literal "@",SymbolRef (ParamRef "foo")])~"},
      {"\\@param", R"~([Literal "@param"])~"},
      {"\\#x \\% \\`x`", R"~([Literal "#x % `x`"])~"},
      {"\\\\", R"~([Literal "\\"])~"},
      {"\\\\@x", R"~([Literal "\\",SymbolRef (ParamRef "x")])~"},
      {"\\n \\[ \\* \\", R"~([Literal "\\n \\[ \\* \\"])~"},
      {"\\|[x]|", R"~([Literal "\\",CodeBlock Nothing "x"])~"},
      {"\\[a](b)", R"~([Literal "\\",ExternalLink (Link {linkName = "a", linkAddress = "b"})])~"},
  });
}

TEST(OldCodeBlocks, Documents) {
  // The well-formed language header. The cases below vary its spacing, case, quotes and position
  // to show that near misses stay in the code.
  const std::string hdr = "<!-- language=\"C\" -->";
  // Once the header has matched, it is not given up again. In the case with language "a]|b" and no
  // later "]|", the whole text becomes a literal, although the "]|" inside the quotes could have
  // closed a block without a header. With the closing quote missing the header never matches, so
  // that same kind of "]|" does end the code. Blocks do not nest: an inner "|[" is code.
  expectDocs({
      {"|[int x;]|", R"~([CodeBlock Nothing "int x;"])~"},
      {"|[]|", R"~([CodeBlock Nothing ""])~"},
      {"|[\nint x;\n]|", R"~([CodeBlock Nothing "\nint x;\n"])~"},
      {"|[" + hdr + "\nint x;\n]|", R"~([CodeBlock (Just (Language "C")) "\nint x;\n"])~"},
      {"|[<!--language=\"C\"-->x]|", R"~([CodeBlock (Just (Language "C")) "x"])~"},
      {"|[<!--\n  language=\"C\"\n  -->x]|", R"~([CodeBlock (Just (Language "C")) "x"])~"},
      {"|[<!-- language=\"C sharp\" -->x]|", R"~([CodeBlock (Just (Language "C sharp")) "x"])~"},
      // Headers that do not parse are code.
      {"|[ " + hdr + "x]|", R"~([CodeBlock Nothing " <!-- language=\"C\" -->x"])~"},
      {"|[<!-- language = \"C\" -->]|", R"~([CodeBlock Nothing "<!-- language = \"C\" -->"])~"},
      {"|[<!-- LANGUAGE=\"C\" -->]|", R"~([CodeBlock Nothing "<!-- LANGUAGE=\"C\" -->"])~"},
      {"|[<!-- language='C' -->]|", R"~([CodeBlock Nothing "<!-- language='C' -->"])~"},
      {"|[<!-- language=\"\" -->]|", R"~([CodeBlock Nothing "<!-- language=\"\" -->"])~"},
      {"|[<!-- language=\"C\" x -->]|", R"~([CodeBlock Nothing "<!-- language=\"C\" x -->"])~"},
      {"|[<!-- language=\"C\"]|", R"~([CodeBlock Nothing "<!-- language=\"C\""])~"},
      // The first "]|" ends the code.
      {"|[" + hdr + "a]]|", R"~([CodeBlock (Just (Language "C")) "a]"])~"},
      {"|[a]|b]|", R"~([CodeBlock Nothing "a",Literal "b]|"])~"},
      {"|[a |[ b ]| c ]|", R"~([CodeBlock Nothing "a |[ b ",Literal " c ]|"])~"},
      // The header is settled before the terminator is searched.
      {"|[<!-- language=\"a]|b\" -->x]|", R"~([CodeBlock (Just (Language "a]|b")) "x"])~"},
      {"|[<!-- language=\"a]|b\" -->x", R"~([Literal "|[<!-- language=\"a]|b\" -->x"])~"},
      {"|[<!-- language=\"x]|y", R"~([CodeBlock Nothing "<!-- language=\"x",Literal "y"])~"},
      {"|[", R"~([Literal "|["])~"},
      {"|[ code", R"~([Literal "|[ code"])~"},
      {"a |", R"~([Literal "a |"])~"},
      {"|[x]", R"~([Literal "|[x]"])~"},
      {"see |[x]| here", R"~([Literal "see ",CodeBlock Nothing "x",Literal " here"])~"},
  });
}

// The line feed after the opening line and the one before the closing fence belong to the fences,
// so "```\na\nb\n```" holds "a\nb", and a block needs two line feeds to exist at all. The language
// is the rest of the opening line with white space trimmed, carriage return included, while the
// code keeps its own "\r".
TEST(FencedCodeBlocks, Documents) {
  // Blanks before an opening fence disappear only if they start a token. After the word "see" the
  // fence takes the blank along; after a line feed or at the start of the text the blanks already
  // belong to the previous literal and are kept. The fence is three backticks exactly, so a fourth
  // becomes the language "`" on opening and a literal on closing.
  expectDocs({
      {"```c\nint x;\n```", R"~([CodeBlock (Just (Language "c")) "int x;"])~"},
      {"```\na\nb\n```", R"~([CodeBlock Nothing "a\nb"])~"},
      {"```  c  \nx\n```", R"~([CodeBlock (Just (Language "c")) "x"])~"},
      {"``` \t\nx\n```", R"~([CodeBlock Nothing "x"])~"},
      {"``` c example \nx\n```", R"~([CodeBlock (Just (Language "c example")) "x"])~"},
      {"```\n\n```", R"~([CodeBlock Nothing ""])~"},
      // No block: the second fence is the first code line; the third
      // backtick then opens a verbatim span.
      {"```\n```", R"~([Literal "``",Verbatim "\n",Literal "``"])~"},
      {"  ```py\n    code\n\t```",
       R"~([Literal "  ",CodeBlock (Just (Language "py")) "    code"])~"},
      {"```\na\n```trailing", R"~([CodeBlock Nothing "a",Literal "trailing"])~"},
      {"```\na\n```\nb\n```", R"~([CodeBlock Nothing "a",Literal "\nb\n```"])~"},
      {"````\nx\n````", R"~([CodeBlock (Just (Language "`")) "x",Literal "`"])~"},
      {"```c", R"~([Literal "```c"])~"},
      {"```c\nx", R"~([Literal "```c\nx"])~"},
      {"```c\r\nx\r\n```", R"~([CodeBlock (Just (Language "c")) "x\r"])~"},
      {"```c\nx ```\n```", R"~([CodeBlock (Just (Language "c")) "x ```"])~"},
      {"see ```c\nx\n```", R"~([Literal "see",CodeBlock (Just (Language "c")) "x"])~"},
      {"a\n  ```c\nx\n```", R"~([Literal "a\n  ",CodeBlock (Just (Language "c")) "x"])~"},
  });
}

// A span needs at least one character and ends at the next backtick, since a backslash has no
// force inside it. For "```x```" the first two backticks fail to open anything, the third opens
// the span around "x", and the last two are left as text.
TEST(Verbatim, Documents) {
  expectDocs({
      {"`a`", R"~([Verbatim "a"])~"},
      {"` x `", R"~([Verbatim " x "])~"},
      {"`a\nb`", R"~([Verbatim "a\nb"])~"},
      {"``", R"~([Literal "``"])~"},
      {"`abc", R"~([Literal "`abc"])~"},
      {"`a``b`", R"~([Verbatim "a",Verbatim "b"])~"},
      {"`a\\`b`", R"~([Verbatim "a\\",Literal "b`"])~"},
      {"```x```", R"~([Literal "``",Verbatim "x",Literal "``"])~"},
  });
}

// The text ends at the first "]", which must be followed at once by "(", and the address ends at
// the first ")". Brackets are not balanced: "b(c)d" gives the address "b(c" and leaves "d)" as
// text. An empty address is refused for links and images alike, but an empty text only for links.
// The fullwidth bracket U+FF3D, shown as \65341, does not end the text.
TEST(LinksAndImages, Documents) {
  expectDocs({
      {"[a](b)", R"~([ExternalLink (Link {linkName = "a", linkAddress = "b"})])~"},
      {"![a](b)", R"~([Image (Link {linkName = "a", linkAddress = "b"})])~"},
      {"![](b)", R"~([Image (Link {linkName = "", linkAddress = "b"})])~"},
      {"[](b)", R"~([Literal "[](b)"])~"},
      {"[a]() ![a]()", R"~([Literal "[a]() ![a]()"])~"},
      {"[a] (b)", R"~([Literal "[a] (b)"])~"},
      {"[a](b c)", R"~([ExternalLink (Link {linkName = "a", linkAddress = "b c"})])~"},
      {"[line one\nline two](x\ny)",
       R"~([ExternalLink (Link {linkName = "line one\nline two", linkAddress = "x\ny"})])~"},
      {"[a](b(c)d)",
       R"~([ExternalLink (Link {linkName = "a", linkAddress = "b(c"}),Literal "d)"])~"},
      {"[a]b](c)", R"~([Literal "[a]b](c)"])~"},
      {"[a](b", R"~([Literal "[a](b"])~"},
      {"[a", R"~([Literal "[a"])~"},
      {"![", R"~([Literal "!["])~"},
      {"!", R"~([Literal "!"])~"},
      {"[see ![x](y)", R"~([ExternalLink (Link {linkName = "see ![x", linkAddress = "y"})])~"},
      {"[\xEF\xBC\xBD](x)", R"~([ExternalLink (Link {linkName = "\65341", linkAddress = "x"})])~"},
  });
}

// The number of "#" is the level, with no limit at six. White space must follow, and it may
// include line feeds, so the title can sit on the next line. Closing marks must match the level
// exactly and stand directly before the line feed: "## Title ##" is a header, while one or three
// closing marks make the whole line text.
TEST(SectionHeaders, Documents) {
  // A header consumes its final line feed, and the next header or list needs a line feed in front
  // of it. That is why "# B" right after "# A" stays text and a blank line between them brings it
  // back. The title is parsed as a document of its own, so it can hold references and even a list.
  expectDocs({
      {"# Title\n", R"~([SectionHeader 1 (GtkDoc [Literal "Title"])])~"},
      {"### Deep section\n", R"~([SectionHeader 3 (GtkDoc [Literal "Deep section"])])~"},
      {"####### Seven\n", R"~([SectionHeader 7 (GtkDoc [Literal "Seven"])])~"},
      {"## Title ##\n", R"~([SectionHeader 2 (GtkDoc [Literal "Title "])])~"},
      {"## Title #\n", R"~([Literal "## Title #\n"])~"},
      {"## Title ###\n", R"~([Literal "## Title ###\n"])~"},
      {"## Title ## \n", R"~([Literal "## Title ## \n"])~"},
      {"##Title\n", R"~([Literal "#",SymbolRef (CTypeRef "Title"),Literal "\n"])~"},
      {"##\tTitle\n", R"~([SectionHeader 2 (GtkDoc [Literal "Title"])])~"},
      {"##   Title\n", R"~([SectionHeader 2 (GtkDoc [Literal "Title"])])~"},
      {"## \nTitle\n", R"~([SectionHeader 2 (GtkDoc [Literal "Title"])])~"},
      {"##\nTitle\n", R"~([SectionHeader 2 (GtkDoc [Literal "Title"])])~"},
      {"# Title #\n", R"~([SectionHeader 1 (GtkDoc [Literal "Title "])])~"},
      {"## C# rocks\n", R"~([Literal "## C# rocks\n"])~"},
      {"## Title", R"~([Literal "## Title"])~"},
      {"## Title\r\n", R"~([SectionHeader 2 (GtkDoc [Literal "Title\r"])])~"},
      {"## Use gtk_init() first\n",
       R"~([SectionHeader 2 (GtkDoc [Literal "Use ",SymbolRef (OldFunctionRef "gtk_init"),Literal " first"])])~"},
      {"# Title\n- item\n", R"~([SectionHeader 1 (GtkDoc [Literal "Title"]),Literal "- item\n"])~"},
      {"# Title\n\n- item",
       R"~([SectionHeader 1 (GtkDoc [Literal "Title"]),Literal "\n",UnnumberedList [GtkDoc [Literal "item"]]])~"},
      {"a\n# Title\n", R"~([Literal "a\n",SectionHeader 1 (GtkDoc [Literal "Title"])])~"},
      {"a\n\n# Title\n", R"~([Literal "a\n\n",SectionHeader 1 (GtkDoc [Literal "Title"])])~"},
      {"a\n # Title", R"~([Literal "a\n # Title"])~"},
      {"a # b\n", R"~([Literal "a # b\n"])~"},
      {"# A\n# B\n", R"~([SectionHeader 1 (GtkDoc [Literal "A"]),Literal "# B\n"])~"},
      {"# A\n\n# B\n",
       R"~([SectionHeader 1 (GtkDoc [Literal "A"]),Literal "\n",SectionHeader 1 (GtkDoc [Literal "B"])])~"},
      {"#\nTitle\n", R"~([SectionHeader 1 (GtkDoc [Literal "Title"])])~"},
      {"# - item\n", R"~([SectionHeader 1 (GtkDoc [UnnumberedList [GtkDoc [Literal "item"]]])])~"},
  });
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
