#include "base/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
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
  // shared by every generation and thread, so it counts atomically.
  static std::atomic<unsigned long> counter = 0;
  for (;;) {
    temp_ =
        "." + name_ + ".corvane-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    fd_ =
        ::openat(dirFd_, temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) return;
    if (errno != EEXIST) {
      temp_.clear();
      fail(errno);
    }
  }
}

PendingFile::~PendingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!temp_.empty()) ::unlinkat(dirFd_, temp_.c_str(), 0);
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
  temp_.clear();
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
