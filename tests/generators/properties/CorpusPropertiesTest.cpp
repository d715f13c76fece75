// Every property of every class and interface of the corpus is bound or
// reduced to its failure comment, never a fatal stop: Gtk 3.0 with the
// namespaces it includes, whose counts per accessor kind and per failure
// are printed, and every other namespace installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Corpus.h"
#include "DecidedFates.h"
#include "base/Util.h"
#include "codegen/CodeGen.h"
#include "codegen/ModulePath.h"
#include "generators/Properties.h"
#include "generators/properties/AccessorKinds.h"
#include "generators/properties/PropertyBinding.h"
#include "load/LoadGIR.h"
#include "naming/GObject.h"
#include "naming/SymbolNaming.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// The error's text; the messages that name the property itself keep only
// their common part, so that they count together.
std::string failureKind(const CGError& e) {
  const std::string text = cgErrorText(e);
  if (const auto at = text.find(" has unsupported transfer type "); at != std::string::npos)
    return "Not implemented: Property ..." + text.substr(at);
  if (const auto at = text.find("constructible: "); at != std::string::npos)
    return text.substr(0, at + 15) + "...";
  return text;
}

struct Survey {
  std::map<std::string, long> kinds;
  std::map<std::string, long> failures;
  long properties = 0;
  long owners = 0;
  // Their properties get no bindings, so no attribute list may name them.
  std::vector<std::string> foreignInterfaces;
  // What the driver decides for each namespace, decided once.
  std::map<std::string, std::shared_ptr<const FateTable>> fates;

  void print() const {
    std::cout << properties << " properties of " << owners << " classes and interfaces\n";
    std::cout << "Accessor kinds:\n";
    for (const auto& [kind, n] : kinds) std::cout << "  " << kind << ": " << n << "\n";
    for (const std::string& i : foreignInterfaces)
      std::cout << "Interface outside GObject with properties: " << i << "\n";
    std::cout << "Failures:\n";
    for (const auto& [failure, n] : failures) std::cout << "  " << failure << ": " << n << "\n";
  }
};

// Binds each property of the class or interface alone, to count kinds and
// failures, then runs the generators its module runs.
void surveyOwner(Survey& survey, const std::shared_ptr<const APIMap>& loaded, const Name& name,
                 const API& api) {
  const std::vector<Property>* props = membersOf(api).properties;
  if (props == nullptr) return;
  ++survey.owners;
  const auto config =
      makeCodeGenConfig(Config{name.namespace_, "", "gi-test", "0", false, nullptr}, loaded);
  std::shared_ptr<const FateTable>& fates = survey.fates[name.namespace_];
  if (!fates) fates = test::decidedFates(config, test::Prepared::FixedUp);
  CodeGen cg(config, toModulePath(ucFirst(name.namespace_)) + submoduleLocation(name, api), fates);
  try {
    for (const Property& p : *props) {
      ++survey.properties;
      cg.handleCGExc([&](const CGError& e) { ++survey.failures[failureKind(e)]; },
                     [&] {
                       genPropertyBinding(cg, name, p);
                       ++survey.kinds[propertyAccessorKind(cg, p.propType)];
                     });
    }
    if (const auto* o = api.as<APIObject>()) {
      const std::vector<const Property*> bound = genObjectProperties(cg, name, o->object);
      cg.cppIf(CPPOverloading{},
               [&] { genNamespacedPropLabels(cg, name, bound, o->object.objMethods); });
    } else if (const auto* i = api.as<APIInterface>(); !nameIsGObject(cg, name)) {
      if (!props->empty()) survey.foreignInterfaces.push_back(name.namespace_ + "." + name.name);
    } else {
      const std::vector<const Property*> bound = genInterfaceProperties(cg, name, i->interface);
      cg.cppIf(CPPOverloading{},
               [&] { genNamespacedPropLabels(cg, name, bound, i->interface.ifMethods); });
    }
  } catch (const FatalError& e) {
    ADD_FAILURE() << show(name) << " stopped the run: " << e.what();
  } catch (const CGError& e) {
    ADD_FAILURE() << show(name) << " let a CGError escape: " << cgErrorText(e);
  }
}

// The namespace and its includes as one map, the namespace's entries
// winning.
std::shared_ptr<const APIMap> loadWithIncludes(const std::string& ns, const std::string& version,
                                               const GIRInfo*& own, std::vector<GIRInfo>& keep) {
  auto [info, deps] = loadGIRInfo(false, ns, version, {}, {});
  auto apis = std::make_shared<APIMap>();
  for (const GIRInfo& dep : deps)
    for (const auto& [name, api] : dep.girAPIs) apis->insert_or_assign(name, api);
  for (const auto& [name, api] : info.girAPIs) apis->insert_or_assign(name, api);
  keep = std::move(deps);
  keep.push_back(std::move(info));
  own = &keep.back();
  return apis;
}

TEST(CorpusProperties, EveryPropertyOfGtk3AndItsIncludes) {
  const GIRInfo* gtk = nullptr;
  std::vector<GIRInfo> infos;
  const auto loaded = loadWithIncludes("Gtk", "3.0", gtk, infos);
  Survey survey;
  for (const auto& [name, api] : *loaded) surveyOwner(survey, loaded, name, api);
  survey.print();
  EXPECT_GT(survey.properties, 1000);
}

class CorpusNamespaceProperties : public testing::TestWithParam<std::string> {};

// The file name's stem: "Gtk-3.0".
std::vector<std::string> corpusNamespaces() {
  std::vector<std::string> out;
  for (const auto& path : test::corpusGirFiles()) out.push_back(path.stem().string());
  return out;
}

TEST_P(CorpusNamespaceProperties, OwnClassesAndInterfaces) {
  const std::string& stem = GetParam();
  const auto dash = stem.rfind('-');
  ASSERT_NE(dash, std::string::npos);
  const GIRInfo* own = nullptr;
  std::vector<GIRInfo> infos;
  std::shared_ptr<const APIMap> loaded;
  // Every installed namespace loads; one that stops doing so fails here too.
  try {
    loaded = loadWithIncludes(stem.substr(0, dash), stem.substr(dash + 1), own, infos);
  } catch (const FatalError& e) {
    FAIL() << "not loaded: " << e.what();
  }
  Survey survey;
  for (const auto& [name, api] : own->girAPIs) surveyOwner(survey, loaded, name, api);
  survey.print();
}

INSTANTIATE_TEST_SUITE_P(Installed, CorpusNamespaceProperties,
                         testing::ValuesIn(corpusNamespaces()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (const char c : info.param) name += (c == '-' || c == '.') ? '_' : c;
                           return name;
                         });

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
