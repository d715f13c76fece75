// Generated code compiled by GHC and run against a C fixture: the harness
// of every test that runs what the generator wrote. The Haskell side is
// compiled as a package build compiles it (tests/GhcTypeCheck.h:
// `generatedCodeArgs`, against the stand-in of the run-time library), the
// C side under AddressSanitizer, LeakSanitizer and
// UndefinedBehaviorSanitizer, and the program runs under one policy: a
// sanitizer's report, a critical warning of GLib (made fatal) or a leak
// fails the run, and the run says which.
//
//   test::TempDir dir;
//   test::FixtureProgram p;
//   p.sources = texts;                       // the generated tree, "GI/Own/..."
//   p.main = kHere / "OwnMain.hs";           // the program around it
//   p.cSources = {kHere / "own.c"};          // its C side
//   const test::FixtureBuild built = test::buildFixtureProgram(p, dir.path());
//   ASSERT_EQ(built.failure, "");
//   const test::FixtureRun run = test::runFixtureProgram(built);
//   EXPECT_EQ(run.failures(), "");           // or run.faults() where the exit may fail
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GhcTypeCheck.h"
#include "HaskellParse.h"

namespace corvane::test {

// A program of generated code and a C fixture.
struct FixtureProgram {
  // Haskell modules written below <dir>/src: the generated tree ("GI/Own/Functions.hs"), a
  // module the program brings (a layer of its own over the stand-in), the program itself.
  std::vector<ModuleText> sources;
  std::vector<std::filesystem::path> sourceRoots;  // further folders of modules
  std::filesystem::path main;                   // the program's Main: a file, or one of `sources`
  std::vector<std::filesystem::path> cSources;  // the C fixture
  std::vector<std::string> cFlags;              // further flags of its compile ("-I...")
  std::vector<std::string> cLibraries{"gobject-2.0"};  // pkg-config's names of what C uses
  std::vector<std::string> ghcFlags;                   // further flags of GHC's ("-threaded")
  std::filesystem::path leakSuppressions;  // LeakSanitizer's suppressions, if it needs any
  bool overloading = false;                // the overloading guard of the preprocessing
  bool display = false;              // runs on a display of its own (xvfb-run -a): a GTK program
  std::string name = "fixture-run";  // the program's file name
};

// A program built, or why not.
struct FixtureBuild {
  std::string failure;  // "" when built; otherwise the step that failed and its output
  std::filesystem::path program;
  std::filesystem::path dir;
  std::filesystem::path leakSuppressions;
  bool display = false;
};

// Whether xvfb-run, which gives a program that needs a display one of its
// own, is on PATH (Debian's xvfb, with xauth).
inline bool xvfbRunFound() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path == nullptr ? "" : path);
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((std::filesystem::path(dir) / "xvfb-run").c_str(), X_OK) == 0)
      return true;
  return false;
}

// The text of a golden file of generated code, without the sections the
// test appends to it (from its "==== exports" line on).
inline std::string goldenCode(const std::filesystem::path& golden) {
  const std::string text = readFileBytes(golden);
  const std::size_t end = text.find("\n==== exports\n");
  return end == std::string::npos ? text : text.substr(0, end + 1);
}

