// The accessor functions of one structure or union field, shared by the
// field generator and its attribute instances.
#pragma once

#include <string>
#include <string_view>

#include "codegen/CodeGen.h"
#include "gir/Field.h"
#include "naming/MemberNaming.h"

namespace corvane {

// Each writes one accessor with its documentation; CGError when the field's
// type cannot be mapped.
void genFieldGetter(CodeGen& cg, const Name& owner, const Field& field);
void genFieldSetter(CodeGen& cg, const Name& owner, const Field& field);
// `nullLiteral` is the null value of the field's pointer type.
void genFieldClear(CodeGen& cg, const Name& owner, const Field& field,
                   std::string_view nullLiteral);

}  // namespace corvane
