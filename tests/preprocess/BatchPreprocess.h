// GHC's C preprocessor over many modules at once. `ghc -E` starts the
// preprocessor once per file, and that start, not the preprocessing, is
// nearly all of its cost. Here the preprocessor command GHC runs is learnt
// from GHC itself (a probe file through `ghc -E -v3`), run once over a
// wrapper that includes every module, and its output cut back into one
// file per module, byte for byte what `ghc -E` would have written: GHC's
// LINE pragma, the preamble a lone run gives (the built-in and
// command-line markers, the included headers), then the module's own text.
//
// A module whose output could differ in a shared run goes through `ghc -E`
// as before: one with a directive other than the conditionals and a
// `#define` of a name nothing else defines (the wrapper undefines it after
// the module), with a name the preprocessor gives per file or per run
// (`__FILE__`, `__LINE__`, `__COUNTER__`, ...), with a pragma that changes
// GHC's options, or whose path cannot be written in an `#include`. The
// whole batch does when the shared run fails or says anything at all, so
// that every message is GHC's own.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/Util.h"
#include "preprocess/PreprocessedText.h"

extern char** environ;

namespace corvane::preprocess {

struct ProgramRun {
  int status = -1;     // the exit status; -1 when the program did not exit
  int signal = 0;      // the signal that ended it, when one did
  std::string output;  // standard output and error, in one file
};

// The locale of every program run here: C.UTF-8, which every Debian
// system has, in place of this process's. GHC writes its files and
// messages in the locale's encoding: with none set (LANG unset, as in most
// containers and CI runners) `ghc -E` stops at a path outside ASCII with
// "invalid character", and the quotes of its messages are not the ones
// the tests look for.
inline constexpr std::string_view kProgramLocale = "LC_ALL=C.UTF-8";

// This process's environment, with the locale above.
inline std::vector<std::string> programEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e)
    if (!std::string_view(*e).starts_with("LC_ALL=")) env.emplace_back(*e);
  env.emplace_back(kProgramLocale);
  return env;
}

// Runs `argv` (searched on PATH) with both output streams in one file of
// `scratch`, in the environment above. No shell is involved.
inline ProgramRun runProgram(const std::vector<std::string>& argv,
                             const std::filesystem::path& scratch) {
  const std::string log = (scratch / "program-output.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<std::string> env = programEnvironment();
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  ProgramRun r;
  pid_t pid = 0;
  int wstatus = 0;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0 &&
      waitpid(pid, &wstatus, 0) == pid) {
    if (WIFEXITED(wstatus)) r.status = WEXITSTATUS(wstatus);
    if (WIFSIGNALED(wstatus)) r.signal = WTERMSIG(wstatus);
  }
  posix_spawn_file_actions_destroy(&actions);
  if (std::filesystem::exists(log)) r.output = readFileBytes(log);
  return r;
}

