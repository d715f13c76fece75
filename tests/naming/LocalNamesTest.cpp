#include <gtest/gtest.h>

#include "base/Util.h"
#include "naming/LocalNames.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// A local keeps the name it would be given unless an argument or a local in
// scope has it, and is never a helper's name.
TEST(LocalNames, FreshNamesAvoidArgumentsLocalsAndHelpers) {
  struct Case {
    std::vector<std::string> reserved;
    std::vector<std::string> wanted;
    std::vector<std::string> given;
  };
  const Case cases[] = {
      {{"x", "y"}, {"x'", "maybeY", "jY"}, {"x'", "maybeY", "jY"}},
      {{"x", "x'"}, {"x'", "x''"}, {"x''", "x'''"}},
      {{"maybeX"}, {"maybeX", "maybeX"}, {"maybeX'", "maybeX''"}},
      {{"m"}, {"maybeM", "ptr_to_g_free"}, {"maybeM_", "ptr_to_g_free_"}},
      {{"maybeM_"}, {"maybeM"}, {"maybeM_'"}},
  };
  for (const Case& c : cases) {
    LocalNames locals;
    for (const std::string& r : c.reserved) locals.reserve(r);
    std::vector<std::string> given;
    for (const std::string& w : c.wanted) given.push_back(locals.fresh(w));
    EXPECT_EQ(given, c.given);
  }
}

// A scope forgets its locals when it ends, so sibling blocks may use one
// name; a statement's variable, not in scope inside the block it opens, is
// bound after it.
TEST(LocalNames, ScopesEndTheirLocals) {
  LocalNames locals;
  locals.reserve("x");
  const std::string outer = locals.fresh("x'");
  {
    const LocalNames::Scope block(locals);
    EXPECT_EQ(locals.fresh("e"), "e");
    EXPECT_EQ(locals.fresh("x'"), "x''");
  }
  EXPECT_EQ(locals.scoped([&] { return locals.fresh("e"); }), "e");
  EXPECT_FALSE(locals.taken("x''"));
  EXPECT_TRUE(locals.taken(outer));
  const std::string value = locals.available("v");
  EXPECT_EQ(locals.scoped([&] { return locals.fresh("v"); }), "v");
  locals.rebind(value);
  EXPECT_TRUE(locals.taken("v"));
  EXPECT_THROW(locals.rebind("v"), FatalError);
  EXPECT_THROW(locals.rebind("x"), FatalError);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
