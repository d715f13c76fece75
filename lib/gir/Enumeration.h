// Enumerations and bit flags, and the storage size of an enumeration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gir/BasicTypes.h"
#include "gir/Documentation.h"
#include "gir/Parser.h"

// The number of bytes a C compiler uses for an enumeration whose members
// range from `minValue` to `maxValue`: 4 when the range fits in a 32-bit
// signed or unsigned integer, 8 otherwise.
extern "C" int _gi_get_enum_storage_bytes(std::int64_t minValue, std::int64_t maxValue);

namespace corvane {

struct EnumerationMember {
  std::string enumMemberName{};  // not qualified
  std::int64_t enumMemberValue = 0;
  std::string enumMemberCId{};
  Documentation enumMemberDoc{};
  // The "value" text when it is no decimal number ("0x10", "1e3", " 3"),
  // which g-ir-compiler reads in base 10 as far as it goes; the value is 0
  // then. Not part of the printed form.
  std::optional<std::string> enumMemberUnreadValue{};
};
void showsPrec(Printer& p, int d, const EnumerationMember& m);

struct Enumeration {
  std::vector<EnumerationMember> enumMembers{};
  std::optional<std::string> enumErrorDomain{};
  std::optional<std::string> enumTypeInit{};
  Documentation enumDocumentation{};
  std::string enumCType{};
  int enumStorageBytes = 0;
  std::optional<DeprecationInfo> enumDeprecated{};
  // Why the values are not known, for a type one of whose members has a
  // value that is no decimal number: neither the type's values nor its size
  // in C are, and it is not bound. Empty otherwise; not part of the printed
  // form.
  std::string enumValueError{};
};
void showsPrec(Printer& p, int d, const Enumeration& e);

// A bit-flags type: read exactly like an enumeration, but a distinct type.
struct Flags {
  Enumeration enumeration{};
};
void showsPrec(Printer& p, int d, const Flags& f);

Result<EnumerationMember> parseEnumMember(const ParseContext& ctx);
Result<std::pair<Name, Enumeration>> parseEnum(const ParseContext& ctx);
Result<std::pair<Name, Flags>> parseFlags(const ParseContext& ctx);

}  // namespace corvane
