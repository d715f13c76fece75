/*
 * Scans the smallest pieces of a documentation text: runs of one class of characters, text up to a
 * stop character, fences, names and trimmed ends. A scanner reads from `in.pos`, moves it past
 * what it takes and returns a view of the text; the find functions report a position and leave
 * `in.pos` where it was. Runs and searches that may be asked for again from nearby positions go
 * through memos kept in the `Input`, so that the same stretch need not be read twice. `ScanWork`
 * is told how much the loops here have read.
 */
#include "gtkdoc/Lexical.h"

#include <array>

namespace corvane {

namespace {

// Besides a search that found nothing, it marks a run memo that holds no run yet, when it stands
// in `start`.
constexpr std::size_t npos = std::string_view::npos;

// Compared by range, as `std::isalpha` depends on the locale. Bytes from 128 up are not letters
// here.
bool isAsciiLetterByte(unsigned char b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

// A run of one or more bytes of an ASCII class.
template <class Test>
Scanned<std::string_view> byteRun1(Input& in, Test&& test) {
  // The end of input is a failure of its own, told apart from a first byte of the wrong class.
  if (in.atEnd()) return endOfInput();
  const std::string_view text = in.text();
  std::size_t at = in.pos;
  while (at < text.size() && test(static_cast<unsigned char>(text[at]))) ++at;
  // The extra one makes a scan that takes nothing count too: a run of 3 adds 4, a failed one adds
  // 1.
  ScanWork::add(at - in.pos + 1);
  // `in.pos` has not moved yet, so the caller can try something else from the same place.
  if (at == in.pos) return failWith(kTakeWhile1Failure);
  const std::size_t start = in.pos;
  in.pos = at;
  return text.substr(start, at - start);
}

// Takes the run that `byteRunEnd` gives from the position.
template <class Test>
std::string_view takeByteRun(Input& in, Input::Run memo, Test&& test) {
  // An empty run is a success that leaves the position alone. Each `memo` must go with one `test`
  // only, or the end of one class of run would be given for another.
  const std::size_t start = in.pos;
  in.pos = byteRunEnd(in, in.runMemo(memo), start, test);
  return in.slice(start, in.pos);
}

// Where the run of white space from `from` ends, remembered like the byte
// runs (white space has non-ASCII members, so this one decodes).
std::size_t whiteSpaceRunEnd(Input& in, std::size_t from) {
  RunMemo& memo = in.runMemo(Input::Run::WhiteSpace);
  // From anywhere inside a known run the end is the same. With a run from 4 to 10 remembered, 7
  // gives 10 without decoding, and so does 10 itself, where the run is known to stop; 3 is scanned
  // afresh.
  if (memo.start != npos && from >= memo.start && from <= memo.end) return memo.end;
  // `skipRun` works on `in.pos`, so the position is borrowed for the scan and put back.
  const std::size_t saved = in.pos;
  in.pos = from;
  skipRun(in, isWhiteSpace);
  const std::size_t end = in.pos;
  in.pos = saved;
  memo = RunMemo{from, end};
  return end;
}

// The run up to (not including) the ASCII character `stop`, through the
// search memo `memo`; `leastLength` 0 or 1.
Scanned<std::string_view> scanUpTo(Input& in, char stop, Input::Find memo,
                                   std::size_t leastLength) {
  if (leastLength > 0 && in.atEnd()) return endOfInput();
  // `stop` is ASCII, so a byte equal to it is never part of a longer UTF-8 character, and a byte
  // search is enough.
  const std::string_view text = in.text();
  std::size_t end = findWithMemo(in, in.findMemo(memo), in.pos,
                                 [&](std::size_t from) { return text.find(stop, from); });
  // Without a stop the run takes the rest of the text, so success does not mean that `stop`
  // follows: the caller has to match it.
  if (end == npos) end = text.size();
  // Standing right on the stop gives length 0: a failure for `leastLength` 1, an empty view for 0.
  if (end - in.pos < leastLength) return failWith(kTakeWhile1Failure);
  const std::size_t start = in.pos;
  in.pos = end;
  return text.substr(start, end - start);
}

// The stop set of plain text, by ASCII code; non-ASCII never stops.
constexpr std::array<bool, 128> kPlainTextStops = [] {
  std::array<bool, 128> stops{};
  // The dash in this list stands for itself, not for a range.
  for (unsigned char c : std::string_view("\n!#%-:@[\\_`|")) stops[c] = true;
  for (int c = '0'; c <= '9'; ++c) stops[c] = true;
  for (int c = 'A'; c <= 'Z'; ++c) stops[c] = true;
  for (int c = 'a'; c <= 'z'; ++c) stops[c] = true;
  return stops;
}();

}  // namespace

// ---------------------------------------------------------------------------
// Section-header pieces.

Scanned<std::string_view> scanHashes(Input& in) {
  // Tested first because the run below comes back empty both here and at another character.
  if (in.atEnd()) return endOfInput();
  const std::string_view run =
      takeByteRun(in, Input::Run::Hashes, [](unsigned char b) { return b == '#'; });
  if (run.empty()) return failWith(kTakeWhile1Failure);
  return run;
}

Scanned<char32_t> scanSpace(Input& in) {
  return withLabel(in, "space", [](Input& i) { return scanCharIf(i, isWhiteSpace); });
}

std::string_view scanSpaces(Input& in) {
  // Zero or more characters, through the same memo as `skipWhiteSpace`, so either one profits from
  // the other's scan.
  const std::size_t start = in.pos;
  in.pos = whiteSpaceRunEnd(in, start);
  return in.slice(start, in.pos);
}

Scanned<std::string_view> scanHeaderTitle(Input& in) {
  // The title keeps its trailing white space: "Usage # x" gives "Usage ". A "#" or line feed at
  // the start is a failure.
  return byteRun1(in, [](unsigned char b) { return b != '#' && b != '\n'; });
}

Scanned<char32_t> scanNewline(Input& in) {
  return scanCharEq(in, '\n');
}

// ---------------------------------------------------------------------------
// Lines and indentation.

Scanned<std::string_view> scanRestOfLine(Input& in, std::size_t leastLength) {
  return scanUpTo(in, '\n', Input::Find::LineEnd, leastLength);
}

std::string_view scanIndentation(Input& in) {
  // Spaces and tabs only, so that the run stays within its line, as general white space need not.
  return takeByteRun(in, Input::Run::Indentation,
                     [](unsigned char b) { return b == ' ' || b == '\t'; });
}

std::string_view scanNewlines(Input& in) {
  return takeByteRun(in, Input::Run::Newlines, [](unsigned char b) { return b == '\n'; });
}

Scanned<Unit> parseNothing(Input&) {
  return Unit{};
}

std::string_view scanPlainText(Input& in) {
  const std::string_view text = in.text();
  const std::size_t start = in.pos;
  std::size_t at = start;
  while (at < text.size()) {
    const auto b = static_cast<unsigned char>(text[at]);
    // Letters and digits stop the run too, so it holds the other punctuation, spaces and non-ASCII
    // text: ", (é) x" gives the seven bytes before "x". The test for 128 comes first because the
    // table ends there. The run may be empty.
    if (b < 128 && kPlainTextStops[b]) break;
    ++at;
  }
  ScanWork::add(at - start + 1);
  in.pos = at;
  return text.substr(start, at - start);
}

// ---------------------------------------------------------------------------
// Links, verbatim spans and fences.

Scanned<std::string_view> scanLinkText(Input& in, std::size_t leastLength) {
  // Each stop character has a memo slot of its own, here and below, since a remembered position
  // holds for one character only.
  return scanUpTo(in, ']', Input::Find::LinkTextEnd, leastLength);
}

Scanned<std::string_view> scanLinkAddress(Input& in, std::size_t leastLength) {
  return scanUpTo(in, ')', Input::Find::LinkAddressEnd, leastLength);
}

Scanned<std::string_view> scanVerbatimText(Input& in, std::size_t leastLength) {
  return scanUpTo(in, '`', Input::Find::Backtick, leastLength);
}

std::optional<Language> fencedCodeLanguage(std::string_view restOfFenceLine) {
  // Only the start is trimmed: " c " names the language "c ". A line of white space alone names
  // none.
  const std::string_view language = dropWhiteSpaceStart(restOfFenceLine);
  if (language.empty()) return std::nullopt;
  return Language{std::string(language)};
}

// ---------------------------------------------------------------------------
// Code and comment bodies.

Scanned<char32_t> scanAnyChar(Input& in) {
  return scanCharIf(in, [](char32_t) { return true; });
}

Scanned<std::string_view> matchClosingFence(Input& in) {
  const std::size_t start = in.pos;
  if (auto r = matchLiteral(in, kLineBreak); !r) return r;
  (void)scanIndentation(in);
  auto fence = matchLiteral(in, kCodeFence);
  // The line break and indentation may already be taken, so they are given back: without a fence
  // after them they belong to the code.
  if (!fence) in.pos = start;
  return fence;
}

void skipWhiteSpace(Input& in) {
  in.pos = whiteSpaceRunEnd(in, in.pos);
}

Scanned<std::string_view> matchCommentEnd(Input& in) {
  return matchLiteral(in, kCommentEnd);
}

// Gives the position of the line break before the fence, not of the fence, or `npos`. In "a", two
// line feeds and a fence, the break at 1 has no fence after it, so the result is 2.
std::size_t findClosingFence(Input& in, std::size_t from) {
  return findWithMemo(in, in.findMemo(Input::Find::ClosingFence), from, [&](std::size_t at) {
    const std::size_t saved = in.pos;
    std::size_t found = npos;
    while ((at = in.text().find('\n', at)) != npos) {
      in.pos = at;
      if (matchClosingFence(in)) {
        found = at;
        break;
      }
      // Steps past the line feed just tried, which `find` would otherwise return again without
      // end.
      ++at;
    }
    // Needed on both outcomes: the loop moves `in.pos` to each candidate, and a match moves it
    // past the fence.
    in.pos = saved;
    return found;
  });
}

std::size_t findOldCodeEnd(Input& in, std::size_t from) {
  return findWithMemo(in, in.findMemo(Input::Find::OldCodeEnd), from,
                      [&](std::size_t at) { return in.text().find(kOldCodeEnd, at); });
}

std::size_t findCommentEnd(Input& in, std::size_t from) {
  return findWithMemo(in, in.findMemo(Input::Find::CommentEnd), from,
                      [&](std::size_t at) { return in.text().find(kCommentEnd, at); });
}

// ---------------------------------------------------------------------------
// Names.

Scanned<std::string_view> scanNamespace(Input& in) {
  return byteRun1(in, isAsciiLetterByte);
}

Scanned<std::string_view> scanDashedName(Input& in) {
  // No digits or underscores: "notify-2" gives "notify-".
  return byteRun1(in, [](unsigned char b) { return b == '-' || isAsciiLetterByte(b); });
}

Scanned<std::string_view> scanQuotedValue(Input& in) {
  // An empty value fails, and the closing quote is left for the caller.
  return scanUpTo(in, '"', Input::Find::Quote, 1);
}

Scanned<std::string_view> scanCIdent(Input& in) {
  return byteRun1(in, isCIdentByte);
}

Scanned<std::string_view> scanOldStyleName(Input& in) {
  return byteRun1(in, [](unsigned char b) { return b == '-' || isCIdentByte(b); });
}

// ---------------------------------------------------------------------------
// Trimming.

std::string_view dropWhiteSpaceStart(std::string_view text) {
  Input in(text);
  skipRun(in, isWhiteSpace);
  return in.rest();
}

std::string_view dropWhiteSpaceEnd(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    // Works back from the last byte over UTF-8 continuation bytes (10xxxxxx) to the one that
    // starts the character, which can then be decoded forwards.
    std::size_t start = end - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    char32_t c;
    std::size_t len;
    // Bytes that do not decode count as text and end the trimming.
    if (!decodeUtf8(text, start, c, len) || !isWhiteSpace(c)) break;
    end = start;
  }
  ScanWork::add(text.size() - end + 1);
  return text.substr(0, end);
}

}  // namespace corvane
