#include <gtest/gtest.h>

#include "OverridesTestUtil.h"
#include "overrides/Parser.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::parseFailure;
using test::parseOk;
using Words = std::vector<std::string>;

Name nm(const std::string& ns, const std::string& n) {
  return Name{ns, n};
}

TEST(OverridesParser, SplitWordsAndStrip) {
  struct Case {
    std::string text;
    Words words;
  };
  const Case cases[] = {
      {"  a\t b ", {"a", "b"}},
      {"", {}},
      {" \t  \t", {}},
      {"a\xC2\xA0"
       "b",
       {"a", "b"}},  // no-break space
      {"a\xE2\x80\x83"
       "b\xE3\x80\x80"
       "c",
       {"a", "b", "c"}},  // em space, ideographic space
      {"a\v\f\rb\nc", {"a", "b", "c"}},
      {"a\xE2\x80\xA8"
       "b",
       {"a\xE2\x80\xA8"
        "b"}},  // line separator is no space
      {"a\xC2\x85"
       "b",
       {"a\xC2\x85"
        "b"}},  // next line is no space
      {"\xEF\xBB\xBF"
       "a",
       {"\xEF\xBB\xBF"
        "a"}},  // byte-order mark is no space
      {"\"a b\"", {"\"a", "b\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.words, splitWords(c.text));
  }
  EXPECT_EQ("a b", stripOverridesSpace("\xC2\xA0 a b\r\t"));
  EXPECT_EQ("", stripOverridesSpace(" \t "));
}

TEST(OverridesParser, EmptyTextsAndComments) {
  for (const char* text :
       {"", "\n\n", "  \t\n# a comment\n   # ignore Foo\n\r\n", "#namespace Gtk\n#seal X"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(show(defaultOverrides), show(parseOk(text)));
  }
}

TEST(OverridesParser, LinesEndingsAndLastLine) {
  // CR LF ends, and a last line without a line feed.
  const Overrides o = parseOk("namespace Gtk\r\nseal A\r\n  seal B  \nseal C");
  EXPECT_EQ((std::set<Name>{nm("Gtk", "A"), nm("Gtk", "B"), nm("Gtk", "C")}), o.sealedStructs);
}

TEST(OverridesParser, LinesMatchingNoKeyword) {
  test::expectFailures({
      {"namespace", "Could not understand \"namespace\"."},
      {"  include  ", "Could not understand \"include\"."},
      {"namespace\tGtk", "Could not understand \"namespace\tGtk\"."},
      {"Namespace Gtk", "Could not understand \"Namespace Gtk\"."},
      {"SEAL X", "Could not understand \"SEAL X\"."},
      {"delete-node", "Could not understand \"delete-node\"."},
      {"if", "Could not understand \"if\"."},
      {"\xEF\xBB\xBF"
       "namespace Gtk",
       "Could not understand \"\xEF\xBB\xBF"
       "namespace Gtk\"."},
      // Inside a switched-off block too.
      {"if osx\nbogus line\nendif", "Could not understand \"bogus line\"."},
      // The first failing line decides; later lines are not read.
      {"namespace A\nseal X\nwrong 1\ninclude /nonexistent/file\nwrong 2",
       "Could not understand \"wrong 1\"."},
  });
}

// A NUL would cut a path, package name or pattern short where it reaches a
// C call; wherever it stands, even in a comment or a switched-off block,
// the text fails naming the line.
TEST(OverridesParser, NulCharactersFailNamingTheLine) {
  using namespace std::string_literals;
  test::expectFailures({
      {"include ab\0cd"s, "NUL character in line 1: \"include ab\\x00cd\""},
      {"namespace Gtk\nignore Wid\0get\n"s, "NUL character in line 2: \"ignore Wid\\x00get\""},
      {"if pkg-config-version gtk\0x >= 3.0\nendif"s,
       "NUL character in line 1: \"if pkg-config-version gtk\\x00x >= 3.0\""},
      {"if linux\nif windows\n\n# \0\nendif\nendif"s, "NUL character in line 4: \"# \\x00\""},
      {"namespace Gtk\r\n\0"s, "NUL character in line 2: \"\\x00\""},
  });
}

TEST(OverridesParser, NamespaceAndIgnore) {
  Overrides o = parseOk("namespace Gtk\nignore Window\nignore Widget.show\nignore Widget.hide\n");
  EXPECT_EQ((std::set<Name>{nm("Gtk", "Window")}), o.ignoredAPIs);
  EXPECT_EQ((std::set<std::string>{"hide", "show"}), o.ignoredElems.at(nm("Gtk", "Widget")));

  o = parseOk("namespace Gtk\nnamespace Gdk\nignore Window");
  EXPECT_EQ((std::set<Name>{nm("Gdk", "Window")}), o.ignoredAPIs);

  // The namespace is the whole stripped rest, words not counted.
  o = parseOk("namespace    A B\t\nignore X");
  EXPECT_EQ((std::set<Name>{nm("A B", "X")}), o.ignoredAPIs);

  // Empty pieces are names too.
  o = parseOk("namespace Gtk\nignore Window.\nignore .show");
  EXPECT_EQ((std::set<std::string>{""}), o.ignoredElems.at(nm("Gtk", "Window")));
  EXPECT_EQ((std::set<std::string>{"show"}), o.ignoredElems.at(nm("Gtk", "")));
  EXPECT_TRUE(o.ignoredAPIs.empty());

  // A switched-off block does not change the namespace.
  o = parseOk("namespace Gtk\nif osx\nnamespace Gdk\nendif\nignore Window");
  EXPECT_EQ((std::set<Name>{nm("Gtk", "Window")}), o.ignoredAPIs);
}

TEST(OverridesParser, NamespaceScopedDirectiveFailures) {
  test::expectFailures({
      {"ignore Window", "'ignore' requires a namespace to be defined first."},
      {"ignore A B", "'ignore' requires a namespace to be defined first."},
      {"namespace G\nignore A.b.c",
       "Ignore syntax is of the form \"ignore API.elem\" with '.elem' optional.\n"
       "Got \"ignore A.b.c\" instead."},
      {"namespace G\nignore  A\tB",
       "Ignore syntax is of the form \"ignore API.elem\" with '.elem' optional.\n"
       "Got \"ignore  A\tB\" instead."},
      {"seal Foo", "'seal' requires a namespace to be defined first."},
      {"seal Foo Bar", "'seal' requires a namespace to be defined first."},
      {"namespace G\nseal Foo Bar",
       "seal syntax is of the form \"seal name\".\nGot \"seal Foo Bar\" instead."},
      // "#" after a keyword is part of the rest.
      {"namespace G\nseal Foo # old",
       "seal syntax is of the form \"seal name\".\nGot \"seal Foo # old\" instead."},
      {"alloc-info Foo bogus", "'alloc-info' requires a namespace to be defined first."},
      {"namespace G\nalloc-info Foo free", "Could not parse \"free\"as a \"key=value\" pair."},
      {"namespace G\nalloc-info Foo free=a=b",
       "Could not parse \"free=a=b\"as a \"key=value\" pair."},
      // Every operation is split before any key is looked at.
      {"namespace G\nalloc-info Foo size=4 free",
       "Could not parse \"free\"as a \"key=value\" pair."},
      {"namespace G\nalloc-info Foo size=4", "Unknown alloc op \"size\"."},
      {"namespace G\nalloc-info Foo Free=x", "Unknown alloc op \"Free\"."},
      {"namespace G\nalloc-info Foo =x", "Unknown alloc op \"\"."},
  });
}

TEST(OverridesParser, SealAndAllocInfo) {
  const Overrides o = parseOk(
      "namespace Demo\n"
      "seal Foo\n"
      "seal Demo.Foo\n"
      "seal  \t Foo\n"
      "alloc-info Bare\n"
      "alloc-info Foo free=foo_free copy=foo_copy\n"
      "alloc-info Twice free=a free=b\n"
      "alloc-info Dash calloc=-\n"
      "alloc-info Empty free=\n"
      "alloc-info Foo calloc=later\n");
  EXPECT_EQ((std::set<Name>{nm("Demo", "Foo"), nm("Demo", "Demo.Foo")}), o.sealedStructs);
  const auto info = [&](const std::string& n) { return show(o.allocInfo.at(nm("Demo", n))); };
  EXPECT_EQ(show(unknownAllocationInfo), info("Bare"));
  // The first line for a name wins whole.
  EXPECT_EQ(
      "AllocationInfo {allocCalloc = AllocationOpUnknown, allocCopy = AllocationOp \"foo_copy\", "
      "allocFree = AllocationOp \"foo_free\"}",
      info("Foo"));
  EXPECT_EQ(show(AllocationOp::known("b")), show(o.allocInfo.at(nm("Demo", "Twice")).allocFree));
  EXPECT_EQ(show(AllocationOp::known("-")), show(o.allocInfo.at(nm("Demo", "Dash")).allocCalloc));
  EXPECT_EQ(show(AllocationOp::known("")), show(o.allocInfo.at(nm("Demo", "Empty")).allocFree));
}

TEST(OverridesParser, SwitchedOffBlocksSkipDirectivesUnchecked) {
  // Malformed lines and lines without a namespace, all unchecked.
  const Overrides o = parseOk(
      "if windows\n"
      "seal a b\n"
      "ignore X\n"
      "alloc-info Foo bogus\n"
      "set-attr only-one\n"
      "delete-node /a /b\n"
      "cabal-pkg-version 1 2\n"
      "C-docs-url x\n"
      "endif\n");
  EXPECT_EQ(show(defaultOverrides), show(o));
}

// A line costs the same however deeply the conditions around it nest: the
// parser state is never copied, and whether a directive runs is known
// without looking at every open condition.
TEST(OverridesParser, NestedConditionsCostLinearWork) {
  const auto work = [](int depth, const std::string& condition) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "if " + condition + "\nnamespace N\nseal S\n";
    for (int i = 0; i < depth; ++i) text += "endif\n";
    const std::uint64_t before = OverridesWork::total();
    const Overrides o = parseOk(text);
    EXPECT_EQ(condition == "linux" ? 1u : 0u, o.sealedStructs.size());
    return OverridesWork::total() - before;
  };
  for (const std::string condition : {"linux", "osx"}) {
    SCOPED_TRACE(condition);
    const std::uint64_t small = work(20000, condition);
    const std::uint64_t large = work(80000, condition);
    EXPECT_LT(large, 5 * small) << small << " " << large;
  }
}

// Input text that a message shows has its control characters escaped and
// is cut at a sensible length.
TEST(OverridesParser, MessagesEscapeAndCutTheInputTheyShow) {
  test::expectFailures({
      {"bogus \x1b[2J\x1b]0;title\x07 \xff",
       "Could not understand \"bogus \\x1B[2J\\x1B]0;title\\x07 \\xFF\"."},
      {"namespace N\nseal a\rb",
       "seal syntax is of the form \"seal name\".\nGot \"seal a\\rb\" instead."},
      {"if \xc2\x9b"
       "31m",
       "Unknown condition \"\\u009B31m\"."},
      {"x" + std::string(1000, 'y'), "Could not understand \"x" + std::string(299, 'y') + "…\"."},
  });
}

TEST(OverridesParser, LinesMergeInLineOrder) {
  const Overrides o = parseOk(
      "cabal-pkg-version 1.0\n"
      "C-docs-url Gtk first\n"
      "cabal-pkg-version 2.0\n"
      "C-docs-url Gtk second\n"
      "delete-node a\n"
      "set-attr b x y\n"
      "delete-node a\n");
  EXPECT_EQ("2.0", o.cabalPkgVersion);
  EXPECT_EQ("first", o.onlineDocsMap.at("Gtk"));
  EXPECT_EQ(
      "[GIRDeleteNode [GIRNamed (GIRPlainName \"a\")],GIRSetAttr ([GIRNamed (GIRPlainName "
      "\"b\")],XmlName {localName = \"x\", namespaceURI = Nothing, prefix = Nothing}) \"y\","
      "GIRDeleteNode [GIRNamed (GIRPlainName \"a\")]]",
      show(o.girFixups));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
