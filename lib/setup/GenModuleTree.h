// The one routine that turns a namespace into its generated module tree in
// memory: overrides parsed and merged, the namespace loaded with its
// dependencies, filtered, and every module generated below the namespace's
// root module. Writes nothing.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "codegen/CodeGen.h"
#include "codegen/ModuleInfo.h"
#include "overrides/Overrides.h"

namespace corvane {

// One overrides text with a tag naming where it comes from (a file's path,
// or any label); the tag appears only in the parse-failure message.
struct TaggedOverride {
  std::string overrideTag;
  std::string overrideText;
};

// Parses the texts one after the other, each completely before the next,
// and merges them in list order (an earlier text's map entries win). The
// first text that does not parse ends the run with "Error when parsing
// overrides file \"<tag>\":<error>"; later texts are not parsed.
Overrides parseTaggedOverrides(const std::vector<TaggedOverride>& texts);

// The namespace's own APIs and those of its dependencies, after the
// overrides' filter.
struct FilteredAPIs {
  APIMap own;
  APIMap deps;
  // Items the namespace declares again under a name it has already.
  std::vector<std::pair<Name, API>> repeated;
  // The C aliases of the namespace and its dependencies, the namespace's
  // own winning.
  CAliases cAliases;
};

// Loads the namespace at `version` with its dependencies, the overrides'
// edit rules applied to every document, and filters them.
FilteredAPIs loadFilteredAPIs(bool verbose, const std::string& name, const std::string& version,
                              const Overrides& ovs);

// Every loaded API: the dependencies' united with the namespace's own, the
// namespace's entry winning for a name in both. The dependencies' records
// move over instead of being copied.
APIMap unitedAPIs(const APIMap& own, APIMap deps);

// A generated module tree with the loaded APIs it was generated from.
// Dropping the value frees both; a program that exits right after may keep
// it instead and leave the memory to the end of the process.
struct GeneratedTree {
  ModuleInfo tree;
  std::shared_ptr<const void> inputs;
};

// The generated module tree of the namespace `name` at `version` for the
// package `pkgName` `pkgVersion`: the root module (the namespace's name,
// each dot-separated piece capitalised) holding every generated module.
// Prepends CORVANE_TYPELIB_SEARCH_PATH to the typelib search path first.
// Every failure ends the run. The tree comes with its inputs, for the
// caller to free or keep.
GeneratedTree genModuleTree(const std::string& name, const std::string& version,
                            const std::string& pkgName, const std::string& pkgVersion, bool verbose,
                            const std::vector<TaggedOverride>& overrides);

}  // namespace corvane
