// The scanning of the plain XML reader (gir/PlainXml.cpp): the runs of
// text, of attribute values and of white space, the checks of UTF-8 and of
// references, and the limits of what the reader takes. Each scan reads the
// document's text between two pointers, never past the second (the text
// may end where readable memory ends), and returns a pointer into it. The
// reader makes the views of its tree from those pointers: they are valid
// as long as the document's arena, since the arena owns the bytes the text
// is (the file read, or a copy of the string), or else the reader's caller
// keeps the text as long as the arena.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "base/Text.h"
#include "base/Words.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace corvane::plainxml {

// Thrown where the text leaves the plain subset (or is not well-formed);
// the caller hands the text to the full reader.
struct Declined {};

[[noreturn]] inline void decline() {
  throw Declined{};
}

// Limits well inside the full reader's own (it runs without its option for
// huge documents), so that nothing it would refuse for size is read here.
constexpr std::size_t kMaxDepth = 128;
constexpr std::size_t kMaxNameLength = 1000;
constexpr std::size_t kMaxTextLength = 1'000'000;
// XML allows a character reference any number of leading zeros, but the
// full reader reads a hexadecimal reference's eleventh digit after
// refilling its buffer and rejects a letter there: a longer reference is
// left to it to judge.
constexpr std::ptrdiff_t kMaxReferenceDigits = 10;

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

using ByteTable = std::array<unsigned char, 256>;

// Bytes that end a run of plain text: markup and references, the "]" that
// may start "]]>", carriage returns and other control characters, and the
// bytes of multi-byte characters (checked a character at a time).
constexpr ByteTable kTextStops = [] {
  ByteTable t{};
  for (int c = 0; c < 256; ++c) {
    t[c] = (c < 0x20 && c != '\t' && c != '\n') || c >= 0x80 || c == '<' || c == '&' || c == ']';
  }
  return t;
}();

// Bytes that end a run of plain attribute value: both quotes, markup and
// references, and every control character (a tab or a line feed becomes a
// space) and byte of a multi-byte character.
constexpr ByteTable kValueStops = [] {
  ByteTable t{};
  for (int c = 0; c < 256; ++c) {
    t[c] = c < 0x20 || c >= 0x80 || c == '<' || c == '&' || c == '"' || c == '\'';
  }
  return t;
}();

constexpr unsigned char kNameChar = 1;
constexpr unsigned char kNameStart = 2;
// The ASCII name characters; other names are left to the full reader.
constexpr ByteTable kNameBytes = [] {
  ByteTable t{};
  for (int c = 0; c < 256; ++c) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool other = (c >= '0' && c <= '9') || c == '.' || c == '-';
    t[c] =
        static_cast<unsigned char>((letter || other ? kNameChar : 0) | (letter ? kNameStart : 0));
  }
  return t;
}();

inline unsigned char byteAt(const char* p) {
  return static_cast<unsigned char>(*p);
}

// The scans over runs of bytes, sixteen at a time where the processor
// has the vector instructions, then byte by byte through the tables.
enum class Run { Space, Text, Value };

template <Run run>
inline bool stopsRun(unsigned char c) {
  if constexpr (run == Run::Space) return c != ' ' && c != '\t' && c != '\n';
  if constexpr (run == Run::Text) return kTextStops[c];
  return kValueStops[c];
}

#ifdef __SSE2__
// A mask of the bytes of `v` that end the run.
template <Run run>
inline unsigned stopMask(__m128i v) {
  const auto is = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
  if constexpr (run == Run::Space) {
    const __m128i space = _mm_or_si128(is(' '), _mm_or_si128(is('\t'), is('\n')));
    return ~static_cast<unsigned>(_mm_movemask_epi8(space)) & 0xFFFF;
  }
  // Signed, so bytes of 0x80 and above count as below 0x20 too.
  const __m128i low = _mm_cmplt_epi8(v, _mm_set1_epi8(0x20));
  __m128i stop = _mm_or_si128(is('<'), is('&'));
  if constexpr (run == Run::Text) {
    stop = _mm_or_si128(stop, is(']'));
    stop = _mm_or_si128(stop, _mm_andnot_si128(_mm_or_si128(is('\t'), is('\n')), low));
  } else {
    stop = _mm_or_si128(stop, _mm_or_si128(is('"'), is('\'')));
    stop = _mm_or_si128(stop, low);
  }
  return static_cast<unsigned>(_mm_movemask_epi8(stop));
}
#endif

