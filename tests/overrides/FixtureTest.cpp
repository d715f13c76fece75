// The fixture every-directive.overrides: what it parses to, and what its
// edit rules and filter rules do to the namespace they are written for.
#include <gtest/gtest.h>

#include "OverridesTestUtil.h"
#include "load/LoadGIR.h"
#include "overrides/Filter.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

const std::filesystem::path kDir = std::filesystem::path(CORVANE_FIXTURES_DIR) / "overrides";

// Parsed from the fixture directory, where its include is found.
Overrides fixtureOverrides() {
  test::ScopedCwd cwd(kDir);
  return test::parseOk(utf8ReadFile("every-directive.overrides"));
}

GIRPath path(std::vector<GIRNodeSpec> specs) {
  return specs;
}
GIRNodeSpec typed(const std::string& element, GIRNameTag tag) {
  return GIRTypedName{element, std::move(tag)};
}
GIRNameTag plain(const std::string& n) {
  return GIRPlainName{n};
}

TEST(OverridesFixture, EveryDirectiveParsesToTheExpectedRecord) {
  Overrides expected;
  expected.ignoredElems[Name{"GObject", "Binding"}] = {"unbind"};
  expected.sealedStructs = {Name{"GObject", "EnumValue"}};
  AllocationInfo alloc;
  alloc.allocCopy = AllocationOp::known("corvane_enum_value_copy");
  alloc.allocFree = AllocationOp::known("g_free");
  expected.allocInfo[Name{"GObject", "EnumValue"}] = alloc;
  expected.pkgConfigMap["gobject"] = "gobject-2.0";
  expected.cabalPkgVersion = "2.0.31";
  expected.nsChooseVersion = {{"GLib", "2.0"}, {"GObject", "2.0"}};
  expected.onlineDocsMap["GObject"] = "https://docs.gtk.org/gobject/";
  const GIRNodeSpec ns = typed("namespace", plain("GObject"));
  const GIRNodeSpec binding = typed("class", plain("Binding"));
  expected.girFixups = {
      GIRAddNode{path({ns, binding}), xmlLocalName("implements")},
      GIRSetAttr{{path({ns, typed("class", GIRRegex{"^Bind"}), GIRType{"implements"}}),
                  xmlLocalName("name")},
                 "TypePlugin"},
      GIRDeleteAttr{path({ns, binding, typed("method", plain("get_target_property"))}),
                    xmlLocalName("introspectable")},
      GIRDeleteNode{path({ns, typed("function", plain("type_name"))})},
  };
  EXPECT_EQ(show(expected), show(fixtureOverrides()));
}

// The fixture namespace, loaded from the fixture directory with `rules`.
std::pair<GIRInfo, std::vector<GIRInfo>> loadFixture(const std::vector<GIRRule>& rules) {
  return loadGIRInfo(false, "GObject", "2.0", {(kDir / "gir").string()}, rules);
}

const API* find(const GIRInfo& info, const std::string& name) {
  for (const auto& [n, api] : info.girAPIs) {
    if (n == Name{"GObject", name}) return &api;
  }
  return nullptr;
}

std::string apiNames(const GIRInfo& info) {
  std::string out;
  for (const auto& [n, api] : info.girAPIs) out += (out.empty() ? "" : ",") + n.name;
  return out;
}

std::string methodNames(const std::vector<Method>& ms) {
  std::string out;
  for (const Method& m : ms) out += (out.empty() ? "" : ",") + m.methodName.name;
  return out;
}

// What the fixture reads as without any rule: the baseline the next tests
// compare against.
TEST(OverridesFixture, WithoutRulesTheFixtureReadsAsWritten) {
  const auto [info, deps] = loadFixture({});
  EXPECT_EQ("Binding,EnumValue,signal_name,type_name", apiNames(info));
  const Object& binding = find(info, "Binding")->as<APIObject>()->object;
  EXPECT_TRUE(binding.objInterfaces.empty());
  EXPECT_EQ("get_source_property,unbind", methodNames(binding.objMethods));
}

TEST(OverridesFixture, EditRulesChangeWhatIsLoaded) {
  const auto [info, deps] = loadFixture(fixtureOverrides().girFixups);
  // delete-node removed a function.
  EXPECT_EQ("Binding,EnumValue,signal_name", apiNames(info));
  const Object& binding = find(info, "Binding")->as<APIObject>()->object;
  // add-node added an "implements" element, and set-attr, through a
  // regular-expression path, gave it its name.
  EXPECT_EQ((std::vector<Name>{Name{"GObject", "TypePlugin"}}), binding.objInterfaces);
  // delete-attr made a non-introspectable method introspectable.
  EXPECT_EQ("get_source_property,get_target_property,unbind", methodNames(binding.objMethods));
  // The rules name the GObject namespace only: GLib reads as installed.
  ASSERT_EQ(1u, deps.size());
  EXPECT_EQ("GLib", deps[0].girNSName);
  EXPECT_FALSE(deps[0].girAPIs.empty());
}

TEST(OverridesFixture, FilterRulesApplyToTheLoadedNamespace) {
  const Overrides ovs = fixtureOverrides();
  auto [info, deps] = loadFixture(ovs.girFixups);
  const std::size_t glibAPIs = deps[0].girAPIs.size();
  const auto [mainAPIs, depAPIs] = filterAPIsAndDeps(ovs, std::move(info), std::move(deps));
  EXPECT_EQ(3u, mainAPIs.size());
  EXPECT_GT(depAPIs.size(), glibAPIs / 2);
  const Object& binding = mainAPIs.at(Name{"GObject", "Binding"}).as<APIObject>()->object;
  EXPECT_EQ("get_source_property,get_target_property", methodNames(binding.objMethods));
  const Struct& value = mainAPIs.at(Name{"GObject", "EnumValue"}).as<APIStruct>()->struct_;
  EXPECT_TRUE(value.structFields.empty());
  EXPECT_EQ(
      "AllocationInfo {allocCalloc = AllocationOpUnknown, allocCopy = AllocationOp "
      "\"corvane_enum_value_copy\", allocFree = AllocationOp \"g_free\"}",
      show(value.structAllocationInfo));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
