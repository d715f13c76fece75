// The `corvane` command against file-system tricks and failing streams:
// links in the output tree, inputs that are not regular files, a full
// standard output, a module list that cannot be written, running out of
// memory; and what a run that is not verbose writes to standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "SetupTestUtil.h"
#include "setup/CompatModules.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

namespace fs = std::filesystem;
using test::runCorvane;

// The smallest installed namespace, with no includes: generating it is
// quick.
const std::vector<std::string> kSmall = {"xlib", "2.0"};

std::vector<std::string> with(std::vector<std::string> head, const std::vector<std::string>& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

TEST(CommandFiles, NothingIsWrittenThroughALinkInTheOutputTree) {
  test::TempDir dir;
  const fs::path elsewhere = dir.path() / "elsewhere";
  fs::create_directories(elsewhere / "xlib");
  fs::create_directories(dir.path() / "out");
  fs::create_directory_symlink(elsewhere, dir.path() / "out" / "GI");
  const std::string expected =
      "Cannot write “out/GI/Xlib/Callbacks.hs”: “out/GI” is a symbolic link, "
      "and nothing is written through a link below the output directory\n";
  for (const std::string command : {"generate", "configure-binding"}) {
    SCOPED_TRACE(command);
    auto args = with({command}, kSmall);
    args.insert(args.end(), {"-o", "out", "--module-list", "list.txt"});
    if (command == "generate") args.resize(args.size() - 2);
    const auto r = runCorvane(args, dir.path(), dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, expected);
    EXPECT_FALSE(fs::exists(dir.path() / "list.txt"));
  }
  // A module directory that is a link, and a module file that is one.
  fs::remove(dir.path() / "out" / "GI");
  fs::create_directories(dir.path() / "out" / "GI");
  fs::create_directory_symlink(elsewhere / "xlib", dir.path() / "out" / "GI" / "Xlib");
  auto r = runCorvane(with({"generate"}, with(kSmall, {"-o", "out"})), dir.path(), dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("“out/GI/Xlib” is a symbolic link"), std::string::npos) << r.err;
  fs::remove(dir.path() / "out" / "GI" / "Xlib");
  const fs::path victim = dir.write("victim.hs", "keep");
  fs::create_symlink(victim, dir.path() / "out" / "GI" / "Xlib.hs");
  fs::create_symlink(victim, dir.path() / "list.txt");
  r = runCorvane(with({"configure-binding", "--module-list", "list.txt", "-o", "out"}, kSmall),
                 dir.path(), dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(readFileBytes(victim), "keep");
  EXPECT_FALSE(fs::is_symlink(dir.path() / "out" / "GI" / "Xlib.hs"));
  EXPECT_FALSE(fs::is_symlink(dir.path() / "list.txt"));
  EXPECT_TRUE(readFileBytes(dir.path() / "list.txt").starts_with("GI.Xlib.Config\nGI.Xlib\n"));
  EXPECT_TRUE(fs::is_empty(elsewhere / "xlib"));

  // Compatibility modules below a linked directory.
  fs::create_directories(dir.path() / "compat");
  fs::create_directory_symlink(elsewhere, dir.path() / "compat" / "A");
  r = runCorvane({"compat-modules", "--provider", "p", "-o", "compat", "A.B"}, dir.path(),
                 dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("“compat/A” is a symbolic link"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_empty(elsewhere / "xlib"));
  EXPECT_EQ(test::filesBelow(elsewhere), std::vector<std::string>{});
}

TEST(CommandFiles, AModuleListThatCannotBeWrittenFailsBeforeTheGeneration) {
  test::TempDir dir;
  const auto r = runCorvane(
      with({"configure-binding", "--module-list", "missing/list.txt", "-o", "out"}, kSmall),
      dir.path(), dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "Cannot write the module list “missing/list.txt” (--module-list): No such file or "
            "directory\n");
  EXPECT_FALSE(fs::exists(dir.path() / "out"));
  fs::create_directories(dir.path() / "adir");
  const auto onDirectory =
      runCorvane(with({"configure-binding", "--module-list", "adir", "-o", "out"}, kSmall),
                 dir.path(), dir.path());
  EXPECT_EQ(onDirectory.status, 1);
  EXPECT_EQ(onDirectory.err,
            "Cannot write the module list “adir” (--module-list): Is a directory\n");
  EXPECT_FALSE(fs::exists(dir.path() / "out"));
}

TEST(CommandFiles, InputsThatAreNotRegularFilesAreRefusedWithoutBlocking) {
  test::TempDir dir;
  ASSERT_EQ(0, mkfifo((dir.path() / "fifo").c_str(), 0600));
  dir.write("includes-zero.overrides", "include /dev/zero\n");
  fs::create_directories(dir.path() / "gir");
  fs::create_symlink(dir.path() / "fifo", dir.path() / "gir" / "Fifo-1.0.gir");
  const std::string notRegular = ": openBinaryFile: inappropriate type (not a regular file)\n";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {with({"dry-run"}, with(kSmall, {"--overrides", "/dev/zero"})), "/dev/zero" + notRegular},
      {with({"dry-run"}, with(kSmall, {"--overrides", "fifo"})), "fifo" + notRegular},
      {with({"dry-run"}, with(kSmall, {"--extra-overrides", "t", "fifo"})), "fifo" + notRegular},
      {with({"dry-run"}, with(kSmall, {"--overrides", "includes-zero.overrides"})),
       "/dev/zero" + notRegular},
      {{"dry-run", "Fifo", "1.0"}, (dir.path() / "gir" / "Fifo-1.0.gir").string() + notRegular},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const auto r = test::runCorvane(c.args, dir.path(), dir.path(),
                                    {{"CORVANE_GIR_SEARCH_PATH", (dir.path() / "gir").string()}});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
  }
}

// Standard output on a device that takes nothing.
void fullStandardOutput() {
  const int fd = open("/dev/full", O_WRONLY);
  if (fd < 0 || dup2(fd, 1) < 0) _exit(127);
}

TEST(CommandFiles, AFullStandardOutputFailsTheRun) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  test::TempDir dir;
  for (const std::vector<std::string>& args : {std::vector<std::string>{"setup-hs"},
                                               {"--help"},
                                               {"dry-run", "--help"},
                                               with({"dry-run"}, kSmall)}) {
    SCOPED_TRACE(args.front());
    const auto r = runCorvane(args, dir.path(), dir.path(), {}, fullStandardOutput);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Cannot write to standard output: No space left on device\n");
  }
  // Progress lines of a verbose run, written as they come.
  const auto r = runCorvane(with({"generate", "--verbose", "-o", "out"}, kSmall), dir.path(),
                            dir.path(), {}, fullStandardOutput);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("standard output"), std::string::npos) << r.err;
}

