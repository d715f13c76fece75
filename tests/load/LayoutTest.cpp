// Why a structure or union gets no size: each layout C cannot have, or
// that the GIR does not tell, or that the bindings do not write, gives its
// reason, which the refusals of the fields it leaves without a place
// quote; and its near miss is laid out.
#include <gtest/gtest.h>

#include <string>

#include "load/Layout.h"
#include "naming/NamingTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// One word serves as both the GIR name and the C type, which suits basic types such as gint. The
// extra text is put directly after the name attribute and has to begin with a space, as in "
// bits=\"3\"".
std::string field(const std::string& name, const std::string& type, const std::string& extra = "") {
  return "<field name=\"" + name + "\"" + extra + "><type name=\"" + type + "\" c:type=\"" + type +
         "\"/></field>";
}

// The size is passed as text so that the cases can write lengths that are negative or too large
// for an int.
std::string array(const std::string& name, const std::string& size, const std::string& element) {
  return "<field name=\"" + name + "\"><array zero-terminated=\"0\" fixed-size=\"" + size +
         "\"><type name=\"" + element + "\" c:type=\"" + element + "\"/></array></field>";
}

// The name is fixed to R, which is how the test finds the structure again after the layout.
std::string record(const std::string& fields, const std::string& attrs = "") {
  return "<record name=\"R\" c:type=\"FooR\"" + attrs + ">" + fields + "</record>";
}

// A disguised structure, and one whose C type a method shows is a pointer.
const std::string kDisguised =
    "<record name=\"Stat\" c:type=\"FooStat\" disguised=\"1\"/>"
    "<record name=\"Atom\" c:type=\"FooAtom\" disguised=\"1\"><method name=\"name\" "
    "c:identifier=\"foo_atom_name\" introspectable=\"0\"><return-value "
    "transfer-ownership=\"none\"><type name=\"none\" "
    "c:type=\"void\"/></return-value><parameters><instance-parameter name=\"a\" "
    "transfer-ownership=\"none\"><type "
    "name=\"Atom\" c:type=\"FooAtom\"/></instance-parameter></parameters></method></record>"
    "<record name=\"Later\" c:type=\"FooLater\" disguised=\"1\" pointer=\"1\"/>"
    "<record name=\"Boxed\" c:type=\"FooBoxed\" disguised=\"1\"><method name=\"free\" "
    "c:identifier=\"foo_boxed_free\"><return-value transfer-ownership=\"none\"><type name=\"none\" "
    "c:type=\"void\"/>"
    "</return-value><parameters><instance-parameter name=\"b\" transfer-ownership=\"none\"><type "
    "name=\"Boxed\" "
    "c:type=\"FooBoxed*\"/></instance-parameter></parameters></method></record>";

// The member of Hexy is written in hexadecimal, which counts as a value the GIR does not tell, so
// a field of that type has no known size. Wide holds both -1 and 4294967295, which no 32-bit type
// can, so it takes 8 bytes.
const std::string kEnums =
    "<enumeration name=\"Hexy\" c:type=\"FooHexy\"><member name=\"a\" value=\"0x10\" "
    "c:identifier=\"FOO_A\"/></enumeration>"
    "<enumeration name=\"Wide\" c:type=\"FooWide\"><member name=\"a\" value=\"-1\" "
    "c:identifier=\"FOO_WA\"/><member name=\"b\" value=\"4294967295\" "
    "c:identifier=\"FOO_WB\"/></enumeration>";

