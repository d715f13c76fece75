// The pointers of foreign types against those their C types show.
#include <gtest/gtest.h>

#include "conversions/ConversionsTestUtil.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

TEST(CTypes, ForeignPointerDepth) {
  struct Case {
    TypeRep type;
    int depth;
  };
  const Case cases[] = {
      {con0("Int32"), 0},
      {con0("CString"), 1},
      {ptr(con0("CString")), 2},
      {ptr(con("GList", {con0("CString")})), 1},
      {ptr(ptr(con0("Foo.Widget"))), 2},
      {funptr(con0("C_Tick")), 1},
      {ptr(funptr(con0("C_Tick"))), 2},
      {con("[]", {ptr(con0("()"))}), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(typeShow(c.type));
    EXPECT_EQ(c.depth, foreignPointerDepth(c.type));
  }
}

TEST(CTypes, PointerDepthOfNamesTheGenerationKnows) {
  APIs apis = readAPIs(
      gclass("Widget", "", "", "c:type=\"FooWidget\"") + grecord("Plain") + grecord("Opaque") +
          grecord("Hidden", "disguised=\"1\"") + genum("enumeration", "Color", {{"red", 0}}) +
          "<callback name=\"Tick\" c:type=\"FooTick\">" + kReturnNone + "</callback>",
      "Foo");
  // What the loader completes from the typelib.
  apis.at(Name{"Foo", "Plain"}).as<APIStruct>()->struct_.structSize = 16;
  apis.at(Name{"Foo", "Hidden"}).as<APIStruct>()->struct_.structSize = 16;
  auto aliases = std::make_shared<const CAliases>(CAliases{
      {"FooTag", "guint32"},
      {"FooStrv", "gchar**"},
      {"FooHandle", "FooPlain*"},
      {"FooEvent", "void"},
      {"FooLoop", "FooLoop*"},
      {"FooLost", "FooNowhere"},
  });
  CodeGen cg(makeCodeGenConfig(Config{"Foo", "1.0", "gi-foo", "1.0.0", false, nullptr, aliases},
                               std::make_shared<const APIMap>(std::move(apis))),
             toModulePath("Foo.Functions"));
  struct Case {
    const char* cType;
    std::optional<int> depth;
  };
  const Case cases[] = {
      {"gint", 0},
      {"volatile const gint*", 1},
      {"const gchar* const*", 2},
      {"unsigned int*", 1},
      {"gpointer", 1},
      {"gconstpointer*", 2},
      {"FooWidget*", 1},
      {"FooPlain", 0},
      {"FooColor*", 1},
      {"FooTick", 1},
      {"FooTag*", 1},
      {"FooStrv", 2},
      {"FooHandle", 1},
      {"FooEvent*", 1},
      // A disguised structure's C type may be a pointer, or not; so may
      // that of a structure without a size.
      {"FooHidden*", std::nullopt},
      {"FooOpaque*", std::nullopt},
      // Typedefs that never reach a known name.
      {"FooLoop", std::nullopt},
      {"FooLost", std::nullopt},
      {"FooUnknown*", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cType);
    EXPECT_EQ(c.depth, cTypePointerDepth(cg, c.cType));
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
