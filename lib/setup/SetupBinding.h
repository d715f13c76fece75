// The generation side of a bindings package's configure step, and the dry
// run that lists a package's modules and dependencies without writing.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "setup/GenModuleTree.h"

namespace corvane {

// What a bindings package is generated from.
struct BindingSpec {
  std::string name;        // the namespace
  std::string version;     // its version
  std::string pkgName;     // the generated package
  std::string pkgVersion;  // and its version
  // The package's overrides file: its path is its tag, and its lines go into
  // the configuration module.
  std::optional<std::filesystem::path> overridesFile;
  // Further texts, parsed after the file, in order; they affect generation
  // only.
  std::vector<TaggedOverride> extraOverrides;
};

// The overrides file read as a tagged text, when there is one.
std::optional<TaggedOverride> readOverridesFile(const BindingSpec& spec);

// The file's text first (when there is one), then the further texts.
std::vector<TaggedOverride> overridesList(const std::optional<TaggedOverride>& file,
                                          const BindingSpec& spec);

// Generates the namespace, writes its module tree and its configuration
// module below `outputDir` (the current directory when absent) and gives the
// package's module list: the configuration module first, then the tree's
// modules. The namespace is checked before anything is read or written.
// The written tree comes with the list, for the caller to free or keep.
struct ConfiguredBinding {
  std::vector<std::string> modules;
  GeneratedTree generated;
};
ConfiguredBinding configureBinding(const BindingSpec& spec, bool verbose,
                                   const std::optional<std::filesystem::path>& outputDir);

// The same generation, never verbose and writing nothing: the module list
// `configureBinding` gives, and the namespaces the generated modules depend
// on. The generated tree comes with them, for the caller to free or keep.
struct DryRunBinding {
  std::vector<std::string> modules;
  std::set<std::string> deps;
  GeneratedTree generated;
};
DryRunBinding configureDryRun(const BindingSpec& spec);

}  // namespace corvane
