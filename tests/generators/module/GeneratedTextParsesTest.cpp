// Introspection data written to defeat the generated text: documentation
// that opens C comments, ends lines in backslashes or breaks them with
// carriage returns; names that are Haskell keywords, start with digits,
// hold hyphens or collide once camel-cased; C symbols that are no C
// identifiers. Every namespace is generated whole, and every module it
// writes must go through GHC's C preprocessor and parser as written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HaskellParse.h"
#include "ModuleTestUtil.h"
#include "fuzz/GenerationHarness.h"

namespace corvane {
namespace {

std::string param(const std::string& name, const std::string& type = "gint") {
  return "<parameter name=\"" + name + "\" transfer-ownership=\"none\"><type name=\"" + type +
         "\"/></parameter>";
}

// A function returning nothing; `symbol` defaults to one made of the name.
std::string function(const std::string& name, const std::string& params = "",
                     const std::string& doc = "", const std::string& symbol = "") {
  std::string s = symbol;
  if (s.empty()) {
    s = "x_";
    for (const char c : name) s += (c >= 'a' && c <= 'z') ? c : '_';
  }
  return "<function name=\"" + name + "\" c:identifier=\"" + s + "\">" +
         (doc.empty() ? "" : "<doc xml:space=\"preserve\">" + doc + "</doc>") +
         "<return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>" +
         (params.empty() ? "" : "<parameters>" + params + "</parameters>") + "</function>";
}

std::string object(const std::string& name, const std::string& body = "") {
  return "<class name=\"" + name + "\" c:type=\"X" + name +
         "\" parent=\"GObject.Object\" glib:type-name=\"X" + name + "\" glib:get-type=\"x_" + name +
         "_get_type\">" + body + "</class>";
}

std::string property(const std::string& name, const std::string& type = "gint") {
  return "<property name=\"" + name +
         "\" writable=\"1\" transfer-ownership=\"none\"><type name=\"" + type + "\"/></property>";
}

std::string enumeration(const std::string& name) {
  return "<enumeration name=\"" + name + "\" c:type=\"X" + name + "\"><member name=\"one\" " +
         "value=\"1\" c:identifier=\"X_ONE\"/></enumeration>";
}

const char* const kKeywords[] = {"of",       "class", "then",   "let",    "import",  "newtype",
                                 "deriving", "infix", "infixl", "infixr", "foreign", "case",
                                 "if",       "else",  "do",     "where",  "module",  "instance",
                                 "default",  "type",  "data",   "in"};

struct Case {
  std::string ns;
  std::string body;
  // Texts the namespace's modules hold, each found in one of them.
  std::vector<std::string> present;
};

std::vector<Case> cases() {
  std::string keywordParams;
  std::string keywordFunctions;
  std::string keywordVariables = "keywords";
  for (const char* k : kKeywords) {
    keywordParams += param(k);
    keywordFunctions += function(k);
    keywordVariables += std::string(" ") + k + "_";
  }
  return {
      {"CommentMarks",
       function("open", "", "Opens /* a C comment that never closes.") +
           function("code", "",
                    "A balanced one in code:\n|[\nint x; /* gone */\n]|\nand */@err@/ as C "
                    "documentation writes *@err.") +
           "<constant name=\"GLOB\" value=\"/* all */\" c:type=\"X_GLOB\"><type "
           "name=\"utf8\"/></constant>",
       {"pattern GLOB = \"/\\&* all *\\&/\" :: T.Text", "-- | Opens \\/\xE2\x80\x8B* a C comment",
        "-- >int x; /\xE2\x80\x8B* gone *\xE2\x80\x8B/", "writes *\xE2\x80\x8B/@err@/"}},
      {"FinalBackslash",
       function("join", param("a"),
                "A line that ends in a backslash \\\nand one with blanks after it \\  \n"
                "|[\n#define TWICE(x) \\\n  ((x) * 2)\n]|") +
           function("arg",
                    "<parameter name=\"a\" transfer-ownership=\"none\"><doc "
                    "xml:space=\"preserve\">ends in \\</doc><type name=\"gint\"/>"
                    "</parameter>"),
       {"-- | A line that ends in a backslash \\\\\xE2\x80\x8B\n",
        "-- >#define TWICE(x) \\\xE2\x80\x8B\n", "-- ^ /@a@/: ends in \\\\\xE2\x80\x8B\n"}},
      {"CarriageReturns",
       function("lines", "", "One&#13;x = = y&#13;&#10;nor this") +
           "<record name=\"Rec\" c:type=\"XRec\"><doc xml:space=\"preserve\">First&#13;z = "
           "undefined</doc></record>",
       {"-- | One\n-- x = = y\n-- nor this\n", "-- First\n-- z = undefined\n"}},
      {"KeywordArguments",
       function("keywords",
                [] {
                  std::string ps;
                  for (const char* k : kKeywords) ps += param(k);
                  return ps;
                }()),
       {keywordVariables + " = liftIO $ do"}},
      {"KeywordFunctions", keywordFunctions, {"class_ ::", "in_ ::", "where_ ::", "default_ ::"}},
      {"DigitsAndHyphens",
       function("odd", param("2nd") + param("3d_thing") + param("with-hyphen")) +
           function("with-hyphen") + object("Thing", property("3d")),
       {"odd _2nd _3dThing with_hyphen = liftIO $ do",
        "with_hyphen ::", "getThing3d :: (MonadIO m, IsThing o) => o -> m Int32"}},
      {"Collisions",
       enumeration("FooBar") + enumeration("Foo_bar") + function("foo_bar") +
           function("fooBar", "", "", "x_foo_bar2") + object("Same") +
           "<record name=\"Same\" c:type=\"XSameRecord\"/>" +
           function("args", param("x") + param("x") + param("type") + param("type_")),
       {"-- Bad introspection data: “Collisions.Foo_bar” gives the Haskell name “FooBar” of "
        "“Collisions.FooBar”, which is bound already.",
        "-- Bad introspection data: “Collisions.foo_bar” gives the Haskell name “fooBar” of "
        "“Collisions.fooBar”, which is bound already.",
        "-- Bad introspection data: The namespace declares “Collisions.Same” more than once; "
        "the first is bound.",
        "args x x2 type_ type_2 = liftIO $ do"}},
      {"EmptyNames",
       object("Thing", property("--") +
                           "<glib:signal name=\"--\"><return-value transfer-ownership=\"none\">"
                           "<type name=\"none\"/></return-value></glib:signal>"),
       {"-- Bad introspection data: Property \"--\" gives no Haskell name",
        "-- Bad introspection data: The signal name \"--\" gives no Haskell name"}},
      // A record named like a type of the prelude, referred to from the
      // functions module and from documentation.
      {"PreludeNames",
       "<record name=\"int\" c:type=\"GLint\"><field name=\"v\" writable=\"1\"><type "
       "name=\"gint\"/></field></record>" +
           function("take",
                    "<parameter name=\"i\" transfer-ownership=\"none\"><type name=\"int\" "
                    "c:type=\"GLint*\"/></parameter>",
                    "Takes a #GLint."),
       {"newtype Int_ = Int_ (SP.ManagedPtr Int_)", "module GI.PreludeNames.Structs.Int_",
        "import {-# SOURCE #-} qualified GI.PreludeNames.Structs.Int_ as PreludeNames.Int_",
        "    PreludeNames.Int_.Int_", "-- | Takes a t'GI.PreludeNames.Structs.Int_.Int_'."}},
      // Types that are not loaded (a non-introspectable callback, say) make
      // the error comment of the item that uses them, as they do for
      // functions; they used to end the run. An array of one used to crash
      // it.
      {"UnloadedTypes",
       object("Thing", property("p", "Gone.Thing") +
                           "<glib:signal name=\"s\"><return-value transfer-ownership=\"none\">"
                           "<type name=\"none\"/></return-value><parameters>" +
                           param("cb", "Gone.Callback") + "</parameters></glib:signal>") +
           "<callback name=\"Cb\" c:type=\"XCb\"><return-value transfer-ownership=\"none\">"
           "<type name=\"none\"/></return-value><parameters>" +
           param("x", "Gone.Thing") + "</parameters></callback>" +
           "<constant name=\"C\" value=\"1\" c:type=\"X_C\"><type name=\"Gone.Enum\"/>"
           "</constant>" +
           "<record name=\"Rec\" c:type=\"XRec\"><field name=\"items\" writable=\"1\"><array "
           "fixed-size=\"2\"><type name=\"Gone.Thing\"/></array></field><field name=\"list\" "
           "writable=\"1\"><type name=\"GLib.List\"><type name=\"Gone.Thing\"/></type>"
           "</field></record>",
       {"-- XXX Generation of property \"p\" of object \"Thing\" failed.\n-- Bad introspection "
        "data: couldn't find API description for Gone.Thing",
        "-- XXX Could not generate signal Thing::s\n-- Error was : \n-- Bad introspection data: "
        "couldn't find API description for Gone.Callback",
        "-- XXX Could not generate callback wrapper for Cb\n-- Bad introspection data: couldn't "
        "find API description for Gone.Thing",
        "-- XXX: Could not generate constant\n-- Bad introspection data: couldn't find API "
        "description for Gone.Enum",
        "-- Missing info: The field's type names Gone.Thing, which is not loaded"}},
      {"CSymbols",
       function("dash", "", "", "x-dash") +
           "<record name=\"Boxed\" c:type=\"XBoxed\" glib:type-name=\"XBoxed\" "
           "glib:get-type=\"x_boxed&quot;get_type\"/>",
       {"-- Bad introspection data: The C symbol \"x-dash\" is not a C identifier.",
        "-- Bad introspection data: The C symbol \"x_boxed\\\"get_type\" is not a C identifier."}},
  };
}

TEST(GeneratedText, HostileNamespacesGiveModulesGhcReads) {
  const GIRInfo gobject = test::readFixtureNamespace("GObject-2.0.gir");
  std::vector<test::ModuleText> all;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.ns);
    const ModuleInfo root = test::generateTree(test::readInlineNamespace(c.body, c.ns), {gobject});
    const std::vector<test::ModuleText> texts = test::moduleTexts(root);
    std::string joined;
    for (const test::ModuleText& t : texts) {
      EXPECT_EQ("", fuzz::preprocessorFault(t.text)) << t.file;
      joined += t.text;
    }
    for (const std::string& p : c.present) EXPECT_NE(joined.find(p), std::string::npos) << p;
    all.insert(all.end(), texts.begin(), texts.end());
  }
  test::TempDir dir;
  EXPECT_EQ("", test::preprocessAndParse(all, dir.path()));
}

}  // namespace
}  // namespace corvane
