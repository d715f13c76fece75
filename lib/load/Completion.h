// Completion of loaded namespaces from their typelibs: interface
// prerequisites, structure boxedness, and whether the C symbol of every
// function and method resolves. (Sizes and offsets are C's, computed from
// the GIR: load/Layout.h.)
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "load/API.h"
#include "load/LibGIRepository.h"

namespace corvane {

// The typelibs by namespace, the main namespace first, as required.
using TypelibList = std::vector<std::pair<std::string, Typelib>>;

// Fills in every fact the readers left open, for the main namespace and
// every dependency. Nothing is removed; a symbol that does not resolve is
// recorded as such (and reported in a verbose run). A get-type function of
// a structure or interface that does not resolve is reported (in any run)
// and dropped: the item is completed as a type without one.
std::pair<GIRInfo, std::vector<GIRInfo>> completeFromTypelibs(bool verbose,
                                                              const TypelibList& typelibs,
                                                              GIRInfo main,
                                                              std::vector<GIRInfo> dependencies);

}  // namespace corvane
