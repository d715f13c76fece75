/*
 * Reads enumerations and flags with their members and works out how many bytes C needs to store
 * them. parseEnum gathers the members through parseEnumMember, reports the first value that is no
 * decimal number, and passes the smallest and largest values to _gi_get_enum_storage_bytes. A
 * badly written value does not fail the parse: it travels as text in the member and as a message
 * in the enumeration. parseFlags wraps the result of the same reader.
 */
#include "gir/Enumeration.h"

#include <algorithm>
#include <limits>

#include "base/Show.h"
#include "gir/Type.h"

// Exported under its plain C name. Gives 4 when the whole range fits either a signed or an
// unsigned 32-bit integer, else 8: 0 to 4294967295 gives 4, but -1 to 4294967295 fits neither and
// gives 8. Expects minValue to be no greater than maxValue, since each bound is tested on one side
// only where that order makes the other side follow.
extern "C" __attribute__((visibility("default"))) int _gi_get_enum_storage_bytes(
    std::int64_t minValue, std::int64_t maxValue) {
  const bool fitsSigned = minValue >= std::numeric_limits<std::int32_t>::min() &&
                          maxValue <= std::numeric_limits<std::int32_t>::max();
  const bool fitsUnsigned =
      minValue >= 0 && maxValue <= std::int64_t{std::numeric_limits<std::uint32_t>::max()};
  return fitsSigned || fitsUnsigned ? 4 : 8;
}

namespace corvane {

void showsPrec(Printer& p, int d, const EnumerationMember& m) {
  // enumMemberUnreadValue is left out, so a member whose value could not be read prints with the
  // value 0.
  p.record(d, "EnumerationMember", field("enumMemberName", m.enumMemberName),
           field("enumMemberValue", m.enumMemberValue), field("enumMemberCId", m.enumMemberCId),
           field("enumMemberDoc", m.enumMemberDoc));
}

void showsPrec(Printer& p, int d, const Enumeration& e) {
  p.record(d, "Enumeration", field("enumMembers", e.enumMembers),
           field("enumErrorDomain", e.enumErrorDomain), field("enumTypeInit", e.enumTypeInit),
           field("enumDocumentation", e.enumDocumentation), field("enumCType", e.enumCType),
           field("enumStorageBytes", e.enumStorageBytes),
           field("enumDeprecated", e.enumDeprecated));
}

void showsPrec(Printer& p, int d, const Flags& f) {
  p.constructor(d, "Flags", f.enumeration);
}

namespace {

// A member's value: an optionally signed run of decimal digits, as
// g-ir-compiler reads it. A number beyond the signed 64-bit range (an
// unsigned 64-bit mask, say) is held as the end of the range it passes: no
// enumeration of 4 bytes holds either end, so the enumeration's storage
// size says that it cannot be bound, and it is refused alone while the rest
// of its namespace is generated. Other text ("0x10", "1e3", " 3"), which
// g-ir-compiler reads in base 10 as far as it goes (0, 1, 3), has no value:
// none.
std::optional<std::int64_t> memberValue(std::string_view text) {
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits[0] == '-';
  // Takes off one sign at most. A lone "-" then leaves nothing and "+-5" leaves "-5", and the test
  // below turns both away.
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  std::uint64_t magnitude = 0;
  // 2^63 is the magnitude of the smallest signed 64-bit number and one more than the largest.
  constexpr std::uint64_t kBeyond = std::uint64_t{1} << 63;
  for (const char c : digits) {
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tested before multiplying, so that the magnitude never passes 2^63 or wraps. With
    // 922337203685477580 read so far, a digit 8 lands exactly on 2^63 and is accepted, while a 9
    // goes beyond and stops the loop there.
    if (magnitude > (kBeyond - digit) / 10) {
      magnitude = kBeyond;
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  // 2^63 has no positive signed counterpart to negate, so it is mapped to the minimum directly;
  // smaller magnitudes convert exactly.
  if (negative)
    return magnitude >= kBeyond ? std::numeric_limits<std::int64_t>::min()
                                : -static_cast<std::int64_t>(magnitude);
  return magnitude >= kBeyond ? std::numeric_limits<std::int64_t>::max()
                              : static_cast<std::int64_t>(magnitude);
}

}  // namespace

Result<EnumerationMember> parseEnumMember(const ParseContext& ctx) {
  CORVANE_TRY(std::string name, getAttr(ctx, "name"));
  CORVANE_TRY(std::string valueText, getAttr(ctx, "value"));
  CORVANE_TRY(std::string cId, getAttrWithNamespace(ctx, GIRXMLNamespace::CGIRNS, "identifier"));
  const std::optional<std::int64_t> value = memberValue(valueText);
  std::optional<std::string> unread;
  // The text is kept only for a value that could not be read; its presence is what marks the 0
  // stored below as no real value.
  if (!value) unread = std::move(valueText);
  return EnumerationMember{.enumMemberName = std::move(name),
                           .enumMemberValue = value.value_or(0),
                           .enumMemberCId = std::move(cId),
                           .enumMemberDoc = parseDocumentation(ctx),
                           .enumMemberUnreadValue = std::move(unread)};
}

Result<std::pair<Name, Enumeration>> parseEnum(const ParseContext& ctx) {
  CORVANE_TRY(Name name, parseName(ctx));
  CORVANE_TRY(std::string cType, parseCType(ctx));
  Documentation doc = parseDocumentation(ctx);
  CORVANE_TRY(std::vector<EnumerationMember> members,
              parseChildrenWithLocalName(ctx, "member", parseEnumMember));
  std::string valueError;
  for (const EnumerationMember& m : members) {
    // Stops at the first such member, so the message names one even if several are unreadable.
    if (!m.enumMemberUnreadValue) continue;
    valueError = "The value " + quoteText(*m.enumMemberUnreadValue) + " of the member " +
                 quoteText(m.enumMemberName) + " is no decimal number.";
    break;
  }
  // An enumeration without members needs no more room than any other.
  int storageBytes = 4;
  // minmax_element on an empty list returns the end iterator, which must not be dereferenced.
  if (!members.empty()) {
    const auto [lo, hi] = std::minmax_element(
        members.begin(), members.end(),
        [](const auto& a, const auto& b) { return a.enumMemberValue < b.enumMemberValue; });
    // Has to run before the members are moved away below, as lo and hi point into them. Values 0
    // and 2147483648 give 4 through the unsigned range; a member held at the 64-bit maximum gives
    // 8. An unreadable member counts as 0.
    storageBytes = _gi_get_enum_storage_bytes(lo->enumMemberValue, hi->enumMemberValue);
  }
  return std::pair<Name, Enumeration>(
      std::move(name), Enumeration{.enumMembers = std::move(members),
                                   .enumErrorDomain = optionalAttrTextWithNamespace(
                                       ctx, GIRXMLNamespace::GLibGIRNS, "error-domain"),
                                   .enumTypeInit = optionalAttrTextWithNamespace(
                                       ctx, GIRXMLNamespace::GLibGIRNS, "get-type"),
                                   .enumDocumentation = std::move(doc),
                                   .enumCType = std::move(cType),
                                   .enumStorageBytes = storageBytes,
                                   .enumDeprecated = parseDeprecation(ctx),
                                   .enumValueError = std::move(valueError)});
}

Result<std::pair<Name, Flags>> parseFlags(const ParseContext& ctx) {
  // Flags are read exactly like an enumeration, including its storage size and any value error.
  CORVANE_TRY(auto e, parseEnum(ctx));
  return std::pair<Name, Flags>(std::move(e.first), Flags{std::move(e.second)});
}

}  // namespace corvane
