// What GHC's C preprocessor did to a generated module: the module's text
// before and after (`ghc -E`, as a package build runs it, with the macros
// header Cabal writes), compared line by line. Apart from the directive
// lines and the lines of the branches they drop, every line must come out
// as it went in: a line that changed held the name of a macro (in code or
// in a comment) and is a fault of the generator.
//
// Also here: the macros header itself, and a model of the preprocessor for
// the fuzz target, which cannot run the real one for every input.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/CppMacros.h"

namespace corvane::preprocess {

// A line the preprocessor changed: its number in the module (from 1), the
// text it had and the text it came out as ("" when it was dropped alone).
struct ChangedLine {
  std::size_t number;
  std::string before;
  std::string after;
};

// The lines of a text, cut at line feeds; a final line feed starts no
// further line.
inline std::vector<std::string_view> textLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// A directive: "#" in the first column. The traditional preprocessor GHC
// runs takes no other line for one (an indented "#define" is text).
inline bool isDirective(std::string_view line) {
  return !line.empty() && line[0] == '#';
}

// The text of the linemarker `line` ("# 12 \"file\" 2") as the number and
// the quoted file; false for any other line.
inline bool readLinemarker(std::string_view line, std::size_t& number, std::string_view& file) {
  if (line.size() < 3 || line[0] != '#' || line[1] != ' ') return false;
  std::size_t i = 2;
  if (i >= line.size() || line[i] < '0' || line[i] > '9') return false;
  number = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9')
    number = number * 10 + (line[i++] - '0');
  if (i + 1 >= line.size() || line[i] != ' ' || line[i + 1] != '"') return false;
  const std::size_t close = line.find('"', i + 2);
  if (close == std::string_view::npos) return false;
  file = line.substr(i + 2, close - i - 2);
  return true;
}

// The changed lines of `source`, given what came out of it: `output`, as
// `ghc -E` writes it (a LINE pragma that names the module's file first,
// then the preprocessor's text with its linemarkers). A line that came out
// empty or not at all was dropped: that is a change unless every non-empty
// line of its branch (the lines between two directives, below an "#if")
// was dropped with it.
inline std::vector<ChangedLine> changedLines(std::string_view source, std::string_view output) {
  const std::vector<std::string_view> in = textLines(source);
  const std::vector<std::string_view> out = textLines(output);
  // The module's own file, as the first line names it.
  std::string_view mainFile;
  std::size_t first = 0;
  if (!out.empty() && out[0].starts_with("{-# LINE ")) {
    const std::size_t open = out[0].find('"');
    const std::size_t close = out[0].rfind('"');
    if (open != std::string_view::npos && close > open)
      mainFile = out[0].substr(open + 1, close - open - 1);
    first = 1;
  }
  // What came out for each line of the module (1-based; unset: nothing).
  std::vector<const std::string_view*> came(in.size() + 1, nullptr);
  // The text before the first linemarker is the module's.
  bool inMain = true;
  std::size_t next = 1;
  for (std::size_t i = first; i < out.size(); ++i) {
    std::size_t number = 0;
    std::string_view file;
    if (readLinemarker(out[i], number, file)) {
      inMain = mainFile.empty() || file == mainFile;
      next = number;
      continue;
    }
    if (inMain && next >= 1 && next <= in.size()) came[next] = &out[i];
    ++next;
  }
  std::vector<ChangedLine> changed;
  std::size_t depth = 0;
  std::size_t n = 1;
  while (n <= in.size()) {
    if (isDirective(in[n - 1])) {
      const std::string_view d = in[n - 1];
      if (d.starts_with("#if")) ++depth;
      if (d.starts_with("#endif") && depth > 0) --depth;
      ++n;
      continue;
    }
    // The branch: the lines up to the next directive.
    std::size_t end = n;
    while (end <= in.size() && !isDirective(in[end - 1])) ++end;
    bool kept = depth == 0;
    for (std::size_t k = n; k < end && !kept; ++k) {
      if (came[k] != nullptr && !came[k]->empty()) kept = true;
    }
    if (kept) {
      for (std::size_t k = n; k < end; ++k) {
        const std::string_view after = came[k] != nullptr ? *came[k] : std::string_view();
        if (after != in[k - 1]) changed.push_back({k, std::string(in[k - 1]), std::string(after)});
      }
    }
    n = end;
  }
  return changed;
}

// The preprocessor as a model, for the fuzz target: every branch kept, the
// directive lines emptied, and every macro name (`isMacroName`, or a name
// the text defines) outside a literal replaced, literals read as the
// traditional preprocessor reads them ("…" and '…' up to the same quote or
// the line's end, a backslash escaping the next character). The real one
// also replaces only names it knows; this one knows every name a package
// build may define. Gives the text as `ghc -E` would, for `changedLines`.
inline std::string modelPreprocess(std::string_view source) {
  const std::vector<std::string_view> lines = textLines(source);
  const auto isWord = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  std::set<std::string, std::less<>> defined;
  for (const std::string_view l : lines) {
    if (!l.starts_with("#define ")) continue;
    const std::string_view rest = l.substr(8);
    std::size_t end = 0;
    while (end < rest.size() && isWord(rest[end])) ++end;
    defined.emplace(rest.substr(0, end));
  }
  std::string out = "{-# LINE 1 \"model\" #-}\n";
  for (const std::string_view l : lines) {
    if (isDirective(l)) {
      out += '\n';
      continue;
    }
    std::size_t i = 0;
    while (i < l.size()) {
      const char c = l[i];
      if (c == '"' || c == '\'') {
        std::size_t j = i + 1;
        while (j < l.size() && l[j] != c) j += l[j] == '\\' ? 2 : 1;
        j = std::min(j + 1, l.size());
        out.append(l.substr(i, j - i));
        i = j;
        continue;
      }
      if (!isWord(c)) {
        out += c;
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < l.size() && isWord(l[j])) ++j;
      std::size_t name = i;
      while (name < j && l[name] >= '0' && l[name] <= '9') ++name;
      out.append(l.substr(i, name - i));
      const std::string_view w = l.substr(name, j - name);
      if (!w.empty() && (isMacroName(w) || defined.count(w) != 0)) {
        out += "<macro>";
      } else {
        out.append(w);
      }
      i = j;
    }
    out += '\n';
  }
  return out;
}

// A version as Cabal writes it into the macros, with its first three
// numbers.
struct PackageVersion {
  std::string name;     // "corvane-base"
  std::string version;  // "4.18.0.0"
};

// The macros header Cabal's configure step writes for a package with these
// dependencies and these tools, as the build puts it before every module
// (`-optP-include`).
inline std::string cabalMacrosHeader(const PackageVersion& self,
                                     const std::vector<PackageVersion>& packages,
                                     const std::vector<PackageVersion>& tools) {
  const auto mangled = [](std::string name) {
    for (char& c : name) {
      if (c == '-') c = '_';
    }
    return name;
  };
  const auto numbers = [](const std::string& version) {
    std::vector<std::string> n;
    std::size_t start = 0;
    while (n.size() < 3) {
      const std::size_t dot = version.find('.', start);
      n.push_back(start < version.size() ? version.substr(start, dot - start) : "0");
      if (dot == std::string::npos) {
        start = version.size();
      } else {
        start = dot + 1;
      }
    }
    return n;
  };
  const auto block = [&](const std::string& kind, const std::string& prefix,
                         const PackageVersion& p) {
    const std::string m = mangled(p.name);
    const std::vector<std::string> v = numbers(p.version);
    const std::string version = prefix + "VERSION_" + m;
    const std::string minVersion = "MIN_" + prefix + "VERSION_" + m;
    return "/* " + kind + " " + p.name + "-" + p.version + " */\n#ifndef " + version +
           "\n#define " + version + " \"" + p.version + "\"\n#endif /* " + version + " */\n" +
           "#ifndef " + minVersion + "\n#define " + minVersion +
           "(major1,major2,minor) (\\\n  (major1) <  " + v[0] + " || \\\n  (major1) == " + v[0] +
           " && (major2) <  " + v[1] + " || \\\n  (major1) == " + v[0] + " && (major2) == " + v[1] +
           " && (minor) <= " + v[2] + ")\n#endif /* " + minVersion + " */\n";
  };
  std::string out = "/* DO NOT EDIT: This file is automatically generated by Cabal */\n\n";
  out += block("package", "", self);
  for (const PackageVersion& p : packages) out += block("package", "", p);
  out += '\n';
  for (const PackageVersion& t : tools) out += block("tool", "TOOL_", t);
  const std::string key = self.name + "-" + self.version + "-inplace";
  out += "\n#ifndef CURRENT_PACKAGE_KEY\n#define CURRENT_PACKAGE_KEY \"" + key +
         "\"\n#endif /* CURRENT_packageKey */\n#ifndef CURRENT_COMPONENT_ID\n"
         "#define CURRENT_COMPONENT_ID \"" +
         key + "\"\n#endif /* CURRENT_COMPONENT_ID */\n#ifndef CURRENT_PACKAGE_VERSION\n" +
         "#define CURRENT_PACKAGE_VERSION \"" + self.version +
         "\"\n#endif /* CURRENT_PACKAGE_VERSION */\n";
  return out;
}

// The header of a generated bindings package in one configuration of the
// checks: the overloading guard on or off (the version of the overloading
// package) and the newer or older import block (the version of base, which
// is past or before every version the modules test).
inline std::string bindingsMacrosHeader(bool overloading, bool newBase) {
  return cabalMacrosHeader({"demo-bindings", "1.0.0"},
                           {{"base", newBase ? "4.18.0.0" : "4.9.0.0"},
                            {"bytestring", "0.11.3.1"},
                            {"containers", "0.6.4.1"},
                            {"text", "1.2.5.0"},
                            {"transformers", "0.5.6.2"},
                            {"corvane-base", "1.0.0"},
                            {"corvane-overloading", overloading ? "1.0.0" : "0.9.0"},
                            {"demo-glib-bindings", "2.0.0"},
                            {"demo-gobject-bindings", "2.0.0"}},
                           {{"gcc", "12"},
                            {"ghc", "9.0.2"},
                            {"ghc-pkg", "9.0.2"},
                            {"haddock", "2.25.1"},
                            {"hpc", "0.68"},
                            {"hsc2hs", "0.68.7"},
                            {"pkg-config", "1.8.1"},
                            {"runghc", "9.0.2"},
                            {"strip", "2.40"}});
}

}  // namespace corvane::preprocess
