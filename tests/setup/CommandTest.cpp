// The `corvane` command as a user runs it: exit statuses and messages.
#include <gtest/gtest.h>

#include "SetupTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::runCorvane;

// These rule texts close the refusal messages, so each starts with a space and is appended
// straight after words such as "namespace name".
const std::string kNameRule = " (ASCII letters, digits and \"_\", starting with a letter)";
// Looser than the package version rule below: "2.0a" and "02.0" pass here as namespace versions,
// while "../2.0" fails on its leading dot and its slash.
const std::string kVersionRule =
    " (ASCII letters, digits, \"_\", \".\", \"-\" and \"+\", not starting with \".\")";
// Splitting at "-" shows why names fail: "a--b" has an empty word in the middle, "gi-" ends in
// one, and in "gi-2" the second word has no letter. "x11-b" passes because both of its words have
// one.
const std::string kPackageRule =
    " (words of letters and digits, each with a letter, joined by \"-\")";
// "2.01" fails on the leading zero of its second number, "1..2" on an empty number and
// "1234567890" on its tenth digit. A lone "0" is accepted.
const std::string kPackageVersionRule =
    " (numbers of up to nine digits, without leading zeros, joined by \".\")";
const std::string kModuleRule =
    " (components joined by \".\", each an upper-case letter followed by letters, digits, \"_\" "
    "and \"'\")";

// A malformed command line and the one line it is refused with.
struct UsageCase {
  std::vector<std::string> args;
  // Held without the " (try corvane --help)" ending and the line feed, which the test adds to
  // whatever stands here.
  std::string message;
};

// Refusals over missing, unknown or surplus words and over malformed arguments. A case should have
// a single fault, since the whole message is compared and a second fault could be the one
// reported. --extra-overrides takes two values, a label and a file, so "tag" alone is refused.
std::vector<UsageCase> commandCases() {
  // The expected messages show how odd input is quoted: a line feed becomes \n, which keeps the
  // message on one line, and the stray byte 0xFF and the escape character become \xFF and \x1B,
  // while valid UTF-8 such as é and an inner quotation mark are printed unchanged.
  return {
      {{}, "corvane: no command given"},
      {{"frobnicate"}, "corvane: unknown command \"frobnicate\""},
      {{"generate", "GLib"}, "corvane: generate: expects NAMESPACE and VERSION"},
      {{"generate", "GLib", "2.0", "extra"}, "corvane: generate: unexpected argument \"extra\""},
      {{"generate", "GLib", "2.0", "--bogus\nline"},
       "corvane: generate: unknown option \"--bogus\\nline\""},
      {{"generate", "GLib", "2.0", "--overrides"},
       "corvane: generate: option --overrides needs a value"},
      {{"generate", "GLib", "2.0", "--extra-overrides", "tag"},
       "corvane: generate: option --extra-overrides needs a value"},
      {{"dry-run", "GLib", "2.0", "-o", "out"}, "corvane: dry-run: unknown option \"-o\""},
      {{"configure-binding", "GLib", "2.0"},
       "corvane: configure-binding: --module-list FILE is required"},
      {{"compat-modules", "A.B"}, "corvane: compat-modules: --provider PACKAGE is required"},
      {{"setup-hs", "x"}, "corvane: setup-hs: unexpected argument \"x\""},
      // Positional arguments that cannot name a namespace and version.
      {{"generate", "GLib", ""}, "corvane: generate: \"\" is not a valid version" + kVersionRule},
      {{"generate", "GLib", "../2.0"},
       "corvane: generate: \"../2.0\" is not a valid version" + kVersionRule},
      {{"generate", "", "1.0"},
       "corvane: generate: \"\" is not a valid namespace name" + kNameRule},
      {{"dry-run", "Foo/Bar", "1.0"},
       "corvane: dry-run: \"Foo/Bar\" is not a valid namespace name" + kNameRule},
      {{"dry-run", "Foo.Bar", "1.0"},
       "corvane: dry-run: \"Foo.Bar\" is not a valid namespace name" + kNameRule},
      {{"dry-run", "Caf\xC3\xA9\xFF\x1B[2J", "1.0"},
       "corvane: dry-run: \"Caf\xC3\xA9\\xFF\\x1B[2J\" is not a valid namespace name" + kNameRule},
      {{"configure-binding", "GLib", "2.0", "--module-list", ""},
       "corvane: configure-binding: option --module-list needs a file name"},
      // The provider is written into an import and a link of every module.
      {{"compat-modules", "--provider", "", "A"},
       "corvane: compat-modules: --provider: \"\" is not a valid package name" + kPackageRule},
      {{"compat-modules", "--provider", "evil\" Prelude", "A"},
       "corvane: compat-modules: --provider: \"evil\" Prelude\" is not a valid package name" +
           kPackageRule},
      {{"compat-modules", "--provider", "a--b", "A"},
       "corvane: compat-modules: --provider: \"a--b\" is not a valid package name" + kPackageRule},
      {{"compat-modules", "--provider", "gi-2", "A"},
       "corvane: compat-modules: --provider: \"gi-2\" is not a valid package name" + kPackageRule},
      {{"compat-modules", "--provider", "pkg\n-}", "A"},
       "corvane: compat-modules: --provider: \"pkg\\n-}\" is not a valid package name" +
           kPackageRule},
      // A namespace the configuration module's name cannot start with.
      {{"dry-run", "_Under", "1.0"},
       "corvane: dry-run: \"_Under\" is not a valid namespace name" + kNameRule},
      {{"generate", "9Nine", "1.0"},
       "corvane: generate: \"9Nine\" is not a valid namespace name" + kNameRule},
  };
}

