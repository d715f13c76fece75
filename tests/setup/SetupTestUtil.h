// Running the built `corvane` command and other programs from the tests.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TestUtil.h"
#include "base/Util.h"

namespace corvane::test {

struct ProcessResult {
  int status = -1;  // the exit status; -1 when the program did not exit
  int signal = 0;   // the signal that ended the program, if one did
  std::string out;
  std::string err;
};

using EnvSettings = std::vector<std::pair<std::string, std::string>>;

// The settings of a GHC run (ghc, runghc), with `env`: the locale C.UTF-8,
// which every Debian system has. GHC reads and writes in the locale's
// encoding, and a machine may have none set.
inline EnvSettings ghcSettings(EnvSettings env = {}) {
  env.emplace_back("LC_ALL", "C.UTF-8");
  return env;
}

// Runs `argv` (searched on PATH) in `cwd` with the directory of the built
// `corvane` first on PATH and the variables of `env` set, standard input
// empty and both output streams captured in files of `scratch`, and
// `inChild` called in the child just before the program starts (to lower a
// limit, or to put another file on standard output). No shell is involved.
inline ProcessResult runProcess(const std::vector<std::string>& argv,
                                const std::filesystem::path& cwd,
                                const std::filesystem::path& scratch, const EnvSettings& env = {},
                                const std::function<void()>& inChild = {}) {
  const auto outFile = scratch / "stdout.txt";
  const auto errFile = scratch / "stderr.txt";
  const std::string toolDir = std::filesystem::path(CORVANE_TOOL).parent_path().string();
  const char* oldPath = std::getenv("PATH");
  const std::string path = toolDir + ":" + (oldPath ? oldPath : "/usr/bin:/bin");
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
        chdir(cwd.c_str()) != 0 || setenv("PATH", path.c_str(), 1) != 0) {
      _exit(127);
    }
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    if (inChild) inChild();
    execvp(args[0], args.data());
    _exit(127);
  }
  ProcessResult r;
  int wstatus = 0;
  if (pid > 0 && waitpid(pid, &wstatus, 0) == pid) {
    if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) r.signal = WTERMSIG(wstatus);
  }
  r.out = readFileBytes(outFile);
  r.err = readFileBytes(errFile);
  return r;
}

// Runs the built `corvane` with `args`.
inline ProcessResult runCorvane(const std::vector<std::string>& args,
                                const std::filesystem::path& cwd,
                                const std::filesystem::path& scratch, const EnvSettings& env = {},
                                const std::function<void()>& inChild = {}) {
  std::vector<std::string> argv{CORVANE_TOOL};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProcess(argv, cwd, scratch, env, inChild);
}

// A GIR file written into a directory as NAME.gir with its typelib compiled
// beside it: the compiler's run, and the settings under which `corvane`
// finds both there.
struct CompiledGir {
  ProcessResult compiled;
  EnvSettings env;
};
inline CompiledGir compiledGir(const TempDir& dir, const std::string& name,
                               const std::string& gir) {
  dir.write(name + ".gir", gir);
  CompiledGir out;
  out.compiled =
      runProcess({"g-ir-compiler", name + ".gir", "-o", name + ".typelib"}, dir.path(), dir.path());
  out.env = {{"CORVANE_GIR_SEARCH_PATH", dir.path().string()},
             {"CORVANE_TYPELIB_SEARCH_PATH", dir.path().string()}};
  return out;
}

// The regular files below `dir`, relative to it, sorted.
inline std::vector<std::string> filesBelow(const std::filesystem::path& dir) {
  std::vector<std::string> files;
  if (!std::filesystem::exists(dir)) return files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) files.push_back(std::filesystem::relative(e.path(), dir).string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace corvane::test
