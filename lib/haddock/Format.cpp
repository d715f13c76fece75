#include "haddock/Format.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "base/CppMacros.h"
#include "base/Text.h"
#include "base/Util.h"
#include "base/Words.h"
#include "haddock/Links.h"

namespace corvane {

namespace {

// The bytes a literal's rendering changes: the special characters, which
// get a backslash, and "*", which may begin a bold marker.
enum class LiteralByte : unsigned char { Copied, Special, Star };

constexpr std::array<LiteralByte, 256> kLiteralBytes = [] {
  std::array<LiteralByte, 256> bytes{};
  for (unsigned char c : std::string_view("\\/'`\"@<")) bytes[c] = LiteralByte::Special;
  bytes['*'] = LiteralByte::Star;
  return bytes;
}();

bool isHaddockSpecial(char c) {
  return kLiteralBytes[static_cast<unsigned char>(c)] == LiteralByte::Special;
}

// The byte length of the white space at the start of `text`.
std::size_t leadingSpace(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t c;
    std::size_t len;
    if (!decodeUtf8(text, pos, c, len) || !isHsSpace(c)) break;
    pos += len;
  }
  return pos;
}

// Whether the rendering of a literal copies the eight bytes of `w` as they
// are, for the commonest such words: every byte a lower-case letter, a
// space or above 0x7F. The bytes it changes all lie in [0x22, 0x60]; a
// space is made 0x7F first, then no byte may be below "a". A word of other
// bytes is examined byte by byte.
bool copiedAsIs(std::uint64_t w) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7F;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  const std::uint64_t x = w ^ (kOnes * ' ');
  const std::uint64_t spaces = ~(((x & kLow7) + kLow7) | x | kLow7);  // 0x80 at each space
  const std::uint64_t v = w | (spaces - (spaces >> 7));
  return ((v - kOnes * 'a') & ~v & kHighs) == 0;
}

// A literal's text: every "**" (taken from the left, never overlapping)
// becomes Haddock's bold marker "__", then the text is escaped. The
// special characters are ASCII, so the bytes can be examined one by one;
// most of a text is words of lower-case letters and spaces, which are
// passed over eight bytes at a time. The bytes between two changed ones
// are copied as one run.
void appendLiteral(std::string& out, std::string_view text) {
  const std::size_t size = text.size();
  std::size_t copied = 0;  // text[copied, i) is still to copy
  std::size_t i = 0;
  while (i < size) {
    if (size - i >= 8 && copiedAsIs(loadWord(text.data() + i))) {
      i += 8;
      continue;
    }
    // A pair of stars may reach past these eight bytes, and is then
    // taken whole: `i` ends past them.
    for (const std::size_t stop = std::min(size, i + 8); i < stop; ++i) {
      switch (kLiteralBytes[static_cast<unsigned char>(text[i])]) {
        case LiteralByte::Copied:
          break;
        case LiteralByte::Special:
          out.append(text.substr(copied, i - copied));
          out += '\\';
          copied = i;
          break;
        case LiteralByte::Star:
          if (i + 1 < size && text[i + 1] == '*') {
            out.append(text.substr(copied, i - copied));
            out += "__";
            ++i;
            copied = i + 1;
          }
          break;
      }
    }
  }
  out.append(text.substr(copied));
}

}  // namespace

void formatCodeLines(std::string& out, std::string_view code) {
  for (std::string_view l : docLines(code)) {
    out += '>';
    out += l;
    out += '\n';
  }
}

namespace {

// Whether the C preprocessor would change a line of `code` written as it
// is: a macro name outside C literals, a C comment's mark or a final
// backslash in it.
bool codeNeedsGuard(std::string_view code) {
  for (std::string_view l : docLines(code))
    if (holdsCommentMark(l) || endsInBackslash(l) || codeHoldsMacroName(l)) return true;
  return false;
}

// The character reference of a byte ("&#47;" of "/").
void appendReference(std::string& out, char c) {
  out += "&#";
  out += std::to_string(static_cast<unsigned char>(c));
  out += ';';
}

// One line of code as the markup of a code block's line: Haddock shows
// exactly `line`, and the C preprocessor changes nothing. The characters
// Haddock reads as markup get a backslash; where the preprocessor would
// take the text for something (the "/" of a C comment's mark, a final
// backslash, a macro name) a character is written as a character
// reference, which Haddock reads as the character. So does "_" before
// "_" (Haddock's mark of bold text), whose backslash would leave a name the
// preprocessor reads ("\_X").
void appendCodeMarkupLine(std::string& out, std::string_view line) {
  std::size_t finalBackslash = std::string_view::npos;
  if (endsInBackslash(line)) finalBackslash = line.find_last_of('\\');
  std::string escaped;
  escaped.reserve(line.size() + 16);
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const bool nearStar =
        (i > 0 && line[i - 1] == '*') || (i + 1 < line.size() && line[i + 1] == '*');
    if ((c == '/' && nearStar) || i == finalBackslash ||
        (c == '_' && i + 1 < line.size() && line[i + 1] == '_')) {
      appendReference(escaped, c);
    } else if (isHaddockSpecial(c) || c == '&' || c == '#' || c == '[') {
      escaped += '\\';
      escaped += c;
    } else {
      escaped += c;
    }
  }
  out += withMacroNamesReferenced(escaped);
}

