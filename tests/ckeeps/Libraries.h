// The list of the C libraries whose sources are read
// (lib/load/cfacts/libraries, whose comment gives its format): the Debian
// source packages in the order of their reading, each with the packages
// whose readings it takes as summaries, the namespaces each package
// builds, and each installed namespace whose library is not read, with
// the reason. scripts/c-keeps reads the same file for the order of the
// readings.
#pragma once

#include <algorithm>
#include <fstream>
#include <istream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::ckeeps {

struct ReadPackage {
  std::string package;
  std::vector<std::string> readWith;  // packages listed before it
};

struct ReadNamespace {
  std::string ns;
  std::string version;
  std::string package;
};

// A namespace whose library is not read, and why: a GIR of types only,
// or sources the archive does not serve.
struct UnreadNamespace {
  std::string ns;
  std::string version;
  std::string reason;
};

struct Libraries {
  std::vector<ReadPackage> packages;  // in the order of reading
  std::vector<ReadNamespace> namespaces;
  std::vector<UnreadNamespace> unread;
};

namespace libraries {

inline bool listed(const Libraries& l, std::string_view package) {
  return std::any_of(l.packages.begin(), l.packages.end(),
                     [&](const ReadPackage& p) { return p.package == package; });
}

inline bool namespaceListed(const Libraries& l, std::string_view ns, std::string_view version) {
  return std::any_of(l.namespaces.begin(), l.namespaces.end(),
                     [&](const ReadNamespace& n) { return n.ns == ns && n.version == version; }) ||
         std::any_of(l.unread.begin(), l.unread.end(),
                     [&](const UnreadNamespace& n) { return n.ns == ns && n.version == version; });
}

// The record of an unread line: its reason is the rest of the line, the
// words joined by one blank.
inline std::string addUnread(Libraries& l, const std::vector<std::string>& words) {
  if (words.size() < 4) return "an unread line is: unread NAMESPACE VERSION REASON";
  if (namespaceListed(l, words[1], words[2]))
    return "the namespace " + words[1] + " " + words[2] + " listed twice";
  std::string reason = words[3];
  for (std::size_t i = 4; i < words.size(); ++i) reason += " " + words[i];
  l.unread.push_back({words[1], words[2], std::move(reason)});
  return {};
}

// Adds the record of a line's words; gives why it cannot, or empty.
inline std::string addRecord(Libraries& l, const std::vector<std::string>& words) {
  if (words[0] == "package") {
    if (words.size() < 2) return "a package line without its package";
    if (listed(l, words[1])) return "the package " + words[1] + " listed twice";
    for (std::size_t i = 2; i < words.size(); ++i)
      if (!listed(l, words[i]))
        return words[1] + " is read with " + words[i] + ", which is not listed before it";
    l.packages.push_back({words[1], {words.begin() + 2, words.end()}});
    return {};
  }
  if (words[0] == "namespace") {
    if (words.size() != 4) return "a namespace line is: namespace NAMESPACE VERSION PACKAGE";
    if (!listed(l, words[3])) return "the package " + words[3] + " is not listed before it";
    if (namespaceListed(l, words[1], words[2]))
      return "the namespace " + words[1] + " " + words[2] + " listed twice";
    l.namespaces.push_back({words[1], words[2], words[3]});
    return {};
  }
  if (words[0] == "unread") return addUnread(l, words);
  return "an unknown record " + words[0];
}

}  // namespace libraries

// Reads the list; gives the first fault's line and reason in `error` and
// nothing when it is not one.
inline std::optional<Libraries> readLibraries(std::istream& in, std::string& error) {
  Libraries l;
  std::string line;
  std::size_t number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream fields(line);
    std::vector<std::string> words;
    for (std::string w; fields >> w;) words.push_back(w);
    if (words.empty() || words[0].starts_with("#")) continue;
    if (std::string why = libraries::addRecord(l, words); !why.empty()) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    }
  }
  if (l.packages.empty()) {
    error = "no package listed";
    return std::nullopt;
  }
  return l;
}

inline std::optional<Libraries> readLibrariesFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return std::nullopt;
  }
  std::optional<Libraries> l = readLibraries(in, error);
  if (!l) error = path + ": " + error;
  return l;
}

// The namespace's entry; null when its library is not read.
inline const ReadNamespace* readNamespace(const Libraries& l, std::string_view ns,
                                          std::string_view version) {
  for (const ReadNamespace& n : l.namespaces)
    if (n.ns == ns && n.version == version) return &n;
  return nullptr;
}

// The namespace's entry as one whose library is not read; null otherwise.
inline const UnreadNamespace* unreadNamespace(const Libraries& l, std::string_view ns,
                                              std::string_view version) {
  for (const UnreadNamespace& n : l.unread)
    if (n.ns == ns && n.version == version) return &n;
  return nullptr;
}

}  // namespace corvane::ckeeps
