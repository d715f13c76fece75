// The list of the names the run-time library is known to export
// (tests/haskell/runtime-names) bounds both what the generator may write and
// what the tests' stand-in of the library offers: the generator's list of
// the prelude's names and its fixed import block are within it, and every
// module of the stand-in that generated code may import exports nothing
// else, so that a type check against the stand-in fails where the real
// library may lack a name. (The corpus check, Check/RunTime.hs, holds every
// generated corpus to the list.)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GhcTypeCheck.h"
#include "TestUtil.h"
#include "base/Util.h"
#include "codegen/ModuleFileParts.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

namespace fs = std::filesystem;

constexpr std::string_view kPrelude = "Data.GI.Base.ShortPrelude";
constexpr std::string_view kTop = "Data.GI.Base";
constexpr std::string_view kInternal = "Data.GI.Base.Internal.";

struct KnownNames {
  std::map<std::string, std::string> aliases;          // module -> alias
  std::map<std::string, std::set<std::string>> names;  // module -> names
  std::vector<std::string> faults;                     // lines that are no entry
};

// Reads the list as the corpus check does: module lines give the modules
// and their aliases; a name qualified by an alias (or a module's name) is
// that module's, any other the short prelude's.
KnownNames readKnownNames(const std::string& text) {
  KnownNames known;
  std::vector<std::string> entries;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == 0 || tab == std::string::npos || tab + 1 == line.size()) {
      known.faults.push_back("not a name, a tab and its wording: " + line);
      continue;
    }
    const std::vector<std::string> words = splitOn(' ', line.substr(0, tab));
    if (words[0] != "module") {
      entries.push_back(line.substr(0, tab));
    } else if (words.size() == 2 || (words.size() == 4 && words[2] == "as")) {
      known.aliases[words[1]] = words.back();
      known.names[words[1]];
    } else {
      known.faults.push_back("not a module line: " + line);
    }
  }
  std::set<std::string> seen;
  for (const std::string& e : entries) {
    if (!seen.insert(e).second) known.faults.push_back("listed twice: " + e);
    std::string module(kPrelude), name = e;
    std::size_t longest = 0;
    for (const auto& [m, alias] : known.aliases) {
      if (alias.size() > longest && e.size() > alias.size() + 1 && e.starts_with(alias + ".")) {
        longest = alias.size();
        module = m;
        name = e.substr(alias.size() + 1);
      }
    }
    known.names[module].insert(name);
  }
  return known;
}

const KnownNames& knownNames() {
  static const KnownNames known =
      readKnownNames(readFileBytes(fs::path(CORVANE_RUNTIME_DIR).parent_path() / "runtime-names"));
  return known;
}

// The names an interface exports, from the "exports:" section of
// `ghc --show-iface`: each entry with its children in braces, re-exported
// names qualified by the module that defines them (left out here); a
// parent marked "|" is not exported itself, only the children after it.
std::set<std::string> exportedNames(const std::string& iface) {
  std::set<std::string> out;
  const std::size_t start = iface.find("\nexports:\n");
  if (start == std::string::npos) return out;
  const std::size_t end = iface.find("\nmodule dependencies:", start);
  std::string section = iface.substr(start + 10, end == std::string::npos ? end : end - start - 10);
  for (char& c : section)
    if (c == '{' || c == '}' || c == '\n') c = ' ';
  std::istringstream words(section);
  for (std::string w; words >> w;) {
    if (w.ends_with('|')) continue;
    // Drop module components ("GHC.Base.." is the operator ".").
    for (std::size_t dot; !w.empty() && w[0] >= 'A' && w[0] <= 'Z' &&
                          (dot = w.find('.')) != std::string::npos && dot + 1 < w.size();)
      w.erase(0, dot + 1);
    out.insert(w);
  }
  return out;
}

