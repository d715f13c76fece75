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
// completion callback is), `unresolved` (passed on to a call whose target
// the reading could not tell, so that KEPT `-` is not a proof that C keeps
// nothing). WITNESS is `-` or, for a kept or returned argument, the chain
// that keeps it, for a person to check: the source line of the store and
// the functions the argument passed through.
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

struct FunctionVerdict {
  std::string symbol;
  std::string definition;  // file:line
  std::vector<ParamVerdict> params;
};

struct KeepsFile {
  std::string package;
  std::string version;
  std::map<std::string, FunctionVerdict, std::less<>> functions;  // by symbol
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

}  // namespace corvane::ckeeps
