#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "TestUtil.h"
#include "base/Util.h"
#include "fuzz/FuzzHarness.h"
#include "gir/PlainXml.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

std::optional<XmlDocument> readFully(std::string_view text) {
  try {
    return parseXmlStringWithLibxml(text);
  } catch (const FatalError&) {
    return std::nullopt;
  }
}

// Documents the fast reader reads, each to the tree libxml2 builds.
TEST(PlainXml, ReadsPlainDocumentsAsLibxmlDoes) {
  const char* const cases[] = {
      "<a/>",
      "<?xml version=\"1.0\"?>\n<a>x</a>\n",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>",
      "<!-- before --><a><!-- inside -->t<!---->u</a><!-- after -->\n",
      "<a  y = 'b'\tx=\"a\"\n></a >",
      "<a>&lt;&gt;&amp;&quot;&apos;&#60;&#x3C;&#233;&#x1F600;&#13;</a>",
      "<a>&#x000000000a;&#0000000065;</a>",
      "<a v=\"&amp;&#38;&#38;#38; x&lt;y &#9;&#10;\t|\n|\"/>",
      "<a>caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xc2\x85 ]] ]> ></a>",
      // One document in two literals.
      ("<r xmlns=\"http://example.com/d\" xmlns:p=\"http://example.com/p\">"
       "<p:e p:x=\"1\" x=\"2\" xml:space=\"preserve\"/><e xmlns=\"http://example.com/e\"/></r>"),
      "<r xmlns:p=\"http://example.com/1\"><p:a xmlns:p=\"http://example.com/2\"/><p:b/></r>",
      "<a z=\"1\" b=\"2\" xmlns:q=\"http://x.org\" q:b=\"3\" xmlns:p=\"http://a.org\" p:b=\"4\"/>",
      "<a><b><c>deep</c></b>tail</a>",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    const std::optional<XmlDocument> plain = readPlainXmlDocument(text);
    const std::optional<XmlDocument> full = readFully(text);
    ASSERT_TRUE(plain.has_value());
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(show(full->root), show(plain->root));
  }
}

// Documents outside the plain subset, well-formed or not, are left to
// libxml2; nothing libxml2 rejects is read.
TEST(PlainXml, DeclinesWhatItDoesNotReadAndAllThatIsMalformed) {
  const char* const cases[] = {
      "",
      "   ",
      "<a>",
      "<a></b>",
      "<a></ab>",
      "<ab></a>",
      "<a><b></a></b>",
      "<a/><b/>",
      "<a/>text",
      "text<a/>",
      "<a x=\"1\" x=\"2\"/>",
      "<a xmlns:p=\"http://a.org\" xmlns:q=\"http://a.org\" p:x=\"1\" q:x=\"2\"/>",
      "<a x=\"1\"y=\"2\"/>",
      "<a x=1/>",
      "<a x=\"<\"/>",
      "<a x=\"&bogus;\"/>",
      "<p:a/>",
      "<a p:x=\"1\"/>",
      "<a:b:c xmlns:a=\"http://a.org\"/>",
      "<a xmlns:p=\"\"/>",
      "<a xmlns=\"\"/>",
      "<a xmlns:p=\"not a uri\"/>",
      "<a xmlns:p=\"http://a.org\" xmlns:p=\"http://b.org\"/>",
      "<a xmlns:xml=\"http://www.w3.org/XML/1998/namespace\"/>",
      "<a>]]></a>",
      "<a>&#0;</a>",
      "<a>&#xD800;</a>",
      "<a>&#X41;</a>",
      "<a>&#;</a>",
      // Well-formed, but libxml2 refuses the first and reads the second:
      // long references are its to judge.
      "<a>&#x0000000000a;</a>",
      "<a v=\"&#x0000000000041;\"/>",
      "<a>&nbsp;</a>",
      "<a>&amp</a>",
      "<a>\x01</a>",
      "<a>\r\n</a>",
      "<a>\xc3</a>",
      "<a>\xc0\x80</a>",
      "<a>\xed\xa0\x80</a>",
      "<a>\xef\xbf\xbe</a>",
      "<a>\xf4\x90\x80\x80</a>",
      "<a><!-- a -- b --></a>",
      "<a><!-- a ---></a>",
      "<a><![CDATA[x]]></a>",
      "<a><?pi data?></a>",
      "<?xml version=\"1.1\"?><a/>",
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>",
      " <?xml version=\"1.0\"?><a/>",
      "\xef\xbb\xbf<a/>",
      "<!DOCTYPE a><a/>",
      "<1a/>",
      "<a\xc3\xa9/>",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(readPlainXmlDocument(text).has_value());
  }
}

