// Reading only regular files, and writing files through a temporary name
// without ever following a link below the output directory.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "TestUtil.h"
#include "base/Files.h"
#include "base/Text.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

namespace fs = std::filesystem;

// Every entry below `dir` (links not followed), relative, sorted; a
// leftover temporary file shows up here.
std::vector<std::string> entriesBelow(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    out.push_back(fs::relative(e.path(), dir).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Files of the process may not grow beyond `bytes` for a scope: a write past
// that fails (EFBIG) as a full device would, for root as for anyone.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

TEST(ReadRegularFile, ReadsRegularFilesAndRefusesEverythingElseWithoutBlocking) {
  test::TempDir dir;
  const fs::path file = dir.write("f.txt", "content");
  fs::create_symlink(file, dir.path() / "link.txt");
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));
  fs::create_symlink(fifo, dir.path() / "fifo-link");
  EXPECT_EQ("content", readRegularFile(file).view());
  EXPECT_EQ("content", readRegularFile(dir.path() / "link.txt").view());
  EXPECT_EQ("", readRegularFile(dir.write("empty", "")).view());
  // A file of /proc reports no size and still has content.
  EXPECT_NE(std::string::npos, readRegularFile("/proc/self/status").view().find("Pid:"));

  const std::string d = dir.path().string();
  const std::pair<fs::path, std::string> refused[] = {
      {fifo, fifo.string() + ": openBinaryFile: inappropriate type (not a regular file)"},
      {dir.path() / "fifo-link",
       d + "/fifo-link: openBinaryFile: inappropriate type (not a regular file)"},
      {"/dev/zero", "/dev/zero: openBinaryFile: inappropriate type (not a regular file)"},
      {dir.path(), d + ": openBinaryFile: inappropriate type (is a directory)"},
      {dir.path() / "missing", d + "/missing: openBinaryFile: No such file or directory"},
      {dir.path() / "bad\x1b[2Jname",
       d + "/bad\\x1B[2Jname: openBinaryFile: No such file or directory"},
  };
  for (const auto& [path, message] : refused) {
    SCOPED_TRACE(path);
    EXPECT_EQ(message, test::fatalMessage([&p = path] { readRegularFile(p); }));
  }
}

TEST(WriteFile, ReplacesTheFileAndALinkAtItsPathWithoutFollowingIt) {
  test::TempDir dir;
  const fs::path victim = dir.write("victim.txt", "keep");
  const fs::path out = dir.path() / "out.txt";
  fs::create_symlink(victim, out);
  utf8WriteFile(out, "new");
  EXPECT_FALSE(fs::is_symlink(out));
  EXPECT_EQ("new", readFileBytes(out));
  EXPECT_EQ("keep", readFileBytes(victim));
  utf8WriteFile(out, "");
  EXPECT_EQ(0u, fs::file_size(out));
  EXPECT_EQ((std::vector<std::string>{"out.txt", "victim.txt"}), entriesBelow(dir.path()));
}

TEST(WriteFile, AFailedWriteLeavesTheOldFileAndNamesTheReason) {
  test::TempDir dir;
  const fs::path file = dir.write("list.txt", "old content\n");
  dir.write("GI/Gtk.hs", "old module\n");
  const std::string big(4096, 'x');
  {
    const FileSizeLimit limit(1000);
    EXPECT_EQ("Cannot write “" + file.string() + "”: File too large",
              test::fatalMessage([&] { utf8WriteFile(file, big); }));
    OutputTree tree(dir.path());
    EXPECT_EQ("Cannot write “" + dir.path().string() + "/GI/Gtk.hs”: File too large",
              test::fatalMessage([&] { tree.write("GI/Gtk.hs", big); }));
  }
  EXPECT_EQ("old content\n", readFileBytes(file));
  EXPECT_EQ("old module\n", readFileBytes(dir.path() / "GI/Gtk.hs"));
  // No temporary file is left behind.
  EXPECT_EQ((std::vector<std::string>{"GI", "GI/Gtk.hs", "list.txt"}), entriesBelow(dir.path()));

  const fs::path missing = dir.path() / "no" / "such.txt";
  EXPECT_EQ("Cannot write “" + missing.string() + "”: No such file or directory",
            test::fatalMessage([&] { utf8WriteFile(missing, "x"); }));
  EXPECT_EQ("Cannot write “" + dir.path().string() + "/GI”: Is a directory",
            test::fatalMessage([&] { utf8WriteFile(dir.path() / "GI", "x"); }));
  // A file can be refused before anything is written to it.
  EXPECT_EQ("Cannot write the list (--list): No such file or directory",
            test::fatalMessage([&] { PendingFile(missing, "the list (--list)"); }));
}

