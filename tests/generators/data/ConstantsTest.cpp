// Constants as pattern synonyms: the value text of every kind of type,
// the checks that keep GIR values from breaking the module, and what a
// constant that cannot be bound leaves behind.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "generators/DataTypes.h"
#include "generators/data/DataTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// The value is pasted into the XML attribute as it is, so callers write quotes and line breaks as
// entities such as &quot;. `inner` goes before the type element, which is where a doc element is
// passed in.
std::string constant(const std::string& name, const std::string& type, const std::string& value,
                     const std::string& inner = "") {
  return "<constant name=\"" + name + "\" value=\"" + value + "\" c:type=\"FOO_" + name + "\">" +
         inner + "<type name=\"" + type + "\" c:type=\"x\"/></constant>";
}

// Types for the constants to refer to. Each test loads them with its constants, so Color, Mode and
// Rect resolve to an enumeration, a bitfield and a record.
const std::string kTypes =
    "<enumeration name=\"Color\" c:type=\"FooColor\"><member name=\"red\" value=\"2\" "
    "c:identifier=\"FOO_RED\"/></enumeration>"
    "<bitfield name=\"Mode\" c:type=\"FooMode\"><member name=\"read\" value=\"1\" "
    "c:identifier=\"FOO_READ\"/></bitfield>"
    "<record name=\"Rect\" c:type=\"FooRect\"/>";

// READ_WRITE has the value 3 although Mode declares only a member of value 1, so its value is not
// that of a single member. NAMES is written out because its type has another type inside, which
// the helper cannot express.
const std::string kConstants =
    constant("YES", "gboolean", "true") + constant("NO", "gboolean", "0") +
    constant("SHOUTED_BOOL", "gboolean", "TRUE") +
    constant("GREETING", "utf8", "say &quot;hi&quot; \\ now&#10;é1",
             "<doc xml:space=\"preserve\">A greeting.</doc>") +
    constant("MINUS_ONE", "gint", "-1") + constant("E", "gdouble", "2.718282") +
    constant("LETTER", "gunichar", "x") + constant("QUOTE", "gunichar", "'") +
    constant("TYPE_NONE", "GType", "4") + constant("RED", "Color", "2") +
    constant("READ_WRITE", "Mode", "3") + constant("NULL_PTR", "gpointer", "0") +
    constant("RECT", "Rect", "0") +
    "<constant name=\"NAMES\" value=\"a\" c:type=\"FOO_NAMES\"><type name=\"GLib.List\">"
    "<type name=\"utf8\"/></type></constant>";

TEST(Constants, GoldenText) {
  const auto apis = dataAPIs(kTypes + kConstants);
  const std::string text = generated(
      apis,
      [&](CodeGen& cg) {
        // Goes through the loaded APIs, so the golden text follows their order and not that of
        // kConstants. The types among them are passed over: they are there only to be referred to.
        for (const auto& [name, api] : *apis) {
          if (const auto* c = api.as<APIConst>()) genConstant(cg, name, c->constant);
        }
      },
      "GI.Foo.Constants");
  expectGolden("data/constants.txt", text);
}

TEST(Constants, ValuesMustBeLiteralsOfTheirType) {
  struct Case {
    const char* type;
    const char* value;     // XML attribute text
    const char* expected;  // the synonym's first line, or the error comment
  } cases[] = {
      {"gint", "0x1F", "pattern X = 0x1F :: Int32"},
      {"gint", "1 + x",
       "-- Bad introspection data: The constant's value \"1 + x\" is not an integer"},
      {"gint", "", "-- Bad introspection data: The constant's value \"\" is not an integer"},
      {"guint64", "-", "-- Bad introspection data: The constant's value \"-\" is not an integer"},
      {"gdouble", "1e-5", "pattern X = 1e-5 :: Double"},
      {"gdouble", "-0.5", "pattern X = -0.5 :: Double"},
      {"gdouble", "1.", "-- Bad introspection data: The constant's value \"1.\" is not a number"},
      {"gdouble", "nan", "-- Bad introspection data: The constant's value \"nan\" is not a number"},
      {"gunichar", "\\", "pattern X = '\\\\' :: Char"},
      {"gunichar", "é", "pattern X = '\\233' :: Char"},
      {"gunichar", "ab",
       "-- Bad introspection data: The constant's value \"ab\" is not one character"},
      {"gunichar", "", "-- Bad introspection data: The constant's value \"\" is not one character"},
      {"utf8", "&quot; ++ evil ++ &quot;", "pattern X = \"\\\" ++ evil ++ \\\"\" :: T.Text"},
      {"Color", "2) (x",
       "-- Bad introspection data: The constant's value \"2) (x\" is not an integer"},
      {"Mode", "x", "-- Bad introspection data: The constant's value \"x\" is not an integer"},
      {"gpointer", "p", "-- Bad introspection data: The constant's value \"p\" is not an integer"},
      {"gboolean", "yes", "-- Not implemented: Could not parse boolean \"yes\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.value);
    // Each value gets a document of its own, so a constant that fails cannot affect the text
    // looked at for another.
    const auto apis = dataAPIs(kTypes + constant("X", c.type, c.value));
    const std::string text = generated(
        apis,
        [&](CodeGen& cg) {
          genConstant(cg, Name{"Foo", "X"}, item<Constant>(cg.getAPIs(), "X"));
        },
        "GI.Foo.Constants");
    const std::string failed = "-- XXX: Could not generate constant\n";
    const auto at = text.find(failed);
    // A failed constant leaves the marker line and then the error comment, so the line wanted
    // starts right after the marker. For "1 + x" that is the "not an integer" comment; for "0x1F"
    // there is no marker and the synonym itself is found.
    const auto start = at == std::string::npos ? text.find("pattern X") : at + failed.size();
    ASSERT_NE(start, std::string::npos) << text;
    // Comparing the whole line shows that a value such as "&quot; ++ evil ++ &quot;" stays inside
    // its string literal, with its quotes escaped, and adds no code of its own.
    EXPECT_EQ(text.substr(start, text.find('\n', start) - start), c.expected) << text;
    // A failed constant is not exported.
    EXPECT_EQ(text.find("pattern X\"") != std::string::npos, at == std::string::npos) << text;
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
