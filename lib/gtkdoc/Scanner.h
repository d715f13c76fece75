// The scanner facility of the documentation-markup parser.
//
// A parser works on an `Input`: one complete UTF-8 text and a byte position
// into it. A scanner either succeeds, leaving the position after what it
// consumed, or fails with a `ParseFailure` and leaves the position where it
// started. Alternatives backtrack by restoring a saved position; the text is
// never copied, and scanned runs are slices of it. There is no incremental
// input: the end of the text is final.
//
// Failure texts are fixed constants: a failure carries views of them and
// never allocates, because the markup parser fails constantly (every token
// alternative but one fails at almost every position).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/Text.h"

namespace corvane {

// ---------------------------------------------------------------------------
// Failures.

// The labels of a failure, outermost first. A failure passes through at most
// a few labelled scanners; past `kCapacity` labels the innermost ones are
// dropped.
class FailureLabels {
 public:
  static constexpr std::size_t kCapacity = 4;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view operator[](std::size_t i) const { return labels_[i]; }
  const std::string_view* begin() const { return labels_.data(); }
  const std::string_view* end() const { return labels_.data() + size_; }

  // Puts `label` in front of the others.
  void pushFront(std::string_view label);

  friend bool operator==(const FailureLabels& a, const FailureLabels& b);

 private:
  std::array<std::string_view, kCapacity> labels_{};
  std::size_t size_ = 0;
};

struct ParseFailure {
  FailureLabels labels;  // outermost first
  std::string_view message;

  friend bool operator==(const ParseFailure&, const ParseFailure&) = default;
};

// The failure texts of the scanner shapes.
inline constexpr std::string_view kSatisfyFailure = "Failed reading: satisfy";
inline constexpr std::string_view kTakeWhile1Failure = "Failed reading: takeWhile1";
inline constexpr std::string_view kStringFailure = "string";
inline constexpr std::string_view kEndOfInputFailure = "not enough input";
inline constexpr std::string_view kNotAtEndFailure = "endOfInput";

inline ParseFailure failWith(std::string_view message) {
  return ParseFailure{{}, message};
}
inline ParseFailure endOfInput() {
  return failWith(kEndOfInputFailure);
}

// The value of a scanner that yields nothing.
struct Unit {
  friend bool operator==(Unit, Unit) { return true; }
};

// A scanner's outcome: its value, or the failure.
template <class T>
class [[nodiscard]] Scanned {
 public:
  Scanned(T value) : v_(std::in_place_type<T>, std::move(value)) {}     // NOLINT: implicit
  Scanned(ParseFailure f) : v_(std::in_place_type<ParseFailure>, f) {}  // NOLINT: implicit

  explicit operator bool() const { return std::holds_alternative<T>(v_); }
  T& operator*() { return std::get<T>(v_); }
  const T& operator*() const { return std::get<T>(v_); }
  T* operator->() { return &std::get<T>(v_); }
  const T* operator->() const { return &std::get<T>(v_); }
  const ParseFailure& failure() const { return std::get<ParseFailure>(v_); }

 private:
  std::variant<T, ParseFailure> v_;
};

// ---------------------------------------------------------------------------
// Work.

// The bytes the scanners of this thread have examined: every run, search and
// literal adds what it looked at, and every token alternative tried adds
// one. Tests compare it between inputs of different sizes to show that the
// parser's cost grows linearly, without timing anything.
class ScanWork {
 public:
  static std::uint64_t total() { return count_; }
  static void add(std::size_t bytes) { count_ += bytes; }

 private:
  static inline thread_local std::uint64_t count_ = 0;
};

// ---------------------------------------------------------------------------
// Input.

// The start-of-text sentinel that the driver puts in front of every text.
inline constexpr char32_t textStartSentinel = 0x98;
inline constexpr std::string_view kSentinelText = "\xC2\x98";

// The end of a maximal run of one character class that some scan already
// found: any later scan of that class starting inside [start, end] ends at
// `end` too. Scans that the token loop repeats from many positions of one
// run (line starts in a run of blank lines, say) thus cost their length
// once, not once per position.
struct RunMemo {
  std::size_t start = std::string_view::npos;
  std::size_t end = 0;
};

// The first occurrence of a pattern at or after `from` (npos: none). A later
// search from anywhere in [from, found] has the same answer.
struct FindMemo {
  std::size_t from = std::string_view::npos;
  std::size_t found = std::string_view::npos;
};

class Input {
 public:
  explicit Input(std::string_view text, int depth = 0) : text_(text), depth_(depth) {}
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  std::string_view text() const { return text_; }
  // How deeply this text is nested in documents that parse it again.
  int depth() const { return depth_; }

