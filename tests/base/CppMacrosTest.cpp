#include <gtest/gtest.h>

#include <string>

#include "base/CppMacros.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

TEST(CppMacros, MacroNamesByFamily) {
  struct Case {
    const char* word;
    bool macro;
  };
  const Case cases[] = {
      // The C preprocessor's and its headers'.
      {"__LINE__", true},
      {"__FILE__", true},
      {"__STDC_ISO_10646__", true},
      {"__GLASGOW_HASKELL__", true},
      {"__GLASGOW_HASKELL_FULL_VERSION__", true},
      {"__SSE2__", true},
      {"_STDC_PREDEF_H", true},
      {"__has_include", true},
      {"__is_identifier", true},
      // Haddock's bold markers and prose are not.
      {"__Returns", false},
      {"__not__", false},
      {"_Open", false},
      {"__", false},
      {"___", false},
      {"_", false},
      // GHC's.
      {"linux_HOST_OS", true},
      {"x86_64_HOST_ARCH", true},
      {"darwin_BUILD_OS", true},
      {"aarch64_TARGET_ARCH", true},
      {"_HOST_OS", true},
      {"x_HOST_OS_", false},
      {"linux_HOST_OS_", false},
      {"MIN_VERSION_GLASGOW_HASKELL", true},
      // Cabal's.
      {"VERSION_base", true},
      {"MIN_VERSION_base", true},
      {"MIN_VERSION_corvane_base", true},
      {"TOOL_VERSION_ghc", true},
      {"MIN_TOOL_VERSION_pkg_config", true},
      {"VERSION_base_", false},
      {"VERSION__base", false},
      {"VERSION_MIN_REQUIRED", false},
      {"VERSION_1", false},
      {"VERSION_", false},
      {"CURRENT_PACKAGE_VERSION", true},
      {"CURRENT_COMPONENT_ID", true},
      {"CURRENT_PACKAGE_KEY", true},
      {"CURRENT_PACKAGE", false},
      // The generated modules' own.
      {"ENABLE_OVERLOADING", true},
      {"ENABLE_OVERLOADING_", false},
      {"enableOverloading", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.macro, isMacroName(c.word)) << c.word;
}

TEST(CppMacros, IdentifiersAreCutAsThePreprocessorCutsThem) {
  struct Case {
    const char* identifier;
    bool shaped;
    const char* renamed;
  };
  const Case cases[] = {
      {"setTitle", false, "setTitle"},
      {"set_title", false, "set_title"},
      {"__funPtr", true, "funPtr__"},
      {"_Exit", true, "Exit_"},
      {"_exit", false, "_exit"},
      {"__LINE__", true, "LINE____"},
      {"linux_HOST_OS", true, "linux_HOST_OS_"},
      {"ENABLE_OVERLOADING", true, "ENABLE_OVERLOADING_"},
      {"VERSION_base", true, "VERSION_base_"},
      // Runs after an apostrophe or a non-ASCII letter, or after digits.
      {"C'__LINE__", true, "C'LINE____"},
      {"x'linux_HOST_OS", true, "x'linux_HOST_OS_"},
      {"\xC3\xA9__LINE__", true, "\xC3\xA9LINE____"},
      {"x2__LINE__", false, "x2__LINE__"},
      {"C'linux_HOST_OS'x", true, "C'linux_HOST_OS_'x"},
      // Underscores moved off digits, after which a name starts.
      {"__2_INE__", true, "2INE_____"},
      {"__2__LINE__", true, "2LINE______"},
      {"__20_Exit", true, "20Exit___"},
      {"__2linux_HOST_OS", true, "2linux_HOST_OS__"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    EXPECT_EQ(c.shaped, isMacroShaped(c.identifier));
    EXPECT_EQ(c.renamed, unmacroed(c.identifier));
    EXPECT_FALSE(isMacroShaped(unmacroed(c.identifier)));
  }
  EXPECT_EQ("c_linux_HOST_OS_", withoutMacroNames("c_linux_HOST_OS"));
  EXPECT_EQ("_ParamSpec_copy_x", withoutMacroNames("_ParamSpec_copy_x"));
}

TEST(CppMacros, CommentTextKeepsWhatHaddockShows) {
  struct Case {
    const char* line;
    const char* broken;
  };
  const Case cases[] = {
      {"-- | Holds MIN_VERSION_base(", "-- | Holds &#77;IN_VERSION_base("},
      {"-- and __LINE__ too", "-- and __&#76;INE__ too"},
      {"-- the _NET_WM_NAME atom", "-- the _&#78;ET_WM_NAME atom"},
      {"-- on linux_HOST_OS only", "-- on linux&#95;HOST_OS only"},
      {"-- x86_64_HOST_ARCH", "-- &#120;86_64_HOST_ARCH"},
      {"-- 2__LINE__", "-- 2__&#76;INE__"},
      // Lines of code show as they are: a zero-width space.
      {"-- > #if __GLASGOW_HASKELL__", "-- > #if __\xE2\x80\x8BGLASGOW_HASKELL__"},
      {"-- | >_(_OK)", "-- | >_(_\xE2\x80\x8BOK)"},
      {">linux_HOST_OS", ">linux_\xE2\x80\x8BHOST_OS"},
      // Nothing else changes.
      {"-- ^ __Returns:__ the __not__ _Open", "-- ^ __Returns:__ the __not__ _Open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(std::string(c.broken) != c.line, holdsMacroName(c.line));
    EXPECT_EQ(c.broken, withMacroNamesBroken(c.line));
    EXPECT_FALSE(holdsMacroName(withMacroNamesBroken(c.line)));
  }
}

// The preprocessor replaces no name inside a C literal, which on a line
// it reads opens at a double quote or an apostrophe and closes at the next
// one of the same that no backslash escapes, or at the line's end: a line
// of code keeps such a name whole (what Haddock shows of it is best left as
// it is), a line of text breaks every one all the same (a character
// reference shows as the character).
TEST(CppMacros, ALineOfCodeKeepsTheNamesInsideCLiterals) {
  struct Case {
    const char* line;
    const char* broken;
  };
  const Case cases[] = {
      {"-- | >_(\"_OK\")", "-- | >_(\"_OK\")"},
      {"-- > it's _OK", "-- > it's _OK"},
      {"-- > \"unclosed _OK", "-- > \"unclosed _OK"},
      {"-- > \"a\\\"_OK\" _OK", "-- > \"a\\\"_OK\" _\xE2\x80\x8BOK"},
      {"-- > '\"' __LINE__", "-- > '\"' __\xE2\x80\x8BLINE__"},
      {"-- > \"\\\\\" __LINE__ \"_OK\"", "-- > \"\\\\\" __\xE2\x80\x8BLINE__ \"_OK\""},
      {"-- a \"_OK\" it's _OK", "-- a \"_&#79;K\" it's _&#79;K"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.broken, withMacroNamesBroken(c.line));
    const std::string_view code = std::string_view(c.line).substr(4);
    if (code.starts_with(">")) {
      EXPECT_EQ(std::string(c.broken) != c.line, codeHoldsMacroName(code.substr(1)));
    }
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
