// Generating a chain of n classes, each deriving from the one before it,
// each with a method, a property and a signal. Every class lists the
// members of all its ancestors, so the output grows as n squared; the time
// per byte of output should not grow with n. Reading and filtering the
// namespace happen once, outside the measured loop; the loop prepares and
// generates with `genNamespaceTree` from a copy of the filtered APIs (made
// outside the measured time) and renders every module, as the command does
// before it writes them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "codegen/CodeGen.h"
#include "codegen/ModuleFile.h"
#include "fuzz/GenerationHarness.h"
#include "generators/Module.h"
#include "overrides/Filter.h"

namespace corvane {
namespace {

// The GIR text of the chain: class Ci derives from C(i-1), C0 from
// GObject.Object (the small fixture of the module tests).
std::string chainGir(int n) {
  std::string gir =
      "<repository version=\"1.2\" xmlns=\"http://www.gtk.org/introspection/core/1.0\" "
      "xmlns:c=\"http://www.gtk.org/introspection/c/1.0\" "
      "xmlns:glib=\"http://www.gtk.org/introspection/glib/1.0\">"
      "<include name=\"GObject\" version=\"2.0\"/>"
      "<namespace name=\"Chain\" version=\"1.0\" shared-library=\"libchain.so.0\" "
      "c:identifier-prefixes=\"Chain\" c:symbol-prefixes=\"chain\">\n";
  for (int i = 0; i < n; ++i) {
    const std::string c = "C" + std::to_string(i);
    const std::string parent = i == 0 ? "GObject.Object" : "C" + std::to_string(i - 1);
    const std::string cType = "Chain" + c;
    const std::string symbol = "chain_c" + std::to_string(i);
    gir += "<class name=\"" + c + "\" c:type=\"" + cType + "\" parent=\"" + parent +
           "\" glib:type-name=\"" + cType + "\" glib:get-type=\"" + symbol + "_get_type\">";
    gir += "<method name=\"m" + std::to_string(i) + "\" c:identifier=\"" + symbol + "_m\">" +
           "<return-value transfer-ownership=\"none\"><type name=\"none\" c:type=\"void\"/>"
           "</return-value><parameters><instance-parameter name=\"self\" "
           "transfer-ownership=\"none\"><type name=\"" +
           c + "\" c:type=\"" + cType +
           "*\"/></instance-parameter></parameters></method>"
           "<property name=\"p" +
           std::to_string(i) +
           "\" writable=\"1\" transfer-ownership=\"none\"><type name=\"gint\" c:type=\"gint\"/>"
           "</property><glib:signal name=\"s" +
           std::to_string(i) +
           "\" when=\"last\"><return-value transfer-ownership=\"none\"><type name=\"none\" "
           "c:type=\"void\"/></return-value></glib:signal></class>\n";
  }
  gir += "</namespace></repository>\n";
  return gir;
}

void BM_GenerateClassChain(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  GIRInfo chain = fuzz::readCompletedNamespace(chainGir(n), "Chain-1.0.gir");
  const FilteredAPIs filtered =
      filterAPIs(defaultOverrides, std::move(chain), {fuzz::gobjectFixture()});
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FilteredAPIs apis = filtered;
    state.ResumeTiming();
    const GeneratedTree generated = genNamespaceTree(
        Config{"Chain", "1.0", "gi-chain", "1.0", false, nullptr}, std::move(apis));
    const ModuleInfo& root = generated.tree;
    const ModuleTable table = buildModuleTable(root);
    bytes = 0;
    for (const auto& [path, module] : table) {
      bytes += moduleFileText(*module, table).size();
      if (!module->bootCode.empty()) bytes += bootFileText(*module).size();
    }
  }
  state.counters["output_MB"] = static_cast<double>(bytes) / 1e6;
  // Time per byte of output: flat when the work is linear in the output.
  state.counters["time_per_byte"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(BM_GenerateClassChain)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
