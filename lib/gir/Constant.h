// A named C constant of a namespace.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "gir/BasicTypes.h"
#include "gir/Documentation.h"
#include "gir/Parser.h"

namespace corvane {

struct Constant {
  Type constantType;
  std::string constantValue{};  // as written; interpreted by its type later
  std::string constantCType{};  // c:type, or c:identifier without one
  Documentation constantDocumentation{};
  std::optional<DeprecationInfo> constantDeprecated{};
};
void showsPrec(Printer& p, int d, const Constant& c);

Result<std::pair<Name, Constant>> parseConstant(const ParseContext& ctx);

}  // namespace corvane
