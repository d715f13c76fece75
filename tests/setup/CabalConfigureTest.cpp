// Real packages configured through the template Setup.hs with Cabal's own
// `runghc Setup.hs configure`, the built corvane on PATH, offline. Building
// a bindings package needs its run-time support library, which is not part
// of this project: configure is the step checked, and the package's own
// dependencies stay within GHC's boot packages.
#include <gtest/gtest.h>

#include "SetupTestUtil.h"
#include "codegen/ModuleTree.h"
#include "setup/GenModuleTree.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

const std::filesystem::path kFixtures = std::filesystem::path(CORVANE_FIXTURES_DIR) / "setup";

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (auto pos = text.find(from); pos != std::string::npos;
       pos = text.find(from, pos + to.size())) {
    text.replace(pos, from.size(), to);
  }
  return text;
}

// A package named `name` whose Setup.hs is the template with `main`
// replaced by `mainLine` (kept when empty).
class Package {
 public:
  Package(const std::string& name, const std::string& mainLine) {
    dir_.write(name + ".cabal",
               replaceAll(readFileBytes(kFixtures / "package.cabal"), "@NAME@", name));
    const auto setup = test::runCorvane({"setup-hs"}, dir_.path(), scratch_.path());
    EXPECT_EQ(setup.status, 0);
    std::string text = setup.out;
    if (!mainLine.empty()) {
      const auto at = text.find("\nmain = ");
      text = text.substr(0, at + 1) + mainLine + "\n";
    }
    dir_.write("Setup.hs", text);
  }
  const std::filesystem::path& path() const { return dir_.path(); }
  test::TempDir& dir() { return dir_; }

  test::ProcessResult configure(std::vector<std::string> flags = {},
                                const test::EnvSettings& env = {}) {
    std::vector<std::string> argv{"runghc", "Setup.hs", "configure"};
    argv.insert(argv.end(), flags.begin(), flags.end());
    return test::runProcess(argv, dir_.path(), scratch_.path(), test::ghcSettings(env));
  }
  std::string check() {
    const auto r = test::runProcess({"runghc", (kFixtures / "Check.hs").string()}, dir_.path(),
                                    scratch_.path(), test::ghcSettings());
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }

 private:
  test::TempDir dir_;
  test::TempDir scratch_;
};

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

TEST(CabalConfigure, BindingPackageOfGLib) {
  // The template's own `main`: GLib 2.0 with the overrides file GLib.overrides.
  Package pkg("demo-glib-bindings", "");
  pkg.dir().write("GLib.overrides", "namespace GLib\nignore random_int\n");
  const auto r = pkg.configure({"-O2"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;

  std::vector<std::string> modules{"GI.GLib.Config"};
  const auto tree =
      listModuleTree(genModuleTree("GLib", "2.0", "demo-glib-bindings", "2.0.0", false,
                                   {{"GLib.overrides", "namespace GLib\nignore random_int\n"}})
                         .tree);
  modules.insert(modules.end(), tree.begin(), tree.end());
  EXPECT_EQ(pkg.check(), "exposed: " + joined(modules) + "\nautogen: " + joined(modules) +
                             "\ncpp-options: -DFROM_BRANCH\noptimisation: NoOptimisation\n");
  for (const auto& m : modules) {
    EXPECT_TRUE(std::filesystem::exists(pkg.path() / (replaceAll(m, ".", "/") + ".hs"))) << m;
  }
}

// Further overrides reach corvane through temporary files and carry their
// tag, in UTF-8 whatever the locale, into its messages; a failing corvane
// fails the configure step.
TEST(CabalConfigure, BindingPackageWithFailingOverrides) {
  Package pkg("demo-glib-bindings",
              "main = setupBinding \"GLib\" \"2.0\" \"demo-glib-bindings\" \"2.0.0\" False Nothing "
              "[TaggedOverride \"extra \\233\" \"namespace GLib\\nbogus line\\n\"] (Just \"gen\")");
  const auto r = pkg.configure({}, {{"LC_ALL", "C"}});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Error when parsing overrides file \"extra \xC3\xA9\":Could not understand "
                       "\"bogus line\"."),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists(pkg.path() / "dist/setup-config"));
  EXPECT_FALSE(std::filesystem::exists(pkg.path() / "gen"));
}

TEST(CabalConfigure, CompatibilityPackage) {
  Package pkg("demo-glib-compat",
              "main = setupCompatWrapper \"demo-glib-bindings\" [\"GI.GLib.Old\", \"Top\"]");
  const auto r = pkg.configure({"--enable-optimization=2"});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(pkg.check(),
            "exposed: GI.GLib.Old Top\nautogen: GI.GLib.Old Top\n"
            "cpp-options: -DFROM_BRANCH\noptimisation: NoOptimisation\n");
  EXPECT_TRUE(readFileBytes(pkg.path() / "GI/GLib/Old.hs")
                  .ends_with("import \"demo-glib-bindings\" GI.GLib.Old as X\n"));
  EXPECT_TRUE(std::filesystem::exists(pkg.path() / "Top.hs"));
}

TEST(CabalConfigure, PackageWithoutLibrary) {
  Package pkg("no-lib", "main = setupCompatWrapper \"demo-glib-bindings\" []");
  std::string cabal = readFileBytes(pkg.path() / "no-lib.cabal");
  cabal = cabal.substr(0, cabal.find("library")) +
          "executable tool\n  main-is: Main.hs\n  build-depends: base\n"
          "  default-language: Haskell2010\n";
  pkg.dir().write("no-lib.cabal", cabal);
  const auto r = pkg.configure();
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("This package has no library section"), std::string::npos) << r.err;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
