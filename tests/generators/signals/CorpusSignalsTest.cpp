// Every callback type and every signal of the loaded Gtk 3.0 namespace and
// of the namespaces it includes yields bindings or error comments, never a
// fatal stop. Prints how many errors of each kind were written.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DecidedFates.h"
#include "codegen/CodeGen.h"
#include "codegen/ModulePath.h"
#include "conversions/TypePredicates.h"
#include "generators/Callable.h"
#include "generators/Signals.h"
#include "generators/signals/SignalsInternal.h"
#include "load/LoadGIR.h"
#include "naming/SymbolNaming.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// How `printCGError` leads the comment of each kind of CGError.
constexpr std::pair<const char*, const char*> kKinds[] = {
    {"Not implemented: ", "CGErrorNotImplemented"},
    {"Bad introspection data: ", "CGErrorBadIntrospectionInfo"},
    {"Missing info: ", "CGErrorMissingInfo"}};

// Counts the error comments inside `code`, by their leading words.
void countErrors(const Code& code, std::map<std::string, long>& counts) {
  for (const CodeToken& t : code) {
    if (const auto* c = t.as<Comment>()) {
      for (const auto& [lead, kind] : kKinds)
        if (!c->lines.empty() && c->lines[0].starts_with(lead)) ++counts[kind];
    } else if (const auto* i = t.as<Indent>()) {
      countErrors(*i->code, counts);
    } else if (const auto* g = t.as<Group>()) {
      countErrors(*g->code, counts);
    } else if (const auto* b = t.as<CPPBlock>()) {
      countErrors(b->body->code, counts);
    }
  }
}

struct Survey {
  long items = 0;
  std::map<std::string, long> errors = {};
  std::vector<std::string> failed = {};  // the items with error comments
  // What the driver decides for the namespace.
  std::shared_ptr<const FateTable> fates;

  // Runs one item in a fresh module (with the caches of the items before
  // it) and counts what it wrote.
  template <class F>
  void run(const std::shared_ptr<const CodeGenConfig>& config,
           const std::shared_ptr<LoadedAPICaches>& caches, const std::string& module,
           const std::string& what, F&& item) {
    ++items;
    CodeGen cg(config, toModulePath(module), caches);
    cg.keepFates(fates);
    try {
      item(cg);
    } catch (const FatalError& e) {
      ADD_FAILURE() << what << " stopped the run: " << e.what();
      return;
    } catch (const CGError& e) {
      ADD_FAILURE() << what << " let a CGError escape: " << cgErrorText(e);
      return;
    }
    std::map<std::string, long> found;
    countErrors(cg.moduleInfo().moduleCode, found);
    if (!found.empty()) failed.push_back(what);
    for (const auto& [kind, n] : found) errors[kind] += n;
  }

  void print(const std::string& title) const {
    std::cout << "  " << title << ": " << items;
    for (const auto& [kind, n] : errors) std::cout << ", " << n << " " << kind;
    std::cout << "\n";
    for (const std::string& f : failed) std::cout << "    with errors: " << f << "\n";
  }
};

TEST(CorpusSignals, EveryCallbackAndSignalOfGtk3) {
  const auto [gtk, deps] = loadGIRInfo(false, "Gtk", std::string("3.0"), {}, {});
  auto apis = std::make_shared<APIMap>();
  for (const GIRInfo& dep : deps)
    for (const auto& [name, api] : dep.girAPIs) apis->insert_or_assign(name, api);
  for (const auto& [name, api] : gtk.girAPIs) apis->insert_or_assign(name, api);
  const auto config =
      makeCodeGenConfig(Config{"Gtk", "3.0", "demo-gtk-bindings", "3.0.0", false, nullptr}, apis);
  const auto caches = std::make_shared<LoadedAPICaches>();

  const auto fates = test::decidedFates(config, test::Prepared::FixedUp);
  Survey callbacks{.fates = fates};
  Survey signals{.fates = fates};
  // The marshallers and connectors on their own, so that they are
  // exercised even where an earlier step of a binding fails.
  Survey marshallers{.fates = fates};
  Survey connectors{.fates = fates};
  const auto survey = [&](const GIRInfo& info) {
    for (const auto& entry : info.girAPIs) {
      // Named, not bound structurally: the lambdas below refer to them.
      const Name& name = entry.first;
      const API& api = entry.second;
      const std::string ns = name.namespace_;
      if (const auto* cb = api.as<APICallback>()) {
        callbacks.run(config, caches, ns + ".Callbacks", show(name),
                      [&](CodeGen& cg) { genCallback(cg, name, cb->callback); });
        const std::string n = upperName(name);
        marshallers.run(config, caches, ns + ".Callbacks", show(name), [&](CodeGen& cg) {
          genCallbackMarshaller(cg, n, fixupCallerAllocates(cg, cb->callback.cbCallable), n,
                                std::nullopt);
        });
      }
      const std::vector<Signal>* sigs = membersOf(api).signals;
      if (sigs == nullptr) continue;
      const std::string module = ns + "." + dotModulePath(submoduleLocation(name, api));
      for (const Signal& s : *sigs) {
        const std::string what = show(name) + "::" + s.sigName;
        signals.run(config, caches, module, what, [&](CodeGen& cg) { genSignal(cg, s, name); });
        const SignalNames names = signalNames(name, s);
        marshallers.run(config, caches, module, what, [&](CodeGen& cg) {
          genCallbackMarshaller(cg, names.section, s.sigCallable, names.handlerType,
                                names.ownerType);
        });
        if (s.sigCallable.callableThrows || callableHasClosures(s.sigCallable)) continue;
        connectors.run(config, caches, module, what, [&](CodeGen& cg) {
          genSignalConnectors(cg, s, name);
          genSignalInfoInstance(cg, name, s);
        });
      }
    }
  };
  survey(gtk);
  for (const GIRInfo& dep : deps) survey(dep);
  std::cout << "Gtk-3.0 and the namespaces it includes:\n";
  callbacks.print("callback types");
  signals.print("signals");
  marshallers.print("marshallers of callback types and signals");
  connectors.print("connectors and information instances of signals");
  // The walk must have reached Gtk's hundreds of callbacks and signals.
  EXPECT_GT(callbacks.items, 100);
  EXPECT_GT(signals.items, 300);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
