// The bindings of data: structures and unions (boxed and wrapped-pointer
// types, zero constructors, field accessors), enumerations, flags and
// constants, and the two passes over structures that the driver applies.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "codegen/CodeGen.h"
#include "gir/Allocation.h"
#include "gir/Constant.h"
#include "gir/Enumeration.h"
#include "gir/Field.h"
#include "gir/Struct.h"
#include "gir/Union.h"
#include "load/API.h"

namespace corvane {

std::vector<std::pair<Name, API>> extractCallbacksInStruct(const std::pair<Name, API>& item);
std::pair<Name, API> fixAPIStructs(const std::pair<Name, API>& item);

// These catch the failures of their item and write its error comment.
void genConstant(CodeGen& cg, const Name& name, const Constant& constant);
void genEnum(CodeGen& cg, const Name& name, const Enumeration& e);
void genFlags(CodeGen& cg, const Name& name, const Flags& f);

void genBoxed(CodeGen& cg, const Name& name, const std::string& typeInit);
void genWrappedPtr(CodeGen& cg, const Name& name, const AllocationInfo& info, int size);
void genZeroStruct(CodeGen& cg, const Name& name, const Struct& s);
void genZeroUnion(CodeGen& cg, const Name& name, const Union& u);
// Catches the failures of single fields.
void genStructOrUnionFields(CodeGen& cg, const Name& name, const std::vector<Field>& fields);

}  // namespace corvane
