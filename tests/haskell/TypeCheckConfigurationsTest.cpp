// The configurations of GHC's type check (tests/GhcTypeCheck.h) read the
// import block they name. A generated module imports, in its newer block,
// every module its older block reaches; GHC's own version macros would make
// every configuration read the block of the installed base, and a check of
// the newer block would then check the older one again without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "GhcTypeCheck.h"
#include "HaskellParse.h"
#include "TestUtil.h"
#include "base/Util.h"
#include "codegen/ModuleFile.h"
#include "codegen/ModuleInfo.h"
#include "codegen/ModulePath.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

TEST(TypeCheckConfigurations, EachReadsTheImportBlockItNames) {
  if (!test::kGhcJudges) GTEST_SKIP() << "GHC's verdicts are the normal build's to give";
  // A imports B, which imports C: A's newer block imports C too. A's text
  // is the generator's, with a use of C that only the newer block allows.
  const ModulePath a = toModulePath("Ns.Objects.A");
  const ModulePath b = toModulePath("Ns.Objects.B");
  const ModulePath c = toModulePath("Ns.Objects.C");
  ModuleInfo root = emptyModule(toModulePath("Ns"));
  ModuleInfo objects = emptyModule(toModulePath("Ns.Objects"));
  ModuleInfo ma = emptyModule(a);
  ma.qualifiedImports.insert(b);
  ModuleInfo mb = emptyModule(b);
  mb.qualifiedImports.insert(c);
  objects.submodules.emplace("A", std::move(ma));
  objects.submodules.emplace("B", std::move(mb));
  objects.submodules.emplace("C", emptyModule(c));
  root.submodules.emplace("Objects", std::move(objects));
  const ModuleTable table = buildModuleTable(root);
  const std::string textA = moduleFileText(*table.find(a)->second, table) +
                            "probe :: ()\nprobe = " + qualifiedModuleName(c) + ".unit\n";

  test::TempDir dir;
  const std::filesystem::path src = dir.path() / "src";
  const std::filesystem::path objectsDir = src / "GI" / "Ns" / "Objects";
  std::filesystem::create_directories(objectsDir);
  utf8WriteFile(objectsDir / "A.hs", textA);
  for (const char* m : {"B", "C"}) {
    const std::string head = std::string("module GI.Ns.Objects.") + m + " where\nunit :: ()\n";
    utf8WriteFile(objectsDir / (std::string(m) + ".hs"), head + "unit = ()\n");
    utf8WriteFile(objectsDir / (std::string(m) + ".hs-boot"), head);
  }
  const std::vector<std::string> modules{"GI.Ns.Objects.A", "GI.Ns.Objects.B", "GI.Ns.Objects.C"};

  for (const char* name : {"on", "off", "on-newer", "off-newer"}) {
    SCOPED_TRACE(name);
    const std::optional<test::TypeCheckConfig> config = test::typeCheckConfigNamed(name);
    ASSERT_TRUE(config.has_value());
    const test::TypeCheckRun run = test::ghcTypeCheck(
        {src}, modules, *config, dir.path() / (std::string("hi-") + name), dir.path() / name, 2);
    if (config->newerImports) {
      EXPECT_EQ(test::describeTypeCheck(run, *config, {src}), "");
    } else {
      // The older block imports B alone: C's name is out of scope, and
      // nothing else fails.
      ASSERT_EQ(run.errors.size(), 1u) << run.output;
      EXPECT_TRUE(run.errors[0].file.ends_with("GI/Ns/Objects/A.hs")) << run.output;
      EXPECT_NE(run.errors[0].message.find("Ns.C.unit"), std::string::npos) << run.output;
    }
  }
  EXPECT_FALSE(test::typeCheckConfigNamed("newer").has_value());
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
