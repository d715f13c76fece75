// Compatibility packages: each of their modules re-exports the same-named
// module of the package that now provides it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// The ten lines of the compatibility module `module` re-exporting the
// module of the same name from the package `provider`.
std::string compatModuleText(std::string_view provider, std::string_view module);

// The file of `module` below `dir`: its components joined with "/" + ".hs".
// A name with a component that is not a valid module name component (an
// empty one, "..", one holding "/" or a line break) ends the run.
std::filesystem::path compatModulePath(const std::filesystem::path& dir, std::string_view module);

// Writes one compatibility module per name below `dir`, creating the
// directories they need. Every name is checked before anything is written.
void writeCompatModules(const std::filesystem::path& dir, std::string_view provider,
                        const std::vector<std::string>& modules);

}  // namespace corvane
