// Preparing and generating the whole module tree of Gtk 3.0 with
// `genNamespaceTree`, as the command does after loading; loading and
// filtering happen once, outside the measured loop, and each iteration
// generates from a fresh copy of the filtered APIs, made outside the
// measured time. Beside it, a chain of callback types each refused because
// of the next, read, generated and rendered whole, at two lengths: the
// time and the text grow as its length does.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <utility>

#include "fuzz/GenerationHarness.h"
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

// A namespace of `n` callback types, each taking the next, the last with
// an argument its generator refuses; each user comes before what it uses in
// name order, which costs the most.
std::string refusalChain(std::size_t n) {
  std::string gir =
      "<?xml version=\"1.0\"?>\n<repository version=\"1.2\" "
      "xmlns=\"http://www.gtk.org/introspection/core/1.0\" "
      "xmlns:c=\"http://www.gtk.org/introspection/c/1.0\" "
      "xmlns:glib=\"http://www.gtk.org/introspection/glib/1.0\">"
      "<include name=\"GObject\" version=\"2.0\"/><namespace name=\"Chain\" version=\"1.0\">";
  const auto name = [&](std::size_t i) {
    std::string digits = std::to_string(i);
    return "Link_" + std::string(std::to_string(n).size() - digits.size(), '0') + digits;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const std::string next = i + 1 < n ? name(i + 1) : "gint";
    gir += "<callback name=\"" + name(i) + "\" c:type=\"X" + name(i) +
           "\"><return-value transfer-ownership=\"none\"><type name=\"none\" c:type=\"void\"/>"
           "</return-value><parameters><parameter name=\"next\" transfer-ownership=\"none\">"
           "<type name=\"" +
           next + "\" c:type=\"" + (i + 1 < n ? "X" + next : "gint**") +
           "\"/></parameter></parameters></callback>";
  }
  return gir + "</namespace></repository>";
}

void BM_RefusalChain(benchmark::State& state) {
  const std::string gir = refusalChain(static_cast<std::size_t>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (const fuzz::GeneratedText& t : fuzz::generateDocument(gir)) bytes += t.text.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RefusalChain)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
