// The corpus test's check of what GHC's C preprocessor did to the modules:
//
//   cpp-compare header OVERLOADING BASE
//     writes the macros header of a bindings package in one configuration
//     (each 0 or 1: the overloading guard, the newer import block);
//   cpp-compare preprocess LIST GHC ARG...
//     preprocesses the files LIST names (one a line) as `GHC ARG... FILE...`
//     (`ghc -E` and its options) would, most of them in one run of the
//     preprocessor (preprocess/BatchPreprocess.h), and exits as GHC would;
//   cpp-compare DIR...
//     compares every preprocessed file below the folders ("X.hspp", as
//     `ghc -E` writes it beside "X.hs", and beside "X.hs-boot" too, in a
//     folder of boot files; "X.hs-bootpp" beside "X.hs-boot") with its
//     source, prints every line that changed, then per folder
//     right below the ones given (a namespace, in the corpus test's trees)
//     the count of files compared and of lines changed, and fails when a
//     line changed.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/Util.h"
#include "preprocess/BatchPreprocess.h"
#include "preprocess/PreprocessedText.h"

namespace fs = std::filesystem;
using namespace corvane;

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "header") {
    std::cout << preprocess::bindingsMacrosHeader(args[1] == "1", args[2] == "1");
    return 0;
  }
  if (args.size() >= 3 && args[0] == "preprocess") {
    const std::string list = readFileBytes(args[1]);
    std::vector<std::string> files;
    for (std::string_view line : preprocess::textLines(list))
      if (!line.empty()) files.emplace_back(line);
    std::string scratch = (fs::temp_directory_path() / "cpp-batch-XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) {
      std::cerr << "cpp-compare: cannot make a scratch folder in " << fs::temp_directory_path()
                << "\n";
      return 2;
    }
    const preprocess::BatchRun run = preprocess::preprocessBatch(
        std::vector<std::string>(args.begin() + 2, args.end()), files, scratch);
    fs::remove_all(scratch);
    std::cout << run.output;
    return run.status;
  }
  if (args.empty()) {
    std::cerr << "usage: cpp-compare header OVERLOADING BASE | cpp-compare preprocess LIST GHC "
                 "ARG... | cpp-compare DIR...\n";
    return 2;
  }
  // Files compared and lines changed, per folder below those given.
  std::map<std::string, std::pair<std::size_t, std::size_t>> counts;
  std::size_t changed = 0;
  for (const std::string& dir : args) {
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const std::string out = entry.path().string();
      if (!entry.is_regular_file() || !out.ends_with("pp")) continue;
      std::string in = out.substr(0, out.size() - 2);
      if (!fs::exists(in) && out.ends_with(".hspp")) in += "-boot";
      if (!fs::exists(in)) continue;
      auto& [files, lines] = counts[fs::relative(entry.path(), dir).begin()->string()];
      ++files;
      for (const preprocess::ChangedLine& c :
           preprocess::changedLines(readFileBytes(in), readFileBytes(out))) {
        ++lines;
        if (++changed <= 100)
          std::cout << in << ":" << c.number << ": " << c.before << "\n    became: " << c.after
                    << "\n";
      }
    }
  }
  std::size_t files = 0;
  for (const auto& [name, count] : counts) {
    std::cout << name << ": " << count.first << " files, " << count.second << " lines changed\n";
    files += count.first;
  }
  std::cout << files << " files compared with their preprocessed text, " << changed
            << " lines changed\n";
  return changed == 0 ? 0 : 1;
}
