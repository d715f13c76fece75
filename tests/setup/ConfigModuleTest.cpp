/*
 * Tests the Haskell module that records how a binding was generated: its overrides text, one
 * string per line, and the list of its modules. Generated text, names and paths are compared
 * exactly, while the writing function runs in temporary directories and is checked by reading its
 * files back. The last test has GHC run a written module, so the escapes are judged by a real
 * compiler and not just by the strings kept here.
 */
#include <gtest/gtest.h>

#include "SetupTestUtil.h"
#include "setup/ConfigModule.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// The lower-case "gtk" becomes GI.Gtk, and the text splits into three strings: the blank line is
// kept as "", while the final line feed adds no fourth one.
TEST(ConfigModule, TheFifteenLines) {
  const std::string text =
      configModuleText("gtk", TaggedOverride{"Gtk.overrides", "namespace Gtk\n\nignore Foo\n"},
                       {"GI.Gtk", "GI.Gtk.Callbacks"});
  EXPECT_EQ(text,
            "{-# LANGUAGE OverloadedStrings #-}\n"
            "-- | Build time configuration used during code generation.\n"
            "module GI.Gtk.Config ( overrides, modules ) where\n"
            "\n"
            "import qualified Data.Text as T\n"
            "import Data.Text (Text)\n"
            "\n"
            "-- | Overrides used when generating these bindings.\n"
            "overrides :: Text\n"
            "overrides = T.unlines\n"
            " [ \"namespace Gtk\"\n"
            " , \"\"\n"
            " , \"ignore Foo\"]\n"
            "\n"
            "-- | Modules in this package\n"
            "modules :: [Text]\n"
            "modules =  [ \"GI.Gtk.Config\"\n"
            " , \"GI.Gtk\"\n"
            " , \"GI.Gtk.Callbacks\"]\n");
}

