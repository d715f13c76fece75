#include "base/CppMacros.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace corvane {

namespace {

bool isLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool isUpper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
// The characters of the runs the preprocessor cuts text into.
bool isWordChar(char c) {
  return isLower(c) || isUpper(c) || isDigit(c) || c == '_';
}

bool hasUpper(std::string_view s) {
  for (const char c : s) {
    if (isUpper(c)) return true;
  }
  return false;
}

bool hasLower(std::string_view s) {
  for (const char c : s) {
    if (isLower(c)) return true;
  }
  return false;
}

// A run without the digits that begin it, which do not keep the rest from
// being read as a name.
std::string_view nameOfRun(std::string_view run) {
  std::size_t i = 0;
  while (i < run.size() && isDigit(run[i])) ++i;
  return run.substr(i);
}

// A package or program name as Cabal's macros header spells it: words of
// letters and digits, each with a letter, joined by "_", with a lower-case
// letter among them.
bool isPackageMacroForm(std::string_view s) {
  bool lower = false;
  bool letter = false;
  bool emptyWord = true;
  for (const char c : s) {
    if (c == '_') {
      if (emptyWord || !letter) return false;
      emptyWord = true;
      letter = false;
      continue;
    }
    if (!(isLower(c) || isUpper(c) || isDigit(c))) return false;
    emptyWord = false;
    letter = letter || !isDigit(c);
    lower = lower || isLower(c);
  }
  return !emptyWord && letter && lower;
}

constexpr std::string_view kCabalPrefixes[] = {"MIN_TOOL_VERSION_", "TOOL_VERSION_", "MIN_VERSION_",
                                               "VERSION_"};
constexpr std::string_view kGhcSuffixes[] = {"_HOST_OS",    "_HOST_ARCH", "_BUILD_OS",
                                             "_BUILD_ARCH", "_TARGET_OS", "_TARGET_ARCH"};
constexpr std::string_view kNames[] = {"CURRENT_PACKAGE_VERSION", "CURRENT_COMPONENT_ID",
                                       "CURRENT_PACKAGE_KEY", "ENABLE_OVERLOADING",
                                       "MIN_VERSION_GLASGOW_HASKELL"};

// Whether the name starts as the C implementation's own names do.
bool isReservedName(std::string_view w) {
  if (w.size() < 2 || w[0] != '_') return false;
  if (w[1] != '_') return isUpper(w[1]);
  return w.find_first_not_of('_') != std::string_view::npos;
}

// Calls `f(start, end)` for each run of `text`, the digits that begin it
// left out; stops and gives true when `f` does.
template <class F>
bool anyName(std::string_view text, F&& f) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (!isWordChar(text[i])) {
      ++i;
      continue;
    }
    std::size_t start = i;
    while (i < text.size() && isWordChar(text[i])) ++i;
    while (start < i && isDigit(text[start])) ++start;
    if (start < i && f(start, i)) return true;
  }
  return false;
}

}  // namespace

bool isMacroName(std::string_view w) {
  // Every macro name holds an underscore, and most words none.
  if (w.size() < 2 || w.find('_') == std::string_view::npos) return false;
  if (w[0] == '_') {
    if (w[1] != '_') return isUpper(w[1]) && !hasLower(w);
    const std::string_view rest = w.substr(2);
    if (rest.starts_with("has_") || rest.starts_with("is_")) return true;
    return !hasLower(rest) && rest.find_first_not_of('_') != std::string_view::npos;
  }
  // Every other macro name holds a capital letter, and the C symbols that
  // most words with an underscore are hold none.
  if (!hasUpper(w)) return false;
  for (const std::string_view s : kGhcSuffixes) {
    if (w.size() > s.size() && w.ends_with(s)) return true;
  }
  for (const std::string_view n : kNames) {
    if (w == n) return true;
  }
  for (const std::string_view p : kCabalPrefixes) {
    if (w.starts_with(p) && isPackageMacroForm(w.substr(p.size()))) return true;
  }
  return false;
}

bool detail::isMacroShapedRuns(std::string_view identifier) {
  return anyName(identifier, [&](std::size_t start, std::size_t end) {
    const std::string_view w = identifier.substr(start, end - start);
    return isReservedName(w) || isMacroName(w);
  });
}

std::string detail::unmacroedRuns(std::string identifier) {
  if (!isMacroShapedRuns(identifier)) return identifier;
  std::string out;
  out.reserve(identifier.size() + 4);
  std::size_t copied = 0;
  anyName(identifier, [&](std::size_t start, std::size_t end) {
    std::string_view w = std::string_view(identifier).substr(start, end - start);
    if (!isReservedName(w) && !isMacroName(w)) return false;
    out.append(identifier, copied, start - copied);
    // Moving the underscores may leave digits first, after which the
    // preprocessor reads the rest as a name of its own ("__2_X" is "2_X__",
    // whose "_X__" is one the implementation keeps): that one is renamed in
    // turn.
    std::string run(w);
    for (;;) {
      const std::size_t digits = run.size() - nameOfRun(run).size();
      const std::string_view name = std::string_view(run).substr(digits);
      if (isReservedName(name)) {
        const std::size_t lead = name.find_first_not_of('_');
        run = run.substr(0, digits) + std::string(name.substr(lead)) + std::string(lead, '_');
      } else if (isMacroName(name)) {
        run += '_';
      } else {
        break;
      }
    }
    out += run;
    copied = end;
    return false;
  });
  out.append(identifier, copied);
  return out;
}

