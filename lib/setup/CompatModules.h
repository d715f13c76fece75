// Compatibility packages: each of their modules re-exports the same-named
// module of the package that now provides it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

// Whether `name` is a package name: words of letters and digits, each with
// a letter, joined by single hyphens ("gi-gtk3", "base"; not "", "1-2",
// "a--b" or "pkg\"x").
bool isValidPackageName(std::string_view name);

// The ten lines of the compatibility module `module` re-exporting the
// module of the same name from the package `provider`.
std::string compatModuleText(std::string_view provider, std::string_view module);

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
