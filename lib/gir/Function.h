// A free C function of a namespace.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "gir/Callable.h"

namespace corvane {

struct Function {
  std::string fnSymbol{};                  // the C symbol (c:identifier)
  std::optional<std::string> fnMovedTo{};  // the "moved-to" attribute
  Callable fnCallable{};
};
void showsPrec(Printer& p, int d, const Function& f);

// Reads a "function" element. A "shadows" attribute renames the entry
// (never the C symbol).
Result<std::pair<Name, Function>> parseFunction(const ParseContext& ctx);

}  // namespace corvane
