#include <gtest/gtest.h>

#include "load/API.h"

namespace corvane {
namespace {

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
  EXPECT_EQ(0u, show(flags).find("APIFlags (Flags (Enumeration {enumMembers = [], "))
      << show(flags);
  EXPECT_TRUE(flags.is<APIFlags>());
  EXPECT_EQ(nullptr, flags.as<APIEnum>());

  GIRInfoParse parse{{std::nullopt, "glib-2.0"},
                     {std::pair<std::string, std::string>("GLib", "2.0")},
                     {std::nullopt}};
  EXPECT_EQ(
      "GIRInfoParse {girIPPackage = [Nothing,Just \"glib-2.0\"], girIPIncludes = [Just "
      "(\"GLib\",\"2.0\")], girIPNamespaces = [Nothing]}",
      show(parse));
  GIRNamespace ns{"Foo", "1.0", {}, {{"FooOne", Name{"Foo", "ONE"}}}};
  EXPECT_EQ(
      "GIRNamespace {nsName = \"Foo\", nsVersion = \"1.0\", nsAPIs = [], nsCTypes = "
      "[(\"FooOne\",Name {namespace = \"Foo\", name = \"ONE\"})]}",
      show(ns));
}

}  // namespace
}  // namespace corvane
