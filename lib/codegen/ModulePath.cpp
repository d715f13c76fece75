/*
 * Builds module paths from dotted text, joins them, turns them into the names used for
 * declarations and import aliases, and checks their components. Building a path upper-cases first
 * letters but validates nothing, so a bad component shows up only when `invalidModuleComponent` is
 * asked.
 */
#include "codegen/ModulePath.h"

#include "base/CppMacros.h"
#include "base/Text.h"
#include "base/Util.h"

namespace corvane {

void showsPrec(Printer& p, int d, const ModulePath& path) {
  p.record(d, "ModulePath", field("modulePathToList", path.modulePathToList));
}

ModulePath toModulePath(std::string_view text) {
  ModulePath path;
  for (auto& piece : splitOn('.', text)) path.modulePathToList.push_back(ucFirst(piece));
  return path;
}

// The text may add several components at once: the path Gtk with "objects.button" gives Gtk,
// Objects, Button.
ModulePath operator/(const ModulePath& path, std::string_view text) {
  ModulePath out = path;
  for (auto& piece : splitOn('.', text)) out.modulePathToList.push_back(ucFirst(piece));
  return out;
}

ModulePath operator+(const ModulePath& a, const ModulePath& b) {
  ModulePath out = a;
  out.modulePathToList.insert(out.modulePathToList.end(), b.modulePathToList.begin(),
                              b.modulePathToList.end());
  return out;
}

std::string dotModulePath(const ModulePath& path) {
  std::string out;
  // A flag, not a test for empty output, because the first component may itself be empty: "" and
  // "A" must give ".A".
  bool first = true;
  for (const auto& c : path.modulePathToList) {
    if (!first) out += '.';
    first = false;
    out += c;
  }
  return out;
}

std::string qualifiedBy(std::string_view module, std::string_view symbol) {
  std::string out;
  out.reserve(module.size() + 1 + symbol.size());
  out += module;
  out += '.';
  out += symbol;
  return out;
}

// The empty path gives plain "GI", the name of the root module.
std::string dottedModuleName(const ModulePath& path) {
  std::string out = "GI";
  for (const auto& c : path.modulePathToList) {
    out += '.';
    out += c;
  }
  return out;
}

std::string qualifiedModuleName(const ModulePath& path) {
  const auto& cs = path.modulePathToList;
  // Only paths of exactly three components are shortened: Gtk, Objects, Button becomes
  // "Gtk.Button", while Gtk, Objects alone stays "Gtk.Objects".
  if (cs.size() == 3) {
    for (std::string_view kind : {"Objects", "Interfaces", "Structs", "Unions"}) {
      if (cs[1] == kind) return cs[0] + "." + cs[2];
    }
  }
  return dotModulePath(path);
}

// An empty component never clears `first` and is refused at the end.
bool isValidModuleComponent(std::string_view component) {
  std::size_t pos = 0;
  bool first = true;
  while (pos < component.size()) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the ASCII test below
    // without this cast.
    const auto byte = static_cast<unsigned char>(component[pos]);
    if (byte < 0x80) {
      // ASCII, as nearly every name is: the upper-case letters are the only
      // Lu/Lt characters, letters and digits the only Lu..Lo and Nd ones.
      const bool upper = byte >= 'A' && byte <= 'Z';
      const bool lower = byte >= 'a' && byte <= 'z';
      const bool digit = byte >= '0' && byte <= '9';
      if (first ? !upper : !(upper || lower || digit || byte == '_' || byte == '\'')) return false;
      first = false;
      ++pos;
      continue;
    }
    char32_t c;
    std::size_t len;
    // Text that does not decode as UTF-8 makes the component invalid.
    if (!decodeUtf8(component, pos, c, len)) return false;
    pos += len;
    if (first) {
      if (!isHsUpper(c)) return false;
      first = false;
    } else if (!(isHsAlpha(c) || generalCategory(c) == "Nd" || c == '_' || c == '\'')) {
      return false;
    }
  }
  // GHC's C preprocessor would replace a component named like a macro.
  return !first && !isMacroShaped(component);
}

std::optional<std::string> invalidModuleComponent(const ModulePath& path) {
  for (const auto& c : path.modulePathToList) {
    if (!isValidModuleComponent(c)) return c;
  }
  return std::nullopt;
}

}  // namespace corvane
