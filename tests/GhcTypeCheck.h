// GHC's own type check of generated module trees, against the stand-in of
// the run-time library the modules import (tests/haskell/runtime/, with
// the short prelude the build writes from the generator's list of its
// names): `ghc --make -fno-code` over the modules, each put through GHC's
// C preprocessor as a package build puts it (the macros header Cabal
// writes, with the installed GHC's own versions of the packages a
// generated package depends on, and the overloading guard on or off; or
// with base in the version that reads the modules' newer import block).
// The stand-in is compiled once, by the build (tests/haskell/StandInPackage.cpp),
// with the package's flags too: each of its modules sets the few language
// options its text needs back to the defaults. Every GHC run over
// generated code then reads it as the package it is in a package build
// (`standInPackageArgs`), and none checks its modules again.
#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "HaskellParse.h"
#include "codegen/PackageDefaults.h"
#include "preprocess/PreprocessedText.h"

namespace corvane::test {

// The folders of the stand-in: its sources, and the short prelude the
// build writes.
inline std::vector<std::filesystem::path> standInRoots() {
  return {CORVANE_RUNTIME_DIR, CORVANE_RUNTIME_GENERATED_DIR};
}

// The version of the stand-in, when it is a package of its own.
inline std::string standInVersion() {
  return "1.0.0";
}

// The arguments that give GHC the stand-in as the package the build
// compiled it into.
inline std::vector<std::string> standInPackageArgs() {
  return {"-package-db", CORVANE_STANDIN_DB, "-package", "corvane-base"};
}

// The registration of a package GHC compiled: its modules, whose
// interfaces are in `interfaces`, and the units it depends on; with the
// folder of its library when it has one (a package only type-checked
// has its interfaces alone).
inline std::string packageConf(const std::string& name, const std::string& version,
                               const std::vector<std::string>& modules,
                               const std::filesystem::path& interfaces,
                               const std::vector<std::string>& depends,
                               const std::filesystem::path& library = {}) {
  const std::string unit = name + "-" + version;
  std::string out = "name: " + name + "\nversion: " + version + "\nid: " + unit + "\nkey: " + unit +
                    "\nexposed: True\nexposed-modules:";
  for (const std::string& m : modules) out += "\n    " + m;
  out += "\nimport-dirs: " + interfaces.string();
  if (!library.empty()) out += "\nlibrary-dirs: " + library.string() + "\nhs-libraries: HS" + unit;
  out += "\ndepends:";
  for (const std::string& d : depends) out += "\n    " + d;
  return out + "\n";
}

// The run-time system's options of every GHC run over generated code: the
// parallel garbage collector off (with -jN it spins more than it
// collects) and a larger allocation area, so that fewer collections run.
inline std::vector<std::string> ghcRtsArgs() {
  return {"+RTS", "-qg", "-A64m", "-RTS"};
}

// The packages of the GHC installation a generated package's modules
// import (its dependencies besides the run-time library and the
// overloading package), which the type check exposes and nothing else.
inline const std::vector<std::string>& bindingsDependencies() {
  static const std::vector<std::string> names{"base", "bytestring", "containers", "text",
                                              "transformers"};
  return names;
}

// The installed version of each package of the GHC installation
// ("base" -> "4.15.1.0"), read once.
inline const std::map<std::string, std::string>& installedPackageVersions() {
  static const std::map<std::string, std::string> versions = [] {
    std::map<std::string, std::string> out;
    TempDir dir;
    const ProgramRun list = runProgram({"ghc-pkg", "--simple-output", "list"}, dir.path());
    std::istringstream in(list.output);
    std::string id;
    while (in >> id) {
      const std::size_t dash = id.rfind('-');
      if (dash != std::string::npos) out[id.substr(0, dash)] = id.substr(dash + 1);
    }
    return out;
  }();
  return versions;
}

// A configuration of a package build's preprocessing: the overloading
// guard on or off (by the version of the overloading package), and the
// import block the modules read (by the version of base: the installed
// GHC's, which reads the older block, or the first that reads the newer
// one). The two blocks differ only in which generated modules they import:
// the newer imports every module the older one reaches.
struct TypeCheckConfig {
  bool overloading = true;
  bool newerImports = false;
  // Not explicit: a caller that names only the guard reads the block of
  // the installed GHC.
  TypeCheckConfig(bool overloading_, bool newerImports_ = false)  // NOLINT
      : overloading(overloading_), newerImports(newerImports_) {}

