/*
 * Collects the notes an element carries: its documentation, and its deprecation if it is marked
 * so. Both queries take text from a child element and from an attribute through two small helpers,
 * which turn whatever is absent into an empty optional, so neither query reports an error.
 */
#include "gir/Documentation.h"

#include "gir/ReaderNames.h"

namespace corvane {

void showsPrec(Printer& p, int d, const Documentation& doc) {
  withRecordFields(
      doc, [&](std::string_view name, const auto&... fields) { p.record(d, name, fields...); });
}

void showsPrec(Printer& p, int d, const DeprecationInfo& info) {
  p.record(d, "DeprecationInfo", field("deprecatedSinceVersion", info.deprecatedSinceVersion),
           field("deprecationMessage", info.deprecationMessage));
}

namespace {
// A null pointer stands for a missing attribute. An attribute that is present but empty gives an
// empty string, not none; the text is copied into a string of its own.
std::optional<std::string> optionalText(const std::string_view* s) {
  return s ? std::optional<std::string>(*s) : std::nullopt;
}

std::optional<std::string> firstChildContent(InternedName local, const XmlElement& e) {
  const XmlElement* child = firstChildWithLocalName(local, e);
  return child ? getElementContent(*child) : std::nullopt;
}
}  // namespace

Documentation queryDocumentation(const XmlElement& e) {
  return Documentation{firstChildContent(kReaderNames.doc, e),
                       optionalText(lookupLocalAttr(kReaderNames.version, e))};
}

std::optional<DeprecationInfo> queryDeprecated(const XmlElement& e) {
  // Without this attribute a deprecation version or message on the element is ignored.
  if (!lookupLocalAttr(kReaderNames.deprecated, e)) return std::nullopt;
  return DeprecationInfo{optionalText(lookupLocalAttr(kReaderNames.deprecatedVersion, e)),
                         firstChildContent(kReaderNames.docDeprecated, e)};
}

}  // namespace corvane
