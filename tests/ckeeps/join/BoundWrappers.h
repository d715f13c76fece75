// The C functions a generated module tree binds, read from the tree
// itself: what is checked against the C sources is what was written. A
// wrapper is written together with the foreign import of its C function,
// named after the symbol (the module's helpers are "gi'" names, the callers
// of function pointers "dynamic" imports), and that import lists the C
// arguments in order, each line with a comment naming its argument:
//
//   foreign import ccall "g_regex_match" g_regex_match ::
//       Ptr Regex ->                  -- regex : TInterface (...)
//       CString ->                    -- string : TBasicType TUTF8
//       Ptr (Ptr GError) ->           -- error
//       IO CInt
#pragma once

#include <filesystem>
#include <fstream>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "naming/SymbolNaming.h"

namespace corvane::ckeeps {

// The C argument names of each bound symbol, in C's order (a failing
// call's "error" last).
using BoundSymbols = std::map<std::string, std::vector<std::string>, std::less<>>;

namespace bound {

inline constexpr std::string_view kImport = "foreign import ccall \"";

// The argument named by the comment of an argument line of an import,
// empty for its result line.
inline std::string argumentOfLine(std::string_view line) {
  const std::size_t arrow = line.find("-> ");
  if (arrow == std::string_view::npos) return {};
  const std::size_t comment = line.find("-- ", arrow);
  if (comment == std::string_view::npos) return {};
  std::string_view name = line.substr(comment + 3);
  if (const std::size_t colon = name.find(" : "); colon != std::string_view::npos)
    name = name.substr(0, colon);
  return std::string(name);
}

}  // namespace bound

// Adds the wrappers' imports of one module's text.
inline void readBoundSymbols(std::istream& in, BoundSymbols& out) {
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(bound::kImport, 0) != 0) continue;
    const std::size_t close = line.find('"', bound::kImport.size());
    if (close == std::string::npos) continue;
    const std::string symbol = line.substr(bound::kImport.size(), close - bound::kImport.size());
    const std::string rest = line.substr(close + 1);
    if (symbol == "dynamic" || symbol == "wrapper" || symbol.find('&') != std::string::npos)
      continue;
    if (rest.rfind(" " + foreignImportName("", symbol) + " ::", 0) != 0) continue;
    std::vector<std::string> args;
    while (std::getline(in, line)) {
      std::string name = bound::argumentOfLine(line);
      if (name.empty()) break;
      args.push_back(std::move(name));
    }
    out.emplace(symbol, std::move(args));
  }
}

// The wrappers of every module below `tree`.
inline BoundSymbols boundSymbolsOfTree(const std::filesystem::path& tree) {
  BoundSymbols out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tree)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".hs") continue;
    std::ifstream in(entry.path());
    readBoundSymbols(in, out);
  }
  return out;
}

}  // namespace corvane::ckeeps
