/*
 * Tests the reader that turns the field children of a record into Field values: visibility, access
 * flags, pointer flag, embedded callbacks, bit widths and the offset that is filled in later.
 * Small helpers build the XML, readFirst runs parseFields on it, and fieldsOf flattens the result
 * or the error into one string for the tables. Tests of what that string leaves out, such as bit
 * widths, error paths and offsets, call readFirst themselves.
 */
#include <gtest/gtest.h>

#include "gir/Field.h"
#include "gir/ReaderTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::readFirst;

// Prints flags in the order the reader stored them, R for readable and W for the other flag, so a
// writable field with default readability ends in [RW]. The offset is left out: it is unfilled
// after reading, and getting it then is fatal.
std::string fieldSummary(const Field& f) {
  std::string flags;
  for (FieldInfoFlag x : f.fieldFlags) {
    flags += x == FieldInfoFlag::FieldIsReadable ? "R" : "W";
  }
  return f.fieldName + (f.fieldVisible ? " visible " : " hidden ") + show(f.fieldType) + " " +
         show(f.fieldIsPointer) + " " + (f.fieldCallback ? "cb " : "") + "[" + flags + "]";
}

// An empty list gives an empty string, which is also what a lone dropped field leaves; a failure
// gives "error: " and the message, so one expected column covers both outcomes.
std::string fieldsOf(const std::string& fields) {
  auto r = readFirst(parseFields, "<record name=\"R\">" + fields + "</record>");
  return test::outcome(r, [](const std::vector<Field>& fs) {
    std::string out;
    for (const Field& f : fs) out += (out.empty() ? "" : "; ") + fieldSummary(f);
    return out;
  });
}

// The C type matters here: without it the pointer flag would be Nothing instead of Just False.
const std::string kInt = "<type name=\"gint\" c:type=\"gint\"/>";

std::string field(const std::string& attrs, const std::string& body = kInt) {
  return "<field " + attrs + ">" + body + "</field>";
}

// The return value is part of the helper because a callback without one fails with "No return
// information found".
std::string callback(const std::string& name, const std::string& extra = "") {
  return "<callback name=\"" + name + "\" " + extra + ">" + test::kReturnNone + "</callback>";
}

