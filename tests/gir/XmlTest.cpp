#include <gtest/gtest.h>

#include <algorithm>

#include "TestUtil.h"
#include "gir/Xml.h"

namespace corvane {
namespace {

using test::fatalMessage;

std::vector<std::string> localNamesAndNs(const std::vector<const XmlElement*>& es) {
  std::vector<std::string> out;
  for (const auto* e : es) {
    out.push_back(e->name.localName + "@" + (e->name.namespaceURI ? *e->name.namespaceURI : "-"));
  }
  return out;
}

TEST(Xml, ChildQueriesByLocalNameAndByNamespace) {
  const XmlDocument doc = parseXmlString(
      "<r xmlns:core=\"http://www.gtk.org/introspection/core/1.0\" "
      "xmlns:glib=\"http://www.gtk.org/introspection/glib/1.0\">text"
      "<parameter/><!-- c --><core:parameter/><glib:parameter/></r>");
  const XmlElement& r = doc.root;
  EXPECT_EQ((std::vector<std::string>{"parameter@-",
                                      "parameter@http://www.gtk.org/introspection/core/1.0",
                                      "parameter@http://www.gtk.org/introspection/glib/1.0"}),
            localNamesAndNs(childElemsWithLocalName("parameter", r)));
  EXPECT_EQ((std::vector<std::string>{"parameter@http://www.gtk.org/introspection/glib/1.0"}),
            localNamesAndNs(childElemsWithNSName(GIRXMLNamespace::GLibGIRNS, "parameter", r)));
  EXPECT_EQ((std::vector<std::string>{"parameter@http://www.gtk.org/introspection/core/1.0"}),
            localNamesAndNs(childElemsWithNSName(GIRXMLNamespace::CoreGIRNS, "parameter", r)));
  EXPECT_EQ(nullptr, firstChildWithLocalName("missing", r));
  EXPECT_EQ(3u, subelements(r).size());
}

TEST(Xml, ElementContentIsTheFirstTextNode) {
  const XmlDocument doc = parseXmlString(
      "<r><a><!-- c -->text<b/>more</a><c><b>inner</b></c><d>x &amp; y<![CDATA[<z>]]></d></r>");
  const auto kids = subelements(doc.root);
  ASSERT_NE(nullptr, getElementContent(*kids[0]));
  EXPECT_EQ("text", *getElementContent(*kids[0]));
  EXPECT_EQ(nullptr, getElementContent(*kids[1]));
  // Entity references and CDATA sections join the surrounding text node.
  EXPECT_EQ("x & y<z>", *getElementContent(*kids[2]));
}

TEST(Xml, AttributesWithAndWithoutNamespace) {
  const XmlDocument doc = test::girDoc("<record name=\"A&amp;B &#38; &lt;\" c:type=\"FooA\"/>");
  const XmlElement& rec = test::firstItem(doc);
  EXPECT_EQ(nullptr, lookupAttr(xmlLocalName("type"), rec));
  ASSERT_NE(nullptr, lookupAttrWithNamespace(GIRXMLNamespace::CGIRNS, xmlLocalName("type"), rec));
  EXPECT_EQ("FooA", *lookupAttrWithNamespace(GIRXMLNamespace::CGIRNS, xmlLocalName("type"), rec));
  EXPECT_EQ("FooA", *lookupAttr(xmlNSName(GIRXMLNamespace::CGIRNS, "type"), rec));
  EXPECT_EQ("A&B & <", *lookupAttr(xmlLocalName("name"), rec));
}

TEST(Xml, AttributesAreInNameOrder) {
  // Local name first, then namespace URI (none first), never the prefix:
  // prefix "a" is bound to the later URI. A long list too, past the few
  // attributes most elements carry.
  const std::string decls =
      " xmlns:a=\"urn:z\" xmlns:z=\"urn:a\" xmlns:c=\"http://www.gtk.org/introspection/c/1.0\"";
  const std::string few =
      " z=\"1\" c:type=\"2\" type=\"3\" a:k=\"4\" z:k=\"5\" k=\"6\" B=\"7\" ab=\"8\"";
  std::string many = few;
  for (int i = 20; i > 0; --i) many += " n" + std::to_string(i) + "=\"x\"";
  for (const std::string& attrs : {few, many}) {
    SCOPED_TRACE(attrs);
    const XmlDocument doc = parseXmlString("<r" + decls + attrs + "/>");
    std::vector<XmlName> names;
    for (const auto& [name, value] : doc.root.attributes) names.push_back(name);
    std::vector<XmlName> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(static_cast<std::size_t>(std::count(attrs.begin(), attrs.end(), '=')), names.size());
    const auto at = [&](std::size_t i) { return doc.root.attributes.at(i).second; };
    // k (no namespace), z:k (urn:a), a:k (urn:z).
    const auto k = std::find_if(names.begin(), names.end(),
                                [](const XmlName& n) { return n.localName == "k"; }) -
                   names.begin();
    EXPECT_EQ("6", at(k));
    EXPECT_EQ("5", at(k + 1));
    EXPECT_EQ("4", at(k + 2));
  }
}

// The indentation between elements is no node of the tree; white space
// in an element of text only, and around other text, is its text. Both
// readers build the same tree, whichever pieces the text comes in.
TEST(Xml, WhiteSpaceBetweenElementsIsNotKept) {
  struct Case {
    const char* xml;
    const char* nodes;  // the root's nodes: elements by name, texts quoted
  };
  const Case cases[] = {
      {"<r>\n  <c/>\n  <d>\n  </d>\n</r>", "c d"},
      {"<r>  </r>", "\"  \""},
      {"<r>\t\r\n</r>", "\"\t\n\""},
      {"<r> &#32; </r>", "\"   \""},
      {"<r> <!-- k --> <c/> </r>", "#comment c"},
      {"<r> x <c/> </r>", "\" x \" c"},
      {"<r>\n  <c/>&#32;y</r>", "c \" y\""},
      {"<r><c/>\n  <?p q?>\n</r>", "c ?p"},
  };
  for (const Case& c : cases) {
    const XmlDocument plain = parseXmlString(c.xml);
    EXPECT_EQ(show(parseXmlStringWithLibxml(c.xml).root), show(plain.root)) << c.xml;
    std::string nodes;
    for (const XmlNode& n : plain.root.nodes) {
      if (!nodes.empty()) nodes += ' ';
      if (const XmlElement* e = nodeToElement(n)) {
        nodes += e->name.localName.str();
      } else if (const auto* t = std::get_if<XmlContent>(&n.v)) {
        nodes += '"' + t->text + '"';
      } else if (std::holds_alternative<XmlComment>(n.v)) {
        nodes += "#comment";
      } else {
        nodes += "?" + std::get<XmlInstruction>(n.v).target;
      }
    }
    EXPECT_EQ(c.nodes, nodes) << c.xml;
  }
}

TEST(Xml, MalformedInputIsAFatalErrorWithThePosition) {
  const std::string msg = fatalMessage([] { parseXmlString("<a><b></a>", "broken.gir"); });
  EXPECT_NE(std::string::npos, msg.find("broken.gir:1:")) << msg;
  EXPECT_NE(std::string::npos, fatalMessage([] { parseXmlString(""); }).find("<string>"));
}

// A regular file is read whole into the same tree as its text; what is not
// a regular file with content goes through the general reader and fails
// with its message. The long run of white space, the text of an element of
// text only, reaches the tree as one text node, however libxml2 hands it
// over.
TEST(Xml, FilesAreReadWholeAndUnreadableOnesReported) {
  test::TempDir dir;
  const std::string text =
      "<?xml version=\"1.0\"?>\n<r a=\"1\"><t>" + std::string(70000, ' ') + "</t><c/>x</r>";
  const XmlDocument fromFile = parseXmlFile(dir.write("r.gir", text));
  EXPECT_EQ(show(parseXmlString(text).root), show(fromFile.root));
  EXPECT_EQ(show(parseXmlStringWithLibxml(text).root), show(fromFile.root));
  ASSERT_EQ(3u, fromFile.root.nodes.size());
  const XmlElement* t = firstChildWithLocalName("t", fromFile.root);
  ASSERT_NE(nullptr, t);
  ASSERT_NE(nullptr, getElementContent(*t));
  EXPECT_EQ(70000u, getElementContent(*t)->size());

  const std::string missing = (dir.path() / "missing.gir").string();
  const std::string empty = dir.write("empty.gir", "").string();
  const std::string directory = dir.path().string();
  const std::pair<std::string, std::string> cases[] = {
      {missing, missing + ": openBinaryFile: No such file or directory"},
      {empty, empty + ": empty file"},
      {directory, directory + ": openBinaryFile: inappropriate type (is a directory)"},
  };
  for (const auto& [path, expected] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(expected, fatalMessage([&p = path] { parseXmlFile(p); }));
  }
}

TEST(Xml, ExternalEntitiesAreNotLoaded) {
  test::TempDir dir;
  const auto secret = dir.write("secret.txt", "SECRET");
  const std::string text =
      "<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + secret.string() + "\">]><r>&e;</r>";
  // Either the reference is rejected or it stays unexpanded; the file's
  // content never reaches the tree.
  try {
    const XmlDocument doc = parseXmlString(text);
    const std::string* content = getElementContent(doc.root);
    EXPECT_TRUE(content == nullptr || content->find("SECRET") == std::string::npos);
  } catch (const FatalError&) {
  }
}

// Entities declared in the document would be expanded into text without
// bound ("billion laughs"); GIR files carry no declarations, so any one
// ends the read, naming the file, before anything is expanded.
TEST(Xml, DocumentTypeDeclarationsAreFatal) {
  std::string laughs = "<!DOCTYPE r [<!ENTITY a \"haha\">";
  for (char c = 'b'; c <= 'j'; ++c) {
    laughs += std::string("<!ENTITY ") + c + " \"";
    for (int i = 0; i < 10; ++i) laughs += std::string("&") + static_cast<char>(c - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><r>&j;</r>";
  const std::string cases[] = {
      laughs,
      "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>",
      "<!DOCTYPE r [<!ELEMENT r ANY>]><r/>",
      "<!DOCTYPE r SYSTEM \"r.dtd\"><r/>",
      "<!DOCTYPE r><r/>",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    const std::string msg = fatalMessage([&] { parseXmlString(text, "hostile.gir"); });
    EXPECT_EQ(0u, msg.find("hostile.gir:")) << msg;
    EXPECT_NE(std::string::npos, msg.find("is not accepted in a GIR file")) << msg;
  }
}

TEST(Xml, TextFormShowsNameAttributesAndChildren) {
  const XmlDocument doc = parseXmlString("<a x=\"1\">t<!--c--></a>");
  EXPECT_EQ(
      "XmlElement {elementName = XmlName {localName = \"a\", namespaceURI = Nothing, prefix = "
      "Nothing}, elementAttributes = fromList [(XmlName {localName = \"x\", namespaceURI = "
      "Nothing, prefix = Nothing},\"1\")], elementNodes = [NodeContent \"t\",NodeComment \"c\"]}",
      show(doc.root));
  EXPECT_EQ("CGIRNS", show(GIRXMLNamespace::CGIRNS));
}

}  // namespace
}  // namespace corvane
