// Properties and signals, the members of objects and interfaces besides
// their methods.
#include <gtest/gtest.h>

#include "gir/Property.h"
#include "gir/ReaderTestUtil.h"
#include "gir/Signal.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::readFirst;

// A body with exactly one type, for rows about something else. Rows that want the missing-type
// error pass an empty body instead.
const std::string kInt = "<type name=\"gint\"/>";

// Puts name, flags, read/write nullability, transfer, setter and getter on one line, so that a
// table row can state them as a single string. The type, the documentation and the deprecation are
// left out; the text form test further down covers those.
std::string propertySummary(const Property& p) {
  return p.propName + " " + show(p.propFlags) + " " + show(p.propReadNullable) + "/" +
         show(p.propWriteNullable) + " " + show(p.propTransfer) + " " + show(p.propSetter) + " " +
         show(p.propGetter);
}

// A row is turned into a "property" element, and test::outcome gives both results and errors as
// strings, so one comparison serves the good and the bad input.
TEST(PropertyReader, Cases) {
  struct Case {
    std::string attrs;
    std::string body;
    std::string expected;
  };
  // A missing "readable" counts as true, while a missing "writable", "construct" or
  // "construct-only" counts as false: name="p" alone gives [PropertyReadable], and an empty flag
  // list needs readable="0". The single "nullable" attribute fills both the read and the write
  // side. Its absence is kept apart from "0": no attribute gives Nothing/Nothing, nullable="0"
  // gives Just False/Just False, and an empty value is an error rather than a missing one.
  const Case cases[] = {
      {"name=\"p\"", kInt, "p [PropertyReadable] Nothing/Nothing TransferNothing Nothing Nothing"},
      {"name=\"p\" readable=\"0\" writable=\"1\" construct-only=\"1\"", kInt,
       "p [PropertyWritable,PropertyConstructOnly] Nothing/Nothing TransferNothing Nothing "
       "Nothing"},
      {"name=\"p\" readable=\"1\" writable=\"1\" construct=\"1\" construct-only=\"1\"", kInt,
       "p [PropertyReadable,PropertyWritable,PropertyConstruct,PropertyConstructOnly] "
       "Nothing/Nothing TransferNothing Nothing Nothing"},
      {"name=\"p\" readable=\"0\" writable=\"0\" construct=\"0\" construct-only=\"0\"", kInt,
       "p [] Nothing/Nothing TransferNothing Nothing Nothing"},
      {"name=\"p\" nullable=\"0\"", kInt,
       "p [PropertyReadable] Just False/Just False TransferNothing Nothing Nothing"},
      {"name=\"p\" nullable=\"1\" transfer-ownership=\"full\"", kInt,
       "p [PropertyReadable] Just True/Just True TransferEverything Nothing Nothing"},
      {"name=\"the-label\" setter=\"set_nowhere\" getter=\"get_label\"", kInt,
       "the-label [PropertyReadable] Nothing/Nothing TransferNothing Just \"set_nowhere\" Just "
       "\"get_label\""},
      {"", kInt, "error: " + test::missingAttr("name")},
      {"name=\"p\" transfer-ownership=\"all\"", kInt, "error: Unknown transfer type \"all\""},
      {"name=\"p\" construct=\"yes\"", kInt, "error: " + test::badBool("yes")},
      {"name=\"p\" nullable=\"\"", kInt, "error: " + test::badBool("")},
      // Order: name, type, transfer, the four flags in turn, "nullable".
      {"name=\"p\" readable=\"x\"", "", "error: " + test::kNoType},
      {"name=\"p\" readable=\"x\" transfer-ownership=\"y\"", kInt,
       "error: Unknown transfer type \"y\""},
      {"name=\"p\" writable=\"w\" construct-only=\"c\" readable=\"r\"", kInt,
       "error: " + test::badBool("r")},
      {"name=\"p\" nullable=\"n\" construct-only=\"c\"", kInt, "error: " + test::badBool("c")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs);
    // With empty attrs this becomes "<property >", which is still well-formed XML, so the row
    // reaches the reader and fails there on the missing name.
    auto r = readFirst(parseProperty, "<property " + c.attrs + ">" + c.body + "</property>");
    EXPECT_EQ(c.expected, test::outcome(r, propertySummary));
  }
}

