// The XML edit rules: every rule kind, plain and regular-expression names,
// rules that match nothing, and rules seeing the results of earlier rules.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "load/GIRDocument.h"
#include "load/GIRRule.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// Selects by the name attribute alone, whatever the element's local name, so it would match a
// class and a record called Widget alike.
GIRNodeSpec named(std::string n) {
  return GIRNamed{GIRPlainName{std::move(n)}};
}
// The expression is searched for inside the name attribute; a caller who wants the whole name has
// to anchor it with ^ and $.
GIRNodeSpec matching(std::string re) {
  return GIRNamed{GIRRegex{std::move(re)}};
}
// Looks at the element's local name alone, so one such step can select several siblings at once.
GIRNodeSpec typed(std::string t) {
  return GIRType{std::move(t)};
}
GIRNodeSpec typedNamed(std::string t, std::string n) {
  return GIRTypedName{std::move(t), GIRPlainName{std::move(n)}};
}
// Both parts must hold: the local name is compared as it stands, and the expression is searched
// for in the name attribute.
GIRNodeSpec typedMatching(std::string t, std::string re) {
  return GIRTypedName{std::move(t), GIRRegex{std::move(re)}};
}

// A compact rendering of an element tree: name, attributes, children.
void render(const XmlElement& e, std::string& out) {
  // Only the glib namespace is shown on elements; any other one prints as the bare local name.
  if (e.name.namespaceURI == girNamespaceInterned(GIRXMLNamespace::GLibGIRNS)) out += "glib:";
  out += e.name.localName;
  // Attributes come out in the order the element stores them, not in the order rules set them. A
  // c:type added to Window is therefore expected between its name and its version.
  for (const auto& [n, v] : e.attributes) {
    if (n.namespaceURI == girNamespaceInterned(GIRXMLNamespace::CGIRNS)) {
      out += " c:";
    } else {
      out += " ";
    }
    out += n.localName + "=";
    out += v;
  }
  out += "{";
  for (const XmlNode& node : e.nodes) {
    // Elements recurse, text is put in quotes and whatever is left becomes "#". The text and
    // comment at the end of the Widget class thus print as 'text'#, and a change to either kind of
    // node would show.
    if (const XmlElement* c = nodeToElement(node)) {
      render(*c, out);
    } else if (const auto* t = std::get_if<XmlContent>(&node.v)) {
      out += "'";
      out += t->text;
      out += "'";
    } else {
      out += "#";
    }
  }
  out += "}";
}

// Wraps the body in a root element that the paths never name: their first step is tested against
// the root's children. The edited tree is turned into text while the document, whose arena the
// rules were given, is still alive.
std::string applied(const std::vector<GIRRule>& rules, const std::string& body) {
  XmlDocument doc = parseXmlString("<repository>" + body + "</repository>");
  std::string out;
  render(applyGIRRules(rules, doc.root, *doc.arena), out);
  return out;
}

const XmlName kVersion = xmlLocalName("version");
const XmlName kCType = xmlNSName(GIRXMLNamespace::CGIRNS, "type");

// Chosen to separate the rules' cases. Three method names contain "get" and tally does not; Window
// has a version and Widget has none, so one rule meets both a present and an absent attribute; the
// text and the comment show what a deletion must leave alone.
const std::string kDoc =
    "<namespace name=\"Gtk\"><class name=\"Widget\"><method name=\"get\"/>"
    "<method name=\"get_name\"/><method name=\"forget\"/><method "
    "name=\"tally\"/>text<!--c--></class>"
    "<class name=\"Window\" version=\"1\"/></namespace>";

// Rules applied to a document's body, and the tree they leave.
struct RuleCase {
  std::string what;
  // Applied in this order, each to the tree the one before it left.
  std::vector<GIRRule> rules;
  std::string body;
  // The tree in the notation of render, with the root included.
  std::string expected;
};

