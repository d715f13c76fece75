// Generating the whole module tree of Gtk 3.0 with `genModule`; loading,
// filtering and the loader's fix-ups happen once, outside the measured loop,
// as `genModuleTree` does them before it generates.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "codegen/CodeGen.h"
#include "generators/Module.h"
#include "load/LoadGIR.h"
#include "overrides/Filter.h"

namespace corvane {
namespace {

void BM_GenModuleGtk3(benchmark::State& state) {
  auto [gtk, deps] = loadGIRInfo(false, "Gtk", std::string("3.0"), {}, {});
  auto [own, others] = filterAPIsAndDeps(defaultOverrides, std::move(gtk), std::move(deps));
  auto loaded = std::make_shared<APIMap>(std::move(others));
  for (const auto& [name, api] : own) loaded->insert_or_assign(name, api);
  prepareLoadedAPIs(*loaded, own);
  const std::shared_ptr<const APIMap> apis = loaded;
  for (auto _ : state) {
    ModuleInfo root = genCode(Config{"Gtk", "3.0", "gi-gtk", "3.0.0", false, nullptr}, apis,
                              toModulePath("Gtk"), [&](CodeGen& cg) { genModule(cg, own); });
    benchmark::DoNotOptimize(root);
  }
}
BENCHMARK(BM_GenModuleGtk3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
