#include <gtest/gtest.h>

#include "OverridesTestUtil.h"
#include "overrides/Conditions.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::FakePkgConfig;
using test::parseFailure;
using test::parseOk;
using Calls = std::vector<std::string>;

Name nm(const std::string& ns, const std::string& n) {
  return Name{ns, n};
}

// Whether "seal S" inside the block took effect.
bool sealedInside(const std::string& ifLines, const std::string& endifLines = "endif\n") {
  const Overrides o = parseOk("namespace N\n" + ifLines + "seal S\n" + endifLines);
  return o.sealedStructs.contains(nm("N", "S"));
}

TEST(OverridesConditions, OperatingSystems) {
  EXPECT_TRUE(sealedInside("if linux\n"));
  EXPECT_TRUE(sealedInside("if  \t linux\n"));
  EXPECT_FALSE(sealedInside("if osx\n"));
  EXPECT_FALSE(sealedInside("if windows\n"));
  // No endif: a text may end inside a block.
  EXPECT_TRUE(sealedInside("if linux\n", ""));
  EXPECT_FALSE(sealedInside("if osx\n", ""));
  // Nested blocks: an outer false keeps inner blocks off.
  EXPECT_FALSE(sealedInside("if osx\nif linux\n", "endif\nendif\n"));
  EXPECT_FALSE(sealedInside("if linux\nif windows\n", "endif\nendif\n"));
  EXPECT_TRUE(sealedInside("if linux\nif linux\n", "endif\nendif\n"));
  // After the inner endif the outer condition governs again.
  EXPECT_TRUE(sealedInside("if linux\nif osx\nendif\n", "endif\n"));
  EXPECT_FALSE(sealedInside("if osx\nif linux\nendif\n", "endif\n"));
  // "endif" with trailing white space is a plain "endif".
  EXPECT_TRUE(
      parseOk("if osx\nendif \t\nnamespace N\nseal S").sealedStructs.contains(nm("N", "S")));
}

TEST(OverridesConditions, ConditionAndEndifFailures) {
  test::expectFailures({
      {"if Linux", "Unknown condition \"Linux\"."},
      {"if linux extra", "Unknown condition \"linux extra\"."},
      {"if   osx\tx", "Unknown condition \"  osx\tx\"."},
      {"if pkg-config-version glib-2.0 >=",
       "Syntax for `pkg-config-version' is \"pkg op version\", got "
       "\"[\"glib-2.0\",\">=\"]\"."},
      {"if pkg-config-version",
       "Syntax for `pkg-config-version' is \"pkg op version\", got \"[]\"."},
      {"if pkg-config-version  \t",
       "Syntax for `pkg-config-version' is \"pkg op version\", got \"[]\"."},
      {"if pkg-config-version a b c d",
       "Syntax for `pkg-config-version' is \"pkg op version\", got "
       "\"[\"a\",\"b\",\"c\",\"d\"]\"."},
      {"endif", "'endif' with no matching 'if'."},
      {"if linux\nendif\nendif", "'endif' with no matching 'if'."},
      {"endif # done", "Unexpected argument to 'endif': \" # done\"."},
      {"endifx", "Unexpected argument to 'endif': \"x\"."},
      // The argument is tested before the stack.
      {"endif x", "Unexpected argument to 'endif': \" x\"."},
  });
}