// What `generate` says of a namespace whose C library's sources are not
// read (docs/ckeeps.md), the one line it writes without --verbose.
std::string unreadLine(const std::string& ns) {
  return ns +
         " 1.0: the sources of its C library are not read (docs/ckeeps.md): what C keeps of the "
         "memory a wrapper lends it follows the GIR alone.\n";
}

// Without --verbose only fatal errors, and the line of a library not read,
// reach standard error: not the warning for a get-type function that
// nothing exports (Debian's DBus typelib names one). A namespace none of
// whose shared libraries loads is one: a run would bind none of its
// functions, in silence.
TEST(CommandFiles, OnlyVerboseRunsWriteWarnings) {
  test::TempDir dir;
  const auto [compiled, env] = test::compiledGir(
      dir, "Nolib-1.0",
      std::string(test::kGirHeader) +
          "<namespace name=\"Nolib\" version=\"1.0\" "
          "shared-library=\"libcorvane-no-such-library.so.0\" c:identifier-prefixes=\"Nolib\" "
          "c:symbol-prefixes=\"nolib\"><function name=\"frob\" c:identifier=\"nolib_frob\">"
          "<return-value transfer-ownership=\"none\"><type name=\"gint\" c:type=\"gint\"/>"
          "</return-value></function></namespace></repository>");
  ASSERT_EQ(compiled.status, 0) << compiled.err;
  auto r = runCorvane({"generate", "Nolib", "1.0", "-o", "out"}, dir.path(), dir.path(), env);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "No shared library of the “Nolib-1.0” typelib loads, so none of its functions could "
            "be bound: \"libcorvane-no-such-library.so.0\": libcorvane-no-such-library.so.0: "
            "cannot open shared object file: No such file or directory\n");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));

  r = runCorvane({"dry-run", "DBus", "1.0"}, dir.path(), dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  r = runCorvane({"generate", "DBus", "1.0", "-o", "out", "--verbose"}, dir.path(), dir.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.err.find("dbus_connection_get_type"), std::string::npos) << r.err;
}

// An interface whose get-type function gives a class's type: asked for
// the prerequisites of such a type, GLib complains on standard error.
TEST(CommandFiles, AnInterfaceOfAClassTypeMakesNoNoise) {
  test::TempDir dir;
  const auto [compiled, env] = test::compiledGir(
      dir, "Misfit-1.0",
      std::string(test::kGirHeader) +
          "<include name=\"GObject\" version=\"2.0\"/>"
          "<namespace name=\"Misfit\" version=\"1.0\" shared-library=\"libgobject-2.0.so.0\" "
          "c:identifier-prefixes=\"Misfit\" c:symbol-prefixes=\"misfit\">"
          "<interface name=\"Iface\" c:type=\"MisfitIface\" glib:type-name=\"GObject\" "
          "glib:get-type=\"g_object_get_type\"/></namespace></repository>");
  ASSERT_EQ(compiled.status, 0) << compiled.err;
  auto r = runCorvane({"generate", "Misfit", "1.0", "-o", "out"}, dir.path(), dir.path(), env);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, unreadLine("Misfit"));
  EXPECT_TRUE(fs::exists(dir.path() / "out/GI/Misfit/Interfaces/Iface.hs"));
  r = runCorvane({"generate", "Misfit", "1.0", "-o", "out", "--verbose"}, dir.path(), dir.path(),
                 env);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err.find("CRITICAL"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("“g_object_get_type” of the interface “Misfit.Iface” gives the type "
                       "“GObject”, which is not an interface"),
            std::string::npos)
      << r.err;
}

