#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TestUtil.h"
#include "gir/Xml.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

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
  EXPECT_EQ("text", getElementContent(*kids[0]));
  EXPECT_EQ(std::nullopt, getElementContent(*kids[1]));
  // Entity references and CDATA sections join the surrounding text node.
  EXPECT_EQ("x & y<z>", getElementContent(*kids[2]));
}

// A comment or a processing instruction inside a text leaves the text
// whole, read by either reader (the fast one takes comments, and leaves
// documents with instructions to libxml2); an element still ends it.
TEST(Xml, ElementContentGoesOnPastCommentsAndInstructions) {
  const std::pair<std::string, std::optional<std::string>> cases[] = {
      {"<a>one <!-- c --> two</a>", "one  two"},
      {"<a>one<!----><!-- c -->two<!-- d -->three</a>", "onetwothree"},
      {"<a><!-- c -->one\n<?pi x?>two</a>", "one\ntwo"},
      {"<a>one<?pi?><!-- c -->two<b/>three</a>", "onetwo"},
      {"<a><!-- c --><?pi?></a>", std::nullopt},
  };
  for (const auto& [text, content] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(content, getElementContent(parseXmlString(text).root));
    EXPECT_EQ(content, getElementContent(parseXmlStringWithLibxml(text).root));
  }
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

// An element and its nodes, recursively: elements by name with their
// nodes in brackets, texts quoted, comments and processing instructions
// marked.
std::string describe(const XmlElement& e) {
  std::string out = e.name.localName.str();
  if (e.nodes.empty()) return out;
  out += '[';
  for (const XmlNode& n : e.nodes) {
    if (out.back() != '[') out += ' ';
    if (const XmlElement* c = nodeToElement(n)) {
      out += describe(*c);
    } else if (const auto* t = std::get_if<XmlContent>(&n.v)) {
      out += '"';
      out += t->text;
      out += '"';
    } else if (std::holds_alternative<XmlComment>(n.v)) {
      out += "#comment";
    } else {
      out += "?";
      out += std::get<XmlInstruction>(n.v).target;
    }
  }
  return out + ']';
}

bool isBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The same of libxml2's own tree: the one its parser builds, which keeps
// every text. Adjacent texts are one, as character references and CDATA
// sections join the text around them. The trees the readers build leave out
// the white space of an element that holds elements and no other text (the
// indentation of element content): so is it left out here.
std::string describe(xmlNodePtr e) {
  std::vector<std::string> nodes;
  bool text = false;
  bool elements = false;
  bool textJoins = false;
  for (xmlNodePtr n = e->children; n != nullptr; n = n->next) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
      const std::string t = reinterpret_cast<const char*>(n->content);
      text = text || !isBlank(t);
      if (textJoins) {
        nodes.back().insert(nodes.back().size() - 1, t);
      } else {
        nodes.push_back('"' + t + '"');
      }
      textJoins = true;
      continue;
    }
    textJoins = false;
    if (n->type == XML_ELEMENT_NODE) {
      elements = true;
      nodes.push_back(describe(n));
    } else if (n->type == XML_COMMENT_NODE) {
      nodes.push_back("#comment");
    } else if (n->type == XML_PI_NODE) {
      nodes.push_back("?" + std::string(reinterpret_cast<const char*>(n->name)));
    }
  }
  std::string out = reinterpret_cast<const char*>(e->name);
  if (elements && !text) std::erase_if(nodes, [](const std::string& n) { return n[0] == '"'; });
  if (nodes.empty()) return out;
  out += '[';
  for (const std::string& n : nodes) out += (out.back() == '[' ? "" : " ") + n;
  return out + ']';
}

std::string libxmlTree(const std::string& xml) {
  xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "case.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) return "(not read)";
  std::string out = describe(xmlDocGetRootElement(doc));
  xmlFreeDoc(doc);
  return out;
}

// White space is text as libxml2 keeps it, wherever an element holds text
// other than white space: a documentation element whose text starts with
// white space before a child element documents that white space, not the
// text after the child. Only in an element that holds elements and no
// other text is it no node of the tree (the indentation between elements,
// which no reader looks at). Both readers build the tree libxml2 builds
// but for that, whichever pieces the text comes in.
TEST(Xml, WhiteSpaceIsTextAsLibxmlKeepsIt) {
  struct Case {
    const char* xml;
    const char* tree;
  };
  const Case cases[] = {
      // Elements and white space: the white space is no node.
      {"<r>\n  <c/>\n  <d>\n  </d>\n</r>", "r[c d[\"\n  \"]]"},
      {"<r> <!-- k --> <c/> </r>", "r[#comment c]"},
      {"<r><c/>\n  <?p q?>\n</r>", "r[c ?p]"},
      {"<doc>  <b/></doc>", "doc[b]"},
      {"<doc>\n<b>  </b>\n</doc>", "doc[b[\"  \"]]"},
      // Text only, white space or not.
      {"<r>  </r>", "r[\"  \"]"},
      {"<r>\t\r\n</r>", "r[\"\t\n\"]"},
      {"<r> &#32; </r>", "r[\"   \"]"},
      {"<r> <!-- k --> </r>", "r[\" \" #comment \" \"]"},
      // Text and elements: every white space is text.
      {"<r> x <c/> </r>", "r[\" x \" c \" \"]"},
      {"<r>\n  <c/>&#32;y</r>", "r[\"\n  \" c \" y\"]"},
      {"<doc>  <b/>text</doc>", "doc[\"  \" b \"text\"]"},
      {"<doc>\n<b/>\n<i/>text\n</doc>", "doc[\"\n\" b \"\n\" i \"text\n\"]"},
      {"<doc><b/>  <i/>  x</doc>", "doc[b \"  \" i \"  x\"]"},
      {"<doc>  <b/> <!-- c --> x</doc>", "doc[\"  \" b \" \" #comment \" x\"]"},
      {"<doc> <b>  </b> x</doc>", "doc[\" \" b[\"  \"] \" x\"]"},
      {"<doc>x<b/>  <i/>  </doc>", "doc[\"x\" b \"  \" i \"  \"]"},
      {"<r>\n <doc> <b/>t</doc>\n <doc> <b/></doc>\n</r>", "r[doc[\" \" b \"t\"] doc[b]]"},
      {"<doc> <b/><![CDATA[ ]]><i/>y</doc>", "doc[\" \" b \" \" i \"y\"]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(c.tree, libxmlTree(c.xml));
    EXPECT_EQ(c.tree, describe(parseXmlString(c.xml).root));
    EXPECT_EQ(c.tree, describe(parseXmlStringWithLibxml(c.xml).root));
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
  ASSERT_NE(std::nullopt, getElementContent(*t));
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
    const std::optional<std::string> content = getElementContent(doc.root);
    EXPECT_TRUE(!content || content->find("SECRET") == std::string::npos);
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

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
