// Whether a row of the table of C facts (load/CFacts.h) fits the callable
// its symbol names: the argument and the holder it names are arguments of
// the callable, of the shape the row's kind acts on (direction, type,
// scope, the holder's kind), the result it speaks of is there. A row that
// does not fit is a misspelt row or a GIR that reuses the symbol for
// another signature; either way the row cannot be applied, and must not be
// dropped in silence.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gir/Callable.h"
#include "load/API.h"
#include "load/CFacts.h"

namespace corvane {

// Whether the callable a row speaks of is a C function's (or method's)
// wrapper or a callback type's marshaller, which applies refusals and the
// arguments C may pass NULL for alone.
enum class CFactUser { Function, CallbackType };

// The loaded item an interface type names; null for any other type, or a
// name not loaded.
using FindAPI = std::function<const API*(const Type&)>;

// Why the row `f` does not fit `c`, the callable of its symbol, in one
// sentence; none when it fits. The kinds of the types named (a callback, a
// flags type) are asked of `find`; without it, they are not checked.
std::optional<std::string> cFactMisfit(const CFact& f, const Callable& c, CFactUser user,
                                       const FindAPI& find = {});

// Whether the holder of the row `f` names an argument of its function: the
// memory's keeper, its notifier or the callback C calls.
bool cFactHolderIsArgument(const CFact& f);

// The refusal of a Refused row, in one sentence naming what it refuses.
std::string cFactRefusal(const CFact& f);

}  // namespace corvane
