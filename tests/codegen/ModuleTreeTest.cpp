/*
 * Checks how a module tree is written to disk, listed, and refused when a path is unusable or
 * taken twice. Each test builds a small tree in memory, writes it below a temporary directory and
 * compares the files with what moduleFileText and bootFileText return. Tests of refusal capture
 * the fatal message.
 */
#include <unistd.h>

#include <algorithm>

#include "TestUtil.h"
#include "codegen/ModuleFile.h"
#include "codegen/ModuleTree.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

namespace fs = std::filesystem;

// Runs the test body inside `dir`, so that relative output paths are stable.
class InDirectory {
 public:
  // The working directory belongs to the whole process. The old one is stored by the initialiser
  // before the body changes it, and the destructor needs it to undo the change.
  explicit InDirectory(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
  ~InDirectory() { fs::current_path(old_); }

 private:
  fs::path old_;
};

// The path goes through toModulePath, which raises first letters and splits at dots; each string
// becomes one line of module code.
ModuleInfo module(const std::string& path, std::initializer_list<std::string> code = {}) {
  ModuleInfo m = emptyModule(toModulePath(path));
  for (const auto& l : code) m.moduleCode.push_back(Line{l});
  return m;
}

// Gtk with submodules B and A; A has a submodule of its own and boot code.
ModuleInfo sampleTree() {
  ModuleInfo root = module("Gtk", {"root"});
  ModuleInfo a = module("Gtk.A", {"a"});
  a.bootCode.push_back(Line{"boot a"});
  a.submodules.emplace("Inner", module("Gtk.A.Inner", {"inner"}));
  root.submodules.emplace("B", module("Gtk.B", {"b"}));
  root.submodules.emplace("A", std::move(a));
  return root;
}

// Directory iteration has no fixed order, so the names are sorted to make the result comparable.
// Directories end in "/", which makes empty ones visible too.
std::string listFiles(const fs::path& dir) {
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    files.push_back(fs::relative(entry.path(), dir).string() + (entry.is_directory() ? "/" : ""));
  }
  std::sort(files.begin(), files.end());
  std::string out;
  for (const auto& f : files) out += f + "\n";
  return out;
}

std::string joinLines(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += n + "\n";
  return out;
}

TEST(WriteModuleTree, LayoutVerboseLinesAndNames) {
  test::TempDir tmp;
  // Declared after the temporary directory and therefore destroyed first, so the process has left
  // that directory by the time its owner is destroyed.
  InDirectory in(tmp.path());
  const ModuleInfo root = sampleTree();

  testing::internal::CaptureStdout();
  // Without an output directory the files go below the current one, which is why the test runs
  // inside the temporary directory. The second call writes the same tree under "out", so the file
  // list in the golden file holds both copies.
  const auto names = writeModuleTree(true, std::nullopt, root);
  const std::string verbose = testing::internal::GetCapturedStdout();

  testing::internal::CaptureStdout();
  const auto namesOut = writeModuleTree(false, fs::path("out"), root);
  const std::string quiet = testing::internal::GetCapturedStdout();

  EXPECT_EQ(names, listModuleTree(root));
  EXPECT_EQ(namesOut, names);
  EXPECT_EQ(quiet, "");
  test::expectGolden("codegen/write-module-tree.txt",
                     "--- verbose lines\n" + verbose + "--- returned names\n" + joinLines(names) +
                         "--- files\n" + listFiles(tmp.path()));

  const ModuleTable table = buildModuleTable(root);
  // Checks one source file from the first run and a boot and a source file from the second, so
  // both output places are covered.
  EXPECT_EQ(readFileBytes("GI/Gtk/A.hs"), moduleFileText(root.submodules.at("A"), table));
  EXPECT_EQ(readFileBytes("out/GI/Gtk/A.hs-boot"), bootFileText(root.submodules.at("A")));
  EXPECT_EQ(readFileBytes("out/GI/Gtk.hs"), moduleFileText(root, table));
}

TEST(WriteModuleTree, RewritesFilesAndLeavesStaleBootFiles) {
  test::TempDir tmp;
  // The old file is long so that writing without truncation would leave a tail of "x" behind the
  // new text.
  tmp.write("GI/Gtk.hs", std::string(100000, 'x'));
  tmp.write("GI/Gtk.hs-boot", "stale");
  const ModuleInfo root = module("Gtk", {"root"});
  writeModuleTree(false, tmp.path(), root);
  EXPECT_EQ(readFileBytes(tmp.path() / "GI/Gtk.hs"), moduleFileText(root, buildModuleTable(root)));
  // The module has no boot code, so no boot file is written, and an existing one is not deleted
  // either.
  EXPECT_EQ(readFileBytes(tmp.path() / "GI/Gtk.hs-boot"), "stale");
}

TEST(WriteModuleTree, RefusesPathsThatAreNotModuleNames) {
  const std::vector<std::string> bad = {"..", "a", "x/y", "", "Two Words", "Dotted.Name"};
  for (const auto& component : bad) {
    SCOPED_TRACE(component);
    test::TempDir tmp;
    const fs::path out = tmp.path() / "out";
    ModuleInfo root = module("Gtk", {"root"});
    // The path is built directly because toModulePath would turn "a" into "A" and split
    // "Dotted.Name" in two. The key "Evil" is a valid name, so the refusal must come from the
    // path.
    ModuleInfo evil = emptyModule(ModulePath{{"Gtk", component}});
    evil.moduleCode.push_back(Line{"x"});
    root.submodules.emplace("Evil", std::move(evil));
    const std::string msg = test::fatalMessage([&] { writeModuleTree(false, out, root); });
    EXPECT_NE(msg.find("“GI.Gtk." + component + "”"), std::string::npos) << msg;
    // Nothing is written, not even the valid modules.
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(listFiles(tmp.path()), "");
  }
}

TEST(WriteModuleTree, RefusesTwoModulesWithOnePath) {
  test::TempDir tmp;
  ModuleInfo root = module("Gtk");
  // The two modules sit under different keys at different depths, yet both have the path
  // Gtk.Objects.Window and would be written to the same file.
  root.submodules.emplace("objects.window", module("Gtk.Objects.Window", {"1"}));
  ModuleInfo objects = module("Gtk.Objects");
  objects.submodules.emplace("Window", module("Gtk.Objects.Window", {"2"}));
  root.submodules.emplace("Objects", std::move(objects));
  const std::string msg = test::fatalMessage([&] { writeModuleTree(false, tmp.path(), root); });
  EXPECT_NE(msg.find("GI.Gtk.Objects.Window"), std::string::npos) << msg;
}

// A parent comes before its submodules, and siblings follow in name order: A and its Inner precede
// B although B was inserted first.
TEST(ListModuleTree, PreOrder) {
  EXPECT_EQ(listModuleTree(module("Gtk")), std::vector<std::string>{"GI.Gtk"});
  EXPECT_EQ(listModuleTree(sampleTree()),
            (std::vector<std::string>{"GI.Gtk", "GI.Gtk.A", "GI.Gtk.A.Inner", "GI.Gtk.B"}));
  EXPECT_EQ(moduleFileName(toModulePath("Gtk.Objects.Window")), "GI/Gtk/Objects/Window.hs");
  EXPECT_EQ(moduleFileName(toModulePath("Gtk")), "GI/Gtk.hs");
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
