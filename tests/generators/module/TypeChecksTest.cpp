// GHC's type check of generated namespaces against the stand-in of the
// run-time library (TypeCheckHarness.h): the harness reports each error
// with its module, line and message, and the fixture namespaces pass.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HaskellParse.h"
#include "ModuleTestUtil.h"
#include "TypeCheckHarness.h"
#include "codegen/ModuleTree.h"
#include "setup/ConfigModule.h"

namespace corvane {
namespace {

std::vector<test::ModuleText> namespaceFiles(const std::string& ns, const ModuleInfo& root) {
  std::vector<test::ModuleText> texts = test::moduleTexts(root);
  texts.push_back(
      {"GI/" + ns + "/Config.hs", configModuleText(ns, std::nullopt, listModuleTree(root))});
  return texts;
}

// A module as generated modules begin: the fixed import block of the
// run-time library's modules, then the body.
std::string moduleText(const std::string& name, const std::string& body) {
  return "module " + name +
         " where\n\nimport Data.GI.Base.ShortPrelude\nimport qualified Data.GI.Base.ShortPrelude "
         "as SP\nimport qualified Data.GI.Base.ManagedPtr as B.ManagedPtr\nimport qualified "
         "Prelude as P\n\n" +
         body;
}

TEST(TypeCheckHarness, ReportsTheModuleLineAndMessageOfAnErrorAndPassesItsNearMiss) {
  // A wrapper that hands C the wrong pointer type, only where the
  // overloading guard is on, and its sound twin.
  const std::string wrong =
      "data Foo\n"
      "foreign import ccall \"take_int\" take_int :: Ptr Int32 -> IO ()\n"
      "#if defined(ENABLE_OVERLOADING)\n"
      "takeFoo :: Ptr Foo -> IO ()\n"
      "takeFoo p = take_int p\n"
      "#endif\n";
  const std::string right =
      "data Foo\n"
      "foreign import ccall \"take_int\" take_int :: Ptr Int32 -> IO ()\n"
      "takeFoo :: Ptr Foo -> IO ()\n"
      "takeFoo p = take_int (P.undefined p)\n";
  const auto prelude =
      "#if (MIN_VERSION_corvane_overloading(1,0,0) && "
      "!defined(__HADDOCK_VERSION__))\n#define ENABLE_OVERLOADING\n#endif\n";
  {
    test::TempDir dir;
    const std::string found =
        test::typeCheck({{"GI/Bad/Mod.hs", prelude + moduleText("GI.Bad.Mod", wrong)}}, dir.path());
    // The module text's line 15 is the call.
    EXPECT_NE(found.find("(overloading on) GI/Bad/Mod.hs:15: "), std::string::npos) << found;
    EXPECT_NE(found.find("Couldn't match type"), std::string::npos) << found;
    EXPECT_EQ(found.find("(overloading off)"), std::string::npos) << found;
  }
  test::TempDir dir;
  EXPECT_EQ("", test::typeCheck({{"GI/Bad/Mod.hs", prelude + moduleText("GI.Bad.Mod", right)}},
                                dir.path()));
}

TEST(TypeChecks, FixtureNamespacesPassGhcsTypeCheck) {
  const GIRInfo gobject = test::readFixtureNamespace("GObject-2.0.gir");
  std::vector<test::ModuleText> texts = namespaceFiles("GObject", test::generateTree(gobject));
  const std::vector<test::ModuleText> fixture = namespaceFiles(
      "Fixture", test::generateTree(test::readFixtureNamespace("Fixture-1.0.gir"), {gobject}));
  texts.insert(texts.end(), fixture.begin(), fixture.end());
  test::TempDir dir;
  EXPECT_EQ("", test::typeCheck(texts, dir.path()));
}

}  // namespace
}  // namespace corvane
