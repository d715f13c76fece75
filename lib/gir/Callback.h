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
  // The c:type the document declared before the overrides' edits changed
  // it (none inside: it declared none); none when they left it. The table
  // of C facts knows the type by it (declaredCType). Not part of the printed form.
  std::optional<std::optional<std::string>> cbCTypeDeclared{};
};

// The C type the document declared `cb` with, before any edits of the
// overrides.
inline const std::optional<std::string>& declaredCType(const Callback& cb) {
  return cb.cbCTypeDeclared ? *cb.cbCTypeDeclared : cb.cbCType;
}
void showsPrec(Printer& p, int d, const Callback& cb);

// Reads a "callback" element, at namespace level or inside a field.
Result<std::pair<Name, Callback>> parseCallback(const ParseContext& ctx);

}  // namespace corvane
