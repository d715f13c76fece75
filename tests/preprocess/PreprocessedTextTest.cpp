/*
 * Checks the line comparison, the model preprocessor and the macros header against small
 * hand-written texts, without running GHC. The comparison is tested first on fixed output; the
 * model's test then relies on it, since a replaced macro shows up only as a changed line. The
 * header test looks for exact fragments of the generated text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preprocess/PreprocessedText.h"

namespace corvane::preprocess {
namespace {
namespace CORVANE_UNITY_ID {

std::vector<std::size_t> numbers(const std::vector<ChangedLine>& changed) {
  std::vector<std::size_t> out;
  for (const ChangedLine& c : changed) out.push_back(c.number);
  return out;
}

// The module and what `ghc -E` wrote of it: a LINE pragma, the markers of
// the headers read first, blank lines for directives and dropped lines, a
// marker where it skips a run of them.
TEST(PreprocessedText, ChangedLinesAreThoseNotDirectivesNorDroppedBranches) {
  const std::string source =
      "module M where\n"          // 1
      "#if defined(X)\n"          // 2
      "kept = 1\n"                // 3
      "#else\n"                   // 4
      "dropped = 2\n"             // 5
      "alsoDropped = 3\n"         // 6
      "#endif\n"                  // 7
      "f __LINE__ = 0\n"          // 8
      "-- MIN_VERSION_base(4)\n"  // 9
      "#if 1\n"                   // 10
      "a = 1\n"                   // 11
      "b = ENABLE\n"              // 12
      "#endif\n";                 // 13
  const std::string output =
      "{-# LINE 1 \"M.hs\" #-}\n"
      "# 0 \"M.hs\"\n"
      "# 1 \"/usr/include/stdc-predef.h\" 1 3 4\n"
      "\n"
      "# 1 \"M.hs\"\n"
      "module M where\n"
      "\n"
      "kept = 1\n"
      "\n"
      "\n"
      "\n"
      "\n"
      "f 8 = 0\n"
      "-- 0\n"
      "\n"
      "a = 1\n"
      "b = \n";
  EXPECT_EQ((std::vector<std::size_t>{8, 9, 12}), numbers(changedLines(source, output)));
  // Unchanged text passes, with the dropped branch skipped by a marker.
  const std::string clean =
      "{-# LINE 1 \"M.hs\" #-}\n# 1 \"M.hs\"\nmodule M where\n\nkept = 1\n# 8 \"M.hs\"\n"
      "f __LINE__ = 0\n-- MIN_VERSION_base(4)\n\na = 1\nb = ENABLE\n";
  EXPECT_TRUE(changedLines(source, clean).empty());
}

TEST(PreprocessedText, TheModelReplacesMacrosOutsideLiterals) {
  struct Case {
    std::string line;
    bool changed;
  };
  // The quote in x' opens a literal that runs to the line's end and hides the macro, whereas '"'
  // closes before it.
  const Case cases[] = {
      {"f __LINE__ = 1", true},    {"-- x86_64_HOST_ARCH", true},
      {"g = VERSION_base", true},  {"h = DEFINED_HERE", true},
      {"s = \"__LINE__\"", false}, {"t x' __LINE__ = 1", false},
      {"u = '\"' __LINE__", true}, {"v = VERSION_MIN_REQUIRED", false},
      {"w = __funPtr", false},     {"-- __&#76;INE__", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The define is a directive, so only the case's own line, number 2, can be reported.
    const std::string text = "#define DEFINED_HERE\n" + c.line + "\n";
    EXPECT_EQ(c.changed, !changedLines(text, modelPreprocess(text)).empty());
  }
}

TEST(PreprocessedText, TheMacrosHeaderIsCabals) {
  const std::string header = bindingsMacrosHeader(true, false);
  EXPECT_NE(header.find("#ifndef VERSION_base\n#define VERSION_base \"4.9.0.0\"\n"),
            std::string::npos);
  // Hyphens in the package name become underscores, and 1.0.0 is split into the three numbers
  // compared.
  EXPECT_NE(header.find("#define MIN_VERSION_corvane_overloading(major1,major2,minor) (\\\n"
                        "  (major1) <  1 || \\\n  (major1) == 1 && (major2) <  0 || \\\n"
                        "  (major1) == 1 && (major2) == 0 && (minor) <= 0)\n"),
            std::string::npos);
  EXPECT_NE(header.find("#define MIN_TOOL_VERSION_pkg_config(major1,major2,minor)"),
            std::string::npos);
  EXPECT_NE(header.find("#define CURRENT_PACKAGE_VERSION \"1.0.0\""), std::string::npos);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::preprocess
