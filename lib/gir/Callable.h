// The signature of anything callable through C: functions, methods,
// constructors, callbacks and signals.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gir/Arg.h"
#include "gir/BasicTypes.h"
#include "gir/Documentation.h"
#include "gir/Parser.h"

namespace corvane {

struct Callable {
  std::optional<Type> returnType{};  // absent for "none"
  bool returnMayBeNull = false;
  Transfer returnTransfer = Transfer::TransferNothing;
  Documentation returnDocumentation{};
  std::vector<Arg> args{};
  bool skipReturn = false;
  bool callableThrows = false;
  std::optional<DeprecationInfo> callableDeprecated{};
  Documentation callableDocumentation{};
  // Whether the typelib resolves the C symbol; absent until the loader asks.
  std::optional<bool> callableResolvable{};
  // The return value's C type, when the GIR gives one. It is left out of the
  // printed form, which the comments of generated code show.
  std::optional<std::string> returnCType{};
  // The names C declares the arguments by, in their order, where edits of
  // the overrides renamed or moved any: rows of the table of C facts name
  // C's arguments (none where the overrides gave the symbol). Absent
  // otherwise; left out of the printed form.
  std::optional<std::vector<std::string>> callableCNames{};

  friend bool operator==(const Callable&, const Callable&) = default;
};
void showsPrec(Printer& p, int d, const Callable& c);

// Reads the parameters, return value, "throws", documentation and
// deprecation note of the current element.
Result<Callable> parseCallable(const ParseContext& ctx);
// With `instanceSlot`, and when there is a "parameters" element, the
// arguments begin with a place for the instance parameter, which the method
// reader fills: inserting it in front would move every argument again.
Result<Callable> parseCallableWithSlot(const ParseContext& ctx, bool instanceSlot);
// The same read into `out`, a callable in its final place, which it fills;
// on failure `out` is left partly written.
std::optional<ParseError> readCallableWithSlot(const ParseContext& ctx, bool instanceSlot,
                                               Callable& out);

}  // namespace corvane
