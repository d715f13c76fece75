// Loading Gtk 3.0 with all its includes (reading, editing, parsing,
// requiring the typelibs and completing), next to `xmllint --noout` on the
// same GIR files, measured in the same run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "load/LoadGIR.h"

extern char** environ;

namespace corvane {
namespace {

void BM_LoadGtk3(benchmark::State& state) {
  std::size_t deps = 0;
  for (auto _ : state) {
    auto loaded = loadGIRInfo(false, "Gtk", std::string("3.0"), {}, {});
    deps = loaded.second.size();
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["dependencies"] = static_cast<double>(deps);
}
BENCHMARK(BM_LoadGtk3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// The namespaces Gtk 3.0 loads, itself included.
const char* const kGtk3Files[] = {
    "Gtk-3.0.gir",   "Atk-1.0.gir",       "GLib-2.0.gir", "GModule-2.0.gir",  "GObject-2.0.gir",
    "Gdk-3.0.gir",   "GdkPixbuf-2.0.gir", "Gio-2.0.gir",  "HarfBuzz-0.0.gir", "Pango-1.0.gir",
    "cairo-1.0.gir", "freetype2-2.0.gir", "xlib-2.0.gir"};

void BM_XmllintNoout(benchmark::State& state) {
  std::vector<std::string> args{"xmllint", "--noout"};
  for (const char* f : kGtk3Files) args.push_back(std::string("/usr/share/gir-1.0/") + f);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid;
    if (posix_spawnp(&pid, "xmllint", nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("could not run xmllint");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("xmllint failed");
      return;
    }
  }
}
BENCHMARK(BM_XmllintNoout)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
}  // namespace corvane
