// The signals of objects and interfaces.
#pragma once

#include <optional>
#include <string>

#include "gir/Callable.h"

namespace corvane {

struct Signal {
  std::string sigName{};   // as written, hyphens included
  Callable sigCallable{};  // no instance argument
  std::optional<DeprecationInfo> sigDeprecated{};
  bool sigDetailed = false;
  Documentation sigDoc{};

  friend bool operator==(const Signal&, const Signal&) = default;
};
void showsPrec(Printer& p, int d, const Signal& s);

// Reads a glib:signal element.
Result<Signal> parseSignal(const ParseContext& ctx);

}  // namespace corvane
