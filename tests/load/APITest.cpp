/*
 * Pins down the exact text that show() gives for the loaded API's data types, and which member
 * lists membersOf hands out for each kind of API. The first test builds its values by hand and
 * compares whole strings, so a renamed, added or reordered field fails it. The second parses GIR
 * markup through test::readItems and boils each item down to a line of counts.
 */
#include <gtest/gtest.h>

#include "load/API.h"
#include "naming/NamingTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// The documentation and the deprecation are left at their defaults, which the expected text below
// shows as Nothing.
Constant intConstant() {
  return Constant{
      .constantType = basic(BasicType::TInt), .constantValue = "1", .constantCType = "gint"};
}

TEST(API, TextForms) {
  GIRInfo info{{"gtk+-3.0"}, "Foo", "1.0", {}, {}};
  info.girAPIs.emplace_back(Name{"Foo", "ONE"}, APIConst{intConstant()});
  info.girCTypes.emplace("FooOne", Name{"Foo", "ONE"});
  EXPECT_EQ(
      "GIRInfo {girPCPackages = [\"gtk+-3.0\"], girNSName = \"Foo\", girNSVersion = \"1.0\", "
      "girAPIs = [(Name {namespace = \"Foo\", name = \"ONE\"},APIConst (Constant {constantType "
      "= TBasicType TInt, constantValue = \"1\", constantCType = \"gint\", constantDocumentation "
      "= Documentation {rawDocText = Nothing, sinceVersion = Nothing}, constantDeprecated = "
      "Nothing}))], girCTypes = fromList [(\"FooOne\",Name {namespace = \"Foo\", name = "
      "\"ONE\"})]}",
      show(info));

  const API flags = APIFlags{Flags{Enumeration{.enumCType = "FooF", .enumStorageBytes = 4}}};
  // Position 0 means that the text starts with this prefix; what follows the empty member list is
  // not compared.
  EXPECT_EQ(0u, show(flags).find("APIFlags (Flags (Enumeration {enumMembers = [], "))
      << show(flags);
  EXPECT_TRUE(flags.is<APIFlags>());
  // Flags wrap an Enumeration, yet asking for the enum kind gives null: the kind decides, not the
  // content.
  EXPECT_EQ(nullptr, flags.as<APIEnum>());

  GIRInfoParse parse{{std::nullopt, "glib-2.0"},
                     {std::pair<std::string, std::string>("GLib", "2.0")},
                     {std::nullopt}};
  EXPECT_EQ(
      "GIRInfoParse {girIPPackage = [Nothing,Just \"glib-2.0\"], girIPIncludes = [Just "
      "(\"GLib\",\"2.0\")], girIPNamespaces = [Nothing]}",
      show(parse));
  // These C types are shown as a plain list of pairs, while girCTypes above, a map, is shown with
  // fromList.
  GIRNamespace ns{"Foo", "1.0", {}, {{"FooOne", Name{"Foo", "ONE"}}}};
  EXPECT_EQ(
      "GIRNamespace {nsName = \"Foo\", nsVersion = \"1.0\", nsAPIs = [], nsCTypes = "
      "[(\"FooOne\",Name {namespace = \"Foo\", name = \"ONE\"})]}",
      show(ns));
}

// Each kind's member lists are its own vectors, and a kind without members
// has none: a class with one method, two properties and three signals
// shows them as 1/2/3/-, a record with one method and two fields as 1/-/-/2.
TEST(API, MembersOfEachKind) {
  const std::string field = "<field name=\"x\"><type name=\"gint\" c:type=\"gint\"/></field>";
  const std::string members = test::gmethod("m") + test::gproperty("p") + test::gproperty("q") +
                              test::gsignal("s") + test::gsignal("t") + test::gsignal("u");
  const std::string body =
      test::gclass("Obj", "", members) + test::ginterface("Iface", members) +
      "<record name=\"Rec\" c:type=\"FooRec\">" + field + field + test::gmethod("m") +
      "</record><union name=\"Uni\" c:type=\"FooUni\">" + field + field + test::gmethod("m") +
      "</union><callback name=\"Cb\"><return-value transfer-ownership=\"none\">"
      "<type name=\"none\"/></return-value>"
      "</callback><enumeration name=\"E\" c:type=\"FooE\"><member name=\"a\" value=\"0\" "
      "c:identifier=\"FOO_A\"/></enumeration>";
  // A null list means that the kind has no such members and shows as "-"; a list that is there but
  // empty would show as "0".
  const auto count = [](const auto* list) {
    return list == nullptr ? std::string("-") : std::to_string(list->size());
  };
  std::string shown;
  for (auto& [name, api] : test::readItems(body)) {
    const MembersOf<const API> m = membersOf(std::as_const(api));
    const MembersOf<API> mutableLists = membersOf(api);
    // The const and the mutable overload must point at the same vector, not at a copy. Both sides
    // are null for the callback and the enumeration, which compares equal.
    EXPECT_EQ(static_cast<const void*>(m.methods), static_cast<void*>(mutableLists.methods));
    shown += name.name + " " + count(m.methods) + "/" + count(m.properties) + "/" +
             count(m.signals) + "/" + count(m.fields) + "; ";
  }
  EXPECT_EQ("Obj 1/2/3/-; Iface 1/2/3/-; Rec 1/-/-/2; Uni 1/-/-/2; Cb -/-/-/-; E -/-/-/-; ", shown);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