// Refusals over option values and module names. A bad package version is reported under
// --package-version when it was typed there; one taken over from the namespace is called "the
// version" and comes with advice to give the option.
std::vector<UsageCase> optionCases() {
  // Two rows lean on argument order: "--" ends the options, so the empty word after it is read as
  // a module name, and "Good" stands before "../Evil" so that a command which wrote names as it
  // went would leave a file behind.
  return {
      // The package's name and version go into links in string literals.
      {{"generate", "GObject", "2.0", "--package", "a\"b"},
       "corvane: generate: --package: \"a\"b\" is not a valid package name" + kPackageRule},
      {{"dry-run", "GObject", "2.0", "--package", ""},
       "corvane: dry-run: --package: \"\" is not a valid package name" + kPackageRule},
      {{"configure-binding", "GLib", "2.0", "--module-list", "l", "--package", "gi-"},
       "corvane: configure-binding: --package: \"gi-\" is not a valid package name" + kPackageRule},
      {{"generate", "GObject", "2.0", "--package-version", "1\"#"},
       "corvane: generate: --package-version: \"1\"#\" is not a valid package version" +
           kPackageVersionRule},
      {{"dry-run", "GLib", "2.0", "--package-version", ""},
       "corvane: dry-run: --package-version: \"\" is not a valid package version" +
           kPackageVersionRule},
      {{"dry-run", "GLib", "2.0", "--package-version", "2.01"},
       "corvane: dry-run: --package-version: \"2.01\" is not a valid package version" +
           kPackageVersionRule},
      {{"dry-run", "GLib", "2.0", "--package-version", "1..2"},
       "corvane: dry-run: --package-version: \"1..2\" is not a valid package version" +
           kPackageVersionRule},
      {{"dry-run", "GLib", "2.0", "--package-version", "1234567890"},
       "corvane: dry-run: --package-version: \"1234567890\" is not a valid package version" +
           kPackageVersionRule},
      // The package takes the namespace's version when no option gives one.
      {{"dry-run", "GLib", "2.0a"},
       "corvane: dry-run: the version \"2.0a\" is not a valid package version" +
           kPackageVersionRule + ": give one with --package-version"},
      {{"generate", "GLib", "02.0"},
       "corvane: generate: the version \"02.0\" is not a valid package version" +
           kPackageVersionRule + ": give one with --package-version"},
      // Empty names of files and directories would mean the current
      // directory, or no file at all.
      {{"generate", "GLib", "2.0", "-o", ""},
       "corvane: generate: option -o needs a directory name"},
      {{"configure-binding", "GLib", "2.0", "--module-list", "l", "--output", ""},
       "corvane: configure-binding: option --output needs a directory name"},
      {{"compat-modules", "--provider", "p", "-o", "", "A"},
       "corvane: compat-modules: option -o needs a directory name"},
      {{"dry-run", "GLib", "2.0", "--overrides", ""},
       "corvane: dry-run: option --overrides needs a file name"},
      {{"dry-run", "GLib", "2.0", "--extra-overrides", "tag", ""},
       "corvane: dry-run: option --extra-overrides needs a file name"},
      // Module names of compatibility modules, all checked before any is
      // written.
      {{"compat-modules", "--provider", "p", "Good", "../Evil"},
       "corvane: compat-modules: \"../Evil\" is not a valid module name" + kModuleRule},
      {{"compat-modules", "--provider", "p", "--", ""},
       "corvane: compat-modules: \"\" is not a valid module name" + kModuleRule},
      {{"compat-modules", "--provider", "p", "A..B"},
       "corvane: compat-modules: \"A..B\" is not a valid module name" + kModuleRule},
      {{"compat-modules", "--provider", "p", "A.b"},
       "corvane: compat-modules: \"A.b\" is not a valid module name" + kModuleRule},
  };
}