std::string withoutMacroNames(std::string name) {
  if (!holdsMacroName(name)) return name;
  std::string out;
  out.reserve(name.size() + 2);
  std::size_t copied = 0;
  anyName(name, [&](std::size_t start, std::size_t end) {
    std::string run = name.substr(start, end - start);
    if (!isMacroName(run)) return false;
    out.append(name, copied, end - copied);
    while (isMacroName(run)) {
      run += '_';
      out += '_';
    }
    copied = end;
    return false;
  });
  out.append(name, copied);
  return out;
}

bool holdsMacroName(std::string_view line) {
  if (line.find('_') == std::string_view::npos) return false;
  return anyName(line, [&](std::size_t start, std::size_t end) {
    return isMacroName(line.substr(start, end - start));
  });
}

namespace {

// Whether the comment text is a line of code to Haddock: ">" first, after
// the indentation, the comment's dashes and its "|" or "^" marker.
bool isCodeLine(std::string_view line) {
  std::size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) return false;
  if (line.substr(i).starts_with("--")) {
    i = line.find_first_not_of('-', i);
    if (i != std::string_view::npos) i = line.find_first_not_of(' ', i);
    if (i != std::string_view::npos && (line[i] == '|' || line[i] == '^'))
      i = line.find_first_not_of(' ', i + 1);
  }
  return i != std::string_view::npos && line[i] == '>';
}

bool isNameAt(std::string_view w) {
  return isMacroName(nameOfRun(w));
}

// Appends the macro name `w` broken at the first place where neither piece
// is one: at a character made a character reference, or, on a line of code,
// before a character, with a zero-width space. The underscores that begin
// and end the name are kept whole where another place will do.
void appendBroken(std::string& out, std::string_view w, bool code) {
  const std::size_t first = w.find_first_not_of('_');
  const std::size_t last = w.find_last_not_of('_');
  // The pieces around a break at `i`: a reference replaces the character,
  // a space goes before it.
  const auto before = [&](std::size_t i) { return w.substr(0, i); };
  const auto after = [&](std::size_t i) { return code ? w.substr(i) : w.substr(i + 1); };
  const auto breakAt = [&](std::size_t i) {
    out.append(before(i));
    if (code) {
      out += "\xE2\x80\x8B";
    } else {
      out += "&#" + std::to_string(static_cast<unsigned char>(w[i])) + ";";
    }
  };
  const std::size_t from = code ? (first == 0 ? 1 : first) : first;
  for (std::size_t i = from; i <= last; ++i) {
    if (!isNameAt(before(i)) && !isNameAt(after(i))) {
      breakAt(i);
      out.append(after(i));
      return;
    }
  }
  // No single break will do: one where the first piece is no name, and
  // the rest broken again if it is one.
  std::size_t i = from;
  while (i < last && isNameAt(before(i))) ++i;
  breakAt(i);
  const std::string_view rest = after(i);
  if (isNameAt(rest)) {
    appendBroken(out, rest, code);
  } else {
    out.append(rest);
  }
}

// The parts of `line` that GHC's C preprocessor reads as the insides of C
// literals, where it replaces no name: it reads a line at a time, and a
// '"' or an apostrophe opens a literal that the next of the same character
// not escaped by a backslash closes, or else the end of the line
// ("it's _OK" holds one from the apostrophe on).
std::vector<std::pair<std::size_t, std::size_t>> literalParts(std::string_view line) {
  std::vector<std::pair<std::size_t, std::size_t>> parts;
  std::size_t i = line.find_first_of("\"'");
  while (i != std::string_view::npos) {
    const char quote = line[i];
    std::size_t j = i + 1;
    while (j < line.size() && line[j] != quote) j += line[j] == '\\' ? 2 : 1;
    j = std::min(j, line.size());
    parts.emplace_back(i + 1, j);
    i = j + 1 < line.size() ? line.find_first_of("\"'", j + 1) : std::string_view::npos;
  }
  return parts;
}

// Calls `f` with the start and end of each macro name of `line`, in order;
// on a line of code, only of those outside C literals, which the
// preprocessor leaves alone (what Haddock shows of a line of code is best
// left as it is).
template <class F>
void eachMacroName(std::string_view line, bool code, F&& f) {
  std::vector<std::pair<std::size_t, std::size_t>> literals;
  if (code) literals = literalParts(line);
  std::size_t next = 0;  // the first literal that may hold a later name
  anyName(line, [&](std::size_t start, std::size_t end) {
    while (next < literals.size() && literals[next].second < end) ++next;
    const bool quoted = next < literals.size() && literals[next].first <= start;
    if (!quoted && isMacroName(line.substr(start, end - start))) f(start, end);
    return false;
  });
}

// `line` with every macro name in it broken, by a zero-width space when
// it is code, by a character reference otherwise.
std::string brokenNames(std::string_view line, bool code) {
  std::string out;
  out.reserve(line.size() + 8);
  std::size_t copied = 0;
  eachMacroName(line, code, [&](std::size_t start, std::size_t end) {
    const std::string_view w = line.substr(start, end - start);
    out.append(line.substr(copied, start - copied));
    appendBroken(out, w, code);
    copied = end;
  });
  out.append(line.substr(copied));
  return out;
}

}  // namespace

std::string withMacroNamesBroken(std::string_view line) {
  return brokenNames(line, isCodeLine(line));
}

std::string withMacroNamesReferenced(std::string_view text) {
  return brokenNames(text, false);
}

bool codeHoldsMacroName(std::string_view code) {
  if (code.find('_') == std::string_view::npos) return false;
  bool found = false;
  eachMacroName(code, true, [&](std::size_t, std::size_t) { found = true; });
  return found;
}

}  // namespace corvane
