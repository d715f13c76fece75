/*
 * Reads a GIR "function" element into a name and a `Function`, and prints the latter; name,
 * callable and C symbol are read in that order, and the first failure is the one returned.
 */
#include "gir/Function.h"

namespace corvane {

void showsPrec(Printer& p, int d, const Function& f) {
  p.record(d, "Function", field("fnSymbol", f.fnSymbol), field("fnMovedTo", f.fnMovedTo),
           field("fnCallable", f.fnCallable));
}

Result<std::pair<Name, Function>> parseFunction(const ParseContext& ctx) {
  CORVANE_TRY(Name name, parseName(ctx));
  CORVANE_TRY(Callable callable, parseCallable(ctx));
  CORVANE_TRY(std::string symbol, getAttrWithNamespace(ctx, GIRXMLNamespace::CGIRNS, "identifier"));
  std::optional<std::string> movedTo = optionalAttrText(ctx, "moved-to");
  // Replaces the local part alone, so the namespace found by `parseName` stays.
  if (const std::string_view* shadows = queryAttr(ctx, "shadows"))
    name.name = std::string(*shadows);
  return std::pair<Name, Function>(std::move(name), Function{.fnSymbol = std::move(symbol),
                                                             .fnMovedTo = std::move(movedTo),
                                                             .fnCallable = std::move(callable)});
}

}  // namespace corvane
