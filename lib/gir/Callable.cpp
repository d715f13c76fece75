/*
 * Reads the signature of a callable element: its parameters first, then its return value, then the
 * notes and flags of the element itself. The work is done in readCallableWithSlot, which writes
 * straight into the caller's object; the two parse functions wrap it and return a fresh Callable.
 * Children are visited through detail::forEachChild with a predicate and a lambda, and counters
 * captured by the lambdas tell afterwards whether an element was missing or repeated.
 */
#include "gir/Callable.h"

#include "gir/Type.h"

namespace corvane {

// Two callables that differ only in returnCType or callableCNames print alike yet compare unequal,
// since the defaulted equality covers both.
void showsPrec(Printer& p, int d, const Callable& c) {
  p.record(d, "Callable", field("returnType", c.returnType),
           field("returnMayBeNull", c.returnMayBeNull), field("returnTransfer", c.returnTransfer),
           field("returnDocumentation", c.returnDocumentation), field("args", c.args),
           field("skipReturn", c.skipReturn), field("callableThrows", c.callableThrows),
           field("callableDeprecated", c.callableDeprecated),
           field("callableDocumentation", c.callableDocumentation),
           field("callableResolvable", c.callableResolvable));
}

namespace {

// Reads a "return-value" element into the return fields of `out`.
std::optional<ParseError> readReturnValue(const ParseContext& ctx, Callable& out) {
  // Has to come first: the next step uses both the type and the C type read here. A return of
  // "none" leaves returnType empty, and there is nothing to mark.
  if (auto e = readOptionalTypeWithCType(ctx, out.returnType, out.returnCType)) return e;
  if (out.returnType) markArrayElementStorage(*out.returnType, out.returnCType, false);
  CORVANE_TRY(bool allowNone, optionalBoolAttr(ctx, kReaderNames.allowNone, false));
  CORVANE_TRY(bool nullable, optionalBoolAttr(ctx, kReaderNames.nullable, false));
  CORVANE_TRY(Transfer transfer, parseTransfer(ctx));
  CORVANE_TRY(bool skip, optionalBoolAttr(ctx, kReaderNames.skip, false));
  // Either attribute is enough: allowNone true with nullable false still gives true.
  out.returnMayBeNull = nullable || allowNone;
  out.returnTransfer = transfer;
  out.skipReturn = skip;
  out.returnDocumentation = parseDocumentation(ctx);
  return std::nullopt;
}

bool isReturnValue(const XmlElement& e) {
  return e.name.localName == kReaderNames.returnValue;
}

bool isParameters(const XmlElement& e) {
  return e.name.localName == kReaderNames.parameters;
}
// Selects the children both for the count that sizes the list and for the reading itself, so the
// two agree.
bool isParameter(const XmlElement& e) {
  return e.name.localName == kReaderNames.parameter;
}

// Reads the "parameter" children of a "parameters" element onto `out`,
// each straight into its place at the end of the list.
std::optional<ParseError> appendParameters(const ParseContext& ctx, std::vector<Arg>& out) {
  return detail::forEachChild(ctx, isParameter, true, true,
                              [&](const ParseContext& child) -> std::optional<ParseError> {
                                // The reference holds until the next emplace_back, which is long
                                // enough for readArg to fill the element in place. If readArg
                                // fails, the half-read argument stays in the list.
                                Arg& arg = out.emplace_back(Arg{.argType = basic(BasicType::TPtr)});
                                return readArg(child, arg);
                              });
}

}  // namespace

std::optional<ParseError> readCallableWithSlot(const ParseContext& ctx, bool instanceSlot,
                                               Callable& out) {
  // The arguments are read straight into their list; every further
  // "parameters" element is read too, for its failures, and then rejected.
  std::vector<Arg>& args = out.args;
  // Takes the arguments of surplus lists, so that they never mix with those in `out`.
  std::vector<Arg> further;
  std::size_t parameterLists = 0;
  const auto readList = [&](const ParseContext& list) -> std::optional<ParseError> {
    if (parameterLists++ > 0) {
      further.clear();
      return appendParameters(list, further);
    }
    // Room for the whole list at once, so that growing it does not move arguments already read:
    // three parameters and an instance slot reserve four places.
    args.reserve(detail::countChildren(list.currentElement(), isParameter) +
                 (instanceSlot ? 1 : 0));
    if (instanceSlot) {
      // Pushed before any parameter, so the slot is args[0] and the first parameter args[1]. This
      // relies on `out` arriving with an empty list, as nothing here clears it.
      args.push_back(Arg{.argType = basic(BasicType::TPtr)});
    }
    return appendParameters(list, args);
  };
  if (auto e = detail::forEachChild(ctx, isParameters, true, true, readList)) return e;
  // Checked after the loop, so a failure inside any of the lists is reported in preference to this
  // one.
  if (parameterLists > 1) return parseError(ctx, "Unexpected multiple \"parameters\" tag");

  // The first return value is read into the callable; every further one is
  // read too, for its failures, and then rejected.
  std::size_t returns = 0;
  const auto readReturn = [&](const ParseContext& child) -> std::optional<ParseError> {
    // The counter is 0 for the first element only; later ones go to a temporary and cannot
    // overwrite the fields of `out`.
    if (returns++ == 0) return readReturnValue(child, out);
    Callable further;
    return readReturnValue(child, further);
  };
  if (auto e = detail::forEachChild(ctx, isReturnValue, true, true, readReturn)) return e;
  // A callable that returns nothing still needs the element: an absent returnType means "none",
  // not a missing return value.
  if (returns == 0) return parseError(ctx, "No return information found");
  if (returns > 1) return parseError(ctx, "Multiple return values found");

  out.callableDocumentation = parseDocumentation(ctx);
  CORVANE_TRY(out.callableThrows, optionalBoolAttr(ctx, kReaderNames.throws, false));
  out.callableDeprecated = parseDeprecation(ctx);
  return std::nullopt;
}

Result<Callable> parseCallableWithSlot(const ParseContext& ctx, bool instanceSlot) {
  Callable callable;
  // On failure the partly written local is dropped, so callers of this form get a complete
  // callable or an error.
  if (auto e = readCallableWithSlot(ctx, instanceSlot, callable)) return std::move(*e);
  return callable;
}

Result<Callable> parseCallable(const ParseContext& ctx) {
  return parseCallableWithSlot(ctx, false);
}

}  // namespace corvane