// The reader remembers names, and the attributes an element of a name had
// last time, in their order and with their namespaces: elements that repeat
// a name with other attributes, in another order, under other namespace
// declarations, or with names about the lengths it remembers, read as
// libxml2 reads them. Each document ends in a comment long enough that
// every name is read by the ways meant for the body of a large file.
TEST(PlainXml, ReadsRepeatedElementsAsLibxmlDoes) {
  const std::string pad = "<!--" + std::string(64, '.') + "-->";
  const std::string n24(24, 'n');
  const std::string n25(25, 'n');
  const std::string n32(32, 'n');
  const std::string n33(33, 'n');
  const std::string cases[] = {
      "<r><e b=\"1\" a=\"2\"/><e b=\"3\" a=\"4\"/><e a=\"5\" b=\"6\"/><e b=\"7\"/>"
      "<e b=\"8\" a=\"9\" c=\"0\"/><e b=\"1\" a=\"2\"/></r>",
      "<r><e name=\"1\"/><e name2=\"2\"/><e nam=\"3\"/><e name =\"4\"/><e name=\"5\"/></r>",
      // The prefix p names two namespaces; e's attribute p:x is in each.
      "<r xmlns:p=\"http://a.org\"><e p:x=\"1\" x=\"2\"/><e p:x=\"3\" x=\"4\"/>"
      "<s xmlns:p=\"http://b.org\"><e p:x=\"5\" x=\"6\"/><e p:x=\"7\" x=\"8\"/></s>"
      "<e p:x=\"9\" x=\"0\"/></r>",
      "<r><e a=\"1\"/><e a=\"2\"/><e xmlns:q=\"http://q.org\" q:a=\"3\" a=\"4\"/><e a=\"5\"/></r>",
      "<r xmlns=\"http://d.org\"><e a=\"1\"/><e a=\"2\"/><e xmlns=\"http://e.org\" a=\"3\"/>"
      "<e a=\"4\"/></r>",
      "<r><e " + n24 + "=\"1\" " + n25 + "=\"2\"/><e " + n24 + "=\"3\" " + n25 + "=\"4\"/><" + n32 +
          " " + n33 + "=\"5\"/><" + n32 + " " + n33 + "=\"6\"/></r>",
      "<r><e a=\"x&amp;y\" b=\"\t\"/><e a=\"1\" b=\"2\"/><e a=\"&#60;\" b=\"'\"/></r>",
      // The same attributes set apart and quoted in other ways, and tags
      // that end otherwise.
      "<r><e a=\"1\"\n   b=\"2\"/><e a=\"3\"\n   b=\"4\"/><e a=\"5\"  b=\"6\"/><e "
      "a=\"7\"\tb=\"8\"/>"
      "<e a='9' b=\"'\"/><e a=\"1\" b=\"2\" /><e a=\"1\" b=\"2\"></e><e  a=\"1\" b=\"2\"/>"
      "<e a=\"1\" b=\"2\">x</e><e b=\"1\" a=\"2\"/><e a=\"1\"/><e a=\"1\" b=\"2\"/></r>",
      // Elements of one name repeated under other declarations of their
      // namespace.
      "<r xmlns=\"http://d.org\"><e a=\"1\"/><s xmlns=\"http://s.org\"><e a=\"2\"/><e a=\"3\"/></s>"
      "<e a=\"4\"/><e a=\"5\"/></r>",
      "<r xmlns:p=\"http://a.org\"><p:e a=\"1\"/><p:e a=\"2\"/><s xmlns:p=\"http://b.org\">"
      "<p:e a=\"3\"/><p:e a=\"4\"/></s><p:e a=\"5\"/><p:e a=\"6\"/></r>",
      // Element names guessed from the ones before: a guess that is the
      // start of a longer name, or the prefix of a qualified one.
      "<r><a/><ab/><a/><abc/><a><b/></a><a><bc/></a><a><b/></a></r>",
      "<r xmlns:e=\"http://e.org\"><e/><e:x/><e/><e:x/><e/></r>",
      // White space between elements, texts, comments and references.
      "<r>\n  <e/>\n  <e/>\n</r>",
      "<r>\n  <e/>text\n  <e/>\n</r>",
      "<r> <!--c--> <e/> </r>",
      "<r> <!--c--> </r>",
      "<r><e/>&#32;<e/></r>",
      "<r><e/>&#32;x<e/>\n</r>",
      "<r>\n<e>\n</e>\n<e> <f/> </e>\n</r>",
  };
  for (const std::string& body : cases) {
    const std::string text = body + pad;
    SCOPED_TRACE(text);
    const std::optional<XmlDocument> plain = readPlainXmlDocument(text);
    const std::optional<XmlDocument> full = readFully(text);
    ASSERT_TRUE(plain.has_value());
    ASSERT_TRUE(full.has_value());
    EXPECT_EQ(show(full->root), show(plain->root));
  }
  // What the remembered attributes must not let through.
  const std::string malformed[] = {
      "<r><e a=\"1\" b=\"2\"/><e a=\"1\" a=\"2\"/></r>",
      "<r><e a=\"1\"/><e =\"1\"/></r>",
      "<r><e a=\"1\"/><e a=\"1\"b=\"2\"/></r>",
      "<r><e a=\"1\" b=\"2\"/><e a=\"1\" b=\"2\"c=\"3\"/></r>",
      "<r><e a=\"1\"/><e a=\"1\"/ ></r>",
      "<r><e a=\"1\"/><e a=\"1\"></r>",
      "<r><e a=\"1\"/><e a=\"<\"/></r>",
      "<r xmlns:p=\"http://a.org\"><e p:x=\"1\"/><s xmlns:q=\"http://b.org\"><e q:x=\"2\"/>"
      "</s><t><e p:x=\"3\"/></t><e q:x=\"4\"/></r>",
  };
  for (const std::string& body : malformed) {
    const std::string text = body + pad;
    SCOPED_TRACE(text);
    EXPECT_FALSE(readPlainXmlDocument(text).has_value());
    EXPECT_FALSE(readFully(text).has_value());
  }
}