// Inline code as `escapeHaddock` writes it, but for what the C
// preprocessor would take for something: the "/" that opens a C comment and
// a backslash that ends a line are written as character references, which
// Haddock reads as the characters.
void appendVerbatim(std::string& out, std::string_view text) {
  std::size_t copied = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool opensComment = c == '/' && i + 1 < text.size() && text[i + 1] == '*';
    bool endsLine = false;
    if (c == '\\') {
      const std::size_t next = text.find_first_not_of(" \t\f\v", i + 1);
      endsLine = next != std::string_view::npos && (text[next] == '\n' || text[next] == '\r');
    }
    if (!opensComment && !endsLine && !isHaddockSpecial(c)) continue;
    out.append(text.substr(copied, i - copied));
    if (opensComment || endsLine) {
      appendReference(out, c);
    } else {
      out += '\\';
      out += c;
    }
    copied = i + 1;
  }
  out.append(text.substr(copied));
}

}  // namespace

void formatCodeMarkup(std::string& out, std::string_view code) {
  out += "@\n";
  for (std::string_view l : docLines(code)) {
    appendCodeMarkupLine(out, l);
    out += '\n';
  }
  out += "@\n";
}

void formatItemBody(std::string& out, const DocContext& ctx, std::string_view indentation,
                    const GtkDoc& item) {
  const std::string rendered = formatHaddock(ctx, item);
  std::string body;
  body.reserve(rendered.size() + 16);
  // A code block of markup keeps its lines as they are, "@" lines
  // included: Haddock shows whatever indentation they get.
  bool inCodeMarkup = false;
  for (std::string_view l : docLines(rendered)) {
    const bool marker = l == "@";
    if (inCodeMarkup || marker) {
      body += l;
    } else {
      body += indentation;
      body += l.substr(leadingSpace(l));
    }
    if (marker) inCodeMarkup = !inCodeMarkup;
    body += '\n';
  }
  out.append(body, leadingSpace(body));
}

void formatToken(std::string& out, const DocContext& ctx, const Token& token) {
  std::visit(
      [&](const auto& t) {
        using T = std::decay_t<decltype(t)>;
        if constexpr (std::is_same_v<T, Token::Literal>) {
          appendLiteral(out, t.text);
        } else if constexpr (std::is_same_v<T, Token::Comment>) {
          // Comments of the C documentation are dropped.
        } else if constexpr (std::is_same_v<T, Token::Verbatim>) {
          out += '@';
          appendVerbatim(out, t.text);
          out += '@';
        } else if constexpr (std::is_same_v<T, Token::CodeBlock>) {
          if (t.language) {
            out += "\n=== /";
            out += t.language->name;
            out += " code/\n";
          } else {
            out += "\n\t\n";
          }
          // Lines of code are shown as they are, so a line the C
          // preprocessor would change is written with what keeps it from
          // doing so in view: the block is written as markup instead.
          if (codeNeedsGuard(t.code)) {
            formatCodeMarkup(out, t.code);
          } else {
            formatCodeLines(out, t.code);
          }
        } else if constexpr (std::is_same_v<T, Token::ExternalLink>) {
          out += formatExternalLink(ctx.docsBase, t.link);
        } else if constexpr (std::is_same_v<T, Token::Image>) {
          out += formatImage(ctx.docsBase, t.link);
        } else if constexpr (std::is_same_v<T, Token::UnnumberedList>) {
          for (const GtkDoc& item : t.items) {
            out += "* ";
            formatItemBody(out, ctx, "  ", item);
          }
        } else if constexpr (std::is_same_v<T, Token::NumberedList>) {
          for (const auto& [label, item] : t.items) {
            out += label;
            out += ". ";
            formatItemBody(out, ctx, std::string(codePointCount(label) + 2, ' '), item);
            out += '\n';
          }
        } else if constexpr (std::is_same_v<T, Token::SectionHeader>) {
          if (t.level > 0) out.append(static_cast<std::size_t>(t.level), '=');
          out += ' ';
          out += formatHaddock(ctx, t.title);
          out += '\n';
        } else {
          static_assert(std::is_same_v<T, Token::SymbolRef>);
          formatCRef(out, ctx.c2hMap, ctx.modName, t.ref);
        }
      },
      token.v);
}

void escapeHaddock(std::string& out, std::string_view text) {
  std::size_t copied = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isHaddockSpecial(text[i])) continue;
    out.append(text.substr(copied, i - copied));
    out += '\\';
    copied = i;
  }
  out.append(text.substr(copied));
}

std::vector<std::string_view> docLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

std::string formatHaddock(const DocContext& ctx, const GtkDoc& doc) {
  std::string out;
  for (const Token& t : doc.tokens) formatToken(out, ctx, t);
  return out;
}

}  // namespace corvane
