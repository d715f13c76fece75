// Asking the "pkg-config" program which version of a C library package is
// installed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

// (package name as given, version) of an installed package.
using PkgConfigVersion = std::pair<std::string, std::string>;

// Runs `pkg-config --modversion <name>` (no shell, empty standard input,
// both output streams captured). The version is the one line it prints,
// unchanged (no trimming). Nothing when it exits unsuccessfully or prints
// no line or several lines, and, without running anything, when the name
// begins with "-" (pkg-config would take it for an option). A pkg-config
// that cannot be started at all is a fatal error.
std::optional<PkgConfigVersion> tryPkgConfig(const std::string& name);

// The package and installed version of the namespace `name` at `version`:
// the first that succeeds of `packages` in order, then lower-cased name +
// "-" + version, then the lower-cased name; or, when `nameOverrides` maps the
// lower-cased name to n, of n + "-" + version and n only. Every candidate is
// queried. In a verbose run it first prints what it queries.
std::optional<PkgConfigVersion> pkgConfigGetVersion(
    const std::string& name, const std::string& version, const std::vector<std::string>& packages,
    bool verbose, const std::map<std::string, std::string>& nameOverrides);

}  // namespace corvane
