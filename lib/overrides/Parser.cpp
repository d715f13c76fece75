/*
 * Parses the text of an overrides file line by line into one merged record. Each line is stripped,
 * matched by its leading keyword and passed to a handler, which returns a small record and may
 * change the parser state: "namespace" sets the name that "ignore", "seal" and "alloc-info" need,
 * and "if" and "endif" change the flags that switch the guarded keywords on and off. The state
 * lives for one text, while the `OverridesRun` is passed through to includes. The first line that
 * fails ends the parse.
 */
#include "overrides/Parser.h"

#include <algorithm>
#include <array>

#include "base/Text.h"
#include "base/Util.h"
#include "overrides/Conditions.h"
#include "overrides/FixupDirectives.h"

namespace corvane {

// ---------------------------------------------------------------------------
// White space and words.

bool isOverridesSpace(char32_t c) {
  return isHsSpace(c);
}

namespace {

// Calls `f(begin, end, isSpace)` for every code point of `text`; bytes that
// are not valid UTF-8 count as ordinary one-byte characters.
template <class F>
void forEachChar(std::string_view text, F&& f) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t c;
    std::size_t len;
    const bool ok = decodeUtf8(text, pos, c, len);
    f(pos, pos + len, ok && isOverridesSpace(c));
    // Progress depends on `len` being at least one, for undecodable bytes too.
    pos += len;
  }
}

}  // namespace

std::string_view stripOverridesSpace(std::string_view text) {
  // These start values describe an empty range, so blank text leaves `begin >= end` and yields an
  // empty view. For "  a b " the range narrows to 2..5, which is "a b" with its inner space kept.
  std::size_t begin = text.size();
  std::size_t end = 0;
  forEachChar(text, [&](std::size_t b, std::size_t e, bool space) {
    if (space) return;
    begin = std::min(begin, b);
    end = e;
  });
  if (begin >= end) return {};
  return text.substr(begin, end - begin);
}

std::vector<std::string> splitWords(std::string_view text) {
  std::vector<std::string> words;
  // Start of the word being read, or `npos` between words. In " ab c" it becomes 1, the space at 3
  // closes "ab", and it becomes 4.
  std::size_t start = std::string_view::npos;
  forEachChar(text, [&](std::size_t b, std::size_t, bool space) {
    if (space && start != std::string_view::npos) {
      words.emplace_back(text.substr(start, b - start));
      start = std::string_view::npos;
    } else if (!space && start == std::string_view::npos) {
      start = b;
    }
  });
  // A word that runs to the end of the text has no space after it to close it.
  if (start != std::string_view::npos) words.emplace_back(text.substr(start));
  return words;
}

// ---------------------------------------------------------------------------
// Namespace-scoped directives.

DirectiveResult parseNamespace(std::string_view rest, ParserState& state) {
  // The name is the whole stripped remainder, not its first word. It stays in force until the next
  // "namespace" line that runs; one in a switched-off block leaves it alone.
  state.currentNS = std::string(stripOverridesSpace(rest));
  return Overrides{};
}

DirectiveResult parseIgnore(std::string_view rest, ParserState& state) {
  if (!state.currentNS) return ParseError{"'ignore' requires a namespace to be defined first."};
  const auto words = splitWords(rest);
  if (words.size() == 1) {
    // "Foo" drops the whole API and "Foo.bar" only its member "bar". "Foo.bar.baz" gives three
    // pieces and falls through to the usage error, as does a second word.
    const auto pieces = splitOn('.', words[0]);
    Overrides o;
    if (pieces.size() == 1) {
      o.ignoredAPIs.insert(Name{*state.currentNS, words[0]});
      return o;
    }
    if (pieces.size() == 2) {
      o.ignoredElems[Name{*state.currentNS, pieces[0]}].insert(pieces[1]);
      return o;
    }
  }
  return ParseError{
      "Ignore syntax is of the form \"ignore API.elem\" with '.elem' optional.\nGot \"ignore " +
      inputText(rest) + "\" instead."};
}

DirectiveResult parseSeal(std::string_view rest, ParserState& state) {
  if (!state.currentNS) return ParseError{"'seal' requires a namespace to be defined first."};
  const auto words = splitWords(rest);
  if (words.size() != 1) {
    return ParseError{"seal syntax is of the form \"seal name\".\nGot \"seal " + inputText(rest) +
                      "\" instead."};
  }
  Overrides o;
  o.sealedStructs.insert(Name{*state.currentNS, words[0]});
  return o;
}

