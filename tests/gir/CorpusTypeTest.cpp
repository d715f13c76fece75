// Reads every type expression of every installed GIR file.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <set>

#include "TestUtil.h"
#include "gir/Alias.h"
#include "gir/Type.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// Elements whose type child is read here. Others are still walked, since these may be nested in
// them.
const std::set<std::string> kTypeBearing = {
    "parameter", "instance-parameter", "return-value", "property", "constant", "field", "alias"};

bool hasTypeChild(const XmlElement& e) {
  return firstChildWithLocalName("type", e) || firstChildWithLocalName("array", e);
}

// Holds references to the namespace name and alias map, so both must outlive it. Counts and
// failures add up over one namespace element.
struct Walker {
  const std::string& ns;
  const AliasMap& aliases;
  std::string file;
  long checked = 0;
  std::vector<std::string> failures;

  void walk(const XmlElement& e) {
    const std::string_view* introspectable = lookupLocalAttr("introspectable", e);
    // Returns before the children, so the whole subtree is left out.
    if (introspectable && *introspectable == "0") return;
    if (kTypeBearing.count(e.name.localName) && hasTypeChild(e)) check(e);
    for (const XmlElement* c : subelements(e)) walk(*c);
  }

  void check(const XmlElement& e) {
    ++checked;
    // These two may have the type none, which parseType refuses as unexpected.
    const bool optional = e.name.localName == "return-value" || e.name.localName == "alias";
    std::optional<std::string> error;
    if (optional) {
      auto r = runParser(ns, aliases, e, parseOptionalType);
      if (!r) error = r.error().message;
    } else {
      auto r = runParser(ns, aliases, e, parseType);
      if (!r) error = r.error().message;
    }
    // Runs even if the type failed. An error here replaces the earlier one, so an element adds one
    // failure at most.
    auto c = runParser(ns, aliases, e, queryElementCType);
    if (!c) error = c.error().message;
    // Five failures per namespace are kept, but checked goes on counting.
    if (error && failures.size() < 5) failures.push_back(file + ": " + *error);
  }
};

TEST(Corpus, EveryTypeExpressionOfEveryGirFileReads) {
  long total = 0;
  int files = 0;
  for (const auto& path : test::corpusGirFiles()) {
    ++files;
    const XmlDocument doc = parseXmlFile(path);
    const AliasMap aliases = documentListAliases(doc);
    for (const XmlElement* ns : childElemsWithLocalName("namespace", doc.root)) {
      const std::string name(*lookupLocalAttr("name", *ns));
      Walker w{name, aliases, path.filename().string(), 0, {}};
      w.walk(*ns);
      total += w.checked;
      for (const auto& f : w.failures) ADD_FAILURE() << f;
    }
  }
  std::cout << "type expressions read: " << total << " in " << files << " GIR files\n";
  // Without these two checks the test would pass on a machine where no GIR file was found.
  EXPECT_GT(files, 0);
  EXPECT_GT(total, 0);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
