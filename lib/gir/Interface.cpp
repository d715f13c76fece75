/*
 * Reads a GIR "interface" element into an `Interface`, and prints one. The parts that can fail are
 * read first, each returning at once on failure; the optional attributes are gathered while the
 * result is put together. The prerequisites are left as an unfilled fact for a later step.
 */
#include "gir/Interface.h"

#include "gir/Type.h"

namespace corvane {

void showsPrec(Printer& p, int d, const Interface& i) {
  p.record(d, "Interface", field("ifTypeInit", i.ifTypeInit), field("ifCType", i.ifCType),
           field("ifDocumentation", i.ifDocumentation), field("ifPrerequisites", i.ifPrerequisites),
           field("ifProperties", i.ifProperties), field("ifSignals", i.ifSignals),
           field("ifMethods", i.ifMethods), field("ifAllocationInfo", i.ifAllocationInfo),
           field("ifDeprecated", i.ifDeprecated));
}

Result<std::pair<Name, Interface>> parseInterface(const ParseContext& ctx) {
  CORVANE_TRY(Name name, parseName(ctx));
  CORVANE_TRY(std::vector<Property> properties,
              parseChildrenWithLocalName(ctx, "property", parseProperty));
  CORVANE_TRY(std::vector<Signal> signals,
              parseChildrenWithNSName(ctx, GIRXMLNamespace::GLibGIRNS, "signal", parseSignal));
  // The order given here affects error reporting alone: a faulty method is reported before a
  // faulty function or constructor, yet the list itself still starts with the constructors.
  CORVANE_TRY(std::vector<Method> methods,
              parseMethodList(ctx, {MethodType::OrdinaryMethod, MethodType::MemberFunction,
                                    MethodType::Constructor}));

  // Takes `name` for its message, so it must precede the move in the return.
  auto prerequisites = TypelibFact<std::vector<Name>>::unfilled("unfixed interface ", name);
  Interface i{
      .ifTypeInit = optionalAttrTextWithNamespace(ctx, GIRXMLNamespace::GLibGIRNS, "get-type"),
      .ifCType = queryCType(ctx),
      .ifDocumentation = parseDocumentation(ctx),
      .ifPrerequisites = std::move(prerequisites),
      .ifProperties = std::move(properties),
      .ifSignals = std::move(signals),
      .ifMethods = std::move(methods),
      .ifAllocationInfo = unknownAllocationInfo,
      .ifDeprecated = parseDeprecation(ctx)};
  return std::pair<Name, Interface>(std::move(name), std::move(i));
}

}  // namespace corvane
