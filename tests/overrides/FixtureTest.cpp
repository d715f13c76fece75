// The fixture every-directive.overrides: what it parses to, and what its
// edit rules and filter rules do to the namespace they are written for.
#include <gtest/gtest.h>

#include "OverridesTestUtil.h"

namespace corvane {
namespace {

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

}  // namespace
}  // namespace corvane
