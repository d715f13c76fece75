/*
 * Reads a union element of a GIR document into a name and a Union, and prints a Union as a record.
 * Name, members and methods can each fail the parse through their Result, while documentation and
 * deprecation are taken as plain values. Allocation info and size start out as unknown, since
 * parsing does not work them out.
 */
#include "gir/Union.h"

#include "gir/Type.h"

namespace corvane {

void showsPrec(Printer& p, int d, const Union& u) {
  p.record(d, "Union", field("unionIsBoxed", u.unionIsBoxed),
           field("unionAllocationInfo", u.unionAllocationInfo),
           field("unionDocumentation", u.unionDocumentation), field("unionSize", u.unionSize),
           field("unionTypeInit", u.unionTypeInit), field("unionFields", u.unionFields),
           field("unionMethods", u.unionMethods), field("unionCType", u.unionCType),
           field("unionDeprecated", u.unionDeprecated));
}

Result<std::pair<Name, Union>> parseUnion(const ParseContext& ctx) {
  CORVANE_TRY(Name name, parseName(ctx));
  Documentation doc = parseDocumentation(ctx);
  CORVANE_TRY(FieldsAndMembers members, parseFieldsAndMembers(ctx));
  CORVANE_TRY(std::vector<Method> methods,
              parseMethodList(ctx, {MethodType::Constructor, MethodType::OrdinaryMethod,
                                    MethodType::MemberFunction}));

  std::optional<std::string> typeInit =
      optionalAttrTextWithNamespace(ctx, GIRXMLNamespace::GLibGIRNS, "get-type");
  // Boxed means just that a GLib get-type attribute was found; its text is kept as unionTypeInit.
  const bool isBoxed = typeInit.has_value();
  // Needs `name` intact, so it must come before the return moves it away.
  auto size = TypelibFact<int>::unfilled("unfixed union size ", name);
  Union u{.unionIsBoxed = isBoxed,
          .unionAllocationInfo = unknownAllocationInfo,
          .unionDocumentation = std::move(doc),
          .unionSize = std::move(size),
          .unionTypeInit = std::move(typeInit),
          .unionFields = std::move(members.fields),
          .unionMethods = std::move(methods),
          .unionCType = queryCType(ctx),
          .unionDeprecated = parseDeprecation(ctx),
          .unionUnlisted = std::move(members.members)};
  // An unset outer optional makes declaredCType fall back to unionCType; a set one holding none is
  // itself the answer.
  u.unionCTypeDeclared = queryDeclaredCType(ctx);
  return std::pair<Name, Union>(std::move(name), std::move(u));
}

}  // namespace corvane
