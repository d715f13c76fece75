/*
 * Checks how a GIR file is found and loaded: the search path is put together from given
 * directories, environment variables and fixed system directories, then a namespace and an
 * optional version select a file in it. Most tests fill temporary directories and pass them in or
 * name them through the environment, so they control what can be found. Failures are expected to
 * end the run, and test::fatalMessage hands their message back for comparison. One test reads the
 * real system directories and needs the GIR files of GTK 3 and GTK 4 installed there.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "TestUtil.h"
#include "gir/Repository.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::ScopedEnv;
using test::TempDir;

// Also written under file names of other namespaces, such as GtkSource or Evil. Those tests deal
// with paths and messages alone, so the namespace inside need not match the file name.
const char* kMinimalGir =
    "<repository xmlns=\"http://www.gtk.org/introspection/core/1.0\"><namespace name=\"Gtk\"/>"
    "</repository>";

// The end of the search path while XDG_DATA_DIRS is unset or empty. Setting that variable replaces
// the first two entries, but the third stays.
std::vector<std::string> systemPart() {
  return {"/usr/local/share/gir-1.0", "/usr/share/gir-1.0", "/opt/homebrew/share/gir-1.0"};
}

TEST(Repository, SearchPathOrderAndEmptyEntries) {
  // Holds for the whole test, so the blocks that do not set XDG_DATA_DIRS themselves see the
  // default directories.
  ScopedEnv xdg("XDG_DATA_DIRS", std::nullopt);
  {
    // Directories passed by the caller take the place of this variable instead of being added to
    // it: "/ignored" must not show up in the result.
    ScopedEnv env("CORVANE_GIR_SEARCH_PATH", "/ignored");
    auto expected = systemPart();
    expected.insert(expected.begin(), "/x");
    EXPECT_EQ(expected, girSearchPath({"/x"}));
  }
  {
    ScopedEnv env("CORVANE_GIR_SEARCH_PATH", std::nullopt);
    EXPECT_EQ(systemPart(), girSearchPath({}));
  }
  {
    // Empty entries would mean the working directory: they are dropped.
    ScopedEnv env("CORVANE_GIR_SEARCH_PATH", "/p::/q:");
    auto expected = systemPart();
    expected.insert(expected.begin(), {"/p", "/q"});
    EXPECT_EQ(expected, girSearchPath({}));
  }
  {
    ScopedEnv env("CORVANE_GIR_SEARCH_PATH", "");
    // An empty variable has the same effect as an unset one, for both variables.
    ScopedEnv dirs("XDG_DATA_DIRS", "");
    EXPECT_EQ(systemPart(), girSearchPath({}));
  }
  {
    ScopedEnv env("CORVANE_GIR_SEARCH_PATH", std::nullopt);
    // The trailing slashes do not double up: "/a/" becomes "/a/gir-1.0". The empty entry between
    // the colons disappears here too.
    ScopedEnv dirs("XDG_DATA_DIRS", "/a/::/b/");
    EXPECT_EQ((std::vector<std::string>{"/a/gir-1.0", "/b/gir-1.0", "/opt/homebrew/share/gir-1.0"}),
              girSearchPath({}));
  }
}

TEST(Repository, EmptyEntryNeverFindsFilesInTheWorkingDirectory) {
  TempDir dir;
  dir.write("Local-1.0.gir", kMinimalGir);
  const auto cwd = std::filesystem::current_path();
  // The new working directory holds a file that matches the request, so an empty entry kept in the
  // path would find it and no message would come. The working directory belongs to the whole
  // process, which is why it is put back before the check and before the temporary directory goes
  // away.
  std::filesystem::current_path(dir.path());
  ScopedEnv env("CORVANE_GIR_SEARCH_PATH", "/nonexistent:");
  const std::string msg = test::fatalMessage([] { findGiRepository("Local", "1.0", {}); });
  std::filesystem::current_path(cwd);
  // Compares just the start of the list, since the entries after it depend on XDG_DATA_DIRS, which
  // this test does not set.
  EXPECT_EQ(0u, msg.find("Did not find a GI repository for Local-1.0 in [\"/nonexistent\","));
}

TEST(Repository, VersionChoice) {
  TempDir a, b;
  // Two of these are traps: "GtkSource-4.gir" must not count as a Gtk file because of its prefix,
  // and the typelib would win as 9.0 if its extension were overlooked.
  for (const char* f :
       {"Gtk-3.0.gir", "Gtk-3.9.gir", "Gtk-3.10.gir", "GtkSource-4.gir", "Gtk-9.0.typelib"}) {
    a.write(f, kMinimalGir);
  }
  b.write("Gtk-4.0.gir", kMinimalGir);
  b.write("Gtk-3.0.gir", kMinimalGir);
  const std::vector<std::string> dirs{a.path().string(), b.path().string()};
  // Versions compare component-wise as numbers; a lone typelib is no candidate;
  // the earlier directory wins even over a newer version later.
  EXPECT_EQ(a.path() / "Gtk-3.10.gir", findGiRepository("Gtk", std::nullopt, dirs));
  // Version 3.0 lies in both directories and the first one is taken. Version 4.0 is missing from
  // the first, so the search goes on to the second.
  EXPECT_EQ(a.path() / "Gtk-3.0.gir", findGiRepository("Gtk", "3.0", dirs));
  EXPECT_EQ(b.path() / "Gtk-4.0.gir", findGiRepository("Gtk", "4.0", dirs));
  EXPECT_EQ(a.path() / "GtkSource-4.gir", findGiRepository("GtkSource", std::nullopt, dirs));

  // Compared as text, "3.10" would come before "3.9"; as numbers, 9 is less than 10. When one
  // version runs out of components the shorter is the lesser, leading zeros do not matter, and
  // components that are not numbers still have an order.
  EXPECT_LT(compareVersions("3.9", "3.10"), 0);
  EXPECT_LT(compareVersions("3", "3.0"), 0);
  EXPECT_EQ(0, compareVersions("3.010", "3.10"));
  EXPECT_GT(compareVersions("1.b", "1.a"), 0);
}

TEST(Repository, FindsTheInstalledGtkAndReportsMissingOnes) {
  ScopedEnv env("CORVANE_GIR_SEARCH_PATH", std::nullopt);
  ScopedEnv xdg("XDG_DATA_DIRS", std::nullopt);
  EXPECT_EQ(std::filesystem::path("/usr/share/gir-1.0/Gtk-3.0.gir"),
            findGiRepository("Gtk", "3.0", {}));
  // Without a version the newest installed is read: GTK 4 is installed
  // beside GTK 3.
  EXPECT_EQ(std::filesystem::path("/usr/share/gir-1.0/Gtk-4.0.gir"),
            findGiRepository("Gtk", std::nullopt, {}));
  EXPECT_EQ(
      "Did not find a GI repository for NoSuchNs-1.0 in [\"/usr/local/share/gir-1.0\","
      "\"/usr/share/gir-1.0\",\"/opt/homebrew/share/gir-1.0\"].",
      test::fatalMessage([] { findGiRepository("NoSuchNs", "1.0", {}); }));
  EXPECT_EQ(
      "Did not find a GI repository for NoSuchNs in [\"/usr/local/share/gir-1.0\","
      "\"/usr/share/gir-1.0\",\"/opt/homebrew/share/gir-1.0\"].",
      test::fatalMessage([] { findGiRepository("NoSuchNs", std::nullopt, {}); }));
}

TEST(Repository, VerboseReadingPrintsThePath) {
  TempDir dir;
  const auto path = dir.write("Gtk-3.0.gir", kMinimalGir);
  std::ostringstream captured;
  // Output goes to a local stream from here on. The old buffer has to be put back before that
  // stream is destroyed, or std::cout would be left with a dangling buffer.
  auto* old = std::cout.rdbuf(captured.rdbuf());
  const XmlDocument quiet = readGiRepository(false, "Gtk", "3.0", {dir.path().string()});
  const std::string afterQuiet = captured.str();
  const XmlDocument loud = readGiRepository(true, "Gtk", "3.0", {dir.path().string()});
  std::cout.rdbuf(old);
  EXPECT_EQ("", afterQuiet);
  EXPECT_EQ("Loading GI repository: " + path.string() + "\n", captured.str());
  EXPECT_EQ("repository", loud.root.name.localName);
}

// A name is joined to each search directory: one that is absolute or holds
// a separator or ".." would read a file outside the search path.
TEST(Repository, NamesAndVersionsThatAreNotPlainEndTheRun) {
  // The files outside really exist, so without the name check the absolute name would lead to a
  // readable file instead of an error.
  TempDir search, outside;
  outside.write("Evil-1.0.gir", kMinimalGir);
  outside.write("sub/Evil-1.0.gir", kMinimalGir);
  const std::vector<std::string> dirs{search.path().string()};
  const std::string absolute = (outside.path() / "Evil").string();
  const std::string relative = "../" + outside.path().filename().string() + "/Evil";
  struct Case {
    std::string name;
    std::optional<std::string> version;
    std::string message;
  };
  // The explicit length 5 keeps the null byte and the "x" after it; built from the bare literal
  // the string would end at "Gtk", a valid name. An empty version is rejected, unlike
  // std::nullopt, which asks for the newest one.
  const Case cases[] = {
      {absolute, "1.0", "Not a valid GIR namespace name: " + quoteText(absolute)},
      {absolute, std::nullopt, "Not a valid GIR namespace name: " + quoteText(absolute)},
      {relative, "1.0", "Not a valid GIR namespace name: " + quoteText(relative)},
      {"..", "1.0", "Not a valid GIR namespace name: \"..\""},
      {"", "1.0", "Not a valid GIR namespace name: \"\""},
      {std::string("Gtk\0x", 5), "3.0", "Not a valid GIR namespace name: \"Gtk\\x00x\""},
      // Bytes that are not UTF-8 are shown as what they are.
      {"Caf\xFF", "3.0", "Not a valid GIR namespace name: \"Caf\\xFF\""},
      {"Evil", "1.0/../../x", "Not a valid version of GIR namespace \"Evil\": \"1.0/../../x\""},
      {"Evil", "..", "Not a valid version of GIR namespace \"Evil\": \"..\""},
      {"Evil", "", "Not a valid version of GIR namespace \"Evil\": \"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.message, test::fatalMessage([&] { findGiRepository(c.name, c.version, dirs); }));
  }
  // The names of the installed files are all plain.
  for (const auto& [name, version] : std::vector<std::pair<std::string, std::string>>{
           {"GLib", "2.0"}, {"cairo", "1.0"}, {"freetype2", "2.0"}, {"HarfBuzz", "0.0"}}) {
    EXPECT_TRUE(isPlainNamespaceName(name) && isPlainVersion(version)) << name;
  }
}

TEST(Repository, UnreadableAndMalformedFilesEndTheRun) {
  TempDir dir;
  // The root element is never closed. Any message will do, as its wording is not what is tested.
  dir.write("Bad-1.0.gir", "<repository>");
  EXPECT_FALSE(test::fatalMessage([&] {
                 readGiRepository(false, "Bad", "1.0", {dir.path().string()});
               }).empty());
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
