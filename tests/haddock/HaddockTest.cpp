// The documentation writers: comment blocks, element documentation with its
// placeholder and version note, argument and return-value notes, section
// documentation and DEPRECATED pragmas, as the lines they append.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "haddock/Haddock.h"
#include "haddock/HaskellTextCheck.h"
#include "naming/NamingTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using Lines = std::vector<std::string>;

// A generator for namespace Foo whose link map holds the items of `body`.
CodeGen fooGen(const std::string& body = "") {
  // The body is read as the content of a namespace Foo, and the link map is built from those
  // items; with an empty body nothing can be linked.
  auto apis = std::make_shared<const std::map<Name, API>>(test::readAPIs(body, "Foo"));
  auto o = std::make_shared<Overrides>();
  // The base for relative addresses in Foo's documentation: "p.png" is written below it.
  o->onlineDocsMap["Foo"] = "http://docs/foo";
  return CodeGen(makeCodeGenConfig(Config{"Foo", "1.0", "gi-foo", "1.0.0", false, o}, apis),
                 toModulePath("Foo"));
}

// The lines the generator's module holds, each checked to be a comment line
// or a pragma.
Lines written(const CodeGen& cg) {
  // Collecting the lines also validates them, so each test that calls this checks the syntax of
  // its output as well as the text.
  Lines out;
  for (const CodeToken& t : cg.moduleInfo().moduleCode) {
    const Line* l = t.as<Line>();
    if (l == nullptr) {
      // ADD_FAILURE records the problem and lets the scan go on; the ASSERT macros cannot be used
      // here because they need a function that returns void.
      ADD_FAILURE() << "not a line: " << show(t);
      continue;
    }
    EXPECT_EQ("", test::invalidWriterLine(l->text)) << quoteText(l->text);
    out.push_back(l->text);
  }
  return out;
}

// An absent text and an empty one are different inputs: docs(std::nullopt) leads to the
// placeholder, docs("") does not.
Documentation docs(std::optional<std::string> text, std::optional<std::string> since = {}) {
  return Documentation{std::move(text), std::move(since)};
}

TEST(WriteHaddock, CommentLines) {
  using enum RelativeDocPosition;
  struct Case {
    RelativeDocPosition position;
    std::string text;
    Lines lines;
  };
  // Only the first line carries the marker, "|" before a symbol or "^" after it; the others start
  // with a plain "-- ". An empty text writes nothing at all, whereas "\n" is one empty line and
  // gets the marker. Carriage returns and trailing blanks pass through.
  const std::vector<Case> cases = {
      {DocBeforeSymbol, "", {}},
      {DocBeforeSymbol, "\n", {"-- | "}},
      {DocAfterSymbol, "one", {"-- ^ one"}},
      {DocAfterSymbol, "a\n\nc", {"-- ^ a", "-- ", "-- c"}},
      {DocBeforeSymbol, "a\nb\n", {"-- | a", "-- b"}},
      {DocBeforeSymbol, "a\r\nb\r\n", {"-- | a\r", "-- b\r"}},
      {DocBeforeSymbol, "\n\nx  ", {"-- | ", "-- ", "-- x  "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(quoteText(c.text));
    // Each case gets a new generator, because written() returns everything the module has
    // collected so far.
    CodeGen cg = fooGen();
    writeHaddock(cg, c.position, c.text);
    EXPECT_EQ(c.lines, written(cg));
  }
}

TEST(WriteDocumentation, PlaceholderVersionAndRendering) {
  using enum RelativeDocPosition;
  // Stands in when the element has no text. The slashes make it italic in Haddock.
  const std::string placeholder = "/No description available in the introspection data./";
  struct Case {
    const char* what;
    RelativeDocPosition position;
    Documentation doc;
    Lines lines;
  };
  // The version is appended to the text as a paragraph of its own, and the result is then split
  // into lines. With an empty text and version 3.0 that leaves an empty first line, so the marker
  // is written with nothing after it; without the version the empty text writes no lines.
  const std::vector<Case> cases = {
      {"no text", DocBeforeSymbol, docs(std::nullopt), {"-- | " + placeholder}},
      {"no text, version",
       DocBeforeSymbol,
       docs(std::nullopt, "2.4"),
       {"-- | " + placeholder, "-- ", "-- /Since: 2.4/"}},
      {"empty text", DocBeforeSymbol, docs(""), {}},
      {"empty text, version",
       DocBeforeSymbol,
       docs("", "3.0"),
       {"-- | ", "-- ", "-- /Since: 3.0/"}},
      {"after the symbol", DocAfterSymbol, docs("Some `code`."), {"-- ^ Some @code@."}},
      {"rendered with links and the base",
       DocBeforeSymbol,
       docs("Calls foo_bar_run() on a #FooBar.\n\n![pic](p.png)", "1.2"),
       {"-- | Calls 'GI.Foo.Objects.Bar.barRun' on a t'GI.Foo.Objects.Bar.Bar'.", "-- ",
        "-- <<http://docs/foo/p.png pic>>", "-- ", "-- /Since: 1.2/"}},
      {"a link only inside a list item",
       DocBeforeSymbol,
       docs("See:\n\n- [the guide](g.html)\n- ![](i.png)"),
       {"-- | See:", "-- ", "-- * <http://docs/foo/g.html the guide>",
        "-- * <<http://docs/foo/i.png>>"}},
  };
  // The method's C identifier foo_bar_run and the class's C type FooBar put both into the link
  // map. That is what turns "foo_bar_run()" and "#FooBar" into links to the generated module.
  const std::string bar = test::gclass("Bar", "", R"(<method name="run" c:identifier="foo_bar_run">
      <return-value transfer-ownership="none"><type name="none"/></return-value>
      <parameters><instance-parameter name="b" transfer-ownership="none">
      <type name="Bar"/></instance-parameter></parameters></method>)",
                                       "c:type=\"FooBar\"");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CodeGen cg = fooGen(bar);
    writeDocumentation(cg, c.position, c.doc);
    EXPECT_EQ(c.lines, written(cg));
  }
}

