/*
 * Checks which generated Haskell module an API item belongs to, and how code being generated in
 * one module refers to names defined in another. The fixture is parsed from GIR text into an API
 * map, and a generator is then placed in a chosen module of that map. A reference has two results,
 * and the tests compare both: the text returned, and the imports and namespace dependencies
 * recorded in the generator's module info. That record grows with the calls made on one generator,
 * so the order of calls within a test matters to its later expectations.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "codegen/FateTable.h"
#include "naming/NamingTestUtil.h"
#include "naming/SymbolNaming.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::gclass;
using testing::ElementsAre;
using testing::HasSubstr;

// The Gtk items differ in kind because the kind decides the module. The names "gadget", "foo" and
// "State_flags" are stored in a form that normalizing changes, so a test can tell the stored name
// from the generated one.
std::shared_ptr<const APIMap> loaded() {
  test::APIs apis = test::readAPIs(
      gclass("Window", "") + gclass("Button", "", test::gsignal("clicked")) + gclass("gadget", "") +
          "<function name=\"init\" c:identifier=\"gtk_init\"><return-value "
          "transfer-ownership=\"none\"><type name=\"none\"/></return-value></function>"
          "<constant name=\"foo\" value=\"1\" c:type=\"GTK_FOO\"><type name=\"gint\"/></constant>"
          "<enumeration name=\"Orientation\" c:type=\"GtkOrientation\"/>"
          "<bitfield name=\"State_flags\" c:type=\"GtkStateFlags\"/>"
          "<callback name=\"TickCallback\"><return-value transfer-ownership=\"none\">"
          "<type name=\"none\"/></return-value></callback>"
          "<interface name=\"Buildable\" glib:type-name=\"GtkBuildable\" "
          "glib:get-type=\"gtk_buildable_get_type\"/>"
          "<record name=\"Border\" c:type=\"GtkBorder\"/>",
      "Gtk");
  // The Gtk map is handed in as the one to merge into, so the result holds both namespaces. Object
  // and Value give the tests something to refer to outside Gtk.
  apis = test::readAPIs(gclass("Object", "") + "<union name=\"Value\" c:type=\"GValue\"/>",
                        "GObject", {}, std::move(apis));
  return std::make_shared<const APIMap>(std::move(apis));
}

// The module is named without the "GI" root, as recorded imports are. Each generator gets a map of
// its own from a new loaded() call, so an API that a test passes in from its own map equals the
// generator's entry in content but is a different object.
CodeGen genIn(const std::string& module) {
  const auto config = makeCodeGenConfig(
      Config{"Gtk", "3.0", "demo-gtk-bindings", "3.0.9", false, nullptr}, loaded());
  // Every item is written: the fixture has none that the driver refuses.
  return CodeGen(config, toModulePath(module), std::make_shared<const FateTable>("Gtk"));
}

TEST(QualifiedNames, ModuleLocations) {
  const auto apis = loaded();
  struct Case {
    Name name;
    std::string module;
    Name normalized;
  };
  // Classes, interfaces, records and unions have a module each, named after the normalized item:
  // "gadget" lives in GI.Gtk.Objects.Gadget. Functions, constants, enumerations, flags and
  // callbacks share one module per namespace, so their own names do not appear in the path.
  const Case cases[] = {
      {{"Gtk", "Window"}, "GI.Gtk.Objects.Window", {"Gtk", "Window"}},
      {{"Gtk", "gadget"}, "GI.Gtk.Objects.Gadget", {"Gtk", "Gadget"}},
      {{"Gtk", "init"}, "GI.Gtk.Functions", {"Gtk", "init"}},
      {{"Gtk", "foo"}, "GI.Gtk.Constants", {"Gtk", "Foo"}},
      {{"Gtk", "Orientation"}, "GI.Gtk.Enums", {"Gtk", "Orientation"}},
      {{"Gtk", "State_flags"}, "GI.Gtk.Flags", {"Gtk", "StateFlags"}},
      {{"Gtk", "TickCallback"}, "GI.Gtk.Callbacks", {"Gtk", "TickCallback"}},
      {{"Gtk", "Buildable"}, "GI.Gtk.Interfaces.Buildable", {"Gtk", "Buildable"}},
      {{"Gtk", "Border"}, "GI.Gtk.Structs.Border", {"Gtk", "Border"}},
      {{"GObject", "Value"}, "GI.GObject.Unions.Value", {"GObject", "Value"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    const API& api = apis->at(c.name);
    const ModulePath full = moduleLocation(c.name, api);
    EXPECT_EQ(c.module, dotModulePath(full));
    EXPECT_EQ(c.module, dottedModuleLocation(c.name, api));
    // The qualified references use the same path without the root.
    EXPECT_EQ(toModulePath("GI") + toModulePath(c.name.namespace_) + submoduleLocation(c.name, api),
              full);
    EXPECT_EQ(c.normalized, normalizedAPIName(api, c.name));
  }
}

TEST(QualifiedNames, DottedLocationSplitsLikeThePath) {
  // The dotted form is built without the path; names and namespaces with
  // dots or empty pieces must still come out as the path's components.
  const auto apis = loaded();
  const API& object = apis->at(Name{"Gtk", "Window"});
  const API& function = apis->at(Name{"Gtk", "init"});
  const Name names[] = {{"Gtk", "a.b"}, {"gtk.x", "w"}, {"Gtk", "a..b."}, {"", "x"}, {"Gtk", "_9"}};
  // Each name is tried as a class, whose name becomes the last component, and as a function, where
  // only the namespace varies the path.
  for (const Name& n : names) {
    SCOPED_TRACE(n.namespace_ + " " + n.name);
    EXPECT_EQ(dotModulePath(moduleLocation(n, object)), dottedModuleLocation(n, object));
    EXPECT_EQ(dotModulePath(moduleLocation(n, function)), dottedModuleLocation(n, function));
  }
  // A dot cannot stand in the type's name, which is also its module's.
  EXPECT_EQ("GI.Gtk.Objects.A_b", dottedModuleLocation(Name{"Gtk", "a.b"}, object));
}

TEST(QualifiedNames, BareInTheOwnModuleImportedElsewhere) {
  const auto apis = loaded();
  const Name window{"Gtk", "Window"};
  CodeGen own = genIn("Gtk.Objects.Window");
  EXPECT_EQ("Window", qualifiedAPI(own, apis->at(window), window));
  EXPECT_EQ("IsWindow", classConstraint(own, window));
  EXPECT_EQ("toWindow", safeCast(own, window));
  EXPECT_TRUE(own.moduleInfo().qualifiedImports.empty());
  EXPECT_TRUE(own.moduleInfo().moduleDeps.empty());

  CodeGen other = genIn("Gtk.Objects.Button");
  // The qualifier leaves out the kind: the module Gtk.Objects.Window is referred to as Gtk.Window,
  // followed by the symbol. The recorded import keeps the full path, and three references to that
  // module still leave one import.
  EXPECT_EQ("Gtk.Window.Window", qualifiedAPI(other, apis->at(window), window));
  EXPECT_EQ("Gtk.Window.IsWindow", classConstraint(other, window));
  EXPECT_EQ("Gtk.Window.IsWindow", typeConstraint(other, interfaceType("Gtk", "Window")));
  EXPECT_THAT(other.moduleInfo().qualifiedImports, ElementsAre(toModulePath("Gtk.Objects.Window")));
  EXPECT_TRUE(other.moduleInfo().moduleDeps.empty());

  // Functions keep their names, constants get an upper-case first letter;
  // "Is" keeps the stored case, the cast function does not.
  const Name init{"Gtk", "init"}, foo{"Gtk", "foo"}, gadget{"Gtk", "gadget"};
  EXPECT_EQ("Gtk.Functions.init", qualifiedAPI(other, apis->at(init), init));
  EXPECT_EQ("Gtk.Constants.Foo", qualifiedAPI(other, apis->at(foo), foo));
  EXPECT_EQ("Gtk.Gadget.Isgadget", classConstraint(other, gadget));
  EXPECT_EQ("Gtk.Gadget.toGadget", safeCast(other, gadget));
  EXPECT_EQ("Gtk.Gadget.any_Symbol", qualifiedSymbol(other, "any_Symbol", gadget));
  // The imports come out sorted by path, not in the order of use: Window was referred to first but
  // is listed last.
  EXPECT_THAT(other.moduleInfo().qualifiedImports,
              ElementsAre(toModulePath("Gtk.Constants"), toModulePath("Gtk.Functions"),
                          toModulePath("Gtk.Objects.Gadget"), toModulePath("Gtk.Objects.Window")));
}

TEST(QualifiedNames, RepeatedReferencesFollowTheItemAndTheLoadedMap) {
  // Locations are remembered per generation; every reference must still
  // record its import, and an item given in place of the loaded one, or
  // another loaded map, must not be answered from what was remembered.
  const auto apis = loaded();
  const Name window{"Gtk", "Window"}, init{"Gtk", "init"};
  CodeGen cg = genIn("Gtk.Objects.Button");
  // The error ends the action after its reference was made, and the import recorded inside is
  // dropped with it. The same reference below must therefore record the import again, even if its
  // location is already remembered.
  cg.handleCGExc([](const CGError&) {},
                 [&] {
                   EXPECT_EQ("Gtk.Window.Window", qualifiedAPI(cg, apis->at(window), window));
                   badIntroError("dropped");
                 });
  EXPECT_TRUE(cg.moduleInfo().qualifiedImports.empty());
  EXPECT_EQ("Gtk.Window.Window", qualifiedAPI(cg, apis->at(window), window));
  EXPECT_THAT(cg.moduleInfo().qualifiedImports, ElementsAre(toModulePath("Gtk.Objects.Window")));

  // The kind comes from the API passed in, not from the map's entry for the name: Window with a
  // function's API lands in Gtk.Functions. In the same way "extra", which the map does not hold,
  // is placed by the class API given with it.
  EXPECT_EQ("Gtk.Functions.Window", qualifiedAPI(cg, apis->at(init), window));
  const Name extra{"Gtk", "extra"};
  EXPECT_EQ("Gtk.Extra.Extra", qualifiedAPI(cg, apis->at(window), extra));
  EXPECT_EQ("Gtk.Window.Window", qualifiedAPI(cg, apis->at(window), window));

  auto asStruct = std::make_shared<APIMap>(*apis);
  asStruct->insert_or_assign(window, apis->at(Name{"Gtk", "Border"}));
  // Within this call Window is a record. The text cannot show that, since the qualifier omits the
  // kind and is Gtk.Window either way. Only the import of Gtk.Structs.Window in the final list
  // proves that the replaced map was consulted.
  cg.recurseWithAPIs(asStruct, [&] {
    EXPECT_EQ("Gtk.Window.IsWindow", classConstraint(cg, window));
    EXPECT_EQ("Gtk.Window.Window", qualifiedAPI(cg, asStruct->at(window), window));
  });
  EXPECT_EQ("Gtk.Window.IsWindow", classConstraint(cg, window));
  EXPECT_THAT(cg.moduleInfo().qualifiedImports,
              ElementsAre(toModulePath("Gtk.Functions"), toModulePath("Gtk.Objects.Extra"),
                          toModulePath("Gtk.Objects.Window"), toModulePath("Gtk.Structs.Window")));
}

// A reference into another namespace records the namespace as a dependency as well as importing
// the module. Two references into GObject give two imports but a single dependency.
TEST(QualifiedNames, ForeignNamespacesAreDependencies) {
  const auto apis = loaded();
  CodeGen cg = genIn("Gtk.Objects.Window");
  const Name value{"GObject", "Value"};
  EXPECT_EQ("GObject.Value.Value", qualifiedAPI(cg, apis->at(value), value));
  EXPECT_EQ("GObject.Object.IsObject", classConstraint(cg, Name{"GObject", "Object"}));
  EXPECT_THAT(cg.moduleInfo().moduleDeps, ElementsAre("GObject"));
  EXPECT_THAT(cg.moduleInfo().qualifiedImports, ElementsAre(toModulePath("GObject.Objects.Object"),
                                                            toModulePath("GObject.Unions.Value")));
}

// Only an interface type can have a class constraint, and the message spells out the type that was
// refused. The functions that take just a name look it up in the loaded map, and a name it lacks
// is fatal.
TEST(QualifiedNames, FailingReferencesEndTheRun) {
  CodeGen cg = genIn("Gtk.Objects.Window");
  EXPECT_EQ("Class constraint for non-interface type: gint",
            test::fatalMessage([&] { typeConstraint(cg, basic(BasicType::TInt)); }));
  EXPECT_EQ("Class constraint for non-interface type: GLib.List<utf8>",
            test::fatalMessage([&] { typeConstraint(cg, TGList{basic(BasicType::TUTF8)}); }));
  EXPECT_THAT(test::fatalMessage([&] {
                classConstraint(cg, Name{"Gtk", "Missing"});
              }),
              HasSubstr("couldn't find API description for Gtk.Missing"));
  EXPECT_THAT(test::fatalMessage([&] {
                hackageModuleLink(cg, Name{"Gtk", "Missing"});
              }),
              HasSubstr("couldn't find API description for Gtk.Missing"));
}

TEST(QualifiedNames, HackageModuleLink) {
  CodeGen cg = genIn("Gtk.Objects.Window");
  EXPECT_EQ(
      "https://hackage.haskell.org/package/demo-gtk-bindings-3.0.9/docs/"
      "GI-GObject-Unions-Value.html",
      hackageModuleLink(cg, Name{"GObject", "Value"}));
  EXPECT_EQ(
      "https://hackage.haskell.org/package/demo-gtk-bindings-3.0.9/docs/GI-Gtk-Functions.html",
      hackageModuleLink(cg, Name{"Gtk", "init"}));
  EXPECT_TRUE(cg.moduleInfo().qualifiedImports.empty());
  EXPECT_TRUE(cg.moduleInfo().moduleDeps.empty());
}

TEST(QualifiedNames, SignalInfoName) {
  const Name button{"Gtk", "Button"};
  const auto apis = loaded();
  // This refers into the map held by apis, which has to outlive it.
  const Signal& clicked = apis->at(button).as<APIObject>()->object.objSignals.at(0);
  CodeGen own = genIn("Gtk.Objects.Button");
  EXPECT_EQ("ButtonClickedSignalInfo", signalInfoName(own, button, clicked));
  // A renamed copy is enough, because the name is built from the signal passed in: "notify-event"
  // becomes NotifyEvent between the class name and the suffix. The qualifier and the import follow
  // the owner, Button.
  Signal notify = clicked;
  notify.sigName = "notify-event";
  CodeGen other = genIn("Gtk.Objects.Window");
  EXPECT_EQ("Gtk.Button.ButtonNotifyEventSignalInfo", signalInfoName(other, button, notify));
  EXPECT_THAT(other.moduleInfo().qualifiedImports, ElementsAre(toModulePath("Gtk.Objects.Button")));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
