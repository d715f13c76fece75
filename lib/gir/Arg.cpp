/*
 * Turns a parameter element into an Arg and prints Arg and its enumerations as text. Reading goes
 * through readArg, which collects the attributes and the type, works out what the null-related
 * flags mean for the direction, and then fills the caller's Arg. Attributes with a fixed
 * vocabulary go through small text parsers that reject unknown words with a parse error instead of
 * falling back to a default.
 */
#include "gir/Arg.h"

#include "gir/Type.h"

namespace corvane {

// The precedence goes unused here and for Scope: a bare constructor name needs no parentheses.
void showsPrec(Printer& p, int, Direction dir) {
  switch (dir) {
    case Direction::DirectionIn:
      p.raw("DirectionIn");
      break;
    case Direction::DirectionOut:
      p.raw("DirectionOut");
      break;
    case Direction::DirectionInout:
      p.raw("DirectionInout");
      break;
  }
}

void showsPrec(Printer& p, int, Scope scope) {
  switch (scope) {
    case Scope::ScopeTypeInvalid:
      p.raw("ScopeTypeInvalid");
      break;
    case Scope::ScopeTypeCall:
      p.raw("ScopeTypeCall");
      break;
    case Scope::ScopeTypeAsync:
      p.raw("ScopeTypeAsync");
      break;
    case Scope::ScopeTypeNotified:
      p.raw("ScopeTypeNotified");
      break;
    case Scope::ScopeTypeForever:
      p.raw("ScopeTypeForever");
      break;
  }
}

void showsPrec(Printer& p, int d, const Arg& a) {
  withRecordFields(
      a, [&](std::string_view name, const auto&... fields) { p.record(d, name, fields...); });
}

Result<Transfer> parseTransferString(const ParseContext& ctx, std::string_view text) {
  if (text == "none") return Transfer::TransferNothing;
  if (text == "container") return Transfer::TransferContainer;
  if (text == "full") return Transfer::TransferEverything;
  return parseError(ctx, "Unknown transfer type \"" + std::string(text) + "\"");
}

Result<Transfer> parseTransfer(const ParseContext& ctx) {
  const std::string_view* text = queryAttr(ctx, kReaderNames.transferOwnership);
  // The lookup by interned name serves the normal case; getAttr is called only once the attribute
  // is known to be absent, to obtain its error.
  if (!text) return getAttr(ctx, "transfer-ownership").error();
  return parseTransferString(ctx, *text);
}

namespace {

// No text yields ScopeTypeInvalid; that value comes only from the default readArg supplies when
// the attribute is absent.
Result<Scope> parseScope(const ParseContext& ctx, std::string_view text) {
  if (text == "call") return Scope::ScopeTypeCall;
  if (text == "async") return Scope::ScopeTypeAsync;
  if (text == "notified") return Scope::ScopeTypeNotified;
  if (text == "forever") return Scope::ScopeTypeForever;
  return parseError(ctx, "Unknown scope type \"" + std::string(text) + "\"");
}

Result<Direction> parseDirection(const ParseContext& ctx, std::string_view text) {
  if (text == "in") return Direction::DirectionIn;
  if (text == "out") return Direction::DirectionOut;
  if (text == "inout") return Direction::DirectionInout;
  return parseError(ctx, "Unknown direction \"" + std::string(text) + "\"");
}

// An absent attribute gives -1, the value by which Arg marks that there is no such argument; a
// present one must pass readPosition.
Result<std::int64_t> optionalIndexAttr(const ParseContext& ctx, InternedName name) {
  return optionalAttr(ctx, name, std::int64_t{-1}, [&](std::string_view v) -> Result<std::int64_t> {
    return readPosition(ctx, v);
  });
}

}  // namespace

// Returns nullopt on success. Apart from argCType, which readTypeWithCType receives directly, the
// results stay in locals until all the reads that can fail are done.
std::optional<ParseError> readArg(const ParseContext& ctx, Arg& out) {
  const std::string_view* name = queryAttr(ctx, kReaderNames.name);
  if (!name) return getAttr(ctx, kReaderNames.name).error();
  CORVANE_TRY(Transfer transfer, parseTransfer(ctx));
  CORVANE_TRY(Scope scope, optionalAttr(ctx, kReaderNames.scope, Scope::ScopeTypeInvalid,
                                        [&](std::string_view v) { return parseScope(ctx, v); }));
  CORVANE_TRY(Direction direction,
              optionalAttr(ctx, kReaderNames.direction, Direction::DirectionIn,
                           [&](std::string_view v) { return parseDirection(ctx, v); }));
  CORVANE_TRY(std::int64_t closure, optionalIndexAttr(ctx, kReaderNames.closure));
  CORVANE_TRY(std::int64_t destroy, optionalIndexAttr(ctx, kReaderNames.destroy));
  CORVANE_TRY(bool nullable, optionalBoolAttr(ctx, kReaderNames.nullable, false));
  CORVANE_TRY(bool allowNone, optionalBoolAttr(ctx, kReaderNames.allowNone, false));
  CORVANE_TRY(bool callerAllocates, optionalBoolAttr(ctx, kReaderNames.callerAllocates, false));
  CORVANE_TRY(bool optional, optionalBoolAttr(ctx, kReaderNames.optional, false));
  std::optional<Type> type;
  if (auto e = readTypeWithCType(ctx, type, out.argCType)) return e;
  // The flag is true only for out and in-out arguments whose memory the caller does not allocate.
  // This must precede the move of the type into `out`.
  markArrayElementStorage(*type, out.argCType,
                          direction != Direction::DirectionIn && !callerAllocates);
  // "allow-none" on an out-parameter historically meant that the caller may
  // pass NULL to ignore the result, not that the value may be NULL: what
  // "optional" says now.
  const bool mayBeNull = direction == Direction::DirectionIn ? (nullable || allowNone) : nullable;
  // With allow-none alone, an in argument gets mayBeNull true and ignorable false, an out argument
  // the reverse, and an in-out argument false for both. An in argument is never ignorable, even if
  // marked optional.
  const bool ignorable = direction != Direction::DirectionIn &&
                         (optional || (direction == Direction::DirectionOut && allowNone));
  // No step from here on returns early. argCallbackUserData is not assigned, so it keeps the value
  // `out` came with.
  out.argCName = *name;
  out.argType = std::move(*type);
  out.direction = direction;
  out.mayBeNull = mayBeNull;
  out.argDoc = parseDocumentation(ctx);
  out.argScope = scope;
  out.argClosure = closure;
  out.argDestroy = destroy;
  out.argCallerAllocates = callerAllocates;
  out.transfer = transfer;
  out.argOptional = ignorable;
  return std::nullopt;
}

Result<Arg> parseArg(const ParseContext& ctx) {
  // Arg has no default type, so TPtr only fills the place until readArg overwrites it.
  Arg arg{.argType = basic(BasicType::TPtr)};
  if (auto e = readArg(ctx, arg)) return std::move(*e);
  return arg;
}

}  // namespace corvane
