/*
 * Feeds small GIR snippets to parseArg and parseCallable and compares the result, or the error
 * text, with what a table row expects. The argument tests start from plainArg, apply the row's
 * change and compare whole values, then pin down ordering and printing. The callable tests build
 * parameter lists from kInt and param, and go on to what depends on several elements at once:
 * repeated or skipped children, storage of array elements, C booleans, and which of several faults
 * is reported. Rows are independent, since each parses its own snippet.
 */
#include <gtest/gtest.h>

#include <functional>

#include "gir/Arg.h"
#include "gir/Callable.h"
#include "gir/ReaderTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::badBool;
using test::errorCore;
using test::readFirst;

// Carries a C type, so an argument read from it has argCType "gint"; rows that want another C type
// or none write their own type child.
const std::string kInt = "<type name=\"gint\" c:type=\"gint\"/>";

// Sets just the three fields that the basic snippet determines. The others keep their member
// defaults, which the TextForm test spells out: direction in, transfer nothing, closure and
// destroy -1.
Arg plainArg() {
  return Arg{.argCName = "x", .argType = basic(BasicType::TInt), .argCType = "gint"};
}

TEST(ArgReader, AttributesAndDefaults) {
  struct Case {
    std::string attrs;
    std::string children;
    std::function<void(Arg&)> change;  // applied to plainArg()
  };
  // The reader requires transfer-ownership, so rows that test something else add this one. It
  // reads as TransferNothing, which plainArg already has, and so calls for no change.
  const std::string T = "transfer-ownership=\"none\" ";
  const Case cases[] = {
      {T, kInt, [](Arg&) {}},
      {T + "closure=\"-1\"", kInt, [](Arg&) {}},
      {T + "closure=\"2\" destroy=\"+3\"", kInt,
       [](Arg& a) { a.argClosure = 2, a.argDestroy = 3; }},
      // Positions g-ir-compiler reads as 0 refuse what uses them.
      {T + "closure=\"３\" destroy=\"\"", kInt,
       [](Arg& a) { a.argClosure = a.argDestroy = kUnreadPosition; }},
      {"transfer-ownership=\"full\" direction=\"out\" caller-allocates=\"1\"", kInt,
       [](Arg& a) {
         a.transfer = Transfer::TransferEverything;
         a.direction = Direction::DirectionOut;
         a.argCallerAllocates = true;
       }},
      {"transfer-ownership=\"container\" scope=\"notified\"", kInt,
       [](Arg& a) {
         a.transfer = Transfer::TransferContainer;
         a.argScope = Scope::ScopeTypeNotified;
       }},
      {T + "scope=\"call\"", kInt, [](Arg& a) { a.argScope = Scope::ScopeTypeCall; }},
      {T + "scope=\"async\"", kInt, [](Arg& a) { a.argScope = Scope::ScopeTypeAsync; }},
      {T + "scope=\"forever\"", kInt, [](Arg& a) { a.argScope = Scope::ScopeTypeForever; }},
      {T + "direction=\"inout\"", kInt, [](Arg& a) { a.direction = Direction::DirectionInout; }},
      // Nullability: "allow-none" counts only for in-parameters.
      {T + "allow-none=\"1\"", kInt, [](Arg& a) { a.mayBeNull = true; }},
      {T + "direction=\"in\" allow-none=\"1\"", kInt, [](Arg& a) { a.mayBeNull = true; }},
      // ... and on an out-parameter it is the older spelling of
      // "optional": the caller may pass NULL to ignore the value.
      {T + "direction=\"out\" allow-none=\"1\"", kInt,
       [](Arg& a) {
         a.direction = Direction::DirectionOut;
         a.argOptional = true;
       }},
      {T + "direction=\"out\" optional=\"1\" caller-allocates=\"1\"", kInt,
       [](Arg& a) {
         a.direction = Direction::DirectionOut;
         a.argCallerAllocates = true;
         // Here "optional" itself sets the flag, which the row before reaches through
         // "allow-none".
         a.argOptional = true;
       }},
      {T + "direction=\"inout\" optional=\"1\"", kInt,
       [](Arg& a) {
         a.direction = Direction::DirectionInout;
         a.argOptional = true;
       }},
      // Neither says anything of an in-parameter's pointer, nor does
      // "allow-none" of an in-out one's (which it made nullable once).
      {T + "optional=\"1\"", kInt, [](Arg&) {}},
      {T + "direction=\"inout\" allow-none=\"1\"", kInt,
       [](Arg& a) { a.direction = Direction::DirectionInout; }},
      {T + "direction=\"out\" optional=\"0\"", kInt,
       [](Arg& a) { a.direction = Direction::DirectionOut; }},
      {T + "direction=\"inout\" nullable=\"1\"", kInt,
       [](Arg& a) {
         a.direction = Direction::DirectionInout;
         // For an in-out parameter "nullable" does make the value nullable, where "allow-none"
         // above leaves mayBeNull false.
         a.mayBeNull = true;
       }},
      {T + "nullable=\"0\" allow-none=\"0\"", kInt, [](Arg&) {}},
      // The C type comes from the type child; without one it is absent.
      {T, "<type name=\"gint\"/>", [](Arg& a) { a.argCType.reset(); }},
      {T, "<array c:type=\"gint*\"><type name=\"gint\"/></array>",
       [](Arg& a) {
         // The C type is that of the outer array element. The inner type has none of its own and
         // supplies the element type alone.
         a.argCType = "gint*";
         a.argType = TCArray{true, -1, -1, basic(BasicType::TInt)};
       }},
      {T + "version=\"1.2\"", kInt + "<doc>The x.</doc>",
       [](Arg& a) {
         // The version attribute of the parameter ends up beside the text of its doc child, in the
         // same Documentation value.
         a.argDoc = Documentation{"The x.", "1.2"};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs + " " + c.children);
    auto r =
        readFirst(parseArg, "<parameter name=\"x\" " + c.attrs + ">" + c.children + "</parameter>");
    // Ends the whole test, because r.value() below needs a result. A mere mismatch in the
    // comparison lets the later rows run.
    ASSERT_TRUE(r) << r.error().message;
    // Starts afresh for each row, so a row states only its differences, and the comparison of
    // whole values also catches a field that changed when it should have kept its default.
    Arg expected = plainArg();
    c.change(expected);
    EXPECT_EQ(expected, r.value()) << show(r.value());
  }
}

TEST(ArgReader, Errors) {
  struct Case {
    std::string attrs;
    std::string children;
    // Where a row has several faults, this is the one met first. The rows at the end fix the
    // order: transfer before scope, scope before direction, closure before nullable, and
    // allow-none before the type child.
    std::string message;
  };
  // Keywords match exactly: "Full" and "Call" are refused. An empty transfer or scope is an error
  // too, unlike an absent scope, and unlike an empty destroy, which reads as kUnreadPosition in
  // the test above. Booleans take digits, so "true" and "yes" fail, and so does "2".
  const Case cases[] = {
      {"transfer-ownership=\"none\"", kInt, test::missingAttr("name")},
      {"name=\"x\"", kInt, test::missingAttr("transfer-ownership")},
      {"name=\"x\" transfer-ownership=\"Full\"", kInt, "Unknown transfer type \"Full\""},
      {"name=\"x\" transfer-ownership=\"\"", kInt, "Unknown transfer type \"\""},
      {"name=\"x\" transfer-ownership=\"none\" scope=\"\"", kInt, "Unknown scope type \"\""},
      {"name=\"x\" transfer-ownership=\"none\" scope=\"Call\"", kInt,
       "Unknown scope type \"Call\""},
      {"name=\"x\" transfer-ownership=\"none\" direction=\"both\"", kInt,
       "Unknown direction \"both\""},
      {"name=\"x\" transfer-ownership=\"none\" closure=\"one\"", kInt, test::badIntegral("one")},
      {"name=\"x\" transfer-ownership=\"none\" nullable=\"true\"", kInt, badBool("true")},
      // A malformed boolean fails even where its value would not matter.
      {"name=\"x\" transfer-ownership=\"none\" direction=\"out\" allow-none=\"yes\"", kInt,
       badBool("yes")},
      {"name=\"x\" transfer-ownership=\"none\" caller-allocates=\"2\"", kInt, badBool("2")},
      {"name=\"x\" transfer-ownership=\"none\" optional=\"yes\"", kInt, badBool("yes")},
      {"name=\"x\" transfer-ownership=\"none\"", "", test::kNoType},
      {"name=\"x\" transfer-ownership=\"none\"", "<varargs/>", test::kNoType},
      {"name=\"x\" transfer-ownership=\"none\"", "<type name=\"none\"/>",
       "Unexpected \"none\" type."},
      // The order of reading decides which of several faults is reported.
      {"name=\"x\" transfer-ownership=\"none\" direction=\"up\" scope=\"later\"", kInt,
       "Unknown scope type \"later\""},
      {"name=\"x\" transfer-ownership=\"some\" direction=\"up\" scope=\"later\"", kInt,
       "Unknown transfer type \"some\""},
      {"name=\"x\" transfer-ownership=\"none\" nullable=\"x\" closure=\"y\"", "",
       test::badIntegral("y")},
      {"name=\"x\" transfer-ownership=\"none\" allow-none=\"x\"", "", badBool("x")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs + " " + c.children);
    auto r = readFirst(parseArg, "<parameter " + c.attrs + ">" + c.children + "</parameter>");
    // An error exists only on failure, so a snippet that parses against expectation must stop the
    // test before r.error() is used.
    ASSERT_FALSE(r);
    EXPECT_EQ(c.message, errorCore(r.error()));
  }
}

TEST(ArgReader, OrderIsFieldOrder) {
  Arg a = plainArg();
  Arg b = plainArg();
  b.argType = basic(BasicType::TUInt);
  // Everything before the type is equal here, so the types decide, and TInt comes before TUInt.
  EXPECT_LT(a, b);
  b = plainArg();
  b.argCName = "w";
  EXPECT_LT(b, a);  // the name decides before the type
  // Now the two fields pull in opposite directions: "w" sorts before "x" but TUInt after TInt. The
  // result stays as it was because the name is compared first.
  b.argType = basic(BasicType::TUInt);
  EXPECT_LT(b, a);
  b = plainArg();
  b.argCType.reset();
  EXPECT_LT(b, a);  // absent first
}

// Pins the printed form exactly, including the order of fields and the spelling of absent and
// present optionals as Nothing and Just. argOptional does not appear in the text of a plain
// argument, so a failed comparison of arguments may need a look at that field as well.
TEST(ArgReader, TextForm) {
  EXPECT_EQ(
      "Arg {argCName = \"x\", argType = TBasicType TInt, argCType = Just \"gint\", direction = "
      "DirectionIn, mayBeNull = False, argDoc = Documentation {rawDocText = Nothing, "
      "sinceVersion = Nothing}, argScope = ScopeTypeInvalid, argClosure = -1, argDestroy = -1, "
      "argCallerAllocates = False, argCallbackUserData = False, transfer = TransferNothing}",
      show(plainArg()));
  EXPECT_EQ("Just DirectionOut", show(std::optional<Direction>(Direction::DirectionOut)));
}

// --- Callables

std::string param(const std::string& name, const std::string& extra = "") {
  // The extra text lands inside the start tag after the required attributes, so param("a",
  // "scope=\"x\"") gives a parameter that is complete except for its bad scope.
  return "<parameter name=\"" + name + "\" transfer-ownership=\"none\" " + extra + ">" + kInt +
         "</parameter>";
}

// Joins the C names with commas and no spaces, in order: three arguments give "a,b,c" and an empty
// list gives "", the form the Parameters test expects.
std::string argNames(const Callable& c) {
  std::string out;
  for (const Arg& a : c.args) out += (out.empty() ? "" : ",") + a.argCName;
  return out;
}

TEST(CallableReader, MinimalCallable) {
  // Even the smallest callable needs a return-value element; without one the reader fails with "No
  // return information found".
  auto r = readFirst(parseCallable, "<function name=\"f\">" + test::kReturnNone + "</function>");
  ASSERT_TRUE(r) << r.error().message;
  const Callable& c = r.value();
  // A return type of none is stored as an absent type, so callers test for presence and not for a
  // special type.
  EXPECT_FALSE(c.returnType);
  EXPECT_TRUE(c.args.empty());
  EXPECT_FALSE(c.callableThrows);
  EXPECT_FALSE(c.skipReturn);
  EXPECT_FALSE(c.returnMayBeNull);
  EXPECT_FALSE(c.callableResolvable);
  EXPECT_FALSE(c.callableDeprecated);
  EXPECT_EQ(Transfer::TransferNothing, c.returnTransfer);
}

TEST(CallableReader, ReturnValueAndAttributes) {
  auto r = readFirst(parseCallable,
                     "<method name=\"m\" throws=\"1\" deprecated=\"1\" deprecated-version=\"2.0\" "
                     "version=\"1.0\"><doc>Does m.</doc>"
                     "<return-value transfer-ownership=\"full\" allow-none=\"1\" skip=\"1\">"
                     "<doc>A string.</doc><type name=\"utf8\"/></return-value></method>");
  ASSERT_TRUE(r) << r.error().message;
  const Callable& c = r.value();
  EXPECT_EQ(std::optional<Type>(basic(BasicType::TUTF8)), c.returnType);
  EXPECT_TRUE(c.returnMayBeNull);  // "allow-none" alone suffices here
  EXPECT_TRUE(c.skipReturn);
  EXPECT_TRUE(c.callableThrows);
  EXPECT_EQ(Transfer::TransferEverything, c.returnTransfer);
  // The two doc children stay apart: the one inside return-value documents the result, the one
  // directly under the method documents the callable. The version is an attribute of the method,
  // so it goes with the latter alone.
  EXPECT_EQ((Documentation{"A string.", std::nullopt}), c.returnDocumentation);
  EXPECT_EQ((Documentation{"Does m.", "1.0"}), c.callableDocumentation);
  EXPECT_EQ((DeprecationInfo{"2.0", std::nullopt}), c.callableDeprecated);
}

TEST(CallableReader, Parameters) {
  struct Case {
    std::string body;
    std::string names;  // or "error: ..."
  };
  // Skipped parameters leave no gap: with a and b marked, c becomes the first argument. Marking
  // the parameters element itself drops the whole list, and an empty list is no error, while a
  // second list is one.
  const Case cases[] = {
      {"<parameters>" + param("a") + param("b") + param("c") + "</parameters>", "a,b,c"},
      // The instance parameter is the method reader's business.
      {"<parameters><instance-parameter name=\"self\" transfer-ownership=\"none\">" + kInt +
           "</instance-parameter>" + param("a") + "</parameters>",
       "a"},
      {"<parameters>" + param("a", "introspectable=\"0\"") + param("b", "shadowed-by=\"b2\"") +
           param("c") + "</parameters>",
       "c"},
      {"<parameters introspectable=\"0\">" + param("a") + "</parameters>", ""},
      {"<parameters/>", ""},
      {"<parameters>" + param("a") + "</parameters><parameters>" + param("b") + "</parameters>",
       "error: Unexpected multiple \"parameters\" tag"},
      // A fault inside a parameter is found before the repetition.
      {"<parameters>" + param("a") + "</parameters><parameters>" + param("b", "scope=\"x\"") +
           "</parameters>",
       "error: Unknown scope type \"x\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    auto r = readFirst(parseCallable,
                       "<function name=\"f\">" + c.body + test::kReturnNone + "</function>");
    EXPECT_EQ(c.names, test::outcome(r, argNames));
  }
}

// Whether the elements of an array are pointers comes from the C types: a
// C array's own, less the pointer through which a callee fills an out or
// in-out parameter, and a GLib array's element type.
TEST(CallableReader, ArrayElementStorage) {
  struct Case {
    // May begin with parameter attributes, split from the type by a bar, as in
    // direction="out"|<array ...>.
    std::string body;  // a parameter's or the return value's
    bool returned;
    bool byPointer;
  };
  // An empty C type leaves the attribute out altogether, which is how the rows express that the
  // GIR gives none.
  const auto array = [](const std::string& cType, const std::string& elementCType) {
    return "<array length=\"1\" zero-terminated=\"0\"" +
           (cType.empty() ? "" : " c:type=\"" + cType + "\"") + "><type name=\"Point\"" +
           (elementCType.empty() ? "" : " c:type=\"" + elementCType + "\"") + "/></array>";
  };
  const auto gArray = [](const std::string& elementCType) {
    return "<array name=\"GLib.Array\" c:type=\"GArray*\"><type name=\"Point\"" +
           (elementCType.empty() ? "" : " c:type=\"" + elementCType + "\"") + "/></array>";
  };
  // Take "FooPoint**". For an in-parameter, one star is the array and FooPoint* remains, so the
  // elements are pointers. For an out-parameter the callee fills, one star goes first, leaving
  // FooPoint* as the array and plain FooPoint as the element. With caller-allocates no star is
  // taken off, so the elements are pointers again. An in-out "FooPoint***" loses one star and then
  // reads like the first case.
  const Case cases[] = {
      {array("FooPoint*", "FooPoint"), false, false},
      {array("const FooPoint* const*", "FooPoint*"), false, true},
      {array("FooPoint**", "FooPoint*"), false, true},
      // The element's C type of an out-parameter is not to be trusted.
      {"direction=\"out\"|" + array("FooPoint**", "FooPoint*"), false, false},
      {"direction=\"inout\"|" + array("FooPoint***", "FooPoint**"), false, true},
      {"direction=\"out\" caller-allocates=\"1\"|" + array("FooPoint**", ""), false, true},
      {array("", "FooPoint*"), false, false},
      {array("FooPoint**", ""), true, true},
      {array("FooPoint*", ""), true, false},
      {gArray(""), false, false},
      {gArray("FooPoint*"), false, true},
      {gArray("FooPoint*"), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // Both substrings need the check for a missing bar: without it, substr(0, npos) would take the
    // whole type for attributes.
    const std::size_t bar = c.body.find('|');
    const std::string attrs = bar == std::string::npos ? "" : c.body.substr(0, bar);
    const std::string type = bar == std::string::npos ? c.body : c.body.substr(bar + 1);
    const std::string returns =
        "<return-value transfer-ownership=\"none\">" + type + "</return-value>";
    const std::string params = "<parameters><parameter name=\"p\" transfer-ownership=\"none\" " +
                               attrs + ">" + type + "</parameter></parameters>";
    // A parameter row still needs a return value to parse, so it gets the none one. A returned row
    // brings its own, and adding another would fail with "Multiple return values found".
    auto r = readFirst(parseCallable, "<function name=\"f\">" +
                                          (c.returned ? returns : params + test::kReturnNone) +
                                          "</function>");
    ASSERT_TRUE(r) << r.error().message;
    const Type& t = c.returned ? *r.value().returnType : r.value().args[0].argType;
    // C arrays and GLib arrays are separate alternatives of Type, each with its own
    // elementsByPointer, so the row's kind decides which one is checked.
    if (const auto* a = t.as<TCArray>()) {
      EXPECT_EQ(c.byPointer, a->elementsByPointer);
    } else {
      EXPECT_EQ(c.byPointer, t.as<TGArray>()->elementsByPointer);
    }
  }
}

// C passes an array of C's bool as one-byte elements whatever the element
// type says: an "element-type gboolean" annotation writes no C type for it.
TEST(CallableReader, BooleanElementsTakeTheArraysCType) {
  struct Case {
    const char* attrs;
    const char* arrayCType;  // "" for none
    const char* elementCType;
    bool cBool;
  };
  // The array's C type is peeled as for pointers above: "bool*" leaves bool, and an out "bool**"
  // loses the callee's star first. If what is left names an element type, it overrides the
  // element's own, so "gboolean*" with "bool" gives false. An in-parameter's "bool**" leaves
  // bool*, which settles nothing, and the element's own C type counts.
  const Case cases[] = {
      {"", "bool*", "", true},
      {"", "const _Bool*", "", true},
      {"direction=\"out\"", "bool**", "", true},
      {"direction=\"out\" caller-allocates=\"1\"", "bool*", "", true},
      {"", "gboolean*", "bool", false},
      {"", "gboolean*", "", false},
      // Not the elements' C type: the element's own stands.
      {"", "", "bool", true},
      {"", "bool**", "bool", true},
      {"", "bool**", "", false},
      {"", "gpointer", "bool", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.attrs) + " " + c.arrayCType + " " + c.elementCType);
    const auto cType = [](const std::string& t) {
      return t.empty() ? std::string() : " c:type=\"" + t + "\"";
    };
    auto r =
        readFirst(parseCallable,
                  "<function name=\"f\"><parameters><parameter name=\"p\" "
                  "transfer-ownership=\"none\" " +
                      std::string(c.attrs) + "><array length=\"1\" zero-terminated=\"0\"" +
                      cType(c.arrayCType) + "><type name=\"gboolean\"" + cType(c.elementCType) +
                      "/></array></parameter></parameters>" + test::kReturnNone + "</function>");
    ASSERT_TRUE(r) << r.error().message;
    const auto* a = r.value().args[0].argType.as<TCArray>();
    ASSERT_NE(a, nullptr);
    // The flag sits on the basic type of the element, not on the array, so code that handles the
    // element alone can still see it.
    EXPECT_EQ(c.cBool, a->elementType->as<TBasicType>()->cBool);
  }
}

TEST(CallableReader, ReturnCType) {
  auto r = readFirst(parseCallable,
                     "<function name=\"f\"><return-value transfer-ownership=\"none\">"
                     "<type name=\"Point\" c:type=\"FooPoint\"/></return-value></function>");
  ASSERT_TRUE(r) << r.error().message;
  // Kept in a field of its own because the type is an interface reference by GIR name and does not
  // hold "FooPoint".
  EXPECT_EQ(std::optional<std::string>("FooPoint"), r.value().returnCType);
  // The printed form, which generated comments show, does not carry it.
  EXPECT_EQ(std::string::npos, show(r.value()).find("FooPoint"));
}

TEST(CallableReader, Errors) {
  struct Case {
    std::string attrs;
    std::string body;
    std::string message;
  };
  // A return value marked introspectable="0" counts as absent, not as a return of none, so it
  // gives the same error as no element at all. In the last rows "throws" is malformed too, yet the
  // earlier fault is the one reported.
  const Case cases[] = {
      {"", "", "No return information found"},
      {"", "<parameters>" + param("a") + "</parameters>", "No return information found"},
      {"",
       "<return-value transfer-ownership=\"none\" introspectable=\"0\"><type name=\"none\"/>"
       "</return-value>",
       "No return information found"},
      {"", test::kReturnNone + test::kReturnNone, "Multiple return values found"},
      {"", "<return-value><type name=\"none\"/></return-value>",
       test::missingAttr("transfer-ownership")},
      {"", "<return-value transfer-ownership=\"none\"/>", test::kNoType},
      {"",
       "<return-value transfer-ownership=\"none\" nullable=\"yes\"><type name=\"gint\"/>"
       "</return-value>",
       badBool("yes")},
      // The type is read before the attributes of the return value.
      {"", "<return-value transfer-ownership=\"x\" skip=\"y\"/>", test::kNoType},
      {"", "<return-value transfer-ownership=\"x\" skip=\"y\"><type name=\"gint\"/></return-value>",
       "Unknown transfer type \"x\""},
      {"throws=\"true\"", test::kReturnNone, badBool("true")},
      // Parameters are read before the return value, which is read before "throws".
      {"throws=\"true\"", "<parameters>" + param("a", "direction=\"x\"") + "</parameters>",
       "Unknown direction \"x\""},
      {"throws=\"true\"", "", "No return information found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    auto r =
        readFirst(parseCallable, "<function name=\"f\" " + c.attrs + ">" + c.body + "</function>");
    ASSERT_FALSE(r);
    EXPECT_EQ(c.message, errorCore(r.error()));
  }
  // The errors of the callable itself name the callable element.
  auto r = readFirst(parseCallable, "<function name=\"f\"/>");
  // The element has no return value, so the fault belongs to the function and the path ends there,
  // with no child named.
  EXPECT_EQ("function [f]", test::errorPath(r.error()));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