// The first byte from `p` that ends the run, or `end`.
template <Run run>
[[gnu::always_inline]] inline const char* scanRun(const char* p, const char* end) {
  // Most runs of space in a tag are empty or a single space.
  if constexpr (run == Run::Space) {
    for (int i = 0; i < 2; ++i, ++p) {
      if (p == end || stopsRun<run>(byteAt(p))) return p;
    }
  }
#ifdef __SSE2__
  while (end - p >= 16) {
    const unsigned mask = stopMask<run>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    if (mask != 0) return p + __builtin_ctz(mask);
    p += 16;
  }
#endif
  while (p < end && !stopsRun<run>(byteAt(p))) ++p;
  return p;
}

// The length of the UTF-8 character at `p`, which starts with a byte of at
// least 0x80; declines a malformed sequence and a code point XML does not
// allow as a character (surrogates, U+FFFE, U+FFFF).
inline std::size_t multiByteLength(const char* p, const char* end) {
  const unsigned c = byteAt(p);
  const auto continuation = [&](std::ptrdiff_t i) {
    return i < end - p && (byteAt(p + i) & 0xC0) == 0x80;
  };
  if (c >= 0xC2 && c < 0xE0) {
    if (!continuation(1)) decline();
    return 2;
  }
  if (c >= 0xE0 && c < 0xF0) {
    if (!continuation(1) || !continuation(2)) decline();
    const unsigned cp = ((c & 0x0F) << 12) | ((byteAt(p + 1) & 0x3F) << 6) | (byteAt(p + 2) & 0x3F);
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF) || cp >= 0xFFFE) decline();
    return 3;
  }
  if (c >= 0xF0 && c < 0xF5) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) decline();
    const unsigned cp = ((c & 0x07) << 18) | ((byteAt(p + 1) & 0x3F) << 12) |
                        ((byteAt(p + 2) & 0x3F) << 6) | (byteAt(p + 3) & 0x3F);
    if (cp < 0x10000 || cp > 0x10FFFF) decline();
    return 4;
  }
  decline();
}

inline bool isXmlChar(unsigned long v) {
  return v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) ||
         (v >= 0xE000 && v <= 0xFFFD) || (v >= 0x10000 && v <= 0x10FFFF);
}

// Reads the reference at `p` (at its "&") and appends the character it
// stands for: one of the five predefined entities or a character
// reference of at most `kMaxReferenceDigits` digits to a character XML
// allows. Declines anything else.
inline void appendReference(const char*& p, const char* end, std::string& out) {
  ++p;
  if (p < end && *p == '#') {
    ++p;
    const bool hex = p < end && *p == 'x';
    if (hex) ++p;
    const char* digits = p;
    unsigned long v = 0;
    for (; p < end; ++p) {
      const char c = *p;
      unsigned d;
      if (c >= '0' && c <= '9') {
        d = static_cast<unsigned>(c - '0');
      } else if (hex && c >= 'a' && c <= 'f') {
        d = static_cast<unsigned>(c - 'a' + 10);
      } else if (hex && c >= 'A' && c <= 'F') {
        d = static_cast<unsigned>(c - 'A' + 10);
      } else {
        break;
      }
      v = v * (hex ? 16 : 10) + d;
      if (v > 0x10FFFF) decline();
    }
    const bool tooLong = p - digits > kMaxReferenceDigits;
    if (p == digits || tooLong || p == end || *p != ';' || !isXmlChar(v)) decline();
    ++p;
    appendUtf8(out, static_cast<char32_t>(v));
    return;
  }
  static constexpr std::pair<std::string_view, char> kPredefined[] = {
      {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
  const std::string_view rest(p, static_cast<std::size_t>(end - p));
  for (const auto& [name, c] : kPredefined) {
    if (rest.starts_with(name)) {
      p += name.size();
      out += c;
      return;
    }
  }
  decline();
}

// Equality of two short texts without a call to the library's memcmp.
inline bool sameText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  if (n >= 8) {
    std::size_t at = 0;
    for (; at + 8 <= n; at += 8) {
      if (loadWord(a.data() + at) != loadWord(b.data() + at)) return false;
    }
    return loadWord(a.data() + n - 8) == loadWord(b.data() + n - 8);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// A namespace URI the full reader takes without complaint: http, a host of
// letters, digits, dots and hyphens, and a path of those and slashes and
// underscores.
inline bool plainNamespaceURI(std::string_view uri) {
  constexpr std::string_view scheme = "http://";
  if (!uri.starts_with(scheme)) return false;
  const std::string_view rest = uri.substr(scheme.size());
  const std::size_t slash = rest.find('/');
  const std::string_view host = rest.substr(0, slash);
  if (host.empty()) return false;
  for (const char c : host) {
    if (!(kNameBytes[static_cast<unsigned char>(c)] & kNameChar) || c == '_') return false;
  }
  if (slash == std::string_view::npos) return true;
  for (const char c : rest.substr(slash)) {
    if (!(kNameBytes[static_cast<unsigned char>(c)] & kNameChar) && c != '/') return false;
  }
  return true;
}

}  // namespace corvane::plainxml
