// The whole generation of Gtk 3.0 (loading with every include, every module
// with its documentation, writing the tree) by the corvane command, next to
// `xmllint --noout` on the same GIR files, measured in the same run. Reports
// the ratio of the two times, the peak resident memory of the generation and
// its minor page faults.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace corvane {
namespace {

// The namespaces Gtk 3.0 loads, itself included.
const char* const kGtk3Files[] = {
    "Gtk-3.0.gir",   "Atk-1.0.gir",       "GLib-2.0.gir", "GModule-2.0.gir",  "GObject-2.0.gir",
    "Gdk-3.0.gir",   "GdkPixbuf-2.0.gir", "Gio-2.0.gir",  "HarfBuzz-0.0.gir", "Pango-1.0.gir",
    "cairo-1.0.gir", "freetype2-2.0.gir", "xlib-2.0.gir"};

struct Run {
  double seconds = 0;
  long peakKiB = 0;
  long minorFaults = 0;
  bool ok = false;
};

// Runs `args` (no shell) and gives its wall time and peak resident size.
Run run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Run r;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return r;
  int status = 0;
  struct rusage usage {};
  if (wait4(pid, &status, 0, &usage) != pid) return r;
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.peakKiB = usage.ru_maxrss;
  r.minorFaults = usage.ru_minflt;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return r;
}

void BM_GenerateGtk3NextToXmllint(benchmark::State& state) {
  std::vector<std::string> xmllint{"xmllint", "--noout"};
  for (const char* f : kGtk3Files) xmllint.push_back(std::string("/usr/share/gir-1.0/") + f);
  // One directory per process: two benchmarks run side by side (a build
  // against another) must not remove each other's output.
  const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                    ("corvane-generate-bench-" + std::to_string(getpid()));
  double xmlTotal = 0, genTotal = 0;
  long peak = 0, faults = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(out);
    const Run x = run(xmllint);
    const Run g = run({CORVANE_CLI, "generate", "Gtk", "3.0", "-o", out.string()});
    if (!x.ok || !g.ok) {
      state.SkipWithError(x.ok ? "corvane generate failed" : "xmllint failed");
      break;
    }
    state.SetIterationTime(g.seconds);
    xmlTotal += x.seconds;
    genTotal += g.seconds;
    peak = std::max(peak, g.peakKiB);
    faults += g.minorFaults;
  }
  std::filesystem::remove_all(out);
  if (xmlTotal > 0) {
    state.counters["xmllint_ms"] = 1000 * xmlTotal / static_cast<double>(state.iterations());
    state.counters["ratio"] = genTotal / xmlTotal;
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
    state.counters["page_faults"] =
        static_cast<double>(faults) / static_cast<double>(state.iterations());
  }
}
BENCHMARK(BM_GenerateGtk3NextToXmllint)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

}  // namespace
}  // namespace corvane
