// Helpers of the documentation-markup tests: a scanner's outcome as one
// comparable line, and the token loop's raw output.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/Show.h"
#include "base/Text.h"
#include "gtkdoc/GtkDoc.h"
#include "gtkdoc/ParseDriver.h"
#include "gtkdoc/Scanner.h"
#include "gtkdoc/TokenChain.h"

namespace corvane::test {

inline std::string valueText(std::string_view s) {
  return quoteText(s);
}
inline std::string valueText(const std::string& s) {
  return quoteText(s);
}
inline std::string valueText(char32_t c) {
  std::string text;
  appendUtf8(text, c);
  return quoteText(text);
}
inline std::string valueText(Unit) {
  return "()";
}
template <class T>
std::string valueText(const std::vector<T>& xs) {
  std::string out = "[";
  for (const auto& x : xs) out += (out.size() > 1 ? "," : "") + valueText(x);
  return out + "]";
}

// "ok VALUE rest REST" or "fail LABEL > LABEL: MESSAGE"; a failure must
// leave the position where the scanner started.
template <class P>
std::string scan(P&& p, std::string_view text, std::size_t start = 0) {
  Input in(text);
  in.pos = start;
  auto r = p(in);
  if (!r) {
    EXPECT_EQ(in.pos, start) << "a failing scanner consumed input";
    return "fail " + parseFailureText(r.failure());
  }
  return "ok " + valueText(*r) + " rest " + quoteText(in.rest());
}

// The tokens of the token loop's steps over the prefixed `text`, before
// literals are joined and the sentinel is removed.
inline std::string loopTokens(std::string_view text) {
  std::string prefixed(kSentinelText);
  prefixed += text;
  Input in(prefixed);
  std::vector<Token> tokens;
  while (parseTokenStep(in, tokens)) {
  }
  EXPECT_TRUE(in.atEnd());
  return show(tokens);
}

inline std::string parsed(std::string_view text) {
  return show(parseGtkDoc(text).tokens);
}

struct DocCase {
  std::string input;
  std::string tokens;  // the text form of the document's tokens
};

inline void expectDocs(const std::vector<DocCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(quoteText(c.input));
    EXPECT_EQ(parsed(c.input), c.tokens);
  }
}

}  // namespace corvane::test
