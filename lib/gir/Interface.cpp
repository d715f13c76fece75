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
  CORVANE_TRY(std::vector<Method> methods,
              parseMethodList(ctx, {MethodType::OrdinaryMethod, MethodType::MemberFunction,
                                    MethodType::Constructor}));

  auto prerequisites = TypelibFact<std::vector<Name>>::unfilled("unfixed interface ", name);
  Interface i{optionalAttrTextWithNamespace(ctx, GIRXMLNamespace::GLibGIRNS, "get-type"),
              queryCType(ctx),
              parseDocumentation(ctx),
              std::move(prerequisites),
              std::move(properties),
              std::move(signals),
              std::move(methods),
              unknownAllocationInfo,
              parseDeprecation(ctx)};
  return std::pair<Name, Interface>(std::move(name), std::move(i));
}

}  // namespace corvane
