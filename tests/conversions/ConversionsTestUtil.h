// A small namespace "Foo" with one item of every kind the type mapping
// distinguishes, and helpers that run a mapping or a conversion in a fresh
// generation context and give its text (or the text of its CGError).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "DecidedFates.h"
#include "codegen/CodeGen.h"
#include "codegen/ModulePath.h"
#include "conversions/Conversions.h"
#include "naming/NamingTestUtil.h"

namespace corvane::test {

inline const char* kReturnNone =
    "<return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>";

inline std::string grecord(const std::string& name, const std::string& extra = "") {
  return "<record name=\"" + name + "\" c:type=\"Foo" + name + "\" " + extra + "/>";
}

inline std::string genum(const std::string& kind, const std::string& name,
                         const std::vector<std::pair<std::string, int>>& members) {
  std::string body;
  for (const auto& [m, v] : members)
    body += "<member name=\"" + m + "\" value=\"" + std::to_string(v) + "\" c:identifier=\"FOO_" +
            m + "\"/>";
  return "<" + kind + " name=\"" + name + "\" c:type=\"Foo" + name + "\">" + body + "</" + kind +
         ">";
}

// The fixture's APIs: GObject.Object, GLib.Array, and in Foo an object deriving from it,
// an object that does not, an interface requiring GObject.Object, boxed,
// plain and unsized structures (24, 16 and 0 bytes), a boxed union of 8
// bytes and an unsized plain one, enumerations with and without a negative
// member, flags, and callbacks without closures, with a user-data closure
// and throwing.
inline std::shared_ptr<const APIMap> fixtureAPIs() {
  const std::string foo =
      gclass("Widget", "GObject.Object") + gclass("Fundamental", "") + ginterface("Editable") +
      grecord("Boxed", "glib:get-type=\"foo_boxed_get_type\"") + grecord("Plain") +
      grecord("Opaque") +
      "<union name=\"BoxedUnion\" c:type=\"FooBoxedUnion\" glib:get-type=\"foo_bu_get_type\"/>"
      "<union name=\"PlainUnion\" c:type=\"FooPlainUnion\"/>" +
      genum("enumeration", "Color", {{"red", 0}, {"green", 1}, {"blue", 2}}) +
      genum("enumeration", "Sign", {{"plus", 1}, {"minus", -1}}) +
      genum("enumeration", "Empty", {}) + genum("bitfield", "Mode", {{"read", 1}, {"write", 2}}) +
      "<callback name=\"Tick\" c:type=\"FooTick\">" + kReturnNone +
      "<parameters><parameter name=\"n\" transfer-ownership=\"none\"><type name=\"gint\"/>"
      "</parameter></parameters></callback>"
      "<callback name=\"Notify\" c:type=\"FooNotify\">" +
      kReturnNone +
      "<parameters><parameter name=\"user_data\" transfer-ownership=\"none\" closure=\"0\">"
      "<type name=\"gpointer\"/></parameter></parameters></callback>"
      "<callback name=\"Failing\" c:type=\"FooFailing\" throws=\"1\">" +
      kReturnNone + "</callback>";
  APIs apis = withGArrayRecord(readAPIs(gclass("Object", ""), "GObject"));
  apis = readAPIs(foo, "Foo", {{"Editable", {Name{"GObject", "Object"}}}}, std::move(apis));
  // What the loader completes from the typelibs.
  const auto setStruct = [&](const char* name, bool boxed, int size) {
    Struct& s = apis.at(Name{"Foo", name}).as<APIStruct>()->struct_;
    s.structIsBoxed = boxed;
    s.structSize = size;
  };
  setStruct("Boxed", true, 24);
  setStruct("Plain", false, 16);
  setStruct("Opaque", false, 0);
  apis.at(Name{"Foo", "BoxedUnion"}).as<APIUnion>()->union_.unionSize = 8;
  apis.at(Name{"Foo", "PlainUnion"}).as<APIUnion>()->union_.unionSize = 0;
  return std::make_shared<const APIMap>(std::move(apis));
}

// A generation context for the fixture, in the module that collects Foo's
// functions (so references to Foo's types are qualified).
inline CodeGen fooGen(const std::string& module = "Foo.Functions") {
  static const auto config =
      makeCodeGenConfig(Config{"Foo", "1.0", "gi-foo", "1.0.0", false, nullptr}, fixtureAPIs());
  static const auto fates = decidedFates(config);
  return decidedGen(config, module, fates);
}

inline Type foo(const std::string& name) {
  return interfaceType("Foo", name);
}
inline Type cArray(bool zeroTerminated, std::int64_t fixedSize, std::int64_t length, Type e,
                   bool elementsByPointer = false) {
  return TCArray{zeroTerminated, fixedSize, length, Box<Type>(std::move(e)), elementsByPointer};
}

// The result of `f` in a fresh context, or "error: " and the text of the
// CGError it throws.
inline std::string orError(const std::function<std::string(CodeGen&)>& f) {
  CodeGen cg = fooGen();
  try {
    return f(cg);
  } catch (const CGError& e) {
    return "error: " + cgErrorText(e);
  }
}

// The lines a program renders to from the name "x", one per "\n".
inline std::string rendered(const std::function<Free(CodeGen&)>& producer) {
  return orError([&](CodeGen& cg) {
    LocalNames locals;
    convert(cg, locals, "x", [&] { return producer(cg); });
    return codeToText(cg.moduleInfo().moduleCode);
  });
}

}  // namespace corvane::test
