// Compiles the stand-in of the run-time library (tests/haskell/runtime/,
// with the short prelude the build writes) once, into the package
// corvane-base of a package database of its own, which every GHC run of
// the tests over generated code then reads (tests/GhcTypeCheck.h:
// `standInPackageArgs`) instead of checking the stand-in's modules again.
// The modules are compiled as a generated package's are (its extensions,
// its preprocessing; no warnings, but an instance that leaves out a method
// without a default is an error), to objects as well as interfaces, so
// that the programs of the run tests link against it.
//
// Usage: stand-in-package DIR
//   writes DIR/db (the database), DIR/build (interfaces and objects) and
//   DIR/lib (the library). Exits 1 with GHC's errors (file, line and
//   message) when the stand-in does not compile.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "GhcTypeCheck.h"

namespace {

namespace fs = std::filesystem;
using namespace corvane;

int compileStandIn(const fs::path& dir) {
  const fs::path build = dir / "build";
  const fs::path lib = dir / "lib";
  const fs::path db = dir / "db";
  // Nothing of an earlier build stays: a module taken out of the stand-in
  // must not stay in its library.
  for (const fs::path& p : {build, lib, db}) {
    fs::remove_all(p);
    fs::create_directories(p);
  }
  std::vector<std::string> modules;
  for (const fs::path& root : test::standInRoots()) {
    const std::vector<std::string> m = test::modulesBelow(root);
    modules.insert(modules.end(), m.begin(), m.end());
  }
  const std::string unit = "corvane-base-" + test::standInVersion();
  const fs::path header = test::writeMacrosHeader(dir, true);
  std::vector<std::string> argv{
      "ghc",        "--make",       "-O0",           "-w", "-Werror=missing-methods",
      "-outputdir", build.string(), "-this-unit-id", unit};
  for (std::string& a : test::generatedCodeArgs(header, {}, test::StandIn::sources))
    argv.push_back(std::move(a));
  argv.insert(argv.end(), modules.begin(), modules.end());
  const test::ProgramRun run = test::runProgram(argv, dir);
  if (run.status != 0) {
    std::cerr << "The stand-in of the run-time library does not compile:\n" << run.output;
    return 1;
  }

  std::vector<std::string> archive{"ar", "rcs", (lib / ("libHS" + unit + ".a")).string()};
  for (const auto& entry : fs::recursive_directory_iterator(build))
    if (entry.is_regular_file() && entry.path().extension() == ".o")
      archive.push_back(entry.path().string());
  const test::ProgramRun ar = test::runProgram(archive, dir);
  if (ar.status != 0) {
    std::cerr << "ar failed:\n" << ar.output;
    return 1;
  }

  std::vector<std::string> depends;
  for (const std::string& p : test::bindingsDependencies()) {
    const auto v = test::installedPackageVersions().find(p);
    if (v != test::installedPackageVersions().end()) depends.push_back(p + "-" + v->second);
  }
  const std::string conf =
      test::packageConf("corvane-base", test::standInVersion(), modules, build, depends, lib);
  utf8WriteFile(db / "corvane-base.conf", conf);
  const test::ProgramRun cache =
      test::runProgram({"ghc-pkg", "--package-db=" + db.string(), "recache"}, dir);
  if (cache.status != 0) {
    std::cerr << "ghc-pkg recache failed:\n" << cache.output;
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: stand-in-package DIR\n";
    return 2;
  }
  return compileStandIn(argv[1]);
}
