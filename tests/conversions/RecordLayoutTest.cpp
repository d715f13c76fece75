// What generators are told of C's layout of a structure or union: its size,
// where a field is, and the refusal, naming its cause, of what needs a size
// or an offset the GIR does not tell.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "codegen/ModulePath.h"
#include "conversions/RecordLayout.h"
#include "load/Layout.h"
#include "naming/NamingTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// Builds a generator over the records in body, read as namespace Foo. The layout has to be worked
// out before the map is moved into the configuration, which holds it as const.
CodeGen laidOutGen(const std::string& body) {
  APIMap apis = readAPIs(body, "Foo");
  layOutRecords(apis);
  return CodeGen(makeCodeGenConfig(Config{"Foo", "1.0", "gi-foo", "1.0.0", false, nullptr},
                                   std::make_shared<const APIMap>(std::move(apis))),
                 toModulePath("Foo.Structs.S"));
}

// Gives a reference, not a copy, so cg must live as long as the field is used. A misspelt name
// throws a runtime_error, which errorOf lets through, so it cannot pass for a refusal.
const Field& fieldOf(const CodeGen& cg, const std::string& record, const std::string& name) {
  for (const Field& f : *membersOf(cg.getAPIs().at(Name{"Foo", record})).fields)
    if (f.fieldName == name) return f;
  throw std::runtime_error("no field " + name);
}

// Gives "-" when f returns normally, so an expected refusal that does not come shows up as a
// mismatch of texts.
std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const CGError& e) {
    return cgErrorText(e);
  }
  return "-";
}

// The c:type bool makes the field a one byte long, where a gboolean takes four. Going by the GIR's
// name would put b in the unit at 4 and c at 8, and make S 12 bytes. Opaque has no fields, so its
// size is unknown, and both Holder and U hold it by value.
const std::string kFixture =
    "<record name=\"S\" c:type=\"FooS\">"
    "<field name=\"a\"><type name=\"gboolean\" c:type=\"bool\"/></field>"
    "<field name=\"b\" bits=\"3\"><type name=\"guint\" c:type=\"guint\"/></field>"
    "<field name=\"c\"><type name=\"gint\" c:type=\"gint\"/></field></record>"
    "<record name=\"Opaque\" c:type=\"FooOpaque\"/>"
    "<record name=\"Holder\" c:type=\"FooHolder\">"
    "<field name=\"x\"><type name=\"gint\" c:type=\"gint\"/></field>"
    "<field name=\"o\"><type name=\"Opaque\" c:type=\"FooOpaque\"/></field>"
    "<field name=\"y\"><type name=\"gint\" c:type=\"gint\"/></field></record>"
    "<union name=\"U\" c:type=\"FooU\">"
    "<field name=\"o\"><type name=\"Opaque\" c:type=\"FooOpaque\"/></field>"
    "<field name=\"n\"><type name=\"gint\" c:type=\"gint\"/></field></union>";

TEST(RecordLayout, SizesAndPlacesAreCs) {
  const CodeGen cg = laidOutGen(kFixture);
  // bool a at 0; b in the guint unit at 0, from bit 8; c at 4.
  EXPECT_EQ(recordSize(cg, Name{"Foo", "S"}), 8);
  const FieldPlace a = fieldPlace(cg, Name{"Foo", "S"}, fieldOf(cg, "S", "a"));
  EXPECT_EQ(a.offset, 0);
  EXPECT_FALSE(a.bits);
  const FieldPlace b = fieldPlace(cg, Name{"Foo", "S"}, fieldOf(cg, "S", "b"));
  EXPECT_EQ(b.offset, 0);
  // An ASSERT, because the lines after it dereference b.bits.
  ASSERT_TRUE(b.bits);
  EXPECT_EQ(b.bits->unitBytes, 4);
  EXPECT_EQ(b.bits->shift, 8);
  EXPECT_EQ(b.bits->width, 3);
  EXPECT_EQ(fieldPlace(cg, Name{"Foo", "S"}, fieldOf(cg, "S", "c")).offset, 4);
  // A union's members stay at 0, whatever its size.
  EXPECT_EQ(fieldPlace(cg, Name{"Foo", "U"}, fieldOf(cg, "U", "n")).offset, 0);
  // A size of 0 means that it is not known. Here Opaque is the cause; in the next line it is that
  // no such record exists.
  EXPECT_EQ(recordSize(cg, Name{"Foo", "U"}), 0);
  EXPECT_EQ(recordSize(cg, Name{"Foo", "Missing"}), 0);
}

TEST(RecordLayout, WhatTheGIRDoesNotTellIsRefusedWithItsCause) {
  const CodeGen cg = laidOutGen(kFixture);
  const Name holder{"Foo", "Holder"};
  EXPECT_EQ(fieldPlace(cg, holder, fieldOf(cg, "Holder", "x")).offset, 0);
  // x comes before the unknown part and keeps its offset. o is refused as well as y, since in C
  // even the place where o starts depends on its alignment. Both messages name o as the cause,
  // whichever field was asked for.
  EXPECT_EQ(errorOf([&] { fieldPlace(cg, holder, fieldOf(cg, "Holder", "o")); }),
            "Not implemented: The offset of the field in C is not known: the GIR does not tell "
            "the size in C of the field “o”.");
  EXPECT_EQ(errorOf([&] { fieldPlace(cg, holder, fieldOf(cg, "Holder", "y")); }),
            "Not implemented: The offset of the field in C is not known: the GIR does not tell "
            "the size in C of the field “o”.");
  EXPECT_EQ(recordSize(cg, holder), 0);
  EXPECT_EQ(recordSize(cg, Name{"Foo", "Opaque"}), 0);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
