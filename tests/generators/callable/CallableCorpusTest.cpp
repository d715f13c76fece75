// Every function and method of the loaded Gtk 3.0 namespace and of each
// namespace it includes, and of every other installed namespace, gets its
// wrapper or a CGError, never a crash or a fatal stop. Prints how many of
// each kind of CGError each namespace has.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>

#include "Corpus.h"
#include "codegen/CodeGen.h"
#include "codegen/ModulePath.h"
#include "generators/Callable.h"
#include "generators/callable/CallableCorpusUtil.h"
#include "load/LoadGIR.h"

namespace corvane::test {
namespace {

const char* kindName(const CGError& e) {
  switch (e.v.index()) {
    case 0:
      return "CGErrorNotImplemented";
    case 1:
      return "CGErrorBadIntrospectionInfo";
    default:
      return "CGErrorMissingInfo";
  }
}

// The wrappers of every function and method of `infos`, counted by outcome
// and printed per namespace; gives the number of wrappers of the first.
long generateAll(const std::vector<const GIRInfo*>& infos, const std::shared_ptr<APIMap>& apis) {
  const auto config =
      makeCodeGenConfig(Config{"Gtk", "3.0", "gi-gtk", "3.0.0", false, nullptr}, apis);
  long first = -1;
  for (const GIRInfo* info : infos) {
    long wrappers = 0;
    std::map<std::string, long> errors;
    forEachCallable(*info, [&](const Name& name, const std::string& symbol, const Callable& c) {
      CodeGen cg(config, toModulePath(name.namespace_ + ".Functions"));
      try {
        bool ok = true;
        cg.handleCGExc(
            [&](const CGError& e) {
              ok = false;
              ++errors[kindName(e)];
            },
            [&] { genCCallableWrapper(cg, name, symbol, c); });
        if (ok) ++wrappers;
      } catch (const FatalError& e) {
        ADD_FAILURE() << symbol << " stopped the run: " << e.what();
      }
    });
    std::cout << info->girNSName << ": " << wrappers << " wrappers";
    for (const auto& [kind, n] : errors) std::cout << ", " << n << " " << kind;
    std::cout << "\n";
    if (first == -1) first = wrappers;
  }
  return first;
}

// The namespace with its includes, the namespace's own entries winning.
std::shared_ptr<APIMap> unitedAPIs(const GIRInfo& main, const std::vector<GIRInfo>& deps) {
  auto apis = std::make_shared<APIMap>();
  for (const GIRInfo& dep : deps)
    for (const auto& [name, api] : dep.girAPIs) apis->insert_or_assign(name, api);
  for (const auto& [name, api] : main.girAPIs) apis->insert_or_assign(name, api);
  return apis;
}

TEST(CallableCorpus, EveryFunctionAndMethodOfGtk3AndItsIncludes) {
  const auto [gtk, deps] = loadGIRInfo(false, "Gtk", std::string("3.0"), {}, {});
  std::vector<const GIRInfo*> infos{&gtk};
  for (const GIRInfo& dep : deps) infos.push_back(&dep);
  // Gtk has thousands of callables; nearly all of them must be bound.
  EXPECT_GT(generateAll(infos, unitedAPIs(gtk, deps)), 3000);
}

TEST(CallableCorpus, EveryInstalledNamespace) {
  for (const auto& file : corpusGirFiles()) {
    const std::string stem = file.stem().string();
    const auto dash = stem.rfind('-');
    const std::string ns = stem.substr(0, dash);
    SCOPED_TRACE(stem);
    const auto [info, deps] = loadGIRInfo(false, ns, stem.substr(dash + 1), {}, {});
    generateAll({&info}, unitedAPIs(info, deps));
  }
}

}  // namespace
}  // namespace corvane::test
