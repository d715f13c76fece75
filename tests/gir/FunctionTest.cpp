// Functions, constants and callbacks: the namespace-level readers built
// directly on the callable reader or the type reader.
#include <gtest/gtest.h>

#include "gir/Callback.h"
#include "gir/Constant.h"
#include "gir/Function.h"
#include "gir/ReaderTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::errorCore;
using test::readFirst;

// Joins namespace and name with a dot, then adds the C symbol and the move target as an optional:
// "Foo.foo ns_foo Nothing" is a function without a moved-to attribute.
std::string functionSummary(const std::pair<Name, Function>& r) {
  return r.first.namespace_ + "." + r.first.name + " " + r.second.fnSymbol + " " +
         show(r.second.fnMovedTo);
}

// A dotted name attribute carries its own namespace; without a dot the namespace is Foo. The
// shadows text then stands in for the local part and is not split: name "Bar.foo" with shadows
// "a.b" gives namespace Bar and name "a.b", though "a.b.c" as a name is refused. An empty shadows
// still replaces, leaving "Foo.".
TEST(FunctionReader, NamesSymbolsAndMoves) {
  struct Case {
    std::string attrs;
    std::string body;
    std::string expected;
  };
  const Case cases[] = {
      {"name=\"foo\" c:identifier=\"ns_foo\"", test::kReturnNone, "Foo.foo ns_foo Nothing"},
      // "shadows" renames the entry, never the C symbol.
      {"name=\"foo_full\" c:identifier=\"ns_foo_full\" shadows=\"foo\"", test::kReturnNone,
       "Foo.foo ns_foo_full Nothing"},
      {"name=\"foo_full\" c:identifier=\"f\" shadows=\"\"", test::kReturnNone, "Foo. f Nothing"},
      {"name=\"Bar.foo\" c:identifier=\"f\" shadows=\"a.b\"", test::kReturnNone,
       "Bar.a.b f Nothing"},
      // Only attributes without XML namespace count.
      {"name=\"foo\" c:identifier=\"f\" glib:shadows=\"x\" c:moved-to=\"y\"", test::kReturnNone,
       "Foo.foo f Nothing"},
      {"name=\"foo\" c:identifier=\"f\" moved-to=\"Thing.foo\"", test::kReturnNone,
       "Foo.foo f Just \"Thing.foo\""},
      {"name=\"foo\" c:type=\"f\"", test::kReturnNone,
       "error: " + test::missingAttrIn("identifier", "CGIRNS")},
      // The name comes first, then the signature, then the symbol.
      {"c:identifier=\"f\"", "", "error: " + test::missingAttr("name")},
      {"name=\"a.b.c\"", "", "error: Could not understand name"},
      {"name=\"foo\"", "", "error: No return information found"},
  };
  // Rows with several mistakes pin which one wins: name "foo" with an empty body lacks both a
  // return value and a symbol, and the return value is reported.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs);
    auto r = readFirst(parseFunction, "<function " + c.attrs + ">" + c.body + "</function>");
    EXPECT_EQ(c.expected, test::outcome(r, functionSummary));
  }
}

// Pins the whole text, nested Callable included, so adding, renaming or reordering a printed
// member breaks it. The kReturnNone body prints as returnType = Nothing.
TEST(FunctionReader, TextForm) {
  auto r = readFirst(parseFunction, "<function name=\"f\" c:identifier=\"foo_f\">" +
                                        test::kReturnNone + "</function>");
  ASSERT_TRUE(r);
  EXPECT_EQ(
      "Function {fnSymbol = \"foo_f\", fnMovedTo = Nothing, fnCallable = Callable {returnType = "
      "Nothing, returnMayBeNull = False, returnTransfer = TransferNothing, returnDocumentation = "
      "Documentation {rawDocText = Nothing, sinceVersion = Nothing}, args = [], skipReturn = "
      "False, callableThrows = False, callableDeprecated = Nothing, callableDocumentation = "
      "Documentation {rawDocText = Nothing, sinceVersion = Nothing}, callableResolvable = "
      "Nothing}}",
      show(r.value().second));
}

// Quotes the value so that surrounding blanks and an empty value stay visible: " 0x1F " is kept
// unparsed and untrimmed. The last word tells whether deprecation data is present, not what it
// holds.
std::string constantSummary(const std::pair<Name, Constant>& r) {
  const Constant& c = r.second;
  return r.first.name + " " + show(c.constantType) + " " + quoteText(c.constantValue) + " " +
         c.constantCType + " " + show(c.constantDeprecated.has_value());
}

