// Small shared helpers: text helpers used while composing identifiers and
// code lines, fatal errors, warnings and UTF-8 file input and output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/CppMacros.h"
#include "base/Show.h"

namespace corvane {

// ---------------------------------------------------------------------------
// Text helpers. Lengths and "first character" are counted in code points.

// The structural text form of a value (a text becomes a quoted literal).
template <class T>
std::string tshow(const T& value) {
  return show(value);
}

// Cuts `text` at every `sep`; k separators give k + 1 pieces, empty ones
// included ("a::b:" split at ':' is "a", "", "b", "").
std::vector<std::string> splitOn(char sep, std::string_view text);
std::vector<std::string> splitOn(std::string_view sep, std::string_view text);

template <class T>
std::vector<std::vector<T>> splitOn(const T& sep, const std::vector<T>& items) {
  std::vector<std::vector<T>> pieces(1);
  for (const auto& x : items) {
    if (x == sep) {
      pieces.emplace_back();
    } else {
      pieces.back().push_back(x);
    }
  }
  return pieces;
}

// The entries of a colon-separated search-path value, empty ones dropped:
// an empty entry would mean the working directory.
std::vector<std::string> searchPathEntries(std::string_view value);

// The first character mapped by its simple upper/lower-case mapping.
std::string ucFirst(std::string_view text);
std::string lcFirst(std::string_view text);
// The same, appending to `out` / changing `text` where it is, for the name
// builders that would otherwise make a string per piece.
void appendUcFirst(std::string& out, std::string_view text);
void lcFirstInPlace(std::string& text);

std::string parenthesize(std::string_view text);
std::string prime(std::string_view text);

// `text` filled up with spaces on the right to `width` characters; never
// truncates.
std::string padTo(long width, std::string_view text);

// The pieces one after another, in one buffer sized once.
std::string concatText(std::initializer_list<std::string_view> pieces);

// `text` with a blank put between the two characters of every "{-" and
// "-}", so that it can stand inside a Haskell block comment without opening
// or closing one.
std::string blockCommentSafe(std::string_view text);
// The same appended to `out` (a string or a text buffer), the runs between
// the blanks copied whole.
template <class Out>
void appendBlockCommentSafe(Out& out, std::string_view text) {
  std::size_t start = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char a = text[i - 1];
    const char c = text[i];
    if ((a == '{' && c == '-') || (a == '-' && c == '}')) {
      out += text.substr(start, i - start);
      out += ' ';
      start = i;
    }
  }
  out += text.substr(start);
}

// Every generated module goes through GHC's C preprocessor first, which
// takes "/*" and "*/" for the ends of a C comment (even inside a Haskell
// comment), joins the next line to one that ends in a backslash, blanks
// after it or not, and replaces the names of its macros (base/CppMacros.h).
// Comment text from the introspection data gets a zero-width space,
// invisible in the rendered documentation, between the two characters of
// every "/*" and "*/" and after a backslash that ends the line, and its
// macro names broken (`withMacroNamesBroken`).
inline constexpr std::string_view kZeroWidthSpace = "\xE2\x80\x8B";  // U+200B