TEST(OverridesConditions, VersionTexts) {
  struct Case {
    std::string text;
    std::vector<std::int64_t> components;
    std::vector<std::string> tags;
  };
  const Case good[] = {
      {"2.78.1", {2, 78, 1}, {}},
      {"1.0-beta-2", {1, 0}, {"beta", "2"}},
      {"07", {7}, {}},
      {"0000000000000000000000000000042", {42}, {}},
      {"9223372036854775807", {9223372036854775807LL}, {}},
      {"1-\xC3\xA9t\xC3\xA9", {1}, {"\xC3\xA9t\xC3\xA9"}},  // letters of any script
  };
  for (const auto& c : good) {
    SCOPED_TRACE(c.text);
    auto r = parseVersionText(c.text);
    ASSERT_TRUE(r) << r.error().message;
    EXPECT_EQ(c.components, r.value().components);
    EXPECT_EQ(c.tags, r.value().tags);
  }
  for (const std::string bad : {"", "v1.0", "1..2", "1.", "1-", "1.0+git", "1.2.3~beta", "1 2",
                                "1.0-beta.1", ".1", "1.0--a", "1-a_b",
                                // Beyond the 64-bit range: rejected, never wrapped.
                                "9223372036854775808", "1.99999999999999999999999999"}) {
    SCOPED_TRACE(bad);
    auto r = parseVersionText(bad);
    ASSERT_FALSE(r);
    EXPECT_EQ("Could not parse version \"" + bad + "\".", r.error().message);
  }
}

TEST(OverridesConditions, VersionComparisons) {
  struct Case {
    std::string installed, op, required;
    bool value;
  };
  const Case cases[] = {
      {"2.78.0", ">=", "2.70", true},    {"2.78.0", "<", "2.70", false},
      {"3.24", "==", "3.24.0", false},   {"3.24", ">=", "3.24.0", false},
      {"3.24", "<", "3.24.0", true},     {"3.24", "<=", "3.24.0", true},
      {"1.2-rc1", "==", "1.2", false},   {"1.2-rc1", "/=", "1.2", true},
      {"1.2-rc1", ">=", "1.2", true},    {"1.2-rc1", "<=", "1.2", true},
      {"1.2-rc1", ">", "1.2", false},    {"1.0-a-b", "==", "1.0-b-a", true},
      {"1.0-a-a", "==", "1.0-a", false}, {"2.7", "==", "2.07", true},
      {"2.10", ">", "2.9", true},        {"10", ">", "9.99", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.installed + " " + c.op + " " + c.required);
    FakePkgConfig fake(test::answers({{"pkg", c.installed}}));
    EXPECT_EQ(c.value, sealedInside("if pkg-config-version pkg " + c.op + " " + c.required + "\n"));
    EXPECT_EQ((Calls{"--modversion|pkg"}), fake.calls());
  }
}

TEST(OverridesConditions, PkgConfigConditionFailures) {
  FakePkgConfig fake(test::answers({{"pkg", "1.2.3~beta"}, {"good", "1.0"}, {"Good", "1.0"}}));
  struct Case {
    std::string text, message;
    Calls calls;
  };
  const Case cases[] = {
      // A bad required version is found before pkg-config runs.
      {"if pkg-config-version good >= 2.x", "Could not parse version \"2.x\".", {}},
      {"if pkg-config-version nosuchpkg => 1.0",
       "Could not determine pkg-config version for \"nosuchpkg\".",
       {"--modversion|nosuchpkg"}},
      {"if pkg-config-version pkg >= 1.0",
       "Could not parse version \"1.2.3~beta\".",
       {"--modversion|pkg"}},
      {"if pkg-config-version good => 1.0",
       "Unrecognized comparison operator \"=>\".",
       {"--modversion|good"}},
      // Names are passed as written, never as options.
      {"if pkg-config-version --version >= 1.0",
       "Could not determine pkg-config version for \"--version\".",
       {}},
      // Conditions run inside switched-off blocks too.
      {"if osx\nif pkg-config-version nosuchpkg >= 1.0\nendif\nendif",
       "Could not determine pkg-config version for \"nosuchpkg\".",
       {"--modversion|nosuchpkg"}},
  };
  std::size_t before = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.message, parseFailure(c.text));
    const Calls all = fake.calls();
    EXPECT_EQ(c.calls, Calls(all.begin() + static_cast<long>(before), all.end()));
    before = all.size();
  }
}

TEST(OverridesConditions, EveryConditionRunsPkgConfigAgain) {
  FakePkgConfig fake(test::answers({{"good", "1.0"}}));
  parseOk(
      "if pkg-config-version good >= 1.0\nendif\n"
      "if osx\nif pkg-config-version good >= 1.0\nendif\nendif\n");
  EXPECT_EQ((Calls{"--modversion|good", "--modversion|good"}), fake.calls());
}

