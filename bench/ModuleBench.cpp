// Preparing and generating the whole module tree of Gtk 3.0 with
// `genNamespaceTree`, as the command does after loading; loading and
// filtering happen once, outside the measured loop, and each iteration
// generates from a fresh copy of the filtered APIs, made outside the
// measured time.
#include <benchmark/benchmark.h>

#include <utility>

#include "generators/Module.h"
#include "load/LoadGIR.h"
#include "overrides/Filter.h"

namespace corvane {
namespace {

void BM_GenModuleGtk3(benchmark::State& state) {
  auto [gtk, deps] = loadGIRInfo(false, "Gtk", std::string("3.0"), {}, {});
  const FilteredAPIs filtered = filterAPIs(defaultOverrides, std::move(gtk), std::move(deps));
  for (auto _ : state) {
    state.PauseTiming();
    FilteredAPIs apis = filtered;
    state.ResumeTiming();
    GeneratedTree generated = genNamespaceTree(
        Config{"Gtk", "3.0", "demo-gtk-bindings", "3.0.0", false, nullptr}, std::move(apis));
    benchmark::DoNotOptimize(generated);
    // Freeing the tree and its inputs is not part of the generation.
    state.PauseTiming();
    generated = {};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GenModuleGtk3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
