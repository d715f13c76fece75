// Reading input files and writing output files.
//
// Inputs are read only when they are regular files: a FIFO or a device
// would block the run or feed it without end. Outputs are written to a
// temporary name in their directory and renamed into place, so that a
// failed write leaves the old file (or none) and never a truncated one
// that looks complete; a symbolic link at a file's own path is replaced, not
// followed, and no file is written through a link found below the output
// directory.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace corvane {

// The whole content of a file, in a buffer that is not cleared before the
// read fills it.
struct FileBytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
  std::string_view view() const { return {data.get(), size}; }
};

// Reads a regular file; a link naming one is followed. A file that cannot
// be opened or read, and anything that is not a regular file (a directory,
// a FIFO, a device), ends the run with a FatalError naming the path; the
// test is made on the opened file before anything is read, and opening
// never blocks.
FileBytes readRegularFile(const std::filesystem::path& path);

// A file about to be replaced. Its temporary file is created in the file's
// directory when the object is made, so that a file that cannot be written
// is known before any work is done for it; `commit` writes the text and
// renames it into place. Destroyed uncommitted (the run failed), it removes
// the temporary file. Failures end the run with a FatalError that names the
// file (`what`, by default the path in quotes) and the system's reason.
//
// Until it is renamed into place or removed, its temporary name is held in
// a table of the process that `removePendingFiles` empties, so that a run
// ended by a signal leaves no temporary file behind. The temporary name is
// the file's name with a prefix and a suffix, its name shortened where the
// directory's limit on names would otherwise refuse it.
class PendingFile {
 public:
  // In the directory part of `path`, which must exist (a link naming it is
  // followed: the caller named it).
  explicit PendingFile(const std::filesystem::path& path, std::string what = {});
  // In the directory open as `dirFd`, which stays the caller's.
  PendingFile(int dirFd, std::string name, std::string what);
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  ~PendingFile();

  void commit(std::string_view text);

 private:
  void createTemporary();
  [[noreturn]] void fail(int err);
  void release();

  int dirFd_ = -1;
  int slot_ = -1;  // in the table of pending temporary files
  bool ownsDir_ = false;
  int fd_ = -1;
  std::string name_;
  std::string temp_;
  std::string what_;
};

// Removes every temporary file that a PendingFile of the process holds
// and has not yet renamed into place. Async-signal-safe: it is meant for a
// handler of a signal that ends the process, which must end it right after,
// as the files it takes are never handed back.
void removePendingFiles() noexcept;

// Installs, for SIGHUP, SIGINT, SIGPIPE and SIGTERM (those not ignored when
// the program started), a handler that removes the pending temporary files
// and then ends the process by the same signal, as its default action
// would have done. For programs, not for the library: a process has one
// handler per signal.
void removePendingFilesOnSignals();

// Writes files below one output directory (the current directory when
// none is given), creating the directories they need. The output directory
// itself may be a symbolic link, as the user named it; a directory below it
// that is a link ends the run before anything is written there. Directories
// are opened once and walked by descriptor, so a link cannot be slipped in
// between the check and the write.
class OutputTree {
 public:
  explicit OutputTree(std::optional<std::filesystem::path> root);
  OutputTree(const OutputTree&) = delete;
  OutputTree& operator=(const OutputTree&) = delete;
  ~OutputTree();

  // Writes `text` to the file `relative` ("/"-separated components, none
  // empty, "." or "..") below the output directory.
  void write(std::string_view relative, std::string_view text);
  // The path of `relative` as messages and progress lines show it: the
  // output directory joined with it.
  std::string path(std::string_view relative) const;

 private:
  int directory(std::string_view relativeDir, std::string_view file);
  int openRoot();

  std::optional<std::filesystem::path> root_;
  int rootFd_ = -1;
  // Directories below the root by their relative path, open.
  std::unordered_map<std::string, int> dirs_;
};

}  // namespace corvane
