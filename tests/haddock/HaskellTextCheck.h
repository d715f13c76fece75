// An independent reader of what the documentation writers emit: a line is
// either a Haskell line comment ("-- " and text without a line break) or a
// complete DEPRECATED pragma whose message list is a Haskell list of string
// literals, decoded here by the lexical rules of the Haskell 2010 Report.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Text.h"

namespace corvane::test {

// The names of the ASCII control escapes, by code.
inline constexpr std::array<std::string_view, 33> kAsciiEscapeNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",  "SP"};

class HaskellStringReader {
 public:
  explicit HaskellStringReader(std::string_view text) : s_(text) {}

  std::size_t pos() const { return pos_; }
  bool atEnd() const { return pos_ >= s_.size(); }
  bool eat(char c) {
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // A string literal at the current position, decoded to UTF-8.
  std::optional<std::string> stringLiteral() {
    if (!eat('"')) return std::nullopt;
    std::string out;
    while (true) {
      if (atEnd()) return std::nullopt;
      char32_t c;
      std::size_t len;
      if (!decodeUtf8(s_, pos_, c, len)) return std::nullopt;
      pos_ += len;
      if (c == '"') return out;
      if (c == '\\') {
        if (!escape(out)) return std::nullopt;
        continue;
      }
      // Only graphic characters and the space stand for themselves.
      if (c < 0x20 || c == 0x7F || !isHsPrint(c)) return std::nullopt;
      appendUtf8(out, c);
    }
  }

  // "[" string ("," string)* "]" or "[]".
  std::optional<std::vector<std::string>> stringList() {
    if (!eat('[')) return std::nullopt;
    std::vector<std::string> items;
    if (eat(']')) return items;
    while (true) {
      auto item = stringLiteral();
      if (!item) return std::nullopt;
      items.push_back(std::move(*item));
      if (eat(']')) return items;
      if (!eat(',')) return std::nullopt;
    }
  }

 private:
  bool escape(std::string& out) {
    if (atEnd()) return false;
    const char c = s_[pos_];
    static constexpr std::string_view kSingle = "abfnrtv\\\"'";
    static constexpr std::string_view kMeaning = "\a\b\f\n\r\t\v\\\"'";
    if (auto i = kSingle.find(c); i != std::string_view::npos) {
      ++pos_;
      out += kMeaning[i];
      return true;
    }
    if (c == '&') {  // the empty escape
      ++pos_;
      return true;
    }
    if (c == '^') {
      ++pos_;
      if (atEnd() || s_[pos_] < '@' || s_[pos_] > '_') return false;
      out += static_cast<char>(s_[pos_++] - '@');
      return true;
    }
    if (c >= '0' && c <= '9') return number(out, 10);
    if (c == 'o') return ++pos_, number(out, 8);
    if (c == 'x') return ++pos_, number(out, 16);
    if (s_.substr(pos_).starts_with("DEL")) {
      pos_ += 3;
      out += '\x7f';
      return true;
    }
    // The longest name wins ("SOH" before "SO").
    std::size_t best = 0;
    char32_t code = 0;
    for (std::size_t i = 0; i < kAsciiEscapeNames.size(); ++i) {
      const auto name = kAsciiEscapeNames[i];
      if (s_.substr(pos_).starts_with(name) && name.size() > best) {
        best = name.size();
        code = i == 32 ? 0x20 : static_cast<char32_t>(i);
      }
    }
    if (best == 0) return false;
    pos_ += best;
    appendUtf8(out, code);
    return true;
  }

  bool number(std::string& out, int base) {
    std::uint64_t v = 0;
    std::size_t digits = 0;
    while (!atEnd()) {
      const char c = s_[pos_];
      int d = -1;
      if (c >= '0' && c <= '9') d = c - '0';
      if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
      if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (d < 0 || d >= base) break;
      v = v * base + d;
      if (v > 0x10FFFF) return false;
      ++pos_;
      ++digits;
    }
    if (digits == 0) return false;
    appendUtf8(out, static_cast<char32_t>(v));
    return true;
  }

  std::string_view s_;
  std::size_t pos_ = 0;
};

// The messages of a "{-# DEPRECATED name [...] #-}" line, or nothing when
// the line is not exactly such a pragma.
inline std::optional<std::vector<std::string>> deprecatedMessages(std::string_view line) {
  constexpr std::string_view open = "{-# DEPRECATED ";
  constexpr std::string_view close = " #-}";
  if (!line.starts_with(open) || !line.ends_with(close)) return std::nullopt;
  std::string_view rest = line.substr(open.size(), line.size() - open.size() - close.size());
  const std::size_t blank = rest.find(' ');
  if (blank == 0 || blank == std::string_view::npos) return std::nullopt;
  HaskellStringReader r(rest.substr(blank + 1));
  auto list = r.stringList();
  if (!list || !r.atEnd()) return std::nullopt;
  return list;
}

// Why `line` is neither a line comment nor a DEPRECATED pragma; empty when
// it is one of them.
inline std::string invalidWriterLine(std::string_view line) {
  if (line.find('\n') != std::string_view::npos) return "holds a line feed";
  if (line.starts_with("-- ")) return "";
  if (deprecatedMessages(line)) return "";
  return "neither a line comment nor a DEPRECATED pragma";
}

}  // namespace corvane::test
