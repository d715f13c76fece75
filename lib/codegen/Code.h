// Generated code as structure: lines, indented blocks, groups, comments,
// indentation markers and blocks under a preprocessor condition. Indentation,
// comment markers and directives become characters only in `codeToText`.
#pragma once

#include <compare>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/Seq.h"
#include "base/Show.h"
#include "base/Sum.h"
#include "gir/BasicTypes.h"

namespace corvane {

class TextBuffer;

// ---------------------------------------------------------------------------
// Preprocessor conditions.

// A condition as written after "#if".
struct CPPIf {
  std::string condition;
  friend bool operator==(const CPPIf&, const CPPIf&) = default;
  friend std::strong_ordering operator<=>(const CPPIf&, const CPPIf&) = default;
};
using CPPConditional = CPPIf;  // both names are in use: the type, and its one form
void showsPrec(Printer& p, int d, const CPPIf& c);

// The conditions generators ask for.
struct CPPOverloading {};
struct CPPMinVersion {
  std::string package;  // as the version macro spells it
  std::int64_t major;
  std::int64_t minor;
  std::int64_t micro;
};
using CPPGuard = std::variant<CPPOverloading, CPPMinVersion>;

// "defined(ENABLE_OVERLOADING)" or "MIN_VERSION_pkg(a,b,c)".
std::string cppCondition(const CPPGuard& guard);

// ---------------------------------------------------------------------------
// Tokens.

struct Code;

struct Line {
  std::string text;
  friend bool operator==(const Line&, const Line&) = default;
  friend std::strong_ordering operator<=>(const Line&, const Line&) = default;
};
struct Indent {
  Box<Code> code;
  friend bool operator==(const Indent&, const Indent&) = default;
  friend std::strong_ordering operator<=>(const Indent&, const Indent&) = default;
};
struct Group {
  Box<Code> code;
  friend bool operator==(const Group&, const Group&) = default;
  friend std::strong_ordering operator<=>(const Group&, const Group&) = default;
};
struct Comment {
  std::vector<std::string> lines;
  friend bool operator==(const Comment&, const Comment&) = default;
  friend std::strong_ordering operator<=>(const Comment&, const Comment&) = default;
};
struct IncreaseIndent {
  friend bool operator==(const IncreaseIndent&, const IncreaseIndent&) = default;
  friend std::strong_ordering operator<=>(const IncreaseIndent&, const IncreaseIndent&) = default;
};
struct CPPBody;
// Code under a preprocessor condition. The condition and the code share one
// box: a token takes the room of its largest kind, and a condition held in
// place made every token of a module tree (most of them lines) 40 % larger.
struct CPPBlock {
  Box<CPPBody> body;
  friend bool operator==(const CPPBlock&, const CPPBlock&) = default;
  friend std::strong_ordering operator<=>(const CPPBlock&, const CPPBlock&) = default;
};
static_assert(sizeof(CPPBlock) <= sizeof(Line), "a block token needs no more room than a line");

struct CodeToken : Sum<Line, Indent, Group, Comment, IncreaseIndent, CPPBlock> {
  using Sum::Sum;
  CodeToken() : Sum(Line{}) {}

  friend bool operator==(const CodeToken&, const CodeToken&) = default;
  friend std::strong_ordering operator<=>(const CodeToken& a, const CodeToken& b);
};

// A sequence of tokens: cheap to append to, cheap to prepend a block to.
struct Code {
  static constexpr std::size_t kFirstRoom = 8;
  Seq<CodeToken> tokens;

  Code() = default;
  Code(std::initializer_list<CodeToken> ts) : tokens(ts) {}

  bool empty() const { return tokens.empty(); }
  std::size_t size() const { return tokens.size(); }
  auto begin() const { return tokens.begin(); }
  auto end() const { return tokens.end(); }

  // Builds the token in place. Most sequences are the few lines of a nested
  // run, so the first token makes room for several: growing one by one moved
  // every token (strings and all) again at each step.
  template <class T = CodeToken>
  void push_back(T&& t) {
    if (tokens.empty()) tokens.reserve(kFirstRoom);
    tokens.emplace_back(std::forward<T>(t));
  }
  // A line made in place, its text moved once into it, and not first into
  // a `Line` that the token is then moved from.
  void pushLine(std::string&& text) {
    if (tokens.empty()) tokens.reserve(kFirstRoom);
    std::get<Line>(tokens.emplace_back(std::in_place_type<Line>).v).text = std::move(text);
  }
  void append(Code&& other) { tokens.append(std::move(other.tokens)); }
  void append(const Code& other) { tokens.append(other.tokens); }
  void prepend(Code&& other) { tokens.prepend(std::move(other.tokens)); }
  // Drops the tokens from position `n` on.
  void truncate(std::size_t n) { tokens.truncate(n); }
  // Drops every token and keeps the room.
  void clear() { tokens.clear(); }
  // The tokens moved into a sequence of exactly their number; this one is
  // left empty with its room, to be filled again. Wrapped code lives as long
  // as the module tree, and the room a growing sequence keeps spare would
  // outweigh the tokens themselves.
  Code takeExact() {
    Code out;
    out.tokens.reserve(tokens.size());
    for (auto& t : tokens) out.tokens.emplace_back(std::move(t));
    tokens.clear();
    return out;
  }

  friend void swap(Code& a, Code& b) noexcept { swap(a.tokens, b.tokens); }

  friend bool operator==(const Code&, const Code&) = default;
  friend std::strong_ordering operator<=>(const Code& a, const Code& b) {
    return a.tokens <=> b.tokens;
  }
};

inline std::strong_ordering operator<=>(const CodeToken& a, const CodeToken& b) {
  return a.v <=> b.v;
}

struct CPPBody {
  CPPConditional conditional;
  Code code;
  friend bool operator==(const CPPBody&, const CPPBody&) = default;
  friend std::strong_ordering operator<=>(const CPPBody&, const CPPBody&) = default;
};

// The block of `code` under `conditional`.
inline CPPBlock cppBlock(CPPConditional conditional, Code code) {
  return CPPBlock{Box<CPPBody>(CPPBody{std::move(conditional), std::move(code)})};
}

// The tokens of `a`, then those of `b`.
Code operator+(Code a, const Code& b);

void showsPrec(Printer& p, int d, const CodeToken& t);
void showsPrec(Printer& p, int d, const Code& c);

// Wraps `code` in one CPPBlock per condition, the first outermost.
Code addGuards(const std::vector<CPPConditional>& conditions, Code code);

// Cuts a text into comment lines at "\n", "\r\n" and "\r" (a carriage
// return left inside a line comment would end it early); a break at the
// very end gives no empty last line and the empty text gives no lines.
std::vector<std::string> splitCommentLines(std::string_view text);

// The source text of `code`: four spaces per level, comments as comment
// lines, preprocessor blocks between "#if" and "#endif" in column 0.
std::string codeToText(const Code& code);
// Appends the text of `code` to `out`.
void appendCodeText(std::string& out, const Code& code);
void appendCodeText(TextBuffer& out, const Code& code);

}  // namespace corvane