// The `overrides` list (line 11) for overrides texts that need care.
TEST(ConfigModule, OverridesLinesAreHaskellStrings) {
  // Two rows need the empty escape \&. An é is written \233, and a digit 1 right after it would
  // read as \2331; after \SO a following H would read as \SOH, while an A needs no separator.
  struct Case {
    std::optional<std::string> text;
    std::string line11;
  } cases[] = {
      {std::nullopt, " [ ]"},
      {"", " [ ]"},
      {"seal Foo", " [ \"seal Foo\"]"},                           // no final line feed
      {"a\r\nb\r\n", " [ \"a\\r\"\n , \"b\\r\"]"},                // Windows line ends
      {"say \"hi\"\\\tnow", " [ \"say \\\"hi\\\"\\\\\\tnow\"]"},  // quote, backslash, tab
      {"caf\xC3\xA9 1\xC3\xA9"
       "1",
       " [ \"caf\\233 1\\233\\&1\"]"},  // numeric escape, digit
      {"\x0EH\x0E"
       "A\x7F",
       " [ \"\\SO\\&H\\SOA\\DEL\"]"},
      {"# comment\nif linux\n", " [ \"# comment\"\n , \"if linux\"]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line11);
    const auto file =
        c.text ? std::optional<TaggedOverride>(TaggedOverride{"f", *c.text}) : std::nullopt;
    const std::string text = configModuleText("Foo", file, {});
    // 22 is the length of the searched text, line feed included, so the substring starts at the
    // first character of the list.
    const auto from = text.find("overrides = T.unlines\n") + 22;
    const auto to = text.find("\n\n-- | Modules", from);
    EXPECT_EQ(text.substr(from, to - from), c.line11);
    // The module list starts with the module's own name even without
    // other modules.
    EXPECT_TRUE(text.ends_with("modules =  [ \"GI.Foo.Config\"]\n"));
  }
}

TEST(ConfigModule, NameAndPath) {
  struct Case {
    std::string ns;
    std::optional<std::filesystem::path> dir;
    std::string name, path;
  } cases[] = {
      {"gdkPixbuf", std::nullopt, "GI.GdkPixbuf.Config", "GI/GdkPixbuf/Config.hs"},
      {"Gtk", "out", "GI.Gtk.Config", "out/GI/Gtk/Config.hs"},
      {"Gtk", "out/", "GI.Gtk.Config", "out/GI/Gtk/Config.hs"},
      {"\xC3\xA9tat", std::nullopt, "GI.\xC3\x89tat.Config", "GI/\xC3\x89tat/Config.hs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ns);
    EXPECT_EQ(configModuleName(c.ns), c.name);
    // Normalizing makes the paths built from "out" and "out/" compare equal. The raised first
    // letter goes beyond ASCII: é, the bytes C3 A9, becomes É, C3 89.
    EXPECT_EQ(configModulePath(c.dir, c.ns).lexically_normal().string(), c.path);
  }
}

// A namespace that is not one module name component would put the file
// elsewhere or name a module no compiler finds.
TEST(ConfigModule, RejectsNamespacesThatAreNoModuleComponent) {
  for (const std::string ns :
       {"", "Foo.Bar", ".", "..", "../Evil", "a/b", "Foo\nmodule X", "9Lives", "Foo Bar", "_x"}) {
    SCOPED_TRACE(ns);
    test::TempDir dir;
    const std::string msg =
        test::fatalMessage([&] { writeConfigModule(dir.path(), ns, std::nullopt, {"GI.X"}); });
    EXPECT_NE(msg.find(quoteText(ns)), std::string::npos) << msg;
    EXPECT_TRUE(test::filesBelow(dir.path()).empty());
    // The name function has to refuse the namespace by itself too, since it can be called without
    // writing a file.
    test::fatalMessage([&] { (void)configModuleName(ns); });
  }
}

TEST(ConfigModule, WritesAndReplacesItsFile) {
  test::TempDir dir;
  const auto file = dir.path() / "GI/Gtk/Config.hs";
  writeConfigModule(dir.path(), "Gtk", TaggedOverride{"x", "old\n"}, {});
  // The second write has no overrides, so anything left of "old" would break the comparison below,
  // and the file list shows that nothing else stays behind.
  writeConfigModule(dir.path(), "Gtk", std::nullopt, {"GI.Gtk"});
  EXPECT_EQ(readFileBytes(file), configModuleText("Gtk", std::nullopt, {"GI.Gtk"}));
  EXPECT_EQ(test::filesBelow(dir.path()), std::vector<std::string>{"GI/Gtk/Config.hs"});
}

// GHC reads the module back: `overrides` is the file's text (each line
// ended by a line feed) and `modules` the list, whatever the characters.
TEST(ConfigModule, GhcReadsBackWhatWasWritten) {
  test::TempDir dir;
  // The text has no final line feed; T.unlines ends the last line as well, which is why the
  // expected output adds one.
  const std::string lines =
      "# caf\xC3\xA9 1\xC3\xA9"
      "1 \"quoted\" back\\slash\ttab\r\n"
      "\x0EH\x7F {- not a comment -}\n"
      "ignore Foo";
  writeConfigModule(dir.path(), "Foo", TaggedOverride{"Foo.overrides", lines},
                    {"GI.Foo", "GI.Foo.\xC3\x89t\xC3\xA9"});
  // The program sets the encoding of stdout because the bytes printed for é would otherwise depend
  // on the locale.
  dir.write("Main.hs",
            "import qualified Data.Text as T\n"
            "import qualified Data.Text.IO as TIO\n"
            "import System.IO\n"
            "import qualified GI.Foo.Config as C\n"
            "main :: IO ()\n"
            "main = do\n"
            "  hSetEncoding stdout utf8\n"
            "  TIO.putStr C.overrides\n"
            "  TIO.putStr (T.unlines C.modules)\n");
  const auto r =
      test::runProcess({"runghc", "Main.hs"}, dir.path(), dir.path(), test::ghcSettings());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, lines + "\nGI.Foo.Config\nGI.Foo\nGI.Foo.\xC3\x89t\xC3\xA9\n");
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
