#include "codegen/Code.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <variant>

#include "base/TextBuffer.h"
#include "base/Util.h"

namespace corvane {

void showsPrec(Printer& p, int d, const CPPIf& c) {
  p.constructor(d, "CPPIf", c.condition);
}

std::string cppCondition(const CPPGuard& guard) {
  if (std::holds_alternative<CPPOverloading>(guard)) return "defined(ENABLE_OVERLOADING)";
  const auto& v = std::get<CPPMinVersion>(guard);
  return "MIN_VERSION_" + v.package + "(" + std::to_string(v.major) + "," +
         std::to_string(v.minor) + "," + std::to_string(v.micro) + ")";
}

Code operator+(Code a, const Code& b) {
  a.append(b);
  return a;
}

void showsPrec(Printer& p, int d, const CodeToken& t) {
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, Line>) {
          p.constructor(d, "Line", x.text);
        } else if constexpr (std::is_same_v<X, Indent>) {
          p.constructor(d, "Indent", x.code);
        } else if constexpr (std::is_same_v<X, Group>) {
          p.constructor(d, "Group", x.code);
        } else if constexpr (std::is_same_v<X, Comment>) {
          p.constructor(d, "Comment", x.lines);
        } else if constexpr (std::is_same_v<X, IncreaseIndent>) {
          p.constructor(d, "IncreaseIndent");
        } else {
          p.constructor(d, "CPPBlock", x.body->conditional, x.body->code);
        }
      },
      t.v);
}

void showsPrec(Printer& p, int d, const Code& c) {
  p.constructor(d, "Code", c.tokens);
}

Code addGuards(const std::vector<CPPConditional>& conditions, Code code) {
  for (auto it = conditions.rbegin(); it != conditions.rend(); ++it) {
    Code wrapped;
    wrapped.push_back(cppBlock(*it, std::move(code)));
    code = std::move(wrapped);
  }
  return code;
}

std::vector<std::string> splitCommentLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\n' && c != '\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

namespace {

// Four spaces per level at `p`; gives the end. Levels are few, and a library
// call per line cost more than the stores.
char* putIndent(char* p, std::size_t level) {
  for (std::size_t i = 0; i < level; ++i, p += 4) std::memcpy(p, "    ", 4);
  return p;
}

// `text` on a line of its own, `level` levels deep, in one piece of room.
void putLine(TextBuffer& out, std::size_t level, std::string_view text) {
  char* p = putIndent(out.take(level * 4 + text.size() + 1), level);
  if (!text.empty()) std::memcpy(p, text.data(), text.size());
  p[text.size()] = '\n';
}

// A line that starts with "--" is a comment through to its end, and its text
// may come from the introspection data: each of its lines (it may hold line
// feeds and carriage returns, both of which GHC takes for line ends) is kept
// from the C preprocessor, and one after a break that does not start a
// comment itself is made one, so that no text becomes code. Only the first
// line is indented, as with any line that holds breaks.
// The first line feed or carriage return of `text` from `from` on; npos when
// there is none. Two searches for one byte each: `find_first_of` would look
// each byte up in the set.
std::size_t lineBreakFrom(std::string_view text, std::size_t from) {
  const std::size_t lf = text.find('\n', from);
  const std::size_t cr =
      text.substr(0, lf == std::string_view::npos ? text.size() : lf).find('\r', from);
  return cr != std::string_view::npos ? cr : lf;
}

void putCommentLine(TextBuffer& out, std::size_t level, std::string_view text) {
  std::size_t brk = lineBreakFrom(text, 0);
  if (brk == std::string_view::npos && !needsPreprocessorGuard(text)) {
    putLine(out, level, text);
    return;
  }
  putIndent(out.take(level * 4), level);
  std::size_t start = 0;
  for (bool first = true;; first = false) {
    const std::string_view piece =
        text.substr(start, brk == std::string_view::npos ? brk : brk - start);
    if (!first && !piece.empty() && !piece.starts_with("--")) out += "-- ";
    appendPreprocessorSafe(out, piece);
    out += '\n';
    if (brk == std::string_view::npos) return;
    start = brk + (text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n' ? 2 : 1);
    brk = lineBreakFrom(text, start);
  }
}

// A comment line's text, kept from the C preprocessor.
void putCommentText(TextBuffer& out, std::string_view text, bool block) {
  std::string guarded;
  if (needsPreprocessorGuard(text)) {
    guarded = preprocessorSafe(text);
    text = guarded;
  }
  if (block) {
    appendBlockCommentSafe(out, text);
  } else {
    out += text;
  }
}

// The position of the alternative `T` in a code token, for the switch of
// `render`: a name checked by the compiler instead of a bare number.
template <class T, class... Alts>
constexpr std::size_t alternativeIndex(const std::variant<Alts...>*) {
  constexpr bool matches[] = {std::is_same_v<T, Alts>...};
  std::size_t i = 0;
  while (!matches[i]) ++i;  // runs off the array, so fails to compile, for a stranger
  return i;
}
template <class T>
constexpr std::size_t kToken = alternativeIndex<T>(static_cast<const CodeToken::Variant*>(nullptr));
static_assert(std::variant_size_v<CodeToken::Variant> == 6,
              "render has a case for every kind of code token");

void render(TextBuffer& out, const Code& code, std::size_t level) {
  for (const auto& token : code) {
    switch (token.v.index()) {
      case kToken<Line>: {
        const std::string& text = std::get<Line>(token.v).text;
        if (text.starts_with("--")) {
          putCommentLine(out, level, text);
        } else {
          putLine(out, level, text);
        }
        break;
      }
      case kToken<Indent>:
        render(out, *std::get<Indent>(token.v).code, level + 1);
        break;
      case kToken<Group>:
        render(out, *std::get<Group>(token.v).code, level);
        break;
      case kToken<Comment>: {
        const auto& lines = std::get<Comment>(token.v).lines;
        if (lines.size() == 1) {
          std::memcpy(putIndent(out.take(level * 4 + 3), level), "-- ", 3);
          putCommentText(out, lines[0], false);
          out += '\n';
        } else if (lines.size() > 1) {
          // The text comes from the GIR and may hold "{-" or "-}", which
          // would nest or end the block early; a line comment is immune.
          out += "{-  ";
          putCommentText(out, lines[0], true);
          out += '\n';
          for (std::size_t i = 1; i < lines.size(); ++i) {
            putIndent(out.take((level + 1) * 4), level + 1);
            putCommentText(out, lines[i], true);
            out += '\n';
          }
          out += "-}\n";
        }
        break;
      }
      case kToken<IncreaseIndent>:  // the rest of this sequence goes one level deeper
        ++level;
        break;
      case kToken<CPPBlock>: {
        const CPPBody& block = *std::get<CPPBlock>(token.v).body;
        out += "#if ";
        out += block.conditional.condition;
        out += '\n';
        render(out, block.code, level);
        out += "#endif\n";
        break;
      }
    }
  }
}

}  // namespace

void appendCodeText(TextBuffer& out, const Code& code) {
  render(out, code, 0);
}

void appendCodeText(std::string& out, const Code& code) {
  TextBuffer text;
  render(text, code, 0);
  out.append(text.data(), text.size());
}

std::string codeToText(const Code& code) {
  std::string out;
  appendCodeText(out, code);
  return out;
}

}  // namespace corvane
