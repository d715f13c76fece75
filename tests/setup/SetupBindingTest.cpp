#include <gtest/gtest.h>

#include "SetupTestUtil.h"
#include "codegen/ModuleInfo.h"
#include "setup/ConfigModule.h"
#include "setup/SetupBinding.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

BindingSpec glibSpec() {
  BindingSpec spec;
  spec.name = "GLib";
  spec.version = "2.0";
  spec.pkgName = "demo-glib-bindings";
  spec.pkgVersion = "2.0.0";
  return spec;
}

// The configure step writes the tree and the configuration module, which
// records the overrides file's lines but not the further texts; the dry
// run, which makes no documentation, lists the same modules with the same
// dependencies and writes nothing.
TEST(SetupBinding, ConfigureWritesWhatTheDryRunLists) {
  test::TempDir dir;
  BindingSpec spec = glibSpec();
  const std::string fileText = "# the package's own\r\nnamespace GLib\nignore random_int\n";
  spec.overridesFile = dir.write("GLib.overrides", fileText);
  spec.extraOverrides = {{"extra", "namespace GLib\nignore random_double\n"}};

  const auto cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const auto [listed, deps, tree] = configureDryRun(spec);
  std::filesystem::current_path(cwd);
  EXPECT_EQ(test::filesBelow(dir.path()), std::vector<std::string>{"GLib.overrides"});
  ASSERT_GE(listed.size(), 2u);
  EXPECT_EQ(listed[0], "GI.GLib.Config");
  EXPECT_EQ(listed[1], "GI.GLib");

  const auto out = dir.path() / "out";
  const ConfiguredBinding configured = configureBinding(spec, false, out);
  const std::vector<std::string>& modules = configured.modules;
  EXPECT_EQ(modules, listed);
  EXPECT_EQ(transitiveModuleDeps(configured.generated.tree), deps);
  const std::vector<std::string> written(modules.begin() + 1, modules.end());
  EXPECT_EQ(
      readFileBytes(out / "GI/GLib/Config.hs"),
      configModuleText("GLib", TaggedOverride{spec.overridesFile->string(), fileText}, written));
  EXPECT_TRUE(std::filesystem::exists(out / "GI/GLib.hs"));
}

// A namespace that cannot name the configuration module stops the run
// before anything is loaded or written.
TEST(SetupBinding, BadNamespaceStopsBeforeWriting) {
  test::TempDir dir;
  BindingSpec spec = glibSpec();
  spec.name = "../GLib";
  const std::string msg =
      test::fatalMessage([&] { configureBinding(spec, false, dir.path() / "out"); });
  EXPECT_NE(msg.find("\"../GLib\""), std::string::npos) << msg;
  EXPECT_TRUE(test::filesBelow(dir.path()).empty());
  test::fatalMessage([&] { configureDryRun(spec); });
}

TEST(SetupBinding, OverridesFileMustBeUtf8) {
  test::TempDir dir;
  BindingSpec spec = glibSpec();
  spec.overridesFile = dir.write("bad.overrides", "namespace GLib\n\xff\n");
  const std::string msg = test::fatalMessage([&] { configureDryRun(spec); });
  EXPECT_NE(msg.find("bad.overrides"), std::string::npos) << msg;
  EXPECT_NE(msg.find("UTF-8"), std::string::npos) << msg;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
