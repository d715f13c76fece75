#include <gtest/gtest.h>

#include "SetupTestUtil.h"
#include "codegen/ModuleFile.h"
#include "codegen/ModuleTree.h"
#include "load/LibGIRepository.h"
#include "setup/GenModuleTree.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

TEST(ParseTaggedOverrides, MergesInTextOrder) {
  const Overrides o = parseTaggedOverrides({
      {"first",
       "pkg-config-name foo first-foo\nnamespace-version Foo 1.0\ncabal-pkg-version 1\n"
       "delete-node Foo@namespace/a\nnamespace Foo\nignore A\n"},
      {"second",
       "pkg-config-name foo second-foo\npkg-config-name bar second-bar\n"
       "namespace-version Foo 2.0\ncabal-pkg-version 2\ndelete-node Foo@namespace/b\n"
       "namespace Foo\nignore B\n"},
  });
  // The earlier text's map entries win; the later package version wins.
  EXPECT_EQ(o.pkgConfigMap,
            (std::map<std::string, std::string>{{"bar", "second-bar"}, {"foo", "first-foo"}}));
  EXPECT_EQ(o.nsChooseVersion.at("Foo"), "1.0");
  EXPECT_EQ(o.cabalPkgVersion, std::optional<std::string>("2"));
  EXPECT_EQ(o.ignoredAPIs, (std::set<Name>{{"Foo", "A"}, {"Foo", "B"}}));
  // Edit rules: the first text's before the second's.
  ASSERT_EQ(o.girFixups.size(), 2u);
  EXPECT_EQ(show(o.girFixups), show(parseTaggedOverrides({{"t",
                                                           "delete-node Foo@namespace/a\n"
                                                           "delete-node Foo@namespace/b\n"}})
                                        .girFixups));

  EXPECT_EQ(show(parseTaggedOverrides({})), show(defaultOverrides));
}

TEST(ParseTaggedOverrides, NamesTheTextThatFails) {
  const std::string msg = test::fatalMessage([] {
    parseTaggedOverrides({{"one.overrides", "namespace Foo\nseal Bar\n"},
                          {"two/two.overrides", "namespace Foo\nfrobnicate\n"},
                          {"three.overrides", "also wrong\n"}});
  });
  EXPECT_EQ(msg,
            "Error when parsing overrides file \"two/two.overrides\":Could not understand "
            "\"frobnicate\".");
}

// Overrides are parsed before anything is loaded: a bad text is reported
// even for a namespace that does not exist.
TEST(GenModuleTree, ParsesOverridesBeforeLoading) {
  const std::string msg = test::fatalMessage([] {
    genModuleTree("NoSuchNamespace", "1.0", "p", "1", false, {{"tag", "nonsense line\n"}});
  });
  EXPECT_TRUE(msg.starts_with("Error when parsing overrides file \"tag\":")) << msg;
}

// The typelib search path is set up first, before a bad overrides text
// stops the run.
TEST(GenModuleTree, SetsUpTheTypelibSearchPathFirst) {
  test::ScopedEnv env("CORVANE_TYPELIB_SEARCH_PATH", "/nonexistent/corvane-typelibs");
  test::fatalMessage([] { genModuleTree("GLib", "2.0", "p", "1", false, {{"t", "bad line\n"}}); });
  EXPECT_EQ(typelibSearchPath().front(), "/nonexistent/corvane-typelibs");
}

TEST(GenModuleTree, RootModuleIsTheNamespace) {
  const ModuleInfo tree =
      genModuleTree("GLib", "2.0", "demo-glib-bindings", "2.0.0", false, {}).tree;
  EXPECT_EQ(tree.modulePath, toModulePath("GLib"));
  EXPECT_EQ(listModuleTree(tree).front(), "GI.GLib");
}

const Function* function(const APIMap& apis, const std::string& ns, const std::string& name) {
  auto it = apis.find(Name{ns, name});
  if (it == apis.end()) return nullptr;
  const auto* f = it->second.as<APIFunction>();
  return f ? &f->function : nullptr;
}

// The edit rules of all texts reach the loader in text order (the second
// text's value is the one left), and the filter applies the merged record.
TEST(GenModuleTree, LoadsWithTheMergedOverrides) {
  const Overrides ovs = parseTaggedOverrides({
      {"a",
       "set-attr GLib@namespace/random_int@function c:identifier from_first\n"
       "namespace GLib\nignore random_double\n"},
      {"b", "set-attr GLib@namespace/random_int@function c:identifier from_second\n"},
  });
  const FilteredAPIs apis = loadFilteredAPIs(false, "GLib", "2.0", ovs);
  const Function* randomInt = function(apis.own, "GLib", "random_int");
  ASSERT_NE(randomInt, nullptr);
  EXPECT_EQ(randomInt->fnSymbol, "from_second");
  EXPECT_EQ(function(apis.own, "GLib", "random_double"), nullptr);
  EXPECT_NE(function(apis.own, "GLib", "random_double_range"), nullptr);
  EXPECT_TRUE(apis.deps.empty());  // GLib includes nothing
}

// The package's name and version, which the caller chooses, reach string
// literals through the documentation links: every one of them is escaped.
TEST(GenModuleTree, PackageNameAndVersionAreEscapedInLiterals) {
  const ModuleInfo tree = genModuleTree("GObject", "2.0", "a\"b\\", "1\"2", false, {}).tree;
  const ModuleTable table = buildModuleTable(tree);
  const std::string escaped = "/package/a\\\"b\\\\-1\\\"2/docs/";
  // The links of methods, of properties and fields, and of signals.
  std::map<std::string, int> links{{"#v:", 0}, {"#g:attr:", 0}, {"#g:signal:", 0}};
  for (const auto& [path, module] : table) {
    const std::string text = moduleFileText(*module, table);
    for (std::size_t pos = 0;
         (pos = text.find("resolvedSymbolURL = ", pos)) != std::string::npos;) {
      const std::size_t end = text.find('\n', pos);
      const std::string line = text.substr(pos, end - pos);
      pos = end;
      EXPECT_NE(line.find(escaped), std::string::npos) << line;
      for (auto& [anchor, count] : links) count += line.find(anchor) != std::string::npos;
    }
  }
  for (const auto& [anchor, count] : links) EXPECT_GT(count, 0) << anchor;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
