// Rendering of parsed documentation as Haddock markup, token by token, with
// tokens built directly so that each case shows one rendering rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestUtil.h"
#include "gtkdoc/ParseDriver.h"
#include "haddock/Format.h"
#include "haddock/HaddockTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// An empty link map, so a reference rendered with it has no binding to point to and comes out as
// emphasised code.
const C2HMap& noLinks() {
  // A local static is built on the first call, which makes it ready for the initialiser of kCtx
  // below, and it stays alive while the tests run, so the returned reference remains good.
  static const C2HMap m;
  return m;
}

// The base has no final slash: the renderer puts one between it and a relative address such as
// "a.png". The namespace is used to complete a bare name, turning "Button" into "Gtk.Button".
const DocContext kCtx{noLinks(), "http://docs.example/gtk", "Gtk"};

GtkDoc doc(std::vector<Token> tokens) {
  return GtkDoc{std::move(tokens)};
}
Token lit(std::string text) {
  return Token::Literal{std::move(text)};
}
Token bullets(std::vector<GtkDoc> items) {
  return Token::UnnumberedList{std::move(items)};
}
// The label is text, not a number, and its length decides how far the item's later lines are
// indented.
Token numbered(std::vector<Token::NumberedItem> items) {
  return Token::NumberedList{std::move(items)};
}

struct Case {
  // Names the case in the failure trace, since the tokens themselves are not printed.
  const char* what;
  std::vector<Token> tokens;
  std::string haddock;
};

void expectRenderings(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both sides are quoted before they are compared, so a difference in tabs or line feeds can be
    // read in the failure message.
    EXPECT_EQ(quoteText(c.haddock), quoteText(formatHaddock(kCtx, doc(c.tokens))));
  }
}