// Rules on attributes, and rules that add nodes.
std::vector<RuleCase> attributeCases() {
  const std::string ns = "namespace name=Gtk";
  // In GIRSetAttr the path and the attribute name form an inner pair ahead of the value, while the
  // delete and add rules take path and name side by side. The last step of a path selects every
  // match: typed("class") gives both Widget and Window version 2. Adding a node is idempotent, so
  // two equal rules leave one doc element.
  return {
      {"no rules",
       {},
       kDoc,
       "repository{" + ns +
           "{class name=Widget{method name=get{}method name=get_name{}method name=forget{}method "
           "name=tally{}'text'#}"
           "class name=Window version=1{}}}"},
      {"set an attribute that is absent",
       {GIRSetAttr{{{typed("namespace"), named("Widget")}, kVersion}, "3.2"}},
       kDoc,
       "repository{" + ns +
           "{class name=Widget version=3.2{method name=get{}method name=get_name{}method "
           "name=forget{}method name=tally{}'text'#}class name=Window version=1{}}}"},
      {"replace an attribute's value",
       {GIRSetAttr{{{typed("namespace"), typed("class")}, kVersion}, "2"}},
       kDoc,
       "repository{" + ns +
           "{class name=Widget version=2{method name=get{}method name=get_name{}method "
           "name=forget{}method name=tally{}'text'#}class name=Window version=2{}}}"},
      {"set an attribute in the c namespace",
       {GIRSetAttr{{{typed("namespace"), named("Window")}, kCType}, "GtkWindow"}},
       kDoc,
       "repository{" + ns +
           "{class name=Widget{method name=get{}method name=get_name{}method name=forget{}method "
           "name=tally{}'text'#}"
           "class name=Window c:type=GtkWindow version=1{}}}"},
      {"delete an attribute; an absent one changes nothing",
       {GIRDeleteAttr{{typed("namespace"), typed("class")}, kVersion}},
       kDoc,
       "repository{" + ns +
           "{class name=Widget{method name=get{}method name=get_name{}method name=forget{}method "
           "name=tally{}'text'#}"
           "class name=Window{}}}"},
      {"add a node once, after the existing children",
       {GIRAddNode{{typed("namespace"), named("Window")}, xmlLocalName("doc")},
        GIRAddNode{{typed("namespace"), named("Window")}, xmlLocalName("doc")}},
       kDoc,
       "repository{" + ns +
           "{class name=Widget{method name=get{}method name=get_name{}method name=forget{}method "
           "name=tally{}'text'#}"
           "class name=Window version=1{doc{}}}}"},
      {"add no node where a child of that local name exists in any namespace",
       {GIRAddNode{{typed("namespace")}, xmlNSName(GIRXMLNamespace::GLibGIRNS, "class")}},
       kDoc,
       "repository{" + ns +
           "{class name=Widget{method name=get{}method name=get_name{}method name=forget{}method "
           "name=tally{}'text'#}"
           "class name=Window version=1{}}}"},
  };
}

