// The overrides-file parser: lines, comments, the directive keywords and
// their dispatch, and the namespace-scoped directives ("namespace", "ignore",
// "seal", "alloc-info").
//
// Every directive handler takes the rest of its stripped line after the
// keyword (and its blank) and the parser state, which it changes in place
// when the directive changes it ("namespace", "if", "endif"), and gives
// either a failure message, which ends the parse, or the line's
// contribution. The state is never copied: a line costs the same however
// deeply the conditions around it nest.
//
// Text from the input that a failure message shows has its control
// characters escaped and is cut at a sensible length (`inputText`).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "gir/Parser.h"
#include "overrides/Overrides.h"

namespace corvane {

using DirectiveResult = Result<Overrides>;

// What the parses of one run share. A file that "include" lines name many
// times, at one level or at many, is read and parsed once and its record
// reused: its parse starts from a fresh state and depends on nothing but
// its text (pkg-config answers the same within a run). The records that
// includes merge are counted, and more than `kMaxIncludedEntries` of them
// fail the parse: a file that includes another twice, which includes the
// next twice, and so on, would otherwise double its XML edit rules at
// every level.
struct OverridesRun {
  // A file by identity (device and inode), however its path is written.
  struct FileId {
    unsigned long long device;
    unsigned long long inode;
    auto operator<=>(const FileId&) const = default;
  };
  // The files being parsed through "include" lines, outermost first: one
  // of them included again is a cycle.
  std::vector<FileId> including;
  // The parse of every file included so far.
  std::map<FileId, Result<Overrides>> parsed;
  // The entries the includes have merged so far.
  std::size_t includedEntries = 0;
};
inline constexpr std::size_t kMaxIncludedEntries = 100000;

// Parses one overrides text. Reads the files its "include" lines name
// (paths relative to the working directory) and runs pkg-config for its
// "pkg-config-version" conditions, in line order. The failure is the message
// of the first failing line, without line number or file name.
Result<Overrides> parseOverrides(std::string_view text);
// The same as one of several parses of a run, which share `run`.
Result<Overrides> parseOverrides(std::string_view text, OverridesRun& run);

// The work of this thread's parses: every line adds its length and one,
// every change or test of the condition flags one, every record an include
// merges its entries. Tests compare it between inputs of different sizes to
// show that the cost grows linearly, without timing anything.
class OverridesWork {
 public:
  static std::uint64_t total() { return count_; }
  static void add(std::size_t units) { count_ += units; }

 private:
  static inline thread_local std::uint64_t count_ = 0;
};

// White space of overrides texts: U+0009 to U+000D, U+0020 and the space
// separators (U+00A0 and the rest of category Zs); nothing else.
bool isOverridesSpace(char32_t c);
// The text without its leading and trailing white space.
std::string_view stripOverridesSpace(std::string_view text);
// The maximal runs of characters that are not white space, in order.
std::vector<std::string> splitWords(std::string_view text);

DirectiveResult parseNamespace(std::string_view rest, ParserState& state);
DirectiveResult parseIgnore(std::string_view rest, ParserState& state);
DirectiveResult parseSeal(std::string_view rest, ParserState& state);
DirectiveResult parseAllocInfo(std::string_view rest, ParserState& state);

}  // namespace corvane
