// Building and rendering a large module tree: 2,000 modules of 200 lines
// each, about the size of a large namespace.
#include <benchmark/benchmark.h>

#include "codegen/CodeGen.h"
#include "codegen/ModuleFile.h"

namespace corvane {
namespace {

// With kLinesPerModule this fixes the size of one tree: 2,000 modules of 200 lines are 400,000
// lines of module body.
constexpr int kModules = 2000;
// Keep this a multiple of ten. buildTree divides it by the ten lines an item writes (signature,
// definition, seven body lines, one blank), so 200 gives 20 items; a remainder would be dropped.
constexpr int kLinesPerModule = 200;

ModuleInfo buildTree() {
  Config config{"Gtk", "3.0", "demo-gtk-bindings", "3.0.0", false, nullptr};
  return genCode(config, nullptr, toModulePath("Gtk"), [](CodeGen& cg) {
    for (int m = 0; m < kModules; ++m) {
      const std::string type = "Type" + std::to_string(m);
      cg.submodule(toModulePath("Objects") / type, [&] {
        cg.exportDecl(type);
        cg.qualified(toModulePath("GObject.Objects.Object"), Name{"GObject", "Object"});
        // Each item generated the way the generators do: under recovery,
        // with an indented body.
        for (int item = 0; item < kLinesPerModule / 10; ++item) {
          cg.handleCGExc([&](const CGError& e) { cg.printCGError(e); },
                         [&] {
                           // Names run from fn0 to fn19 and start again in each module, so they
                           // are unique only within one.
                           const std::string fn = "fn" + std::to_string(item);
                           cg.export_(NamedSubsection{NamedSection::MethodSection, fn}, fn);
                           cg.line(fn + " :: (B.CallStack.HasCallStack, MonadIO m) => m ()");
                           cg.line(fn + " = liftIO $ do");
                           cg.indent([&] {
                             for (int l = 0; l < 7; ++l) {
                               cg.line("result" + std::to_string(l) + " <- " + fn + "_c arg");
                             }
                           });
                           cg.blank();
                         });
        }
      });
    }
  });
}

// The tree is also destroyed inside the loop body, so freeing it counts in the measured time.
void BM_BuildTree(benchmark::State& state) {
  for (auto _ : state) {
    ModuleInfo root = buildTree();
    benchmark::DoNotOptimize(root);
  }
}
BENCHMARK(BM_BuildTree)->Unit(benchmark::kMillisecond);

void BM_RenderTree(benchmark::State& state) {
  const ModuleInfo root = buildTree();
  const ModuleTable table = buildModuleTable(root);
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Reset on each pass, so that the counter reports the text of one rendering and not a sum that
    // grows with the iteration count.
    bytes = 0;
    for (const auto& [path, m] : table) {
      std::string text = moduleFileText(*m, table);
      bytes += text.size();
      benchmark::DoNotOptimize(text);
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderTree)->Unit(benchmark::kMillisecond);

// Here buildModuleTable is timed too, which the two benchmarks above leave out, so this time need
// not equal the sum of theirs.
void BM_BuildAndRenderTree(benchmark::State& state) {
  for (auto _ : state) {
    const ModuleInfo root = buildTree();
    const ModuleTable table = buildModuleTable(root);
    for (const auto& [path, m] : table) {
      std::string text = moduleFileText(*m, table);
      benchmark::DoNotOptimize(text);
    }
  }
}
BENCHMARK(BM_BuildAndRenderTree)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
