// Temporary stand-in for the data-type generators while they are built.
#include "generators/DataTypes.h"

namespace corvane {

// Passes structures through unchanged with no callbacks extracted, puts a comment in place of each
// constant, enumeration and flags type, and writes nothing for boxed types, wrapped pointers, zero
// constructors or fields.
std::vector<std::pair<Name, API>> extractCallbacksInStruct(const std::pair<Name, API>&) {
  return {};
}
// Inline-callback fields keep their type, which agrees with extractCallbacksInStruct giving no
// elements they could name.
std::pair<Name, API> fixAPIStructs(const std::pair<Name, API>& item) {
  return item;
}
void genConstant(CodeGen& cg, const Name& name, const Constant&) {
  cg.comment("constant " + name.name + " not generated yet");
}
void genEnum(CodeGen& cg, const Name& name, const Enumeration&) {
  cg.comment("enumeration " + name.name + " not generated yet");
}
void genFlags(CodeGen& cg, const Name& name, const Flags&) {
  cg.comment("flags " + name.name + " not generated yet");
}
void genBoxed(CodeGen&, const Name&, const std::string&) {}
void genWrappedPtr(CodeGen&, const Name&, const AllocationInfo&, int) {}
void genZeroStruct(CodeGen&, const Name&, const Struct&) {}
void genZeroUnion(CodeGen&, const Name&, const Union&) {}
void genStructOrUnionFields(CodeGen&, const Name&, const std::vector<Field>&) {}

}  // namespace corvane
