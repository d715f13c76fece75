/*
 * Pins the fixed values that go into a generated package: its metadata, dependencies, compiler
 * options, extensions and licence text. The licence is checked by line positions, by comparing two
 * library names and, where possible, against a system copy. The extension list must also equal a
 * file that other tools read.
 */
#include "TestUtil.h"
#include "codegen/License.h"
#include "codegen/PackageDefaults.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// A text that ends in a line feed splits into its lines plus one empty piece, which is dropped
// here. "a\nb\n" gives "a" and "b".
std::vector<std::string> linesOf(const std::string& text) {
  auto lines = splitOn('\n', text);
  EXPECT_EQ(lines.back(), "") << "the text ends with a line feed";
  lines.pop_back();
  return lines;
}

TEST(PackageDefaults, Values) {
  EXPECT_EQ(category, "Bindings");
  EXPECT_EQ(defaultLanguage, "Haskell2010");
  EXPECT_EQ(license, "LGPL-2.1");
  EXPECT_EQ(standardDeps(),
            (std::vector<std::string>{"bytestring >= 0.10 && < 1", "containers >= 0.5 && < 1",
                                      "text >= 1.0 && < 3", "transformers >= 0.4 && < 1"}));
  EXPECT_EQ(ghcOptions(), (std::vector<std::string>{"-fno-warn-unused-imports",
                                                    "-fno-warn-warnings-deprecations"}));
  EXPECT_EQ(otherExtensions(),
            (std::vector<std::string>{"PatternSynonyms", "ViewPatterns", "TypeApplications"}));
  const auto& ext = defaultExtensions();
  // ASSERT stops the test here, because the indexing below needs the elements to exist.
  ASSERT_EQ(ext.size(), 15u);
  EXPECT_EQ(ext.front(), "NoImplicitPrelude");
  EXPECT_EQ(ext[2], "CPP");
  EXPECT_EQ(ext.back(), "TypeOperators");
  // An extension is either enabled by default or listed as other, so the two lists must not
  // overlap.
  for (const auto& e : otherExtensions()) {
    EXPECT_EQ(std::count(ext.begin(), ext.end(), e), 0) << e;
  }
  // Both calls must return a reference to the same object, not a list built anew each time.
  EXPECT_EQ(&standardDeps(), &standardDeps());
}

TEST(LicenseText, HeadAndBody) {
  const std::string text = licenseText("GTK");
  const auto lines = linesOf(text);
  ASSERT_EQ(lines.size(), 470u);
  EXPECT_EQ(lines[0], "The GTK library and included works are provided under the terms of the");
  EXPECT_EQ(lines[9], "version of GTK, then the changes to GTK must be provided under the");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[11], "");
  EXPECT_EQ(lines[12], std::string(76, '-'));
  EXPECT_EQ(lines[13], "");
  EXPECT_EQ(lines[14], std::string(18, ' ') + "GNU LESSER GENERAL PUBLIC LICENSE");
  // Form feeds stand on lines of their own and are part of the text; this is the first one checked
  // by position.
  EXPECT_EQ(lines[14 + 57], "\f");
  EXPECT_EQ(lines.back(), "DAMAGES.");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 8);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.find('\t'), std::string::npos);

  // Only lines 1, 5, 8, 9 and 10 depend on the name.
  const auto other = linesOf(licenseText(""));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool named = i == 0 || i == 4 || i == 7 || i == 8 || i == 9;
    EXPECT_EQ(lines[i] == other[i], !named) << "line " << i + 1;
  }
  EXPECT_EQ(other[0], "The  library and included works are provided under the terms of the");
  // The name is inserted as it is: each of its six uses adds one line break, and 470 + 6 = 476.
  EXPECT_EQ(linesOf(licenseText("a\nb")).size(), 476u);  // six names, six breaks

  // Cuts off the introduction that names the library; the rest starts at the indented title and
  // runs to the end.
  const std::string body = text.substr(text.find(lines[14]));
  EXPECT_EQ(body.size(), 24436u);
  // The published text, where the system has a copy of it.
  const std::filesystem::path published = "/usr/share/common-licenses/LGPL-2.1";
  // Without a system copy this comparison is skipped and the test still passes.
  if (std::filesystem::exists(published)) {
    const std::string full = readFileBytes(published);
    // The body need only be the beginning of the system copy, which must go on with a line feed.
    EXPECT_EQ(full.substr(0, body.size()), body);
    EXPECT_EQ(full.substr(body.size(), 1), "\n");
  }
}

// The scripts and the build read the extensions a generated package
// enables from tests/haskell/package-extensions, the C++ tests from the
// generator: one list, or GHC's parse and its type check judge two
// different packages.
TEST(PackageDefaults, ExtensionsFileListsTheGeneratorsExtensions) {
  const std::string file =
      readFileBytes(std::string(CORVANE_FIXTURES_DIR) + "/../haskell/package-extensions");
  // Order counts as well as content, since whole vectors are compared.
  EXPECT_EQ(linesOf(file), defaultExtensions());
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
