// Parses the text of every "doc" element of every installed GIR file and
// prints how many tokens of each kind the corpus holds.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <iostream>

#include "TestUtil.h"
#include "codegen/gtkdoc/ParseDriver.h"
#include "gir/Xml.h"

namespace corvane {
namespace {

void collectDocTexts(const XmlElement& e, std::vector<std::string>& texts) {
  if (e.name.localName == "doc") {
    std::string text;
    for (const XmlNode& n : e.nodes) {
      if (const auto* c = std::get_if<XmlContent>(&n.v)) text += c->text;
    }
    texts.push_back(std::move(text));
  }
  for (const XmlElement* c : subelements(e)) collectDocTexts(*c, texts);
}

constexpr std::array<const char*, 10> kKinds = {
    "Literal", "Comment",        "Verbatim",     "CodeBlock",     "ExternalLink",
    "Image",   "UnnumberedList", "NumberedList", "SectionHeader", "SymbolRef"};

struct Counts {
  std::array<long, kKinds.size()> perKind{};
  long sentinels = 0;

  void add(const GtkDoc& doc) {
    for (const Token& t : doc.tokens) {
      ++perKind[t.v.index()];
      if (const auto* l = t.as<Token::Literal>()) {
        sentinels += l->text.find("\xC2\x98") != std::string::npos;
      } else if (const auto* u = t.as<Token::UnnumberedList>()) {
        for (const GtkDoc& item : u->items) add(item);
      } else if (const auto* n = t.as<Token::NumberedList>()) {
        for (const auto& item : n->items) add(item.second);
      } else if (const auto* h = t.as<Token::SectionHeader>()) {
        add(h->title);
      }
    }
  }
};

TEST(DocCorpus, EveryDocumentationTextParses) {
  std::vector<std::string> texts;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(test::kGirDir)) {
    if (entry.path().extension() != ".gir") continue;
    ++files;
    collectDocTexts(parseXmlFile(entry.path()).root, texts);
  }
  ASSERT_GT(files, 0);
  Counts counts;
  for (const std::string& text : texts) counts.add(parseGtkDoc(text));

  std::cout << texts.size() << " documentation texts in " << files << " GIR files\n";
  for (std::size_t k = 0; k < kKinds.size(); ++k) {
    std::cout << "  " << kKinds[k] << ": " << counts.perKind[k] << "\n";
  }
  EXPECT_GT(texts.size(), 10000u);
  EXPECT_EQ(counts.sentinels, 0);
  // The corpus uses every kind this parser builds; symbol references other
  // than parameters come with the reference parsers.
  for (std::size_t k = 0; k < kKinds.size(); ++k) EXPECT_GT(counts.perKind[k], 0) << kKinds[k];
}

}  // namespace
}  // namespace corvane