  // "on", "off", "on-newer", "off-newer": how the corpus type check names
  // it (--configurations).
  std::string name() const {
    return std::string(overloading ? "on" : "off") + (newerImports ? "-newer" : "");
  }
  // How errors name it: "overloading on", "overloading on, newer imports".
  std::string description() const {
    return std::string("overloading ") + (overloading ? "on" : "off") +
           (newerImports ? ", newer imports" : "");
  }
};

// The configuration a name of TypeCheckConfig::name gives, or none.
inline std::optional<TypeCheckConfig> typeCheckConfigNamed(std::string_view name) {
  for (const bool newer : {false, true})
    for (const bool overloading : {true, false})
      if (TypeCheckConfig(overloading, newer).name() == name)
        return TypeCheckConfig(overloading, newer);
  return std::nullopt;
}

// The version of base from which generated modules read their newer
// import block (`#if MIN_VERSION_base(4,18,0)`).
inline constexpr const char* kNewerImportsBase = "4.18.0.0";

// The macros header of a package build with the installed versions of the
// dependencies, the run-time library, and the overloading package in a
// version that switches the overloading guard on or off. For the newer
// import block base is given the version that reads it: the modules test
// no other version of it, and GHC's own version macros, which would say
// the installed one, are off (generatedCodeArgs).
inline std::string typeCheckMacrosHeader(TypeCheckConfig config) {
  std::vector<preprocess::PackageVersion> packages;
  for (const std::string& p : bindingsDependencies()) {
    const auto it = installedPackageVersions().find(p);
    packages.push_back({p, it == installedPackageVersions().end() ? "0" : it->second});
    if (p == "base" && config.newerImports) packages.back().version = kNewerImportsBase;
  }
  packages.push_back({"corvane-base", standInVersion()});
  packages.push_back({"corvane-overloading", config.overloading ? "1.0.0" : "0.9.0"});
  const auto ghc = installedPackageVersions().find("ghc");
  return preprocess::cabalMacrosHeader(
      {"demo-bindings", "1.0.0"}, packages,
      {{"ghc", ghc == installedPackageVersions().end() ? "0" : ghc->second}});
}

// One error of GHC: the file, the line it starts at and the message.
struct GhcError {
  std::string file;
  int line = 0;
  std::string message;
};

// The errors in GHC's output, with their messages (the bullets and
// whatever follows the location line, without the source excerpts).
inline std::vector<GhcError> ghcErrors(const std::string& output) {
  static const std::regex location(
      R"(^(\S.*?\.(?:hs|hs-boot|hspp)):(?:(\d+):\d+(?:-\d+)?|\((\d+),\d+\)-\(\d+,\d+\)): error:(.*)$)");
  static const std::regex excerpt(R"(^\s*(\d+\s*)?\|)");
  std::vector<GhcError> errors;
  std::istringstream in(output);
  std::string line;
  GhcError* current = nullptr;
  while (std::getline(in, line)) {
    std::smatch m;
    if (std::regex_match(line, m, location)) {
      errors.push_back({m[1].str(), std::stoi(m[2].matched ? m[2].str() : m[3].str()), m[4].str()});
      current = &errors.back();
      continue;
    }
    if (current == nullptr) continue;
    if (line.empty() || (!line.starts_with(" ") && !line.starts_with("\t"))) {
      current = nullptr;
      continue;
    }
    if (std::regex_search(line, excerpt)) continue;
    std::string text = line.substr(line.find_first_not_of(" \t"));
    if (!current->message.empty()) current->message += "\n    ";
    current->message += text;
  }
  return errors;
}

// What one type check found.
struct TypeCheckRun {
  int status = -1;
  std::vector<GhcError> errors;
  std::string output;  // GHC's whole output
};

// The dotted names of the module files below `root` ("GI/Foo/Bar.hs"
// gives "GI.Foo.Bar"), sorted.
inline std::vector<std::string> modulesBelow(const std::filesystem::path& root) {
  std::vector<std::string> modules;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".hs") continue;
    std::string name = std::filesystem::relative(entry.path(), root).replace_extension().string();
    std::replace(name.begin(), name.end(), '/', '.');
    modules.push_back(name);
  }
  std::sort(modules.begin(), modules.end());
  return modules;
}

