// Hierarchical module names, held as their list of components so that they
// can be extended, compared and turned into dotted names or file paths.
// Paths inside the module tree never carry the root component "GI"; it is
// added only where full module names and file paths are produced.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Show.h"

namespace corvane {

struct ModulePath {
  std::vector<std::string> modulePathToList;

  friend void swap(ModulePath& a, ModulePath& b) noexcept {
    a.modulePathToList.swap(b.modulePathToList);
  }

  // Component by component, byte-wise; a proper prefix comes first.
  friend bool operator==(const ModulePath&, const ModulePath&) = default;
  friend std::strong_ordering operator<=>(const ModulePath&, const ModulePath&) = default;
};
void showsPrec(Printer& p, int d, const ModulePath& path);

// Splits `text` at every "." (empty pieces kept) and upper-cases the first
// character of each piece: "gObject.paramSpec" is GObject, ParamSpec.
ModulePath toModulePath(std::string_view text);

// The path followed by the components of `toModulePath(text)`.
ModulePath operator/(const ModulePath& path, std::string_view text);

// Concatenation; the empty path is the neutral element.
ModulePath operator+(const ModulePath& a, const ModulePath& b);

// The components joined with ".".
std::string dotModulePath(const ModulePath& path);

// The name a module is declared and imported under: "GI" and the path's
// components joined with ".".
std::string dottedModuleName(const ModulePath& path);

// The alias a module is imported under: the path's components joined with
// ".", except that a type's module (namespace, "Objects" | "Interfaces" |
// "Structs" | "Unions", type) drops the kind component.
std::string qualifiedModuleName(const ModulePath& path);

// `module` + "." + `symbol`: a symbol qualified by a module name or alias,
// built in one allocation.
std::string qualifiedBy(std::string_view module, std::string_view symbol);

// Whether `component` can stand in a module name of the generated language:
// an upper-case letter first, then letters, digits, '_' or '\'', and not
// macro-shaped (base/CppMacros.h), which GHC's C preprocessor would replace.
bool isValidModuleComponent(std::string_view component);

// The first component of `path` that is not valid, if any.
std::optional<std::string> invalidModuleComponent(const ModulePath& path);

}  // namespace corvane
