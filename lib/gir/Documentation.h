// Documentation and deprecation notes carried by almost every GIR element.
#pragma once

#include <compare>
#include <optional>
#include <string>

#include "base/Show.h"
#include "gir/Xml.h"

namespace corvane {

struct Documentation {
  std::optional<std::string> rawDocText{};  // the unparsed "doc" text
  std::optional<std::string> sinceVersion{};

  friend bool operator==(const Documentation&, const Documentation&) = default;
  friend std::strong_ordering operator<=>(const Documentation&, const Documentation&) = default;
};
// The record's name and fields, in the order its text form shows them:
// `f(name, field(...)...)`.
template <class F>
decltype(auto) withRecordFields(const Documentation& doc, F&& f) {
  return f("Documentation", field("rawDocText", doc.rawDocText),
           field("sinceVersion", doc.sinceVersion));
}
void showsPrec(Printer& p, int d, const Documentation& doc);

// Present only for deprecated items; both fields may be absent.
struct DeprecationInfo {
  std::optional<std::string> deprecatedSinceVersion{};
  std::optional<std::string> deprecationMessage{};

  friend bool operator==(const DeprecationInfo&, const DeprecationInfo&) = default;
};
void showsPrec(Printer& p, int d, const DeprecationInfo& info);

// The "doc" child's first text node and the element's own "version".
Documentation queryDocumentation(const XmlElement& e);
// Present whenever a "deprecated" attribute is, whatever its value.
std::optional<DeprecationInfo> queryDeprecated(const XmlElement& e);

}  // namespace corvane
