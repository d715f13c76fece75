// Loading a namespace and, transitively, the namespaces it includes: their
// GIR files edited by the overrides' rules and read into `GIRInfo`s, their
// typelibs required, and everything completed from the typelibs.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "gir/Parser.h"
#include "gir/Xml.h"
#include "load/API.h"
#include "load/GIRRule.h"

namespace corvane {

// (namespace name, version); ordered by name, then version, byte-wise.
using IncludeKey = std::pair<std::string, std::string>;

// The main namespace and its dependencies in ascending (name, version)
// order. Every failure ends the run.
std::pair<GIRInfo, std::vector<GIRInfo>> loadGIRInfo(bool verbose, const std::string& name,
                                                     const std::optional<std::string>& version,
                                                     const std::vector<std::string>& extraDirs,
                                                     const std::vector<GIRRule>& rules);

// The "name" and "version" of an "include" element; none without both.
std::optional<IncludeKey> readInclude(const XmlElement& include);

// Reads and edits the documents of the pending includes and of everything
// they include, smallest pending key first; each key is read once.
std::map<IncludeKey, XmlDocument> loadIncludes(bool verbose, std::set<IncludeKey> pending,
                                               std::map<IncludeKey, XmlDocument> loaded,
                                               const std::vector<std::string>& extraDirs,
                                               const std::vector<GIRRule>& rules);

// The aliases of the main document, then of the includes in key order; an
// alias already collected wins.
AliasMap collectAliases(const XmlDocument& main, const std::map<IncludeKey, XmlDocument>& loaded);

}  // namespace corvane