// Most refusals have a near miss beside them that differs in one detail and is laid out, so a
// check that grows too strict fails as surely as one that grows too lax.
TEST(Layout, WhatCannotBeCsOrIsNotWrittenSaysWhy) {
  struct Case {
    std::string body;
    // The size in bytes, or 0 for a structure that gets none; every row with 0 also gives a
    // reason.
    int size;
    // The exact reason, and empty when the layout succeeds.
    std::string gap;
  };
  // With Atom as a pointer, gint takes bytes 0 to 3, the pointer 8 to 15 and the last gint 16 to
  // 19, rounded up to 24. A 40-bit field of Wide fills 5 bytes, so the gint after it starts at 8
  // and the total of 12 is rounded up to 16. At the top end, 1152921504606846975 elements of 8
  // bytes placed at offset 8 would end at 2^63, one past the limit; one element fewer ends at
  // 9223372036854775800, which C allows but the bindings do not write.
  const Case cases[] = {
      {record(field("a", "gint") + field("s", "Stat") + field("b", "gint")), 0,
       "the field “s” holds the disguised structure “Foo.Stat”, which the GIR neither lays out "
       "nor shows to be a pointer"},
      {record(field("a", "gint") + field("s", "Atom") + field("b", "gint")), 24, ""},
      {record(field("a", "gint") + field("s", "Later") + field("b", "gint")), 24, ""},
      {record(field("a", "gint") + field("s", "Boxed") + field("b", "gint")), 0,
       "the field “s” holds the disguised structure “Foo.Boxed”, which the GIR neither lays out "
       "nor shows to be a pointer"},
      {record(field("a", "gint") + field("e", "Hexy") + field("b", "gint")), 0,
       "the field “e” is of the type “Foo.Hexy”, whose values the GIR does not tell"},
      {record(field("a", "gint") + field("e", "Wide") + field("b", "gint")), 24, ""},
      {record(field("a", "guint", " bits=\"0x3\"") + field("b", "guint", " bits=\"3\"")), 0,
       "the field “a” has the width \"0x3\", which is no decimal number of bits"},
      {record(field("a", "guint", " bits=\"+3\"") + field("b", "guint", " bits=\"3\"")), 4, ""},
      {record(field("a", "Wide", " bits=\"40\"") + field("b", "gint")), 16, ""},
      {record(field("a", "Wide", " bits=\"65\"")), 0,
       "the field “a” is a bit field of 65 bits of a type that cannot hold them"},
      {record(field("a", "gint") + array("b", "2147483648", "guint8") + field("c", "gint")), 0,
       "the field “c” is placed beyond the offsets the bindings write"},
      {record(array("b", "2147483648", "guint8")), 0,
       "its size in C, 2147483648 bytes, is more than the bindings write"},
      {record(array("b", "2147483647", "guint8")), 2147483647, ""},
      {record(field("a", "gint") + array("w", "2305843009213693952", "gint64")), 0,
       "the field “w” is an array of 2305843009213693952 elements of 8 bytes, more than C "
       "allows"},
      {record(field("a", "gint") + array("w", "1152921504606846975", "gint64")), 0,
       "the field “w” would end past the largest size C allows"},
      {record(field("a", "gint") + array("w", "1152921504606846974", "gint64")), 0,
       "its size in C, 9223372036854775800 bytes, is more than the bindings write"},
      {record(array("v", "9223372036854775807", "guint8") + field("a", "gint")), 0,
       "the field “a” would end past the largest size C allows"},
      {record(field("a", "gint") + array("w", "-5", "gint")), 0,
       "the field “w” is an array of -5 elements"},
      {record(field("a", "gint") + array("w", "0", "gint")), 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Every case starts from a fresh map, because the layout is written into it. The disguised
    // structures and enumerations go in front each time, so that a field can refer to them.
    APIMap apis = readAPIs(kDisguised + kEnums + c.body, "Foo");
    // Has to run before the checks: the size and the reason read below are what it fills in.
    layOutRecords(apis);
    const Struct& s = apis.at(Name{"Foo", "R"}).as<APIStruct>()->struct_;
    EXPECT_EQ(s.structSize.get(), c.size);
    EXPECT_EQ(s.structLayoutGap, c.gap);
  }
}

// A union's members are all at its start, whatever it holds besides them;
// a bit field whose place is not known there gets none.
TEST(Layout, AUnionPlacesEachMemberOfItsOwn) {
  // Two members spoil the size, the disguised structure and the bit field with an unreadable
  // width, while b and c are sound.
  APIMap apis = readAPIs(kDisguised + kEnums + "<union name=\"U\" c:type=\"FooU\">" +
                             field("s", "Stat") + field("a", "guint", " bits=\"0x3\"") +
                             field("b", "guint", " bits=\"3\"") + field("c", "gint") + "</union>",
                         "Foo");
  layOutRecords(apis);
  const Union& u = apis.at(Name{"Foo", "U"}).as<APIUnion>()->union_;
  // The union gets no size, since the extent of some members is unknown, yet the offsets below are
  // still set one by one.
  EXPECT_EQ(u.unionSize.get(), 0);
  // The index follows the order of the fields above: 0 is s, 1 is a, 2 is b and 3 is c.
  const auto offset = [&](std::size_t i) { return u.unionFields.at(i).fieldOffset.get(); };
  EXPECT_EQ(offset(0), 0);
  // -1 marks a field without a known place, which keeps it apart from a true offset of 0.
  EXPECT_EQ(offset(1), -1);
  EXPECT_EQ(offset(2), 0);
  // The 3 bits are reached through a unit as large as the field's type, 4 bytes for guint.
  EXPECT_EQ(u.unionFields.at(2).fieldBitUnit, 4);
  EXPECT_EQ(offset(3), 0);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