  std::size_t pos = 0;  // a byte offset, always at a code-point boundary

  bool atEnd() const { return pos >= text_.size(); }
  std::size_t remaining() const { return text_.size() - pos; }
  std::string_view rest() const { return text_.substr(pos); }
  std::string_view slice(std::size_t from, std::size_t to) const {
    return text_.substr(from, to - from);
  }

  // The code point at `at` (not at the end) and its length in bytes.
  char32_t decodeAt(std::size_t at, std::size_t& len) const {
    const auto b = static_cast<unsigned char>(text_[at]);
    if (b < 0x80) {
      len = 1;
      return b;
    }
    char32_t c;
    if (!decodeUtf8(text_, at, c, len)) c = 0xFFFD;
    return c;
  }
  // The byte at `at`, or 0 past the end (no markup character is NUL-like
  // at a point where this is asked).
  unsigned char byteAt(std::size_t at) const {
    return at < text_.size() ? static_cast<unsigned char>(text_[at]) : 0;
  }

  // Memos of the scans the token loop repeats; see `RunMemo`, `FindMemo`.
  enum class Run { Newlines, Indentation, WhiteSpace, Hashes, Digits, Count };
  enum class Find {
    LinkTextEnd,
    LinkAddressEnd,
    Backtick,
    LineEnd,
    Quote,
    CommentEnd,
    OldCodeEnd,
    ClosingFence,
    Count
  };
  RunMemo& runMemo(Run r) { return runMemos_[static_cast<std::size_t>(r)]; }
  FindMemo& findMemo(Find f) { return findMemos_[static_cast<std::size_t>(f)]; }

  // For each construct that begins at a line start, the position after the
  // line start where it last failed. Every line feed of a run of blank
  // lines leads to the same position, and the construct fails there again
  // at once instead of reading the same text once per line feed.
  enum class LineConstruct { SectionHeader, UnnumberedList, NumberedList, Count };
  std::size_t& failedAfterLineStart(LineConstruct c) {
    return failedAfterLineStart_[static_cast<std::size_t>(c)];
  }

