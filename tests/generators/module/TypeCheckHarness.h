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
#include <string>
#include <vector>

#include "GhcTypeCheck.h"
#include "HaskellParse.h"

namespace corvane::test {

// Writes the texts below `dir` and type-checks every module among them,
// the overloading guard on and off; gives "" when GHC accepts them all,
// and otherwise every error with the configuration, file, line and
// message.
inline std::string typeCheck(const std::vector<ModuleText>& texts,
                             const std::filesystem::path& dir) {
  const std::filesystem::path src = dir / "src";
  for (const ModuleText& t : texts) {
    const std::filesystem::path p = src / t.file;
    std::filesystem::create_directories(p.parent_path());
    utf8WriteFile(p, t.text);
  }
  std::string failures;
  for (const bool overloading : {true, false}) {
    const std::filesystem::path hi = dir / (overloading ? "hi-1" : "hi-0");
    const TypeCheckRun run = ghcTypeCheck({src}, modulesBelow(src), overloading, hi, dir);
    failures += describeTypeCheck(run, overloading, {src});
  }
  return failures;
}

}  // namespace corvane::test