// The C type comes from c:type and falls back to c:identifier, so MAX without c:type gets NS_MAX.
// With neither, the error names identifier. Rows with several gaps fix the order of the errors: X
// without a value reports that first, and the missing type shows once a value is given.
TEST(ConstantReader, Cases) {
  const std::string gint = "<type name=\"gint\" c:type=\"gint\"/>";
  struct Case {
    std::string attrs;
    std::string body;
    std::string expected;
  };
  const Case cases[] = {
      {"name=\"MAX\" value=\"10\" c:type=\"gint\" c:identifier=\"NS_MAX\"", gint,
       "MAX TBasicType TInt \"10\" gint False"},
      {"name=\"MAX\" value=\"10\" c:identifier=\"NS_MAX\"", gint,
       "MAX TBasicType TInt \"10\" NS_MAX False"},
      {"name=\"MAX\" value=\"10\"", gint, "error: " + test::missingAttrIn("identifier", "CGIRNS")},
      // The value is kept as written.
      {"name=\"X\" value=\" 0x1F \" c:identifier=\"X\"", gint,
       "X TBasicType TInt \" 0x1F \" X False"},
      {"name=\"X\" value=\"\" c:identifier=\"X\" deprecated=\"1\"", gint,
       "X TBasicType TInt \"\" X True"},
      {"name=\"X\" glib:value=\"1\" c:identifier=\"X\"", gint,
       "error: " + test::missingAttr("value")},
      // The value is read before the type, the type before the C type.
      {"name=\"X\"", "", "error: " + test::missingAttr("value")},
      {"name=\"X\" value=\"1\"", "", "error: " + test::kNoType},
      {"name=\"X\" value=\"1\"", "<type name=\"none\"/>", "error: Unexpected \"none\" type."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs);
    auto r = readFirst(parseConstant, "<constant " + c.attrs + ">" + c.body + "</constant>");
    EXPECT_EQ(c.expected, test::outcome(r, constantSummary));
  }
}

// Here c:type stands on the constant while the type child has none; constantCType takes the
// constant's own.
TEST(ConstantReader, DocumentationAndTextForm) {
  auto r = readFirst(parseConstant,
                     "<constant name=\"X\" value=\"1\" c:type=\"gint\" version=\"2.4\">"
                     "<doc>One.</doc><type name=\"gint\"/></constant>");
  ASSERT_TRUE(r);
  EXPECT_EQ(
      "Constant {constantType = TBasicType TInt, constantValue = \"1\", constantCType = "
      "\"gint\", constantDocumentation = Documentation {rawDocText = Just \"One.\", sinceVersion "
      "= Just \"2.4\"}, constantDeprecated = Nothing}",
      show(r.value().second));
}

TEST(CallbackReader, Cases) {
  struct Case {
    std::string attrs;
    std::string body;
    std::string expected;
  };
  // Deprecation is looked up on the nested callable. The C type is shown as an optional, so an
  // empty c:type (Just "") differs from a missing one (Nothing); unlike for a constant, leaving it
  // out is no error.
  auto summary = [](const std::pair<Name, Callback>& r) {
    return r.first.namespace_ + "." + r.first.name + " " + show(r.second.cbCType) + " " +
           show(r.second.cbCallable.callableDeprecated.has_value());
  };
  const Case cases[] = {
      {"name=\"Cb\"", test::kReturnNone, "Foo.Cb Nothing False"},
      {"name=\"Cb\" c:type=\"\"", test::kReturnNone, "Foo.Cb Just \"\" False"},
      {"name=\"Other.Cb\" c:type=\"OtherCb\" deprecated=\"1\"", test::kReturnNone,
       "Other.Cb Just \"OtherCb\" True"},
      // The name is read before the signature.
      {"c:type=\"X\"", "", "error: " + test::missingAttr("name")},
      {"name=\"Cb\"", "", "error: No return information found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs);
    auto r = readFirst(parseCallback, "<callback " + c.attrs + ">" + c.body + "</callback>");
    EXPECT_EQ(c.expected, test::outcome(r, summary));
  }
}

// The documentation is stored on the callback and again on its callable, and the two must agree.
TEST(CallbackReader, DocumentationHeldTwice) {
  for (const std::string doc : {"", "<doc>Called.</doc>"}) {
    auto r = readFirst(parseCallback,
                       "<callback name=\"Cb\">" + doc + test::kReturnNone + "</callback>");
    ASSERT_TRUE(r);
    EXPECT_EQ(r.value().second.cbDocumentation, r.value().second.cbCallable.callableDocumentation);
    // Two empty values would also compare equal, so this ties the text to the doc element: absent
    // in the first round, present in the second.
    EXPECT_EQ(doc.empty(), !r.value().second.cbDocumentation.rawDocText.has_value());
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
