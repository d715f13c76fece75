// Enumerations and bit flags: the data type with its catch-all
// constructor, the Enum and Ord instances, error-domain helpers, GType
// instances, and what a type that cannot be bound leaves behind.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "generators/DataTypes.h"
#include "generators/data/DataTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

std::string member(const std::string& name, const std::string& value) {
  return "<member name=\"" + name + "\" value=\"" + value + "\" c:identifier=\"FOO_" + name +
         "\"/>";
}

std::string enumeration(const std::string& kind, const std::string& name,
                        const std::string& members, const std::string& extra = "") {
  return "<" + kind + " name=\"" + name + "\" c:type=\"Foo" + name + "\" " + extra + ">" + members +
         "</" + kind + ">";
}

const std::string kFixture =
    enumeration("enumeration", "Color",
                "<doc>Colours.</doc>" + member("red", "0") + member("green", "1") +
                    member("crimson", "0") + member("unset", "-1"),
                "glib:get-type=\"foo_color_get_type\" glib:error-domain=\"foo-color-quark\"") +
    enumeration("bitfield", "Mode", member("read", "1") + member("write", "2")) +
    enumeration("bitfield", "BoxedMode", member("read", "1"),
                "glib:get-type=\"foo_boxed_mode_get_type\"") +
    enumeration("enumeration", "Wide", member("small", "-1") + member("big", "4294967296")) +
    enumeration("enumeration", "Blank", "") +
    enumeration("enumeration", "Clash", member("a_b", "1") + member("aB", "2") + member("c", "3")) +
    enumeration("enumeration", "Another", member("x", "1") + member("another", "2")) +
    enumeration("bitfield", "Quoted", member("a", "1"), "glib:error-domain=\"bad\\domain&quot;\"");

std::function<void(CodeGen&)> gen(const std::string& name) {
  return [=](CodeGen& cg) {
    const Name n{"Foo", name};
    const API& api = cg.findAPIByName(n);
    // The driver writes the refusal of the type's kind in place of a type
    // it refuses, whose generator it never runs.
    if (const CGError* refused = cg.fates().unwrittenItem(n)) {
      if (api.is<APIEnum>()) {
        writeEnumRefusal(cg, n, *refused);
      } else {
        writeFlagsRefusal(cg, n, *refused);
      }
    } else if (const auto* e = api.as<APIEnum>()) {
      genEnum(cg, Name{"Foo", name}, e->enumeration);
    } else {
      genFlags(cg, Name{"Foo", name}, api.as<APIFlags>()->flags);
    }
  };
}

TEST(Enums, GoldenTexts) {
  const auto apis = dataAPIs(kFixture);
  struct Case {
    const char* golden;
    const char* type;
  } cases[] = {
      // A duplicate value, a negative value, an error domain and a GType.
      {"enum-color", "Color"},
      {"flags-without-gtype", "Mode"},
      {"flags-with-gtype", "BoxedMode"},
      // Members beyond 32 bits need 8 bytes of storage.
      {"enum-storage-8", "Wide"},
      // Without members: the catch-all constructor alone.
      {"enum-without-members", "Blank"},
      // The later of two members with one constructor name is left out.
      {"enum-duplicate-constructor", "Clash"},
      {"enum-member-named-like-catch-all", "Another"},
      {"flags-escaped-error-domain", "Quoted"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    expectGolden(std::string("data/") + c.golden + ".txt",
                 generated(apis, gen(c.type), "GI.Foo.Enums"));
  }
}

TEST(Enums, ExtremeValuesAreWrittenInFull) {
  Enumeration e = item<Enumeration>(*dataAPIs(kFixture), "Wide");
  e.enumMembers[0].enumMemberValue = std::numeric_limits<std::int64_t>::min();
  e.enumMembers[1].enumMemberValue = std::numeric_limits<std::int64_t>::max();
  e.enumStorageBytes = 4;
  const std::string text = generated(dataAPIs(kFixture), [&](CodeGen& cg) {
    genEnum(cg, Name{"Foo", "Wide"}, e);
  });
  EXPECT_NE(text.find("fromEnum WideSmall = -9223372036854775808\n"), std::string::npos) << text;
  EXPECT_NE(text.find("toEnum 9223372036854775807 = WideBig\n"), std::string::npos) << text;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
