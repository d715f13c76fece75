// The properties of objects and interfaces.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gir/BasicTypes.h"
#include "gir/Documentation.h"
#include "gir/Parser.h"

namespace corvane {

enum class PropertyFlag {
  PropertyReadable,
  PropertyWritable,
  PropertyConstruct,
  PropertyConstructOnly
};
void showsPrec(Printer& p, int d, PropertyFlag f);

struct Property {
  std::string propName{};  // as written, hyphens included
  Type propType;
  std::vector<PropertyFlag> propFlags{};  // in declaration order
  // Both from "nullable" as read; the loader's fix-ups may change them apart.
  std::optional<bool> propReadNullable{};
  std::optional<bool> propWriteNullable{};
  std::optional<std::string> propSetter{};
  std::optional<std::string> propGetter{};
  Transfer propTransfer = Transfer::TransferNothing;
  Documentation propDoc{};
  std::optional<DeprecationInfo> propDeprecated{};

  friend bool operator==(const Property&, const Property&) = default;
};
void showsPrec(Printer& p, int d, const Property& prop);

Result<Property> parseProperty(const ParseContext& ctx);

}  // namespace corvane
