/*
 * Tests how a package name becomes a version through the `pkg-config` program. Most cases put a
 * fake program in its place, whose shell body decides the output and exit status, then compare the
 * result with the expected pair and the recorded calls, each written as its arguments joined by
 * `|`. The first tests cover a single query by `tryPkgConfig`; the last ones cover
 * `pkgConfigGetVersion`, which builds a list of candidate names and queries them.
 */
#include <gtest/gtest.h>

#include "OverridesTestUtil.h"
#include "overrides/PkgConfig.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::FakePkgConfig;
using Calls = std::vector<std::string>;

TEST(PkgConfig, OneLineOfOutputIsTheVersion) {
  struct Case {
    std::string body;
    std::optional<std::string> version;
  };
  // A lone line feed is one empty line, so the version is `""`, while no output at all has no line
  // and gives `nullopt`. A good line is still refused when the program exits with 1 or dies by a
  // signal.
  const Case cases[] = {
      {"printf '1.2.3\\n'", "1.2.3"},
      {"printf '1.2.3'", "1.2.3"},
      {"printf '1.2.3\\r\\n'", "1.2.3\r"},  // nothing is trimmed
      {"printf ' 1.2.3 \\n'", " 1.2.3 "},
      {"printf ''", std::nullopt},
      {"printf '1.2.3\\n\\n'", std::nullopt},
      {"printf '1.2.3\\n4.5\\n'", std::nullopt},
      {"printf '1.2.3\\n'; exit 1", std::nullopt},
      {"printf '1.2.3\\n'; kill -9 $$", std::nullopt},
      {"printf '\\n'", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    FakePkgConfig fake(c.body);
    const auto r = tryPkgConfig("foo");
    EXPECT_EQ(c.version, r ? std::optional(r->second) : std::nullopt);
    if (r) {
      EXPECT_EQ("foo", r->first);
    }
    EXPECT_EQ((Calls{"--modversion|foo"}), fake.calls());
  }
}

TEST(PkgConfig, EmptyInputAndBothStreamsDrained) {
  // Reads standard input to its end, and writes far more to standard error
  // than a pipe holds before answering.
  FakePkgConfig fake(
      "cat > /dev/null\n"
      "head -c 1000000 /dev/zero >&2\n"
      "head -c 300000 /dev/zero | tr '\\0' x >&2\n"
      "echo 2.0");
  // An answer here means standard input reached its end, or `cat` would wait forever, and that the
  // 1,300,000 bytes on standard error did not block the program before its `echo`.
  const auto r = tryPkgConfig("foo");
  ASSERT_TRUE(r);
  EXPECT_EQ("2.0", r->second);
}

TEST(PkgConfig, NamesAreArgumentsNotShellText) {
  FakePkgConfig fake("printf '%s\\n' \"$2\"");
  // A shell that expanded `$(touch pwned)` would create the file in this directory, where the
  // relative path checked at the end would find it.
  test::TempDir cwd;
  test::ScopedCwd in(cwd.path());
  for (const std::string name : {"a b", "$(touch pwned)", "x;y", "'q'\"", ""}) {
    SCOPED_TRACE(name);
    const auto r = tryPkgConfig(name);
    ASSERT_TRUE(r);
    EXPECT_EQ(name, r->second);
  }
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(PkgConfig, NamesThatLookLikeOptionsAreNotQueried) {
  FakePkgConfig fake("echo 1.0");
  EXPECT_EQ(std::nullopt, tryPkgConfig("--help"));
  EXPECT_EQ(std::nullopt, tryPkgConfig("-"));
  // The refusal comes before any program is started. The check must precede the `a-` query, which
  // does make a call.
  EXPECT_TRUE(fake.calls().empty());
  EXPECT_TRUE(tryPkgConfig("a-"));
}

TEST(PkgConfig, AProgramThatCannotStartIsFatal) {
  test::TempDir empty;
  test::ScopedEnv path("PATH", empty.path().string());
  const std::string msg = test::fatalMessage([] { (void)tryPkgConfig("glib-2.0"); });
  EXPECT_EQ("Could not start \"pkg-config\": No such file or directory", msg);

  // Present but not executable.
  empty.write("pkg-config", "#!/bin/sh\necho 1.0\n");
  const std::string msg2 = test::fatalMessage([] { (void)tryPkgConfig("glib-2.0"); });
  EXPECT_EQ("Could not start \"pkg-config\": Permission denied", msg2);
}

TEST(PkgConfig, TheRealProgramOnAnInstalledPackage) {
  const auto r = tryPkgConfig("glib-2.0");
  ASSERT_TRUE(r) << "glib-2.0 is a build dependency and must be known to pkg-config";
  EXPECT_EQ("glib-2.0", r->first);
  EXPECT_FALSE(r->second.empty());
  EXPECT_EQ(std::string::npos, r->second.find('\n'));
  // Index 0 is valid even for an empty string, where it reads the terminating null and the check
  // simply fails.
  EXPECT_EQ(r->second[0] >= '0' && r->second[0] <= '9', true) << r->second;
  EXPECT_EQ(std::nullopt, tryPkgConfig("corvane-no-such-package-anywhere"));
}

TEST(PkgConfig, CandidatesOfANamespace) {
  FakePkgConfig fake(test::answers({{"foo-1.0", "1.0.5"}, {"foo", "9"}, {"libfoo", "2"}}));
  testing::internal::CaptureStdout();
  auto r = pkgConfigGetVersion("Foo", "1.0", {"foo-bar"}, false, {});
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
  ASSERT_TRUE(r);
  // The first candidate with an answer wins, not the highest version: `foo-1.0` is chosen although
  // `foo` answers 9.
  EXPECT_EQ((PkgConfigVersion{"foo-1.0", "1.0.5"}), *r);
  // Every candidate is queried, in order.
  EXPECT_EQ((Calls{"--modversion|foo-bar", "--modversion|foo-1.0", "--modversion|foo"}),
            fake.calls());
}

TEST(PkgConfig, NamespaceOverridesAndVerboseOutput) {
  FakePkgConfig fake(test::answers({{"libfoo", "2"}}));
  testing::internal::CaptureStdout();
  // The override replaces the supplied `foo-bar` as well as the name derived from the namespace,
  // so only `libfoo-1.0` and then `libfoo` are asked.
  auto r = pkgConfigGetVersion("Foo", "1.0", {"foo-bar"}, true, {{"foo", "libfoo"}});
  EXPECT_EQ("Querying pkg-config for Foo version 1.0\n", testing::internal::GetCapturedStdout());
  EXPECT_EQ((PkgConfigVersion{"libfoo", "2"}), r);
  EXPECT_EQ((Calls{"--modversion|libfoo-1.0", "--modversion|libfoo"}), fake.calls());
}

TEST(PkgConfig, OverrideKeysMatchTheLowerCasedName) {
  FakePkgConfig fake("exit 1");
  // The key `Foo` is not matched, because the lookup uses `foo`; the default candidates are
  // queried instead.
  EXPECT_EQ(std::nullopt, pkgConfigGetVersion("Foo", "1.0", {}, false, {{"Foo", "libfoo"}}));
  EXPECT_EQ((Calls{"--modversion|foo-1.0", "--modversion|foo"}), fake.calls());
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
