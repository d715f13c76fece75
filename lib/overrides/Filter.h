// Applying the run's overrides to the loaded namespaces: ignored APIs and
// members removed, sealed structures without fields, allocation operations
// imposed.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "load/API.h"
#include "overrides/Overrides.h"

namespace corvane {

using APIMap = std::map<Name, API>;

// The filtered APIs of the namespace `info` and, united, of its
// dependencies `deps` (for a name in several dependencies, the first listed
// wins; for a name twice in one namespace, the first one, and the later
// ones of `info` go to `repeated` when it is given). Takes the loaded
// namespaces by value so that a caller done with them can move them in.
std::pair<APIMap, APIMap> filterAPIsAndDeps(const Overrides& ovs, GIRInfo info,
                                            std::vector<GIRInfo> deps,
                                            std::vector<std::pair<Name, API>>* repeated = nullptr);

// A namespace's APIs after the overrides' filter, as a generation takes
// them.
struct FilteredAPIs {
  // The namespace's own items and, united, its dependencies'.
  APIMap own;
  APIMap deps;
  // Items the namespace declares again under a name it has already.
  std::vector<std::pair<Name, API>> repeated;
  // The C aliases of the namespace and its dependencies, the namespace's
  // own winning.
  CAliases cAliases;
  // The version of the namespace and of each dependency, by name.
  std::map<std::string, std::string> nsVersions;
};

// The namespace `info` and its dependencies `deps` through the filter, as
// `filterAPIsAndDeps` filters them, with the items `info` repeats and every
// C alias they declare (C typedefs are C's, whatever the filter keeps).
FilteredAPIs filterAPIs(const Overrides& ovs, GIRInfo info, std::vector<GIRInfo> deps);

// The loaded operations, with each one the override gives replacing its
// loaded counterpart.
AllocationInfo overrideAllocationInfo(const AllocationInfo& loaded,
                                      const AllocationInfo& override_);

}  // namespace corvane
