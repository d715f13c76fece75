// The managed-pointer newtype every object, interface, structure and union
// is represented by.
#include "generators/module/ModuleGen.h"

namespace corvane {

void genNewtype(CodeGen& cg, const std::string& typeName) {
  cg.group([&] {
    cg.bline("newtype " + typeName + " = " + typeName + " (SP.ManagedPtr " + typeName + ")");
    cg.indent([&] { cg.line("deriving (Eq)"); });
  });
  cg.group([&] {
    cg.bline("instance SP.ManagedPtrNewtype " + typeName + " where");
    cg.indent([&] { cg.line("toManagedPtr (" + typeName + " p) = p"); });
  });
}

}  // namespace corvane
