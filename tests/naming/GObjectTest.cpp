#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "naming/GObject.h"
#include "naming/NamingTestUtil.h"

namespace corvane {
namespace {

using test::gclass;
using test::ginterface;
using testing::HasSubstr;

const Name kObject{"GObject", "Object"};

test::APIs gobjectNamespace() {
  return test::readAPIs(gclass("Object", "") + gclass("InitiallyUnowned", "Object"), "GObject");
}

// Foo: A <- B <- C derive from GObject.Object; Plain has no parent; S is a
// structure; I requires [J, GObject.Object], J nothing, K requires [J].
test::APIs fooNamespace() {
  return test::readAPIs(
      gclass("A", "GObject.InitiallyUnowned") + gclass("B", "A") + gclass("C", "B") +
          gclass("Plain", "") + "<record name=\"S\" c:type=\"FooS\"/>" +
          "<enumeration name=\"E\" c:type=\"FooE\"/>" + ginterface("I") + ginterface("J") +
          ginterface("K"),
      "Foo", {{"I", {Name{"Foo", "J"}, kObject}}, {"K", {Name{"Foo", "J"}}}}, gobjectNamespace());
}

TEST(GObject, Ancestry) {
  const test::APIs apis = fooNamespace();
  struct Case {
    std::string name;
    bool gobject;
  };
  const Case cases[] = {
      {"A", true},  {"B", true}, {"C", true},  {"Plain", false}, {"S", false},
      {"E", false}, {"I", true}, {"J", false}, {"K", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.gobject, isGObject(apis, interfaceType("Foo", c.name)));
    EXPECT_EQ(c.gobject, nameIsGObject(apis, Name{"Foo", c.name}));
  }
  EXPECT_TRUE(apiIsGObject(apis, kObject, apis.at(kObject)));
  // The start is the ancestor: true whatever its kind.
  EXPECT_TRUE(
      apiDoParentSearch(apis, Name{"Foo", "S"}, Name{"Foo", "S"}, apis.at(Name{"Foo", "S"})));
  EXPECT_TRUE(
      apiDoParentSearch(apis, Name{"Foo", "A"}, Name{"Foo", "C"}, apis.at(Name{"Foo", "C"})));
  EXPECT_FALSE(
      apiDoParentSearch(apis, Name{"Foo", "C"}, Name{"Foo", "A"}, apis.at(Name{"Foo", "A"})));
}

TEST(GObject, TypesOtherThanNamedOnesNeedNoLookup) {
  const test::APIs none;
  for (const Type& t : {basic(BasicType::TUTF8), Type(TGList{basic(BasicType::TPtr)}),
                        Type(TCArray{true, -1, -1, basic(BasicType::TInt)}), Type(TGValue{})}) {
    SCOPED_TRACE(show(t));
    EXPECT_FALSE(isGObject(none, t));
  }
}

TEST(GObject, NamesThatAreNotLoadedEndTheRun) {
  test::APIs apis = test::readAPIs(
      gclass("Orphan", "Foo.Missing") + ginterface("Early") + ginterface("Late"), "Foo",
      {{"Early", {kObject, Name{"Foo", "Gone"}, Name{"Foo", "Also"}}},
       {"Late", {Name{"Foo", "Gone"}}}},
      gobjectNamespace());
  EXPECT_THAT(test::fatalMessage([&] {
                nameIsGObject(apis, Name{"Foo", "Orphan"});
              }),
              HasSubstr("couldn't find API description for Foo.Missing"));
  EXPECT_THAT(test::fatalMessage([&] { isGObject(apis, interfaceType("Foo", "Nowhere")); }),
              HasSubstr("couldn't find API description for Foo.Nowhere"));
  // Every prerequisite is looked up before any is searched.
  EXPECT_THAT(test::fatalMessage([&] {
                nameIsGObject(apis, Name{"Foo", "Early"});
              }),
              HasSubstr("couldn't find API description for Foo.Gone"));
}

TEST(GObject, CyclesEndTheRunNamingTheTypes) {
  const test::APIs apis = test::readAPIs(
      gclass("A", "B") + gclass("B", "A") + gclass("Self", "Self") + gclass("Below", "A") +
          ginterface("I") + ginterface("J") + ginterface("K"),
      "Foo", {{"I", {Name{"Foo", "J"}}}, {"J", {Name{"Foo", "K"}}}, {"K", {Name{"Foo", "I"}}}});
  EXPECT_EQ("Cycle in the type hierarchy: Foo.A -> Foo.B -> Foo.A", test::fatalMessage([&] {
              nameIsGObject(apis, Name{"Foo", "A"});
            }));
  EXPECT_EQ("Cycle in the type hierarchy: Foo.A -> Foo.B -> Foo.A", test::fatalMessage([&] {
              nameIsGObject(apis, Name{"Foo", "Below"});
            }));
  EXPECT_EQ("Cycle in the type hierarchy: Foo.Self -> Foo.Self", test::fatalMessage([&] {
              nameIsGObject(apis, Name{"Foo", "Self"});
            }));
  EXPECT_EQ("Cycle in the type hierarchy: Foo.J -> Foo.K -> Foo.I -> Foo.J",
            test::fatalMessage([&] {
              nameIsGObject(apis, Name{"Foo", "J"});
            }));
}

// Interfaces that share prerequisites are not a cycle.
TEST(GObject, SharedPrerequisitesAreNoCycle) {
  const test::APIs apis = test::readAPIs(
      ginterface("Top") + ginterface("L") + ginterface("R") + ginterface("Base"), "Foo",
      {{"Top", {Name{"Foo", "L"}, Name{"Foo", "R"}}},
       {"L", {Name{"Foo", "Base"}}},
       {"R", {Name{"Foo", "Base"}}},
       {"Base", {kObject}}},
      gobjectNamespace());
  EXPECT_TRUE(nameIsGObject(apis, Name{"Foo", "Top"}));
}

}  // namespace
}  // namespace corvane
