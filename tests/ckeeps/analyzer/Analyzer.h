// The reading of a C library's sources, from meson's compile_commands.json
// to the verdicts of ckeeps/KeepsFile.h on what each exported function keeps
// of its arguments after it returns.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Solver.h"
#include "ckeeps/KeepsFile.h"

namespace corvane::ckeeps {

struct AnalyzerOptions {
  std::string package;
  std::string version;
  // The build folder, with compile_commands.json: its files are the ones
  // the build generated, named `(build)/PATH` (PackagePaths.h).
  std::string compileCommandsDir;
  // Default: the source tree meson-info.json names, else the build folder's parent.
  std::string sourceRoot;
  std::vector<std::string> summaries;  // .keeps files of libraries read before
  unsigned jobs = 1;
  // Only these of the library's source files are read: each named as its
  // compile command names it, by its place in the package ("glib/gtree.c")
  // or by a path to it. Every one when empty. What a function of another
  // file does with what it is handed is then unknown to the reading.
  std::vector<std::string> files;
  // Only the verdicts and facts of these exported functions are written
  // (the fixed point still runs over every function read). Every one when
  // empty; the facts of boxed types are then left out.
  std::vector<std::string> functions;
};

struct PackageCounts {
  std::size_t units = 0;       // translation units read
  std::size_t unitErrors = 0;  // of which Clang reported errors in
  std::size_t functions = 0;   // bodies read
  std::size_t exported = 0;
  std::size_t parameters = 0;
  std::map<std::string, std::size_t> kept;  // by "level@place", argN counted as "arg"
  std::size_t returned = 0;
  std::size_t once = 0;
  std::size_t unresolved = 0;
};

struct AnalyzerResult {
  KeepsFile keeps;
  // What the .keeps file leaves out and a later library's reading needs
  // of these functions: every place each keeps a parameter in, and what
  // their results are ("FILE.facts" beside "FILE.keeps").
  std::string facts;
  PackageCounts counts;
  SolveStats stats;
  std::vector<std::string> unitErrors;  // a unit Clang reported errors in, with the first
  double readSeconds = 0;               // parsing and reading the units, on `jobs` threads
  double solveSeconds = 0;              // the fixed point, on one
  std::vector<std::pair<double, std::string>> slowestUnits;  // seconds, file
};

std::optional<AnalyzerResult> analyzePackage(const AnalyzerOptions& options, std::string& error);

// Writes `out` (a .keeps file) and its facts beside it.
bool writeResult(const AnalyzerResult& result, const std::string& out, std::string& error);

// The summaries of a .keeps file (and of its facts, when there are).
std::optional<std::unordered_map<std::string, Summary>> loadSummaries(const std::string& path,
                                                                      std::string& error);

// One exported function's verdicts from its summary.
FunctionVerdict verdictOf(const FunctionIr& f, const Summary& s);

}  // namespace corvane::ckeeps
