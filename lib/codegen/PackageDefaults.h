// Default values of the package description of every generated binding
// package. `license`, `maintainers` and `authors` also head every generated
// module; the licence file that goes with `license` is `licenseText`
// (License.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "corvane/Settings.h"

namespace corvane {

inline constexpr std::string_view category = "Bindings";
inline constexpr std::string_view defaultLanguage = "Haskell2010";
inline constexpr std::string_view license = "LGPL-2.1";
inline constexpr std::string_view maintainers = settings::maintainers;
inline constexpr std::string_view authors = settings::authors;
inline constexpr std::string_view homepage = settings::homepage;

// Build dependencies with their version ranges, in Cabal syntax.
const std::vector<std::string>& standardDeps();
const std::vector<std::string>& ghcOptions();
// Extensions a module may switch on for itself.
const std::vector<std::string>& otherExtensions();
// Extensions on for every module of the package.
const std::vector<std::string>& defaultExtensions();

}  // namespace corvane