// The words of a command line as GHC prints it with -v (POSIX shell
// quoting: '...', "...", backslashes).
inline std::vector<std::string> shellWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
      continue;
    }
    inWord = true;
    if (c == '\'') {
      const std::size_t close = line.find('\'', i + 1);
      if (close == std::string_view::npos) return {};
      word += line.substr(i + 1, close - i - 1);
      i = close;
    } else if (c == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        word += line[i];
      }
      if (i >= line.size()) return {};
    } else if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
    } else {
      word += c;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

// What a module's text asks of the preprocessor, as far as a shared run
// could tell it apart from a lone one.
struct ModuleNeeds {
  bool alone = false;               // only a run of its own gives its output
  std::set<std::string> defines;    // the macros it defines
  std::set<std::string> languages;  // the extensions its LANGUAGE pragmas name
};

inline bool isIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

inline ModuleNeeds moduleNeeds(std::string_view text) {
  ModuleNeeds needs;
  // Names the preprocessor gives per file, per include depth or per run.
  for (const std::string_view name :
       {"__FILE__", "__LINE__", "__INCLUDE_LEVEL__", "__COUNTER__", "__BASE_FILE__",
        "__TIMESTAMP__", "__DATE__", "__TIME__", "__has_include", "_Pragma"}) {
    if (text.find(name) != std::string_view::npos) needs.alone = true;
  }
  for (std::string_view line : textLines(text)) {
    std::size_t i = line.find_first_not_of(" \t\f\v\r");
    if (i == std::string_view::npos || line[i] != '#') continue;
    // A directive (an indented one too, though the traditional
    // preprocessor takes none): the conditionals are the same in any run,
    // a definition is undone after the module; anything else runs alone.
    i = line.find_first_not_of(" \t\f\v\r", i + 1);
    std::size_t end = i;
    while (end < line.size() && isIdentifierChar(line[end])) ++end;
    const std::string_view word = i == std::string_view::npos ? "" : line.substr(i, end - i);
    if (word == "if" || word == "ifdef" || word == "ifndef" || word == "elif" || word == "else" ||
        word == "endif")
      continue;
    if (word == "define" && end < line.size() && (line[end] == ' ' || line[end] == '\t')) {
      const std::size_t start = line.find_first_not_of(" \t", end);
      std::size_t stop = start;
      while (stop < line.size() && isIdentifierChar(line[stop])) ++stop;
      if (start != std::string_view::npos && stop > start &&
          !(line[start] >= '0' && line[start] <= '9')) {
        needs.defines.insert(std::string(line.substr(start, stop - start)));
        continue;
      }
    }
    needs.alone = true;
  }
  // GHC reads the pragmas at a module's head before it preprocesses it:
  // options may change the preprocessor's command, and an extension GHC
  // does not know fails the run. The extensions named are checked once for
  // the batch (in the probe); a module with any other option pragma runs
  // alone.
  for (std::size_t open = text.find("{-#"); open != std::string_view::npos;
       open = text.find("{-#", open + 3)) {
    const std::size_t close = text.find("#-}", open + 3);
    if (close == std::string_view::npos) {
      needs.alone = true;
      break;
    }
    const std::string_view inside = text.substr(open + 3, close - open - 3);
    std::size_t i = inside.find_first_not_of(" \t\r\n");
    std::size_t end = i;
    while (end < inside.size() && isIdentifierChar(inside[end])) ++end;
    std::string name(i == std::string_view::npos ? "" : inside.substr(i, end - i));
    for (char& c : name) c = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    if (name.starts_with("OPTIONS") || name == "INCLUDE") needs.alone = true;
    if (name != "LANGUAGE") continue;
    for (std::size_t p = end; p < inside.size();) {
      p = inside.find_first_not_of(" \t\r\n,", p);
      if (p == std::string_view::npos) break;
      std::size_t q = p;
      while (q < inside.size() && isIdentifierChar(inside[q])) ++q;
      if (q == p) {
        needs.alone = true;
        break;
      }
      const std::string extension(inside.substr(p, q - p));
      if (extension.find("CPP") != std::string::npos) needs.alone = true;
      needs.languages.insert(extension);
      p = q;
    }
  }
  return needs;
}

// Whether `path` can be written between the quotes of an `#include` and
// comes back unchanged in the preprocessor's line markers.
inline bool includablePath(std::string_view path) {
  if (path.empty()) return false;
  for (const char c : path) {
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') return false;
  }
  return true;
}

// The file `ghc -E` writes for `source`: X.hs and X.hs-boot both give X.hspp.
inline std::string preprocessedPath(const std::string& source) {
  if (source.ends_with(".hs-boot")) return source.substr(0, source.size() - 5) + "pp";
  return source + "pp";
}

struct BatchRun {
  int status = 0;          // 0 when every file was preprocessed
  std::string output;      // GHC's messages
  std::size_t shared = 0;  // files that came out of the shared run
};

namespace detail {

// The preprocessor's command and what `ghc -E` writes around its output,
// as a probe module through GHC shows them.
struct Probe {
  std::vector<std::string> command;  // with the probe's path at `input`, its output at `output`
  std::size_t input = 0;
  std::size_t output = 0;
  std::string file;                   // the probe's path
  std::vector<std::string> preamble;  // the lines before the module's text
  std::set<std::string> defined;      // the macros defined before the module's text
};

inline bool learnProbe(const std::vector<std::string>& ghc, const std::set<std::string>& languages,
                       const std::filesystem::path& scratch, Probe& probe) {
  probe.file = (scratch / "probe.hs").string();
  std::string text;
  if (!languages.empty()) {
    text = "{-# LANGUAGE ";
    for (const std::string& l : languages) text += l + (l == *languages.rbegin() ? " #-}\n" : ", ");
  }
  utf8WriteFile(probe.file, text + "module Probe where\n");
  std::vector<std::string> argv = ghc;
  argv.push_back("-v3");
  argv.push_back(probe.file);
  const ProgramRun run = runProgram(argv, scratch);
  if (run.status != 0 || !includablePath(probe.file)) return false;
  // The command is the line that runs the probe through the preprocessor.
  for (std::string_view line : textLines(run.output)) {
    if (line.find(" -x assembler-with-cpp ") == std::string_view::npos) continue;
    std::vector<std::string> words = shellWords(line);
    std::size_t inputs = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (words[i] == probe.file) {
        probe.input = i;
        ++inputs;
      }
      if (words[i] == "-o" && i + 1 < words.size()) probe.output = i + 1;
    }
    if (inputs == 1 && probe.output != 0 && probe.command.empty()) probe.command = words;
  }
  if (probe.command.empty()) return false;
  // Its output: the LINE pragma, the preamble up to the marker that
  // returns to the probe's first line, then its text.
  const std::filesystem::path written = preprocessedPath(probe.file);
  if (!std::filesystem::exists(written)) return false;
  const std::string out = readFileBytes(written);
  const std::vector<std::string_view> lines = textLines(out);
  if (lines.empty() || lines[0] != "{-# LINE 1 \"" + probe.file + "\" #-}") return false;
  const std::string back = "# 1 \"" + probe.file + "\"";
  for (std::size_t i = 1; i < lines.size(); ++i) {
    probe.preamble.emplace_back(lines[i]);
    if (lines[i] == back) break;
  }
  if (probe.preamble.empty() || probe.preamble.back() != back) return false;
  // The macros the module finds defined: a module may define none of them.
  std::vector<std::string> macros = probe.command;
  macros[probe.output] = (scratch / "probe.macros").string();
  macros.insert(macros.begin() + 1, "-dM");
  if (runProgram(macros, scratch).status != 0) return false;
  for (std::string_view line : textLines(readFileBytes(scratch / "probe.macros"))) {
    if (!line.starts_with("#define ")) continue;
    line.remove_prefix(8);
    std::size_t end = 0;
    while (end < line.size() && isIdentifierChar(line[end])) ++end;
    probe.defined.emplace(line.substr(0, end));
  }
  return true;
}

// The line marker `# N "file"`, with the flags given ("" or " 1", ...).
inline std::string marker(std::size_t number, std::string_view file, std::string_view flags = "") {
  return "# " + std::to_string(number) + " \"" + std::string(file) + "\"" + std::string(flags);
}

// Cuts the shared run's output into each module's; false when it is not
// shaped as expected.
inline bool splitShared(std::string_view out, const std::string& wrapper,
                        const std::vector<std::string>& absolute,
                        const std::vector<std::string>& spelled, std::vector<std::string>& bodies) {
  const std::vector<std::string_view> lines = textLines(out);
  std::size_t at = 0;
  const std::string start = marker(1, wrapper);
  while (at < lines.size() && lines[at] != start) ++at;
  if (at++ == lines.size()) return false;
  for (std::size_t f = 0; f < absolute.size(); ++f) {
    const std::string& file = absolute[f];
    const std::string enter = marker(1, file, " 1");
    // The wrapper's own lines before the include: empty, or its markers.
    for (;; ++at) {
      std::size_t n = 0;
      std::string_view named;
      if (at == lines.size()) return false;
      if (lines[at] == enter) break;
      if (!lines[at].empty() && !(readLinemarker(lines[at], n, named) && named == wrapper))
        return false;
    }
    std::string body;
    for (++at;; ++at) {
      if (at == lines.size()) return false;
      std::size_t n = 0;
      std::string_view named;
      if (readLinemarker(lines[at], n, named)) {
        if (named == wrapper && lines[at] == marker(n, wrapper, " 2")) break;
        // A jump within the module, under the name a lone run gives it.
        if (named != file || lines[at] != marker(n, file)) return false;
        body += marker(n, spelled[f]) + '\n';
        continue;
      }
      body += lines[at];
      body += '\n';
    }
    ++at;
    bodies.push_back(std::move(body));
  }
  return true;
}

}  // namespace detail

