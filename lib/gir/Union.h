// C unions.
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

struct Union {
  bool unionIsBoxed = false;  // it has a get-type function
  AllocationInfo unionAllocationInfo{};
  Documentation unionDocumentation{};
  // Bytes, as C lays it out; 0 when the GIR does not tell. Filled by
  // loading (load/Layout.h).
  TypelibFact<int> unionSize;
  std::optional<std::string> unionTypeInit{};
  std::vector<Field> unionFields{};
  std::vector<Method> unionMethods{};  // constructors, methods, functions
  std::optional<std::string> unionCType{};
  std::optional<DeprecationInfo> unionDeprecated{};
  // As for structures. Not part of the printed form.
  std::vector<UnlistedMember> unionUnlisted{};
  std::string unionLayoutGap{};
};
void showsPrec(Printer& p, int d, const Union& u);

Result<std::pair<Name, Union>> parseUnion(const ParseContext& ctx);

}  // namespace corvane
