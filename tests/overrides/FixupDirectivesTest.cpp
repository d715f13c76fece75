/*
 * Checks how a line of override text becomes an edit rule or a setting, from the smallest piece
 * up. Node paths and XML names are first parsed on their own, then whole directive lines go
 * through the full parser, and last a text with repeated lines shows how their results combine.
 * Single directives are compared by the displayed text of the whole record, so a line that also
 * touched another displayed field would fail. Failures are compared by their exact message, which
 * makes both the wording and the order of the checks part of what is tested.
 */
#include <gtest/gtest.h>

#include "OverridesTestUtil.h"
#include "overrides/FixupDirectives.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::parseFailure;
using test::parseOk;

// The spec for a path piece without "@": a name, with no element type given.
GIRNodeSpec named(const std::string& n) {
  return GIRNamed{GIRPlainName{n}};
}
GIRNodeSpec namedRe(const std::string& re) {
  return GIRNamed{GIRRegex{re}};
}
// The spec for a piece with nothing before its "@". The text after "@" is taken literally, so
// "@~Obj" gives the type "~Obj" and not a pattern.
GIRNodeSpec type(const std::string& t) {
  return GIRType{t};
}
GIRNodeSpec typed(const std::string& t, const std::string& n) {
  return GIRTypedName{t, GIRPlainName{n}};
}
GIRNodeSpec typedRe(const std::string& t, const std::string& re) {
  return GIRTypedName{t, GIRRegex{re}};
}

