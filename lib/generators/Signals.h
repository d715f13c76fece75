// The bindings of callback types and of signals.
#pragma once

#include <optional>
#include <string>

#include "codegen/CodeGen.h"
#include "gir/Callback.h"
#include "gir/Signal.h"

namespace corvane {

// What a generator found out about the item it wrote that the rest of the
// generation must know: that the item is not written after all (the error
// its comment shows instead), or, for a callback type, that its marshaller
// could not be (the reason), so that C cannot call a function made of it.
struct BindingOutcome {
  std::optional<CGError> refused;
  std::optional<std::string> uncallable;
};

// Catches its own failures.
BindingOutcome genCallback(CodeGen& cg, const Name& name, const Callback& cb);

// Catches the failures of its parts and writes its own placeholder.
void genSignal(CodeGen& cg, const Signal& s, const Name& owner);

// Raises CGErrorNotImplemented, naming the callback type `callback`, when
// C could not call a Haskell function of that type: its marshaller could
// not be generated (its module keeps a body that only fails), or it gets
// none at all. Whatever would hand such a function to C is refused.
void checkCallbackMarshallable(CodeGen& cg, const Name& callback);

}  // namespace corvane
