// The names and versions of generated and providing packages: they are
// written into imports, links and string literals of generated modules, so
// only the forms the package repository and the build system accept pass.
#pragma once

#include <string>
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

// The package name a namespace's bindings get when none is given: "gi-" and
// the namespace in lower case, its "_"-separated words joined by "-"
// ("Foo_Bar" is "gi-foo-bar"), a word without a letter joined to the word
// before it ("Gtk_3" is "gi-gtk3"). For a namespace of ASCII letters, digits
// and "_" that starts with a letter it is always a valid package name.
std::string defaultPackageName(std::string_view ns);

}  // namespace corvane
