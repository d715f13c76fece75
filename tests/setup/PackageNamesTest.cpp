// The package names a binding gets when the command line gives none.
#include <gtest/gtest.h>

#include "setup/PackageNames.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

TEST(PackageNames, DefaultNamesAreValidPackageNames) {
  const struct {
    const char* ns;
    const char* name;
  } cases[] = {
      {"Frob", "gi-frob"},         {"FrobPixel", "gi-frobpixel"}, {"Foo_Bar", "gi-foo-bar"},
      {"Foo__Bar_", "gi-foo-bar"}, {"Gtk_3", "gi-gtk3"},          {"A_1_b2_3", "gi-a1-b23"},
      {"x11", "gi-x11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ns);
    EXPECT_EQ(c.name, defaultPackageName(c.ns));
    EXPECT_TRUE(isValidPackageName(defaultPackageName(c.ns)));
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
