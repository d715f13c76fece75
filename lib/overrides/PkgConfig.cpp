#include "overrides/PkgConfig.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "base/Text.h"
#include "base/Util.h"

extern char** environ;

namespace corvane {

namespace {

// A pipe whose two ends close with it; both ends are close-on-exec, so the
// child only keeps the ends it gets as its standard streams.
class Pipe {
 public:
  Pipe() {
    if (pipe2(fds_.data(), O_CLOEXEC) != 0) {
      fatalError(std::string("Could not create a pipe for pkg-config: ") + std::strerror(errno));
    }
  }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int readEnd() const { return fds_[0]; }
  int writeEnd() const { return fds_[1]; }
  void closeRead() { closeFd(fds_[0]); }
  void closeWrite() { closeFd(fds_[1]); }

 private:
  static void closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  std::array<int, 2> fds_{-1, -1};
};

struct ProcessOutput {
  bool success = false;
  std::string out;
};

// Runs `argv` found through PATH, with an empty standard input; waits for it
// and returns its exit status and standard output. Standard error is read
// and dropped (draining both streams keeps the child from blocking on a full
// pipe). A program that cannot be started is a fatal error.
ProcessOutput runCapturingOutput(const std::vector<std::string>& argv) {
  Pipe in, out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.readEnd(), STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.writeEnd(), STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.writeEnd(), STDERR_FILENO);

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    fatalError("Could not start \"" + argv[0] + "\": " + std::strerror(rc));
  }
  in.closeRead();
  in.closeWrite();  // the child reads end of file at once
  out.closeWrite();
  err.closeWrite();

  ProcessOutput result;
  std::array<pollfd, 2> fds{pollfd{out.readEnd(), POLLIN, 0}, pollfd{err.readEnd(), POLLIN, 0}};
  int open = 2;
  char buf[4096];
  while (open > 0) {
    if (poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      fatalError(std::string("Could not read the output of pkg-config: ") + std::strerror(errno));
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        fds[i].fd = -1;  // poll ignores negative descriptors
        --open;
      } else if (i == 0) {
        result.out.append(buf, static_cast<std::size_t>(n));
      }
    }
  }

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      fatalError(std::string("Could not wait for pkg-config: ") + std::strerror(errno));
    }
  }
  result.success = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return result;
}

}  // namespace

std::optional<PkgConfigVersion> tryPkgConfig(const std::string& name) {
  if (name.starts_with('-')) return std::nullopt;
  const ProcessOutput p = runCapturingOutput({"pkg-config", "--modversion", name});
  if (!p.success || p.out.empty()) return std::nullopt;
  // Exactly one line: no line feed, or only the one that ends the output.
  const std::size_t lf = p.out.find('\n');
  if (lf != std::string::npos && lf + 1 != p.out.size()) return std::nullopt;
  std::string line = p.out.substr(0, lf);
  if (utf8DecodeError(line)) return std::nullopt;
  return PkgConfigVersion{name, std::move(line)};
}

std::optional<PkgConfigVersion> pkgConfigGetVersion(
    const std::string& name, const std::string& version, const std::vector<std::string>& packages,
    bool verbose, const std::map<std::string, std::string>& nameOverrides) {
  if (verbose) std::cout << "Querying pkg-config for " << name << " version " << version << "\n";
  const std::string lowered = fullLowerCase(name);
  std::vector<std::string> candidates;
  if (auto it = nameOverrides.find(lowered); it != nameOverrides.end()) {
    candidates = {it->second + "-" + version, it->second};
  } else {
    candidates = packages;
    candidates.push_back(lowered + "-" + version);
    candidates.push_back(lowered);
  }
  std::optional<PkgConfigVersion> found;
  for (const auto& candidate : candidates) {
    auto r = tryPkgConfig(candidate);
    if (!found && r) found = std::move(r);
  }
  return found;
}

}  // namespace corvane