TEST(PlainXml, DeclinesNestingBeyondItsLimit) {
  std::string deep;
  for (int i = 0; i < 200; ++i) deep += "<a>";
  for (int i = 0; i < 200; ++i) deep += "</a>";
  EXPECT_FALSE(readPlainXmlDocument(deep).has_value());
  EXPECT_NO_THROW(parseXmlString(deep));  // libxml2 reads it
  // Elements that repeat the tag before them, read by the reader's guess.
  std::string guessed;
  for (int i = 0; i < 200; ++i) guessed += "<a x=\"1\">";
  for (int i = 0; i < 200; ++i) guessed += "</a>";
  EXPECT_FALSE(readPlainXmlDocument(guessed + "<!--" + std::string(64, '.') + "-->").has_value());
  EXPECT_NO_THROW(parseXmlString(guessed));
}

// Texts placed at the very end of readable memory: the page after them
// cannot be read, so that a read past a text's end is a crash, with or
// without a sanitizer.
class PageEndTexts {
 public:
  explicit PageEndTexts(std::size_t largest) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    readable_ = (largest + page - 1) / page * page;
    void* at =
        mmap(nullptr, readable_ + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) throw std::runtime_error("mmap failed");
    memory_ = static_cast<char*>(at);
    if (mprotect(memory_ + readable_, page, PROT_NONE) != 0) {
      throw std::runtime_error("mprotect failed");
    }
    size_ = readable_ + page;
  }
  ~PageEndTexts() { munmap(memory_, size_); }
  PageEndTexts(const PageEndTexts&) = delete;
  PageEndTexts& operator=(const PageEndTexts&) = delete;

  // `text`, copied to end where the unreadable page starts.
  std::string_view place(std::string_view text) {
    char* at = memory_ + readable_ - text.size();
    std::memcpy(at, text.data(), text.size());
    return std::string_view(at, text.size());
  }

 private:
  char* memory_ = nullptr;
  std::size_t readable_ = 0;
  std::size_t size_ = 0;
};

// Every start of a document that the reader's guesses of names and whole
// tags read, cut at each of its bytes and placed with nothing readable
// after it: the reader declines each (none is a whole document) and reads
// nothing past its end; the whole document reads as libxml2 reads it.
TEST(PlainXml, ReadsNothingPastTheEndOfItsText) {
  std::string body;
  for (const std::size_t length : {31, 32, 33}) {
    const std::string element(length, 'e');
    for (const std::size_t attribute : {23, 24, 25}) {
      const std::string a(attribute, 'a');
      for (int i = 0; i < 3; ++i) {
        body += "<" + element + " " + a + "=\"1\" b='2'/>\n<" + element + "/><" + element + "></" +
                element + ">";
      }
    }
  }
  const std::string text = "<r xmlns:p=\"http://p.org\">" + body + "<p:x>&amp;</p:x></r>";
  PageEndTexts memory(text.size());
  for (std::size_t n = 0; n < text.size(); ++n) {
    XmlArena arena;
    ASSERT_FALSE(readPlainXml(memory.place(std::string_view(text).substr(0, n)), arena)) << n;
  }
  XmlArena arena;
  const std::optional<XmlElement> whole = readPlainXml(memory.place(text), arena);
  ASSERT_TRUE(whole.has_value());
  EXPECT_TRUE(fuzz::sameElement(parseXmlStringWithLibxml(text).root, *whole));
}

// Every installed GIR file is plain, and reads to libxml2's tree.
TEST(PlainXml, EveryInstalledGirFileReadsAsWithLibxml) {
  const std::filesystem::path dir = "/usr/share/gir-1.0";
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no installed GIR files";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".gir") continue;
    SCOPED_TRACE(entry.path().string());
    const std::string text = readFileBytes(entry.path());
    XmlArena arena;
    const std::optional<XmlElement> plain = readPlainXml(text, arena);
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(fuzz::sameElement(parseXmlStringWithLibxml(text).root, *plain));
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