TEST(OutputTree, CreatesDirectoriesAndNeverWritesThroughALinkBelowTheRoot) {
  test::TempDir dir;
  const fs::path elsewhere = dir.path() / "elsewhere";
  fs::create_directories(elsewhere);
  const fs::path root = dir.path() / "out";
  {
    OutputTree tree(root);
    tree.write("GI/Gtk/Objects/Window.hs", "w");
    tree.write("GI/Gtk.hs", "g");
    tree.write("Top.hs", "t");
    EXPECT_EQ(root.string() + "/GI/Gtk.hs", tree.path("GI/Gtk.hs"));
  }
  EXPECT_EQ((std::vector<std::string>{"GI", "GI/Gtk", "GI/Gtk.hs", "GI/Gtk/Objects",
                                      "GI/Gtk/Objects/Window.hs", "Top.hs"}),
            entriesBelow(root));

  // A link for a directory, at any depth below the root, is refused.
  fs::remove_all(root / "GI");
  fs::create_directory_symlink(elsewhere, root / "GI");
  EXPECT_EQ("Cannot write “" + root.string() + "/GI/Gtk.hs”: “" + root.string() +
                "/GI” is a symbolic link, and nothing is written through a link below the output "
                "directory",
            test::fatalMessage([&] { OutputTree(root).write("GI/Gtk.hs", "x"); }));
  fs::remove(root / "GI");
  fs::create_directories(root / "GI");
  fs::create_directory_symlink(elsewhere, root / "GI" / "Gtk");
  EXPECT_NE(std::string::npos, test::fatalMessage([&] {
                                 OutputTree(root).write("GI/Gtk/Objects/Window.hs", "x");
                               }).find("/GI/Gtk” is a symbolic link"));
  EXPECT_TRUE(entriesBelow(elsewhere).empty());

  // A link at a file's own path is replaced; the root itself may be a link.
  fs::remove(root / "GI" / "Gtk");
  const fs::path victim = dir.write("victim.hs", "keep");
  fs::create_symlink(victim, root / "GI" / "Gtk.hs");
  fs::create_directory_symlink(root, dir.path() / "root-link");
  OutputTree(dir.path() / "root-link").write("GI/Gtk.hs", "new");
  EXPECT_EQ("keep", readFileBytes(victim));
  EXPECT_FALSE(fs::is_symlink(root / "GI" / "Gtk.hs"));
  EXPECT_EQ("new", readFileBytes(root / "GI" / "Gtk.hs"));

  // A file where a directory belongs.
  dir.write("out/Plain", "file");
  EXPECT_EQ("Cannot write “" + root.string() + "/Plain/X.hs”: “" + root.string() +
                "/Plain”: Not a directory",
            test::fatalMessage([&] { OutputTree(root).write("Plain/X.hs", "x"); }));
}

// A process ended by a signal while files are pending: the handler removes
// every temporary file that has not been renamed into place, whatever its
// name's length, and the process ends by that signal. A signal ignored
// when the handlers are installed stays ignored.
TEST(PendingFile, ASignalRemovesEveryPendingTemporaryFile) {
  test::TempDir dir;
  const long limit = pathconf(dir.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 20);
  const std::string longName(static_cast<std::size_t>(limit), 'n');
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_IGN);
    removePendingFilesOnSignals();
    PendingFile first(dir.path() / "first.txt");
    PendingFile longest(dir.path() / longName);
    OutputTree tree(dir.path() / "out");
    tree.write("GI/Done.hs", "done");
    PendingFile nested(dir.path() / "out" / "GI" / "Pending.hs");
    raise(SIGHUP);
    raise(SIGTERM);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(pid, waitpid(pid, &status, 0));
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(SIGTERM, WTERMSIG(status));
  EXPECT_EQ((std::vector<std::string>{"out", "out/GI", "out/GI/Done.hs"}),
            entriesBelow(dir.path()));
}

// The temporary name of a file whose name is near the directory's limit is
// shortened to fit, and stays unique.
TEST(PendingFile, NamesUpToTheLimitCanBeWritten) {
  test::TempDir dir;
  const long limit = pathconf(dir.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(limit, 20);
  const std::string longest(static_cast<std::size_t>(limit), 'a');
  // Two-byte characters where the cut falls, and one name twice.
  std::string accented(static_cast<std::size_t>(limit) - 40, 'b');
  for (int i = 0; i < 20; ++i) accented += "\xC3\xA9";
  {
    PendingFile one(dir.path() / longest);
    PendingFile two(dir.path() / accented);
    PendingFile again(dir.path() / accented);
    one.commit("1");
    two.commit("2");
    again.commit("3");
  }
  EXPECT_EQ("1", readFileBytes(dir.path() / longest));
  EXPECT_EQ("3", readFileBytes(dir.path() / accented));
  EXPECT_EQ((std::vector<std::string>{longest, accented}), entriesBelow(dir.path()));
  const fs::path tooLong = dir.path() / (longest + "a");
  EXPECT_EQ("Cannot write “" + inputText(tooLong.string()) + "”: File name too long",
            test::fatalMessage([&] { utf8WriteFile(tooLong, "x"); }));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
