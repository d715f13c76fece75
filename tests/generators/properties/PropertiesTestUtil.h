// A small namespace "Foo" whose classes and interfaces carry one property of
// every shape the property generators tell apart, and helpers that run a
// generator in a module of it and give the module's text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DecidedFates.h"
#include "codegen/Code.h"
#include "codegen/CodeGen.h"
#include "codegen/ModuleFileParts.h"
#include "codegen/ModulePath.h"
#include "naming/NamingTestUtil.h"

namespace corvane::test {

inline const char* kNoResult =
    "<return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>";

inline std::string rawProperty(const std::string& name, const std::string& attrs,
                               const std::string& type) {
  return "<property name=\"" + name + "\" " + attrs + ">" + type + "</property>";
}

// GObject.Object; in Foo:
// - Base, a GObject class declaring label (a string);
// - Editable, an interface requiring GObject.Object, declaring label again
//   with another type and text;
// - Widget, deriving from Base and implementing Editable, with one property
//   of each kind (read-only, construct-only, write-only, nullable, object,
//   callback, a foreign class stored through its own GValue functions, one
//   owned by the caller and one of a type without accessors);
// - Fundamental, a class outside GObject with GValue functions, Opaque, one
//   with only one of them, and Plugin, an interface outside GObject;
// - the boxed and plain records Boxed and Plain, the unions BoxedUnion and
//   PlainUnion, the callback Tick, the callback Stuck (whose marshaller
//   cannot be generated: C cannot call one), the enumeration Color, the flags Mode,
//   the constant ANSWER and the function frob.
inline std::shared_ptr<const APIMap> propertyFixtureAPIs() {
  const std::string widgetProps =
      gproperty("read-only", "gint") +
      gproperty("construct-only", "gboolean", "readable=\"0\" construct-only=\"1\"") +
      gproperty("write-only", "utf8", "readable=\"0\" writable=\"1\"") +
      gproperty("nullable-text", "utf8", "writable=\"1\" nullable=\"1\"") +
      gproperty("child", "Base", "writable=\"1\"") + gproperty("tick", "Tick", "writable=\"1\"") +
      gproperty("boxed-value", "Fundamental", "writable=\"1\" construct=\"1\"") +
      rawProperty("owned", "transfer-ownership=\"full\" writable=\"1\"", "<type name=\"utf8\"/>") +
      gproperty("small", "gint8", "writable=\"1\"");
  const std::string foo =
      gclass("Base", "GObject.Object", gproperty("label", "utf8", "writable=\"1\"")) +
      ginterface("Editable", gproperty("label", "gint") +
                                 gproperty("text", "utf8", "writable=\"1\" nullable=\"1\"")) +
      gclass("Widget", "Base", "<implements name=\"Editable\"/>" + widgetProps) +
      gclass("Fundamental", "", gproperty("size", "gint", "writable=\"1\""),
             "glib:get-value-func=\"foo_value_get_fundamental\" "
             "glib:set-value-func=\"foo_value_set_fundamental\"") +
      gclass("Opaque", "", "", "glib:get-value-func=\"foo_value_get_opaque\"") +
      ginterface("Plugin") +
      "<record name=\"Boxed\" c:type=\"FooBoxed\" glib:get-type=\"foo_boxed_get_type\"/>"
      "<record name=\"Plain\" c:type=\"FooPlain\"/>"
      "<union name=\"BoxedUnion\" c:type=\"FooBoxedUnion\" glib:get-type=\"foo_bu_get_type\"/>"
      "<union name=\"PlainUnion\" c:type=\"FooPlainUnion\"/>"
      "<callback name=\"Tick\" c:type=\"FooTick\">" +
      std::string(kNoResult) +
      "<parameters><parameter name=\"n\" transfer-ownership=\"none\"><type name=\"gint\"/>"
      "</parameter></parameters></callback>"
      "<callback name=\"Stuck\" c:type=\"FooStuck\">" +
      kNoResult +
      "<parameters><parameter name=\"text\" direction=\"out\" transfer-ownership=\"none\">"
      "<type name=\"utf8\" c:type=\"const gchar**\"/></parameter></parameters></callback>"
      "<enumeration name=\"Color\" c:type=\"FooColor\" glib:type-name=\"FooColor\" "
      "glib:get-type=\"foo_color_get_type\">"
      "<member name=\"red\" value=\"0\" c:identifier=\"FOO_RED\"/></enumeration>"
      "<bitfield name=\"Mode\" c:type=\"FooMode\" glib:type-name=\"FooMode\" "
      "glib:get-type=\"foo_mode_get_type\">"
      "<member name=\"read\" value=\"1\" c:identifier=\"FOO_READ\"/></bitfield>"
      "<constant name=\"ANSWER\" value=\"42\" c:type=\"FOO_ANSWER\"><type name=\"gint\"/>"
      "</constant>"
      "<function name=\"frob\" c:identifier=\"foo_frob\">" +
      std::string(kNoResult) + "</function>";
  APIs apis = readAPIs(gclass("Object", ""), "GObject");
  apis = readAPIs(foo, "Foo", {{"Editable", {Name{"GObject", "Object"}}}}, std::move(apis));
  // What the loader completes from the typelibs.
  apis.at(Name{"Foo", "Boxed"}).as<APIStruct>()->struct_.structIsBoxed = true;
  apis.at(Name{"Foo", "Plain"}).as<APIStruct>()->struct_.structIsBoxed = false;
  return std::make_shared<const APIMap>(std::move(apis));
}

inline std::shared_ptr<const APIMap> propertyFixture() {
  static const std::shared_ptr<const APIMap> apis = propertyFixtureAPIs();
  return apis;
}

// A generation context in `module` (a path below the root, such as
// "Foo.Objects.Widget") over the fixture or the given APIs.
inline CodeGen propertyGen(const std::string& module,
                           std::shared_ptr<const APIMap> apis = propertyFixture()) {
  return decidedGen(
      makeCodeGenConfig(Config{"Foo", "1.0", "gi-foo", "1.0.0", false, nullptr}, std::move(apis)),
      module);
}

// What a generator left in the module: the module clause with its export
// list, the modules it imports, the code and the boot file's code.
inline std::string propertyModuleText(const ModuleInfo& m) {
  std::string out = moduleClause(m);
  for (const ModulePath& p : m.qualifiedImports) out += "-- imports " + dotModulePath(p) + "\n";
  out += "-- code\n" + codeToText(m.moduleCode);
  out += "-- boot\n" + codeToText(m.bootCode);
  return out;
}

inline const Object& fixtureObject(const std::string& name) {
  return propertyFixture()->at(Name{"Foo", name}).as<APIObject>()->object;
}
inline const Interface& fixtureInterface(const std::string& name) {
  return propertyFixture()->at(Name{"Foo", name}).as<APIInterface>()->interface;
}

}  // namespace corvane::test