// The C compiler GHC links with, whose sanitizer run-times the link finds.
inline const std::string& ghcCCompiler() {
  static const std::string cc = [] {
    TempDir dir;
    const ProgramRun info = runProgram({"ghc", "--info"}, dir.path());
    std::smatch m;
    static const std::regex entry(R"re(\("C compiler command","([^"]+)"\))re");
    return std::regex_search(info.output, m, entry) ? m[1].str() : std::string("cc");
  }();
  return cc;
}

inline std::vector<std::string> commandWords(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Writes the program's sources below `dir`, compiles its C side under the
// sanitizers and links it with GHC into `dir`/<name>. Nothing is written
// outside `dir` (GHC would write a C source's object file beside the
// source: the C side is compiled apart).
inline FixtureBuild buildFixtureProgram(const FixtureProgram& p, const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  FixtureBuild b;
  b.dir = dir;
  b.program = dir / p.name;
  b.leakSuppressions = p.leakSuppressions;
  b.display = p.display;
  const fs::path src = dir / "src";
  fs::create_directories(src);
  for (const ModuleText& t : p.sources) {
    fs::create_directories((src / t.file).parent_path());
    utf8WriteFile(src / t.file, t.text);
  }

  std::vector<std::string> cflags;
  std::vector<std::string> libs;
  if (!p.cLibraries.empty()) {
    for (const char* what : {"--cflags", "--libs"}) {
      std::vector<std::string> argv{"pkg-config", what};
      argv.insert(argv.end(), p.cLibraries.begin(), p.cLibraries.end());
      const ProgramRun r = runProgram(argv, dir);
      if (r.status != 0) {
        b.failure = "pkg-config " + std::string(what) + " failed:\n" + r.output;
        return b;
      }
      (std::string(what) == "--cflags" ? cflags : libs) = commandWords(r.output);
    }
  }

  const std::vector<std::string> sanitizers{
      "-fsanitize=address,undefined", "-fno-sanitize-recover=all", "-fno-omit-frame-pointer", "-g"};
  std::vector<std::string> objects;
  fs::create_directories(dir / "c");
  for (std::size_t i = 0; i < p.cSources.size(); ++i) {
    const fs::path object =
        dir / "c" / (std::to_string(i) + "-" + p.cSources[i].stem().string() + ".o");
    std::vector<std::string> argv{ghcCCompiler(), "-c"};
    argv.insert(argv.end(), sanitizers.begin(), sanitizers.end());
    argv.insert(argv.end(), cflags.begin(), cflags.end());
    argv.insert(argv.end(), p.cFlags.begin(), p.cFlags.end());
    argv.insert(argv.end(), {p.cSources[i].string(), "-o", object.string()});
    const ProgramRun r = runProgram(argv, dir);
    if (r.status != 0) {
      b.failure = "the C fixture " + p.cSources[i].string() + " does not compile:\n" + r.output;
      return b;
    }
    objects.push_back(object.string());
  }

  const fs::path header = writeMacrosHeader(dir, p.overloading);
  std::vector<fs::path> roots{src};
  roots.insert(roots.end(), p.sourceRoots.begin(), p.sourceRoots.end());
  std::vector<std::string> argv{
      "ghc", "--make", "-v0", "-O0", "-w", "-outputdir", (dir / "build").string()};
  argv.insert(argv.end(), p.ghcFlags.begin(), p.ghcFlags.end());
  for (std::string& a : generatedCodeArgs(header, roots)) argv.push_back(std::move(a));
  argv.push_back((p.main.is_absolute() ? p.main : src / p.main).string());
  argv.insert(argv.end(), objects.begin(), objects.end());
  for (const std::string& l : libs)
    argv.push_back(l.starts_with("-l") || l.starts_with("-L") ? l : "-optl" + l);
  argv.insert(argv.end(), {"-optl-fsanitize=address,undefined", "-o", b.program.string()});
  const ProgramRun r = runProgram(argv, dir);
  if (r.status != 0 || !fs::exists(b.program)) {
    const std::string errors =
        describeTypeCheck({r.status, ghcErrors(r.output), r.output}, p.overloading, roots);
    b.failure = "GHC does not build " + p.name + ":\n" + (errors.empty() ? r.output : errors);
  }
  return b;
}

// What one run of a program found.
struct FixtureRun {
  int status = -1;  // the exit status; -1 when a signal ended it
  int signal = 0;
  std::string output;                         // standard output and error
  std::vector<std::string> sanitizerReports;  // each report, whole (LeakSanitizer's too)
  std::vector<std::string> criticals;         // GLib's critical warnings
  std::size_t leakedAllocations = 0;          // as LeakSanitizer counts them
  std::size_t leakedBytes = 0;

  // The faults of the run: its sanitizers' reports, GLib's criticals and
  // its leaks, a paragraph each; "" when there is none. (A program whose
  // exit status is itself the test's verdict checks this.)
  std::string faults() const {
    std::string out;
    if (leakedAllocations > 0)
      out += "LeakSanitizer: " + std::to_string(leakedAllocations) + " allocation(s) of " +
             std::to_string(leakedBytes) + " byte(s) leaked\n";
    for (const std::string& c : criticals) out += "GLib critical warning: " + c + "\n";
    for (const std::string& r : sanitizerReports) out += r + "\n";
    return out;
  }

  // The faults and an exit that is not a clean one, with the whole
  // output; "" when the run was clean.
  std::string failures() const {
    const std::string f = faults();
    if (status == 0 && f.empty()) return "";
    std::string out = signal != 0 ? "the program was ended by signal " + std::to_string(signal) +
                                        (criticals.empty() ? "" : " (a critical warning of GLib)")
                                  : "the program exited with status " + std::to_string(status);
    return out + "\n" + f + "its output:\n" + output;
  }
};

// Reads the reports of a run's output into `run`.
inline void readRunReports(FixtureRun& run) {
  static const std::regex start(R"(==\d+==ERROR: \w+Sanitizer|: runtime error: )");
  static const std::regex leaked(
      R"(SUMMARY: \w+Sanitizer: (\d+) byte\(s\) leaked in (\d+) allocation\(s\))");
  static const std::regex critical(R"(CRITICAL \*\*)");
  std::istringstream in(run.output);
  std::string line;
  std::string* report = nullptr;
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_search(line, critical)) run.criticals.push_back(line);
    if (report == nullptr && std::regex_search(line, start)) {
      run.sanitizerReports.emplace_back();
      report = &run.sanitizerReports.back();
    }
    if (report != nullptr) {
      *report += line + "\n";
      if (line.starts_with("SUMMARY: ")) report = nullptr;
    }
    if (std::regex_search(line, m, leaked)) {
      run.leakedBytes += std::stoul(m[1].str());
      run.leakedAllocations += std::stoul(m[2].str());
    }
  }
}