TEST(PropertyReader, DocumentationDeprecationAndEquality) {
  // The two versions go to different places: "version" ends up in the documentation as 3.2,
  // "deprecated-version" in the deprecation info as 3.10.
  const std::string xml =
      "<property name=\"p\" version=\"3.2\" deprecated=\"1\" deprecated-version=\"3.10\">"
      "<doc>P.</doc><doc-deprecated>Use q.</doc-deprecated>" +
      kInt + "</property>";
  // Reading the same text twice gives two separately built values, so the comparison below tests
  // equality by content and not an object against itself.
  auto a = readFirst(parseProperty, xml);
  auto b = readFirst(parseProperty, xml);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a.value(), b.value());
  EXPECT_EQ((Documentation{"P.", "3.2"}), a.value().propDoc);
  EXPECT_EQ((DeprecationInfo{"3.10", "Use q."}), a.value().propDeprecated);
  EXPECT_EQ(
      "Property {propName = \"p\", propType = TBasicType TInt, propFlags = [PropertyReadable], "
      "propReadNullable = Nothing, propWriteNullable = Nothing, propSetter = Nothing, propGetter "
      "= Nothing, propTransfer = TransferNothing, propDoc = Documentation {rawDocText = Just "
      "\"P.\", sinceVersion = Just \"3.2\"}, propDeprecated = Just (DeprecationInfo "
      "{deprecatedSinceVersion = Just \"3.10\", deprecationMessage = Just \"Use q.\"})}",
      show(a.value()));
}

TEST(SignalReader, Cases) {
  struct Case {
    std::string attrs;
    std::string body;
    std::string expected;
  };
  // Gives the number of arguments instead of the arguments themselves, and reduces the deprecation
  // to whether there is one.
  auto summary = [](const Signal& s) {
    return s.sigName + " " + show(s.sigDetailed) + " " + std::to_string(s.sigCallable.args.size()) +
           " " + show(s.sigDeprecated.has_value());
  };
  const std::string params = "<parameters><parameter name=\"a\" transfer-ownership=\"none\">" +
                             kInt + "</parameter></parameters>";
  // A bare deprecated="1", without version or message, is enough for a deprecation to be present.
  // The "yes" row has an empty body as well, so two errors are possible and the message tells
  // which check ran first.
  const Case cases[] = {
      {"name=\"size-changed\"", test::kReturnNone, "size-changed False 0 False"},
      {"name=\"s\" detailed=\"1\"", params + test::kReturnNone, "s True 1 False"},
      {"name=\"s\" detailed=\"0\" deprecated=\"1\"", test::kReturnNone, "s False 0 True"},
      {"", test::kReturnNone, "error: " + test::missingAttr("name")},
      // "detailed" is read before the signature.
      {"name=\"s\" detailed=\"yes\"", "", "error: " + test::badBool("yes")},
      {"name=\"s\"", "", "error: No return information found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs);
    auto r = readFirst(parseSignal, "<glib:signal " + c.attrs + ">" + c.body + "</glib:signal>");
    EXPECT_EQ(c.expected, test::outcome(r, summary));
  }
}

TEST(SignalReader, TextForm) {
  auto r = readFirst(
      parseSignal, "<glib:signal name=\"s\"><doc>S.</doc>" + test::kReturnNone + "</glib:signal>");
  ASSERT_TRUE(r);
  const std::string text = show(r.value());
  // Position 0 makes this a prefix check. The text of the callable in between is not compared, so
  // it can change without breaking this test; the second search starts with the brace that closes
  // it.
  EXPECT_EQ(0u, text.find("Signal {sigName = \"s\", sigCallable = Callable {")) << text;
  EXPECT_NE(std::string::npos,
            text.find("}, sigDeprecated = Nothing, sigDetailed = False, sigDoc = Documentation "
                      "{rawDocText = Just \"S.\", sinceVersion = Nothing}}"))
      << text;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
