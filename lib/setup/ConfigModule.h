// The configuration module of a bindings package, "GI.<Namespace>.Config":
// the lines of the overrides file the package was generated with and the
// list of the package's modules.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "setup/GenModuleTree.h"

namespace corvane {

// "GI." + the namespace with its first character in upper case + ".Config".
// A namespace that does not then make one valid module name component
// ("Gtk", "GdkPixbuf"; not "Foo.Bar", "../x" or "") ends the run: its name
// becomes a file path and a module GHC must find.
std::string configModuleName(std::string_view ns);

// The file of the configuration module below `outputDir` (the current
// directory when absent): GI/<Namespace>/Config.hs. Checks the namespace as
// `configModuleName` does.
std::filesystem::path configModulePath(const std::optional<std::filesystem::path>& outputDir,
                                       std::string_view ns);

// " [ " + the items as Haskell string literals separated by "\n , " + "]".
std::string quotedList(const std::vector<std::string>& items);

// The fifteen lines of the module. `overridesFile` gives the `overrides`
// value (its text split at line feeds, unexpanded); `modules` follow the
// module's own name in `modules`.
std::string configModuleText(std::string_view ns,
                             const std::optional<TaggedOverride>& overridesFile,
                             const std::vector<std::string>& modules);

// Writes the module, creating its directories.
void writeConfigModule(const std::optional<std::filesystem::path>& outputDir, std::string_view ns,
                       const std::optional<TaggedOverride>& overridesFile,
                       const std::vector<std::string>& modules);

}  // namespace corvane
