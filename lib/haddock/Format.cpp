#include "haddock/Format.h"

#include <array>
#include <type_traits>
#include <variant>

#include "base/Text.h"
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

// A literal's text: every "**" (taken from the left, never overlapping)
// becomes Haddock's bold marker "__", then the text is escaped. The
// special characters are ASCII, so the bytes can be examined one by one.
// The bytes between two changed ones are copied as one run.
void appendLiteral(std::string& out, std::string_view text) {
  std::size_t copied = 0;  // text[copied, i) is still to copy
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (kLiteralBytes[static_cast<unsigned char>(text[i])]) {
      case LiteralByte::Copied:
        break;
      case LiteralByte::Special:
        out.append(text.substr(copied, i - copied));
        out += '\\';
        copied = i;
        break;
      case LiteralByte::Star:
        if (i + 1 < text.size() && text[i + 1] == '*') {
          out.append(text.substr(copied, i - copied));
          out += "__";
          ++i;
          copied = i + 1;
        }
        break;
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

void formatItemBody(std::string& out, const DocContext& ctx, std::string_view indentation,
                    const GtkDoc& item) {
  const std::string rendered = formatHaddock(ctx, item);
  std::string body;
  body.reserve(rendered.size() + 16);
  for (std::string_view l : docLines(rendered)) {
    body += indentation;
    body += l.substr(leadingSpace(l));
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
          escapeHaddock(out, t.text);
          out += '@';
        } else if constexpr (std::is_same_v<T, Token::CodeBlock>) {
          if (t.language) {
            out += "\n=== /";
            out += t.language->name;
            out += " code/\n";
          } else {
            out += "\n\t\n";
          }
          formatCodeLines(out, t.code);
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
