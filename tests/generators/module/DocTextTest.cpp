// A documentation element documents its first text as libxml2's tree has
// it, white space included: a "doc" element whose text starts with white
// space before a child element is documented by that white space, not by
// the text after the child. Each function below is generated twice: with
// its hostile "doc" element, and with one holding only the text libxml2
// gives as its first text node; the two modules must be the same.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>

#include "HaskellParse.h"
#include "ModuleTestUtil.h"

namespace corvane::test {
namespace {

std::string function(const std::string& doc) {
  return "<function name=\"f\" c:identifier=\"x_f\">" + doc +
         "<return-value transfer-ownership=\"none\"><type name=\"none\" c:type=\"void\"/>"
         "</return-value></function>";
}

// The text of the first text node of the root of `xml` in libxml2's tree.
std::string libxmlFirstText(const std::string& xml) {
  xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "doc.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) return "(not read)";
  std::string out = "(none)";
  for (xmlNodePtr n = xmlDocGetRootElement(doc)->children; n != nullptr; n = n->next) {
    if (n->type != XML_TEXT_NODE) continue;
    out = reinterpret_cast<const char*>(n->content);
    break;
  }
  xmlFreeDoc(doc);
  return out;
}

std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '<') {
      out += "&lt;";
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '\n') {
      out += "&#10;";
    } else {
      out += c;
    }
  }
  return out;
}

std::string functionsModule(const std::string& doc) {
  for (const ModuleText& t : moduleTexts(generateTree(readInlineNamespace(function(doc))))) {
    if (t.file == "GI/Foo/Functions.hs") return t.text;
  }
  return "(no module)";
}

TEST(DocText, IsTheFirstTextOfLibxmlsTree) {
  const char* const docs[] = {
      // White space before a child element, then text.
      "<doc xml:space=\"preserve\">  <b/>Text after.</doc>",
      "<doc xml:space=\"preserve\">\n<b/>Second line.</doc>",
      "<doc xml:space=\"preserve\">\n  <b>bold</b>\n  After.\n</doc>",
      // Near misses: text before the child, no text before it, a comment
      // first.
      "<doc xml:space=\"preserve\">First. <b/> Second.</doc>",
      "<doc xml:space=\"preserve\">  First.<b/></doc>",
      "<doc xml:space=\"preserve\"><b/>Only after.</doc>",
      "<doc xml:space=\"preserve\"> <!-- c --> First.</doc>",
  };
  for (const char* doc : docs) {
    SCOPED_TRACE(doc);
    const std::string first = libxmlFirstText(doc);
    const std::string plain = first == "(none)"
                                  ? std::string()
                                  : "<doc xml:space=\"preserve\">" + escaped(first) + "</doc>";
    EXPECT_EQ(functionsModule(doc), functionsModule(plain)) << "libxml2's first text: " << first;
  }
  // White space alone around elements is the one text the readers leave
  // out, as they leave out the indentation of element content.
  EXPECT_EQ(functionsModule("<doc xml:space=\"preserve\">  <b/>  </doc>"), functionsModule(""));
}

}  // namespace
}  // namespace corvane::test