// Rules that delete nodes, and how paths select them.
std::vector<RuleCase> pathCases() {
  const std::string ns = "namespace name=Gtk";
  // For the expression cases, "get" removes get, get_name and forget and leaves tally, whereas
  // "^get$" removes get alone. An empty expression matches an empty name but not a missing one, so
  // the class goes and the doc element stays. In the renaming case Widget becomes Button first;
  // the deletion of Widget then finds nothing, and Button receives version 9.
  return {
      {"delete nodes; text and comments stay",
       {GIRDeleteNode{{typed("namespace"), named("Widget"), typed("method")}}},
       kDoc,
       "repository{" + ns + "{class name=Widget{'text'#}class name=Window version=1{}}}"},
      {"a regular expression searches within the name",
       {GIRDeleteNode{{typed("namespace"), typed("class"), matching("get")}}},
       kDoc,
       "repository{" + ns +
           "{class name=Widget{method name=tally{}'text'#}class name=Window version=1{}}}"},
      {"an anchored regular expression matches the whole name only",
       {GIRDeleteNode{{typed("namespace"), typed("class"), typedMatching("method", "^get$")}}},
       kDoc,
       "repository{" + ns +
           "{class name=Widget{method name=get_name{}method name=forget{}method "
           "name=tally{}'text'#}"
           "class name=Window version=1{}}}"},
      {"a typed name needs both the local name and the name",
       {GIRDeleteNode{{typed("namespace"), typedNamed("method", "Window")}},
        GIRDeleteNode{{typed("namespace"), typedNamed("class", "Window")}}},
       kDoc,
       "repository{" + ns +
           "{class name=Widget{method name=get{}method name=get_name{}method name=forget{}method "
           "name=tally{}'text'#}"
           "}}"},
      {"a path that selects nothing changes nothing",
       {GIRDeleteNode{{typed("namespace"), named("Nothing")}},
        GIRSetAttr{{{named("Gtk"), typed("record")}, kVersion}, "1"},
        GIRDeleteNode{{typed("repository")}}, GIRDeleteNode{}},
       kDoc,
       "repository{" + ns +
           "{class name=Widget{method name=get{}method name=get_name{}method name=forget{}method "
           "name=tally{}'text'#}"
           "class name=Window version=1{}}}"},
      {"a named step never matches an element without a name",
       {GIRDeleteNode{{typed("namespace"), matching("")}}},
       "<namespace name=\"Gtk\"><doc/><class name=\"\"/></namespace>",
       "repository{" + ns + "{doc{}}}"},
      {"the local name is matched whatever the element's namespace",
       {GIRDeleteNode{{typed("namespace"), typed("class"), typed("signal")}}},
       "<namespace name=\"Gtk\" xmlns:glib=\"http://www.gtk.org/introspection/glib/1.0\">"
       "<class name=\"A\"><glib:signal name=\"s\"/><signal name=\"t\"/><method/></class>"
       "</namespace>",
       "repository{" + ns + "{class name=A{method{}}}}"},
      {"later rules see the results of earlier ones",
       {GIRSetAttr{{{typed("namespace"), named("Widget")}, xmlLocalName("name")}, "Button"},
        GIRDeleteNode{{typed("namespace"), named("Widget")}},
        GIRSetAttr{{{typed("namespace"), named("Button")}, kVersion}, "9"}},
       "<namespace name=\"Gtk\"><class name=\"Widget\"/></namespace>",
       "repository{" + ns + "{class name=Button version=9{}}}"},
      {"deleting the namespace element leaves the root and its other children",
       {GIRDeleteNode{{typed("namespace")}}, GIRSetAttr{{{typed("namespace")}, kVersion}, "1"}},
       "<include name=\"GLib\"/><namespace name=\"Gtk\"/>",
       "repository{include name=GLib{}}"},
  };
}

TEST(GIRRules, EveryRuleKind) {
  // Both tables run through one loop, so a new case needs only a row in either of them.
  std::vector<RuleCase> cases = attributeCases();
  const std::vector<RuleCase> paths = pathCases();
  cases.insert(cases.end(), paths.begin(), paths.end());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The body is parsed afresh for each case, so edits made by one case cannot reach the next.
    EXPECT_EQ(c.expected, applied(c.rules, c.body));
  }
}