// Preprocesses `files` as `ghc` (the command and its options, "ghc", "-E",
// ...) run over them would, each output beside its file as GHC names it;
// `scratch` is a folder of its own for the run's files.
inline BatchRun preprocessBatch(const std::vector<std::string>& ghc,
                                const std::vector<std::string>& files,
                                const std::filesystem::path& scratch) {
  namespace fs = std::filesystem;
  fs::create_directories(scratch);
  BatchRun result;
  std::vector<std::string> alone;
  std::vector<std::string> shared;
  std::vector<ModuleNeeds> needs;
  std::set<std::string> languages;
  for (const std::string& f : files) {
    std::error_code error;
    const std::string absolute = fs::absolute(f, error).string();
    ModuleNeeds n;
    // GHC names a file by its normal form; one given otherwise runs alone.
    if (error || !includablePath(f) || !includablePath(absolute) ||
        fs::path(f).lexically_normal().string() != f ||
        !(f.ends_with(".hs") || f.ends_with(".hs-boot")) || !fs::is_regular_file(f, error)) {
      n.alone = true;
    } else {
      n = moduleNeeds(readFileBytes(f));
    }
    if (n.alone) {
      alone.push_back(f);
      continue;
    }
    languages.insert(n.languages.begin(), n.languages.end());
    shared.push_back(f);
    needs.push_back(std::move(n));
  }
  detail::Probe probe;
  if (!shared.empty() && !detail::learnProbe(ghc, languages, scratch, probe)) {
    alone.insert(alone.end(), shared.begin(), shared.end());
    shared.clear();
  }
  // A module that defines what was defined before it would leave the
  // wrapper unable to undo it.
  std::vector<std::string> kept;
  std::vector<std::string> absolute;
  std::string wrapperText;
  for (std::size_t i = 0; i < shared.size(); ++i) {
    bool clash = false;
    for (const std::string& d : needs[i].defines) clash = clash || probe.defined.contains(d);
    if (clash) {
      alone.push_back(shared[i]);
      continue;
    }
    kept.push_back(shared[i]);
    absolute.push_back(fs::absolute(shared[i]).string());
    wrapperText += "#include \"" + absolute.back() + "\"\n";
    for (const std::string& d : needs[i].defines) wrapperText += "#undef " + d + "\n";
  }
  shared = std::move(kept);
  if (!shared.empty()) {
    const std::string wrapper = (scratch / "batch.hs").string();
    utf8WriteFile(wrapper, wrapperText);
    std::vector<std::string> argv = probe.command;
    argv[probe.input] = wrapper;
    argv[probe.output] = (scratch / "batch.out").string();
    const ProgramRun run = runProgram(argv, scratch);
    std::vector<std::string> bodies;
    if (run.status == 0 && run.output.empty() &&
        detail::splitShared(readFileBytes(argv[probe.output]), wrapper, absolute, shared, bodies)) {
      for (std::size_t i = 0; i < shared.size(); ++i) {
        std::string text = "{-# LINE 1 \"" + shared[i] + "\" #-}\n";
        for (const std::string& line : probe.preamble) {
          std::size_t n = 0;
          std::string_view named;
          text += readLinemarker(line, n, named) && named == probe.file &&
                          line == detail::marker(n, probe.file)
                      ? detail::marker(n, shared[i])
                      : line;
          text += '\n';
        }
        text += bodies[i];
        utf8WriteFile(preprocessedPath(shared[i]), text);
      }
      result.shared = shared.size();
    } else {
      alone.insert(alone.end(), shared.begin(), shared.end());
    }
  }
  if (!alone.empty()) {
    std::vector<std::string> argv = ghc;
    std::set<std::string> chosen(alone.begin(), alone.end());
    // In the order given, as one `ghc -E` would have run them.
    for (const std::string& f : files) {
      if (chosen.erase(f) == 1) argv.push_back(f);
    }
    const ProgramRun run = runProgram(argv, scratch);
    result.status = run.status == 0 ? 0 : (run.status > 0 ? run.status : 1);
    result.output = run.output;
  }
  return result;
}

}  // namespace corvane::preprocess
