// Character-level operations on UTF-8 text.
//
// All text in corvane is UTF-8 in std::string / std::string_view. Every
// operation that is defined on characters (case of one letter, classes,
// widths) lives here and works on code points, never on bytes; <cctype>
// is never used on text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

// Decodes the code point that starts at byte `pos` of `s`. On success sets
// `cp` and `len` (1 to 4) and returns true; on a malformed or truncated
// sequence returns false and leaves `len` at the number of bytes to skip (1).
bool decodeUtf8(std::string_view s, std::size_t pos, char32_t& cp, std::size_t& len);

// Appends the UTF-8 encoding of `cp` to `out`.
void appendUtf8(std::string& out, char32_t cp);

// The description of the first decoding failure of `bytes` as strict UTF-8
// (overlong forms, surrogates and values above U+10FFFF are failures), or
// nothing when `bytes` is valid UTF-8.
std::optional<std::string> utf8DecodeError(std::string_view bytes);

// Number of code points in valid UTF-8 text.
std::size_t codePointCount(std::string_view s);

// Simple (one-to-one) case mappings of a single code point, as in
// UnicodeData.txt: a character without such a mapping maps to itself.
char32_t simpleUpper(char32_t c);
char32_t simpleLower(char32_t c);

// The full lower-case mapping of a text (SpecialCasing's unconditional
// mappings included, so U+0130 becomes "i" followed by U+0307).
std::string fullLowerCase(std::string_view s);

// Character classes with exactly the sets of the Haskell Prelude's
// Data.Char predicates, which the generated language and the documentation
// markup rules are written against.
bool isHsSpace(char32_t c);     // \t \n \v \f \r, space, U+00A0 and category Zs
bool isHsAlpha(char32_t c);     // general categories Lu Ll Lt Lm Lo
bool isHsAlphaNum(char32_t c);  // letters and the categories Nd Nl No
bool isHsUpper(char32_t c);     // Lu Lt
bool isHsLower(char32_t c);     // Ll
bool isHsDigit(char32_t c);     // ASCII 0-9 only
bool isHsPrint(char32_t c);     // not a control, format, surrogate, private-use,
                                // unassigned, line or paragraph separator
bool isAsciiUpper(char32_t c);
bool isAsciiLower(char32_t c);
bool isAscii(char32_t c);

// General category of a code point as its two-letter abbreviation ("Lu").
std::string_view generalCategory(char32_t c);

// Text taken from an input (a file, a command line) as it may stand inside
// a message: control characters become escapes ("\n", "\r", "\x1B", and
// "\u009B" for those above U+007F), each byte that is not part of valid
// UTF-8 becomes "\x" and its two hexadecimal digits, and a text longer than
// `limit` characters is cut there and ends in "…". Nothing else changes, so
// ordinary text reads as it was written (a tab stays a tab), and no message
// can forge a line, drive the terminal or fill a screen.
inline constexpr std::size_t kInputTextLimit = 300;
std::string inputText(std::string_view text, std::size_t limit = kInputTextLimit);

// `text` cut after `limit` characters, ending in "…" when it was longer;
// for messages whose own escaping already makes them safe to show (the
// structural text form of an element), but not short.
std::string cutText(std::string_view text, std::size_t limit);

}  // namespace corvane
