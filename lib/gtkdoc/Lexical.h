// The lexical layer of the documentation markup: the literals that open
// and close its constructs, and the named scanners every markup rule is
// built from (header pieces, lines and indentation, plain text, links,
// verbatim spans, fences, code and comment bodies, names).
//
// Each scanner is one operation, whatever the number of constructs that use
// it; runs stop before their stop character and never consume it. Runs of
// ASCII classes are scanned byte by byte (no byte of a multi-byte UTF-8
// sequence is ASCII), and runs the token loop may repeat from many
// positions are remembered on the `Input`.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "gtkdoc/GtkDoc.h"
#include "gtkdoc/Scanner.h"

namespace corvane {

// ---------------------------------------------------------------------------
// Literals.

inline constexpr std::string_view emptyText = "";
inline constexpr std::string_view kLineBreak = "\n";
inline constexpr std::string_view kBlankLine = "\n\n";
inline constexpr std::string_view kLinkSeparator = "](";
inline constexpr std::string_view kCodeFence = "```";
inline constexpr std::string_view kOldCodeOpen = "|[";
inline constexpr std::string_view kOldCodeEnd = "]|";
inline constexpr std::string_view kImageOpen = "![";
inline constexpr std::string_view kCommentOpen = "<!--";
inline constexpr std::string_view kCommentEnd = "-->";
inline constexpr std::string_view kLanguageAttribute = "language=\"";
inline constexpr std::string_view kCallSuffix = "()";
inline constexpr std::string_view kSignalSeparator = "::";  // also the local-signal prefix

// The prefixes of the bracketed references, in the order the token loop
// first tries an alternative that opens with them.
inline constexpr std::string_view kFuncPrefix = "[func@";
inline constexpr std::string_view kMethodPrefix = "[method@";
inline constexpr std::string_view kCtorPrefix = "[ctor@";
inline constexpr std::string_view kSignalPrefix = "[signal@";
inline constexpr std::string_view kIdPrefix = "[id@";
inline constexpr std::string_view kPropertyPrefix = "[property@";
inline constexpr std::string_view kVFuncPrefix = "[vfunc@";
inline constexpr std::string_view kClassPrefix = "[class@";
inline constexpr std::string_view kIfacePrefix = "[iface@";
inline constexpr std::string_view kEnumPrefix = "[enum@";
inline constexpr std::string_view kStructPrefix = "[struct@";

// The five characters a backslash escapes.
inline constexpr std::string_view kEscapableChars = "#@%\\`";

// ---------------------------------------------------------------------------
// Section-header pieces.

// One or more "#"; the header level is the run's length.
Scanned<std::string_view> scanHashes(Input& in);
// One white-space code point, labelled "space".
Scanned<char32_t> scanSpace(Input& in);
// Zero or more white-space code points (line feeds too), as one slice.
std::string_view scanSpaces(Input& in);
// One or more code points other than "#" and the line feed.
Scanned<std::string_view> scanHeaderTitle(Input& in);
// One line feed, labelled with its quoted form.
Scanned<char32_t> scanNewline(Input& in);

// ---------------------------------------------------------------------------
// Lines and indentation.

// Every code point up to the next line feed or the end; `leastLength` 0 or 1.
Scanned<std::string_view> scanRestOfLine(Input& in, std::size_t leastLength);
// Spaces and tabs (nothing else), possibly none.
std::string_view scanIndentation(Input& in);
// Zero or more line feeds.
std::string_view scanNewlines(Input& in);
// Succeeds at once, consuming nothing.
Scanned<Unit> parseNothing(Input& in);

// The run of ordinary text: stops before a line feed, ! # % - : @ [ \ _ `
// |, an ASCII letter or an ASCII digit; every other code point continues.
std::string_view scanPlainText(Input& in);

// ---------------------------------------------------------------------------
// Links, verbatim spans and fences. `leastLength` (0 or 1) is the use's.

Scanned<std::string_view> scanLinkText(Input& in, std::size_t leastLength);      // up to "]"
Scanned<std::string_view> scanLinkAddress(Input& in, std::size_t leastLength);   // up to ")"
Scanned<std::string_view> scanVerbatimText(Input& in, std::size_t leastLength);  // up to "`"

// The language of a fenced code block from the rest of its fence line,
// whose trailing white space is already removed.
std::optional<Language> fencedCodeLanguage(std::string_view restOfFenceLine);

// ---------------------------------------------------------------------------
// Code and comment bodies.

// Any one code point.
Scanned<char32_t> scanAnyChar(Input& in);
// A line feed, spaces and tabs, and "```"; yields the three backticks.
Scanned<std::string_view> matchClosingFence(Input& in);
// Skips white space, possibly none.
void skipWhiteSpace(Input& in);
// The comment terminator "-->".
Scanned<std::string_view> matchCommentEnd(Input& in);

// Where the body of a construct that starts at `from` ends: the first
// position at or after `from` where its terminator matches, or npos. These
// give the result of the body loops (terminator, else one more code point)
// in one search each.
std::size_t findClosingFence(Input& in, std::size_t from);
std::size_t findOldCodeEnd(Input& in, std::size_t from);
std::size_t findCommentEnd(Input& in, std::size_t from);

// ---------------------------------------------------------------------------
// Names.

// ASCII letters only: the namespace of a bracketed reference.
Scanned<std::string_view> scanNamespace(Input& in);
// ASCII letters and "-": the name of a bracketed signal or property.
Scanned<std::string_view> scanDashedName(Input& in);
// Everything but the quotation mark: a code block's language name.
Scanned<std::string_view> scanQuotedValue(Input& in);
// "_", ASCII letters and ASCII digits: a C identifier.
Scanned<std::string_view> scanCIdent(Input& in);
// A C identifier's characters and "-": the signal or property name of the
// older "#Type::signal", "#Type:property" and "::signal" forms.
Scanned<std::string_view> scanOldStyleName(Input& in);

// Inline: the token loop asks it of nearly every byte of a text.
inline bool isCIdentByte(unsigned char b) {
  return b == '_' || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
}

// ---------------------------------------------------------------------------
// Trimming.

// `text` without the white space at its start, or at its end.
std::string_view dropWhiteSpaceStart(std::string_view text);
std::string_view dropWhiteSpaceEnd(std::string_view text);

}  // namespace corvane
