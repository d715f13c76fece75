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
// order. Every failure ends the run: among them, includes that form a
// cycle, and a class that names as its parent class or an interface it
// implements a type the edit rules took away.
std::pair<GIRInfo, std::vector<GIRInfo>> loadGIRInfo(bool verbose, const std::string& name,
                                                     const std::optional<std::string>& version,
                                                     const std::vector<std::string>& extraDirs,
                                                     const std::vector<GIRRule>& rules);

// The "name" and "version" of an "include" element; none without both.
std::optional<IncludeKey> readInclude(const XmlElement& include);

// The classes and interfaces that edit rules took away from the documents
// they edited, each with the name the rules gave it instead, if they only
// renamed it.
using TakenTypes = std::map<Name, std::optional<std::string>>;

// The callables whose arguments edit rules renamed, moved, added or took
// away, by their namespace and C symbol (as a Name), each with the names of
// the arguments the document declared before the edits (none for a symbol
// the rules gave).
using RenamedArgs = std::map<Name, std::vector<std::string>>;

// Reads and edits the documents of the pending includes and of everything
// they include, smallest pending key first; each key is read once. A rule
// that renames an included namespace ends the run. With `taken`, notes what
// the rules took away; with `renamed`, the arguments they renamed.
std::map<IncludeKey, XmlDocument> loadIncludes(bool verbose, std::set<IncludeKey> pending,
                                               std::map<IncludeKey, XmlDocument> loaded,
                                               const std::vector<std::string>& extraDirs,
                                               const std::vector<GIRRule>& rules,
                                               TakenTypes* taken = nullptr,
                                               RenamedArgs* renamed = nullptr);

// The aliases of the main document, then of the includes in key order; an
// alias already collected wins.
AliasMap collectAliases(const XmlDocument& main, const std::map<IncludeKey, XmlDocument>& loaded);

}  // namespace corvane
