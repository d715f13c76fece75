// c-keeps: reads a C library's sources and writes what each exported
// function keeps of its arguments after it returns (ckeeps/KeepsFile.h).
//
//   c-keeps --package NAME --version V --compile-commands DIR
//           [--source-root DIR] [--summaries FILE.keeps ...] [--jobs N]
//           [--file SOURCE ...] [--function NAME ...] [--stats] -o OUT.keeps
//
// --file reads only the sources named (by their place in the package, as
// "glib/gtree.c"); --function writes only the verdicts of the exported
// functions named: to check one reading by hand (docs/ckeeps.md).
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "Analyzer.h"

namespace {

// Prints why the command line was refused and gives back 2, which main returns as it stands: 1 is
// left for a run whose analysis or writing failed.
int usage(const std::string& why) {
  std::cerr
      << "c-keeps: " << why
      << "\nusage: c-keeps --package NAME --version V --compile-commands DIR [--source-root DIR]"
         " [--summaries FILE.keeps ...] [--jobs N] [--file SOURCE ...] [--function NAME ...]"
         " [--stats] -o OUT.keeps\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace corvane::ckeeps;
  AnalyzerOptions options;
  std::string out;
  bool stats = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument and moves i onto it, so the loop's own step then passes both; at the
    // end of the list it gives nullptr and leaves i alone. Call it at most once for an option.
    const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--stats") {
      stats = true;
      continue;
    }
    // Checked before the value is taken, so that an unknown option in last place is named as
    // unknown and not as lacking a value. An option handled below must be in this list too.
    if (a != "--package" && a != "--version" && a != "--compile-commands" && a != "--source-root" &&
        a != "--summaries" && a != "--jobs" && a != "--file" && a != "--function" && a != "-o")
      return usage("unknown option " + a);
    if ((v = value()) == nullptr) return usage(a + " needs a value");
    // An option given twice keeps its last value, except --summaries, --file and --function, which
    // gather their values in the order given.
    if (a == "--package") options.package = v;
    if (a == "--version") options.version = v;
    if (a == "--compile-commands") options.compileCommandsDir = v;
    if (a == "--source-root") options.sourceRoot = v;
    if (a == "--summaries") options.summaries.push_back(v);
    if (a == "--file") options.files.push_back(v);
    if (a == "--function") options.functions.push_back(v);
    if (a == "-o") out = v;
    if (a == "--jobs") {
      char* end = nullptr;
      const long n = std::strtol(v, &end, 10);
      // `4x` stops strtol at the x and is refused. An empty value reads as 0 and one too large as
      // the largest long, so the range refuses both.
      if (*end != '\0' || n < 1 || n > 256) return usage("--jobs needs a number from 1 to 256");
      options.jobs = static_cast<unsigned>(n);
    }
  }
  if (options.package.empty() || options.version.empty() || options.compileCommandsDir.empty() ||
      out.empty())
    return usage("--package, --version, --compile-commands and -o are needed");
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  std::optional<AnalyzerResult> result = analyzePackage(options, error);
  if (!result) {
    std::cerr << "c-keeps: " << error << '\n';
    return 1;
  }
  // The file is written before the warnings below, which leave the exit status at 0: a caller
  // learns of an incomplete solve or of a source with errors from what is printed, not from the
  // status.
  if (!writeResult(*result, out, error)) {
    std::cerr << "c-keeps: " << error << '\n';
    return 1;
  }
  if (result->stats.incomplete)
    std::cerr << "c-keeps: warning: stopped at the bound of analyses before the fixed point\n";
  for (const std::string& e : result->unitErrors) std::cerr << "c-keeps: warning: " << e << '\n';
  if (stats) {
    const PackageCounts& c = result->counts;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << options.package << ": " << c.units << " units (" << c.unitErrors
              << " with errors), " << c.functions << " bodies, " << result->stats.instances
              << " instances, " << result->stats.analyses << " analyses, " << c.exported
              << " exported functions, " << c.parameters << " parameters; kept:";
    for (const auto& [where, n] : c.kept) std::cout << ' ' << where << '=' << n;
    std::cout << "; returned " << c.returned << ", once " << c.once << ", unresolved "
              << c.unresolved << "; " << seconds << " s (reading " << result->readSeconds
              << " s, solving " << result->solveSeconds << " s)\n";
    // Here seconds is the time of one unit and hides the total above.
    for (const auto& [seconds, file] : result->slowestUnits)
      std::cout << "  " << seconds << " s " << file << '\n';
  }
  return 0;
}