 private:
  std::string_view text_;
  int depth_;
  std::array<RunMemo, static_cast<std::size_t>(Run::Count)> runMemos_{};
  std::array<FindMemo, static_cast<std::size_t>(Find::Count)> findMemos_{};
  std::array<std::size_t, static_cast<std::size_t>(LineConstruct::Count)> failedAfterLineStart_{
      std::string_view::npos, std::string_view::npos, std::string_view::npos};
};

// ---------------------------------------------------------------------------
// Character classes.

// The white-space test of the markup: \t \n \v \f \r, space, U+00A0 and the
// space separators (category Zs).
inline bool isWhiteSpace(char32_t c) {
  return isHsSpace(c);
}

// The label of `scanCharEq c`: c between apostrophes, escaped as a Haskell
// character literal ('\n', '\152').
std::string quotedCharForm(char32_t c);
// The same text, built once per code point and shared.
std::string_view quotedCharLabel(char32_t c);

// ---------------------------------------------------------------------------
// Scanner shapes.

// One code point passing `test`.
template <class Test>
Scanned<char32_t> scanCharIf(Input& in, Test&& test) {
  if (in.atEnd()) return endOfInput();
  std::size_t len;
  const char32_t c = in.decodeAt(in.pos, len);
  if (!test(c)) return failWith(kSatisfyFailure);
  in.pos += len;
  return c;
}

// The code point `c`, labelled with its quoted form.
Scanned<char32_t> scanCharEq(Input& in, char32_t c);

// The longest run of code points passing `test` (possibly empty).
template <class Test>
std::string_view scanRun(Input& in, Test&& test) {
  const std::size_t start = in.pos;
  const std::string_view text = in.text();
  std::size_t at = start;
  while (at < text.size()) {
    std::size_t len;
    if (!test(in.decodeAt(at, len))) break;
    at += len;
  }
  ScanWork::add(at - start + 1);
  in.pos = at;
  return text.substr(start, at - start);
}

// The same, at least one code point long.
template <class Test>
Scanned<std::string_view> scanRun1(Input& in, Test&& test) {
  if (in.atEnd()) return endOfInput();
  const std::string_view run = scanRun(in, test);
  if (run.empty()) return failWith(kTakeWhile1Failure);
  return run;
}

template <class Test>
void skipRun(Input& in, Test&& test) {
  (void)scanRun(in, test);
}

// The literal `s` at the position; "string" where the input differs, the
// end-of-input failure where it ends first. An empty literal matches at once.
Scanned<std::string_view> matchLiteral(Input& in, std::string_view s);

// Runs `p` as long as it succeeds; the attempt that fails consumes nothing.
template <class P>
auto repeatMany(Input& in, P&& p) {
  using T = std::decay_t<decltype(*p(in))>;
  std::vector<T> results;
  for (;;) {
    const std::size_t start = in.pos;
    auto r = p(in);
    if (!r) {
      in.pos = start;
      return results;
    }
    results.push_back(std::move(*r));
  }
}

// Runs `p`; a failure gets `label` in front of its labels.
template <class P>
auto withLabel(Input& in, std::string_view label, P&& p) {
  auto r = p(in);
  if (!r) {
    ParseFailure f = r.failure();
    f.labels.pushFront(label);
    return decltype(r)(f);
  }
  return r;
}

// `p`, or else `q` from the same position; `q`'s failure is the failure.
template <class P, class Q>
auto alternative(Input& in, P&& p, Q&& q) {
  const std::size_t start = in.pos;
  auto r = p(in);
  if (r) return r;
  in.pos = start;
  return q(in);
}

// Succeeds only at the end of the input.
Scanned<Unit> expectEnd(Input& in);

// The shapes the token alternatives are written with: a step that only
// succeeds or fails, and the way back when a later step fails.

// Consumes the ASCII character `c` when it stands at the position.
inline bool takeByte(Input& in, char c) {
  if (in.atEnd() || in.byteAt(in.pos) != static_cast<unsigned char>(c)) return false;
  ++in.pos;
  return true;
}

// Consumes `s` when the text at the position begins with it.
inline bool takeLiteral(Input& in, std::string_view s) {
  ScanWork::add(s.size());
  if (!in.rest().starts_with(s)) return false;
  in.pos += s.size();
  return true;
}

// Gives up an alternative: back to where it started, nothing appended.
inline bool backtrack(Input& in, std::size_t start) {
  in.pos = start;
  return false;
}

// The first occurrence that `find` reports at or after `from` in the text of
// `in`, through `memo`.
template <class Find>
std::size_t findWithMemo(const Input& in, FindMemo& memo, std::size_t from, Find&& find) {
  if (memo.from != std::string_view::npos && from >= memo.from && from <= memo.found) {
    return memo.found;
  }
  memo.from = from;
  memo.found = find(from);
  const std::size_t searchedTo =
      memo.found == std::string_view::npos ? in.text().size() : memo.found;
  ScanWork::add(searchedTo - std::min(from, searchedTo) + 1);
  return memo.found;
}

// Where the run of bytes passing `test` that starts at `from` ends, through
// `memo`. Only for classes of ASCII characters: a byte from 0x80 up is part
// of a run exactly when `test` accepts it.
template <class Test>
std::size_t byteRunEnd(const Input& in, RunMemo& memo, std::size_t from, Test&& test) {
  if (memo.start != std::string_view::npos && from >= memo.start && from <= memo.end) {
    return memo.end;
  }
  const std::string_view text = in.text();
  std::size_t at = from;
  while (at < text.size() && test(static_cast<unsigned char>(text[at]))) ++at;
  ScanWork::add(at - std::min(from, at) + 1);
  memo = RunMemo{from, at};
  return at;
}

// Runs `p` over the whole of `text` from its start.
template <class P>
auto runWholeInput(P&& p, std::string_view text) {
  Input in(text);
  return p(in);
}

}  // namespace corvane
