// Whether a row of the table of C facts (load/CFacts.h) fits the callable
// its symbol names: the argument and the holder it names are arguments of
// the callable, the result it speaks of is there. A row that does not fit
// is a misspelt row or a GIR that reuses the symbol for another signature;
// either way the row cannot be applied, and must not be dropped in silence.
#pragma once

#include <optional>
#include <string>

#include "gir/Callable.h"
#include "load/CFacts.h"

namespace corvane {

// Whether the callable a row speaks of is a C function's (or method's)
// wrapper or a callback type's marshaller, which applies refusals and the
// arguments C may pass NULL for alone.
enum class CFactUser { Function, CallbackType };

// Why the row `f` does not fit `c`, the callable of its symbol, in one
// sentence; none when it fits.
std::optional<std::string> cFactMisfit(const CFact& f, const Callable& c, CFactUser user);

// The refusal of a Refused row, in one sentence naming what it refuses.
std::string cFactRefusal(const CFact& f);

}  // namespace corvane