// Runs both lists of refused command lines, then some accepted names and versions near the same
// limits, so that a check grown too strict fails here as well as one grown too loose.
TEST(Command, UsageErrorsExitWithTwoAndOneLine) {
  std::vector<UsageCase> cases = commandCases();
  const std::vector<UsageCase> options = optionCases();
  cases.insert(cases.end(), options.begin(), options.end());
  // One directory serves the whole test, so a file left by one refused command also fails the
  // cases after it.
  test::TempDir dir;
  for (const UsageCase& c : cases) {
    SCOPED_TRACE(c.message);
    const auto r = runCorvane(c.args, dir.path(), dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.message + " (try corvane --help)\n");
    // Nothing is written.
    EXPECT_EQ(test::filesBelow(dir.path()), (std::vector<std::string>{"stderr.txt", "stdout.txt"}));
  }
  // Valid package names and versions pass.
  for (const std::string provider : {"gi-frob3", "base", "x11", "acme-glue-base"}) {
    SCOPED_TRACE(provider);
    // These runs write below "out" in the shared directory, so they have to follow the loop above,
    // which expects nothing there but the two captured output files.
    EXPECT_EQ(runCorvane({"compat-modules", "--provider", provider, "-o", "out", "A.B"}, dir.path(),
                         dir.path())
                  .status,
              0);
  }
  // Edges that must pass: the single number "0", a last number of exactly nine digits, and "10",
  // whose zero is not a leading one.
  for (const auto& [name, version] : std::vector<std::pair<std::string, std::string>>{
           {"gi-frob", "2.0"}, {"x11-b", "0"}, {"my-xlib2", "2.0.10.123456789"}}) {
    SCOPED_TRACE(name + " " + version);
    const auto r =
        runCorvane({"dry-run", "xlib", "2.0", "--package", name, "--package-version", version},
                   dir.path(), dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
  }
}

// A request for help wins over missing arguments: "generate --help" exits with 0 although generate
// otherwise expects NAMESPACE and VERSION.
TEST(Command, HelpOnEveryCommand) {
  test::TempDir dir;
  for (const std::string command :
       {"generate", "configure-binding", "dry-run", "compat-modules", "setup-hs"}) {
    SCOPED_TRACE(command);
    const auto r = runCorvane({command, "--help"}, dir.path(), dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("Usage: corvane " + command)) << r.out;
    EXPECT_EQ(r.err, "");
  }
  const auto r = runCorvane({"--help"}, dir.path(), dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("Usage: corvane COMMAND")) << r.out;
}

TEST(Command, FatalErrorsExitWithOne) {
  test::TempDir dir;
  dir.write("bad.overrides", "namespace GLib\nfrobnicate\n");
  struct Case {
    std::vector<std::string> args;
    // The complete standard error, final line feed included; unlike a usage error it carries no
    // hint to try --help.
    std::string err;
  } cases[] = {
      {{"generate", "GLib", "2.0", "--overrides", "bad.overrides", "-o", "out"},
       "Error when parsing overrides file \"bad.overrides\":Could not understand "
       "\"frobnicate\".\n"},
      {{"dry-run", "GLib", "2.0", "--extra-overrides", "my label", "bad.overrides"},
       "Error when parsing overrides file \"my label\":Could not understand \"frobnicate\".\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const auto r = runCorvane(c.args, dir.path(), dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    // The overrides are parsed before output starts, so a failed generate leaves not even the
    // directory named by -o.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));
  }
  // The name and version pass the syntax checks, so the failure comes from looking for the
  // namespace, hence 1 and not 2.
  const auto missing = runCorvane({"dry-run", "NoSuchNamespace", "1.0"}, dir.path(), dir.path());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("NoSuchNamespace-1.0"), std::string::npos) << missing.err;
  // A namespace version that is no package version is read when the
  // package's version is given.
  const auto given = runCorvane({"dry-run", "No_Such", "1.0a", "--package-version", "1.0"},
                                dir.path(), dir.path());
  // With "1.0a" alone this would be a usage error with status 2; status 1 shows that the run got
  // as far as looking for No_Such-1.0a.
  EXPECT_EQ(given.status, 1);
  EXPECT_NE(given.err.find("No_Such-1.0a"), std::string::npos) << given.err;
}

TEST(Command, GenerateWritesTheBindings) {
  test::TempDir dir;
  dir.write("GLib.overrides", "namespace GLib\nignore random_int\n");
  const auto r =
      runCorvane({"generate", "GLib", "2.0", "--overrides", "GLib.overrides", "-o", "out"},
                 dir.path(), dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  // GLib's sources are read (lib/load/cfacts/libraries): nothing to say.
  EXPECT_EQ(r.err, "");
  const std::string config = readFileBytes(dir.path() / "out/GI/GLib/Config.hs");
  // Config.hs keeps the overrides text as a Haskell list with one string per line, the first after
  // " [ " and the next after " , ".
  EXPECT_NE(config.find(" [ \"namespace GLib\"\n , \"ignore random_int\"]\n"), std::string::npos)
      << config;
  const std::string top = readFileBytes(dir.path() / "out/GI/GLib.hs");
  // The note about unread C sources mentions docs/ckeeps.md, so its absence shows that the top
  // module carries no such note. Failure output is cut to 400 characters to stay readable.
  EXPECT_EQ(top.find("ckeeps"), std::string::npos) << top.substr(0, 400);
}

// A namespace whose C library's sources are not read says so, in one line
// of standard error and in its top module's documentation, and the run
// still succeeds.
TEST(Command, ANamespaceWhoseLibraryIsNotReadSaysSo) {
  test::TempDir dir;
  // The namespace is made up and compiled on the spot: it borrows GLib's shared library and
  // g_main_depth under another name. The returned environment has to be passed on to runCorvane so
  // that it can find Unread-1.0.
  const auto [compiled, env] = test::compiledGir(
      dir, "Unread-1.0",
      std::string(test::kGirHeader) +
          "<namespace name=\"Unread\" version=\"1.0\" shared-library=\"libglib-2.0.so.0\" "
          "c:identifier-prefixes=\"G\" c:symbol-prefixes=\"g\">"
          "<function name=\"main_depth\" c:identifier=\"g_main_depth\">"
          "<return-value transfer-ownership=\"none\"><type name=\"gint\" c:type=\"gint\"/>"
          "</return-value></function></namespace></repository>");
  ASSERT_EQ(compiled.status, 0) << compiled.err;
  const auto r =
      runCorvane({"generate", "Unread", "1.0", "-o", "out"}, dir.path(), dir.path(), env);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "Unread 1.0: the sources of its C library are not read (docs/ckeeps.md): what C keeps "
            "of the memory a wrapper lends it follows the GIR alone.\n");
  const std::string top = readFileBytes(dir.path() / "out/GI/Unread.hs");
  // In the module the path is written docs\/ckeeps.md, because Haddock reads a bare slash as the
  // start of emphasis; the message on standard error has it plain.
  EXPECT_NE(top.find("-- Maintainer : corvane maintainers\n-- \n-- The sources of the C library "
                     "of Unread 1.0 are not read to check what C keeps past a call (see "
                     "@docs\\/ckeeps.md@"),
            std::string::npos)
      << top.substr(0, 600);
}

// Documentation text that a comment and a processing instruction split
// reaches the generated Haddock whole.
TEST(Command, DocumentationSplitByCommentsReachesTheHaddockWhole) {
  test::TempDir dir;
  // The documentation comes in three pieces of text, "Counts the ", "loops run" and " at once.",
  // around the comment and the processing instruction. Their own spaces have to survive, or the
  // joined sentence would differ from the one searched for.
  const auto [compiled, env] = test::compiledGir(
      dir, "Split-1.0",
      std::string(test::kGirHeader) +
          "<namespace name=\"Split\" version=\"1.0\" shared-library=\"libglib-2.0.so.0\" "
          "c:identifier-prefixes=\"G\" c:symbol-prefixes=\"g\">"
          "<function name=\"main_depth\" c:identifier=\"g_main_depth\">"
          "<doc>Counts the <!-- a note -->loops run<?note?> at once.</doc>"
          "<return-value transfer-ownership=\"none\"><type name=\"gint\" c:type=\"gint\"/>"
          "</return-value></function></namespace></repository>");
  ASSERT_EQ(compiled.status, 0) << compiled.err;
  const auto r = runCorvane({"generate", "Split", "1.0", "-o", "out"}, dir.path(), dir.path(), env);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string functions = readFileBytes(dir.path() / "out/GI/Split/Functions.hs");
  EXPECT_NE(functions.find("Counts the loops run at once."), std::string::npos) << functions;
}

TEST(Command, DryRunListsModulesAndDependencies) {
  test::TempDir dir;
  const auto r = runCorvane({"dry-run", "Gtk", "3.0"}, dir.path(), dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out.starts_with("Modules:\nGI.Gtk.Config\nGI.Gtk\n")) << r.out;
  EXPECT_NE(r.out.find("\nDependencies:\n"), std::string::npos) << r.out;
  // The two files hold the captured output of the run itself, so the list shows that a dry run
  // writes no modules.
  EXPECT_TRUE(test::filesBelow(dir.path()) ==
              (std::vector<std::string>{"stderr.txt", "stdout.txt"}));
}

TEST(Command, ConfigureBindingWritesTheModuleList) {
  test::TempDir dir;
  // Options come first and "--" closes them, so GLib and 2.0 are read as positional arguments.
  // Without --output the files land in the working directory.
  const auto r = runCorvane({"configure-binding", "--module-list", "list.txt", "--", "GLib", "2.0"},
                            dir.path(), dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string list = readFileBytes(dir.path() / "list.txt");
  EXPECT_TRUE(list.starts_with("GI.GLib.Config\nGI.GLib\n")) << list;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "GI/GLib/Config.hs"));
}

TEST(Command, SetupHsPrintsTheTemplate) {
  test::TempDir dir;
  const auto r = runCorvane({"setup-hs"}, dir.path(), dir.path());
  EXPECT_EQ(r.status, 0);
  // Compared with the template in the source tree, so the expected text is not repeated in this
  // test.
  EXPECT_EQ(r.out,
            readFileBytes(std::filesystem::path(CORVANE_SOURCE_DIR) / "tools/corvane/Setup.hs"));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
