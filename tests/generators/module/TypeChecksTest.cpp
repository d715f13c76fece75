// GHC's type check of generated namespaces against the stand-in of the
// run-time library (TypeCheckHarness.h): the harness reports each error
// with its module, line and message, and the fixture namespaces pass.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HaskellParse.h"
#include "ModuleTestUtil.h"
#include "TypeCheckHarness.h"
#include "codegen/ModuleTree.h"
#include "naming/NamingTestUtil.h"
#include "setup/ConfigModule.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

std::vector<test::ModuleText> namespaceFiles(const std::string& ns, const ModuleInfo& root) {
  std::vector<test::ModuleText> texts = test::moduleTexts(root);
  texts.push_back(
      {"GI/" + ns + "/Config.hs", configModuleText(ns, std::nullopt, listModuleTree(root))});
  return texts;
}

// The modules of GObject and of the namespace Foo whose body is `body`,
// and the text of Foo's modules alone, joined.
struct GObjectAndFoo {
  std::vector<test::ModuleText> texts;
  std::string fooText;
};
GObjectAndFoo gobjectAndFoo(const GIRInfo& gobject, const std::string& body) {
  GObjectAndFoo out{namespaceFiles("GObject", test::generateTree(gobject)), ""};
  const std::vector<test::ModuleText> foo =
      namespaceFiles("Foo", test::generateTree(test::readInlineNamespace(body), {gobject}));
  out.texts.insert(out.texts.end(), foo.begin(), foo.end());
  for (const test::ModuleText& f : foo) out.fooText += f.text;
  return out;
}

// A module as generated modules begin: the fixed import block of the
// run-time library's modules, then the body.
std::string moduleText(const std::string& name, const std::string& body) {
  return "module " + name +
         " where\n\nimport Data.GI.Base.ShortPrelude\nimport qualified Data.GI.Base.ShortPrelude "
         "as SP\nimport qualified Data.GI.Base.ManagedPtr as B.ManagedPtr\nimport qualified "
         "Prelude as P\n\n" +
         body;
}

TEST(TypeCheckHarness, ReportsTheModuleLineAndMessageOfAnErrorAndPassesItsNearMiss) {
  if (!test::kGhcJudges) GTEST_SKIP() << "GHC's verdicts are the normal build's to give";
  // A wrapper that hands C the wrong pointer type, only where the
  // overloading guard is on, and its sound twin.
  const std::string wrong =
      "data Foo\n"
      "foreign import ccall \"take_int\" take_int :: Ptr Int32 -> IO ()\n"
      "#if defined(ENABLE_OVERLOADING)\n"
      "takeFoo :: Ptr Foo -> IO ()\n"
      "takeFoo p = take_int p\n"
      "#endif\n";
  const std::string right =
      "data Foo\n"
      "foreign import ccall \"take_int\" take_int :: Ptr Int32 -> IO ()\n"
      "takeFoo :: Ptr Foo -> IO ()\n"
      "takeFoo p = take_int (P.undefined p)\n";
  const auto prelude =
      "#if (MIN_VERSION_corvane_overloading(1,0,0) && "
      "!defined(__HADDOCK_VERSION__))\n#define ENABLE_OVERLOADING\n#endif\n";
  {
    test::TempDir dir;
    const std::string found =
        test::typeCheck({{"GI/Bad/Mod.hs", prelude + moduleText("GI.Bad.Mod", wrong)}}, dir.path());
    // The module text's line 15 is the call.
    EXPECT_NE(found.find("(overloading on) GI/Bad/Mod.hs:15: "), std::string::npos) << found;
    EXPECT_NE(found.find("Couldn't match type"), std::string::npos) << found;
    EXPECT_EQ(found.find("(overloading off)"), std::string::npos) << found;
  }
  test::TempDir dir;
  EXPECT_EQ("", test::typeCheck({{"GI/Bad/Mod.hs", prelude + moduleText("GI.Bad.Mod", right)}},
                                dir.path()));
}

TEST(TypeChecks, FixtureNamespacesPassGhcsTypeCheck) {
  const GIRInfo gobject = test::readFixtureNamespace("GObject-2.0.gir");
  std::vector<test::ModuleText> texts = namespaceFiles("GObject", test::generateTree(gobject));
  const std::vector<test::ModuleText> fixture = namespaceFiles(
      "Fixture", test::generateTree(test::readFixtureNamespace("Fixture-1.0.gir"), {gobject}));
  texts.insert(texts.end(), fixture.begin(), fixture.end());
  // The layout tests' namespace of records C lays out in every hostile way.
  const std::vector<test::ModuleText> hostile = namespaceFiles(
      "Hostile", test::generateTree(
                     test::readNamespace(parseXmlFile(std::filesystem::path(CORVANE_FIXTURES_DIR) /
                                                      "layout" / "Hostile-1.0.gir")),
                     {gobject}));
  texts.insert(texts.end(), hostile.begin(), hostile.end());
  test::TempDir dir;
  EXPECT_EQ("", test::typeCheck(texts, dir.path()));
}

