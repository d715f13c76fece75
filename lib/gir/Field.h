// The fields of a C structure or union.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gir/BasicTypes.h"
#include "gir/Callback.h"
#include "gir/Documentation.h"
#include "gir/Parser.h"
#include "gir/TypelibFact.h"

namespace corvane {

enum class FieldInfoFlag { FieldIsReadable, FieldIsWritable };
void showsPrec(Printer& p, int d, FieldInfoFlag f);

struct Field {
  std::string fieldName{};
  // Introspectable and not private.
  bool fieldVisible = false;
  // For a field declaring a callback: `TInterface` of the callback's name.
  Type fieldType;
  // Unset when the type child carries no C type.
  std::optional<bool> fieldIsPointer{};
  // The inline callback of an introspectable field.
  std::optional<Callback> fieldCallback{};
  // Byte offset in the structure or union; filled from the typelib.
  TypelibFact<int> fieldOffset;
  std::vector<FieldInfoFlag> fieldFlags{};
  Documentation fieldDocumentation{};
  std::optional<DeprecationInfo> fieldDeprecated{};
};
void showsPrec(Printer& p, int d, const Field& f);

// The "field" children of a "record" or "union" element, in document order.
// None is skipped: a non-introspectable field is read as invisible, and
// dropped when its type cannot be read.
Result<std::vector<Field>> parseFields(const ParseContext& ctx);
// One "field" element; none when a non-introspectable field is dropped.
Result<std::optional<Field>> parseField(const ParseContext& ctx);

}  // namespace corvane