// Runs a built program with `args` under the policy of every run of
// generated code: AddressSanitizer (which stops at its first report) with
// LeakSanitizer counting what was never freed (with the program's
// suppressions; the stacks of allocations are unwound through the C
// libraries' frames, which keep no frame pointers, so that a leak's stack
// reaches the fixture and a suppression can name it), UndefinedBehaviorSanitizer stopping at its
// first report, GLib's critical warnings fatal, and GLib's slices (list
// nodes and the like) taken from malloc, so that the sanitizer sees a node
// used after it was freed rather than a node handed out again. Whatever
// the test's own environment says of the sanitizers does not reach the
// program, but for the assignments of `environment`, which come last and
// so override the policy's own. A program built with `display` runs under
// `xvfb-run -a`.
inline FixtureRun runFixtureProgram(const FixtureBuild& built,
                                    const std::vector<std::string>& args = {},
                                    const std::vector<std::string>& environment = {}) {
  std::string lsan = "print_suppressions=0";
  if (!built.leakSuppressions.empty())
    lsan = "suppressions=" + built.leakSuppressions.string() + ":" + lsan;
  std::vector<std::string> argv{
      "env",
      "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23:fast_unwind_on_malloc=0",
      "LSAN_OPTIONS=" + lsan,
      "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1",
      "G_DEBUG=fatal-criticals",
      "G_SLICE=always-malloc"};
  argv.insert(argv.end(), environment.begin(), environment.end());
  if (built.display) argv.insert(argv.end(), {"xvfb-run", "-a"});
  argv.push_back(built.program.string());
  argv.insert(argv.end(), args.begin(), args.end());
  const ProgramRun r = runProgram(argv, built.dir);
  FixtureRun run;
  run.status = r.status;
  run.signal = r.signal;
  run.output = r.output;
  readRunReports(run);
  return run;
}

}  // namespace corvane::test
