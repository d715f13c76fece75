/*
 * Composes and cuts up the strings that names, code lines and messages are made of, and raises the
 * fatal errors. Case mapping and widths go by code point through base/Text.h, while splitting and
 * joining work on bytes, which suits separators that are whole UTF-8 sequences. Most helpers
 * return a new string; a few append or change their argument to save one. Failures all leave as a
 * `FatalError`: `terror` dresses the message up first, and `outOfMemory` goes through
 * `fatalError`. Warnings are printed and the run goes on.
 */
#include "base/Util.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "base/Text.h"
#include "corvane/Settings.h"

namespace corvane {

std::vector<std::string> splitOn(std::string_view sep, std::string_view text) {
  std::vector<std::string> pieces;
  // An empty separator would be found at `start` every time without moving it, so the loop would
  // never end; the whole text is the one piece instead.
  if (sep.empty()) {
    pieces.emplace_back(text);
    return pieces;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t hit = text.find(sep, start);
    if (hit == std::string_view::npos) {
      // With "a::b:" and ':' the hits are 1, 2 and 4, so `start` ends at 5, the size of the text;
      // `substr` accepts that position and gives the last, empty piece.
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, hit - start));
    start = hit + sep.size();
  }
}

std::vector<std::string> splitOn(char sep, std::string_view text) {
  return splitOn(std::string_view(&sep, 1), text);
}

std::vector<std::string> searchPathEntries(std::string_view value) {
  std::vector<std::string> entries = splitOn(':', value);
  std::erase_if(entries, [](const std::string& e) { return e.empty(); });
  return entries;
}

namespace {
// Shared by `ucFirst` and `lcFirst`: `f` maps the first code point and the remaining bytes are
// copied as they are. Text that starts with a malformed sequence comes back unchanged.
std::string mapFirst(std::string_view text, char32_t (*f)(char32_t)) {
  if (text.empty()) return std::string();
  // Identifiers nearly always start with an ASCII character, whose simple
  // case mappings stay ASCII and one byte long: map it in place.
  if (static_cast<unsigned char>(text[0]) < 0x80) {
    std::string out(text);
    out[0] = static_cast<char>(f(static_cast<char32_t>(out[0])));
    return out;
  }
  char32_t c;
  std::size_t len;
  if (!decodeUtf8(text, 0, c, len)) return std::string(text);
  std::string out;
  // The mapped character may take more bytes than the one it replaces, hence the spare room.
  out.reserve(text.size() + 2);
  appendUtf8(out, f(c));
  out.append(text.substr(len));
  return out;
}
}  // namespace

std::string ucFirst(std::string_view text) {
  return mapFirst(text, simpleUpper);
}
std::string lcFirst(std::string_view text) {
  return mapFirst(text, simpleLower);
}

void appendUcFirst(std::string& out, std::string_view text) {
  if (!text.empty() && static_cast<unsigned char>(text[0]) < 0x80) {
    out += static_cast<char>(simpleUpper(static_cast<char32_t>(text[0])));
    out.append(text.substr(1));
    return;
  }
  out += ucFirst(text);
}

// Beyond ASCII the mapping can change the byte length, so that case builds a new string and
// assigns it.
void lcFirstInPlace(std::string& text) {
  if (!text.empty() && static_cast<unsigned char>(text[0]) < 0x80) {
    text[0] = static_cast<char>(simpleLower(static_cast<char32_t>(text[0])));
    return;
  }
  text = lcFirst(text);
}

std::string parenthesize(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '(';
  out += text;
  out += ')';
  return out;
}

std::string prime(std::string_view text) {
  std::string out(text);
  out += '\'';
  return out;
}

// The width is signed, so a zero or negative one adds nothing. Counting code points matters: "é"
// is two bytes but one character, and padded to 5 it gets four spaces.
std::string padTo(long width, std::string_view text) {
  std::string out(text);
  const long len = static_cast<long>(codePointCount(text));
  if (len < width) out.append(static_cast<std::size_t>(width - len), ' ');
  return out;
}

std::string concatText(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  std::string out;
  out.reserve(size);
  for (std::string_view piece : pieces) out += piece;
  return out;
}

std::string blockCommentSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  appendBlockCommentSafe(out, text);
  return out;
}

// Both marks contain a star, so only the neighbours of each star need a look.
bool holdsCommentMark(std::string_view line) {
  for (std::size_t i = line.find('*'); i != std::string_view::npos; i = line.find('*', i + 1)) {
    if ((i > 0 && line[i - 1] == '/') || (i + 1 < line.size() && line[i + 1] == '/')) return true;
  }
  return false;
}

bool needsPreprocessorGuard(std::string_view line) {
  return holdsCommentMark(line) || endsInBackslash(line) || holdsMacroName(line);
}

std::string preprocessorSafe(std::string_view line) {
  std::string out;
  out.reserve(line.size() + 6);
  appendPreprocessorSafe(out, line);
  return out;
}

// A line of 39 characters gets one space, and so does one of 40 that doesn't end in a space. In
// the second branch the line has at least 40 characters, so `back()` has one to read.
void padForComment(std::string& line) {
  const std::size_t width = codePointCount(line);
  if (width < 40) {
    line.append(40 - width, ' ');
  } else if (line.back() != ' ') {
    line += ' ';
  }
}

std::string withComment(std::string_view line, std::string_view comment) {
  std::string out(line);
  padForComment(out);
  out += "-- ";
  out += comment;
  return out;
}

// For "A.B.c" the last dot is at 3: "A.B." is kept and `f` gets "c". Without a dot `f` gets the
// whole name, and after a final dot an empty one.
std::string modifyQualified(const std::function<std::string(std::string_view)>& f,
                            std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return f(name);
  std::string out(name.substr(0, dot + 1));
  out += f(name.substr(dot + 1));
  return out;
}

// ---------------------------------------------------------------------------

namespace {
constexpr std::string_view kErrorHeading = "\x1b[1;91m";
constexpr std::string_view kWarningHeading = "\x1b[1;93m";
constexpr std::string_view kBody = "\x1b[97m";
constexpr std::string_view kReport = "\x1b[22;94m";
constexpr std::string_view kReset = "\x1b[0m";
}  // namespace

// The colour sequences go in whatever standard error is, unlike in `warningText`, because the text
// travels inside an exception.
std::string terrorText(std::string_view message) {
  std::string text;
  text += kErrorHeading;
  text += "ERROR: ";
  text += kBody;
  text += message;
  text += kReport;
  text += "\nPlease report this at ";
  text += settings::bugReportUrl;
  text += kReset;
  return text;
}

void terror(std::string_view message) {
  throw FatalError(terrorText(message));
}

void fatalError(std::string message) {
  throw FatalError(std::move(message));
}

// A terminal alone is not enough: an unset, empty or "dumb" TERM also turns colour off.
bool stderrSupportsColour() {
  if (!isatty(STDERR_FILENO)) return false;
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::strcmp(term, "dumb") != 0;
}

std::string warningText(std::string_view message, bool colour) {
  std::string text;
  if (colour) {
    text += kWarningHeading;
    text += "Warning: ";
    text += kBody;
  }
  text += message;
  text += '\n';
  if (colour) text += kReset;
  return text;
}

void printWarning(std::string_view message) {
  std::cerr << warningText(message, stderrSupportsColour());
  std::cerr.flush();
}

// ---------------------------------------------------------------------------

void outOfMemory(std::string_view what) {
  fatalError("out of memory while " + std::string(what));
}

}  // namespace corvane