class OverridesIncludes : public testing::Test {
 protected:
  test::TempDir dir;
  test::ScopedCwd cwd{dir.path()};
};

TEST_F(OverridesIncludes, IncludedRecordsMergeInLineOrder) {
  dir.write("inc.overrides",
            "namespace Inc\nseal A\nC-docs-url Gtk included\ncabal-pkg-version 2\n"
            "set-attr b x y\nif osx\n");
  const Overrides o = parseOk(
      "namespace Top\n"
      "C-docs-url Pango top\n"
      "delete-node a\n"
      "include inc.overrides\n"
      "C-docs-url Gtk later\n"
      "cabal-pkg-version 1\n"
      "delete-node c\n"
      // Open blocks of the included file end with it; the namespace of the
      // including text is unchanged.
      "seal B\n");
  EXPECT_EQ((std::set<Name>{nm("Inc", "A"), nm("Top", "B")}), o.sealedStructs);
  EXPECT_EQ("included", o.onlineDocsMap.at("Gtk"));
  EXPECT_EQ("top", o.onlineDocsMap.at("Pango"));
  EXPECT_EQ("1", o.cabalPkgVersion);
  ASSERT_EQ(3u, o.girFixups.size());
  EXPECT_TRUE(std::holds_alternative<GIRSetAttr>(o.girFixups[1]));
}

TEST_F(OverridesIncludes, IncludesRunInsideSwitchedOffBlocks) {
  dir.write("inc.overrides", "namespace Inc\nseal A\n");
  const Overrides o = parseOk("if windows\ninclude inc.overrides\nendif\n");
  EXPECT_EQ((std::set<Name>{nm("Inc", "A")}), o.sealedStructs);
}

TEST_F(OverridesIncludes, PathsAreTakenAsWritten) {
  // Relative to the working directory, not to the including file.
  dir.write("sub/outer.overrides", "include inner.overrides\n");
  dir.write("inner.overrides", "cabal-pkg-version cwd\n");
  dir.write("sub/inner.overrides", "cabal-pkg-version beside\n");
  EXPECT_EQ("cwd", parseOk("include sub/outer.overrides").cabalPkgVersion);
  // Two blanks: the path begins with a blank.
  dir.write(" spaced", "cabal-pkg-version spaced\n");
  EXPECT_EQ("spaced", parseOk("include  spaced").cabalPkgVersion);
  // Absolute paths work from anywhere.
  EXPECT_EQ("cwd", parseOk("include " + (dir.path() / "inner.overrides").string()).cabalPkgVersion);
}

TEST_F(OverridesIncludes, FailuresNameEveryIncludedPath) {
  dir.write("ns.overrides", "ignore Foo\n");
  dir.write("outer.overrides", "include bad.overrides\n");
  dir.write("bad.overrides", "\n\nbogus\n");
  dir.write("endif.overrides", "endif\n");
  test::expectFailures({
      {"namespace Gtk\ninclude ns.overrides",
       "Error when parsing included 'ns.overrides': 'ignore' requires a namespace to be defined "
       "first."},
      {"include outer.overrides",
       "Error when parsing included 'outer.overrides': Error when parsing included "
       "'bad.overrides': Could not understand \"bogus\"."},
      // An endif in the included file cannot close an if of the including one.
      {"if linux\ninclude endif.overrides\nendif",
       "Error when parsing included 'endif.overrides': 'endif' with no matching 'if'."},
  });
}

TEST_F(OverridesIncludes, CyclesEndTheParseNamingTheFile) {
  dir.write("self.overrides", "cabal-pkg-version 1\ninclude self.overrides\n");
  dir.write("a.overrides", "include b.overrides\n");
  dir.write("b.overrides", "include ./a.overrides\n");
  test::expectFailures({
      {"include self.overrides",
       "Error when parsing included 'self.overrides': Include cycle: 'self.overrides' is "
       "already being parsed."},
      {"include a.overrides",
       "Error when parsing included 'a.overrides': Error when parsing included 'b.overrides': "
       "Include cycle: './a.overrides' is already being parsed."},
  });
  // Including one file twice, one after the other, is no cycle.
  dir.write("twice.overrides", "set-attr a b c\n");
  EXPECT_EQ(2u, parseOk("include twice.overrides\ninclude twice.overrides").girFixups.size());
}

