#include "gtkdoc/Scanner.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "base/Show.h"

namespace corvane {

void FailureLabels::pushFront(std::string_view label) {
  const std::size_t kept = std::min(size_, kCapacity - 1);
  std::move_backward(labels_.begin(), labels_.begin() + kept, labels_.begin() + kept + 1);
  labels_[0] = label;
  size_ = kept + 1;
}

bool operator==(const FailureLabels& a, const FailureLabels& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

std::string quotedCharForm(char32_t c) {
  std::string out = "'";
  if (c > 0x7F) {
    out += '\\';
    out += std::to_string(static_cast<std::uint32_t>(c));
  } else if (c == 0x7F) {
    out += "\\DEL";
  } else if (c == '\\') {
    out += "\\\\";
  } else if (c == '\'') {
    out += "\\'";
  } else if (c >= 0x20) {
    out += static_cast<char>(c);
  } else {
    out += '\\';
    out += asciiControlName(c);
  }
  out += '\'';
  return out;
}

std::string_view quotedCharLabel(char32_t c) {
  // The labels of the characters the markup matches one by one are built at
  // first use; others are kept in a table so that every failure can refer to
  // its label without owning it. The table is a process-wide memo table of a
  // pure function (a character has one label), guarded by its own mutex:
  // failures keep views of its labels, which must outlive any one thread.
  static const std::string newline = quotedCharForm('\n');
  static const std::string sentinel = quotedCharForm(textStartSentinel);
  if (c == '\n') return newline;
  if (c == textStartSentinel) return sentinel;
  static std::mutex mutex;
  static std::map<char32_t, std::string> labels;
  const std::lock_guard<std::mutex> lock(mutex);
  auto it = labels.find(c);
  if (it == labels.end()) it = labels.emplace(c, quotedCharForm(c)).first;
  return it->second;
}

Scanned<char32_t> scanCharEq(Input& in, char32_t c) {
  if (in.atEnd()) {
    ParseFailure f = endOfInput();
    f.labels.pushFront(quotedCharLabel(c));
    return f;
  }
  std::size_t len;
  if (in.decodeAt(in.pos, len) != c) {
    ParseFailure f = failWith(kSatisfyFailure);
    f.labels.pushFront(quotedCharLabel(c));
    return f;
  }
  in.pos += len;
  return c;
}

Scanned<std::string_view> matchLiteral(Input& in, std::string_view s) {
  // Byte-wise comparison decides as a code-point comparison would: both
  // texts are valid UTF-8, so the first differing byte lies in the first
  // differing code point, and input that runs out while matching ends at a
  // code-point boundary of `s`.
  const std::string_view rest = in.rest();
  const std::size_t n = std::min(rest.size(), s.size());
  ScanWork::add(n + 1);
  for (std::size_t i = 0; i < n; ++i) {
    if (rest[i] != s[i]) return failWith(kStringFailure);
  }
  if (n < s.size()) return endOfInput();
  in.pos += s.size();
  return in.text().substr(in.pos - s.size(), s.size());
}

Scanned<Unit> expectEnd(Input& in) {
  if (!in.atEnd()) return failWith(kNotAtEndFailure);
  return Unit{};
}

}  // namespace corvane
