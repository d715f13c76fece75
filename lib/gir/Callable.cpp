#include "gir/Callable.h"

#include "gir/Type.h"

namespace corvane {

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

struct ReturnValue {
  std::optional<Type> type;
  bool mayBeNull;
  Transfer transfer;
  bool skip;
  Documentation doc;
};

Result<ReturnValue> parseReturnValue(const ParseContext& ctx) {
  CORVANE_TRY(std::optional<Type> type, parseOptionalType(ctx));
  CORVANE_TRY(bool allowNone, optionalBoolAttr(ctx, kReaderNames.allowNone, false));
  CORVANE_TRY(bool nullable, optionalBoolAttr(ctx, kReaderNames.nullable, false));
  CORVANE_TRY(Transfer transfer, parseTransfer(ctx));
  CORVANE_TRY(bool skip, optionalBoolAttr(ctx, kReaderNames.skip, false));
  return ReturnValue{std::move(type), nullable || allowNone, transfer, skip,
                     parseDocumentation(ctx)};
}

Result<std::vector<Arg>> parseParameters(const ParseContext& ctx) {
  return parseChildrenWithLocalName(ctx, kReaderNames.parameter, parseArg);
}

}  // namespace

Result<Callable> parseCallable(const ParseContext& ctx) {
  CORVANE_TRY(auto parameterLists,
              parseChildrenWithLocalName(ctx, kReaderNames.parameters, parseParameters));
  if (parameterLists.size() > 1) return parseError(ctx, "Unexpected multiple \"parameters\" tag");
  std::vector<Arg> args;
  if (!parameterLists.empty()) args = std::move(parameterLists[0]);

  CORVANE_TRY(auto returns,
              parseChildrenWithLocalName(ctx, kReaderNames.returnValue, parseReturnValue));
  if (returns.empty()) return parseError(ctx, "No return information found");
  if (returns.size() > 1) return parseError(ctx, "Multiple return values found");
  ReturnValue& ret = returns[0];

  Documentation doc = parseDocumentation(ctx);
  CORVANE_TRY(bool throws, optionalBoolAttr(ctx, kReaderNames.throws, false));
  return Callable{std::move(ret.type), ret.mayBeNull, ret.transfer, std::move(ret.doc),
                  std::move(args),     ret.skip,      throws,       parseDeprecation(ctx),
                  std::move(doc),      std::nullopt};
}

}  // namespace corvane
