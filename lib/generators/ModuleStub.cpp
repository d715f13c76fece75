// Temporary stand-in for the namespace driver while it is built.
#include "generators/Module.h"

namespace corvane {

void genModule(CodeGen&, const APIMap&) {}

}  // namespace corvane
