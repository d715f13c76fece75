// The harness of the tests whose generated namespaces must pass GHC's own
// type check: the texts of whole namespaces (a namespace's modules, boot
// files and configuration module, as `moduleTexts` and
// `configModuleText` give them; GObject's fixture tree too when they build
// on it) are written into one tree and type-checked by `ghc --make
// -fno-code` against the stand-in of the run-time library
// (tests/haskell/runtime/), after GHC's C preprocessor as a package build
// runs it, once with the overloading guard on and once off
// (tests/GhcTypeCheck.h).
//
//   test::TempDir dir;
//   EXPECT_EQ("", test::typeCheck(texts, dir.path()));
//
// gives every error as "(overloading on) GI/Foo/Functions.hs:12: " and
// GHC's message; `ParsedNamespaces::expectGhcTypeChecksAll` (ParseHarness.h)
// does the same for the namespaces it keeps.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "GhcTypeCheck.h"
#include "HaskellParse.h"
#include "UserView.h"

namespace corvane::test {

// Writes the texts below `dir` and type-checks every module among them,
// the overloading guard on and off; gives "" when GHC accepts them all,
// and otherwise every error with the configuration, file, line and
// message (and "" unasked in a build whose tests put nothing before GHC:
// `kGhcJudges`). With `views`, the user view of each namespace among the texts
// (UserView.h) is checked beside them, with the overloading guard on (its
// lists exist only then).
inline std::string typeCheck(const std::vector<ModuleText>& texts, const std::filesystem::path& dir,
                             bool views = false) {
  if (!kGhcJudges) return "";
  const std::filesystem::path src = dir / "src";
  std::map<std::string, std::vector<ModuleText>> namespaces;  // by top module component
  for (const ModuleText& t : texts) {
    const std::filesystem::path p = src / t.file;
    std::filesystem::create_directories(p.parent_path());
    utf8WriteFile(p, t.text);
    const std::string below = t.file.substr(3);  // after "GI/"
    namespaces[below.substr(0, below.find_first_of("/."))].push_back(t);
  }
  std::vector<std::string> viewModules;
  const std::filesystem::path viewRoot = dir / "view";
  if (views) {
    for (const auto& [top, files] : namespaces) {
      const UserView v = userView(top, files);
      if (v.types == 0) continue;
      for (const ModuleText& f : v.files) {
        std::filesystem::create_directories((viewRoot / f.file).parent_path());
        utf8WriteFile(viewRoot / f.file, f.text);
      }
      viewModules.push_back(v.module);
    }
  }
  std::string failures;
  for (const bool overloading : {true, false}) {
    const std::filesystem::path hi = dir / (overloading ? "hi-1" : "hi-0");
    std::vector<std::string> modules = modulesBelow(src);
    std::vector<std::filesystem::path> roots{src};
    if (overloading && !viewModules.empty()) {
      modules.insert(modules.end(), viewModules.begin(), viewModules.end());
      roots.push_back(viewRoot);
    }
    const TypeCheckRun run = ghcTypeCheck(roots, modules, overloading, hi, dir);
    failures += describeTypeCheck(run, overloading, roots);
  }
  return failures;
}

}  // namespace corvane::test
