// Interface types.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gir/Allocation.h"
#include "gir/BasicTypes.h"
#include "gir/Documentation.h"
#include "gir/Method.h"
#include "gir/Parser.h"
#include "gir/Property.h"
#include "gir/Signal.h"
#include "gir/TypelibFact.h"

namespace corvane {

struct Interface {
  std::optional<std::string> ifTypeInit{};  // glib:get-type
  std::optional<std::string> ifCType{};
  Documentation ifDocumentation{};
  // What every implementation must also be or implement; filled from the
  // typelib.
  TypelibFact<std::vector<Name>> ifPrerequisites;
  std::vector<Property> ifProperties{};
  std::vector<Signal> ifSignals{};
  std::vector<Method> ifMethods{};  // constructors, methods, functions
  AllocationInfo ifAllocationInfo{};
  std::optional<DeprecationInfo> ifDeprecated{};
};
void showsPrec(Printer& p, int d, const Interface& i);

Result<std::pair<Name, Interface>> parseInterface(const ParseContext& ctx);

}  // namespace corvane