// Each file is read and parsed once per run, however often and at however
// many levels it is included: a chain of files that each include the next
// twice costs work in proportion to its length, not to two to its length.
// Repeated includes still repeat the included edit rules, so those are
// bounded instead.
TEST_F(OverridesIncludes, RepeatedIncludesAreParsedOnce) {
  const auto chain = [&](int depth, const std::string& last) {
    for (int i = 0; i < depth; ++i) {
      const std::string next = "level" + std::to_string(i + 1) + ".overrides";
      dir.write("level" + std::to_string(i) + ".overrides", "namespace L" + std::to_string(i) +
                                                                "\nseal S\ninclude " + next +
                                                                "\ninclude " + next + "\n");
    }
    dir.write("level" + std::to_string(depth) + ".overrides", last);
  };
  const auto work = [&](int depth) {
    chain(depth, "namespace Last\nseal S\n");
    const std::uint64_t before = OverridesWork::total();
    const Overrides o = parseOk("include level0.overrides");
    EXPECT_EQ(static_cast<std::size_t>(depth) + 1, o.sealedStructs.size());
    return OverridesWork::total() - before;
  };
  const std::uint64_t w20 = work(20);
  const std::uint64_t w40 = work(40);
  EXPECT_LT(w40, 3 * w20) << w20 << " " << w40;

  // The files the several texts of a run include are shared too.
  OverridesRun run;
  const std::uint64_t before = OverridesWork::total();
  ASSERT_TRUE(parseOverrides("include level0.overrides", run));
  const std::uint64_t once = OverridesWork::total() - before;
  ASSERT_TRUE(parseOverrides("include level0.overrides", run));
  EXPECT_LT(OverridesWork::total() - before - once, once / 4);

  // A rule at the bottom would be doubled at every level.
  chain(20, "set-attr a b c\n");
  EXPECT_EQ(0u, parseFailure("include level0.overrides")
                    .find("Error when parsing included 'level0.overrides': Error when parsing "
                          "included 'level1.overrides': "));
  EXPECT_NE(std::string::npos,
            parseFailure("include level0.overrides")
                .find("the included files add up to more than 100000 entries; a file is included "
                      "too many times over."));
  // A cycle is still a cycle, whatever was parsed before.
  dir.write("level20.overrides", "include level0.overrides\n");
  EXPECT_NE(std::string::npos,
            parseFailure("include level0.overrides")
                .find("Include cycle: 'level0.overrides' is already being parsed."));
}

TEST_F(OverridesIncludes, UnreadableFilesAreFatal) {
  EXPECT_NE(std::string::npos, test::fatalMessage([] {
                                 (void)parseOverrides("include missing.overrides");
                               }).find("missing.overrides"));
  std::filesystem::create_directory(dir.path() / "adir");
  EXPECT_EQ("adir: openBinaryFile: inappropriate type (is a directory)",
            test::fatalMessage([] { (void)parseOverrides("include adir"); }));
  // Devices and FIFOs are refused before they are read, and never block.
  EXPECT_EQ("/dev/zero: openBinaryFile: inappropriate type (not a regular file)",
            test::fatalMessage([] { (void)parseOverrides("include /dev/zero"); }));
  ASSERT_EQ(0, mkfifo("fifo", 0600));
  EXPECT_EQ("fifo: openBinaryFile: inappropriate type (not a regular file)",
            test::fatalMessage([] { (void)parseOverrides("if osx\ninclude fifo\nendif"); }));
  dir.write("latin1.overrides", "seal caf\xE9\n");
  EXPECT_NE(std::string::npos,
            test::fatalMessage([] {
              (void)parseOverrides("include latin1.overrides");
            }).find("Input file \"latin1.overrides\" seems not to be valid UTF-8."));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
