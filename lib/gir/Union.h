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
  // The c:type the document declared before the overrides' edits changed
  // it (none inside: it declared none); none when they left it. The table
  // of C facts knows the type by it (declaredCType). Not part of the printed form.
  std::optional<std::optional<std::string>> unionCTypeDeclared{};
};

// The C type the document declared `u` with, before any edits of the overrides.
inline const std::optional<std::string>& declaredCType(const Union& u) {
  return u.unionCTypeDeclared ? *u.unionCTypeDeclared : u.unionCType;
}
void showsPrec(Printer& p, int d, const Union& u);

Result<std::pair<Name, Union>> parseUnion(const ParseContext& ctx);

}  // namespace corvane
