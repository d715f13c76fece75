// The namespace driver and the type generators on small namespaces: what
// is generated, where, in which order, and what is left out.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generators/module/ModuleTestUtil.h"
#include "load/LoadGIR.h"
#include "naming/NamingTestUtil.h"

namespace corvane {
namespace {

std::string structs(const std::vector<std::string>& names, const std::string& extra = "") {
  std::string out;
  for (const std::string& n : names)
    out += "<record name=\"" + n + "\" c:type=\"X" + n + "\" " + extra + "/>";
  return out;
}

std::string function(const std::string& name, const std::string& symbol,
                     const std::string& extra = "") {
  return "<function name=\"" + name + "\" c:identifier=\"" + symbol + "\" " + extra +
         "><return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>"
         "</function>";
}

TEST(ModuleDriver, EmptyNamespaceHasRootReexportAndCallbacks) {
  const ModuleInfo root = test::generateTree(test::readInlineNamespace(""));
  EXPECT_EQ(test::codeText(root), "import Data.GI.Base\n");
  ASSERT_EQ(root.moduleExports.size(), 1u);
  EXPECT_EQ(root.moduleExports.front(), (Export{ExportModule{}, "Data.GI.Base", {}}));
  ASSERT_EQ(root.submodules.size(), 1u);
  const ModuleInfo* callbacks = test::findModule(root, "Callbacks");
  ASSERT_NE(callbacks, nullptr);
  EXPECT_TRUE(callbacks->moduleCode.empty());
}

TEST(ModuleDriver, TypesTheRuntimeSuppliesAreNeverGenerated) {
  struct Case {
    const char* ns;
    const char* name;
    bool generated;
  };
  const Case cases[] = {
      {"GLib", "List", false},     {"GLib", "SList", false},      {"GLib", "HashTable", false},
      {"GLib", "Array", false},    {"GLib", "Variant", false},    {"GLib", "Error", false},
      {"GLib", "Slist", true},     {"GLib", "Hashtable", true},   {"Foo", "List", true},
      {"GObject", "Value", false}, {"GObject", "Closure", false}, {"GObject", "Values", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ns) + "." + c.name);
    const ModuleInfo root = test::generateTree(test::readInlineNamespace(structs({c.name}), c.ns));
    EXPECT_EQ(test::findModule(root, std::string("Structs.") + c.name) != nullptr, c.generated);
  }
}

TEST(ModuleDriver, SharedModulesHoldTheirItemsInNameOrder) {
  const ModuleInfo root = test::generateTree(test::readInlineNamespace(
      function("zeta", "foo_zeta") + function("alpha", "foo_alpha") +
      function("moved", "foo_moved", "moved-to=\"alpha\"") + function("mid", "foo_mid")));
  const ModuleInfo* functions = test::findModule(root, "Functions");
  ASSERT_NE(functions, nullptr);
  const std::string text = test::codeText(*functions);
  const auto alpha = text.find("-- function alpha\n");
  const auto mid = text.find("-- function mid\n");
  const auto zeta = text.find("-- function zeta\n");
  ASSERT_NE(alpha, std::string::npos);
  ASSERT_NE(mid, std::string::npos);
  ASSERT_NE(zeta, std::string::npos);
  EXPECT_LT(alpha, mid);
  EXPECT_LT(mid, zeta);
  EXPECT_EQ(text.find("moved"), std::string::npos);
}

TEST(ModuleDriver, HiddenStructuresKeepAnEmptyModule) {
  struct Case {
    const char* body;
    const char* module;
    bool empty;
  };
  const Case cases[] = {
      {"<record name=\"WidgetPrivate\" c:type=\"FooWidgetPrivate\"/>", "Structs.WidgetPrivate",
       true},
      {"<record name=\"WidgetPrivate\" c:type=\"FooWidgetPrivate\" corvane-force-visible=\"1\"/>",
       "Structs.WidgetPrivate", false},
      {"<record name=\"WidgetClass\" c:type=\"FooWidgetClass\" "
       "glib:is-gtype-struct-for=\"Widget\"/>",
       "Structs.WidgetClass", true},
      {"<union name=\"DataPrivate\" c:type=\"FooDataPrivate\"/>", "Unions.DataPrivate", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const ModuleInfo root = test::generateTree(test::readInlineNamespace(c.body));
    const ModuleInfo* m = test::findModule(root, c.module);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->moduleCode.empty(), c.empty);
    EXPECT_EQ(m->moduleExports.empty(), c.empty);
  }
}

// A method whose C symbol is also a namespace function's is bound only as
// that function, except in an object; a moved function does not count.
TEST(ModuleDriver, MethodsBoundAsFunctionsAreSkippedOutsideObjects) {
  const std::string method =
      "<method name=\"copy\" c:identifier=\"foo_box_copy\"><return-value "
      "transfer-ownership=\"none\"><type name=\"none\"/></return-value><parameters>"
      "<instance-parameter name=\"self\" transfer-ownership=\"none\"><type name=\"gpointer\"/>"
      "</instance-parameter></parameters></method>";
  struct Case {
    std::string type;
    const char* module;
    std::string function;
    bool generated;
  };
  const std::string record = "<record name=\"Box\" c:type=\"FooBox\">" + method + "</record>";
  const std::string cls = test::gclass("Box", "", method, "glib:fundamental=\"1\"");
  const Case cases[] = {
      {record, "Structs.Box", function("box_copy", "foo_box_copy"), false},
      {record, "Structs.Box", function("box_copy", "foo_box_copy", "moved-to=\"Box.copy\""), true},
      {record, "Structs.Box", function("box_dup", "foo_box_dup"), true},
      {cls, "Objects.Box", function("box_copy", "foo_box_copy"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + c.function);
    const ModuleInfo root = test::generateTree(test::readInlineNamespace(c.type + c.function));
    const ModuleInfo* m = test::findModule(root, c.module);
    ASSERT_NE(m, nullptr);
    // The wrappers are not what is checked: a method that is generated
    // leaves either its binding or its error comment.
    const std::string text = test::codeText(*m);
    const bool attempted = text.find("Box::copy") != std::string::npos;
    EXPECT_EQ(attempted, c.generated) << text;
  }
}

// An interface that descends from GObject.Object but has no get-type
// function cannot be bound; its module holds the error, and the rest of the
// namespace is generated.
TEST(ModuleDriver, GObjectInterfaceWithoutTypeHoldsItsError) {
  const GIRInfo gobject = test::readFixtureNamespace("GObject-2.0.gir");
  const ModuleInfo root =
      test::generateTree(test::readInlineNamespace(
                             "<interface name=\"Broken\" c:type=\"FooBroken\">"
                             "<prerequisite name=\"GObject.Object\"/></interface>" +
                             test::ginterface("Fine", "<prerequisite name=\"GObject.Object\"/>")),
                         {gobject});
  const ModuleInfo* broken = test::findModule(root, "Interfaces.Broken");
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(test::codeText(*broken),
            "-- XXX Could not generate interface Broken\n"
            "-- Bad introspection data: GObject derived interface without a type!\n");
  EXPECT_TRUE(broken->moduleExports.empty());
  const ModuleInfo* fine = test::findModule(root, "Interfaces.Fine");
  ASSERT_NE(fine, nullptr);
  EXPECT_NE(test::codeText(*fine).find("instance B.Types.GObject Fine"), std::string::npos);
}

// The parents of a GObject interface: its GObject-derived prerequisites,
// each followed by its ancestors, each type once at its first place; a
// prerequisite that does not descend from GObject.Object is left out.
TEST(ModuleDriver, InterfaceParentsAreTheGObjectPrerequisitesWithTheirAncestors) {
  const GIRInfo gobject = test::readFixtureNamespace("GObject-2.0.gir");
  const ModuleInfo root = test::generateTree(
      test::readInlineNamespace(
          test::gclass("Widget", "GObject.Object") + test::ginterface("Plain") +
          test::ginterface("Both",
                           "<prerequisite name=\"Widget\"/><prerequisite name=\"Plain\"/>"
                           "<prerequisite name=\"GObject.Object\"/>")),
      {gobject});
  const ModuleInfo* both = test::findModule(root, "Interfaces.Both");
  ASSERT_NE(both, nullptr);
  EXPECT_NE(test::codeText(*both).find(
                "type instance O.ParentTypes Both = '[Foo.Widget.Widget, GObject.Object.Object]\n"),
            std::string::npos)
      << test::codeText(*both);
}

// A flags type keeps the first of several members with one name; an
// enumeration keeps them all.
TEST(ModuleDriver, FlagsDropRepeatedMemberNames) {
  const std::string members =
      "<member name=\"read\" value=\"1\" c:identifier=\"FOO_READ\"/>"
      "<member name=\"read\" value=\"2\" c:identifier=\"FOO_READ_AGAIN\"/>"
      "<member name=\"write\" value=\"4\" c:identifier=\"FOO_WRITE\"/>";
  const ModuleInfo root = test::generateTree(test::readInlineNamespace(
      "<bitfield name=\"Mode\" c:type=\"FooMode\">" + members + "</bitfield>" +
      "<enumeration name=\"Kind\" c:type=\"FooKind\">" + members + "</enumeration>"));
  const ModuleInfo* flags = test::findModule(root, "Flags");
  const ModuleInfo* enums = test::findModule(root, "Enums");
  ASSERT_NE(flags, nullptr);
  ASSERT_NE(enums, nullptr);
  // The enumeration's generator meets the second member and reports it; the
  // flags type's never sees it.
  EXPECT_EQ(test::codeText(*flags).find("Skipped member"), std::string::npos);
  EXPECT_NE(test::codeText(*enums).find("Skipped member read"), std::string::npos);
}

// A callback type declared inside a structure field is generated in the
// callbacks module like a top-level one.
TEST(ModuleDriver, CallbacksOfStructureFieldsGoToTheCallbacksModule) {
  const ModuleInfo root = test::generateTree(test::readInlineNamespace(
      "<record name=\"Vtable\" c:type=\"FooVtable\"><field name=\"run\">"
      "<callback name=\"run\"><return-value transfer-ownership=\"none\"><type name=\"none\"/>"
      "</return-value></callback></field></record>"));
  const ModuleInfo* callbacks = test::findModule(root, "Callbacks");
  ASSERT_NE(callbacks, nullptr);
  EXPECT_NE(test::codeText(*callbacks).find("VtableRunFieldCallback"), std::string::npos)
      << test::codeText(*callbacks);
}

// Constants whose name starts with no upper-case letter are renamed "C'…":
// they take their place in name order among the others, and one renamed
// onto the name of another wins over it, as the later one in name order.
TEST(ModuleDriver, RenamedConstantsTakeTheirPlaceInNameOrder) {
  const auto constant = [](const std::string& name, const std::string& value) {
    return "<constant name=\"" + name + "\" value=\"" + value +
           "\" c:type=\"FOO_C\"><type name=\"gint\" c:type=\"gint\"/></constant>";
  };
  const ModuleInfo root = test::generateTree(test::readInlineNamespace(
      constant("Zed", "1") + constant("answer", "42") + constant("C'answer", "7") +
      constant("Able", "2") + constant("beta", "3")));
  const ModuleInfo* constants = test::findModule(root, "Constants");
  ASSERT_NE(constants, nullptr);
  const std::string text = test::codeText(*constants);
  std::vector<std::string> patterns;
  for (std::size_t at = text.find("pattern "); at != std::string::npos;
       at = text.find("pattern ", at + 1)) {
    patterns.push_back(text.substr(at, text.find('\n', at) - at));
  }
  const std::vector<std::string> expected = {
      "pattern Able = 2 :: Int32",
      "pattern C'answer = 42 :: Int32",
      "pattern C'beta = 3 :: Int32",
      "pattern Zed = 1 :: Int32",
  };
  EXPECT_EQ(patterns, expected) << text;
}

// Every module of the tree as its file text, by module path.
void treeTexts(const ModuleInfo& m, const ModuleTable& table, const std::string& path,
               std::map<std::string, std::string>& out) {
  out[path] = moduleFileText(m, table) + "\n--boot--\n" + bootFileText(m);
  for (const auto& [key, sub] : m.submodules) treeTexts(sub, table, path + "." + key, out);
}

std::map<std::string, std::string> treeTexts(const ModuleInfo& root) {
  std::map<std::string, std::string> out;
  treeTexts(root, buildModuleTable(root), "", out);
  return out;
}

// Loaded APIs that the loader prepared (fixed up in place, with the
// callbacks of the own structures' fields) give the tree that the raw ones
// give; the driver then generates from them as they are. Gio has renamed
// constants, callbacks with user data, closures and interfaces with
// properties.
TEST(ModuleDriver, PreparedLoadedAPIsGiveTheSameTree) {
  auto [info, deps] = loadGIRInfo(false, "Gio", std::string("2.0"), {}, {});
  auto [own, others] = filterAPIsAndDeps(defaultOverrides, std::move(info), std::move(deps));
  APIMap raw = std::move(others);
  for (const auto& [name, api] : own) raw.insert_or_assign(name, api);
  auto prepared = std::make_shared<APIMap>(raw);
  prepareLoadedAPIs(*prepared, own);
  ASSERT_NE(show(*prepared), show(raw));
  const Config config{"Gio", "2.0", "gi-gio", "2.0.0", false, nullptr};
  const auto generate = [&](std::shared_ptr<const APIMap> loaded) {
    return genCode(config, std::move(loaded), toModulePath("Gio"),
                   [&](CodeGen& cg) { genModule(cg, own); });
  };
  const std::map<std::string, std::string> expected =
      treeTexts(generate(std::make_shared<const APIMap>(std::move(raw))));
  const std::map<std::string, std::string> actual = treeTexts(generate(prepared));
  ASSERT_EQ(actual.size(), expected.size());
  for (const auto& [path, text] : expected) {
    SCOPED_TRACE(path);
    const auto it = actual.find(path);
    ASSERT_NE(it, actual.end());
    EXPECT_EQ(it->second, text);
  }
}

}  // namespace
}  // namespace corvane
