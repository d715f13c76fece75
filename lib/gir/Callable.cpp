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
  std::optional<std::string> cType;
  bool mayBeNull;
  Transfer transfer;
  bool skip;
  Documentation doc;
};

Result<ReturnValue> parseReturnValue(const ParseContext& ctx) {
  std::optional<Type> type;
  std::optional<std::string> cType;
  if (auto e = readOptionalTypeWithCType(ctx, type, cType)) return std::move(*e);
  if (type) markArrayElementStorage(*type, cType, false);
  CORVANE_TRY(bool allowNone, optionalBoolAttr(ctx, kReaderNames.allowNone, false));
  CORVANE_TRY(bool nullable, optionalBoolAttr(ctx, kReaderNames.nullable, false));
  CORVANE_TRY(Transfer transfer, parseTransfer(ctx));
  CORVANE_TRY(bool skip, optionalBoolAttr(ctx, kReaderNames.skip, false));
  return ReturnValue{
      std::move(type),        std::move(cType), nullable || allowNone, transfer, skip,
      parseDocumentation(ctx)};
}

bool isParameters(const XmlElement& e) {
  return e.name.localName == kReaderNames.parameters;
}
bool isParameter(const XmlElement& e) {
  return e.name.localName == kReaderNames.parameter;
}

// Reads the "parameter" children of a "parameters" element onto `out`,
// each straight into its place at the end of the list.
std::optional<ParseError> appendParameters(const ParseContext& ctx, std::vector<Arg>& out) {
  return detail::forEachChild(ctx, isParameter, true, true,
                              [&](const ParseContext& child) -> std::optional<ParseError> {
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
  std::vector<Arg> further;
  std::size_t parameterLists = 0;
  const auto readList = [&](const ParseContext& list) -> std::optional<ParseError> {
    if (parameterLists++ > 0) {
      further.clear();
      return appendParameters(list, further);
    }
    args.reserve(detail::countChildren(list.currentElement(), isParameter) +
                 (instanceSlot ? 1 : 0));
    if (instanceSlot) {
      args.push_back(Arg{.argType = basic(BasicType::TPtr)});
    }
    return appendParameters(list, args);
  };
  if (auto e = detail::forEachChild(ctx, isParameters, true, true, readList)) return e;
  if (parameterLists > 1) return parseError(ctx, "Unexpected multiple \"parameters\" tag");

  CORVANE_TRY(auto returns,
              parseChildrenWithLocalName(ctx, kReaderNames.returnValue, parseReturnValue));
  if (returns.empty()) return parseError(ctx, "No return information found");
  if (returns.size() > 1) return parseError(ctx, "Multiple return values found");
  ReturnValue& ret = returns[0];

  out.callableDocumentation = parseDocumentation(ctx);
  CORVANE_TRY(bool throws, optionalBoolAttr(ctx, kReaderNames.throws, false));
  out.returnType = std::move(ret.type);
  out.returnMayBeNull = ret.mayBeNull;
  out.returnTransfer = ret.transfer;
  out.returnDocumentation = std::move(ret.doc);
  out.skipReturn = ret.skip;
  out.callableThrows = throws;
  out.callableDeprecated = parseDeprecation(ctx);
  out.returnCType = std::move(ret.cType);
  return std::nullopt;
}

Result<Callable> parseCallableWithSlot(const ParseContext& ctx, bool instanceSlot) {
  Callable callable;
  if (auto e = readCallableWithSlot(ctx, instanceSlot, callable)) return std::move(*e);
  return callable;
}

Result<Callable> parseCallable(const ParseContext& ctx) {
  return parseCallableWithSlot(ctx, false);
}

}  // namespace corvane
