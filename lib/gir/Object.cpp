/*
 * Reads a GIR "class" element into an `Object`, and prints one. `parseObject` reads the parts that
 * can fail one after another and returns at the first failure, so the order of the reads decides
 * which error a class with several faults reports. The name comes first because the type-init
 * lookup depends on it. Optional attributes are collected while the object is built, and the
 * instance fields are read last, through the same reader that serves structures.
 */
#include "gir/Object.h"

#include <array>
#include <string_view>

#include "corvane/Settings.h"
#include "gir/Type.h"

namespace corvane {

void showsPrec(Printer& p, int d, const Object& o) {
  p.record(d, "Object", field("objParent", o.objParent), field("objTypeInit", o.objTypeInit),
           field("objTypeName", o.objTypeName), field("objCType", o.objCType),
           field("objRefFunc", o.objRefFunc), field("objUnrefFunc", o.objUnrefFunc),
           field("objSetValueFunc", o.objSetValueFunc), field("objGetValueFunc", o.objGetValueFunc),
           field("objInterfaces", o.objInterfaces), field("objDeprecated", o.objDeprecated),
           field("objDocumentation", o.objDocumentation), field("objMethods", o.objMethods),
           field("objProperties", o.objProperties), field("objSignals", o.objSignals));
}

namespace {

// The parameter-spec classes whose GIR type-init function is "intern": the
// run-time library provides a type-init function for each of them.
constexpr std::array<std::string_view, 24> kInternParamSpecs = {
    "ParamSpec",       "ParamSpecBoolean",  "ParamSpecBoxed",   "ParamSpecChar",
    "ParamSpecDouble", "ParamSpecEnum",     "ParamSpecFlags",   "ParamSpecFloat",
    "ParamSpecGType",  "ParamSpecInt",      "ParamSpecInt64",   "ParamSpecLong",
    "ParamSpecObject", "ParamSpecOverride", "ParamSpecParam",   "ParamSpecPointer",
    "ParamSpecString", "ParamSpecUChar",    "ParamSpecUInt",    "ParamSpecUInt64",
    "ParamSpecULong",  "ParamSpecUnichar",  "ParamSpecVariant", "ParamSpecValueArray"};

// Turns the "intern" marker into a real function name: `GObject.ParamSpecInt` becomes
// "corvane_pspec_type_init_ParamSpecInt". A class outside the table is an error, so an entry added
// there needs a matching function in the run-time library.
Result<std::string> internTypeInit(const ParseContext& ctx, const Name& name) {
  // The namespace must match too: a class called `ParamSpecInt` elsewhere is refused.
  if (name.namespace_ == "GObject") {
    for (std::string_view n : kInternParamSpecs) {
      if (n == name.name) return "corvane_pspec_type_init_" + name.name;
    }
  }
  return parseError(ctx, "Unknown internal type: " + name.namespace_ + "." + name.name +
                             "\nThis is a bug, please report at " + settings::bugReportUrl);
}

std::optional<std::string> glibAttr(const ParseContext& ctx, std::string_view local) {
  return optionalAttrTextWithNamespace(ctx, GIRXMLNamespace::GLibGIRNS, local);
}

}  // namespace

Result<std::pair<Name, Object>> parseObject(const ParseContext& ctx) {
  CORVANE_TRY(Name name, parseName(ctx));
  Documentation doc = parseDocumentation(ctx);
  // Methods are tried first for error reporting, then constructors, then functions; the resulting
  // list is still constructors, methods, functions.
  CORVANE_TRY(std::vector<Method> methods,
              parseMethodList(ctx, {MethodType::OrdinaryMethod, MethodType::Constructor,
                                    MethodType::MemberFunction}));
  std::optional<Name> parent;
  // A class without this attribute has no parent, which is no error; a parent name that cannot be
  // qualified fails the class.
  if (const std::string_view* v = queryAttr(ctx, "parent")) {
    CORVANE_TRY(parent, qualifyName(ctx, *v));
  }
  CORVANE_TRY(std::vector<Name> interfaces,
              parseChildrenWithLocalName(ctx, "implements", parseName));
  CORVANE_TRY(std::vector<Property> properties,
              parseChildrenWithLocalName(ctx, "property", parseProperty));
  // Required here, whereas an interface may lack it.
  CORVANE_TRY(std::string typeInit,
              getAttrWithNamespace(ctx, GIRXMLNamespace::GLibGIRNS, "get-type"));
  // "intern" is a marker and not a C symbol, so it must be replaced before it is stored in
  // `objTypeInit`.
  if (typeInit == "intern") {
    CORVANE_TRY(typeInit, internTypeInit(ctx, name));
  }
  CORVANE_TRY(std::string typeName,
              getAttrWithNamespace(ctx, GIRXMLNamespace::GLibGIRNS, "type-name"));
  CORVANE_TRY(std::vector<Signal> signals,
              parseChildrenWithNSName(ctx, GIRXMLNamespace::GLibGIRNS, "signal", parseSignal));

  Object o{.objParent = std::move(parent),
           .objTypeInit = std::move(typeInit),
           .objTypeName = std::move(typeName),
           .objCType = queryCType(ctx),
           .objRefFunc = glibAttr(ctx, "ref-func"),
           .objUnrefFunc = glibAttr(ctx, "unref-func"),
           .objSetValueFunc = glibAttr(ctx, "set-value-func"),
           .objGetValueFunc = glibAttr(ctx, "get-value-func"),
           .objInterfaces = std::move(interfaces),
           .objDeprecated = parseDeprecation(ctx),
           .objDocumentation = std::move(doc),
           .objMethods = std::move(methods),
           .objProperties = std::move(properties),
           .objSignals = std::move(signals)};
  // Nothing binds them, so fields that cannot be read fail nothing.
  if (auto members = parseFieldsAndMembers(ctx)) o.objInstanceMembers = std::move(members).value();
  // `name` is moved only now, after its last use in the type-init lookup.
  return std::pair<Name, Object>(std::move(name), std::move(o));
}

}  // namespace corvane
