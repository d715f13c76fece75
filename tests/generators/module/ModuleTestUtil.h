// Helpers for the module generator's tests: namespaces read from GIR text
// or fixture files without typelibs, generated with `genNamespaceTree` as
// the command generates, and the generated module texts.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestUtil.h"
#include "codegen/CodeGen.h"
#include "codegen/ModuleFile.h"
#include "fuzz/GenerationHarness.h"
#include "generators/Module.h"
#include "gir/Xml.h"
#include "load/GIRDocument.h"
#include "overrides/Filter.h"

namespace corvane::test {

// What a typelib would tell about a namespace, made up as for the fuzz
// target of the generation (fuzz/GenerationHarness.h), except that an
// interface requires what its "prerequisite" elements name.
inline void fillTypelibFacts(GIRInfo& info, const XmlElement& root) {
  fuzz::fillMadeUpTypelibFacts(info);
  std::map<std::string, std::vector<Name>> prereqs;
  const XmlElement* ns = firstChildWithLocalName("namespace", root);
  for (const XmlElement* e : subelements(*ns)) {
    if (localName(*e) != "interface") continue;
    std::vector<Name>& names = prereqs[std::string(*lookupAttr(xmlLocalName("name"), *e))];
    for (const XmlElement* p : subelements(*e)) {
      if (localName(*p) != "prerequisite") continue;
      const std::string n(*lookupAttr(xmlLocalName("name"), *p));
      const auto dot = n.find('.');
      names.push_back(dot == std::string::npos ? Name{info.girNSName, n}
                                               : Name{n.substr(0, dot), n.substr(dot + 1)});
    }
  }
  for (auto& [name, api] : info.girAPIs) {
    if (auto* i = api.as<APIInterface>()) i->interface.ifPrerequisites = prereqs[name.name];
  }
}

inline GIRInfo readNamespace(const XmlDocument& doc) {
  static const AliasMap noAliases;
  Result<GIRInfo> info = toGIRInfo(parseGIRDocument(noAliases, doc.root));
  if (!info) {
    ADD_FAILURE() << info.error().message;
    return {};
  }
  GIRInfo out = std::move(info.value());
  fillTypelibFacts(out, doc.root);
  fuzz::layOutWith(out, nullptr);
  return out;
}

inline GIRInfo readFixtureNamespace(const std::string& file) {
  return readNamespace(parseXmlFile(std::filesystem::path(CORVANE_FIXTURES_DIR) / "module" / file));
}

// A namespace "Foo" whose content is `body`.
inline GIRInfo readInlineNamespace(const std::string& body, const std::string& ns = "Foo") {
  return readNamespace(parseXmlString(std::string(kGirHeader) + "<namespace name=\"" + ns +
                                      "\" version=\"1.0\">" + body + "</namespace></repository>"));
}

// The module tree the command makes of `main`, with `deps` loaded beside
// it, laid out together as loading lays them out; the driver makes the
// checks of `verdicts` besides its own.
inline ModuleInfo generateTree(GIRInfo main, std::vector<GIRInfo> deps = {},
                               const DriverVerdicts& verdicts = {}) {
  std::vector<std::vector<std::pair<Name, API>>*> lists{&main.girAPIs};
  for (GIRInfo& d : deps) lists.push_back(&d.girAPIs);
  layOutRecords(lists);
  Config config{main.girNSName, main.girNSVersion, "gi-" + main.girNSName, "1.0.0", false, nullptr};
  return genNamespaceTree(std::move(config), filterAPIs(defaultOverrides, main, deps), verdicts)
      .tree;
}

// The module at `path` below `root` ("Objects.Button"); null when absent.
inline const ModuleInfo* findModule(const ModuleInfo& root, const std::string& path) {
  const ModuleInfo* m = &root;
  if (path.empty()) return m;
  for (const std::string& key : toModulePath(path).modulePathToList) {
    auto it = m->submodules.find(key);
    if (it == m->submodules.end()) return nullptr;
    m = &it->second;
  }
  return m;
}

// The rendered code of a module (without header and imports).
inline std::string codeText(const ModuleInfo& m) {
  return codeToText(m.moduleCode);
}

}  // namespace corvane::test
