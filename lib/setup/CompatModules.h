// Compatibility packages: each of their modules re-exports the same-named
// module of the package that now provides it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "setup/PackageNames.h"

namespace corvane {

// The ten lines of the compatibility module `module` re-exporting the
// module of the same name from the package `provider`.
std::string compatModuleText(std::string_view provider, std::string_view module);

// Whether every component of the dotted `module` is a valid module name
// component ("A.B.C"; not "", "A..B", "../x" or "a.B").
bool isValidModuleName(std::string_view module);

// The file of `module` below the output directory: its components joined
// with "/" + ".hs". A name with a component that is not a valid module name
// component (an empty one, "..", one holding "/" or a line break) ends the
// run.
std::string compatModuleFile(std::string_view module);

// Writes one compatibility module per name below `dir`, creating the
// directories they need (never through a symbolic link below `dir`). The
// provider and every name are checked before anything is written.
void writeCompatModules(const std::filesystem::path& dir, std::string_view provider,
                        const std::vector<std::string>& modules);

}  // namespace corvane
