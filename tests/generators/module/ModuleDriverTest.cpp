// The namespace driver and the type generators on small namespaces: what
// is generated, where, in which order, and what is left out.
#include <string>
#include <vector>

#include "generators/module/ModuleTestUtil.h"
#include "naming/NamingTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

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

// The parents of a GObject interface are every type whose members its
// lists offer: its GObject-derived prerequisites, each followed by its
// ancestors, each type once at its first place; then the interfaces a
// class prerequisite implements, and what an interface prerequisite
// requires in turn. A prerequisite that does not descend from
// GObject.Object is left out.
TEST(ModuleDriver, InterfaceParentsAreEveryTypeTheirListsTakeMembersOf) {
  const GIRInfo gobject = test::readFixtureNamespace("GObject-2.0.gir");
  const std::string method =
      "<method name=\"build\" c:identifier=\"foo_buildable_build\"><return-value "
      "transfer-ownership=\"none\"><type name=\"none\"/></return-value><parameters>"
      "<instance-parameter name=\"self\" transfer-ownership=\"none\"><type "
      "name=\"Buildable\"/></instance-parameter></parameters></method>";
  const ModuleInfo root = test::generateTree(
      test::readInlineNamespace(
          test::ginterface("Buildable", "<prerequisite name=\"GObject.Object\"/>" + method) +
          test::gclass("Widget", "GObject.Object", "<implements name=\"Buildable\"/>") +
          test::ginterface("Plain") +
          test::ginterface("Both",
                           "<prerequisite name=\"Widget\"/><prerequisite name=\"Plain\"/>"
                           "<prerequisite name=\"GObject.Object\"/>") +
          test::ginterface("Deep", "<prerequisite name=\"Both\"/>")),
      {gobject});
  const struct {
    const char* module;
    const char* parents;
  } cases[] = {
      {"Interfaces.Both",
       "type instance O.ParentTypes Both = '[Foo.Widget.Widget, GObject.Object.Object, "
       "Foo.Buildable.Buildable]\n"},
      {"Interfaces.Deep",
       "type instance O.ParentTypes Deep = '[Foo.Both.Both, Foo.Widget.Widget, "
       "GObject.Object.Object, Foo.Buildable.Buildable]\n"},
      {"Objects.Widget",
       "type instance O.ParentTypes Widget = '[GObject.Object.Object, Foo.Buildable.Buildable]\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    const ModuleInfo* m = test::findModule(root, c.module);
    ASSERT_NE(m, nullptr);
    EXPECT_NE(test::codeText(*m).find(c.parents), std::string::npos) << test::codeText(*m);
    // The method the lists offer is the implemented interface's.
    EXPECT_NE(test::codeText(*m).find("\"build\" o = Foo.Buildable.BuildableBuildMethodInfo"),
              std::string::npos);
  }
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

// The own items win: over a dependency's item of the same name (here a
// class of a second "Foo" that the own function's argument would otherwise
// resolve to), and over a structure field's callback that takes the name
// of an own callback type.
TEST(ModuleDriver, OwnItemsWinOverDependenciesAndFieldCallbacks) {
  const GIRInfo dep = test::readInlineNamespace(
      "<class name=\"Thing\" c:type=\"FooThing\" parent=\"GObject.Object\" "
      "glib:type-name=\"FooThing\" glib:get-type=\"foo_thing_get_type\"/>");
  const ModuleInfo root = test::generateTree(
      test::readInlineNamespace(
          "<record name=\"Thing\" c:type=\"FooThing\"/>"
          "<function name=\"use\" c:identifier=\"foo_use\"><return-value "
          "transfer-ownership=\"none\"><type name=\"none\"/></return-value><parameters>"
          "<parameter name=\"t\" transfer-ownership=\"none\"><type name=\"Thing\" "
          "c:type=\"FooThing*\"/></parameter></parameters></function>"
          "<record name=\"Vtable\" c:type=\"FooVtable\"><field name=\"run\">"
          "<callback name=\"run\"><return-value transfer-ownership=\"none\"><type "
          "name=\"none\"/></return-value></callback></field></record>"
          "<callback name=\"VtableRunFieldCallback\" c:type=\"FooOwnCallback\"><return-value "
          "transfer-ownership=\"none\"><type name=\"gint\" c:type=\"gint\"/></return-value>"
          "</callback>"),
      {test::readFixtureNamespace("GObject-2.0.gir"), dep});
  const ModuleInfo* functions = test::findModule(root, "Functions");
  ASSERT_NE(functions, nullptr);
  const std::string functionsText = test::codeText(*functions);
  EXPECT_NE(functionsText.find("    Ptr Foo.Thing.Thing ->"), std::string::npos) << functionsText;
  EXPECT_EQ(functionsText.find("IsThing"), std::string::npos) << functionsText;
  const ModuleInfo* callbacks = test::findModule(root, "Callbacks");
  ASSERT_NE(callbacks, nullptr);
  const std::string callbacksText = test::codeText(*callbacks);
  EXPECT_NE(callbacksText.find("type C_VtableRunFieldCallback =\n    IO Int32\n"),
            std::string::npos)
      << callbacksText;
}

// The C typedefs that the namespace and its dependencies declare as
// aliases reach the generators as they do in the command: an integer whose
// C type is a typedef of a pointer, own or a dependency's, is refused, and
// one of a typedef of an integer is bound.
TEST(ModuleDriver, CTypedefsOfEveryLoadedNamespaceReachTheGenerators) {
  const auto alias = [](const std::string& name, const std::string& cType,
                        const std::string& target) {
    return "<alias name=\"" + name + "\" c:type=\"" + cType + "\"><type name=\"" + target +
           "\" c:type=\"" + target + "\"/></alias>";
  };
  const auto takes = [](const std::string& name, const std::string& cType) {
    return "<function name=\"" + name + "\" c:identifier=\"foo_" + name +
           "\"><return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>"
           "<parameters><parameter name=\"v\" transfer-ownership=\"none\"><type name=\"gint\" "
           "c:type=\"" +
           cType + "\"/></parameter></parameters></function>";
  };
  const GIRInfo dep = test::readInlineNamespace(alias("Handle", "BarHandle", "gpointer"), "Bar");
  const ModuleInfo root = test::generateTree(
      test::readInlineNamespace(alias("Handle", "FooHandle", "gpointer") +
                                alias("Count", "FooCount", "gint") + takes("own", "FooHandle") +
                                takes("other", "BarHandle") + takes("count", "FooCount")),
      {dep});
  const ModuleInfo* functions = test::findModule(root, "Functions");
  ASSERT_NE(functions, nullptr);
  const std::string text = test::codeText(*functions);
  for (const char* refused : {"FooHandle", "BarHandle"}) {
    EXPECT_NE(text.find(std::string("disagrees with its C type “") + refused + "”"),
              std::string::npos)
        << refused << "\n"
        << text;
  }
  EXPECT_NE(text.find("foreign import ccall \"foo_count\""), std::string::npos) << text;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
