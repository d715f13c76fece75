#include "gtkdoc/ParseDriver.h"

#include <cstdint>
#include <cstring>

#include "base/Util.h"
#include "base/Words.h"
#include "gtkdoc/Lexical.h"
#include "gtkdoc/TokenChain.h"

namespace corvane {

namespace {

// `text` without any U+0098. Its UTF-8 form C2 98 cannot occur inside
// another character's encoding.
std::string withoutSentinels(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(kSentinelText, from)) != std::string_view::npos;
       from = at + kSentinelText.size()) {
    out += text.substr(from, at - from);
  }
  out += text.substr(from);
  return out;
}

// `bytes` with every invalid UTF-8 sequence shown as U+FFFD.
std::string displayable(std::string_view bytes) {
  std::string out;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    char32_t c;
    std::size_t len;
    if (decodeUtf8(bytes, pos, c, len)) {
      out += bytes.substr(pos, len);
    } else {
      appendUtf8(out, 0xFFFD);
    }
    pos += len;
  }
  return out;
}

// Eight bytes at a time: nearly every documentation text is ASCII, and
// then needs no decoding to be known valid.
bool isAscii(std::string_view text) {
  std::size_t at = skipPlainWords(text, 0, [](std::uint64_t w) { return !hasHighByte(w); });
  for (; at < text.size(); ++at) {
    if (static_cast<unsigned char>(text[at]) >= 0x80) return false;
  }
  return true;
}

// Whether `text` is valid UTF-8: the ASCII words are passed over eight
// bytes at a time, and only the other characters are decoded.
bool isValidUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (at + 8 <= text.size() && !hasHighByte(loadWord(text.data() + at))) {
      at += 8;
      continue;
    }
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      ++at;
      continue;
    }
    char32_t c;
    std::size_t len;
    if (!decodeUtf8(text, at, c, len)) return false;
    at += len;
  }
  return true;
}

// Ends the run when `text` is not valid UTF-8.
void checkUtf8(std::string_view text) {
  if (isValidUtf8(text)) return;
  if (auto error = utf8DecodeError(text)) {
    const std::string message = "invalid UTF-8: " + *error;
    terror(parseFailureMessage(failWith(message), displayable(text)));
  }
}

}  // namespace

std::string parseFailureText(const ParseFailure& failure) {
  std::string text;
  for (std::size_t i = 0; i < failure.labels.size(); ++i) {
    if (i > 0) text += " > ";
    text += failure.labels[i];
  }
  if (!failure.labels.empty()) text += ": ";
  text += failure.message;
  return text;
}

std::string parseFailureMessage(const ParseFailure& failure, std::string_view prefixedText) {
  return "gtk-doc parsing failed with error \"" + parseFailureText(failure) + "\" on the input \"" +
         withoutSentinels(prefixedText) + "\"";
}

Scanned<std::vector<Token>> parseDocumentTokens(Input& in) {
  std::vector<Token> tokens;
  // The first tokens read the sentinel; it comes out of the first of them
  // before anything is joined to it.
  while (tokens.empty() && parseTokenStepAtLineStart(in, tokens)) {
  }
  removeStartSentinel(tokens);
  mergeLiteralsFrom(tokens, 0);
  parseTokens(in, tokens);
  if (auto end = expectEnd(in); !end) return end.failure();
  return tokens;
}

void removeStartSentinel(std::vector<Token>& tokens) {
  if (tokens.empty()) return;
  auto* first = tokens.front().as<Token::Literal>();
  if (first == nullptr) return;
  if (first->text == kSentinelText) {
    tokens.erase(tokens.begin());
  } else {
    first->text = withoutSentinels(first->text);
  }
}

GtkDoc parseNestedGtkDoc(std::string_view text, int depth) {
  if (!isAscii(text)) checkUtf8(text);
  if (depth > kMaxDocumentNesting) {
    if (text.empty()) return GtkDoc{};
    return GtkDoc{{Token::Literal{std::string(text)}}};
  }
  std::string prefixed;
  prefixed.reserve(kSentinelText.size() + text.size());
  prefixed += kSentinelText;
  prefixed += text;
  Input in(prefixed, depth);
  auto tokens = parseDocumentTokens(in);
  if (!tokens) terror(parseFailureMessage(tokens.failure(), prefixed));
  return GtkDoc{std::move(*tokens)};
}

GtkDoc parseNestedStrippedGtkDoc(std::string_view text, int depth) {
  const std::string_view rest = dropWhiteSpaceStart(text);
  if (rest.empty()) return parsedEmptyDoc();
  return parseNestedGtkDoc(rest, depth);
}

GtkDoc parseGtkDoc(std::string_view text) {
  return parseNestedGtkDoc(text, 0);
}

GtkDoc parseStrippedGtkDoc(std::string_view text) {
  return parseNestedStrippedGtkDoc(text, 0);
}

const GtkDoc& parsedEmptyDoc() {
  static const GtkDoc doc = parseGtkDoc("");
  return doc;
}

const GtkDoc& strippedEmptyDoc() {
  static const GtkDoc doc = parseStrippedGtkDoc("");
  return doc;
}

}  // namespace corvane
