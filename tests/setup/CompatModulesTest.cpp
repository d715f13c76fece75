#include <gtest/gtest.h>

#include "SetupTestUtil.h"
#include "corvane/Settings.h"
#include "setup/CompatModules.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// The ten lines of the compatibility module `module` of the package
// "newpkg", written out here as a user reads them.
std::string tenLines(const std::string& module) {
  const std::string link =
      std::string("[newpkg](") + settings::packageRepositoryUrl + "/package/newpkg)";
  return "{-# LANGUAGE PackageImports #-}\n"
         "{- | This is a backwards-compatibility module re-exporting the contents of the \n" +
         module + " module in the " + link +
         " package.\n"
         "\n"
         "The link below will take you to the relevant entry in the " +
         link +
         " documentation.\n"
         "-}\n"
         "module " +
         module +
         " (\n"
         "  module X) where\n"
         "\n"
         "import \"newpkg\" " +
         module + " as X\n";
}

TEST(CompatModules, TheTenLines) {
  EXPECT_EQ(compatModuleText("newpkg", "A.B"), tenLines("A.B"));
}

// The provider's name is a string literal in the import and stays inside
// the block comment of the header.
TEST(CompatModules, ProviderNameIsEscaped) {
  const std::string text = compatModuleText("odd\"pkg-}\n", "A");
  EXPECT_NE(text.find("import \"odd\\\"pkg-}\\n\" A as X\n"), std::string::npos) << text;
  // The only comment end is the header's own, right before the module
  // clause.
  const auto body = text.find("{- |");
  EXPECT_EQ(text.find("-}", body), text.find("module A (") - 3) << text;
}

TEST(CompatModules, FilesFollowTheModuleNames) {
  test::TempDir dir;
  dir.write("A/B/C.hs", "stale");
  writeCompatModules(dir.path(), "newpkg", {"Foo", "A.B.C", "A.D"});
  EXPECT_EQ(test::filesBelow(dir.path()),
            (std::vector<std::string>{"A/B/C.hs", "A/D.hs", "Foo.hs"}));
  EXPECT_EQ(readFileBytes(dir.path() / "A/B/C.hs"), tenLines("A.B.C"));
  EXPECT_EQ(readFileBytes(dir.path() / "Foo.hs"), tenLines("Foo"));
  // Again: the same files with the same content.
  writeCompatModules(dir.path(), "newpkg", {"Foo", "A.B.C", "A.D"});
  EXPECT_EQ(readFileBytes(dir.path() / "A/D.hs"), tenLines("A.D"));

  test::TempDir empty;
  writeCompatModules(empty.path(), "newpkg", {});
  EXPECT_TRUE(test::filesBelow(empty.path()).empty());
}

// A name that is not a dotted list of module name components would write
// outside the directory or put lines into the module text; nothing is
// written, not even the valid names before it.
TEST(CompatModules, RejectsMalformedNamesBeforeWriting) {
  for (const std::string bad :
       {".A", "..x", "A..B", "A.", "", "A/B", "A.../x", "A\nimport B", "a.B", "A.b c"}) {
    SCOPED_TRACE(bad);
    test::TempDir dir;
    const std::string msg = test::fatalMessage([&] {
      writeCompatModules(dir.path(), "p", {"Good.Name", bad});
    });
    EXPECT_NE(msg.find("compatibility module " + quoteText(bad)), std::string::npos) << msg;
    EXPECT_TRUE(test::filesBelow(dir.path()).empty());
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
