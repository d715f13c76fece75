/*
 * Reads the element the parse context stands on into a Property, and prints properties and their
 * flags. parseProperty takes the attributes one by one and gives up at the first that fails, so a
 * Property is built only after those reads have succeeded. The printers write enumerator and field
 * names as text.
 */
#include "gir/Property.h"

#include "gir/Arg.h"
#include "gir/Type.h"

namespace corvane {

// The precedence goes unused, since a bare constructor name needs no parentheses.
void showsPrec(Printer& p, int, PropertyFlag f) {
  switch (f) {
    case PropertyFlag::PropertyReadable:
      p.raw("PropertyReadable");
      break;
    case PropertyFlag::PropertyWritable:
      p.raw("PropertyWritable");
      break;
    case PropertyFlag::PropertyConstruct:
      p.raw("PropertyConstruct");
      break;
    case PropertyFlag::PropertyConstructOnly:
      p.raw("PropertyConstructOnly");
      break;
  }
}

void showsPrec(Printer& p, int d, const Property& prop) {
  p.record(d, "Property", field("propName", prop.propName), field("propType", prop.propType),
           field("propFlags", prop.propFlags), field("propReadNullable", prop.propReadNullable),
           field("propWriteNullable", prop.propWriteNullable), field("propSetter", prop.propSetter),
           field("propGetter", prop.propGetter), field("propTransfer", prop.propTransfer),
           field("propDoc", prop.propDoc), field("propDeprecated", prop.propDeprecated));
}

Result<Property> parseProperty(const ParseContext& ctx) {
  CORVANE_TRY(std::string name, getAttr(ctx, "name"));
  CORVANE_TRY(Type type, parseType(ctx));
  CORVANE_TRY(Transfer transfer,
              optionalAttr(ctx, "transfer-ownership", Transfer::TransferNothing,
                           [&](std::string_view v) { return parseTransferString(ctx, v); }));
  // Only "readable" defaults to true: an element with none of these four attributes ends up with
  // PropertyReadable alone.
  CORVANE_TRY(bool readable, optionalBoolAttr(ctx, "readable", true));
  CORVANE_TRY(bool writable, optionalBoolAttr(ctx, "writable", false));
  CORVANE_TRY(bool construct, optionalBoolAttr(ctx, "construct", false));
  CORVANE_TRY(bool constructOnly, optionalBoolAttr(ctx, "construct-only", false));
  // Stays empty when the attribute is absent, which keeps "not stated" apart from a stated false.
  std::optional<bool> nullable;
  if (const std::string_view* v = queryAttr(ctx, "nullable")) {
    CORVANE_TRY(nullable, parseBool(ctx, *v));
  }

  // The order is fixed here, whatever order the XML has its attributes in. Equality of properties
  // compares this vector element by element, so reordering the pushes would change both
  // comparisons and printed output.
  std::vector<PropertyFlag> flags;
  if (readable) flags.push_back(PropertyFlag::PropertyReadable);
  if (writable) flags.push_back(PropertyFlag::PropertyWritable);
  if (construct) flags.push_back(PropertyFlag::PropertyConstruct);
  if (constructOnly) flags.push_back(PropertyFlag::PropertyConstructOnly);
  return Property{.propName = std::move(name),
                  .propType = std::move(type),
                  .propFlags = std::move(flags),
                  .propReadNullable = nullable,
                  .propWriteNullable = nullable,
                  .propSetter = optionalAttrText(ctx, "setter"),
                  .propGetter = optionalAttrText(ctx, "getter"),
                  .propTransfer = transfer,
                  .propDoc = parseDocumentation(ctx),
                  .propDeprecated = parseDeprecation(ctx)};
}

}  // namespace corvane
