/*
 * Checks the search that decides whether a type descends from GObject.Object, going from a class
 * to its parent and from an interface to its prerequisites. Small hierarchies are built from GIR
 * fragments, with prerequisites handed to readAPIs separately, and then queried by type, by name
 * or with an explicit API record. Missing names and cycles end the run, so those tests compare the
 * fatal message. The last test repeats the questions over a CodeGen, which remembers answers, and
 * takes the search over the plain map as its reference.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "naming/GObject.h"
#include "naming/NamingTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::gclass;
using test::ginterface;
using testing::HasSubstr;

const Name kObject{"GObject", "Object"};

// InitiallyUnowned sits between Foo's classes and Object, so that even Foo.A needs more than one
// step to reach the root.
test::APIs gobjectNamespace() {
  return test::readAPIs(gclass("Object", "") + gclass("InitiallyUnowned", "Object"), "GObject");
}

// Foo: A <- B <- C derive from GObject.Object; Plain has no parent; S is a
// structure; I requires [J, GObject.Object], J nothing, K requires [J].
test::APIs fooNamespace() {
  // The third argument gives the prerequisites of each interface by name, and the last supplies
  // the GObject entries that the names outside Foo lead to.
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
  // The ancestor looked for comes first, then the starting name with its record. C reaches A by
  // way of B, but the search does not go downwards, so the reverse question below is false.
  EXPECT_TRUE(
      apiDoParentSearch(apis, Name{"Foo", "A"}, Name{"Foo", "C"}, apis.at(Name{"Foo", "C"})));
  EXPECT_FALSE(
      apiDoParentSearch(apis, Name{"Foo", "C"}, Name{"Foo", "A"}, apis.at(Name{"Foo", "A"})));
}

TEST(GObject, TypesOtherThanNamedOnesNeedNoLookup) {
  // With an empty map, looking up a name would end the run, so a plain false shows that these
  // types are answered without a lookup.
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
  // Here the type asked about is itself absent, not one of its ancestors.
  EXPECT_THAT(test::fatalMessage([&] { isGObject(apis, interfaceType("Foo", "Nowhere")); }),
              HasSubstr("couldn't find API description for Foo.Nowhere"));
  // Every prerequisite is looked up before any is searched.
  EXPECT_THAT(test::fatalMessage([&] {
                // Early lists kObject first, which alone would make the answer true, yet the run
                // ends. The message names Gone and not Also, so the lookups follow the order of
                // the list.
                nameIsGObject(apis, Name{"Foo", "Early"});
              }),
              HasSubstr("couldn't find API description for Foo.Gone"));
}

TEST(GObject, CyclesEndTheRunNamingTheTypes) {
  // A and B are each other's parent, Self is its own, Below leads into the first cycle from
  // outside, and I, J and K form a cycle of prerequisites. None of them reaches GObject, so its
  // entries are not loaded.
  const test::APIs apis = test::readAPIs(
      gclass("A", "B") + gclass("B", "A") + gclass("Self", "Self") + gclass("Below", "A") +
          ginterface("I") + ginterface("J") + ginterface("K"),
      "Foo", {{"I", {Name{"Foo", "J"}}}, {"J", {Name{"Foo", "K"}}}, {"K", {Name{"Foo", "I"}}}});
  EXPECT_EQ("Cycle in the type hierarchy: Foo.A -> Foo.B -> Foo.A", test::fatalMessage([&] {
              nameIsGObject(apis, Name{"Foo", "A"});
            }));
  // Below is on the way to the cycle but not part of it, so the message starts at A, the type that
  // the walk meets twice.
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
  // Base can be reached through L and through R, but neither path meets it twice. A cycle is a
  // name repeated along one path, not a type seen before on another.
  const test::APIs apis = test::readAPIs(
      ginterface("Top") + ginterface("L") + ginterface("R") + ginterface("Base"), "Foo",
      {{"Top", {Name{"Foo", "L"}, Name{"Foo", "R"}}},
       {"L", {Name{"Foo", "Base"}}},
       {"R", {Name{"Foo", "Base"}}},
       {"Base", {kObject}}},
      gobjectNamespace());
  EXPECT_TRUE(nameIsGObject(apis, Name{"Foo", "Top"}));
}

// Over a generation context, each type's answer is kept once worked out:
// the answers, and the fatal errors of broken hierarchies, are those of a
// search without memory, in whatever order the types are asked about and
// however often.
TEST(GObject, TheGenerationContextKeepsEachAnswer) {
  // Each call copies the entries into a new context with no answers kept yet, and leaves the
  // caller's map usable for the reference search.
  const auto context = [](const test::APIs& apis) {
    return std::make_unique<CodeGen>(
        makeCodeGenConfig(Config{"Foo", "1.0", "gi-foo", "1.0", false, nullptr},
                          std::make_shared<const APIMap>(apis)),
        toModulePath("Foo"));
  };
  const test::APIs foo = fooNamespace();
  // C stands at both ends, so each context is asked about it twice. It also comes before its
  // ancestors A and B, while the reversed run asks about B and A between its two questions about
  // C.
  const std::vector<std::string> names = {"C", "A", "B", "Plain", "S", "E", "K", "I", "J", "C"};
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    const auto cg = context(foo);
    for (std::size_t k = 0; k < names.size(); ++k) {
      const Name name{"Foo", names[reversed ? names.size() - 1 - k : k]};
      SCOPED_TRACE(name.name);
      EXPECT_EQ(nameIsGObject(foo, name), nameIsGObject(*cg, name));
      // This asks about the same name a second time, now through its type, when an answer may
      // already be kept.
      EXPECT_EQ(nameIsGObject(foo, name), isGObject(*cg, interfaceType("Foo", name.name)));
    }
  }

  // A record of its own under a loaded name (an item declared again) is
  // answered for itself, and a walk that comes back to its name is a cycle.
  test::APIs twice = foo;
  twice.merge(test::readAPIs(gclass("Again", "Foo.C") + gclass("Loop", "Foo.Again"), "Foo"));
  // These records reuse the names C and A but have other parents than the loaded ones, and they
  // are not part of the context's map.
  const test::APIs again = test::readAPIs(gclass("C", "Foo.Plain") + gclass("A", "Foo.B"), "Foo");
  const auto cg = context(twice);
  EXPECT_TRUE(nameIsGObject(*cg, Name{"Foo", "C"}));
  // The loaded C is an object, but this record derives from Plain, which has no parent. An answer
  // kept under the name alone would wrongly give true.
  EXPECT_FALSE(apiIsGObject(*cg, Name{"Foo", "C"}, again.at(Name{"Foo", "C"})));
  // The false answer for the separate record must not have replaced the one kept for the loaded C.
  EXPECT_TRUE(nameIsGObject(*cg, Name{"Foo", "C"}));
  EXPECT_EQ("Cycle in the type hierarchy: Foo.A -> Foo.B -> Foo.A", test::fatalMessage([&] {
              // The walk goes from this record to the loaded B, whose parent is A, the name it
              // started from. The loaded A descends from GObject.Object and has no cycle.
              apiIsGObject(*cg, Name{"Foo", "A"}, again.at(Name{"Foo", "A"}));
            }));
  // Loop goes through Again to C and on to Object. Neither the other record of C nor the fatal
  // error just before may affect this answer.
  EXPECT_TRUE(nameIsGObject(*cg, Name{"Foo", "Loop"}));

  // Broken hierarchies fail alike every time they are asked about.
  const test::APIs broken = test::readAPIs(
      gclass("A", "B") + gclass("B", "A") + gclass("Below", "A") + gclass("Orphan", "Foo.Missing") +
          gclass("Child", "Orphan") + ginterface("I") + ginterface("J") + ginterface("K"),
      "Foo", {{"I", {Name{"Foo", "J"}}}, {"J", {Name{"Foo", "K"}}}, {"K", {Name{"Foo", "I"}}}});
  const auto brokenContext = context(broken);
  // Below and Child come back at the end, after the types they lead to have failed. The text of a
  // cycle depends on where the walk starts, so a message from an earlier question would not do for
  // another type.
  for (const std::string name :
       {"Below", "A", "B", "Child", "Orphan", "K", "I", "Below", "Child"}) {
    SCOPED_TRACE(name);
    const std::string expected = test::fatalMessage([&] {
      nameIsGObject(broken, Name{"Foo", name});
    });
    // Two empty messages would compare equal as well, so the reference search must first be seen
    // to fail.
    EXPECT_NE(expected, "");
    EXPECT_EQ(expected, test::fatalMessage([&] {
                nameIsGObject(*brokenContext, Name{"Foo", name});
              }));
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
