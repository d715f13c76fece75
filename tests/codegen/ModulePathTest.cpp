/*
 * Checks how module paths are parsed, printed, joined, ordered, shortened to import aliases and
 * validated. Parsing and joining accept any text, even empty components; validation is a separate
 * step that rejects what cannot be a module name. Tests that need a component which parsing would
 * change build a ModulePath directly.
 */
#include "TestUtil.h"
#include "codegen/ModulePath.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using V = std::vector<std::string>;

// Text is split at each dot and only the first letter of a piece is raised, so "gObject" becomes
// "GObject". Empty pieces are kept: "a..b" has three components.
TEST(ModulePath, FromTextAndDotted) {
  struct Case {
    std::string text;
    V components;
  };
  const Case cases[] = {
      {"gtk.objects.window", {"Gtk", "Objects", "Window"}},
      {"gObject.paramSpec", {"GObject", "ParamSpec"}},
      {"GI", {"GI"}},
      {"", {""}},
      {"a..b", {"A", "", "B"}},
      {"a.", {"A", ""}},
      {"été.ω", {"Été", "Ω"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(toModulePath(c.text).modulePathToList, c.components);
  }
  EXPECT_EQ(dotModulePath(toModulePath("gtk.objects.window")), "Gtk.Objects.Window");
  // The empty path and a path of one empty component print alike, although they are different
  // values.
  EXPECT_EQ(dotModulePath(ModulePath{}), "");
  EXPECT_EQ(dotModulePath(ModulePath{{""}}), "");
  // The right-hand side is parsed like any path text, so one "/" can add several components.
  EXPECT_EQ((toModulePath("Gtk") / "objects.window").modulePathToList,
            (V{"Gtk", "Objects", "Window"}));
  EXPECT_EQ((toModulePath("Gtk") / "").modulePathToList, (V{"Gtk", ""}));
  EXPECT_EQ(toModulePath("A") + ModulePath{} + toModulePath("B.C"), toModulePath("A.B.C"));
  EXPECT_EQ(dottedModuleName(toModulePath("Gtk.Objects.Window")), "GI.Gtk.Objects.Window");
  EXPECT_EQ(show(ModulePath{}), "ModulePath {modulePathToList = []}");
  EXPECT_EQ(showPrec(11, toModulePath("A.B")), "(ModulePath {modulePathToList = [\"A\",\"B\"]})");
}

TEST(ModulePath, Order) {
  // A path sorts before the paths that extend it.
  EXPECT_LT(toModulePath("Gtk"), toModulePath("Gtk.Objects"));
  EXPECT_LT(toModulePath("Gtk.Objects"), toModulePath("Gtk.Structs"));
  // Capitals come before small letters, so "Z" precedes "a".
  EXPECT_LT((ModulePath{{"Gtk", "Z"}}), (ModulePath{{"Gtk", "a"}}));
  EXPECT_LT(ModulePath{{"Z"}}, ModulePath{{"\xc3\xa9"}});  // bytes compare unsigned
}

// The middle component is dropped only from paths of exactly three components whose second is one
// of the four kinds in the first cases; Enums is not among them.
TEST(ModulePath, ImportAlias) {
  struct Case {
    std::string path;
    std::string alias;
  };
  const Case cases[] = {
      {"Gtk.Objects.Window", "Gtk.Window"},
      {"Gtk.Interfaces.Editable", "Gtk.Editable"},
      {"Gtk.Structs.Border", "Gtk.Border"},
      {"Gtk.Unions.X", "Gtk.X"},
      {"Gtk.Callbacks", "Gtk.Callbacks"},
      {"Gtk.Objects.Window.Extra", "Gtk.Objects.Window.Extra"},
      {"Gtk.Enums.Align", "Gtk.Enums.Align"},
      {"Gtk", "Gtk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(qualifiedModuleName(toModulePath(c.path)), c.alias);
  }
  EXPECT_EQ(qualifiedModuleName(ModulePath{}), "");
  // The kind is matched with its exact case, so "objects" stays in the alias.
  EXPECT_EQ(qualifiedModuleName(ModulePath{{"G", "objects", "X"}}), "G.objects.X");
}

TEST(ModulePath, ValidComponents) {
  for (const char* ok : {"Gtk", "GObject", "Window2", "A_b'", "Élan", "X\xd9\xa3"}) {
    EXPECT_TRUE(isValidModuleComponent(ok)) << ok;
  }
  // Names GHC's C preprocessor would replace are no module names, whatever
  // the namespace or type that gives them.
  for (const char* bad :
       {"", "gtk", "2D", "..", "A/B", "A.B", "A-B", "A B", "_A", "A\xff", "ENABLE_OVERLOADING",
        "VERSION_base", "Linux_HOST_OS", "CURRENT_PACKAGE_KEY"}) {
    EXPECT_FALSE(isValidModuleComponent(bad)) << quoteText(bad);
  }
  // Returns the offending component itself, or nullopt when the whole path is valid.
  EXPECT_EQ(invalidModuleComponent(ModulePath{{"Gtk", "x/y"}}), "x/y");
  EXPECT_EQ(invalidModuleComponent(toModulePath("Gtk.Objects")), std::nullopt);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
