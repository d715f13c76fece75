// Listing and writing a generated module tree.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "codegen/ModuleInfo.h"

namespace corvane {

// The dotted names of `m` and of every module below it, each module before
// its submodules, siblings in key order.
std::vector<std::string> listModuleTree(const ModuleInfo& m);

// The file of the module at `path` below the output directory:
// "GI/<components>.hs", the components joined with "/".
std::string moduleFileName(const ModulePath& path);

// Writes one source file per module of the tree, and a ".hs-boot" file for
// each module with boot code, below `outputDir` (the current directory when
// absent), submodules before their parent. In a verbose run each module file
// is reported on standard output as "<module> -> <file>". Gives the names of
// the written modules in the order of `listModuleTree`. Each file replaces
// the old one whole (`OutputTree`): nothing is written through a symbolic
// link below the output directory.
//
// A module path with a component that is not a valid module name component
// ends the run before anything is written: paths come from introspection
// data, and every file must land inside the output directory.
std::vector<std::string> writeModuleTree(bool verbose,
                                         const std::optional<std::filesystem::path>& outputDir,
                                         const ModuleInfo& root);

}  // namespace corvane
