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
  // Bytes, as C lays it out; 0 when the GIR does not tell. Filled by
  // loading (load/Layout.h).
  TypelibFact<int> structSize;
  // The type whose class or interface structure this is.
  std::optional<Name> gtypeStructFor{};
  bool structIsDisguised = false;
  bool structForceVisible = false;
  std::vector<Field> structFields{};
  std::vector<Method> structMethods{};  // constructors, methods, functions
  std::optional<DeprecationInfo> structDeprecated{};
  Documentation structDocumentation{};
  // The members the GIR declares without a field. Not part of the printed
  // form, nor is the member below.
  std::vector<UnlistedMember> structUnlisted{};
  // Why the size is not known: the first member whose size in C the GIR
  // does not tell. Filled with the size; empty when the size is known.
  std::string structLayoutGap{};
};
void showsPrec(Printer& p, int d, const Struct& s);

Result<std::pair<Name, Struct>> parseStruct(const ParseContext& ctx);

}  // namespace corvane