// A signal that ends a run takes its pending temporary files with it, and
// the run ends as that signal's default action ends it. The signal comes
// from a "pkg-config" that the overrides' condition runs: by then the
// module list's temporary file is made, and the run cannot go on before
// the signal has arrived.
TEST(CommandFiles, ASignalRemovesTheTemporaryFiles) {
  test::TempDir dir;
  dir.write("asks.overrides", "if pkg-config-version foo >= 1.0\nendif\n");
  const fs::path bin = dir.path() / "bin";
  for (const int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    dir.write("bin/pkg-config", "#!/bin/sh\nkill -" + std::to_string(sig) + " $PPID\necho 1.0\n");
    fs::permissions(bin / "pkg-config", fs::perms::owner_all);
    const auto r =
        runCorvane(with({"configure-binding", "--module-list", "list.txt", "-o", "out",
                         "--overrides", "asks.overrides"},
                        kSmall),
                   dir.path(), dir.path(), {{"PATH", bin.string() + ":/usr/bin:/bin"}}, [] {
                     // Whatever the test runner ignores, the command sees the signals.
                     signal(SIGINT, SIG_DFL);
                     signal(SIGTERM, SIG_DFL);
                   });
    EXPECT_EQ(r.signal, sig) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(
        test::filesBelow(dir.path()),
        (std::vector<std::string>{"asks.overrides", "bin/pkg-config", "stderr.txt", "stdout.txt"}));
  }
}

// Every name the file system takes can be written, although the temporary
// name made from it is longer; a name it refuses is blamed on the file.
TEST(CommandFiles, NamesUpToTheDirectorysLimitCanBeWritten) {
  test::TempDir dir;
  const long limit = pathconf(dir.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 20);
  const auto module = [](long fileNameBytes) {
    return "M" + std::string(static_cast<std::size_t>(fileNameBytes) - 4, 'x');
  };
  for (const long bytes : {limit - 17, limit - 1, limit}) {
    SCOPED_TRACE(bytes);
    const auto r = runCorvane({"compat-modules", "--provider", "p", "-o", "out", module(bytes)},
                              dir.path(), dir.path());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFileBytes(dir.path() / "out" / (module(bytes) + ".hs")),
              compatModuleText("p", module(bytes)));
  }
  const auto r = runCorvane({"compat-modules", "--provider", "p", "-o", "out", module(limit + 1)},
                            dir.path(), dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Cannot write “out/" + module(limit + 1) + ".hs”: File name too long\n");
  EXPECT_EQ(test::filesBelow(dir.path() / "out").size(), 3u);
}

// Messages about the output directory and the namespace say what is wrong
// in a line of reasonable length.
TEST(CommandFiles, MessagesNameTheFaultBriefly) {
  test::TempDir dir;
  fs::create_symlink("nowhere", dir.path() / "dangling");
  for (const std::string out : {"dangling", "dangling/below"}) {
    SCOPED_TRACE(out);
    const auto r =
        runCorvane(with({"generate"}, with(kSmall, {"-o", out})), dir.path(), dir.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Cannot create the directory “" + out +
                         "”: “dangling” is a symbolic link to “nowhere”, which does not exist\n");
    EXPECT_FALSE(fs::exists(dir.path() / "nowhere"));
  }
  // A valid namespace name of 100 kB, cut as every input text is.
  const std::string huge(100000, 'N');
  const auto r = runCorvane({"dry-run", huge, "1.0"}, dir.path(), dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(
      r.err.starts_with("Did not find a GI repository for " + huge.substr(0, 300) + "…-1.0 in "))
      << r.err.substr(0, 400);
  EXPECT_LT(r.err.size(), 2000u);
}

// AddressSanitizer reserves far more address space than any limit leaves,
// and its allocator ends the process on a failed allocation instead of
// throwing; this runs in the other builds only.
#if defined(__SANITIZE_ADDRESS__)
#define CORVANE_NO_MEMORY_LIMITS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVANE_NO_MEMORY_LIMITS 1
#endif
#endif

TEST(CommandFiles, RunningOutOfMemorySaysWhatWasBeingRead) {
#ifdef CORVANE_NO_MEMORY_LIMITS
  GTEST_SKIP() << "address space limits do not apply under AddressSanitizer";
#endif
  test::TempDir dir;
  // 1 GiB that takes no disk space, read under a limit of half that.
  fs::create_directories(dir.path() / "gir");
  const fs::path big = dir.path() / "gir" / "Big-1.0.gir";
  {
    const int fd = open(big.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, ftruncate(fd, off_t{1} << 30));
    close(fd);
  }
  const auto limitMemory = [] {
    rlimit limit{rlim_t{512} << 20, rlim_t{512} << 20};
    setrlimit(RLIMIT_AS, &limit);
  };
  const auto r =
      runCorvane({"dry-run", "Big", "1.0"}, dir.path(), dir.path(),
                 {{"CORVANE_GIR_SEARCH_PATH", (dir.path() / "gir").string()}}, limitMemory);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "out of memory while reading “" + big.string() + "”\n");
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
