/*
 * Locates the GIR file of a namespace and hands it to the XML parser. readGiRepository relies on
 * findGiRepository, which checks the name and version, builds the search path and probes its
 * directories in order. The first directory with a match wins; versions are compared only among
 * the files of one directory. Failures to find or list files go to fatalError instead of being
 * returned.
 */
#include "gir/Repository.h"

#include <cstdlib>
#include <iostream>
#include <system_error>

#include "base/Text.h"
#include "base/Util.h"

namespace corvane {

namespace fs = std::filesystem;

namespace {

// An empty component is not numeric, so it is compared as text and sorts before any other.
bool isNumeric(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Gives -1, 0 or 1. If only one side is numeric both are compared as text: "10" against "2a" gives
// -1, as '1' sorts before '2'.
int compareComponent(std::string_view a, std::string_view b) {
  if (isNumeric(a) && isNumeric(b)) {
    // Compare as numbers of any size: strip leading zeros, then the longer
    // run of digits is the larger number.
    while (a.size() > 1 && a[0] == '0') a.remove_prefix(1);
    while (b.size() > 1 && b[0] == '0') b.remove_prefix(1);
    // One digit is always left, so "000" becomes "0". "010" against "9" is now "10" against "9":
    // two digits against one, so 1. At equal length, text order is numeric order, and no
    // conversion can overflow.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  }
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// "2.10" is newer than "2.9", and "2" is older than "2.0". Different texts can tie: "1.0" and
// "1.00" give 0.
int compareVersions(std::string_view a, std::string_view b) {
  const auto as = splitOn('.', a);
  const auto bs = splitOn('.', b);
  for (std::size_t i = 0; i < as.size() && i < bs.size(); ++i) {
    if (int c = compareComponent(as[i], bs[i])) return c;
  }
  if (as.size() == bs.size()) return 0;
  return as.size() < bs.size() ? -1 : 1;
}

std::vector<std::string> girSearchPath(const std::vector<std::string>& extraDirs) {
  std::vector<std::string> path;
  if (!extraDirs.empty()) {
    path = extraDirs;
  } else if (const char* env = std::getenv("CORVANE_GIR_SEARCH_PATH")) {
    path = searchPathEntries(env);
  }
  const char* xdg = std::getenv("XDG_DATA_DIRS");
  // An unset and an empty XDG_DATA_DIRS both fall back to the two default directories; the null
  // test has to come before the string is read.
  for (const std::string& dir :
       searchPathEntries((xdg && *xdg) ? xdg : "/usr/local/share:/usr/share")) {
    path.push_back((fs::path(dir) / "gir-1.0").string());
  }
  path.push_back("/opt/homebrew/share/gir-1.0");
  return path;
}

namespace {

// Symbolic links are followed, so a dangling one does not count. A status error means "no such
// file" here and does not end the run.
bool isRegularFileOrOther(const fs::path& p) {
  std::error_code ec;
  const auto st = fs::status(p, ec);
  return !ec && fs::exists(st) && !fs::is_directory(st);
}

// False on errors too, so a search directory that does not exist is passed over before
// newestVersionIn would treat failing to open it as fatal.
bool isDirectory(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec) && !ec;
}

// The newest version of `name` among the ".gir" files of `dir`, if any.
std::optional<std::string> newestVersionIn(const fs::path& dir, const std::string& name) {
  const std::string prefix = name + "-";
  std::optional<std::string> newest;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) fatalError(dir.string() + ": getDirectoryContents:openDirStream: " + ec.message());
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) fatalError(dir.string() + ": getDirectoryContents: " + ec.message());
    const fs::path entry = it->path().filename();
    if (entry.extension() != ".gir") continue;
    const std::string base = entry.stem().string();
    // The hyphen in the prefix keeps longer names out: for "Gtk", "Gtk-4.0.gir" yields "4.0" while
    // "GtkSource-5.gir" is skipped.
    if (base.size() < prefix.size() || base.compare(0, prefix.size(), prefix) != 0) continue;
    std::string candidate = base.substr(prefix.size());
    // On a tie the entry met first stays, and directory iteration has no specified order.
    if (!newest || compareVersions(candidate, *newest) > 0) newest = std::move(candidate);
  }
  return newest;
}

}  // namespace

bool isPlainNamespaceName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Dots inside are fine, even "1..2": with no separator allowed, the text stays within one file
// name.
bool isPlainVersion(std::string_view version) {
  if (version.empty() || version.front() == '.') return false;
  for (char c : version) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '.' || c == '-' || c == '+';
    if (!ok) return false;
  }
  return true;
}

void requirePlainNamespace(const std::string& name, const std::optional<std::string>& version) {
  // The bytes given are shown, escaped where they are not plain text.
  const auto shown = [](std::string_view text) { return "\"" + inputText(text) + "\""; };
  if (!isPlainNamespaceName(name)) fatalError("Not a valid GIR namespace name: " + shown(name));
  if (version && !isPlainVersion(*version)) {
    fatalError("Not a valid version of GIR namespace " + shown(name) + ": " + shown(*version));
  }
}

fs::path findGiRepository(const std::string& name, const std::optional<std::string>& version,
                          const std::vector<std::string>& extraDirs) {
  // The name and version become part of a file name in each search
  // directory; a separator, an absolute name or ".." would read elsewhere.
  requirePlainNamespace(name, version);
  const std::vector<std::string> searchPath = girSearchPath(extraDirs);
  std::optional<fs::path> chosen;
  // Every directory is probed, as a listing error anywhere is reported even
  // when an earlier directory has the file.
  for (const std::string& dir : searchPath) {
    std::optional<fs::path> candidate;
    // A given version must match the file name exactly: "4" does not find "4.0".
    if (version) {
      fs::path p = fs::path(dir) / (name + "-" + *version + ".gir");
      if (isRegularFileOrOther(p)) candidate = std::move(p);
    } else if (isDirectory(dir)) {
      if (auto v = newestVersionIn(dir, name)) {
        candidate = fs::path(dir) / (name + "-" + *v + ".gir");
      }
    }
    // An earlier directory beats a newer version: with 3.0 in the first and 4.0 in the second, 3.0
    // is chosen.
    if (candidate && !chosen) chosen = std::move(candidate);
  }
  if (!chosen) {
    // Plain, but of any length.
    std::string msg = "Did not find a GI repository for " + inputText(name);
    if (version) msg += "-" + inputText(*version);
    msg += " in " + show(searchPath) + ".";
    fatalError(std::move(msg));
  }
  return *chosen;
}

XmlDocument readGiRepository(bool verbose, const std::string& name,
                             const std::optional<std::string>& version,
                             const std::vector<std::string>& extraDirs) {
  const fs::path path = findGiRepository(name, version, extraDirs);
  // std::endl flushes, so the path is out before parsing starts and is visible even if parsing
  // fails.
  if (verbose) std::cout << "Loading GI repository: " << path.string() << std::endl;
  return parseXmlFile(path);
}

}  // namespace corvane
