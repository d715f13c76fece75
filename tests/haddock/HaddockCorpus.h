// The documentation of every element of every installed GIR file, with the
// namespace that owns it, and a link map over every item of the corpus:
// what the documentation writers render in a real run. Shared by the corpus
// test and the benchmark (no test framework in here).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Corpus.h"
#include "gir/Alias.h"
#include "gir/Documentation.h"
#include "gir/Xml.h"
#include "load/GIRDocument.h"
#include "naming/CtoHaskellMap.h"

namespace corvane::test {

// One documented element.
struct OwnedDoc {
  std::string namespace_;  // the namespace element it sits in
  std::string ownerKind;   // the element's local name ("method", "parameter", ...)
  std::string ownerName;   // its "name" attribute, or ""
  Documentation doc;       // its "doc" child and "version"
  std::optional<DeprecationInfo> deprecation;
};

inline void collectOwnedDocs(const std::string& ns, const XmlElement& e,
                             std::vector<OwnedDoc>& out) {
  for (const XmlElement* c : subelements(e)) {
    Documentation doc = queryDocumentation(*c);
    std::optional<DeprecationInfo> deprecation = queryDeprecated(*c);
    if (doc.rawDocText || deprecation) {
      const std::string_view* name = lookupLocalAttr("name", *c);
      out.push_back(OwnedDoc{ns, localName(*c), name ? std::string(*name) : std::string(),
                             std::move(doc), std::move(deprecation)});
    }
    collectOwnedDocs(ns, *c, out);
  }
}

struct DocCorpus {
  std::vector<OwnedDoc> docs;
  // The link map of every item of every file, later files winning.
  std::shared_ptr<const C2HMap> links;
  // The namespaces' items, later files winning.
  std::shared_ptr<const std::map<Name, API>> apis;
};

inline DocCorpus loadDocCorpus() {
  DocCorpus corpus;
  auto apis = std::make_shared<std::map<Name, API>>();
  std::vector<std::pair<Name, API>> items;
  for (const auto& path : corpusGirFiles()) {
    const XmlDocument xml = parseXmlFile(path);
    for (const XmlElement* ns : childElemsWithLocalName("namespace", xml.root)) {
      const std::string_view* name = lookupLocalAttr("name", *ns);
      collectOwnedDocs(name ? std::string(*name) : std::string(), *ns, corpus.docs);
    }
    auto info = toGIRInfo(parseGIRDocument(documentListAliases(xml), xml.root));
    if (!info) continue;
    for (auto& [n, api] : info.value().girAPIs) {
      items.emplace_back(n, api);
      apis->insert_or_assign(n, std::move(api));
    }
  }
  // A copy of the map keeps nothing of the items.
  const C2HMap links = cToHaskellMap(items);
  corpus.links = std::make_shared<const C2HMap>(links);
  corpus.apis = std::move(apis);
  return corpus;
}

}  // namespace corvane::test
