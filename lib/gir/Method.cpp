#include "gir/Method.h"

#include <iterator>

namespace corvane {

void showsPrec(Printer& p, int, MethodType t) {
  switch (t) {
    case MethodType::Constructor:
      p.raw("Constructor");
      break;
    case MethodType::MemberFunction:
      p.raw("MemberFunction");
      break;
    case MethodType::OrdinaryMethod:
      p.raw("OrdinaryMethod");
      break;
  }
}

void showsPrec(Printer& p, int d, const Method& m) {
  p.record(d, "Method", field("methodName", m.methodName), field("methodSymbol", m.methodSymbol),
           field("methodType", m.methodType), field("methodMovedTo", m.methodMovedTo),
           field("methodCallable", m.methodCallable));
}

namespace {

Result<std::vector<Arg>> parseInstanceParameters(const ParseContext& ctx) {
  return parseChildrenWithLocalName(ctx, kReaderNames.instanceParameter, parseArg);
}

}  // namespace

Result<Method> parseMethod(MethodType kind, const ParseContext& ctx) {
  CORVANE_TRY(Name name, parseName(ctx));
  CORVANE_TRY(Callable callable, parseCallable(ctx));
  if (kind == MethodType::OrdinaryMethod) {
    CORVANE_TRY(auto instanceLists,
                parseChildrenWithLocalName(ctx, kReaderNames.parameters, parseInstanceParameters));
    // The callable reader has already rejected repeated "parameters".
    if (instanceLists.empty() || instanceLists[0].empty()) {
      return parseError(ctx, "No instance-parameter found.");
    }
    if (instanceLists.size() > 1 || instanceLists[0].size() > 1) {
      return parseError(ctx, "Too many instance parameters.");
    }
    callable.args.insert(callable.args.begin(), std::move(instanceLists[0][0]));
  }
  const std::string* symbol =
      namespacedAttr(ctx.currentElement(), kReaderNames.cNamespace, kReaderNames.identifier);
  if (!symbol) return getAttrWithNamespace(ctx, GIRXMLNamespace::CGIRNS, "identifier").error();
  if (const std::string* shadows = queryAttr(ctx, kReaderNames.shadows)) name.name = *shadows;
  return Method{std::move(name), *symbol, kind, optionalAttrText(ctx, kReaderNames.movedTo),
                std::move(callable)};
}

Result<std::vector<Method>> parseMethodChildren(const ParseContext& ctx, MethodType kind) {
  const InternedName local = kind == MethodType::Constructor      ? kReaderNames.constructor
                             : kind == MethodType::OrdinaryMethod ? kReaderNames.method
                                                                  : kReaderNames.function;
  return parseChildrenWithLocalName(ctx, local,
                                    [kind](const ParseContext& c) { return parseMethod(kind, c); });
}

Result<std::vector<Method>> parseMethodList(const ParseContext& ctx,
                                            const std::array<MethodType, 3>& readingOrder) {
  std::array<std::vector<Method>, 3> byKind;  // indexed by MethodType
  for (MethodType kind : readingOrder) {
    CORVANE_TRY(byKind[static_cast<std::size_t>(kind)], parseMethodChildren(ctx, kind));
  }
  auto& [constructors, functions, methods] = byKind;
  std::vector<Method> out = std::move(constructors);
  out.reserve(out.size() + methods.size() + functions.size());
  std::move(methods.begin(), methods.end(), std::back_inserter(out));
  std::move(functions.begin(), functions.end(), std::back_inserter(out));
  return out;
}

}  // namespace corvane
