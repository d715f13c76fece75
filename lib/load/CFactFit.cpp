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
// flags, that of CopyingSibling a function; KeptWith without one is kept
// with the result.)
bool holderIsArgument(const CFact& f) {
  const bool keptWith = f.kind == CFactKind::KeptWith || f.kind == CFactKind::KeptWhileHolderLives;
  return f.kind == CFactKind::HandedWithNotifier || f.kind == CFactKind::KeptUntilCalled ||
         f.kind == CFactKind::KeptOnStack || f.kind == CFactKind::NotifierReleasesKept ||
         (keptWith && !f.holder.empty());
}

}  // namespace

std::optional<std::string> cFactMisfit(const CFact& f, const Callable& c, CFactUser user) {
  const std::string symbol(f.function);
  const std::string what = "The table of C facts ";
  if (user == CFactUser::CallbackType && f.kind != CFactKind::Refused)
    return what + "says of the callback type " + symbol +
           " what only the wrapper of a C function can do.";
  const bool resultOnly = f.kind == CFactKind::ContainerReturned ||
                          f.kind == CFactKind::ResultKept || f.kind == CFactKind::ResultPlain ||
                          f.kind == CFactKind::NotifierReleasesKept;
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
      f.argument.empty() ||
      ((f.kind == CFactKind::KeptWith || f.kind == CFactKind::KeptWhileHolderLives) &&
       f.holder.empty());
  if (speaksOfResult && !c.returnType)
    return what + "names the result of " + symbol + ", which returns nothing.";
  // C's own structure, or a plain value copied: what C gives back without
  // its ownership, of a named type.
  const bool handedBack = f.kind == CFactKind::ResultKept || f.kind == CFactKind::ResultPlain;
  if (handedBack &&
      (!c.returnType->is<TInterface>() || c.returnTransfer != Transfer::TransferNothing))
    return what + "says of the result of " + symbol +
           " what it says only of a structure C gives back without its ownership.";
  return std::nullopt;
}

std::string cFactRefusal(const CFact& f) {
  const std::string subject =
      f.argument.empty() ? "The result" : "The argument “" + std::string(f.argument) + "”";
  return subject + " of " + std::string(f.function) + " cannot be bound: " + std::string(f.reason) +
         ".";
}

}  // namespace corvane
