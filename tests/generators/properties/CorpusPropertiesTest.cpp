// Every property of every class and interface of Gtk 3.0 and of the
// namespaces it includes is bound or reduced to its failure comment, never
// a fatal stop. Prints how many properties use each accessor kind and how
// often each failure occurs.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <string>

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

TEST(CorpusProperties, EveryPropertyOfGtk3AndItsIncludes) {
  const auto [gtk, deps] = loadGIRInfo(false, "Gtk", std::string("3.0"), {}, {});
  auto apis = std::make_shared<APIMap>();
  for (const GIRInfo& dep : deps)
    for (const auto& [name, api] : dep.girAPIs) apis->insert_or_assign(name, api);
  for (const auto& [name, api] : gtk.girAPIs) apis->insert_or_assign(name, api);
  const std::shared_ptr<const APIMap> loaded = apis;

  std::map<std::string, long> kinds;
  std::map<std::string, long> failures;
  long properties = 0;
  long owners = 0;
  for (const auto& [name, api] : *loaded) {
    const std::vector<Property>* props = nullptr;
    if (const auto* o = api.as<APIObject>()) props = &o->object.objProperties;
    if (const auto* i = api.as<APIInterface>()) props = &i->interface.ifProperties;
    if (props == nullptr) continue;
    ++owners;
    CodeGen cg(
        makeCodeGenConfig(Config{name.namespace_, "", "gi-test", "0", false, nullptr}, loaded),
        toModulePath(ucFirst(name.namespace_)) + submoduleLocation(name, api));
    try {
      for (const Property& p : *props) {
        ++properties;
        cg.handleCGExc([&](const CGError& e) { ++failures[failureKind(e)]; },
                       [&] {
                         genPropertyBinding(cg, name, p);
                         ++kinds[propertyAccessorKind(cg, p.propType)];
                       });
      }
      if (const auto* o = api.as<APIObject>()) {
        genObjectProperties(cg, name, o->object);
        cg.cppIf(CPPOverloading{}, [&] {
          genNamespacedPropLabels(cg, name, o->object.objProperties, o->object.objMethods);
        });
      } else if (const auto* i = api.as<APIInterface>(); nameIsGObject(cg, name)) {
        genInterfaceProperties(cg, name, i->interface);
        cg.cppIf(CPPOverloading{}, [&] {
          genNamespacedPropLabels(cg, name, i->interface.ifProperties, i->interface.ifMethods);
        });
      }
    } catch (const FatalError& e) {
      ADD_FAILURE() << show(name) << " stopped the run: " << e.what();
    } catch (const CGError& e) {
      ADD_FAILURE() << show(name) << " let a CGError escape: " << cgErrorText(e);
    }
  }
  std::cout << properties << " properties of " << owners << " classes and interfaces\n";
  std::cout << "Accessor kinds:\n";
  for (const auto& [kind, n] : kinds) std::cout << "  " << kind << ": " << n << "\n";
  std::cout << "Failures:\n";
  for (const auto& [failure, n] : failures) std::cout << "  " << failure << ": " << n << "\n";
  EXPECT_GT(properties, 1000);
}

}  // namespace
}  // namespace corvane
