// Who frees what, at run time: the namespace of tests/haskell/ownership/
// (Own-1.0.gir, generated as the command generates it, with the GObject
// fixture beside it) compiled by GHC against the stand-in of the run-time
// library with the program OwnMain.hs, and run against its C side (own.c)
// under AddressSanitizer and LeakSanitizer. Arrays C fills in the
// caller's memory with strings and objects it keeps or hands over, arrays
// it rewrites there, blocks of GValues lent and rewritten, an iterator
// whose outs C leaves NULL at its end, outs C leaves unwritten, handlers
// whose outs C does not want and handlers given an empty GValue: a free of
// memory that was not the wrapper's, a double free, a write through NULL,
// a leak or a critical warning of GLib fails the run, and so does a value
// the program did not expect. (The same namespace generated as the
// generator once wrote it failed each part of the run.)
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "GhcTypeCheck.h"
#include "HaskellParse.h"
#include "codegen/ModuleTree.h"
#include "fuzz/GenerationHarness.h"
#include "setup/ConfigModule.h"

namespace corvane::test {
namespace {

namespace fs = std::filesystem;

const fs::path kHere = fs::path(CORVANE_FIXTURES_DIR) / ".." / "haskell" / "ownership";

std::vector<ModuleText> namespaceFiles(const std::string& ns, const ModuleInfo& root) {
  std::vector<ModuleText> texts = moduleTexts(root);
  texts.push_back(
      {"GI/" + ns + "/Config.hs", configModuleText(ns, std::nullopt, listModuleTree(root))});
  return texts;
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

const ModuleText* findText(const std::vector<ModuleText>& texts, const std::string& file) {
  for (const ModuleText& t : texts)
    if (t.file == file) return &t;
  return nullptr;
}

// The files of the namespace's tree and of the GObject fixture's, which
// it imports from.
std::vector<ModuleText> generatedFiles() {
  std::vector<ModuleText> texts =
      namespaceFiles("Own", fuzz::generateDocumentTree(readFileBytes(kHere / "Own-1.0.gir")).tree);
  for (ModuleText& t : namespaceFiles("GObject", fuzz::gobjectFixtureTree()))
    texts.push_back(std::move(t));
  return texts;
}

// The command that compiles the tree below `dir`/src with the program and
// its C side, as a package build preprocesses it (the overloading guard
// off), the C side under AddressSanitizer, into `dir`/own-run.
std::vector<std::string> ghcCommand(const fs::path& dir, const std::string& gobjectFlags) {
  const fs::path header = dir / "macros.h";
  utf8WriteFile(header, typeCheckMacrosHeader(false));
  std::vector<std::string> ghc{"ghc",
                               "--make",
                               "-v0",
                               "-O0",
                               "-w",
                               "-outputdir",
                               (dir / "build").string(),
                               "-hide-all-packages"};
  for (const std::string& p : bindingsDependencies()) {
    ghc.push_back("-package");
    ghc.push_back(p);
  }
  for (const std::string& e : defaultExtensions()) ghc.push_back("-X" + e);
  ghc.push_back("-optP-include");
  ghc.push_back("-optP" + header.string());
  for (const fs::path& r : standInRoots()) ghc.push_back("-i" + r.string());
  ghc.push_back("-i" + (dir / "src").string());
  for (const std::string& f : words(gobjectFlags))
    ghc.push_back(f.starts_with("-I") ? "-optc" + f : f);
  for (const char* f : {"-optc-fsanitize=address", "-optc-fno-omit-frame-pointer", "-optc-g",
                        "-optl-fsanitize=address"})
    ghc.push_back(f);
  for (const char* f : {"OwnMain.hs", "own.c"}) ghc.push_back((dir / f).string());
  ghc.push_back("-o");
  ghc.push_back((dir / "own-run").string());
  return ghc;
}

// Runs the program with `args`, under LeakSanitizer, GLib's critical
// warnings fatal.
ProgramRun ownRun(const fs::path& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv{
      "env", "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=23", "G_DEBUG=fatal-criticals",
      "LSAN_OPTIONS=suppressions=" + (dir / "lsan-suppressions.txt").string() +
          ":print_suppressions=0",
      (dir / "own-run").string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv, dir);
}

TEST(OwnershipRun, WrappersAndMarshallersFreeWhatTheyOwn) {
  const std::vector<ModuleText> texts = generatedFiles();
  const ModuleText* functions = findText(texts, "GI/Own/Functions.hs");
  ASSERT_NE(functions, nullptr);
  // A block of structures that hold a string cannot be rewritten from
  // byte copies of the caller's: refused, not run.
  EXPECT_NE(functions->text.find("-- XXX Could not generate function rewrite_labels"),
            std::string::npos);

  TempDir dir;
  for (const ModuleText& t : texts) {
    fs::create_directories((dir.path() / "src" / t.file).parent_path());
    utf8WriteFile(dir.path() / "src" / t.file, t.text);
  }
  // GHC writes a C source's object file beside it: the sources are copied.
  for (const char* f : {"OwnMain.hs", "own.c", "lsan-suppressions.txt"})
    fs::copy_file(kHere / f, dir.path() / f);
  const ProgramRun flags =
      runProgram({"pkg-config", "--cflags", "--libs", "gobject-2.0"}, dir.path());
  ASSERT_EQ(flags.status, 0) << flags.output;
  const ProgramRun built = runProgram(ghcCommand(dir.path(), flags.output), dir.path());
  ASSERT_EQ(built.status, 0) << built.output;

  const ProgramRun run = ownRun(dir.path(), {});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("FAULT"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("every value was freed once, by its owner"), std::string::npos)
      << run.output;
  // A handler's GValue that cannot become the type C initialised its own
  // to is not dropped without a word: the handler fails.
  const ProgramRun mismatch = ownRun(dir.path(), {"mismatch"});
  EXPECT_NE(mismatch.status, 0) << mismatch.output;
  EXPECT_EQ(mismatch.output.find("FAULT"), std::string::npos) << mismatch.output;
  EXPECT_NE(mismatch.output.find("cannot be converted to the type C gave it"), std::string::npos)
      << mismatch.output;
}

}  // namespace
}  // namespace corvane::test
