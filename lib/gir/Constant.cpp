/*
 * Reads a constant as a name paired with its type, its value and the C name it goes by, and prints
 * it as a record. The value stays text here and is not checked against the type.
 */
#include "gir/Constant.h"

#include "gir/Type.h"

namespace corvane {

void showsPrec(Printer& p, int d, const Constant& c) {
  p.record(d, "Constant", field("constantType", c.constantType),
           field("constantValue", c.constantValue), field("constantCType", c.constantCType),
           field("constantDocumentation", c.constantDocumentation),
           field("constantDeprecated", c.constantDeprecated));
}

Result<std::pair<Name, Constant>> parseConstant(const ParseContext& ctx) {
  CORVANE_TRY(Name name, parseName(ctx));
  CORVANE_TRY(std::string value, getAttr(ctx, "value"));
  CORVANE_TRY(Type type, parseType(ctx));
  std::optional<std::string> cType = queryCType(ctx);
  // The identifier is looked up only when there is no C type, and a failed lookup then fails the
  // whole constant. Past this point cType is set on either path, which the dereference below
  // relies on.
  if (!cType) {
    CORVANE_TRY(cType, getAttrWithNamespace(ctx, GIRXMLNamespace::CGIRNS, "identifier"));
  }
  return std::pair<Name, Constant>(std::move(name),
                                   Constant{.constantType = std::move(type),
                                            .constantValue = std::move(value),
                                            .constantCType = std::move(*cType),
                                            .constantDocumentation = parseDocumentation(ctx),
                                            .constantDeprecated = parseDeprecation(ctx)});
}

}  // namespace corvane
