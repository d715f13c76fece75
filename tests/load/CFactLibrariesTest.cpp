// The table of C facts is looked up by the namespace and version of what
// is generated: a row meets the namespaces of the library it was read
// from, and no other, whatever C names they share.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "corvane/CFactNamespaces.h"
#include "load/CFacts.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

TEST(CFactLibraries, ARowMeetsTheNamespacesOfItsLibrary) {
  struct Case {
    const char* ns;
    const char* version;
    const char* symbol;
    bool met;
  } cases[] = {
      {"Gtk", "3.0", "gtk_entry_set_icon_drag_source", true},
      {"Gtk", "4.0", "gtk_entry_set_icon_drag_source", false},
      {"GLib", "2.0", "gtk_entry_set_icon_drag_source", false},
      // A row of GTK 3's package meets every namespace it builds, from
      // whichever of the table's files it comes.
      {"Gdk", "3.0", "gdk_atom_intern", true},
      {"GdkX11", "3.0", "gdk_x11_display_get_xdisplay", true},
      // GTK 4's function of the same name meets GTK 4's own row.
      {"GdkX11", "4.0", "gdk_x11_display_get_xdisplay", true},
      {"Gio", "2.0", "g_io_extension_point_register", true},
      {"PangoCairo", "1.0", "pango_attribute_as_int", true},
      // A package that builds one namespace: that version of it alone.
      {"HarfBuzz", "0.0", "hb_language_from_string", true},
      {"HarfBuzz", "1.0", "hb_language_from_string", false},
      // A library whose sources are not read: its one namespace.
      {"Atspi", "2.0", "atspi_editable_text_delete_text", true},
      {"GtkSource", "5", "gtk_source_region_get_start_region_iter", true},
      {"GtkSource", "4", "gtk_source_region_get_start_region_iter", false},
      {"Atspi", "1.0", "atspi_editable_text_delete_text", false},
      {"Atk", "1.0", "atspi_editable_text_delete_text", false},
      {"", "", "gtk_entry_set_icon_drag_source", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ns) + " " + c.version + " " + c.symbol);
    EXPECT_EQ(!cFactsOf(c.ns, c.version, c.symbol).empty(), c.met);
  }
  // Each of the two libraries' rows of one symbol meets its own namespaces.
  for (const auto& [version, package] : {std::pair{"3.0", "gtk+3.0"}, std::pair{"4.0", "gtk4"}}) {
    const std::span<const CFact> rows = cFactsOf("GdkX11", version, "gdk_x11_display_get_xdisplay");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(cFactLibrary(rows.front()).package, package);
  }
}

// A namespace is read when a namespace line of the list names it, at that
// version; one whose library has rows keyed by the namespace alone, or
// none, is not.
TEST(CFactLibraries, ANamespaceIsReadWhenTheListNamesIt) {
  for (const auto& n : cfacts::kPackageNamespaces) {
    SCOPED_TRACE(std::string(n.ns) + " " + std::string(n.version));
    EXPECT_TRUE(cKeepsReadsNamespace(n.ns, n.version));
  }
  EXPECT_TRUE(cKeepsReadsNamespace("GLib", "2.0"));
  EXPECT_FALSE(cKeepsReadsNamespace("GLib", "3.0"));
  EXPECT_FALSE(cKeepsReadsNamespace("Atspi", "2.0"));
  EXPECT_FALSE(cKeepsReadsNamespace("NoSuchNamespace", "1.0"));
  EXPECT_FALSE(cKeepsReadsNamespace("", ""));
}

// Every row is found under a namespace its library builds, among the rows
// of its symbol there, and nowhere else.
TEST(CFactLibraries, EveryRowIsFoundUnderItsLibrary) {
  for (const CFact& f : allCFacts()) {
    SCOPED_TRACE(std::string(f.function));
    const CFactLibrary& library = cFactLibrary(f);
    std::size_t found = 0;
    const auto look = [&](std::string_view ns, std::string_view version) {
      EXPECT_TRUE(cFactLibraryBuilds(library, ns, version));
      const std::span<const CFact> rows = cFactsOf(ns, version, f.function);
      found += std::any_of(rows.begin(), rows.end(), [&](const CFact& r) { return &r == &f; });
      for (const CFact& r : rows) EXPECT_EQ(&cFactLibrary(r), &library);
    };
    if (library.package.empty()) look(library.ns, library.version);
    for (const auto& n : cfacts::kPackageNamespaces)
      if (n.package == library.package) look(n.ns, n.version);
    EXPECT_GT(found, 0U);
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
