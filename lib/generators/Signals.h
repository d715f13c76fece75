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

// Raises CGErrorNotImplemented, naming the callback type `callback`, when
// C could not call a Haskell function of that type: its marshaller could
// not be generated (its module keeps a body that only fails), or it gets
// none at all. Whatever would hand such a function to C is refused.
void checkCallbackMarshallable(CodeGen& cg, const Name& callback);

}  // namespace corvane