// A word is cut at "/" first, then each piece at "@" into name and element type. A "~" at the
// start of the name turns the rest into a regular expression, and one "~" is consumed: "~~Obj" is
// the pattern "~Obj", while "Obj~" stays a plain name. Because "/" cuts first, a pattern cannot
// contain it: "~a/b" is the pattern "a" followed by the plain name "b".
TEST(OverridesFixups, NodePaths) {
  struct Case {
    std::string word;
    GIRPath path;
  };
  // Empty pieces are kept as empty names, so "a//b" has three nodes and the empty word gives a
  // path of one node, not an empty path. The side of "@" that is empty matters: "@" is a bare
  // type, "Object@" a name with an empty type.
  const Case cases[] = {
      {"GObject@namespace/Object@class", {typed("namespace", "GObject"), typed("class", "Object")}},
      {"@namespace/~^get_@method", {type("namespace"), typedRe("method", "^get_")}},
      {"Object", {named("Object")}},
      {"~Obj", {namedRe("Obj")}},
      {"~~Obj", {namedRe("~Obj")}},
      {"Obj~", {named("Obj~")}},
      {"~", {namedRe("")}},
      {"@~Obj", {type("~Obj")}},
      {"~Obj@class", {typedRe("class", "Obj")}},
      {"@", {type("")}},
      {"Object@", {typed("", "Object")}},
      {"/Object", {named(""), named("Object")}},
      {"Object/", {named("Object"), named("")}},
      {"a//b", {named("a"), named(""), named("b")}},
      {"", {named("")}},
      {"@glib:signal", {type("glib:signal")}},
      {"~a/b", {namedRe("a"), named("b")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    auto r = parseNodePath(c.word);
    // Stops the whole test on a failed parse, since the next line reads a value that would not be
    // there.
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(c.path, r.value());
  }

  struct Bad {
    std::string word, message;
  };
  // The message quotes the piece that failed, not the whole word, and with two bad pieces the
  // leftmost one is reported: "x/a@b@c/d@e@f" names "a@b@c".
  const Bad bad[] = {
      {"a@b@c", "Could not understand node spec \"a@b@c\"."},
      {"x/a@b@c/d@e@f", "Could not understand node spec \"a@b@c\"."},
      {"@@", "Could not understand node spec \"@@\"."},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.word);
    auto r = parseNodePath(c.word);
    ASSERT_FALSE(r);
    EXPECT_EQ(c.message, r.error().message);
  }
}

// A word without a colon is a local name, and a known prefix selects its namespace. The part after
// the prefix may be empty, as in "c:", and so may the whole word.
TEST(OverridesFixups, XMLNames) {
  struct Case {
    std::string word;
    XmlName name;
  };
  const Case cases[] = {
      {"name", xmlLocalName("name")},
      {"core:name", xmlNSName(GIRXMLNamespace::CoreGIRNS, "name")},
      {"c:type", xmlNSName(GIRXMLNamespace::CGIRNS, "type")},
      {"glib:type-name", xmlNSName(GIRXMLNamespace::GLibGIRNS, "type-name")},
      {"c:", xmlNSName(GIRXMLNamespace::CGIRNS, "")},
      {"", xmlLocalName("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    auto r = parseXMLName(c.word);
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(c.name, r.value());
  }
  // The namespace takes part in the comparison, so "core:name" is not the same name as a bare
  // "name".
  EXPECT_NE(xmlLocalName("name"), parseXMLName("core:name").value());
  // Four ways to fail: a prefix in the wrong case, an empty prefix, an unknown prefix and a second
  // colon.
  for (const std::string word : {"C:type", ":type", "xml:lang", "c:a:b"}) {
    SCOPED_TRACE(word);
    auto r = parseXMLName(word);
    ASSERT_FALSE(r);
    EXPECT_EQ("Could not understand xml name \"" + word + "\".", r.error().message);
  }
}

// The one field a directive line sets, shown; every other field must be
// that of the empty record.
TEST(OverridesFixups, EachDirectiveSetsOneField) {
  struct Case {
    std::string line;
    std::string expected;  // the whole record, shown
  };
  // Builds the expected text by applying one change to an empty record and displaying it, so a
  // case states just the field it expects to differ.
  const auto with = [](auto set) {
    Overrides o;
    set(o);
    return show(o);
  };
  // Words may be separated by runs of spaces, a tab or a no-break space. Values are stored as
  // written, even "v1..2" as a version. For pkg-config-name the namespace key is lower-cased but
  // the package name is not: "GLib GLib-2.0" is stored as "glib" with "GLib-2.0".
  const Case cases[] = {
      {"set-attr Foo@class/bar@method c:identifier baz_new", with([](Overrides& o) {
         o.girFixups = {GIRSetAttr{{{typed("class", "Foo"), typed("method", "bar")},
                                    xmlNSName(GIRXMLNamespace::CGIRNS, "identifier")},
                                   "baz_new"}};
       })},
      {"delete-attr ~^Foo introspectable", with([](Overrides& o) {
         o.girFixups = {GIRDeleteAttr{{namedRe("^Foo")}, xmlLocalName("introspectable")}};
       })},
      {"add-node Gtk@namespace/Foo@class glib:signal", with([](Overrides& o) {
         o.girFixups = {GIRAddNode{{typed("namespace", "Gtk"), typed("class", "Foo")},
                                   xmlNSName(GIRXMLNamespace::GLibGIRNS, "signal")}};
       })},
      {"delete-node   Gtk@namespace/Bar", with([](Overrides& o) {
         o.girFixups = {GIRDeleteNode{{typed("namespace", "Gtk"), named("Bar")}}};
       })},
      {"C-docs-url Gtk https://docs.gtk.org/gtk3/",
       with([](Overrides& o) { o.onlineDocsMap["Gtk"] = "https://docs.gtk.org/gtk3/"; })},
      {"namespace-version Gtk\t3.0", with([](Overrides& o) { o.nsChooseVersion["Gtk"] = "3.0"; })},
      {"cabal-pkg-version v1..2", with([](Overrides& o) { o.cabalPkgVersion = "v1..2"; })},
      {"pkg-config-name Gtk gtk+-3.0",
       with([](Overrides& o) { o.pkgConfigMap["gtk"] = "gtk+-3.0"; })},
      {"pkg-config-name GLib GLib-2.0",
       with([](Overrides& o) { o.pkgConfigMap["glib"] = "GLib-2.0"; })},
      // Full lower-case mapping: U+0130 becomes "i" and U+0307.
      {"pkg-config-name \xC4\xB0X\xC2\xA0p",
       with([](Overrides& o) { o.pkgConfigMap["i\xCC\x87x"] = "p"; })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.expected, show(parseOk(c.line)));
    // No namespace line needed, and none changes anything.
    EXPECT_EQ(c.expected, show(parseOk("namespace Other\n" + c.line)));
  }
}

// A line is checked in stages: keyword, number of words, then the words from left to right, and
// the first stage that fails gives the message. Quotes do not group words and "#" does not start a
// comment after a keyword, so both add to the count: "set-attr a b \"two words\"" has four
// arguments instead of three. The keyword needs a space after it, and outer space is stripped
// first, which is why "C-docs-url  " is not recognised at all.
TEST(OverridesFixups, DirectiveFailures) {
  test::expectFailures({
      // Word counts, with the rest quoted as written.
      {"set-attr a b",
       "set-attr syntax is of the form\n\t\"set-attr nodePath attrName newValue\"\n"
       "Got \"set-attr a b\" instead."},
      {"set-attr a b \"two words\"",
       "set-attr syntax is of the form\n\t\"set-attr nodePath attrName newValue\"\n"
       "Got \"set-attr a b \"two words\"\" instead."},
      {"delete-attr a",
       "delete-attr syntax is of the form\n\t\"delete-attr nodePath attrName\"\n"
       "Got \"delete-attr a\" instead."},
      {"delete-attr a b # note",
       "delete-attr syntax is of the form\n\t\"delete-attr nodePath attrName\"\n"
       "Got \"delete-attr a b # note\" instead."},
      {"add-node /a",
       "add-node syntax is of the form\n\t\"add-node nodePath newName\"\n"
       "Got \"add-node /a\" instead."},
      {"delete-node   /a \t/b",
       "delete-node syntax is of the form\n\t\"delete-node nodePath\"\n"
       "Got \"delete-node   /a \t/b\" instead."},
      {"C-docs-url Gtk",
       "C-docs-url syntax of of the form\n\t\"C-docs-url namespace url\"\n"
       "Got \"C-docs-url Gtk\" instead."},
      {"namespace-version Gtk 3.0 # pinned",
       "namespace-version syntax is of the form\n\t\"namespace-version namespace version\"\n"
       "Got \"namespace-version Gtk 3.0 # pinned\" instead."},
      {"cabal-pkg-version   1.0 2.0",
       "cabal-pkg-version syntax is of the form\n\t\"cabal-pkg-version version\"\n"
       "Got \"cabal-pkg-version   1.0 2.0\" instead."},
      {"pkg-config-name Gtk",
       "pkg-config-name syntax is of the form\n\t\"pkg-config-name gi-namespace pk-name\"\n"
       "Got \"pkg-config-name Gtk\" instead."},
      // U+2028 joins its neighbours into one word.
      {"C-docs-url Gtk\xE2\x80\xA8url",
       "C-docs-url syntax of of the form\n\t\"C-docs-url namespace url\"\n"
       "Got \"C-docs-url Gtk\xE2\x80\xA8url\" instead."},
      // The count is tested before any word is parsed.
      {"delete-node a@b@c x@y@z",
       "delete-node syntax is of the form\n\t\"delete-node nodePath\"\n"
       "Got \"delete-node a@b@c x@y@z\" instead."},
      // Then the path, then the name.
      {"set-attr a@b@c C:x v", "Could not understand node spec \"a@b@c\"."},
      {"set-attr a C:x v", "Could not understand xml name \"C:x\"."},
      {"delete-attr x/a@b@c name", "Could not understand node spec \"a@b@c\"."},
      {"delete-attr a xml:lang", "Could not understand xml name \"xml:lang\"."},
      {"add-node @@ c:a:b", "Could not understand node spec \"@@\"."},
      {"add-node a c:a:b", "Could not understand xml name \"c:a:b\"."},
      {"delete-node a@b@c", "Could not understand node spec \"a@b@c\"."},
      // A keyword followed by a tab is no keyword.
      {"set-attr\ta b c", "Could not understand \"set-attr\ta b c\"."},
      {"C-docs-url  ", "Could not understand \"C-docs-url\"."},
      {"Cabal-pkg-version 1", "Could not understand \"Cabal-pkg-version 1\"."},
  });
}

// Repeated lines combine in three ways: the maps keep the first value for a key, the package
// version keeps the last, and edit rules pile up.
TEST(OverridesFixups, RepeatedDirectivesMerge) {
  const Overrides o = parseOk(
      "C-docs-url Gtk first\n"
      "C-docs-url Gtk second\n"
      "C-docs-url gtk lower\n"
      "namespace-version Gtk 3.0\n"
      "namespace-version Gtk 4.0\n"
      "pkg-config-name Gtk a\n"
      "pkg-config-name GTK b\n"
      "cabal-pkg-version 1.0\n"
      "cabal-pkg-version 2.0\n"
      "delete-node x\n"
      "add-node y z\n"
      "delete-node x\n");
  // Keys here keep their case, so "Gtk" and "gtk" are separate entries.
  EXPECT_EQ((std::map<std::string, std::string>{{"Gtk", "first"}, {"gtk", "lower"}}),
            o.onlineDocsMap);
  EXPECT_EQ((std::map<std::string, std::string>{{"Gtk", "3.0"}}), o.nsChooseVersion);
  // Lower-casing makes "Gtk" and "GTK" the same key, so the second line loses to the first and "b"
  // is dropped.
  EXPECT_EQ((std::map<std::string, std::string>{{"gtk", "a"}}), o.pkgConfigMap);
  EXPECT_EQ("2.0", o.cabalPkgVersion);
  // Line order and duplicates survive. Order matters because a rule can build on an earlier one,
  // such as a set-attr that names an element an add-node has just created.
  EXPECT_EQ((std::vector<GIRRule>{GIRDeleteNode{{named("x")}},
                                  GIRAddNode{{named("y")}, xmlLocalName("z")},
                                  GIRDeleteNode{{named("x")}}}),
            o.girFixups);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
