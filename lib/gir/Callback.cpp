/*
 * Reads a callback element as a name paired with its signature, C type and documentation, leaving
 * the signature to parseCallable, and prints the result.
 */
#include "gir/Callback.h"

#include "gir/Type.h"

namespace corvane {

void showsPrec(Printer& p, int d, const Callback& cb) {
  p.record(d, "Callback", field("cbCallable", cb.cbCallable), field("cbCType", cb.cbCType),
           field("cbDocumentation", cb.cbDocumentation));
}

Result<std::pair<Name, Callback>> parseCallback(const ParseContext& ctx) {
  CORVANE_TRY(Name name, parseName(ctx));
  CORVANE_TRY(Callable callable, parseCallable(ctx));
  // parseCallable has already read this element's documentation into the callable, so the same
  // text is held in both places.
  Documentation doc = parseDocumentation(ctx);
  return std::pair<Name, Callback>(std::move(name),
                                   Callback{.cbCallable = std::move(callable),
                                            .cbCType = queryCType(ctx),
                                            .cbDocumentation = std::move(doc),
                                            .cbCTypeDeclared = queryDeclaredCType(ctx)});
}

}  // namespace corvane
