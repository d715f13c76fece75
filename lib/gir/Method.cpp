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
  CORVANE_TRY(Callable callable, parseCallableWithSlot(ctx, kind == MethodType::OrdinaryMethod));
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
    // The callable reader left the first place for it: there is a
    // "parameters" element, as it holds the instance parameter.
    callable.args[0] = std::move(instanceLists[0][0]);
  }
  const std::string_view* symbol = lookupAttrWithNamespace(
      GIRXMLNamespace::CGIRNS, kReaderNames.identifier, ctx.currentElement());
  if (!symbol) return getAttrWithNamespace(ctx, GIRXMLNamespace::CGIRNS, "identifier").error();
  if (const std::string_view* shadows = queryAttr(ctx, kReaderNames.shadows))
    name.name = std::string(*shadows);
  return Method{.methodName = std::move(name),
                .methodSymbol = std::string(*symbol),
                .methodType = kind,
                .methodMovedTo = optionalAttrText(ctx, kReaderNames.movedTo),
                .methodCallable = std::move(callable)};
}

namespace {

InternedName methodElementName(MethodType kind) {
  return kind == MethodType::Constructor      ? kReaderNames.constructor
         : kind == MethodType::OrdinaryMethod ? kReaderNames.method
                                              : kReaderNames.function;
}

// Reads the children of one kind, as `parseMethodChildren` does, onto the
// end of `out`; the failure of the first child that fails to read.
std::optional<ParseError> appendMethodChildren(const ParseContext& ctx, MethodType kind,
                                               std::vector<Method>& out) {
  const InternedName local = methodElementName(kind);
  for (const XmlNode& node : ctx.currentElement().nodes) {
    const XmlElement* c = nodeToElement(node);
    if (!c || c->name.localName != local) continue;
    if (detail::skippedByIntrospectable(*c) || detail::skippedByShadowedBy(*c)) continue;
    ParseContext child(ctx, *c);
    auto r = parseMethod(kind, child);
    if (!r) return std::move(r).error();
    out.push_back(std::move(r).value());
  }
  return std::nullopt;
}

}  // namespace

Result<std::vector<Method>> parseMethodChildren(const ParseContext& ctx, MethodType kind) {
  return parseChildrenWithLocalName(ctx, methodElementName(kind),
                                    [kind](const ParseContext& c) { return parseMethod(kind, c); });
}

Result<std::vector<Method>> parseMethodList(const ParseContext& ctx,
                                            const std::array<MethodType, 3>& readingOrder) {
  // The kinds are read straight into the list in its order. The reading
  // order only decides which failure is reported, so after a failure the
  // kinds are read again in that order to find it.
  std::size_t count = 0;
  for (const XmlNode& node : ctx.currentElement().nodes) {
    const XmlElement* c = nodeToElement(node);
    if (!c) continue;
    const InternedName local = c->name.localName;
    if (local == kReaderNames.constructor || local == kReaderNames.method ||
        local == kReaderNames.function) {
      ++count;
    }
  }
  std::vector<Method> out;
  out.reserve(count);
  std::optional<ParseError> failure;
  for (MethodType kind :
       {MethodType::Constructor, MethodType::OrdinaryMethod, MethodType::MemberFunction}) {
    failure = appendMethodChildren(ctx, kind, out);
    if (failure) break;
  }
  if (!failure) return out;
  for (MethodType kind : readingOrder) {
    auto r = parseMethodChildren(ctx, kind);
    if (!r) return std::move(r).error();
  }
  return std::move(*failure);
}

}  // namespace corvane
