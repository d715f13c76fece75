#include "load/CFactFit.h"

#include <algorithm>

namespace corvane {

namespace {

bool takes(const Callable& c, std::string_view name) {
  return std::any_of(c.args.begin(), c.args.end(),
                     [&](const Arg& a) { return a.argCName == name; });
}

// Whether the row's holder names an argument: the memory's keeper, its
// notifier or the callback C calls. (The holder of FlagsCleared lists
// flags; KeptWith without one is kept with the result.)
bool holderIsArgument(const CFact& f) {
  return f.kind == CFactKind::HandedWithNotifier || f.kind == CFactKind::KeptUntilCalled ||
         (f.kind == CFactKind::KeptWith && !f.holder.empty());
}

}  // namespace

std::optional<std::string> cFactMisfit(const CFact& f, const Callable& c, CFactUser user) {
  const std::string symbol(f.function);
  const std::string what = "The table of C facts ";
  const bool ofCallback = f.kind == CFactKind::Refused || f.kind == CFactKind::PassesNull;
  if (user == CFactUser::CallbackType && !ofCallback)
    return what + "says of the callback type " + symbol +
           " what only the wrapper of a C function can do.";
  if (user == CFactUser::Function && f.kind == CFactKind::PassesNull)
    return what + "says of the function " + symbol +
           " what only C's call of a callback type can do.";
  const bool resultOnly = f.kind == CFactKind::ContainerReturned;
  if (f.argument.empty() && !(f.kind == CFactKind::Refused || resultOnly))
    return what + "names no argument of " + symbol + ", for a fact of an argument.";
  if (!f.argument.empty() && resultOnly)
    return what + "names the argument “" + std::string(f.argument) + "” of " + symbol +
           ", for a fact of the result.";
  if (!f.argument.empty() && !takes(c, f.argument))
    return what + "names the argument “" + std::string(f.argument) + "” of " + symbol +
           ", which it does not take.";
  if (holderIsArgument(f) && !takes(c, f.holder))
    return what + "names “" + std::string(f.holder) + "” as the holder of “" +
           std::string(f.argument) + "” of " + symbol + ", which it does not take.";
  // A result row, or memory kept with the result.
  const bool speaksOfResult =
      f.argument.empty() || (f.kind == CFactKind::KeptWith && f.holder.empty());
  if (speaksOfResult && !c.returnType)
    return what + "names the result of " + symbol + ", which returns nothing.";
  return std::nullopt;
}

std::string cFactRefusal(const CFact& f) {
  const std::string subject =
      f.argument.empty() ? "The result" : "The argument “" + std::string(f.argument) + "”";
  return subject + " of " + std::string(f.function) + " cannot be bound: " + std::string(f.reason) +
         ".";
}

}  // namespace corvane
