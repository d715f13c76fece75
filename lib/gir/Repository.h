// Finding and reading the GIR file of a namespace on the GIR search path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gir/Xml.h"

namespace corvane {

// The directories searched, in order: the caller's directories (or, when
// none are given, those of CORVANE_GIR_SEARCH_PATH), the "gir-1.0"
// directories of XDG_DATA_DIRS, and /opt/homebrew/share/gir-1.0. Empty
// entries are dropped: they would mean the working directory.
std::vector<std::string> girSearchPath(const std::vector<std::string>& extraDirs);

// Whether a namespace name (ASCII letters, digits and "_") or a version
// (those, ".", "-" and "+", not starting with ".") can be part of a file name
// without naming another directory.
bool isPlainNamespaceName(std::string_view name);
bool isPlainVersion(std::string_view version);
// Ends the run, naming the culprit, unless both are plain.
void requirePlainNamespace(const std::string& name, const std::optional<std::string>& version);

// The path of the GIR file for the namespace, newest version when none is
// given. No file found ends the run with "Did not find a GI repository for
// ...". A namespace or version that is not plain ends the run, naming it.
std::filesystem::path findGiRepository(const std::string& name,
                                       const std::optional<std::string>& version,
                                       const std::vector<std::string>& extraDirs);

// Finds and parses the GIR file; verbose runs print the chosen path.
XmlDocument readGiRepository(bool verbose, const std::string& name,
                             const std::optional<std::string>& version,
                             const std::vector<std::string>& extraDirs);

// Orders version texts component-wise: dot-separated components, numeric
// ones compared as numbers, others as text; a proper prefix is older.
int compareVersions(std::string_view a, std::string_view b);

}  // namespace corvane