// Writes the macros header of a package build (typeCheckMacrosHeader)
// into `dir` and gives its path.
inline std::filesystem::path writeMacrosHeader(const std::filesystem::path& dir,
                                               TypeCheckConfig config) {
  std::filesystem::create_directories(dir);
  const std::filesystem::path header = dir / ("typecheck-macros-" + config.name() + ".h");
  utf8WriteFile(header, typeCheckMacrosHeader(config));
  return header;
}

// The packages of the GHC installation a generated package's modules see,
// and no other.
inline std::vector<std::string> bindingsPackageArgs() {
  std::vector<std::string> args{"-hide-all-packages"};
  for (const std::string& p : bindingsDependencies()) {
    args.push_back("-package");
    args.push_back(p);
  }
  return args;
}

// How a GHC run over generated code reaches the stand-in: as the package
// the build compiled, as its folders of sources (when compiling that
// package), or as the caller gives it in further arguments.
enum class StandIn { package, sources, given };

// The arguments every GHC run over generated code shares, whatever GHC
// then does with it (type check, compile, link): the run-time system's
// options (ghcRtsArgs), the packages (bindingsPackageArgs), the extensions
// a generated package enables (the generator's list, which
// tests/haskell/package-extensions repeats for the scripts), its modules
// put through the preprocessor with `macrosHeader` (writeMacrosHeader), the
// stand-in as `standIn` says, then `sourceRoots`. The header is the one
// definition of the packages' version macros: GHC's own, which a package
// build gets too (the same text for the installed packages), would come
// after it and win, so they are off.
inline std::vector<std::string> generatedCodeArgs(
    const std::filesystem::path& macrosHeader,
    const std::vector<std::filesystem::path>& sourceRoots, StandIn standIn = StandIn::package) {
  std::vector<std::string> args = ghcRtsArgs();
  for (std::string& a : bindingsPackageArgs()) args.push_back(std::move(a));
  for (const std::string& e : defaultExtensions()) args.push_back("-X" + e);
  args.push_back("-fno-version-macros");
  args.push_back("-optP-include");
  args.push_back("-optP" + macrosHeader.string());
  if (standIn == StandIn::package) {
    for (std::string& a : standInPackageArgs()) args.push_back(std::move(a));
  } else if (standIn == StandIn::sources) {
    for (const std::filesystem::path& r : standInRoots()) args.push_back("-i" + r.string());
  }
  for (const std::filesystem::path& r : sourceRoots) args.push_back("-i" + r.string());
  return args;
}

// generatedCodeArgs as a type check gives them, whose C preprocessing the
// batched check repeats: against the build's stand-in, unless `packageArgs`
// (further arguments: package databases, the packages the modules import,
// the unit they make) gives the packages.
inline std::vector<std::string> checkedCodeArgs(
    const std::filesystem::path& macrosHeader,
    const std::vector<std::filesystem::path>& sourceRoots,
    const std::vector<std::string>& packageArgs) {
  std::vector<std::string> args = generatedCodeArgs(
      macrosHeader, sourceRoots, packageArgs.empty() ? StandIn::package : StandIn::given);
  args.insert(args.end(), packageArgs.begin(), packageArgs.end());
  return args;
}

// GHC's command line of a type check of the modules named, found below the
// source roots (ghcTypeCheck), without the modules.
inline std::vector<std::string> typeCheckArgs(const std::vector<std::filesystem::path>& sourceRoots,
                                              const std::filesystem::path& macrosHeader,
                                              const std::filesystem::path& hiDir, int jobs,
                                              const std::vector<std::string>& packageArgs) {
  // No warnings, but one as an error: an instance that leaves out a
  // method of its class that no default stands for.
  std::vector<std::string> argv{"ghc",
                                "--make",
                                "-fno-code",
                                "-fwrite-interface",
                                "-fkeep-going",
                                "-w",
                                "-Werror=missing-methods",
                                "-j" + std::to_string(jobs),
                                "-hidir",
                                hiDir.string()};
  for (std::string& a : checkedCodeArgs(macrosHeader, sourceRoots, packageArgs))
    argv.push_back(std::move(a));
  return argv;
}

