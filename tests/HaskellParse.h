// Generated module texts read back as GHC reads a package: through GHC's C
// preprocessor (`ghc -E`, with the macros header of a package build, the
// overloading guard on and off), out of which every line but the directives
// and the branches they drop must come unchanged, and, where
// the build has the corpus checker (tests/haskell/CorpusCheck.hs; the tests
// named "...ParsesTest" get it), through GHC's own parser, with the
// extensions a generated package enables.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "base/Util.h"
#include "codegen/ModuleFile.h"
#include "codegen/ModuleInfo.h"
#include "codegen/PackageDefaults.h"
#include "preprocess/BatchPreprocess.h"
#include "preprocess/PreprocessedText.h"

namespace corvane::test {

// Whether this build's tests put generated text before GHC. The sanitized
// build runs the generators under its sanitizers for their own sake: the
// text they write is the same as the normal build's, whose tests give GHC's
// verdict on it, and GHC's run would only double the run's longest part.
#ifdef CORVANE_SANITIZED
inline constexpr bool kGhcJudges = false;
#else
inline constexpr bool kGhcJudges = true;
#endif

struct ModuleText {
  std::string file;  // relative: "GI/Foo/Functions.hs", "GI/Foo/Objects/Bar.hs-boot"
  std::string text;
};

// The module and boot files of a generated tree, as the writer would write
// them.
inline std::vector<ModuleText> moduleTexts(const ModuleInfo& root) {
  std::vector<ModuleText> out;
  const ModuleTable table = buildModuleTable(root);
  for (const auto& [path, module] : table) {
    std::string file = "GI";
    for (const std::string& c : path.modulePathToList) file += "/" + c;
    out.push_back({file + ".hs", moduleFileText(*module, table)});
    if (!module->bootCode.empty()) out.push_back({file + ".hs-boot", bootFileText(*module)});
  }
  return out;
}

using preprocess::ProgramRun;
using preprocess::runProgram;

// The arguments of `ghc -E` that preprocess as a package build in one
// configuration: with the macros header it writes into `dir`. The files to
// preprocess follow them (preprocess::preprocessBatch runs most of them
// through the preprocessor at once).
inline std::vector<std::string> packagePreprocessor(const std::vector<std::string>& flags,
                                                    bool overloading, bool newBase,
                                                    const std::filesystem::path& dir) {
  const std::filesystem::path header =
      dir / ("macros-" + std::to_string(overloading) + std::to_string(newBase) + ".h");
  utf8WriteFile(header, preprocess::bindingsMacrosHeader(overloading, newBase));
  std::vector<std::string> argv{"ghc", "-E", "-hide-all-packages"};
  argv.insert(argv.end(), flags.begin(), flags.end());
  argv.push_back("-optP-include");
  argv.push_back("-optP" + header.string());
  return argv;
}

// The lines the preprocessor changed in the files it wrote (each source
// "X" beside its output "Xpp"), one per line of the report.
inline std::string preprocessorChanges(const std::vector<std::string>& sources) {
  std::string report;
  for (const std::string& in : sources) {
    for (const preprocess::ChangedLine& c :
         preprocess::changedLines(readFileBytes(in), readFileBytes(in + "pp")))
      report +=
          in + ":" + std::to_string(c.number) + ": " + c.before + " became: " + c.after + "\n";
  }
  return report;
}

// Writes the texts below `dir` and reads them back as GHC does; gives what
// failed ("" when every file was preprocessed unchanged and parsed). Boot
// files are preprocessed in a tree of their own: GHC names the output of
// X.hs and X.hs-boot alike.
inline std::string preprocessAndParse(const std::vector<ModuleText>& texts,
                                      const std::filesystem::path& dir) {
  std::vector<std::string> flags;
  for (const std::string& e : defaultExtensions()) flags.push_back("-X" + e);
  std::vector<std::string> preprocessed;
  std::string failures;
  for (const char* guard : {"1", "0"}) {
    const std::filesystem::path tree = dir / ("overloading-" + std::string(guard));
    const std::vector<std::string> argv =
        packagePreprocessor(flags, std::string(guard) == "1", false, dir);
    std::vector<std::string> sources;
    for (const ModuleText& t : texts) {
      std::string file = t.file;
      if (file.ends_with(".hs-boot")) file = "boot/" + file.substr(0, file.size() - 5);
      const std::filesystem::path p = tree / file;
      std::filesystem::create_directories(p.parent_path());
      utf8WriteFile(p, t.text);
      sources.push_back(p.string());
      preprocessed.push_back(p.string() + "pp");
    }
    const preprocess::BatchRun cpp =
        preprocess::preprocessBatch(argv, sources, dir / ("cpp-" + std::string(guard)));
    if (cpp.status != 0) {
      failures += "ghc -E (overloading " + std::string(guard) + "):\n" + cpp.output;
    } else if (const std::string changes = preprocessorChanges(sources); !changes.empty()) {
      failures += "ghc -E changed lines (overloading " + std::string(guard) + "):\n" + changes;
    }
  }
  if (!failures.empty()) return failures;
#ifdef CORVANE_PARSE_CHECK
  const ProgramRun libdir = runProgram({"ghc", "--print-libdir"}, dir);
  std::string root = libdir.output;
  while (!root.empty() && (root.back() == '\n' || root.back() == '\r')) root.pop_back();
  std::vector<std::string> argv{CORVANE_PARSE_CHECK, root};
  argv.insert(argv.end(), flags.begin(), flags.end());
  argv.push_back("--parse");
  argv.insert(argv.end(), preprocessed.begin(), preprocessed.end());
  const ProgramRun parse = runProgram(argv, dir);
  if (parse.status != 0) failures += "GHC's parser:\n" + parse.output;
#endif
  return failures;
}

#ifdef CORVANE_PARSE_CHECK
// Writes the texts of whole generated namespaces (files "GI/<NS>.hs" and
// below "GI/<NS>/", the configuration module among them) below `dir`,
// preprocesses them in each configuration of the corpus test (the
// overloading guard and `MIN_VERSION_base` true and false) and checks each
// configuration with the corpus checker as GHC's renamer would see it, every
// namespace a set with the namespaces `includes` gives it; gives what failed
// ("" when nothing did).
inline std::string preprocessAndResolve(const std::vector<ModuleText>& texts,
                                        const std::map<std::string, std::string>& includes,
                                        const std::filesystem::path& dir) {
  std::vector<std::string> flags;
  for (const std::string& e : defaultExtensions()) flags.push_back("-X" + e);
  const ProgramRun libdir = runProgram({"ghc", "--print-libdir"}, dir);
  std::string root = libdir.output;
  while (!root.empty() && (root.back() == '\n' || root.back() == '\r')) root.pop_back();
  std::set<std::string> namespaces;
  for (const ModuleText& t : texts) {
    const std::string below = t.file.substr(3);  // after "GI/"
    namespaces.insert(below.substr(0, below.find_first_of("/.")));
  }
  std::string lines;
  for (const std::string& ns : namespaces) {
    const auto it = includes.find(ns);
    lines += ns + (it == includes.end() ? "" : " " + it->second) + "\n";
  }
  utf8WriteFile(dir / "includes", lines);
  std::string failures;
  for (const char* guard : {"1", "0"}) {
    for (const char* base : {"1", "0"}) {
      const std::string config = std::string("overloading=") + guard + ",base=" + base;
      const std::filesystem::path tree = dir / (std::string("o") + guard + "b" + base);
      const std::vector<std::string> argv =
          packagePreprocessor(flags, std::string(guard) == "1", std::string(base) == "1", dir);
      std::vector<std::string> sources;
      for (const ModuleText& t : texts) {
        const std::string below = t.file.substr(3);
        const std::string ns = below.substr(0, below.find_first_of("/."));
        const bool boot = t.file.ends_with(".hs-boot");
        const std::filesystem::path p = tree / (boot ? "boot" : "src") / ns /
                                        (boot ? t.file.substr(0, t.file.size() - 5) : t.file);
        std::filesystem::create_directories(p.parent_path());
        utf8WriteFile(p, t.text);
        sources.push_back(p.string());
      }
      const preprocess::BatchRun cpp = preprocess::preprocessBatch(
          argv, sources, dir / (std::string("cpp-o") + guard + "b" + base));
      if (cpp.status != 0) {
        failures += "ghc -E (" + config + "):\n" + cpp.output;
        continue;
      }
      if (const std::string changes = preprocessorChanges(sources); !changes.empty())
        failures += "ghc -E changed lines (" + config + "):\n" + changes;
      std::vector<std::string> check{CORVANE_PARSE_CHECK, root};
      check.insert(check.end(), flags.begin(), flags.end());
      check.insert(check.end(), {"--name", config, "--includes", (dir / "includes").string(),
                                 "--src", (tree / "src").string()});
      if (std::filesystem::exists(tree / "boot")) {
        check.push_back("--boot");
        check.push_back((tree / "boot").string());
      }
      const ProgramRun run = runProgram(check, dir);
      if (run.status != 0) failures += "The corpus checker (" + config + "):\n" + run.output;
    }
  }
  return failures;
}
#endif

}  // namespace corvane::test
