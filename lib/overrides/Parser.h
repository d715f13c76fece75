// The overrides-file parser: lines, comments, the directive keywords and
// their dispatch, and the namespace-scoped directives ("namespace", "ignore",
// "seal", "alloc-info").
//
// Every directive handler takes the rest of its stripped line after the
// keyword (and its blank) and the parser state, and gives either a failure
// message, which ends the parse, or the line's contribution with the state
// after the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gir/Parser.h"
#include "overrides/Overrides.h"

namespace corvane {

struct DirectiveOutput {
  Overrides overrides;  // the line's contribution
  ParserState state;    // the state after the line
};
using DirectiveResult = Result<DirectiveOutput>;

// Parses one overrides text. Reads the files its "include" lines name
// (paths relative to the working directory) and runs pkg-config for its
// "pkg-config-version" conditions, in line order. The failure is the message
// of the first failing line, without line number or file name.
Result<Overrides> parseOverrides(std::string_view text);

// White space of overrides texts: U+0009 to U+000D, U+0020 and the space
// separators (U+00A0 and the rest of category Zs); nothing else.
bool isOverridesSpace(char32_t c);
// The text without its leading and trailing white space.
std::string_view stripOverridesSpace(std::string_view text);
// The maximal runs of characters that are not white space, in order.
std::vector<std::string> splitWords(std::string_view text);

DirectiveResult parseNamespace(std::string_view rest, const ParserState& state);
DirectiveResult parseIgnore(std::string_view rest, const ParserState& state);
DirectiveResult parseSeal(std::string_view rest, const ParserState& state);
DirectiveResult parseAllocInfo(std::string_view rest, const ParserState& state);

namespace detail {

// Files being parsed through "include" lines, outermost first, by file
// identity (device and inode), so that an include cycle is detected however
// the path is written.
struct IncludeChain {
  struct FileId {
    unsigned long long device;
    unsigned long long inode;
    bool operator==(const FileId&) const = default;
  };
  std::vector<FileId> files;
};

Result<Overrides> parseOverridesIn(std::string_view text, IncludeChain& chain);

// The contribution `o` with the state unchanged.
DirectiveResult contribute(Overrides o, const ParserState& state);

}  // namespace detail

}  // namespace corvane
