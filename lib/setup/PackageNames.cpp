#include "setup/PackageNames.h"

#include <string>

#include "base/Text.h"
#include "base/Util.h"

namespace corvane {

bool isValidPackageName(std::string_view name) {
  // Words of letters and digits joined by single hyphens, each word with a
  // letter in it: what the package repository and the build system accept.
  for (const std::string& word : splitOn('-', name)) {
    bool letter = false;
    std::size_t pos = 0;
    while (pos < word.size()) {
      char32_t c;
      std::size_t len;
      if (!decodeUtf8(word, pos, c, len) || !isHsAlphaNum(c)) return false;
      letter = letter || isHsAlpha(c);
      pos += len;
    }
    if (!letter) return false;
  }
  return true;
}

bool isValidPackageVersion(std::string_view version) {
  // The build system reads each number into a machine integer: more than
  // nine digits, or a leading zero, it refuses.
  for (const std::string& number : splitOn('.', version)) {
    if (number.empty() || number.size() > 9 || (number.size() > 1 && number[0] == '0'))
      return false;
    for (const char c : number) {
      if (c < '0' || c > '9') return false;
    }
  }
  return true;
}

std::string defaultPackageName(std::string_view ns) {
  std::string name = "gi-";
  bool first = true;
  for (const std::string& word : splitOn('_', fullLowerCase(ns))) {
    if (word.empty()) continue;
    bool letter = false;
    std::size_t pos = 0;
    while (pos < word.size() && !letter) {
      char32_t c;
      std::size_t len;
      letter = decodeUtf8(word, pos, c, len) && isHsAlpha(c);
      pos += len;
    }
    if (!first && letter) name += '-';
    name += word;
    first = false;
  }
  return name;
}

}  // namespace corvane
