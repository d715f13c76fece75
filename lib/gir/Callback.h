// A named C function-pointer type.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "gir/Callable.h"

namespace corvane {

struct Callback {
  Callable cbCallable{};  // carries the element's deprecation note
  std::optional<std::string> cbCType{};
  Documentation cbDocumentation{};
};
void showsPrec(Printer& p, int d, const Callback& cb);

// Reads a "callback" element, at namespace level or inside a field.
Result<std::pair<Name, Callback>> parseCallback(const ParseContext& ctx);

}  // namespace corvane
