// The modules generated for the fixture namespace, compared with their
// golden texts (CORVANE_UPDATE_GOLDEN=1 rewrites them).
#include "generators/module/ModuleTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// Generates the fixture namespace once, with GObject as its dependency, and compares the text of
// each module listed in a table with a stored file. A module that is not in the table is not
// compared, so new coverage needs a row here and a golden file.
struct Case {
  const char* module;  // below the namespace's root; "" for the root
  const char* what;
};

// The second text appears only in the failure trace and does not affect the comparison.
const Case kCases[] = {
    {"", "the root module re-exports the run-time library"},
    {"Objects.Button", "a GObject class with a parent and two interfaces, inherited methods"},
    {"Objects.Widget", "a method whose instance may be NULL"},
    {"Objects.Node", "a non-GObject class with GValue getter and setter"},
    {"Objects.Token", "a non-GObject class with a getter only"},
    {"Objects.Leaf", "a subclass of a fundamental type counts references as its parent does"},
    {"Interfaces.Activatable", "a GObject interface"},
    {"Interfaces.Buildable", "a non-GObject interface"},
    {"Structs.Rect", "a boxed structure with a failed method and one bound as a function"},
    {"Structs.Point", "a non-boxed structure"},
    {"Structs.Settings", "a structure holding C's bool: no size, no offsets from the bool on"},
    {"Structs.ButtonPrivate", "a hidden private structure: an empty module"},
    {"Structs.ButtonClass", "a class structure: an empty module"},
    {"Unions.Data", "a union"},
    {"Functions", "a good, a moved and an unresolvable function, in name order"},
    {"Callbacks", "the callbacks module exists without callbacks"},
};

TEST(ModuleGolden, FixtureNamespace) {
  const GIRInfo gobject = test::readFixtureNamespace("GObject-2.0.gir");
  const GIRInfo fixture = test::readFixtureNamespace("Fixture-1.0.gir");
  const ModuleInfo root = test::generateTree(fixture, {gobject});
  // Built from the whole tree before the loop, since the same table serves the text of each
  // module.
  const ModuleTable table = buildModuleTable(root);
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.module) + ": " + c.what);
    const ModuleInfo* m = test::findModule(root, c.module);
    ASSERT_NE(m, nullptr);
    // The root's empty path would leave no file name, so it becomes module/Fixture.hs;
    // Objects.Button gives module/Objects.Button.hs.
    const std::string file = "module/" + (*c.module ? std::string(c.module) : "Fixture");
    test::expectGolden(file + ".hs", moduleFileText(*m, table));
    // A boot file is compared only for a module that has boot code.
    if (!m->bootCode.empty()) test::expectGolden(file + ".hs-boot", bootFileText(*m));
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
