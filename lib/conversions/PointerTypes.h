// Whether a type's foreign form is a pointer, of which kind, how generated
// code spells its null value, and whether a null pointer stands for an
// absent high-level value. Most answers follow the head of the foreign type,
// so they fail exactly when that type cannot be computed.
#pragma once

#include <optional>
#include <string>

#include "codegen/CodeGen.h"
#include "conversions/ConversionProgram.h"
#include "gir/BasicTypes.h"

namespace corvane {

std::optional<FFIPtrType> typePtrType(CodeGen& cg, const Type& t);
bool typeIsPtr(CodeGen& cg, const Type& t);
// "FP.nullPtr" or "FP.nullFunPtr"; none for a type that is not a pointer.
std::optional<std::string> nullPtrForType(CodeGen& cg, const Type& t);
// The run-time function that converts a pointer only when it is not null;
// none for a type whose values are never absent. The untyped pointer and
// the GLib lists are never nullable: an empty list is the null pointer.
std::optional<std::string> maybeNullConvert(CodeGen& cg, const Type& t);
bool typeIsNullable(CodeGen& cg, const Type& t);

}  // namespace corvane
