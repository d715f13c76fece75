// The names and versions of generated and providing packages: they are
// written into imports, links and string literals of generated modules, so
// only the forms the package repository and the build system accept pass.
#pragma once

#include <string_view>

namespace corvane {

// Whether `name` is a package name: words of letters and digits, each with
// a letter, joined by single hyphens ("gi-frob3", "base"; not "", "1-2",
// "a--b" or "pkg\"x").
bool isValidPackageName(std::string_view name);

// Whether `version` is a package version: numbers of one to nine digits,
// without leading zeros, joined by single dots ("1", "2.0.12"; not "",
// "1.", "01", "1..2" or "v1").
bool isValidPackageVersion(std::string_view version);

}  // namespace corvane