// A user's labels on a value of an interface whose prerequisite is a class
// implementing another interface reach that interface's members: the user
// view asserts what they need of each type, and a parent list without the
// implemented interface fails it.
TEST(TypeChecks, UserViewsAssertWhatLabelsNeedOfEachType) {
  const GIRInfo gobject = test::readFixtureNamespace("GObject-2.0.gir");
  const std::string method =
      "<method name=\"build\" c:identifier=\"foo_buildable_build\"><return-value "
      "transfer-ownership=\"none\"><type name=\"none\"/></return-value><parameters>"
      "<instance-parameter name=\"self\" transfer-ownership=\"none\"><type "
      "name=\"Buildable\"/></instance-parameter></parameters></method>";
  const std::string body =
      test::ginterface("Buildable", "<prerequisite name=\"GObject.Object\"/>" + method +
                                        test::gproperty("name", "utf8", "readable=\"1\"") +
                                        test::gsignal("built")) +
      test::gclass("Widget", "GObject.Object", "<implements name=\"Buildable\"/>") +
      test::ginterface("Editable", "<prerequisite name=\"Widget\"/>") +
      test::ginterface("Deep", "<prerequisite name=\"Editable\"/>");
  std::vector<test::ModuleText> texts = gobjectAndFoo(gobject, body).texts;
  {
    test::TempDir dir;
    EXPECT_EQ("", test::typeCheck(texts, dir.path(), true));
  }
  // The same lists with Buildable left out of Editable's parents, as they
  // were before the parent list took a class prerequisite's interfaces.
  for (test::ModuleText& t : texts) {
    if (t.file != "GI/Foo/Interfaces/Editable.hs") continue;
    const std::string full = ", Foo.Buildable.Buildable]";
    const std::size_t at = t.text.find(full);
    ASSERT_NE(at, std::string::npos) << t.text;
    t.text.replace(at, full.size(), "]");
  }
  if (!test::kGhcJudges) return;
  test::TempDir dir;
  const std::string found = test::typeCheck(texts, dir.path(), true);
  EXPECT_NE(found.find("(overloading on) UserView/Foo/Editable.hs:"), std::string::npos) << found;
  EXPECT_NE(found.find("Required ancestor ‘Foo.Buildable.Buildable’ not found for type "
                       "‘Foo.Editable.Editable’"),
            std::string::npos)
      << found;
}

// A property of every kind of value the run-time library reads, writes and
// constructs, writable and readable, nullable or not.
TEST(TypeChecks, PropertiesOfEveryKindPassGhcsTypeCheck) {
  const GIRInfo gobject = test::readFixtureNamespace("GObject-2.0.gir");
  const auto prop = [](const std::string& name, const std::string& type) {
    return "<property name=\"" + name +
           "\" writable=\"1\" readable=\"1\" transfer-ownership=\"none\">" + type + "</property>";
  };
  const auto t = [](const std::string& name) { return "<type name=\"" + name + "\"/>"; };
  const std::string props =
      prop("b", t("gboolean")) + prop("i", t("gint")) + prop("u", t("guint")) +
      prop("l", t("glong")) + prop("ul", t("gulong")) + prop("i64", t("gint64")) +
      prop("u64", t("guint64")) + prop("f", t("gfloat")) + prop("d", t("gdouble")) +
      prop("gtype", t("GType")) + prop("s", t("utf8")) + prop("file", t("filename")) +
      prop("p", t("gpointer")) + prop("error", t("GLib.Error")) +
      prop("variant", t("GLib.Variant")) + prop("value", t("GObject.Value")) +
      prop("pspec", t("GObject.ParamSpec")) +
      prop("strv", "<array zero-terminated=\"1\">" + t("utf8") + "</array>") +
      prop("bytes", "<array name=\"GLib.ByteArray\">" + t("guint8") + "</array>") +
      prop("list", "<type name=\"GLib.List\">" + t("gpointer") + "</type>") +
      prop("hash", "<type name=\"GLib.HashTable\">" + t("utf8") + t("utf8") + "</type>") +
      prop("closure", t("GObject.Closure")) + prop("object", t("Thing")) + prop("boxed", t("Box")) +
      prop("color", t("Color")) + prop("mask", t("Mask")) + prop("callback", t("Func")) +
      prop("valued", t("Valued"));
  const std::string body =
      test::gclass("Thing", "GObject.Object", props) +
      "<record name=\"Box\" c:type=\"FooBox\" glib:type-name=\"FooBox\" "
      "glib:get-type=\"foo_box_get_type\"><field name=\"x\" writable=\"1\">" +
      t("gint") + "</field></record>" +
      "<enumeration name=\"Color\" c:type=\"FooColor\" glib:type-name=\"FooColor\" "
      "glib:get-type=\"foo_color_get_type\"><member name=\"red\" value=\"0\" "
      "c:identifier=\"FOO_RED\"/></enumeration>"
      "<bitfield name=\"Mask\" c:type=\"FooMask\" glib:type-name=\"FooMask\" "
      "glib:get-type=\"foo_mask_get_type\"><member name=\"one\" value=\"1\" "
      "c:identifier=\"FOO_ONE\"/></bitfield>"
      "<callback name=\"Func\" c:type=\"FooFunc\"><return-value transfer-ownership=\"none\">" +
      t("none") + "</return-value><parameters><parameter name=\"x\" transfer-ownership=\"none\">" +
      t("gint") + "</parameter></parameters></callback>" +
      "<class name=\"Valued\" c:type=\"FooValued\" glib:type-name=\"FooValued\" "
      "glib:get-type=\"foo_valued_get_type\" glib:fundamental=\"1\" "
      "glib:get-value-func=\"foo_value_get_valued\" glib:set-value-func=\"foo_value_set_valued\" "
      "glib:ref-func=\"foo_valued_ref\" glib:unref-func=\"foo_valued_unref\"></class>";
  auto [texts, joined] = gobjectAndFoo(gobject, body);
  EXPECT_EQ(joined.find("Generation of property"), std::string::npos) << joined;
  // A file-name property is read and written as the text GObject holds.
  EXPECT_NE(joined.find("getThingFile :: (MonadIO m, IsThing o) => o -> m (Maybe T.Text)"),
            std::string::npos);
  test::TempDir dir;
  EXPECT_EQ("", test::typeCheck(texts, dir.path(), true));
}

