/*
 * Turns UTF-8 bytes into code points and back, and answers case, class and length questions about
 * them. The functions that walk text by code point step with decodeUtf8, which sets a length of 1
 * on failure, so a malformed byte counts as one character and the walk still moves on. Character
 * class tests map the utf8proc general category onto sets of categories, with shortcuts for ASCII
 * or Latin-1 in places. No state is kept between calls.
 */
#include "base/Text.h"

#include <utf8proc.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "base/Words.h"

namespace corvane {

// Reads one code point at `pos`, which must be below `s.size()` because the first byte is read
// unchecked. On failure `cp` is left untouched and `len` is 1.
bool decodeUtf8(std::string_view s, std::size_t pos, char32_t& cp, std::size_t& len) {
  len = 1;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b0 = byte(pos);
  if (b0 < 0x80) {
    cp = b0;
    return true;
  }
  // The lead byte gives the length, its payload bits and the smallest value that needs that
  // length. E2 82 AC starts with value 2, grows to 0x82, then to 0x20AC.
  std::size_t n;
  char32_t value;
  char32_t minimum;
  if ((b0 & 0xE0) == 0xC0) {
    n = 2, value = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 3, value = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 4, value = b0 & 0x07, minimum = 0x10000;
  } else {
    // A continuation byte (10xxxxxx) or a byte from F8 up cannot start a sequence.
    return false;
  }
  // Must come before the loop, which reads up to `n` bytes without looking at the end.
  if (pos + n > s.size()) return false;
  for (std::size_t i = 1; i < n; ++i) {
    const unsigned char b = byte(pos + i);
    if ((b & 0xC0) != 0x80) return false;
    value = (value << 6) | (b & 0x3F);
  }
  // Rejects overlong forms (C0 80 would give 0, below 0x80), values past the last code point, and
  // surrogates.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  cp = value;
  len = n;
  return true;
}

// Picks the shortest form by range: 0xE9 becomes C3 A9. The value is not checked, so a surrogate
// is written as three bytes that decodeUtf8 refuses.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Returns nothing for valid input, else a message for the first bad sequence. It names the byte
// the sequence starts with, even when a later byte is the wrong one.
std::optional<std::string> utf8DecodeError(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // Plain ASCII runs dominate real files; skip them without decoding.
    if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
      ++pos;
      continue;
    }
    char32_t cp;
    std::size_t len;
    if (!decodeUtf8(bytes, pos, cp, len)) {
      static const char* hex = "0123456789abcdef";
      const unsigned char b = static_cast<unsigned char>(bytes[pos]);
      std::string msg = "Cannot decode byte '\\x";
      msg += hex[b >> 4];
      msg += hex[b & 0xF];
      msg += "': invalid UTF-8 sequence at byte offset " + std::to_string(pos);
      return msg;
    }
    pos += len;
  }
  return std::nullopt;
}

// Does not validate: a stray continuation byte adds nothing here, while cutText and inputText
// count it as one character.
std::size_t codePointCount(std::string_view s) {
  // Counts the continuation bytes (10xxxxxx) and takes them off the length,
  // eight bytes at a time. Texts are mostly ASCII, whose words have none.
  std::size_t continuations = 0;
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    const std::uint64_t w = loadWord(s.data() + i);
    if (!hasHighByte(w)) continue;
    continuations += static_cast<std::size_t>(continuationBytes(w));
  }
  // The last bytes, fewer than eight, are tested singly so that no word is read past the end.
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++continuations;
  }
  return s.size() - continuations;
}

char32_t simpleUpper(char32_t c) {
  // The ASCII letters map within ASCII; no table lookup for the common case.
  if (c < 0x80) return isAsciiLower(c) ? c - ('a' - 'A') : c;
  // utf8proc maps U+00DF to U+1E9E, which is not a simple mapping of the
  // Unicode character database: the sharp s has no simple upper case.
  if (c == 0xDF) return c;
  return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
}

char32_t simpleLower(char32_t c) {
  if (c < 0x80) return isAsciiUpper(c) ? c + ('a' - 'A') : c;
  return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
}

