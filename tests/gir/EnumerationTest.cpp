#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "gir/Enumeration.h"
#include "gir/ReaderTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::readFirst;

std::string member(const std::string& name, const std::string& value,
                   const std::string& extra = "") {
  return "<member name=\"" + name + "\" value=\"" + value + "\" c:identifier=\"FOO_" + name +
         "\" " + extra + "/>";
}

TEST(EnumStorage, FourBytesWhenTheRangeFitsThirtyTwoBits) {
  constexpr std::int64_t i32min = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t i32max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t u32max = std::numeric_limits<std::uint32_t>::max();
  struct Case {
    std::int64_t lo, hi;
    int bytes;
  };
  const Case cases[] = {
      {-1, 7, 4},
      {3, 3, 4},
      {i32min, i32max, 4},
      {0, u32max, 4},  // unsigned 32-bit
      {i32min - 1, 0, 8},
      {0, u32max + 1, 8},
      {-1, u32max, 8},  // needs both a sign and 32 value bits
      {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
    EXPECT_EQ(c.bytes, _gi_get_enum_storage_bytes(c.lo, c.hi));
  }
}

TEST(EnumReader, MembersAndStorageSize) {
  struct Case {
    std::string members;
    std::string values;  // the member values read
    int bytes;
  };
  const Case cases[] = {
      {member("a", "-1") + member("b", "0") + member("c", "7"), "-1,0,7", 4},
      {member("a", "3"), "3", 4},
      // A skipped member does not count for the range.
      {member("a", "1") + member("big", "8589934592", "introspectable=\"0\""), "1", 4},
      {member("a", "1") + member("big", "8589934592"), "1,8589934592", 8},
      {member("neg", "-2147483649") + member("b", "0"), "-2147483649,0", 8},
      {member("top", "4294967295"), "4294967295", 4},
      // A value beyond 64 signed bits is held as the end of the range it
      // passes, which no 4 bytes hold: the type is refused, not the run.
      {member("a", "1") + member("mask", "18446744073709551615"), "1,9223372036854775807", 8},
      {member("low", "-99999999999999999999"), "-9223372036854775808", 8},
      {"", "", 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.members);
    auto r = readFirst(parseEnum,
                       "<enumeration name=\"E\" c:type=\"FooE\">" + c.members + "</enumeration>");
    ASSERT_TRUE(r) << r.error().message;
    std::string values;
    for (const auto& m : r.value().second.enumMembers) {
      values += (values.empty() ? "" : ",") + std::to_string(m.enumMemberValue);
    }
    EXPECT_EQ(c.values, values);
    EXPECT_EQ(c.bytes, r.value().second.enumStorageBytes);
  }
}

TEST(EnumReader, Errors) {
  struct Case {
    std::string attrs;
    std::string members;
    std::string message;
  };
  const Case cases[] = {
      {"c:type=\"E\"", "", test::missingAttr("name")},
      // Unlike a constant, no fallback to c:identifier.
      {"name=\"E\" c:identifier=\"E\"", "", test::missingAttrIn("type", "CGIRNS")},
      {"name=\"E\" type=\"E\"", "", test::missingAttrIn("type", "CGIRNS")},
      {"name=\"E\" c:type=\"E\"", "<member value=\"1\" c:identifier=\"X\"/>",
       test::missingAttr("name")},
      {"name=\"E\" c:type=\"E\"", "<member name=\"x\" c:identifier=\"X\"/>",
       test::missingAttr("value")},
      {"name=\"E\" c:type=\"E\"", "<member name=\"x\" value=\"1\" identifier=\"X\"/>",
       test::missingAttrIn("identifier", "CGIRNS")},
      // A value that is no number does not fail the member.
      {"name=\"E\" c:type=\"E\"", "<member name=\"x\" value=\"one\"/>",
       test::missingAttrIn("identifier", "CGIRNS")},
      // The element's C type is read before the members.
      {"name=\"E\"", member("x", "1"), test::missingAttrIn("type", "CGIRNS")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs + c.members);
    auto r = readFirst(parseEnum, "<enumeration " + c.attrs + ">" + c.members + "</enumeration>");
    ASSERT_FALSE(r);
    EXPECT_EQ(c.message, test::errorCore(r.error()));
  }
}

// A value that is no decimal number, which g-ir-compiler reads in base 10
// as far as it goes, leaves the enumeration's values unknown: the type
// says why, in one line, and is refused when generated; the document is
// read on. Signs and leading zeros are decimal, as g-ir-compiler reads
// them.
TEST(EnumReader, ValuesThatAreNoDecimalNumbersLeaveTheTypeUnknown) {
  struct Case {
    std::string value;
    std::string error;  // empty when the value is read
    std::int64_t read = 0;
  };
  const Case cases[] = {
      {"0x10", "The value \"0x10\" of the member \"x\" is no decimal number."},
      {"-0x10", "The value \"-0x10\" of the member \"x\" is no decimal number."},
      {"1e3", "The value \"1e3\" of the member \"x\" is no decimal number."},
      {" 3", "The value \" 3\" of the member \"x\" is no decimal number."},
      {"3 ", "The value \"3 \" of the member \"x\" is no decimal number."},
      // A line break stays out of the one line of the reason.
      {"1&#10;2", "The value \"1\\n2\" of the member \"x\" is no decimal number."},
      {"", "The value \"\" of the member \"x\" is no decimal number."},
      {"-", "The value \"-\" of the member \"x\" is no decimal number."},
      {"012", "", 12},
      {"+5", "", 5},
      {"-3", "", -3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    auto r =
        readFirst(parseEnum, "<enumeration name=\"E\" c:type=\"FooE\">" + member("a", "1") +
                                 member("x", c.value) + member("y", "0x20") + "</enumeration>");
    ASSERT_TRUE(r) << r.error().message;
    const Enumeration& e = r.value().second;
    const EnumerationMember& x = e.enumMembers.at(1);
    if (c.error.empty()) {
      EXPECT_EQ(x.enumMemberValue, c.read);
      EXPECT_FALSE(x.enumMemberUnreadValue);
      EXPECT_EQ(e.enumValueError, "The value \"0x20\" of the member \"y\" is no decimal number.");
    } else {
      EXPECT_TRUE(x.enumMemberUnreadValue);
      EXPECT_EQ(e.enumValueError, c.error);
    }
  }
}

TEST(EnumReader, FlagsReadLikeEnumerations) {
  const std::string attrs =
      "name=\"Mode\" c:type=\"GioMode\" glib:get-type=\"gio_mode_get_type\" "
      "glib:error-domain=\"gio-mode-quark\" version=\"2.2\" deprecated=\"1\"";
  const std::string body = "<doc>Modes.</doc>" + member("ok", "1", "version=\"2.4\"") +
                           "<member name=\"no\" value=\"2\" c:identifier=\"NO\"><doc>No.</doc>"
                           "</member>";
  auto e = readFirst(parseEnum, "<enumeration " + attrs + ">" + body + "</enumeration>", "Gio");
  auto f = readFirst(parseFlags, "<bitfield " + attrs + ">" + body + "</bitfield>", "Gio");
  ASSERT_TRUE(e);
  ASSERT_TRUE(f);
  EXPECT_EQ((Name{"Gio", "Mode"}), e.value().first);
  EXPECT_EQ(e.value().first, f.value().first);
  EXPECT_EQ("Flags (" + show(e.value().second) + ")", show(f.value().second));
  EXPECT_EQ(
      "Enumeration {enumMembers = [EnumerationMember {enumMemberName = \"ok\", enumMemberValue = "
      "1, enumMemberCId = \"FOO_ok\", enumMemberDoc = Documentation {rawDocText = Nothing, "
      "sinceVersion = Just \"2.4\"}},EnumerationMember {enumMemberName = \"no\", enumMemberValue "
      "= 2, enumMemberCId = \"NO\", enumMemberDoc = Documentation {rawDocText = Just \"No.\", "
      "sinceVersion = Nothing}}], enumErrorDomain = Just \"gio-mode-quark\", enumTypeInit = Just "
      "\"gio_mode_get_type\", enumDocumentation = Documentation {rawDocText = Just \"Modes.\", "
      "sinceVersion = Just \"2.2\"}, enumCType = \"GioMode\", enumStorageBytes = 4, "
      "enumDeprecated = Just (DeprecationInfo {deprecatedSinceVersion = Nothing, "
      "deprecationMessage = Nothing})}",
      show(e.value().second));

  // Without the glib attributes both are absent.
  auto plain = readFirst(parseEnum, "<enumeration name=\"E\" c:type=\"E\"/>");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain.value().second.enumErrorDomain);
  EXPECT_FALSE(plain.value().second.enumTypeInit);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