// Whether the one line `line` ends in a backslash, blanks after it or not.
inline bool endsInBackslash(std::string_view line) {
  std::size_t end = line.size();
  while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t' || line[end - 1] == '\f' ||
                     line[end - 1] == '\v'))
    --end;
  return end > 0 && line[end - 1] == '\\';
}
// Whether the one line `line` holds "/*" or "*/".
bool holdsCommentMark(std::string_view line);
// Whether the one line `line` needs that treatment.
bool needsPreprocessorGuard(std::string_view line);
// Appends `line` (one line: no line break in it) with the treatment of its
// comment marks and its final backslash, but not of its macro names; `Out`
// is a string or a text buffer.
template <class Out>
void appendCommentMarksSafe(Out& out, std::string_view line) {
  std::size_t copied = 0;
  for (std::size_t i = line.find('*'); i != std::string_view::npos; i = line.find('*', i + 1)) {
    if (i > 0 && line[i - 1] == '/') {
      out += line.substr(copied, i - copied);
      out += kZeroWidthSpace;
      copied = i;
    }
    if (i + 1 < line.size() && line[i + 1] == '/') {
      out += line.substr(copied, i + 1 - copied);
      out += kZeroWidthSpace;
      copied = i + 1;
    }
  }
  out += line.substr(copied);
  if (endsInBackslash(line)) out += kZeroWidthSpace;
}
// Appends `line` (one line) with the whole treatment.
template <class Out>
void appendPreprocessorSafe(Out& out, std::string_view line) {
  if (holdsMacroName(line)) {
    appendCommentMarksSafe(out, withMacroNamesBroken(line));
  } else {
    appendCommentMarksSafe(out, line);
  }
}
std::string preprocessorSafe(std::string_view line);

// `line` filled up with spaces to column 40, and ended by one space at least
// when it is longer: a comment written after it must start a token of its
// own ("->--" is one operator, not an arrow and a comment).
void padForComment(std::string& line);
// `line` so padded, then "-- " and the comment.
std::string withComment(std::string_view line, std::string_view comment);

// Applies `f` to the last dot-separated component of `name`.
std::string modifyQualified(const std::function<std::string(std::string_view)>& f,
                            std::string_view name);

// ---------------------------------------------------------------------------
// Fatal errors.

// The one fatal error of the system. Nothing in the library catches it; the
// command-line front end prints `what()` and exits with status 1.
class FatalError : public std::runtime_error {
 public:
  explicit FatalError(std::string message) : std::runtime_error(std::move(message)) {}
};

// Ends the run with a coloured "ERROR: " report that asks the user to report
// the problem: for conditions consistent input never produces.
[[noreturn]] void terror(std::string_view message);

// The text `terror` raises for `message`.
std::string terrorText(std::string_view message);

// Ends the run with a plain message, for failures that are not the
// system's fault (a missing file, a namespace that is not installed).
[[noreturn]] void fatalError(std::string message);

// Writes a warning to standard error: "Warning: " in bold yellow and the
// message in bright white when standard error supports colour, the bare
// message otherwise.
void printWarning(std::string_view message);

// The bytes `printWarning` writes, for the given colour support.
std::string warningText(std::string_view message, bool colour);

// Whether standard error is a terminal that understands ANSI colours.
bool stderrSupportsColour();

// ---------------------------------------------------------------------------
// Running out of memory.

// Ends the run with "out of memory while " and `what` (what was being read
// or done): for a std::bad_alloc caught where that is known.
[[noreturn]] void outOfMemory(std::string_view what);

// Runs `f`; running out of memory inside it ends the run through
// `outOfMemory(what)`. The innermost of nested calls names the failure.
template <class F>
decltype(auto) reportingOutOfMemory(std::string_view what, F&& f) {
  try {
    return std::forward<F>(f)();
  } catch (const std::bad_alloc&) {
    outOfMemory(what);
  }
}

// ---------------------------------------------------------------------------
// UTF-8 files (base/Files.h has the file layer beneath them).

// Reads a whole regular file as strict UTF-8; invalid UTF-8 ends the run
// through `terror`. A file that cannot be read, or is not a regular file,
// is a FatalError with the system's message.
std::string utf8ReadFile(const std::filesystem::path& path);

// Replaces the file with `text`, byte for byte: written to a temporary file
// in the same directory and renamed into place, so that a failure leaves
// the old file. A link at the path is replaced, not followed. A failure is
// a FatalError naming the file and the system's reason.
void utf8WriteFile(const std::filesystem::path& path, std::string_view text);

// Reads a regular file's bytes without decoding them.
std::string readFileBytes(const std::filesystem::path& path);

}  // namespace corvane
