#include "gir/Documentation.h"

namespace corvane {

void showsPrec(Printer& p, int d, const Documentation& doc) {
  p.record(d, "Documentation", field("rawDocText", doc.rawDocText),
           field("sinceVersion", doc.sinceVersion));
}

void showsPrec(Printer& p, int d, const DeprecationInfo& info) {
  p.record(d, "DeprecationInfo", field("deprecatedSinceVersion", info.deprecatedSinceVersion),
           field("deprecationMessage", info.deprecationMessage));
}

namespace {
std::optional<std::string> optionalText(const std::string* s) {
  return s ? std::optional<std::string>(*s) : std::nullopt;
}

std::optional<std::string> firstChildContent(std::string_view local, const XmlElement& e) {
  const XmlElement* child = firstChildWithLocalName(local, e);
  return child ? optionalText(getElementContent(*child)) : std::nullopt;
}
}  // namespace

Documentation queryDocumentation(const XmlElement& e) {
  return Documentation{firstChildContent("doc", e), optionalText(lookupLocalAttr("version", e))};
}

std::optional<DeprecationInfo> queryDeprecated(const XmlElement& e) {
  if (!lookupLocalAttr("deprecated", e)) return std::nullopt;
  return DeprecationInfo{optionalText(lookupLocalAttr("deprecated-version", e)),
                         firstChildContent("doc-deprecated", e)};
}

}  // namespace corvane