TEST(GIRRules, NodeOperations) {
  XmlArena arena;
  // The text equals the local name asked for below, so only the kind of the node can make the
  // match fail.
  const XmlNode text{XmlContent{"x"}};
  EXPECT_FALSE(nodeSpecMatches(typed("x"), text));
  // An empty result means that the node itself was deleted; a node that does not match comes back.
  auto kept = deleteNodeAtPath({typed("x")}, text, arena);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(std::holds_alternative<XmlContent>(kept->v));

  XmlDocument doc = parseXmlString("<record name=\"R\"/>");
  // Here the first step of a path is tested against the given node itself. A root element can
  // therefore be deleted through these functions, unlike through applyGIRRules, which starts at
  // the root's children.
  const XmlNode record{doc.root};
  EXPECT_TRUE(nodeSpecMatches(typedNamed("record", "R"), record));
  EXPECT_FALSE(deleteNodeAtPath({named("R")}, record, *doc.arena));
  EXPECT_TRUE(deleteNodeAtPath({named("S")}, record, *doc.arena));
  // Applying a list of rules to one node reports a deletion in the same way, by an empty result.
  EXPECT_FALSE(applyGIRRulesToNode({GIRDeleteNode{{named("R")}}}, record, *doc.arena));
  EXPECT_TRUE(nameTagMatches(GIRRegex{"a|b"}, "xbx"));
  EXPECT_FALSE(nameTagMatches(GIRRegex{"^A"}, "abc"));  // case-sensitive
  // The first "get", inside "widget", fails because an underscore follows the next letters where
  // the end is required. The search goes on and succeeds at "get_name", at offset 11.
  EXPECT_TRUE(nameTagMatches(GIRRegex{"(get|set)_[a-z]+$"}, "gtk_widget_get_name"));
}

TEST(GIRRules, InvalidRegularExpressionEndsTheRun) {
  // The expression has an unclosed group. It is given straight to the name test, so no document is
  // needed to reach the failure.
  const std::string message = test::fatalMessage([] { nameTagMatches(GIRRegex{"a("}, "a"); });
  // Only the beginning is compared, since the text after the colon is the detail of what is wrong
  // with the expression.
  EXPECT_EQ(0u, message.find("Invalid regular expression \"a(\" in an XML edit rule: ")) << message;
}

TEST(GIRRules, DeletingTheNamespaceLeavesNoValidNamespace) {
  // The constant is complete, so the error expected below can come only from the deleted namespace
  // and not from a child that fails to read.
  XmlDocument doc = test::girDoc(
      "<constant name=\"A\" value=\"1\" c:type=\"gint\">"
      "<type name=\"gint\"/></constant>");
  // The edited root is returned, and it is this one that has to be parsed; the document stays
  // alive beside it through the checks.
  const XmlElement root =
      applyGIRRules({GIRDeleteNode{{typedNamed("namespace", "Foo")}}}, doc.root, *doc.arena);
  auto info = toGIRInfo(parseGIRDocument({}, root));
  ASSERT_FALSE(info);
  EXPECT_EQ("Found no valid namespace.", info.error().message);
}

TEST(GIRRules, TextForms) {
  // The set rule prints its path and attribute name as one pair in parentheses, then the value;
  // the delete rule further down prints them as two separate arguments.
  const GIRRule set = GIRSetAttr{{{typed("namespace"), named("Widget")}, kVersion}, "3"};
  EXPECT_EQ(
      "GIRSetAttr ([GIRType \"namespace\",GIRNamed (GIRPlainName \"Widget\")],XmlName "
      "{localName = \"version\", namespaceURI = Nothing, prefix = Nothing}) \"3\"",
      show(set));
  const GIRRule del = GIRDeleteAttr{{typedMatching("class", "^W")}, kVersion};
  EXPECT_EQ(
      "GIRDeleteAttr [GIRTypedName \"class\" (GIRRegex \"^W\")] (XmlName {localName = "
      "\"version\", namespaceURI = Nothing, prefix = Nothing})",
      show(del));
  // A path without steps prints as an empty list, and the optional puts its own Just and
  // parentheses around the rule.
  EXPECT_EQ("Just (GIRDeleteNode [])", show(std::optional<GIRRule>(GIRDeleteNode{})));
  // The attribute name's full text is covered by the checks above, so the start is enough here.
  EXPECT_EQ(0u, show(GIRRule(GIRAddNode{{}, kVersion})).find("GIRAddNode [] (XmlName {"));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