TEST(FormatDocumentation, PureWithTheGivenContext) {
  // No generator is involved: the links, base and namespace are passed in by hand, and the result
  // is a string without comment marks. A name the map lacks, such as Ns.Y, falls back to
  // emphasised code.
  const C2HMap links{{CTypeRef{"X"}, TypeIdentifier{"T"}}};
  EXPECT_EQ("<<B/i.png>> t'T'\n\n/Since: 1/",
            formatDocumentation(links, "B", "Ns", docs("![](i.png) #X", "1")));
  EXPECT_EQ("@/Ns.Y/@", formatDocumentation(links, "B", "Ns", docs("[class@Ns.Y]")));
}

// The three calls add "First.", then the placeholder, then an empty text with its version, and the
// pieces are joined directly. The only line feeds in the result are those the version note brings
// with it.
TEST(AddSectionDocumentation, AccumulatesWithoutSeparator) {
  CodeGen cg = fooGen();
  const HaddockSection section = Section{NamedSection::MethodSection};
  addSectionDocumentation(cg, section, docs("First."));
  addSectionDocumentation(cg, section, docs(std::nullopt));
  addSectionDocumentation(cg, section, docs("", "2"));
  EXPECT_EQ("First./No description available in the introspection data./\n\n/Since: 2/",
            cg.moduleInfo().sectionDocs.at(section));
  // Section documentation is kept apart from the code, so no comment line may appear in the module
  // yet.
  EXPECT_TRUE(cg.moduleInfo().moduleCode.empty());
  CodeGen empty = fooGen();
  addSectionDocumentation(empty, ToplevelSection{}, docs(""));
  // at() throws for a missing key, so this also checks that an empty text still creates the
  // section's entry.
  EXPECT_EQ("", empty.moduleInfo().sectionDocs.at(ToplevelSection{}));
}

Arg argument(std::string cname, Documentation doc) {
  return Arg{
      .argCName = std::move(cname), .argType = basic(BasicType::TInt), .argDoc = std::move(doc)};
}