// Type-checks the modules named, found below the source roots, against the
// stand-in's package (the build's, unless `packageArgs` gives one), in a
// configuration of the preprocessing; the interfaces go to `hiDir`. `scratch`
// holds the macros header and the output. `packageArgs` are further
// arguments of GHC's (package databases, the packages the modules import,
// the unit the modules make).
inline TypeCheckRun ghcTypeCheck(const std::vector<std::filesystem::path>& sourceRoots,
                                 const std::vector<std::string>& modules, TypeCheckConfig config,
                                 const std::filesystem::path& hiDir,
                                 const std::filesystem::path& scratch, int jobs = 1,
                                 const std::vector<std::string>& packageArgs = {}) {
  const std::filesystem::path header = writeMacrosHeader(scratch, config);
  std::vector<std::string> argv = typeCheckArgs(sourceRoots, header, hiDir, jobs, packageArgs);
  argv.insert(argv.end(), modules.begin(), modules.end());
  const ProgramRun run = runProgram(argv, scratch);
  return {run.status, ghcErrors(run.output), run.output};
}

// Whether a module's pragmas could make GHC preprocess it otherwise than
// the package's options say, or not at all: an option pragma, or a
// LANGUAGE pragma that names CPP (on or off).
inline bool pragmasTouchPreprocessing(std::string_view text) {
  for (std::size_t open = text.find("{-#"); open != std::string_view::npos;
       open = text.find("{-#", open + 3)) {
    const std::size_t close = text.find("#-}", open + 3);
    if (close == std::string_view::npos) return true;
    std::string inside(text.substr(open + 3, close - open - 3));
    for (char& c : inside) c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    const std::size_t name = inside.find_first_not_of(" \t\r\n");
    if (name == std::string::npos) continue;
    if (inside.compare(name, 7, "OPTIONS") == 0 || inside.compare(name, 7, "INCLUDE") == 0)
      return true;
    if (inside.compare(name, 8, "LANGUAGE") == 0 && inside.find("CPP") != std::string::npos)
      return true;
  }
  return false;
}

// The modules a module's text imports, whatever its conditionals keep:
// the name after `import` (and any of `{-# SOURCE #-}`, `safe`,
// `qualified`, a package's name) on each line that starts with it.
inline std::vector<std::string> importedModules(std::string_view text) {
  std::vector<std::string> out;
  for (std::string_view line : preprocess::textLines(text)) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string_view::npos || line.substr(at, 7) != "import ") continue;
    at += 7;
    for (;;) {
      at = line.find_first_not_of(" \t", at);
      if (at == std::string_view::npos) break;
      const std::string_view rest = line.substr(at);
      std::size_t skip = 0;
      if (rest.starts_with("{-#")) {
        const std::size_t close = rest.find("#-}");
        skip = close == std::string_view::npos ? rest.size() : close + 3;
      } else if (rest.starts_with("\"")) {
        const std::size_t close = rest.find('"', 1);
        skip = close == std::string_view::npos ? rest.size() : close + 1;
      } else if (rest.starts_with("qualified ") || rest.starts_with("safe ")) {
        skip = rest.find(' ');
      }
      if (skip == 0) break;
      at += skip;
    }
    if (at == std::string_view::npos || !(line[at] >= 'A' && line[at] <= 'Z')) continue;
    std::size_t end = at;
    while (end < line.size() &&
           (preprocess::isIdentifierChar(line[end]) || line[end] == '.' || line[end] == '\''))
      ++end;
    out.emplace_back(line.substr(at, end - at));
  }
  return out;
}

