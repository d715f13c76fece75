#include "base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <new>
#include <system_error>

#include "base/Text.h"
#include "base/Util.h"

namespace corvane {

namespace {

// A path as messages show it, in quotes.
std::string quotedPath(std::string_view path) {
  return "“" + inputText(path) + "”";
}

// Why the directory `path` cannot be created when the system says that a
// file exists: a component of it that is a symbolic link to nothing, which
// the system counts as existing and the creation cannot follow. Empty when
// no component is one.
std::string danglingLinkIn(const std::filesystem::path& path) {
  std::filesystem::path prefix;
  for (const std::filesystem::path& part : path) {
    prefix /= part;
    struct stat st {};
    if (::lstat(prefix.c_str(), &st) != 0) return {};
    if (!S_ISLNK(st.st_mode) || ::stat(prefix.c_str(), &st) == 0 || errno != ENOENT) continue;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(prefix, ec);
    return quotedPath(prefix.native()) + " is a symbolic link to " +
           (ec ? std::string("a file") : quotedPath(target.native())) + ", which does not exist";
  }
  return {};
}

struct FdCloser {
  int fd;
  ~FdCloser() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// Reading.

FileBytes readRegularFile(const std::filesystem::path& path) {
  const auto fail = [&](const std::string& reason) {
    fatalError(inputText(path.native()) + ": openBinaryFile: " + reason);
  };
  // Without O_NONBLOCK, opening a FIFO waits for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) fail(std::strerror(errno));
  FdCloser closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) fail(std::strerror(errno));
  if (S_ISDIR(st.st_mode)) fail("inappropriate type (is a directory)");
  if (!S_ISREG(st.st_mode)) fail("inappropriate type (not a regular file)");
  return reportingOutOfMemory("reading " + quotedPath(path.native()), [&] {
    // One byte more than the file's size shows the end in the same pass.
    // Files that report no size (those of /proc) grow the buffer.
    std::size_t capacity = static_cast<std::size_t>(st.st_size) + 1;
    FileBytes bytes{std::unique_ptr<char[]>(new char[capacity]), 0};
    for (;;) {
      if (bytes.size == capacity) {
        capacity *= 2;
        std::unique_ptr<char[]> bigger(new char[capacity]);
        std::memcpy(bigger.get(), bytes.data.get(), bytes.size);
        bytes.data = std::move(bigger);
      }
      const ssize_t n = ::read(fd, bytes.data.get() + bytes.size, capacity - bytes.size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fatalError(inputText(path.native()) + ": hGetContents: " + std::strerror(errno));
      if (n == 0) return bytes;
      bytes.size += static_cast<std::size_t>(n);
    }
  });
}

// ---------------------------------------------------------------------------
// The temporary files not yet renamed into place.
//
// A signal handler can neither allocate nor take a lock, so the names are
// held in a table of fixed size whose slots change hands by atomic
// exchanges: a slot is taken, filled and then marked held; the handler
// marks every held slot as its own before it reads it, so that a slot is
// never refilled under it. Should more files than the table holds be
// pending at once (more threads writing than any run has), the others are
// written all the same, without the cleanup.

namespace {

enum SlotState : int { kFree, kFilling, kHeld, kRemoving };

struct PendingSlot {
  std::atomic<int> state{kFree};
  int dirFd = -1;
  const char* name = nullptr;
};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr std::size_t kPendingSlots = 256;
PendingSlot pendingSlots[kPendingSlots];

int holdPending(int dirFd, const char* name) {
  for (std::size_t i = 0; i < kPendingSlots; ++i) {
    PendingSlot& slot = pendingSlots[i];
    int expected = kFree;
    if (!slot.state.compare_exchange_strong(expected, kFilling, std::memory_order_acquire)) {
      continue;
    }
    slot.dirFd = dirFd;
    slot.name = name;
    slot.state.store(kHeld, std::memory_order_release);
    return static_cast<int>(i);
  }
  return -1;
}

void releasePending(int i) {
  if (i < 0) return;
  int expected = kHeld;
  if (pendingSlots[i].state.compare_exchange_strong(expected, kFree, std::memory_order_acq_rel)) {
    return;
  }
  // A signal handler on another thread has taken the slot, and ends the
  // process once it has removed the files: the name it reads must stay.
  for (;;) ::pause();
}

void onEndingSignal(int sig) {
  // The first signal removes the files and ends the process; one that
  // another thread receives meanwhile leaves that to it.
  static std::atomic_flag ending;
  if (ending.test_and_set()) return;
  const int savedErrno = errno;
  removePendingFiles();
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(sig, &action, nullptr);
  // Blocked while the handler runs, the signal arrives as it returns, and
  // its default action ends the process with the status that names it.
  ::raise(sig);
  errno = savedErrno;
}

}  // namespace

void removePendingFiles() noexcept {
  for (PendingSlot& slot : pendingSlots) {
    int expected = kHeld;
    if (slot.state.compare_exchange_strong(expected, kRemoving, std::memory_order_acquire)) {
      ::unlinkat(slot.dirFd, slot.name, 0);
    }
  }
}

void removePendingFilesOnSignals() {
  for (const int sig : {SIGHUP, SIGINT, SIGPIPE, SIGTERM}) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onEndingSignal;
    // The other ending signals wait until the files are removed.
    sigemptyset(&action.sa_mask);
    for (const int other : {SIGHUP, SIGINT, SIGPIPE, SIGTERM}) sigaddset(&action.sa_mask, other);
    ::sigaction(sig, &action, nullptr);
  }
}

// ---------------------------------------------------------------------------
// Replacing one file.

PendingFile::PendingFile(const std::filesystem::path& path, std::string what)
    : ownsDir_(true), name_(path.filename().native()), what_(std::move(what)) {
  if (what_.empty()) what_ = quotedPath(path.native());
  const std::filesystem::path dir = path.parent_path();
  if (name_.empty() || name_ == "." || name_ == "..") fail(EISDIR);
  dirFd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd_ < 0) fail(errno);
  try {
    createTemporary();
  } catch (...) {
    ::close(dirFd_);
    throw;
  }
}

PendingFile::PendingFile(int dirFd, std::string name, std::string what)
    : dirFd_(dirFd), name_(std::move(name)), what_(std::move(what)) {
  createTemporary();
}

void PendingFile::createTemporary() {
  // A directory in the file's place would only be found by the rename.
  struct stat st {};
  if (::fstatat(dirFd_, name_.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
    fail(EISDIR);
  }
  // Named after the file, hidden, and unique to this process: the counter is
  // shared by every generation and thread, so it counts atomically. The
  // suffix makes the uniqueness; the name before it is only for whoever
  // looks, and is cut where the whole would be too long for the directory.
  static std::atomic<unsigned long> counter = 0;
  std::size_t kept = name_.size();
  for (;;) {
    const std::string suffix =
        ".corvane-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    temp_ = "." + name_.substr(0, kept) + suffix;
    // Held before it exists, so that no moment leaves it unheld.
    slot_ = holdPending(dirFd_, temp_.c_str());
    fd_ =
        ::openat(dirFd_, temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    const int err = errno;
    releasePending(slot_);
    slot_ = -1;
    if (err == EEXIST) continue;
    if (err == ENAMETOOLONG && kept == name_.size()) {
      const long limit = ::fpathconf(dirFd_, _PC_NAME_MAX);
      const std::size_t max = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
      // A name the directory refuses by itself is the file's own fault.
      if (name_.size() <= max && 1 + suffix.size() < max) {
        kept = max - 1 - suffix.size();
        // Not inside a character: the name stays text.
        while (kept > 0 && (static_cast<unsigned char>(name_[kept]) & 0xC0) == 0x80) --kept;
        continue;
      }
    }
    temp_.clear();
    fail(err);
  }
}

// Gives up the temporary file's name once the file is gone or renamed.
void PendingFile::release() {
  releasePending(slot_);
  slot_ = -1;
  temp_.clear();
}

PendingFile::~PendingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) {
    ::unlinkat(dirFd_, temp_.c_str(), 0);
    release();
  }
  if (ownsDir_ && dirFd_ >= 0) ::close(dirFd_);
}

void PendingFile::fail(int err) {
  fatalError("Cannot write " + what_ + ": " + std::strerror(err));
}

void PendingFile::commit(std::string_view text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail(errno);
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  const int fd = fd_;
  fd_ = -1;
  // A file system may report a failed write only when the file is closed.
  if (::close(fd) != 0) fail(errno);
  if (::renameat(dirFd_, temp_.c_str(), dirFd_, name_.c_str()) != 0) fail(errno);
  release();
}

// ---------------------------------------------------------------------------
// Writing a tree of files.

OutputTree::OutputTree(std::optional<std::filesystem::path> root) : root_(std::move(root)) {
  if (root_ && root_->empty()) root_.reset();
}

OutputTree::~OutputTree() {
  for (const auto& [dir, fd] : dirs_) ::close(fd);
  if (rootFd_ >= 0) ::close(rootFd_);
}

std::string OutputTree::path(std::string_view relative) const {
  if (!root_) return std::string(relative);
  return (*root_ / relative).native();
}

int OutputTree::openRoot() {
  if (rootFd_ >= 0) return rootFd_;
  if (root_) {
    std::error_code ec;
    std::filesystem::create_directories(*root_, ec);
    if (ec) {
      std::string why = ec == std::errc::file_exists ? danglingLinkIn(*root_) : std::string();
      fatalError("Cannot create the directory " + quotedPath(root_->native()) + ": " +
                 (why.empty() ? ec.message() : why));
    }
  }
  rootFd_ = ::open(root_ ? root_->c_str() : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (rootFd_ < 0) {
    fatalError("Cannot open the output directory " + quotedPath(root_ ? root_->native() : ".") +
               ": " + std::strerror(errno));
  }
  return rootFd_;
}

int OutputTree::directory(std::string_view relativeDir, std::string_view file) {
  if (relativeDir.empty()) return openRoot();
  if (auto it = dirs_.find(std::string(relativeDir)); it != dirs_.end()) return it->second;
  const std::size_t slash = relativeDir.rfind('/');
  const int parent = directory(
      slash == std::string_view::npos ? std::string_view() : relativeDir.substr(0, slash), file);
  const std::string name(slash == std::string_view::npos ? relativeDir
                                                         : relativeDir.substr(slash + 1));
  const std::string shown = quotedPath(path(relativeDir));
  for (bool made = false;;) {
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      dirs_.emplace(std::string(relativeDir), fd);
      return fd;
    }
    const int err = errno;
    struct stat st {};
    if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
      fatalError("Cannot write " + quotedPath(path(file)) + ": " + shown +
                 " is a symbolic link, and nothing is written through a link below the output "
                 "directory");
    }
    if (err != ENOENT || made) {
      fatalError("Cannot write " + quotedPath(path(file)) + ": " + shown + ": " +
                 std::strerror(err));
    }
    if (::mkdirat(parent, name.c_str(), 0777) != 0 && errno != EEXIST) {
      fatalError("Cannot create the directory " + shown + ": " + std::strerror(errno));
    }
    made = true;
  }
}