TEST(WriteArgDocumentation, NoteAfterTheArgument) {
  struct Case {
    Arg arg;
    Lines lines;
  };
  // Without a text there is no note, even if a version is given, but an empty text still names the
  // argument. The name is the Haskell one: user_data becomes userData, and _priv has its
  // underscore moved to the end. A reference to "@in" inside the text is written in the same style
  // as the name.
  const std::vector<Case> cases = {
      {argument("user_data", docs(std::nullopt, "2.0")), {}},
      {argument("user_data", docs("")), {"-- ^ /@userData@/: "}},
      {argument("in", docs("the @in value\nsecond")),
       {"-- ^ /@in@/: the /@in@/ value", "-- second"}},
      {argument("_priv", docs("x")), {"-- ^ /@priv_@/: x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg.argCName);
    CodeGen cg = fooGen();
    writeArgDocumentation(cg, c.arg);
    EXPECT_EQ(c.lines, written(cg));
  }
}

// A module remembers the renderings of the texts it writes: each text met
// again is written as it was the first time, texts that differ only inside
// (same length, same first and last bytes) are told apart, and a text with
// a link keeps its documentation base.
TEST(WriteDocumentation, TextsMetAgainInAModuleWriteAsTheFirstTime) {
  using enum RelativeDocPosition;
  // Makes the two long texts equal in length and in their first and last bytes, with "i.png"
  // against "j.png" as the sole difference. A lookup that compared only the ends or the length
  // would mix them up.
  const std::string middle(300, 'x');
  const std::vector<std::string> texts = {
      "a #FooBar, then `x` and @y, and at the end",
      "a #FooBar, then %x and @y, and at the end",
      "a #FooBar, then `x` and @y, and at the end",
      "see [the guide](g.html)",
      "see [the guide](g.html)",
      "a long one " + middle + " with ![](i.png)",
      "a long one " + middle + " with ![](j.png)",
      "a long one " + middle + " with ![](i.png)",
  };
  const std::string bar = test::gclass("Bar", "", "", "c:type=\"FooBar\"");
  CodeGen shared = fooGen(bar);
  Lines expected;
  for (const std::string& text : texts) {
    // A generator that sees just this one text gives the expected lines, since it cannot have
    // remembered anything from the texts before.
    CodeGen alone = fooGen(bar);
    writeDocumentation(alone, DocBeforeSymbol, docs(text));
    writeArgDocumentation(alone, argument("y", docs(text)));
    for (const std::string& l : written(alone)) expected.push_back(l);
    // The shared generator gets the same two calls in the same order, because the two lists of
    // lines are compared position by position.
    writeDocumentation(shared, DocBeforeSymbol, docs(text));
    writeArgDocumentation(shared, argument("y", docs(text)));
  }
  EXPECT_EQ(expected, written(shared));
  // Each text here writes two lines, one for the element and one for the argument, so indexes 0
  // and 2 are the first lines of the first two texts. They must differ ("`x`" against "%x"), or
  // the comparison above would prove little.
  EXPECT_NE(expected[0], expected[2]);
}

TEST(WriteReturnDocumentation, ReturnAndErrorNotes) {
  const std::string throws = "/(Can throw 'Data.GI.Base.GError.GError')/";
  struct Case {
    const char* what;
    std::optional<std::string> returnDoc;
    bool isThrowing;
    // Drops the text about the return value but not the note about errors, which is still written
    // if the callable throws.
    bool skipRetVal;
    Lines lines;
  };
  // The error note goes on the end of the last line, after a blank, instead of on a line of its
  // own: "one\ntwo" ends in "two " followed by the note.
  const std::vector<Case> cases = {
      {"nothing to say", std::nullopt, false, false, {}},
      {"return value dropped", "the value", false, true, {}},
      {"dropped, throws", "the value", true, true, {"-- ^ " + throws}},
      {"throws only", std::nullopt, true, false, {"-- ^ " + throws}},
      {"returns", "the `value`", false, false, {"-- ^ __Returns:__ the @value@"}},
      {"returns and throws, on the last line",
       "one\ntwo",
       true,
       false,
       {"-- ^ __Returns:__ one", "-- two " + throws}},
      {"empty return text", "", false, false, {"-- ^ __Returns:__ "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Callable callable{};
    // The version 9.9 appears in none of the expected lines: return notes leave it out.
    callable.returnDocumentation = docs(c.returnDoc, "9.9");
    callable.callableThrows = c.isThrowing;
    CodeGen cg = fooGen();
    writeReturnDocumentation(cg, callable, c.skipRetVal);
    EXPECT_EQ(c.lines, written(cg));
  }
}

TEST(DeprecatedPragma, MessagesAsAHaskellList) {
  struct Case {
    const char* what;
    std::optional<DeprecationInfo> info;
    Lines lines;
  };
  // The version, if present, is the first string and is only escaped for Haskell. The message is
  // rendered as Haddock first and escaped afterwards, so one quote turns into \" and then into
  // \\\" in the source. An escape must not run into what follows: "\2331" would be another number
  // and "\SOH" another control character, so "\&" is put between them. An empty message adds no
  // string, but a single line feed adds an empty one.
  const std::vector<Case> cases = {
      {"not deprecated", std::nullopt, {}},
      {"neither version nor message", DeprecationInfo{}, {"{-# DEPRECATED sym [] #-}"}},
      {"version and two lines",
       DeprecationInfo{"3.10", "Use #FooBar\ninstead."},
       {R"p({-# DEPRECATED sym ["(Since version 3.10)","Use @/FooBar/@","instead."] #-})p"}},
      {"version is not rendered",
       DeprecationInfo{"a\"b@c", std::nullopt},
       {R"p({-# DEPRECATED sym ["(Since version a\"b@c)"] #-})p"}},
      {"empty message", DeprecationInfo{std::nullopt, ""}, {"{-# DEPRECATED sym [] #-}"}},
      {"a single line feed",
       DeprecationInfo{std::nullopt, "\n"},
       {R"p({-# DEPRECATED sym [""] #-})p"}},
      {"a final line feed adds nothing",
       DeprecationInfo{std::nullopt, "a\n\nb\n"},
       {R"p({-# DEPRECATED sym ["a","","b"] #-})p"}},
      {"quotes, backslashes and markup",
       DeprecationInfo{std::nullopt, "say \"hi\" \\ `x`"},
       {R"p({-# DEPRECATED sym ["say \\\"hi\\\" \\\\ @x@"] #-})p"}},
      {"non-ASCII, digits after it",
       DeprecationInfo{std::nullopt, "caf\u00e9 \u00e91 \u00e9x"},
       {R"p({-# DEPRECATED sym ["caf\233 \233\&1 \233x"] #-})p"}},
      {"control characters",
       DeprecationInfo{std::nullopt,
                       "a\tb\x0eH\x0e"
                       "a\x7f\x01"},
       {R"p({-# DEPRECATED sym ["a\tb\SO\&H\SOa\DEL\SOH"] #-})p"}},
      // GHC ends a line at a carriage return too: it is a line break here.
      {"carriage returns, alone and before a line feed",
       DeprecationInfo{std::nullopt, "a\rb\r\nc\r"},
       {R"p({-# DEPRECATED sym ["a","b","c"] #-})p"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CodeGen cg = fooGen();
    deprecatedPragma(cg, "sym", c.info);
    EXPECT_EQ(c.lines, written(cg));
  }
}

// The pragma's list reads back, by Haskell's own lexical rules, as the
// rendered lines of the message.
TEST(DeprecatedPragma, ListReadsBackAsTheRenderedLines) {
  const std::string message =
      "\u00e9\u0301 1\u2028\"\\\t\x0eH\x7f\x1b[0m {- -} #-}\nsecond \U0001F600";
  CodeGen cg = fooGen();
  deprecatedPragma(cg, "f", DeprecationInfo{"1.0", message});
  const Lines lines = written(cg);
  // ASSERT stops the test here, since the next statement indexes the first line.
  ASSERT_EQ(1u, lines.size());
  const auto read = test::deprecatedMessages(lines[0]);
  ASSERT_TRUE(read.has_value()) << lines[0];
  // The backslashes before the quote and the backslash are Haddock's own. Reading the list undoes
  // just the Haskell escapes, so these remain, while "{- -} #-}" comes back exactly as it went in.
  const std::vector<std::string> expected = {
      "(Since version 1.0)", "\u00e9\u0301 1\u2028\\\"\\\\\t\x0eH\x7f\x1b[0m {- -} #-}",
      "second \U0001F600"};
  EXPECT_EQ(expected, *read);
}

// The other tests rely on this checker through written(), so it must be able to fail. The samples
// include a missing blank after the dashes, a raw line feed, an unfinished closing bracket, a
// string outside a list, an unknown escape, a trailing comma and a missing symbol name.
TEST(WriterLineCheck, RejectsWhatIsNotACommentOrPragma) {
  for (const char* bad :
       {"--x", "-- a\nb", "{-# DEPRECATED f [\"a\"] #-", "{-# DEPRECATED f \"a\" #-}",
        "{-# DEPRECATED f [\"a\nb\"] #-}", "{-# DEPRECATED f [\"\\q\"] #-}",
        "{-# DEPRECATED f [\"a\",] #-}", "{-# DEPRECATED [] #-}", "x"}) {
    SCOPED_TRACE(quoteText(bad));
    // An empty string means the line is valid; otherwise the result is the reason for rejecting
    // it.
    EXPECT_NE("", test::invalidWriterLine(bad));
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
