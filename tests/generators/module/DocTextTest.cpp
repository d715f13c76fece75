// A documentation element documents its text as libxml2's tree has it,
// white space included, from its first text node up to its next child
// element, comments and processing instructions passed over: a "doc"
// element whose text starts with white space before a child element is
// documented by that white space, not by the text after the child. Each
// function below is generated twice: with its hostile "doc" element, and
// with one holding only that text of libxml2's tree; the two modules must
// be the same.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>

#include "HaskellParse.h"
#include "ModuleTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

std::string function(const std::string& doc) {
  return "<function name=\"f\" c:identifier=\"x_f\">" + doc +
         "<return-value transfer-ownership=\"none\"><type name=\"none\" c:type=\"void\"/>"
         "</return-value></function>";
}

// The texts of the text nodes of the root of `xml` in libxml2's tree, from
// the first one up to the next element after it.
std::string libxmlText(const std::string& xml) {
  xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "doc.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (doc == nullptr) return "(not read)";
  std::string out = "(none)";
  for (xmlNodePtr n = xmlDocGetRootElement(doc)->children; n != nullptr; n = n->next) {
    if (n->type == XML_TEXT_NODE) {
      if (out == "(none)") out.clear();
      out += reinterpret_cast<const char*>(n->content);
    } else if (n->type == XML_ELEMENT_NODE && out != "(none)") {
      break;
    }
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

TEST(DocText, IsTheTextOfLibxmlsTreeUpToAChildElement) {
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
      // Comments and instructions inside the text.
      ("<doc xml:space=\"preserve\">Split <!-- c -->by a comment<?pi x?> and more.<b/>Not "
       "this.</doc>"),
  };
  for (const char* doc : docs) {
    SCOPED_TRACE(doc);
    const std::string first = libxmlText(doc);
    const std::string plain = first == "(none)"
                                  ? std::string()
                                  : "<doc xml:space=\"preserve\">" + escaped(first) + "</doc>";
    EXPECT_EQ(functionsModule(doc), functionsModule(plain)) << "libxml2's text: " << first;
  }
  // White space alone around elements is the one text the readers leave
  // out, as they leave out the indentation of element content.
  EXPECT_EQ(functionsModule("<doc xml:space=\"preserve\">  <b/>  </doc>"), functionsModule(""));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