void OutputTree::write(std::string_view relative, std::string_view text) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = relative.find('/', start);
    const std::string_view c = relative.substr(start, slash - start);
    if (c.empty() || c == "." || c == "..") {
      terror("Not a path below the output directory: " + quoteText(relative));
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  const std::size_t slash = relative.rfind('/');
  const std::string_view dir =
      slash == std::string_view::npos ? std::string_view() : relative.substr(0, slash);
  const int fd = directory(dir, relative);
  PendingFile file(fd, std::string(relative.substr(slash + 1)), quotedPath(path(relative)));
  file.commit(text);
}

// ---------------------------------------------------------------------------
// The helpers every reader and writer uses.

std::string readFileBytes(const std::filesystem::path& path) {
  const FileBytes bytes = readRegularFile(path);
  return std::string(bytes.view());
}

std::string utf8ReadFile(const std::filesystem::path& path) {
  std::string bytes = readFileBytes(path);
  if (auto err = utf8DecodeError(bytes)) {
    terror("Input file " + quoteText(path.string()) + " seems not to be valid UTF-8. Error was:\n" +
           *err);
  }
  return bytes;
}

void utf8WriteFile(const std::filesystem::path& path, std::string_view text) {
  PendingFile(path).commit(text);
}

}  // namespace corvane
