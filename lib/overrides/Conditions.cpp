/*
 * Carries out the conditional and include directives of an overrides text. A condition is worked
 * out to a truth value, comparing a package's installed version where one is asked for, and pushed
 * on the flag stack of the `ParserState`; the matching 'endif' pops it. An include parses the
 * named file through `parseOverrides`, with the `OverridesRun` carrying the files being parsed,
 * the finished results and the running entry count through the nested calls. Bad input comes back
 * as a `ParseError`.
 */
#include "overrides/Conditions.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>

#include "base/Text.h"
#include "base/Util.h"
#include "overrides/PkgConfig.h"

namespace corvane {

// ---------------------------------------------------------------------------
// Versions.

namespace {

ParseError versionError(std::string_view text) {
  return ParseError{"Could not parse version \"" + inputText(text) + "\"."};
}

bool isAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// "1.02-rc1" gives the components 1 and 2 and the tag "rc1". A digit must follow the start and
// every dot, so "", ".5" and "1." are errors, and once a tag has begun no further component can
// follow.
Result<Version> parseVersionText(std::string_view text) {
  Version v;
  std::size_t pos = 0;
  // Components: digits, separated by single dots.
  for (;;) {
    if (pos >= text.size() || !isAsciiDigit(text[pos])) return versionError(text);
    std::int64_t n = 0;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    while (pos < text.size() && isAsciiDigit(text[pos])) {
      const int digit = text[pos] - '0';
      // Leading zeros are fine; a value beyond the range is not.
      if (n > (kMax - digit) / 10) return versionError(text);
      // The test above keeps this from overflowing: with n at 922337203685477580, a digit of 7
      // gives exactly the largest value, while for 8 the bound drops to 922337203685477579 and the
      // text is refused.
      n = n * 10 + digit;
      ++pos;
    }
    v.components.push_back(n);
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      continue;
    }
    break;
  }
  // Tags: "-" and one or more letters or digits.
  while (pos < text.size()) {
    if (text[pos] != '-') return versionError(text);
    ++pos;
    const std::size_t start = pos;
    while (pos < text.size()) {
      char32_t c;
      std::size_t len;
      // Stopping here is not yet an error: the outer loop accepts only another "-" at this point.
      if (!decodeUtf8(text, pos, c, len) || !isHsAlphaNum(c)) break;
      pos += len;
    }
    if (pos == start) return versionError(text);
    v.tags.emplace_back(text.substr(start, pos - start));
  }
  return v;
}

// Tags compare as a multiset: "1-a-b" equals "1-b-a", but "1-a-a" differs from "1-a".
bool versionsEqual(const Version& a, const Version& b) {
  if (a.components != b.components) return false;
  auto ta = a.tags;
  auto tb = b.tags;
  std::sort(ta.begin(), ta.end());
  std::sort(tb.begin(), tb.end());
  return ta == tb;
}

// Lexicographic by number: 1.10 is above 1.9, and 1.2 is below 1.2.0. Tags play no part, so
// "1.2-a" satisfies both ">=" and "<=" against "1.2" without being "==" to it.
std::strong_ordering compareVersionComponents(const Version& a, const Version& b) {
  return a.components <=> b.components;
}

// ---------------------------------------------------------------------------
// Conditions.

namespace {

// The directive changes only the flag stack, so the overrides it returns are empty.
DirectiveResult push(bool value, ParserState& state) {
  OverridesWork::add(1);
  state.pushFlag(value);
  return Overrides{};
}

bool osConditionHolds(OSType os) {
  return os == kBuildOS;
}

// `args` holds the words after the keyword. The operator is looked at last, so an unknown one is
// reported only once both versions have been parsed.
Result<bool> pkgConfigCondition(const std::vector<std::string>& args) {
  if (args.size() != 3) {
    return ParseError{"Syntax for `pkg-config-version' is \"pkg op version\", got \"" +
                      inputText(tshow(args)) + "\"."};
  }
  const std::string& pkg = args[0];
  const std::string& op = args[1];
  CORVANE_TRY(const Version required, parseVersionText(args[2]));
  const auto reported = tryPkgConfig(pkg);
  if (!reported) {
    return ParseError{"Could not determine pkg-config version for \"" + inputText(pkg) + "\"."};
  }
  CORVANE_TRY(const Version installed, parseVersionText(reported->second));
  const auto order = compareVersionComponents(installed, required);
  if (op == "==") return versionsEqual(installed, required);
  if (op == "/=") return !versionsEqual(installed, required);
  if (op == ">=") return order >= 0;
  if (op == ">") return order > 0;
  if (op == "<=") return order <= 0;
  if (op == "<") return order < 0;
  return ParseError{"Unrecognized comparison operator \"" + inputText(op) + "\"."};
}

}  // namespace

DirectiveResult parseIf(std::string_view cond, ParserState& state) {
  const auto words = splitWords(cond);
  if (words.size() == 1) {
    if (words[0] == "linux") return push(osConditionHolds(OSType::Linux), state);
    if (words[0] == "osx") return push(osConditionHolds(OSType::OSX), state);
    if (words[0] == "windows") return push(osConditionHolds(OSType::Windows), state);
  }
  if (!words.empty() && words[0] == "pkg-config-version") {
    CORVANE_TRY(const bool value,
                pkgConfigCondition(std::vector<std::string>(words.begin() + 1, words.end())));
    return push(value, state);
  }
  return ParseError{"Unknown condition \"" + inputText(cond) + "\"."};
}

DirectiveResult parseEndif(std::string_view rest, ParserState& state) {
  if (!splitWords(rest).empty()) {
    return ParseError{"Unexpected argument to 'endif': \"" + inputText(rest) + "\"."};
  }
  // Must come before the pop, which needs a flag to remove.
  if (state.flags.empty()) return ParseError{"'endif' with no matching 'if'."};
  OverridesWork::add(1);
  state.popFlag();
  return Overrides{};
}

// ---------------------------------------------------------------------------
// Includes.

DirectiveResult parseInclude(std::string_view path, OverridesRun& run) {
  const std::string file(path);
  const auto includeError = [&](const std::string& message) {
    return ParseError{"Error when parsing included '" + inputText(file) + "': " + message};
  };
  // A file that cannot be examined cannot be read either: reading it below
  // reports that.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    utf8ReadFile(file);
    return ParseError{"Cannot examine the included file '" + inputText(file) + "'."};
  }
  // Device and inode identify the file itself, so different spellings of a path, or a symbolic
  // link, meet the same cycle check and the same stored result.
  const OverridesRun::FileId id{static_cast<unsigned long long>(st.st_dev),
                                static_cast<unsigned long long>(st.st_ino)};
  // A file enters `parsed` only after its parse ends, so without this test a file including itself
  // would recurse without end.
  if (std::find(run.including.begin(), run.including.end(), id) != run.including.end()) {
    return ParseError{"Include cycle: '" + inputText(file) + "' is already being parsed."};
  }
  auto known = run.parsed.find(id);
  if (known == run.parsed.end()) {
    const std::string text = utf8ReadFile(file);
    // Held only while the file is being parsed: including it again afterwards is a repeat, not a
    // cycle.
    run.including.push_back(id);
    Result<Overrides> parsed = parseOverrides(text, run);
    run.including.pop_back();
    // Failures are stored as well, so a later include of the same file reports them without
    // parsing again. The path prefix is added on use, since each include may spell the path
    // differently.
    known = run.parsed.emplace(id, std::move(parsed)).first;
  }
  if (!known->second) return includeError(known->second.error().message);
  const Overrides& included = known->second.value();
  // Counted on every include, stored result or not, because each one returns a full copy. If each
  // file includes the one before it twice, starting from a single entry, twenty levels reach
  // 1048576 entries from very little text.
  const std::size_t entries = overridesEntries(included);
  OverridesWork::add(entries);
  run.includedEntries += entries;
  if (run.includedEntries > kMaxIncludedEntries) {
    return includeError("the included files add up to more than " +
                        std::to_string(kMaxIncludedEntries) +
                        " entries; a file is included too many times over.");
  }
  return included;
}

}  // namespace corvane
