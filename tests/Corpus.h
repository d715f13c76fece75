// The real corpus: the GIR files installed under /usr/share/gir-1.0. Shared
// by the corpus tests and the benchmarks (no test framework in here).
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "codegen/CodeGen.h"
#include "gir/Xml.h"

namespace corvane::test {

inline constexpr const char* kGirDir = "/usr/share/gir-1.0";

// Every ".gir" file of the corpus, in name order.
inline std::vector<std::filesystem::path> corpusGirFiles() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(kGirDir)) {
    if (entry.path().extension() == ".gir") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The text of every "doc" element below `e`, its text nodes joined.
inline void collectDocTexts(const XmlElement& e, std::vector<std::string>& texts) {
  if (e.name.localName == "doc") {
    std::string text;
    for (const XmlNode& n : e.nodes) {
      if (const auto* c = std::get_if<XmlContent>(&n.v)) text += c->text;
    }
    texts.push_back(std::move(text));
  }
  for (const XmlElement* c : subelements(e)) collectDocTexts(*c, texts);
}

// The documentation texts of every GIR file of the corpus.
inline std::vector<std::string> corpusDocTexts() {
  std::vector<std::string> texts;
  for (const auto& path : corpusGirFiles()) collectDocTexts(parseXmlFile(path).root, texts);
  return texts;
}

// The kind of a generation error, for the counts the corpus tests print.
inline const char* cgErrorKind(const CGError& e) {
  return std::visit(
      [](const auto& x) -> const char* {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, CGErrorNotImplemented>) {
          return "CGErrorNotImplemented";
        } else if constexpr (std::is_same_v<X, CGErrorBadIntrospectionInfo>) {
          return "CGErrorBadIntrospectionInfo";
        } else {
          static_assert(std::is_same_v<X, CGErrorMissingInfo>);
          return "CGErrorMissingInfo";
        }
      },
      e.v);
}

}  // namespace corvane::test
