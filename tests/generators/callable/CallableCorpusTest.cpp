// Every function and method of the loaded Gtk 3.0 namespace and of each
// namespace it includes gets its wrapper or a CGError, never a crash or a
// fatal stop. Prints how many of each kind of CGError each namespace has.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>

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

TEST(CallableCorpus, EveryFunctionAndMethodOfGtk3AndItsIncludes) {
  const auto [gtk, deps] = loadGIRInfo(false, "Gtk", std::string("3.0"), {}, {});
  auto apis = std::make_shared<APIMap>();
  for (const GIRInfo& dep : deps)
    for (const auto& [name, api] : dep.girAPIs) apis->insert_or_assign(name, api);
  for (const auto& [name, api] : gtk.girAPIs) apis->insert_or_assign(name, api);
  const auto config =
      makeCodeGenConfig(Config{"Gtk", "3.0", "gi-gtk", "3.0.0", false, nullptr}, apis);

  std::vector<const GIRInfo*> infos{&gtk};
  for (const GIRInfo& dep : deps) infos.push_back(&dep);
  long gtkWrappers = 0;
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
    if (info == &gtk) gtkWrappers = wrappers;
  }
  // Gtk has thousands of callables; nearly all of them must be bound.
  EXPECT_GT(gtkWrappers, 3000);
}

}  // namespace
}  // namespace corvane::test
