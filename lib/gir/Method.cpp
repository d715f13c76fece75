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

bool isParameters(const XmlElement& e) {
  return e.name.localName == kReaderNames.parameters;
}
bool isInstanceParameter(const XmlElement& e) {
  return e.name.localName == kReaderNames.instanceParameter;
}

// Reads the "instance-parameter" children of the "parameters" children,
// the first one into `first`; every one is read, for its failures. How
// many there are.
Result<std::size_t> readInstanceParameters(const ParseContext& ctx, Arg& first) {
  std::size_t count = 0;
  const auto readOne = [&](const ParseContext& param) -> std::optional<ParseError> {
    if (count++ == 0) return readArg(param, first);
    Arg further{.argType = basic(BasicType::TPtr)};
    return readArg(param, further);
  };
  const auto readList = [&](const ParseContext& list) {
    return detail::forEachChild(list, isInstanceParameter, true, true, readOne);
  };
  if (auto e = detail::forEachChild(ctx, isParameters, true, true, readList)) return std::move(*e);
  return count;
}

// Reads a method of the kind given into `out`, its place in its list; on
// failure `out` is left partly written.
std::optional<ParseError> readMethod(MethodType kind, const ParseContext& ctx, Method& out) {
  CORVANE_TRY(out.methodName, parseName(ctx));
  Callable& callable = out.methodCallable;
  if (auto e = readCallableWithSlot(ctx, kind == MethodType::OrdinaryMethod, callable)) return e;
  if (kind == MethodType::OrdinaryMethod) {
    // The callable reader left the first place for the instance parameter
    // when there is a "parameters" element, which holds it (and it has
    // already rejected repeated "parameters").
    Arg scratch{.argType = basic(BasicType::TPtr)};
    Arg& first = callable.args.empty() ? scratch : callable.args[0];
    CORVANE_TRY(std::size_t instances, readInstanceParameters(ctx, first));
    if (instances == 0) return parseError(ctx, "No instance-parameter found.");
    if (instances > 1) return parseError(ctx, "Too many instance parameters.");
  }
  const std::string_view* symbol = lookupAttrWithNamespace(
      GIRXMLNamespace::CGIRNS, kReaderNames.identifier, ctx.currentElement());
  if (!symbol) return getAttrWithNamespace(ctx, GIRXMLNamespace::CGIRNS, "identifier").error();
  if (const std::string_view* shadows = queryAttr(ctx, kReaderNames.shadows))
    out.methodName.name = *shadows;
  out.methodSymbol = *symbol;
  out.methodType = kind;
  out.methodMovedTo = optionalAttrText(ctx, kReaderNames.movedTo);
  return std::nullopt;
}

}  // namespace

Result<Method> parseMethod(MethodType kind, const ParseContext& ctx) {
  Method m;
  if (auto e = readMethod(kind, ctx, m)) return std::move(*e);
  return m;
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
    if (auto e = readMethod(kind, child, out.emplace_back())) return e;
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