DirectiveResult parseAllocInfo(std::string_view rest, ParserState& state) {
  if (!state.currentNS) {
    return ParseError{"'alloc-info' requires a namespace to be defined first."};
  }
  const auto words = splitWords(rest);
  if (words.empty()) return Overrides{};  // not reachable through a line
  // Every operation is split before any key is looked at.
  std::vector<std::pair<std::string, std::string>> ops;
  // Word 0 is the type, so the operations start at 1. A value cannot contain "=", because
  // "copy=a=b" splits into three pieces.
  for (std::size_t i = 1; i < words.size(); ++i) {
    auto pieces = splitOn('=', words[i]);
    if (pieces.size() != 2) {
      return ParseError{"Could not parse \"" + inputText(words[i]) + "\"as a \"key=value\" pair."};
    }
    ops.emplace_back(std::move(pieces[0]), std::move(pieces[1]));
  }
  // Operations the line does not name stay unknown, which `overrideAllocationInfo` reads as
  // keeping the loaded one. A key given twice on the line takes its last value.
  AllocationInfo info = unknownAllocationInfo;
  for (auto& [key, value] : ops) {
    if (key == "calloc") {
      info.allocCalloc = AllocationOp::known(value);
    } else if (key == "copy") {
      info.allocCopy = AllocationOp::known(value);
    } else if (key == "free") {
      info.allocFree = AllocationOp::known(value);
    } else {
      return ParseError{"Unknown alloc op \"" + inputText(key) + "\"."};
    }
  }
  Overrides o;
  o.allocInfo.emplace(Name{*state.currentNS, words[0]}, info);
  return o;
}

// ---------------------------------------------------------------------------
// Lines and dispatch.

namespace {

using Handler = DirectiveResult (*)(std::string_view, ParserState&);

// The keywords run only while every open condition holds, in the order they
// are tried. None is a prefix of another.
struct Keyword {
  // Includes the trailing space, so "namespace " does not match a "namespace-version" line. As
  // lines are stripped before matching, a keyword with nothing after it matches no entry and is
  // reported as not understood.
  std::string_view word;
  Handler handler;
};
constexpr std::array<Keyword, 12> kGuardedKeywords{{
    {"namespace ", parseNamespace},
    {"ignore ", parseIgnore},
    {"seal ", parseSeal},
    {"alloc-info ", parseAllocInfo},
    {"pkg-config-name ", parsePkgConfigName},
    {"cabal-pkg-version ", parseCabalPkgVersion},
    {"namespace-version ", parseNamespaceVersion},
    {"set-attr ", parseSetAttr},
    {"delete-attr ", parseDeleteAttr},
    {"add-node ", parseAddNode},
    {"delete-node ", parseDeleteNode},
    {"C-docs-url ", parseCDocsURL},
}};

DirectiveResult parseOverridesLine(std::string_view line, ParserState& state, OverridesRun& run) {
  const std::string_view stripped = stripOverridesSpace(line);
  if (stripped.empty() || stripped.starts_with('#')) return Overrides{};
  for (const auto& k : kGuardedKeywords) {
    if (stripped.starts_with(k.word)) {
      OverridesWork::add(1);
      // Skipped before the handler sees the text, so a malformed directive in a switched-off block
      // is no error. A line with an unknown keyword fails even there.
      if (!state.allFlagsTrue()) return Overrides{};
      return k.handler(stripped.substr(k.word.size()), state);
    }
  }
  // Conditions and includes run inside switched-off blocks too, so that
  // blocks nest and the included record is always merged.
  if (stripped.starts_with("if ")) return parseIf(stripped.substr(3), state);
  // No trailing space in this keyword, as a bare "endif" is the normal form; whatever follows it
  // is left to `parseEndif`.
  if (stripped.starts_with("endif")) return parseEndif(stripped.substr(5), state);
  if (stripped.starts_with("include ")) return parseInclude(stripped.substr(8), run);
  return ParseError{"Could not understand \"" + inputText(stripped) + "\"."};
}

}  // namespace

Result<Overrides> parseOverrides(std::string_view text, OverridesRun& run) {
  // A fresh copy for each text, so neither a namespace nor an open condition carries over from
  // another one.
  ParserState state = emptyParserState;
  Overrides acc;
  std::size_t start = 0;
  // A final newline does not open another line: for "a\n" `start` becomes 2, the size, and the
  // loop ends.
  for (std::size_t lineNumber = 1; start < text.size(); ++lineNumber) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    // The extra one gives empty lines a cost as well.
    OverridesWork::add(line.size() + 1);
    // Paths, package names and patterns reach C calls that would stop at
    // a NUL and act on less than was written.
    if (line.find('\0') != std::string_view::npos) {
      return ParseError{"NUL character in line " + std::to_string(lineNumber) + ": \"" +
                        inputText(line) + "\""};
    }
    DirectiveResult r = parseOverridesLine(line, state, run);
    if (!r) return std::move(r).error();
    // Merged in line order, which decides conflicts: the first line wins for a map key, the last
    // for the package version.
    mergeOverridesInto(acc, r.value());
    start = end + 1;
  }
  return acc;
}

// For a text parsed on its own: the run is new, so it shares no included records with other calls.
// Texts of one run should go through the other overload with a common `OverridesRun`.
Result<Overrides> parseOverrides(std::string_view text) {
  OverridesRun run;
  return parseOverrides(text, run);
}

}  // namespace corvane