// The conversions whose run-time names the installed namespaces do not
// use: hash tables of GValues both ways, lent and handed over, an array of
// GValues, a GValue handed over, a closure, and a signal whose binding
// fails.
TEST(TypeChecks, RareConversionsPassGhcsTypeCheck) {
  const GIRInfo gobject = test::readFixtureNamespace("GObject-2.0.gir");
  const auto t = [](const std::string& name) { return "<type name=\"" + name + "\"/>"; };
  const auto function = [](const std::string& name, const std::string& params,
                           const std::string& result) {
    return "<function name=\"" + name + "\" c:identifier=\"foo_" + name + "\">" + result +
           "<parameters>" + params + "</parameters></function>";
  };
  const auto none =
      "<return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>";
  const std::string table =
      "<type name=\"GLib.HashTable\">" + t("utf8") + t("GObject.Value") + "</type>";
  const std::string body =
      function("take_table",
               "<parameter name=\"t\" transfer-ownership=\"none\">" + table + "</parameter>",
               none) +
      function("keep_table",
               "<parameter name=\"t\" transfer-ownership=\"full\">" + table + "</parameter>",
               none) +
      function("give_table", "",
               "<return-value transfer-ownership=\"full\">" + table + "</return-value>") +
      function("give_values",
               "<parameter name=\"values\" direction=\"out\" caller-allocates=\"0\" "
               "transfer-ownership=\"full\"><array length=\"1\">" +
                   t("GObject.Value") +
                   "</array></parameter><parameter name=\"n\" direction=\"out\" "
                   "caller-allocates=\"0\" transfer-ownership=\"full\">" +
                   t("guint") + "</parameter>",
               none) +
      function("take_value",
               "<parameter name=\"v\" transfer-ownership=\"full\">" + t("GObject.Value") +
                   "</parameter>",
               none) +
      function("take_closure",
               "<parameter name=\"c\" transfer-ownership=\"none\"><type name=\"GObject.Closure\" "
               "c:type=\"GClosure*\"/></parameter>",
               none) +
      test::gclass("Thing", "GObject.Object",
                   "<glib:signal name=\"lost\"><return-value transfer-ownership=\"none\">" +
                       t("none") +
                       "</return-value><parameters><parameter name=\"x\" "
                       "transfer-ownership=\"none\">" +
                       t("Missing.Thing") + "</parameter></parameters></glib:signal>");
  auto [texts, joined] = gobjectAndFoo(gobject, body);
  for (const char* name :
       {"B.GHT.gvaluePackPtr", "B.GHT.gvalueUnpackPtr", "B.GValue.ptr_to_gvalue_free",
        "B.GValue.disownGValue", "B.Signals.SignalCodeGenError"})
    EXPECT_NE(joined.find(name), std::string::npos) << name;
  test::TempDir dir;
  EXPECT_EQ("", test::typeCheck(texts, dir.path(), true));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
