// Generating the wrapper of every function and method of Gtk 3.0 (the
// namespace is loaded once, outside the timing), each under its own error
// handler, into one module per namespace as the driver does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "DecidedFates.h"
#include "codegen/CodeGen.h"
#include "codegen/ModulePath.h"
#include "generators/Callable.h"
#include "generators/callable/CallableCorpusUtil.h"
#include "load/LoadGIR.h"

namespace corvane {
namespace {

void BM_GtkWrappers(benchmark::State& state) {
  const auto [gtk, deps] = loadGIRInfo(false, "Gtk", std::string("3.0"), {}, {});
  auto apis = std::make_shared<APIMap>();
  for (const GIRInfo& dep : deps)
    for (const auto& [name, api] : dep.girAPIs) apis->insert_or_assign(name, api);
  for (const auto& [name, api] : gtk.girAPIs) apis->insert_or_assign(name, api);
  const auto config =
      makeCodeGenConfig(Config{"Gtk", "3.0", "demo-gtk-bindings", "3.0.0", false, nullptr}, apis);
  // The driver's fix-ups and its deciding phase happen before generation;
  // they are not timed.
  const auto fates = test::decidedFates(config, test::Prepared::FixedUp);
  struct Item {
    Name name;
    std::string symbol;
    Callable callable;
  };
  std::vector<Item> items;
  test::forEachCallable(gtk, [&](const Name& name, const std::string& symbol, const Callable& c) {
    items.push_back({name, symbol, c});
  });
  for (auto _ : state) {
    CodeGen cg(config, toModulePath("Gtk.Functions"), fates);
    for (const Item& item : items) {
      cg.handleCGExc([&](const CGError& e) { cg.printCGError(e); },
                     [&] { genCCallableWrapper(cg, item.name, item.symbol, item.callable); });
    }
    benchmark::DoNotOptimize(cg.moduleInfo());
  }
  const double callables = static_cast<double>(items.size());
  state.counters["callables"] = callables;
}
BENCHMARK(BM_GtkWrappers)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
