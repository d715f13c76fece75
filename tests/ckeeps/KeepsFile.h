// The verdicts of the reading of a C library's sources on what its
// functions keep of their arguments after they return, as the analyzer
// (tests/ckeeps/analyzer/) writes them and the join with the generated
// wrappers (tests/ckeeps/join/) reads them: one file per Debian source
// package and version (`glib2.0_2.74.6-2+deb12u9.keeps`), so that the
// reading of a version is done once and its verdicts kept as data.
//
// The file is UTF-8 text, a record a line, fields separated by one tab:
//
//   c-keeps	1
//   package	SOURCE-PACKAGE	VERSION
//   fn	SYMBOL	PARAMETERS	DEFINITION
//   arg	INDEX	C-NAME	KEPT	RETURNED	FLAGS	WITNESS
//
// After the two header lines, each `fn` line (an exported function whose
// body the reading found, with its number of parameters and where it is
// defined, `glib/gregex.c:1932`) is followed by one `arg` line per
// parameter, in order, counting from 0 (the instance of a method is 0).
// KEPT is `-` when nothing of the argument outlives the call, otherwise
// the level and the place it is kept, joined by `@`: the level `block`
// (the pointer itself, or a pointer into the block it points to: the
// memory of a string, a structure, a list node, or a function pointer)
// or `contents` (a pointer read out of that memory, such as the data or
// next pointer of a list node or an element of an array of strings); the
// place `global`, `argN` (memory reachable from argument N), `result`
// (memory the function gives back) or `unknown`. RETURNED is `-`, `block`
// or `contents`: the function's result is (or holds) the argument's
// memory at that level. FLAGS is `-` or a comma-separated list of `once`
// (a function pointer kept only where C calls it once, as a task's
// completion callback is), `unresolved` (passed on to a call through a
// pointer whose target the reading could not tell, so that KEPT `-` is not
// a proof that C keeps nothing; a direct call of a function the reading
// has no body, summary or rule of is taken to keep nothing, and is not
// flagged). WITNESS is `-` or, for a kept or returned argument, the chain
// that keeps it, for a person to check: the source line of the store and
// the functions the argument passed through.
//
// A file (of DEFINITION or WITNESS) is named by its place in the package,
// never by the folder the package was unpacked in, so that a reading made
// on any machine is the same byte for byte: a file of the source tree
// relative to it (`gio/gfile.c:120`), a file the build generated relative
// to the build folder after `(build)/` (`(build)/gio/gioenumtypes.c:34`),
// and a file outside both, an installed header, by its absolute name.
//
// Beside FILE.keeps, FILE.facts keeps what a .keeps line leaves out and
// the reading of a library that calls this one, or the join, needs: every
// place each parameter is kept in (KEPT names the strongest alone), the
// places a reference C took to it is kept in, what the result is, and what
// the function gives back of each parameter (RETURNED also counts memory
// the result holds). Tab-separated too, one `fn` record per function of
// the .keeps file, followed by its parameters' records:
//
//   c-keeps-facts	2
//   fn	SYMBOL	RESULT            (`-`, or some of fresh, global, unknown)
//   keep	INDEX	LEVEL	PLACE
//   reference	INDEX	PLACE
//   returned	INDEX	LEVEL
//
// and, after the functions, one record per boxed type the library
// registers, with its copy function and what that copy is when given a
// block: `copy`, `reference` (it gives back its argument, after taking a
// reference or not), `calls-through-block` (it calls through a pointer the
// block holds, which a zeroed block holds as NULL), `reads-beyond` (given a
// zeroed block of the type's public size, it reads past it: a private
// structure that begins with the public one), `needs-field` (it, or the
// free of what it gives back, needs a pointer a zeroed block holds as NULL)
// or `unread` (no body of it was read); WHERE is the registration's
// file:line, and the last two give a WITNESS:
//
//   boxed	TYPE-NAME	GET-TYPE	COPY	VERDICT	WHERE	[WITNESS]
//
// Format 1 had no `returned` records.
#pragma once

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::ckeeps {

enum class Level { None, Block, Contents };

struct ParamVerdict {
  std::string cName;
  Level kept = Level::None;
  std::string keptIn;  // "global", "argN", "result", "unknown"; empty when not kept
  Level returned = Level::None;
  bool once = false;
  bool unresolved = false;
  std::string witness;  // empty for "-"
};

// A parameter's records of the facts file.
struct ParamFacts {
  std::vector<std::pair<Level, std::string>> kept;  // level, place
  std::vector<std::string> byReference;             // places
  Level returned = Level::None;
};

struct FunctionFacts {
  bool resultFresh = false;
  bool resultGlobal = false;
  bool resultUnknown = false;
  bool returnedKnown = false;  // the file has `returned` records
  std::vector<ParamFacts> params;
};

struct FunctionVerdict {
  std::string symbol;
  std::string definition;  // file:line
  std::vector<ParamVerdict> params;
  std::optional<FunctionFacts> facts;  // when a facts file was read
};

// A boxed type's record of the facts file.
struct BoxedCopyFact {
  std::string typeName;
  std::string getType;
  std::string copy;
  std::string verdict;  // copy, reference, calls-through-block, reads-beyond, needs-field, unread
  std::string where;
  std::string witness;  // of reads-beyond and needs-field
};

inline bool isBoxedCopyVerdict(std::string_view v) {
  return v == "copy" || v == "reference" || v == "calls-through-block" || v == "reads-beyond" ||
         v == "needs-field" || v == "unread";
}

struct KeepsFile {
  std::string package;
  std::string version;
  std::map<std::string, FunctionVerdict, std::less<>> functions;  // by symbol
  std::vector<BoxedCopyFact> boxed;                               // from the facts file
};

inline std::string_view levelName(Level l) {
  switch (l) {
    case Level::None:
      return "-";
    case Level::Block:
      return "block";
    case Level::Contents:
      return "contents";
  }
  return "-";
}

inline std::optional<Level> parseLevel(std::string_view s) {
  if (s == "-") return Level::None;
  if (s == "block") return Level::Block;
  if (s == "contents") return Level::Contents;
  return std::nullopt;
}

inline std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

inline void writeKeepsFile(std::ostream& out, const KeepsFile& f) {
  out << "c-keeps\t1\npackage\t" << f.package << '\t' << f.version << '\n';
  for (const auto& [symbol, fn] : f.functions) {
    out << "fn\t" << symbol << '\t' << fn.params.size() << '\t' << fn.definition << '\n';
    for (std::size_t i = 0; i < fn.params.size(); ++i) {
      const ParamVerdict& p = fn.params[i];
      out << "arg\t" << i << '\t' << p.cName << '\t';
      if (p.kept == Level::None) {
        out << '-';
      } else {
        out << levelName(p.kept) << '@' << p.keptIn;
      }
      out << '\t' << levelName(p.returned) << '\t';
      std::string flags;
      if (p.once) flags = "once";
      if (p.unresolved) flags += flags.empty() ? "unresolved" : ",unresolved";
      out << (flags.empty() ? "-" : flags) << '\t' << (p.witness.empty() ? "-" : p.witness) << '\n';
    }
  }
}

// Reads a file written by writeKeepsFile; gives the first fault's line and
// reason in `error` and nothing when it is not one.
inline std::optional<KeepsFile> readKeepsFile(std::istream& in, std::string& error) {
  KeepsFile f;
  std::string line;
  std::size_t number = 0;
  FunctionVerdict* current = nullptr;
  const auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    const std::vector<std::string_view> fields = splitTabs(line);
    if (number == 1) {
      if (fields.size() != 2 || fields[0] != "c-keeps" || fields[1] != "1")
        return fail("not a c-keeps file of format 1");
      continue;
    }
    if (number == 2) {
      if (fields.size() != 3 || fields[0] != "package") return fail("no package line");
      f.package = fields[1];
      f.version = fields[2];
      continue;
    }
    if (fields[0] == "fn" && fields.size() == 4) {
      FunctionVerdict fn;
      fn.symbol = fields[1];
      fn.definition = fields[3];
      std::size_t count = 0;
      std::istringstream(std::string(fields[2])) >> count;
      fn.params.reserve(count);
      auto [it, inserted] = f.functions.emplace(fn.symbol, std::move(fn));
      if (!inserted) return fail("a second fn line for " + it->first);
      current = &it->second;
      continue;
    }
    if (fields[0] == "arg" && fields.size() == 7 && current != nullptr) {
      ParamVerdict p;
      p.cName = fields[2];
      const std::string_view kept = fields[3];
      if (kept != "-") {
        const std::size_t at = kept.find('@');
        const std::optional<Level> l = parseLevel(kept.substr(0, at));
        if (at == std::string_view::npos || !l || *l == Level::None)
          return fail("a kept field that is no level@place");
        p.kept = *l;
        p.keptIn = kept.substr(at + 1);
      }
      const std::optional<Level> r = parseLevel(fields[4]);
      if (!r) return fail("a returned field that is no level");
      p.returned = *r;
      p.once = fields[5].find("once") != std::string_view::npos;
      p.unresolved = fields[5].find("unresolved") != std::string_view::npos;
      if (fields[6] != "-") p.witness = fields[6];
      current->params.push_back(std::move(p));
      continue;
    }
    return fail("an unknown record");
  }
  if (number < 2) {
    error = "the file is empty";
    return std::nullopt;
  }
  return f;
}

