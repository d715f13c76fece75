#include "gir/Signal.h"

namespace corvane {

void showsPrec(Printer& p, int d, const Signal& s) {
  p.record(d, "Signal", field("sigName", s.sigName), field("sigCallable", s.sigCallable),
           field("sigDeprecated", s.sigDeprecated), field("sigDetailed", s.sigDetailed),
           field("sigDoc", s.sigDoc));
}

namespace {

// GLib calls every signal handler with gboolean values, whatever C type the
// GIR writes for a boolean argument or result.
void asGboolean(Type& t) {
  if (const auto* b = t.as<TBasicType>(); b != nullptr && b->basicType == BasicType::TBoolean)
    t = TBasicType{BasicType::TBoolean};
}

}  // namespace

Result<Signal> parseSignal(const ParseContext& ctx) {
  CORVANE_TRY(std::string name, getAttr(ctx, "name"));
  CORVANE_TRY(bool detailed, optionalBoolAttr(ctx, "detailed", false));
  CORVANE_TRY(Callable callable, parseCallable(ctx));
  for (Arg& a : callable.args) asGboolean(a.argType);
  if (callable.returnType) asGboolean(*callable.returnType);
  return Signal{.sigName = std::move(name),
                .sigCallable = std::move(callable),
                .sigDeprecated = parseDeprecation(ctx),
                .sigDetailed = detailed,
                .sigDoc = parseDocumentation(ctx)};
}

}  // namespace corvane
