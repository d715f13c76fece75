// The bindings of callback types and of signals.
#pragma once

#include "codegen/CodeGen.h"
#include "gir/Callback.h"
#include "gir/Signal.h"

namespace corvane {

// Catches its own failures.
void genCallback(CodeGen& cg, const Name& name, const Callback& cb);
// Catches the failures of its parts and writes its own placeholder.
void genSignal(CodeGen& cg, const Signal& s, const Name& owner);

}  // namespace corvane