TEST(RunTimeNames, EveryLineIsANameWithItsWording) {
  EXPECT_EQ(knownNames().faults, std::vector<std::string>{});
  // The modules of the fixed import block that are the library's, with the
  // aliases generated code writes.
  std::istringstream block{std::string(standardImportBlock())};
  int modules = 0;
  for (std::string line; std::getline(block, line);) {
    const std::vector<std::string> w = splitOn(' ', line);
    const bool qualified = w.size() == 5 && w[1] == "qualified" && w[3] == "as";
    const std::string module = qualified ? w[2] : (w.size() == 2 ? w[1] : "");
    if (w[0] != "import" || !module.starts_with(kTop)) continue;
    ++modules;
    const auto it = knownNames().aliases.find(module);
    ASSERT_NE(it, knownNames().aliases.end()) << module;
    if (qualified) {
      EXPECT_EQ(it->second, w[4]) << module;
    }
  }
  EXPECT_GT(modules, 10);
}

TEST(RunTimeNames, ThePreludeNamesTheGeneratorUsesAreKnown) {
#define CORVANE_PRELUDE_VALUE(name) name,
#define CORVANE_PRELUDE_CONSTRUCTOR(name) name,
#define CORVANE_PRELUDE_TYPE(name) name,
  constexpr std::string_view kUsed[] = {
#include "naming/PreludeNames.inc"
  };
#undef CORVANE_PRELUDE_VALUE
#undef CORVANE_PRELUDE_CONSTRUCTOR
#undef CORVANE_PRELUDE_TYPE
  const std::set<std::string>& known = knownNames().names.at(std::string(kPrelude));
  std::vector<std::string_view> unknown;
  for (std::string_view n : kUsed)
    if (!known.contains(std::string(n))) unknown.push_back(n);
  EXPECT_EQ(unknown, std::vector<std::string_view>{});
}

TEST(RunTimeNames, ReadsTheExportsGhcShows) {
  const std::string iface =
      "interface Data.GI.Base.Example 9026\n"
      "exports:\n"
      "  castTo\n"
      "  Data.GI.Base.Internal.BasicTypes.GType{Data.GI.Base.Internal.BasicTypes.GType\n"
      "                                         gtypeToCGType}\n"
      "  GHC.Base..\n"
      "  AttrOp{:&= :=}\n"
      "  GHC.Enum.Enum|{GHC.Enum.fromEnum GHC.Enum.toEnum}\n"
      "module dependencies: Data.GI.Base.Internal.BasicTypes\n"
      "import  -/  GHC.Base 0123\n";
  EXPECT_EQ(exportedNames(iface),
            (std::set<std::string>{"castTo", "GType", "gtypeToCGType", ".", "AttrOp",
                                   ":&=", ":=", "fromEnum", "toEnum"}));
}

// Every module of the stand-in exports only names of the list, but those
// of Data.GI.Base.Internal, the stand-in's own, which generated code does
// not import (the corpus check rejects an import of a module not on the
// list), and the top module Data.GI.Base: that one is the user's, whose
// names (attributes, signals, construction, casts) a package's top module
// re-exports whole and generated code never names.
TEST(RunTimeNames, TheStandInExportsNothingElse) {
  const fs::path interfaces = fs::path(CORVANE_STANDIN_DB).parent_path() / "build";
  const test::TempDir scratch;
  std::vector<std::string> unknown;
  std::set<std::string> present;
  for (const auto& entry : fs::recursive_directory_iterator(interfaces)) {
    if (entry.path().extension() != ".hi") continue;
    std::string module = fs::relative(entry.path(), interfaces).replace_extension().string();
    std::replace(module.begin(), module.end(), '/', '.');
    if (module.starts_with(kInternal) || module == kTop) continue;
    present.insert(module);
    const auto known = knownNames().names.find(module);
    if (known == knownNames().names.end()) {
      unknown.push_back(module + ", a module the library is not known to have");
      continue;
    }
    const test::ProgramRun run =
        test::runProgram({"ghc", "--show-iface", entry.path().string()}, scratch.path());
    ASSERT_EQ(run.status, 0) << run.output;
    for (const std::string& n : exportedNames(run.output))
      if (!known->second.contains(n)) unknown.push_back(module + ": " + n);
  }
  EXPECT_EQ(unknown, std::vector<std::string>{});
  // And it has every module of the list, which generated code may import.
  for (const auto& [module, alias] : knownNames().aliases) {
    if (module != kTop) {
      EXPECT_TRUE(present.contains(module)) << module;
    }
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
