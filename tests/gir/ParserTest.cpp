/*
 * Checks the parsing layer that the element readers are built on: paths in error messages, walks
 * over children, attributes, numbers, booleans, qualified names and aliases. Most tests hand a
 * snippet and a small reader to runOn, which wraps the snippet in a namespace "Foo" and runs the
 * reader on its first item. The reader gets a ParseContext and returns a value or an error, and
 * nested readers get a context of their own for each child, which is how an error comes to name
 * the whole path. Alias cycles are different: they end in a fatal error, not in a failed Result.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "TestUtil.h"
#include "gir/Parser.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// Kept at namespace scope so that runOn can bind its default argument to it and the map outlives
// each run.
const AliasMap kNoAliases;

// Runs `reader` on the first item of a namespace "Foo" holding `body`.
template <class F>
auto runOn(const std::string& body, F&& reader, const AliasMap& aliases = kNoAliases) {
  // As a static in a template, the list exists once for each reader type, and its documents stay
  // until the program ends.
  static std::vector<XmlDocument> keep;  // the contexts point into the document
  keep.push_back(test::girDoc(body));
  static const std::string ns = "Foo";
  return runParser(ns, aliases, test::firstItem(keep.back()), reader);
}

TEST(Parser, ErrorMessageNamesThePathAndShowsTheElement) {
  auto r = runOn("<function name=\"foo\"/>",
                 [](const ParseContext& ctx) -> Result<int> { return parseError(ctx, "bad"); });
  ASSERT_FALSE(r);
  const std::string& msg = r.error().message;
  // A find that returns 0 means the message starts with this text. What follows is the element's
  // own text, which is left open here.
  EXPECT_EQ(0u, msg.find("Error when parsing \"function [foo]\": bad\nXmlElement")) << msg;

  // Nested readers put the outermost element first.
  const XmlDocument doc = test::girDoc("<class name=\"Bar\"><method name=\"baz\"/></class>");
  // This run starts at the namespace element itself and not at its first item, so the expected
  // path begins one level higher than in the tests that use runOn.
  const XmlElement* ns = firstChildWithLocalName("namespace", doc.root);
  const std::string foo = "Foo";
  auto nested = runParser(foo, kNoAliases, *ns, [](const ParseContext& ctx) {
    return parseChildrenWithLocalName(ctx, "class", [](const ParseContext& c) {
      return parseChildrenWithLocalName(
          c, "method", [](const ParseContext& m) -> Result<int> { return parseError(m, "oops"); });
    });
  });
  ASSERT_FALSE(nested);
  EXPECT_EQ(0u, nested.error().message.find(
                    "Error when parsing \"namespace [Foo] / class [Bar] / method [baz]\": oops\n"));
}

// A small element is laid out over lines; a large one (a whole class)
// stays on one line, so the message is no larger than the element's text.
TEST(Parser, ErrorMessageLayoutOfSmallAndLargeElements) {
  // Holds the one-line text of the element that failed last. Both runs below overwrite it through
  // the same reader, so the checks on the small element must come before the large run.
  std::string flat;
  const auto failing = [&flat](const ParseContext& ctx) -> Result<int> {
    flat = show(ctx.currentElement());
    return parseError(ctx, "bad");
  };
  auto small = runOn("<function name=\"f\"><parameters/></function>", failing);
  ASSERT_FALSE(small);
  EXPECT_EQ(small.error().message,
            "Error when parsing \"function [f]\": bad\n" + prettyLayout(flat));
  // Without this, the check above would also pass if the layout left the text unchanged.
  EXPECT_NE(prettyLayout(flat), flat);

  std::string body = "<class name=\"Big\">";
  for (int i = 0; i < 300; ++i) {
    body += "<method name=\"m" + std::to_string(i) +
            "\"><parameters><parameter name=\"p\"><type name=\"gint\"/></parameter>"
            "</parameters></method>";
  }
  body += "</class>";
  auto large = runOn(body, failing);
  ASSERT_FALSE(large);
  // Guards the premise of the test: if the limit grows past the size of these 300 methods, the
  // test stops here and does not compare against the wrong layout.
  ASSERT_GT(flat.size(), kPrettyElementLimit);
  EXPECT_EQ(large.error().message, "Error when parsing \"class [Big]\": bad\n" + flat);
}

TEST(Parser, ElementDescription) {
  const XmlDocument doc = parseXmlString("<r><a/><b name=\"\"/><c name=\"x\"/></r>");
  const auto kids = subelements(doc.root);
  // No name attribute means no brackets, while an empty name still gives an empty pair.
  EXPECT_EQ("a", elementDescription(*kids[0]));
  EXPECT_EQ("b []", elementDescription(*kids[1]));
  EXPECT_EQ("c [x]", elementDescription(*kids[2]));
}

// The same four fields are read by three functions. The usual one leaves out "one" for
// introspectable="0" and "three" for having shadowed-by at all, even empty. It keeps "two", since
// "false" is not "0", and "four", since only the local name has to match.
TEST(Parser, ChildReadersSkipByTheirOwnRules) {
  const std::string body =
      "<record name=\"R\">"
      "<field name=\"one\" introspectable=\"0\"/>"
      "<field name=\"two\" introspectable=\"false\"/>"
      "<field name=\"three\" shadowed-by=\"\"/>"
      "<glib:field name=\"four\"/>"
      "</record>";
  auto names = [](const ParseContext& c) { return getAttr(c, xmlLocalName("name")); };
  auto usual = runOn(body, [&](const ParseContext& ctx) {
    return parseChildrenWithLocalName(ctx, "field", names);
  });
  EXPECT_EQ((std::vector<std::string>{"two", "four"}), usual.value());
  // This reader ignores both marks, so the fields the usual one left out are back, in document
  // order.
  auto all = runOn(body, [&](const ParseContext& ctx) {
    return parseAllChildrenWithLocalName(ctx, "field", names);
  });
  EXPECT_EQ((std::vector<std::string>{"one", "two", "three", "four"}), all.value());
  // Here the namespace must match as well, which leaves only the field with the glib prefix.
  auto byNs = runOn(body, [&](const ParseContext& ctx) {
    return parseChildrenWithNSName(ctx, GIRXMLNamespace::GLibGIRNS, "field", names);
  });
  EXPECT_EQ((std::vector<std::string>{"four"}), byNs.value());
}

TEST(Parser, FirstFailingChildEndsTheRead) {
  int calls = 0;
  auto r = runOn(
      "<record name=\"R\"><field name=\"a\"/><field name=\"b\"/><field name=\"c\"/></record>",
      [&](const ParseContext& ctx) {
        return parseChildrenWithLocalName(ctx, "field", [&](const ParseContext& c) -> Result<int> {
          ++calls;
          // The dereference relies on every field in this document having a name.
          if (*queryAttr(c, xmlLocalName("name")) == "b") return parseError(c, "no b");
          return 1;
        });
      });
  ASSERT_FALSE(r);
  // The reader ran for a and b but not for c, and the value already read for a is dropped in
  // favour of the error.
  EXPECT_EQ(2, calls);
  EXPECT_EQ(0u, r.error().message.find("Error when parsing \"record [R] / field [b]\": no b"));
}

TEST(Parser, AttributeReaders) {
  auto missing = runOn("<record name=\"R\"/>", [](const ParseContext& ctx) {
    return getAttr(ctx, xmlLocalName("version"));
  });
  EXPECT_EQ(0u, missing.error().message.find(
                    "Error when parsing \"record [R]\": Expected attribute \"XmlName {localName = "
                    "\"version\", namespaceURI = Nothing, prefix = Nothing}\" not present.\n"))
      << missing.error().message;
  auto missingNs = runOn("<record name=\"R\"/>", [](const ParseContext& ctx) {
    return getAttrWithNamespace(ctx, GIRXMLNamespace::CGIRNS, xmlLocalName("type"));
  });
  EXPECT_NE(std::string::npos,
            missingNs.error().message.find("\" in namespace \"CGIRNS\" not present.\n"));
  auto present = runOn("<record name=\"R\" c:type=\"FooR\"/>", [](const ParseContext& ctx) {
    return getAttrWithNamespace(ctx, GIRXMLNamespace::CGIRNS, xmlLocalName("type"));
  });
  EXPECT_EQ("FooR", present.value());
  // An absent attribute gives the default 7, but one that is present and malformed is an error and
  // does not fall back to it. CORVANE_TRY would return early on a failure of the first read; the
  // quoted "x" in the message shows that the error came from size.
  auto opt = runOn("<record name=\"R\" size=\"x\"/>", [](const ParseContext& ctx) -> Result<int> {
    CORVANE_TRY(int absent, optionalAttr(ctx, xmlLocalName("nope"), 7, [&](std::string_view v) {
                  return parseIntegral<int>(ctx, v);
                }));
    EXPECT_EQ(7, absent);
    return optionalAttr(ctx, xmlLocalName("size"), 7,
                        [&](std::string_view v) { return parseIntegral<int>(ctx, v); });
  });
  EXPECT_NE(std::string::npos, opt.error().message.find("Could not parse integral value: \"x\"."));
}

TEST(Parser, Integrals) {
  struct Case {
    std::string text;
    std::optional<std::int64_t> value;
  };
  // The whole text must be an optional single sign followed by ASCII digits. Leading zeros do not
  // mean octal, so "007" is 7, and blanks, hex and exponents are refused. Both ends of the 64-bit
  // range are read exactly, and one step beyond either is an error.
  const Case cases[] = {
      {"42", 42},
      {"+42", 42},
      {"007", 7},
      {"-42", -42},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      // Out of range is reported, not wrapped.
      {"9223372036854775808", std::nullopt},
      {"-9223372036854775809", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"--1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1 2", std::nullopt},
      {"0x10", std::nullopt},
      {"1e3", std::nullopt},
      {"\xD9\xA3", std::nullopt},  // ARABIC-INDIC DIGIT THREE
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The element only supplies a context for the error message; the text to parse comes from the
    // case.
    auto r = runOn("<constant name=\"C\"/>", [&](const ParseContext& ctx) {
      return parseIntegral<std::int64_t>(ctx, c.text);
    });
    if (c.value) {
      ASSERT_TRUE(r) << r.error().message;
      EXPECT_EQ(*c.value, r.value());
    } else {
      ASSERT_FALSE(r);
      EXPECT_NE(std::string::npos, r.error().message.find("\": Could not parse integral value: \"" +
                                                          c.text + "\".\n"));
    }
  }
  // The caller's integer type decides the range.
  auto small = runOn("<constant name=\"C\"/>", [](const ParseContext& ctx) {
    // One more than the largest 32-bit value, 2147483647, though it would fit the 64-bit type used
    // above.
    return parseIntegral<std::int32_t>(ctx, "2147483648");
  });
  EXPECT_FALSE(small);
}

// Only the exact texts "0" and "1" are accepted. The words, an empty text, a leading blank and
// "01" all fail.
TEST(Parser, Booleans) {
  auto run = [](const std::string& text) {
    return runOn("<constant name=\"C\"/>",
                 [&](const ParseContext& ctx) { return parseBool(ctx, text); });
  };
  EXPECT_FALSE(run("0").value());
  EXPECT_TRUE(run("1").value());
  for (const char* bad : {"true", "false", "", " 1", "01"}) {
    auto r = run(bad);
    ASSERT_FALSE(r);
    // quoteText writes the value the way the message does, and the newline after it makes sure
    // that nothing else follows the value on that line.
    EXPECT_NE(std::string::npos,
              r.error().message.find("Unsupported boolean value: " + quoteText(bad) + "\n"));
  }
}

TEST(Parser, QualifiedNames) {
  struct Case {
    std::string text;
    std::optional<Name> name;
  };
  // Without a dot the name takes the namespace of the run, even when it is empty. One dot splits
  // it, and either side may be empty, so ".x" gives an empty namespace. Two dots are an error,
  // also with nothing between them.
  const Case cases[] = {
      {"Object", Name{"GObject", "Object"}},
      {"GLib.List", Name{"GLib", "List"}},
      {"", Name{"GObject", ""}},
      {".x", Name{"", "x"}},
      {"x.", Name{"x", ""}},
      {"a.b.c", std::nullopt},
      {"a..b", std::nullopt},
  };
  // Built by hand because runOn always uses "Foo", and these cases expect GObject.
  const XmlDocument doc = test::girDoc("<class name=\"C\"/>", "GObject");
  const std::string ns = "GObject";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto r = runParser(ns, kNoAliases, test::firstItem(doc),
                       [&](const ParseContext& ctx) { return qualifyName(ctx, c.text); });
    if (c.name) {
      EXPECT_EQ(*c.name, r.value());
    } else {
      EXPECT_NE(std::string::npos, r.error().message.find("\": Could not understand name\n"));
    }
  }
  // parseName applies the same rule to the element's own name attribute.
  auto parsed = runParser(ns, kNoAliases, test::firstItem(doc), parseName);
  EXPECT_EQ((Name{"GObject", "C"}), parsed.value());
}

// A leads to B and B to an int, so A resolves to the int. C stops at its list: the A inside is
// left unresolved, because only a target that is itself a name is followed. D is in no alias and
// comes back as a plain interface type.
TEST(Parser, AliasResolutionFollowsNamedTargets) {
  const AliasMap aliases{
      {Alias{Name{"Foo", "A"}}, interfaceType("Foo", "B")},
      {Alias{Name{"Foo", "B"}}, basic(BasicType::TInt)},
      {Alias{Name{"Foo", "C"}}, Type(TGList{interfaceType("Foo", "A")})},
  };
  EXPECT_EQ(basic(BasicType::TInt), resolveQualifiedTypeName(aliases, Name{"Foo", "A"}));
  EXPECT_EQ(basic(BasicType::TInt), resolveQualifiedTypeName(aliases, Name{"Foo", "B"}));
  EXPECT_EQ(Type(TGList{interfaceType("Foo", "A")}),
            resolveQualifiedTypeName(aliases, Name{"Foo", "C"}));
  EXPECT_EQ(interfaceType("Foo", "D"), resolveQualifiedTypeName(aliases, Name{"Foo", "D"}));
}

TEST(Parser, AliasCycleEndsTheRunNamingTheAliases) {
  const AliasMap aliases{
      {Alias{Name{"Foo", "A"}}, interfaceType("Foo", "B")},
      {Alias{Name{"Foo", "B"}}, interfaceType("Foo", "A")},
  };
  // The resolver gets no context and has no Result to fail with, so the message is taken from the
  // fatal error. It repeats the first alias at the end to close the cycle.
  const std::string msg = test::fatalMessage([&] {
    resolveQualifiedTypeName(aliases, Name{"Foo", "A"});
  });
  EXPECT_NE(std::string::npos, msg.find("Foo.A -> Foo.B -> Foo.A")) << msg;
  // The shortest cycle, an alias that names itself, must end as well.
  const AliasMap self{{Alias{Name{"Foo", "S"}}, interfaceType("Foo", "S")}};
  EXPECT_NE(std::string::npos, test::fatalMessage([&] {
                                 resolveQualifiedTypeName(self, Name{"Foo", "S"});
                               }).find("Foo.S"));
}

TEST(Parser, ContextTextForm) {
  auto r = runOn("<constant name=\"C\"/>",
                 [](const ParseContext& ctx) -> Result<std::string> { return show(ctx); });
  // Start and end are checked apart, since the element's text lies between them. An empty alias
  // map prints as "fromList []".
  EXPECT_EQ(0u, r.value().find("ParseContext {ctxNamespace = \"Foo\", treePosition = "
                               "[\"constant [C]\"], currentElement = XmlElement {"));
  EXPECT_NE(std::string::npos, r.value().find(", knownAliases = fromList []}"));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
