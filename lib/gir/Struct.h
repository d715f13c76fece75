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
  // Disguised: the GIR lists no fields of it, or its C type is a typedef of
  // a pointer to it, and does not say which.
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
  // Of a disguised structure, whether the GIR shows that its C type is a
  // pointer: it says so ("pointer"), or a method takes the instance as that
  // C type itself (`GdkAtom`, `GIConv`). Not part of the printed form.
  bool structCTypeIsPointer = false;
  // The c:type the document declared before the overrides' edits changed
  // it (none inside: it declared none); none when they left it. The table
  // of C facts knows the type by it (declaredCType). Not part of the printed form.
  std::optional<std::optional<std::string>> structCTypeDeclared{};
};

// The C type the document declared `s` with, before any edits of the overrides.
inline const std::optional<std::string>& declaredCType(const Struct& s) {
  return s.structCTypeDeclared ? *s.structCTypeDeclared : s.structCType;
}

// How a value of the C type of structure `s` is held in place, by a field
// whose C type names it without a pointer: as the structure's own bytes; as
// a pointer (a disguised structure whose C type the GIR shows is one); or
// not known (any other disguised structure: `GStatBuf` is `struct stat`,
// whose fields the GIR does not list, `GdkAtom` a pointer). The layout and
// the accessors take this one reading.
enum class HeldInPlace { Itself, Pointer, Unknown };
HeldInPlace heldInPlace(const Struct& s);
void showsPrec(Printer& p, int d, const Struct& s);

Result<std::pair<Name, Struct>> parseStruct(const ParseContext& ctx);

}  // namespace corvane