// Pairs of stars are taken from the left, so "***" becomes "__*" and "****" two markers. Code
// without a language starts with a line holding a tab, code with one starts with a heading.
TEST(FormatHaddock, TextCommentsAndCode) {
  // Code lines normally get a ">" in front. When one line would upset the C preprocessor, the
  // whole block changes to "@" markup instead, and single characters are written as decimal
  // references: "_OK" becomes "_&#79;K", where 79 is the letter O. Since it is then markup,
  // characters such as "<" and "&" need a backslash, which the ">" form does without.
  expectRenderings({
      {"empty document", {}, ""},
      {"comment", {Token::Comment{" anything @ here "}}, ""},
      {"bold", {lit("a **b** c")}, "a __b__ c"},
      {"three asterisks", {lit("***")}, "__*"},
      {"four asterisks", {lit("****")}, "____"},
      {"single markers", {lit("*a_b* _c_")}, "*a_b* _c_"},
      {"the escaped seven", {lit(R"(\/'`"@<)")}, R"(\\\/\'\`\"\@\<)"},
      {"left alone", {lit("#>=\n*_ é {- -}")}, "#>=\n*_ é {- -}"},
      {"verbatim", {Token::Verbatim{"a@b/c"}}, R"(@a\@b\/c@)"},
      {"joined without separator", {lit("x "), Token::Verbatim{"y"}, lit(" z")}, "x @y@ z"},
      {"code without language",
       {Token::CodeBlock{std::nullopt, "int x;\n  y@z;\n"}},
       "\n\t\n>int x;\n>  y@z;\n"},
      {"carriage return stays in its code line",
       {Token::CodeBlock{std::nullopt, "a\r\nb"}},
       "\n\t\n>a\r\n>b\n"},
      {"empty line inside code", {Token::CodeBlock{std::nullopt, "a\n\nb"}}, "\n\t\n>a\n>\n>b\n"},
      {"language and empty code", {Token::CodeBlock{Language{"C"}, ""}}, "\n=== /C code/\n"},
      {"language is not escaped",
       {Token::CodeBlock{Language{"c/<x>"}, "f'g"}},
       "\n=== /c/<x> code/\n>f'g\n"},
      // Lines of code that the C preprocessor would change are written as
      // markup, which shows the same text and hides it from the
      // preprocessor; a macro name inside a C literal changes nothing.
      {"a macro name inside a C literal",
       {Token::CodeBlock{Language{"C"}, "f (_(\"_OK\"));"}},
       "\n=== /C code/\n>f (_(\"_OK\"));\n"},
      {"a macro name, a comment and a final backslash",
       {Token::CodeBlock{std::nullopt, "#if __LINE__\n  f (x) /* c */ \\\n\n>\tx\n"}},
       "\n\t\n@\n\\#if &#95;_&#76;INE&#95;_\n  f (x) &#47;* c *&#47; &#92;\n\n>\tx\n@\n"},
      {"markup characters in code written as markup",
       {Token::CodeBlock{std::nullopt, "_OK \\ / ' ` \" @ < & # [ __a__ _b"}},
       "\n\t\n@\n_&#79;K \\\\ \\/ \\' \\` \\\" \\@ \\< \\& \\# \\[ &#95;_a&#95;_ _b\n@\n"},
      {"verbatim that opens a C comment and ends a line in a backslash",
       {Token::Verbatim{"/* x */ a\\\nb"}},
       "@&#47;* x *\\/ a&#92;\nb@"},
  });
}

// Lower-case words and spaces are passed over several bytes at a time: a
// marker character or a pair of stars at any position among them, ahead
// of them or reaching past a group of such bytes is still rendered.
TEST(FormatHaddock, MarkupAmongPlainWordsAtEveryOffset) {
  const std::string words = "the quick brown fox jumps over the lazy dog";
  // Some pieces must come out unchanged. They hold bytes that are neither lower-case letters nor
  // blanks, such as "{", which directly follows "z" in ASCII, so a range test that is off by one
  // would show here.
  const std::vector<std::pair<std::string, std::string>> pieces = {
      {"\\", "\\\\"}, {"/", "\\/"}, {"'", "\\'"},   {"`", "\\`"},
      {"\"", "\\\""}, {"@", "\\@"}, {"<", "\\<"},   {"**", "__"},
      {"***", "__*"}, {"*", "*"},   {"A_b", "A_b"}, {"\xC3\xA9", "\xC3\xA9"},
      {"~{", "~{"},   {"\t", "\t"}};
  // Offsets 0 to 17 put the piece at each position of the first sixteen bytes and just beyond
  // them, so it falls before, across and after the edge of an 8- or 16-byte group.
  for (std::size_t offset = 0; offset <= 17; ++offset) {
    for (const auto& [piece, rendered] : pieces) {
      const std::string before = words.substr(0, offset);
      const std::string after = words.substr(offset);
      SCOPED_TRACE(quoteText(before + piece + after));
      // The words on both sides must survive untouched, which also catches bytes lost or written
      // twice when a group is left part way.
      EXPECT_EQ(quoteText(before + rendered + after),
                quoteText(formatHaddock(kCtx, doc({lit(before + piece + after)}))));
      // The piece twice, the second at the end of the text.
      EXPECT_EQ(quoteText(before + rendered + after + rendered),
                quoteText(formatHaddock(kCtx, doc({lit(before + piece + after + piece)}))));
    }
  }
}

// The level sets how many "=" are written, and zero or a negative level writes none but keeps the
// blank, giving " T". The title is escaped like other text.
TEST(FormatHaddock, SectionHeaders) {
  expectRenderings({
      {"level 3", {Token::SectionHeader{3, doc({lit("A 'title'")})}}, "=== A \\'title\\'\n"},
      {"level 1", {Token::SectionHeader{1, doc({})}}, "= \n"},
      {"level 0", {Token::SectionHeader{0, doc({lit("T")})}}, " T\n"},
      {"negative level", {Token::SectionHeader{-2, doc({lit("T")})}}, " T\n"},
  });
}

// Later lines lose their own indentation and get as many blanks as the label is wide: two for "*
// ", four for "10. ". The width counts characters, so "é. " gives three although é takes two
// bytes. A blank line in the middle keeps just that indentation, while leading ones are dropped.
// U+3000 and U+00A0 count as white space, the zero-width U+200B does not.
TEST(FormatHaddock, Lists) {
  expectRenderings({
      {"bullets follow each other", {bullets({doc({lit("a")}), doc({lit("b\n")})})}, "* a\n* b\n"},
      {"blank line kept at the item's indentation",
       {bullets({doc({lit("one\n\ntwo")})})},
       "* one\n  \n  two\n"},
      {"deeper indentation set back", {bullets({doc({lit("one\n      two")})})}, "* one\n  two\n"},
      {"unicode white space is indentation",
       {bullets({doc({lit("one\n\u3000\u00a0two\n\u200bthree")})})},
       "* one\n  two\n  \u200bthree\n"},
      {"leading blank lines vanish", {bullets({doc({lit("\n \n\t  one")})})}, "* one\n"},
      {"empty bullet item", {bullets({doc({})})}, "* "},
      {"white-space bullet item", {bullets({doc({lit(" \n\t")})})}, "* "},
      {"two-character label", {numbered({{"10", doc({lit("x\ny")})}})}, "10. x\n    y\n\n"},
      {"numbered items are separated by an empty line",
       {numbered({{"1", doc({lit("a")})}, {"2", doc({lit("b")})}})},
       "1. a\n\n2. b\n\n"},
      {"empty numbered item", {numbered({{"1", doc({})}})}, "1. \n"},
      {"label counted in characters", {numbered({{"é", doc({lit("x\ny")})}})}, "é. x\n   y\n\n"},
      {"nested list does not accumulate indentation",
       {bullets({doc({lit("text\n"), bullets({doc({lit("one\ntwo")})})})})},
       "* text\n  * one\n  two\n"},
      {"a code block of markup keeps its lines",
       {bullets({doc({lit("a\n"), Token::CodeBlock{std::nullopt, "  x = _OK;\n"}, lit("\nb")})})},
       "* a\n  \n  \n@\n  x = _&#79;K;\n@\n  \n  b\n"},
  });
}

// Links, images and references inside list items and titles see the same
// documentation base and namespace as at the top level.
TEST(FormatHaddock, NestedRenderingKeepsTheContext) {
  // An image needs the documentation base and a bare type name needs the namespace, so a nested
  // call that lost either part of the context would change the output.
  const Token image = Token::Image{Link{"pic", "a.png"}};
  const Token ref = Token::SymbolRef{TypeRef{RelativeName{"Button"}}};
  expectRenderings({
      {"in a bullet item",
       {bullets({doc({image, lit(" "), ref})})},
       "* <<http://docs.example/gtk/a.png pic>> @/Gtk.Button/@\n"},
      {"in a numbered item",
       {numbered({{"1", doc({Token::ExternalLink{Link{"l", "x.html"}}})}})},
       "1. <http://docs.example/gtk/x.html l>\n\n"},
      {"in a title", {Token::SectionHeader{2, doc({ref})}}, "== @/Gtk.Button/@\n"},
  });
}

// test::appended hands back what a writer adds to a string. The three blanks passed to
// formatItemBody go before later lines only, because the first line follows the label.
TEST(FormatHaddock, HelpersOnTheirOwn) {
  EXPECT_EQ("", test::appended(formatCodeLines, ""));
  EXPECT_EQ(">\n", test::appended(formatCodeLines, "\n"));
  EXPECT_EQ(">a\n>b\n", test::appended(formatCodeLines, "a\nb\n"));
  EXPECT_EQ("", test::appended(formatItemBody, kCtx, "   ", doc({lit("\n\n")})));
  EXPECT_EQ("a\n   b\n", test::appended(formatItemBody, kCtx, "   ", doc({lit("a\nb")})));
  EXPECT_EQ(R"(a\\b\@c)", test::appended(escapeHaddock, R"(a\b@c)"));
  // A line feed ends a line rather than starting another, so an empty text has no lines and "\n"
  // has one empty line. A carriage return stays part of its line.
  EXPECT_EQ(std::vector<std::string_view>{}, docLines(""));
  EXPECT_EQ((std::vector<std::string_view>{""}), docLines("\n"));
  EXPECT_EQ((std::vector<std::string_view>{"a\r", "", "b"}), docLines("a\r\n\nb\n"));
  EXPECT_EQ("!", test::appended(formatToken, kCtx, lit("!")));
}

// The parser and the renderer together on markup as the C documentation
// writes it.
TEST(FormatHaddock, ParsedMarkup) {
  struct Parsed {
    std::string markup;
    std::string haddock;
  };
  // In the code block case the line feed after the language header is part of the code, which is
  // why an empty ">" line comes before "int x;".
  const std::vector<Parsed> cases = {
      {"Use `foo()` **now**", "Use @foo()@ __now__"},
      {"# Title\n\nText", "= Title\n\nText"},
      {"|[<!-- language=\"C\" -->\nint x;\n]|", "\n=== /C code/\n>\n>int x;\n"},
      {"Items:\n- one\n- two\n\nafter", "Items:\n* one\n* two\n\n\nafter"},
      {"x<!-- gone -->kept", "xkept"},
      {"See [the docs](class.Foo.html)", "See <http://docs.example/gtk/class.Foo.html the docs>"},
  };
  for (const Parsed& c : cases) {
    SCOPED_TRACE(quoteText(c.markup));
    EXPECT_EQ(quoteText(c.haddock), quoteText(formatHaddock(kCtx, parseGtkDoc(c.markup))));
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
