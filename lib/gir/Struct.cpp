#include "gir/Struct.h"

#include "gir/Type.h"

namespace corvane {

void showsPrec(Printer& p, int d, const Struct& s) {
  p.record(d, "Struct", field("structIsBoxed", s.structIsBoxed),
           field("structAllocationInfo", s.structAllocationInfo),
           field("structTypeInit", s.structTypeInit), field("structCType", s.structCType),
           field("structSize", s.structSize), field("gtypeStructFor", s.gtypeStructFor),
           field("structIsDisguised", s.structIsDisguised),
           field("structForceVisible", s.structForceVisible), field("structFields", s.structFields),
           field("structMethods", s.structMethods), field("structDeprecated", s.structDeprecated),
           field("structDocumentation", s.structDocumentation));
}

Result<std::pair<Name, Struct>> parseStruct(const ParseContext& ctx) {
  CORVANE_TRY(Name name, parseName(ctx));
  Documentation doc = parseDocumentation(ctx);
  std::optional<Name> structFor;
  if (const std::string* v =
          queryAttrWithNamespace(ctx, GIRXMLNamespace::GLibGIRNS, "is-gtype-struct-for")) {
    CORVANE_TRY(structFor, qualifyName(ctx, *v));
  }
  CORVANE_TRY(bool disguised, optionalBoolAttr(ctx, "disguised", false));
  CORVANE_TRY(bool forceVisible, optionalBoolAttr(ctx, "corvane-force-visible", false));
  CORVANE_TRY(FieldsAndMembers members, parseFieldsAndMembers(ctx));
  CORVANE_TRY(std::vector<Method> methods,
              parseMethodList(ctx, {MethodType::Constructor, MethodType::OrdinaryMethod,
                                    MethodType::MemberFunction}));

  auto isBoxed = TypelibFact<bool>::unfilled("[boxed] unfixed struct ", name);
  auto size = TypelibFact<int>::unfilled("[size] unfixed struct ", name);
  Struct s{
      .structIsBoxed = std::move(isBoxed),
      .structAllocationInfo = unknownAllocationInfo,
      .structTypeInit = optionalAttrTextWithNamespace(ctx, GIRXMLNamespace::GLibGIRNS, "get-type"),
      .structCType = queryCType(ctx),
      .structSize = std::move(size),
      .gtypeStructFor = std::move(structFor),
      .structIsDisguised = disguised,
      .structForceVisible = forceVisible,
      .structFields = std::move(members.fields),
      .structMethods = std::move(methods),
      .structDeprecated = parseDeprecation(ctx),
      .structDocumentation = std::move(doc),
      .structUnlisted = std::move(members.members)};
  return std::pair<Name, Struct>(std::move(name), std::move(s));
}

}  // namespace corvane
