// Temporary stand-in for the callback and signal generators while they are
// built.
#include "generators/Signals.h"

namespace corvane {

void genCallback(CodeGen& cg, const Name& name, const Callback&) {
  cg.comment("callback " + name.name + " not generated yet");
}
void genSignal(CodeGen&, const Signal&, const Name&) {}

}  // namespace corvane