// With no attributes a field is visible, readable and not writable. Either introspectable="0" or
// private="1" hides it without dropping it. The pointer flag has three states: a missing C type
// gives Nothing, whereas an empty one gives Just False.
TEST(FieldReader, VisibilityFlagsAndPointers) {
  struct Case {
    std::string fields;
    std::string expected;
  };
  const std::string gint = "TBasicType TInt";
  const Case cases[] = {
      {"", ""},
      {field("name=\"a\""), "a visible " + gint + " Just False [R]"},
      {field("name=\"a\" introspectable=\"0\""), "a hidden " + gint + " Just False [R]"},
      {field("name=\"a\" private=\"1\""), "a hidden " + gint + " Just False [R]"},
      {field("name=\"a\" introspectable=\"1\" private=\"0\""),
       "a visible " + gint + " Just False [R]"},
      {field("name=\"a\" readable=\"0\" writable=\"1\""), "a visible " + gint + " Just False [W]"},
      {field("name=\"a\" writable=\"1\""), "a visible " + gint + " Just False [RW]"},
      {field("name=\"a\" readable=\"0\""), "a visible " + gint + " Just False []"},
      // The pointer flag comes from the C type of the type child.
      {field("name=\"p\"", "<type name=\"gpointer\" c:type=\"gpointer*\"/>"),
       "p visible TBasicType TPtr Just True [R]"},
      // A const pointer is a pointer, though its C type ends in "const".
      {field("name=\"p\"", "<type name=\"gpointer\" c:type=\"char*const\"/>"),
       "p visible TBasicType TPtr Just True [R]"},
      {field("name=\"p\"", "<type name=\"gpointer\" c:type=\"const char\"/>"),
       "p visible TBasicType TPtr Just False [R]"},
      {field("name=\"p\"", "<type name=\"gpointer\" c:type=\"\"/>"),
       "p visible TBasicType TPtr Just False [R]"},
      {field("name=\"p\"", "<type name=\"gpointer\"/>"), "p visible TBasicType TPtr Nothing [R]"},
      {field("name=\"a\"", "<array c:type=\"gint*\"><type name=\"gint\"/></array>"),
       "a visible TCArray True (-1) (-1) (TBasicType TInt) Just True [R]"},
      // Fields keep document order, none skipped.
      {field("name=\"a\"") + field("name=\"b\" shadowed-by=\"c\"") + field("name=\"c\""),
       "a visible " + gint + " Just False [R]; b visible " + gint + " Just False [R]; c visible " +
           gint + " Just False [R]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    EXPECT_EQ(c.expected, fieldsOf(c.fields));
  }
}

// The field's own introspectable flag changes two things. A hidden field takes its type from the
// callback but does not keep the callback record, hence no "cb". It also sees callbacks marked
// non-introspectable, so such a callback beside B spoils the type and the field is dropped, not
// typed as B.
TEST(FieldReader, Callbacks) {
  const std::string cbType = "TInterface (Name {namespace = \"Foo\", name = \"Cb\"})";
  struct Case {
    std::string fields;
    std::string expected;
  };
  const Case cases[] = {
      // The callback decides type and pointer flag; type children are not read.
      {field("name=\"f\"", callback("Cb") + "<type name=\"none\" c:type=\"int\"/>"),
       "f visible " + cbType + " Just True cb [R]"},
      {field("name=\"f\" introspectable=\"0\"", callback("Cb")),
       "f hidden " + cbType + " Just True [R]"},
      {field("name=\"f\"", callback("Other.Cb")),
       "f visible TInterface (Name {namespace = \"Other\", name = \"Cb\"}) Just True cb [R]"},
      {field("name=\"f\"", callback("A") + callback("B")), "error: Multiple callbacks in field"},
      // A non-introspectable field whose type cannot be read is dropped.
      {field("name=\"a\"") +
           field("name=\"f\" introspectable=\"0\"", callback("A") + callback("B")) +
           field("name=\"b\""),
       "a visible TBasicType TInt Just False [R]; b visible TBasicType TInt Just False [R]"},
      {field("name=\"f\" introspectable=\"0\"", ""), ""},
      {field("name=\"f\" introspectable=\"0\"",
             callback("", "introspectable=\"0\"") + callback("B")),
       ""},
      {field("name=\"f\"", ""), "error: " + test::kNoType},
      // A callback marked non-introspectable is not seen by an introspectable field.
      {field("name=\"f\"", callback("Cb", "introspectable=\"0\"")), "error: " + test::kNoType},
      {field("name=\"f\"", callback("Cb", "introspectable=\"0\"") + kInt),
       "f visible TBasicType TInt Just False [R]"},
      {field("name=\"f\"", "<callback name=\"Cb\"/>"), "error: No return information found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    EXPECT_EQ(c.expected, fieldsOf(c.fields));
  }
}

// A field marked introspectable="0" is excused a type failure, but not a missing or malformed
// attribute. Attributes are read before the type, so private="2" with an empty body reports the
// bad boolean. Fields are read in document order: b's missing type is reported before c's bad
// readable value.
TEST(FieldReader, AttributeErrorsAreNeverExcused) {
  struct Case {
    std::string fields;
    std::string message;
  };
  const Case cases[] = {
      {field("introspectable=\"0\""), test::missingAttr("name")},
      {field("name=\"a\" introspectable=\"0\" readable=\"yes\""), test::badBool("yes")},
      {field("name=\"a\" writable=\"\""), test::badBool("")},
      {field("name=\"a\" introspectable=\"no\""), test::badBool("no")},
      {field("name=\"a\" private=\"2\"", ""), test::badBool("2")},
      // One failing field fails the whole list.
      {field("name=\"a\"") + field("name=\"b\"", "") + field("name=\"c\" readable=\"x\""),
       test::kNoType},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    EXPECT_EQ("error: " + c.message, fieldsOf(c.fields));
  }
  // fieldsOf keeps the message alone, so the element path is checked on the error itself.
  auto r = readFirst(parseFields, "<record name=\"R\">" + field("name=\"b\"", "") + "</record>");
  EXPECT_EQ("record [R] / field [b]", test::errorPath(r.error()));
}

// A bit field's width is a decimal int, as g-ir-compiler reads it; any
// other text (which g-ir-compiler takes, and its typelib does not keep)
// leaves the width unknown without failing the structure.
TEST(FieldReader, BitWidths) {
  struct Case {
    std::string bits;
    std::optional<int> width;
  };
  const Case cases[] = {
      {"3", 3},
      {"+3", 3},
      {"012", 12},
      {"-3", -3},
      {"2147483647", 2147483647},
      {"0x3", std::nullopt},
      {" 3", std::nullopt},
      {"3 ", std::nullopt},
      {"1e1", std::nullopt},
      {"", std::nullopt},
      {"2147483648", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bits);
    auto r =
        readFirst(parseFields, "<record name=\"R\">" + field("name=\"a\" bits=\"" + c.bits + "\"") +
                                   field("name=\"b\"") + "</record>");
    ASSERT_TRUE(r) << r.error().message;
    const Field& a = r.value().at(0);
    EXPECT_EQ(a.fieldBits, c.width);
    // The raw text is kept exactly when no width could be read: "0x3" gives no width and the
    // unread text "0x3", while "012" gives 12 and no unread text. An empty attribute is recorded
    // too, as an empty string.
    EXPECT_EQ(a.fieldUnreadBits, c.width ? std::nullopt : std::optional<std::string>(c.bits));
    // Field b has no bits attribute, so both members stay empty; that tells an absent width from
    // an unreadable one.
    EXPECT_FALSE(r.value().at(1).fieldBits);
    EXPECT_FALSE(r.value().at(1).fieldUnreadBits);
  }
}

TEST(FieldReader, CallbackRecordIsKept) {
  auto r = readFirst(parseFields, "<record name=\"R\">" +
                                      field("name=\"f\"", callback("Cb", "c:type=\"FooCb\"")) +
                                      "</record>");
  ASSERT_TRUE(r);
  ASSERT_TRUE(r.value().at(0).fieldCallback);
  EXPECT_EQ(std::optional<std::string>("FooCb"), r.value()[0].fieldCallback->cbCType);
}

TEST(FieldReader, OffsetIsUnfilledUntilTheLoaderFillsIt) {
  auto r = readFirst(parseFields, "<record name=\"R\">" + field("name=\"a&quot;b\"") + "</record>");
  ASSERT_TRUE(r);
  // A copy, so the offset can be assigned below; both lambdas capture it by reference and see it
  // unfilled. The quote in the name shows that the fatal message escapes it.
  Field f = r.value().at(0);
  EXPECT_FALSE(f.fieldOffset.filled());
  EXPECT_EQ("unfixed field offset \"a\\\"b\"", test::fatalMessage([&] { f.fieldOffset.get(); }));
  // Printing needs the offset too, so a Field cannot be shown before its offset is filled.
  EXPECT_EQ("unfixed field offset \"a\\\"b\"", test::fatalMessage([&] { show(f); }));
  f.fieldOffset = 16;
  EXPECT_EQ(16, f.fieldOffset.get());
  EXPECT_EQ(
      "Field {fieldName = \"a\\\"b\", fieldVisible = True, fieldType = TBasicType TInt, "
      "fieldIsPointer = Just False, fieldCallback = Nothing, fieldOffset = 16, fieldFlags = "
      "[FieldIsReadable], fieldDocumentation = Documentation {rawDocText = Nothing, sinceVersion "
      "= Nothing}, fieldDeprecated = Nothing}",
      show(f));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
