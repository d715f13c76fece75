// C structures ("record" elements).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gir/Allocation.h"
#include "gir/BasicTypes.h"
#include "gir/Documentation.h"
#include "gir/Field.h"
#include "gir/Method.h"
#include "gir/Parser.h"
#include "gir/TypelibFact.h"

namespace corvane {

struct Struct {
  TypelibFact<bool> structIsBoxed;  // filled from the typelib
  AllocationInfo structAllocationInfo{};
  std::optional<std::string> structTypeInit{};  // glib:get-type
  std::optional<std::string> structCType{};
  TypelibFact<int> structSize;  // bytes; filled from the typelib
  // The type whose class or interface structure this is.
  std::optional<Name> gtypeStructFor{};
  bool structIsDisguised = false;
  bool structForceVisible = false;
  std::vector<Field> structFields{};
  std::vector<Method> structMethods{};  // constructors, methods, functions
  std::optional<DeprecationInfo> structDeprecated{};
  Documentation structDocumentation{};
};
void showsPrec(Printer& p, int d, const Struct& s);

Result<std::pair<Name, Struct>> parseStruct(const ParseContext& ctx);

}  // namespace corvane
