// Object types ("class" elements).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gir/BasicTypes.h"
#include "gir/Documentation.h"
#include "gir/Field.h"
#include "gir/Method.h"
#include "gir/Parser.h"
#include "gir/Property.h"
#include "gir/Signal.h"

namespace corvane {

struct Object {
  std::optional<Name> objParent{};
  // glib:get-type; for the "intern" parameter-spec classes of GObject, the
  // type-init function the run-time library provides for them.
  std::string objTypeInit{};
  std::string objTypeName{};  // glib:type-name
  std::optional<std::string> objCType{};
  std::optional<std::string> objRefFunc{};
  std::optional<std::string> objUnrefFunc{};
  std::optional<std::string> objSetValueFunc{};
  std::optional<std::string> objGetValueFunc{};
  std::vector<Name> objInterfaces{};
  std::optional<DeprecationInfo> objDeprecated{};
  Documentation objDocumentation{};
  std::vector<Method> objMethods{};  // constructors, methods, functions
  std::vector<Property> objProperties{};
  std::vector<Signal> objSignals{};
  // The fields of the instance structure, for structures that hold an
  // instance by value (load/Layout.h); none when they cannot be read. Not
  // part of the printed form.
  std::optional<FieldsAndMembers> objInstanceMembers{};
};
void showsPrec(Printer& p, int d, const Object& o);

Result<std::pair<Name, Object>> parseObject(const ParseContext& ctx);

}  // namespace corvane