// Type-checks as ghcTypeCheck does, but with GHC's C preprocessor started
// once for all the modules (preprocess::preprocessBatch, with the flags the
// type check gives it) instead of once per module. Each module's output,
// byte for byte what GHC would have preprocessed it into, goes in a tree of
// its own (below `scratch`) under the module's name, and GHC checks that
// tree, with the modules their texts import, with CPP off: it reads the
// output's option pragmas as it would have, and its line pragmas put every message at the module's
// own file and line, which the errors give (GHC's whole output keeps the copies' paths). A module
// that could not be found, that fails to preprocess, or whose pragmas could change its
// preprocessing, sends the whole check to ghcTypeCheck, where GHC preprocesses and reports each
// module itself.
inline TypeCheckRun ghcTypeCheckBatched(const std::vector<std::filesystem::path>& sourceRoots,
                                        const std::vector<std::string>& modules,
                                        TypeCheckConfig config, const std::filesystem::path& hiDir,
                                        const std::filesystem::path& scratch, int jobs = 1,
                                        const std::vector<std::string>& packageArgs = {}) {
  namespace fs = std::filesystem;
  const auto alone = [&] {
    return ghcTypeCheck(sourceRoots, modules, config, hiDir, scratch, jobs, packageArgs);
  };
  // The copies of the modules (and of their boot files, in a tree of
  // their own: X.hs and X.hs-boot are both preprocessed into X.hspp).
  const fs::path copies = fs::absolute(scratch / "preprocessed").lexically_normal();
  const fs::path bootCopies = fs::absolute(scratch / "preprocessed-boot").lexically_normal();
  fs::remove_all(copies);
  fs::remove_all(bootCopies);
  std::vector<std::string> files;                 // the copies preprocessed
  std::vector<fs::path> outputs;                  // where each one's output goes
  std::map<std::string, std::string> originalOf;  // copy -> the module's own file
  // The modules named and, as GHC would find them below the roots (in
  // their order), every module their texts could import.
  std::vector<std::string> pending(modules.rbegin(), modules.rend());
  std::set<std::string> seen;
  const std::set<std::string> named(modules.begin(), modules.end());
  while (!pending.empty()) {
    const std::string m = pending.back();
    pending.pop_back();
    if (!seen.insert(m).second) continue;
    std::string rel = m;
    std::replace(rel.begin(), rel.end(), '.', '/');
    const auto root = std::find_if(sourceRoots.begin(), sourceRoots.end(), [&](const fs::path& r) {
      return fs::is_regular_file(r / (rel + ".hs"));
    });
    if (root == sourceRoots.end()) {
      if (named.contains(m)) return alone();
      continue;  // a package's module, or one GHC will not find either
    }
    for (const char* suffix : {".hs", ".hs-boot"}) {
      const fs::path source = *root / (rel + suffix);
      if (!fs::exists(source)) continue;
      const std::string text = readFileBytes(source);
      if (pragmasTouchPreprocessing(text)) return alone();
      const bool boot = std::string_view(suffix) == ".hs-boot";
      const fs::path copy = (boot ? bootCopies : copies) / (rel + suffix);
      fs::create_directories(copy.parent_path());
      fs::create_symlink(fs::absolute(source), copy);
      files.push_back(copy.string());
      outputs.push_back(copies / (rel + suffix));
      originalOf[copy.string()] = source.string();
      for (std::string& i : importedModules(text)) pending.push_back(std::move(i));
    }
  }
  const fs::path header = writeMacrosHeader(scratch, config);
  std::vector<std::string> cpp{"ghc", "-E"};
  for (std::string& a : checkedCodeArgs(header, {}, packageArgs)) cpp.push_back(std::move(a));
  const preprocess::BatchRun batch = preprocess::preprocessBatch(cpp, files, scratch / "cpp");
  if (batch.status != 0) return alone();
  for (std::size_t i = 0; i < files.size(); ++i) {
    const fs::path written = preprocess::preprocessedPath(files[i]);
    if (!fs::is_regular_file(written)) return alone();
    fs::rename(written, outputs[i]);  // in place of the link
  }
  std::vector<std::string> argv = typeCheckArgs({copies}, header, hiDir, jobs, packageArgs);
  // After the package's extensions: the copies are preprocessed already.
  argv.insert(std::find(argv.begin(), argv.end(), "-fno-version-macros"), "-XNoCPP");
  argv.insert(argv.end(), modules.begin(), modules.end());
  const ProgramRun run = runProgram(argv, scratch);
  TypeCheckRun out{run.status, ghcErrors(run.output), run.output};
  for (GhcError& e : out.errors) {
    if (const auto it = originalOf.find(e.file); it != originalOf.end()) e.file = it->second;
  }
  return out;
}

// The errors of a run, one a paragraph: the configuration, the file
// relative to the first root that holds it, the line and the message; or
// GHC's whole output when it failed without an error of a file.
inline std::string describeTypeCheck(const TypeCheckRun& run, TypeCheckConfig configuration,
                                     const std::vector<std::filesystem::path>& roots) {
  if (run.status == 0 && run.errors.empty()) return "";
  const std::string config = configuration.description();
  if (run.errors.empty()) return "ghc (" + config + ") failed:\n" + run.output;
  std::string out;
  for (const GhcError& e : run.errors) {
    std::string file = e.file;
    for (const std::filesystem::path& r : roots) {
      const std::string prefix = r.string() + "/";
      if (file.starts_with(prefix)) {
        file = file.substr(prefix.size());
        break;
      }
    }
    out += "(" + config + ") " + file + ":" + std::to_string(e.line) + ": " + e.message + "\n";
  }
  return out;
}

}  // namespace corvane::test