// Malformed bytes are copied as they are. The result can be longer than the input, so the reserve
// is only a starting size.
std::string fullLowerCase(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t pos = 0;
  while (pos < s.size()) {
    char32_t cp;
    std::size_t len;
    if (!decodeUtf8(s, pos, cp, len)) {
      out += s[pos];
      ++pos;
      continue;
    }
    pos += len;
    if (cp == 0x130) {
      // The one unconditional SpecialCasing lower-case mapping that
      // differs from the simple mapping.
      appendUtf8(out, 'i');
      appendUtf8(out, 0x307);
    } else {
      appendUtf8(out, simpleLower(cp));
    }
  }
  return out;
}

namespace {
utf8proc_category_t category(char32_t c) {
  return utf8proc_category(static_cast<utf8proc_int32_t>(c));
}
}  // namespace

bool isHsSpace(char32_t c) {
  if (c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0xA0) return true;
  // Below 0x100 the line above has already accepted every space, so the table is not needed; 0x85
  // is therefore no space.
  if (c < 0x100) return false;
  return category(c) == UTF8PROC_CATEGORY_ZS;
}

bool isHsAlpha(char32_t c) {
  switch (category(c)) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
      return true;
    default:
      return false;
  }
}

bool isHsAlphaNum(char32_t c) {
  switch (category(c)) {
    case UTF8PROC_CATEGORY_ND:
    case UTF8PROC_CATEGORY_NL:
    case UTF8PROC_CATEGORY_NO:
      return true;
    default:
      return isHsAlpha(c);
  }
}

// Title-case letters count as upper case here, though isHsLower takes only category Ll.
bool isHsUpper(char32_t c) {
  const auto cat = category(c);
  return cat == UTF8PROC_CATEGORY_LU || cat == UTF8PROC_CATEGORY_LT;
}

bool isHsLower(char32_t c) {
  return category(c) == UTF8PROC_CATEGORY_LL;
}

bool isHsDigit(char32_t c) {
  return c >= '0' && c <= '9';
}

bool isHsPrint(char32_t c) {
  switch (category(c)) {
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_CO:
    case UTF8PROC_CATEGORY_CN:
      return false;
    default:
      return true;
  }
}

bool isAsciiUpper(char32_t c) {
  return c >= 'A' && c <= 'Z';
}
bool isAsciiLower(char32_t c) {
  return c >= 'a' && c <= 'z';
}
bool isAscii(char32_t c) {
  return c < 0x80;
}

std::string_view generalCategory(char32_t c) {
  // Indexed by the numeric value of the utf8proc category, so the order must match that enum, from
  // Cn at 0 to Co at 29.
  static constexpr std::string_view names[] = {
      "Cn", "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc", "Pd", "Ps",
      "Pe", "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co"};
  const auto cat = static_cast<std::size_t>(category(c));
  return cat < std::size(names) ? names[cat] : "Cn";
}

// Keeps at most `limit` characters and adds the ellipsis only if something was dropped: "abcd"
// with limit 3 gives "abc…", with limit 4 it stays whole.
std::string cutText(std::string_view text, std::size_t limit) {
  std::size_t pos = 0;
  for (std::size_t chars = 0; chars < limit && pos < text.size(); ++chars) {
    char32_t c;
    std::size_t len;
    // The result can be ignored, since `len` is set either way and `c` is not used.
    decodeUtf8(text, pos, c, len);
    pos += len;
  }
  if (pos >= text.size()) return std::string(text);
  std::string out(text.substr(0, pos));
  out += "…";
  return out;
}

// Makes text printable on one line by escaping line breaks, controls other than tab, and malformed
// bytes. `limit` counts input characters, not the longer escapes written for them.
std::string inputText(std::string_view text, std::size_t limit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(std::min(text.size(), limit) + 2);
  std::size_t chars = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // Checked only while input remains, so a text of exactly `limit` characters gets no ellipsis.
    if (chars == limit) {
      out += "…";
      break;
    }
    ++chars;
    char32_t c;
    std::size_t len;
    if (!decodeUtf8(text, pos, c, len)) {
      const auto byte = static_cast<unsigned char>(text[pos]);
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if ((c < 0x20 && c != '\t') || c == 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else if (c >= 0x80 && c <= 0x9F) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out.append(text, pos, len);
    }
    pos += len;
  }
  return out;
}

}  // namespace corvane