inline std::string factsPath(const std::string& keepsPath) {
  const std::string suffix = ".keeps";
  if (keepsPath.size() > suffix.size() &&
      keepsPath.compare(keepsPath.size() - suffix.size(), suffix.size(), suffix) == 0)
    return keepsPath.substr(0, keepsPath.size() - suffix.size()) + ".facts";
  return keepsPath + ".facts";
}

namespace facts {

// A parameter's index of a record, within the function's parameters.
inline std::optional<std::size_t> indexIn(std::string_view field, const FunctionFacts& f) {
  std::size_t index = 0;
  for (char c : field) {
    if (c < '0' || c > '9' || index > f.params.size()) return std::nullopt;
    index = index * 10 + static_cast<std::size_t>(c - '0');
  }
  if (field.empty() || index >= f.params.size()) return std::nullopt;
  return index;
}

inline bool isPlace(std::string_view s) {
  if (s == "global" || s == "unknown" || s == "result") return true;
  if (s.size() < 4 || s.substr(0, 3) != "arg") return false;
  return s.find_first_not_of("0123456789", 3) == std::string_view::npos;
}

}  // namespace facts

// Reads a facts file into the functions of `keeps` it names; gives the
// first fault's line and reason in `error` and false when it is not one.
inline bool readFacts(std::istream& in, KeepsFile& keeps, std::string& error) {
  std::string line;
  std::size_t number = 0;
  bool returnedKnown = false;
  FunctionFacts* current = nullptr;
  const auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    const std::vector<std::string_view> f = splitTabs(line);
    if (number == 1) {
      if (f.size() != 2 || f[0] != "c-keeps-facts" || (f[1] != "1" && f[1] != "2"))
        return fail("not a c-keeps facts file of format 1 or 2");
      returnedKnown = f[1] == "2";
      continue;
    }
    if (f[0] == "fn" && f.size() == 3) {
      const auto it = keeps.functions.find(f[1]);
      current = nullptr;
      if (it == keeps.functions.end()) continue;  // a function the .keeps file lost
      current = &it->second.facts.emplace();
      current->params.resize(it->second.params.size());
      current->returnedKnown = returnedKnown;
      current->resultFresh = f[2].find("fresh") != std::string_view::npos;
      current->resultGlobal = f[2].find("global") != std::string_view::npos;
      current->resultUnknown = f[2].find("unknown") != std::string_view::npos;
      continue;
    }
    if (f[0] == "boxed") {
      if ((f.size() != 6 && f.size() != 7) || !isBoxedCopyVerdict(f[4]))
        return fail("a bad boxed record");
      keeps.boxed.push_back({std::string(f[1]), std::string(f[2]), std::string(f[3]),
                             std::string(f[4]), std::string(f[5]),
                             f.size() == 7 ? std::string(f[6]) : std::string()});
      current = nullptr;
      continue;
    }
    const bool keep = f[0] == "keep" && f.size() == 4;
    const bool reference = f[0] == "reference" && f.size() == 3;
    const bool returned = f[0] == "returned" && f.size() == 3 && returnedKnown;
    if (!keep && !reference && !returned) return fail("an unknown record");
    if (current == nullptr) continue;
    const std::optional<std::size_t> index = facts::indexIn(f[1], *current);
    if (!index) return fail("a parameter the function has not");
    ParamFacts& p = current->params[*index];
    const std::optional<Level> level = parseLevel(f[2]);
    if (keep && level && *level != Level::None && facts::isPlace(f[3])) {
      p.kept.emplace_back(*level, std::string(f[3]));
    } else if (reference && facts::isPlace(f[2])) {
      p.byReference.emplace_back(f[2]);
    } else if (returned && level) {
      p.returned = *level;
    } else {
      return fail("a bad " + std::string(f[0]) + " record");
    }
  }
  if (number == 0) return fail("the file is empty");
  return true;
}

inline std::optional<KeepsFile> readKeepsFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::optional<KeepsFile> f = readKeepsFile(in, error);
  if (!f) error = path + ": " + error;
  return f;
}

// A .keeps file with its facts file, when there is one.
inline std::optional<KeepsFile> readKeepsWithFacts(const std::string& path, std::string& error) {
  std::optional<KeepsFile> f = readKeepsFile(path, error);
  if (!f) return f;
  std::ifstream in(factsPath(path));
  if (in && !readFacts(in, *f, error)) {
    error = factsPath(path) + ": " + error;
    return std::nullopt;
  }
  return f;
}

}  // namespace corvane::ckeeps
