// The names GHC's C preprocessor may take for macros. Every generated module
// goes through it before GHC reads it, and it replaces a macro's name
// wherever it stands outside a string literal: in code (a parameter named
// "__LINE__" becomes a number, a pattern that matches one value only) and
// in "--" comments alike (a documentation comment holding
// "MIN_VERSION_base(" at a line's end makes it read on for the macro's
// arguments, and fail). The preprocessor cuts text into runs of ASCII
// letters, digits and "_" (anything else, "$", an apostrophe or a non-ASCII
// letter, stands between two of them); digits that begin a run do not keep
// the rest from being a name ("2__LINE__" is "2" and the line's number).
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace corvane {

// Whether `word` may be the name of a macro when a generated package is
// built:
//  - the C preprocessor's own and those of the headers it reads first:
//    "__" and a name without lower-case letters ("__LINE__",
//    "__STDC_ISO_10646__", "__GLASGOW_HASKELL__"), "_", a capital letter and
//    no lower-case letter ("_STDC_PREDEF_H"), and the operators that start
//    with "__has_" or "__is_" ("__has_include");
//  - GHC's: a name followed by "_HOST_OS", "_HOST_ARCH", "_BUILD_OS",
//    "_BUILD_ARCH", "_TARGET_OS" or "_TARGET_ARCH" ("linux_HOST_OS"), and
//    "MIN_VERSION_GLASGOW_HASKELL";
//  - those of the macros header Cabal writes for a package: "VERSION_",
//    "MIN_VERSION_", "TOOL_VERSION_" or "MIN_TOOL_VERSION_" and a package or
//    program name as the header spells it (words of letters and digits, each
//    with a letter, joined by "_", and a lower-case letter among them:
//    "VERSION_base", "MIN_VERSION_corvane_base"; no package the bindings
//    build with is named in capitals only, and GLib's constant
//    "VERSION_MIN_REQUIRED" stays a constant), "CURRENT_PACKAGE_VERSION",
//    "CURRENT_COMPONENT_ID" and "CURRENT_PACKAGE_KEY";
//  - the generated modules' own: "ENABLE_OVERLOADING".
bool isMacroName(std::string_view word);

namespace detail {
bool isMacroShapedRuns(std::string_view identifier);
std::string unmacroedRuns(std::string identifier);
}  // namespace detail

// Whether `identifier` is macro-shaped: a run of it (as the preprocessor
// cuts it) is a macro name, or a name the C implementation keeps for itself,
// whose versions may define any of them: one that starts with "__" and a
// letter or digit, or with "_" and a capital letter ("__funPtr", "_Exit").
// The names a generator makes of the introspection data are never
// macro-shaped. Most names hold no "_", which every macro-shaped one does:
// they are asked no more than that, inline.
inline bool isMacroShaped(std::string_view identifier) {
  return identifier.find('_') != std::string_view::npos && detail::isMacroShapedRuns(identifier);
}

// `identifier` renamed apart from the macro-shaped names, as reserved words
// are: a run that starts like a name the implementation keeps has its
// leading underscores moved to its end, as `sanitize` moves a name's
// ("_Exit" is "Exit_", "__LINE__" "LINE____"), and "_" is appended while a
// run is still a macro name ("linux_HOST_OS_", "VERSION_base_"). A name
// that is not macro-shaped comes back unchanged. Moving underscores may give
// the name another first letter: a caller that needs its case sets it.
inline std::string unmacroed(std::string identifier) {
  if (identifier.find('_') == std::string::npos) return identifier;
  return detail::unmacroedRuns(std::move(identifier));
}

// `name`, a name the generator makes of its own words and of the data's,
// with "_" appended to each run that is a macro name ("c_linux_HOST_OS" is
// "c_linux_HOST_OS_"). The generator's own runs keep their shape.
std::string withoutMacroNames(std::string name);

// Whether the comment text `line` holds a macro name.
bool holdsMacroName(std::string_view line);

// `line` (one line of comment text) with every macro name in it broken, so
// that the preprocessor leaves it alone while the documentation shows the
// same text: one of its characters becomes a character reference ("&#95;"),
// which Haddock shows as the character, or, on a line of code (">" first,
// after the comment's marker), which Haddock shows as it is, a zero-width
// space is put between two of them; there a name inside a C literal, which
// the preprocessor does not replace, stays whole ("_(\"_OK\")"). The
// underscores that begin and end a name (Haddock's markers of bold text)
// stay.
std::string withMacroNamesBroken(std::string_view line);

// Whether the text of a line of code holds a macro name that the
// preprocessor would replace: one outside C literals.
bool codeHoldsMacroName(std::string_view code);

// `text` with every macro name in it broken by a character reference, as
// on a line of text: for text that Haddock reads as markup whatever the
// line it stands on, the lines of a code block written as markup.
std::string withMacroNamesReferenced(std::string_view text);

}  // namespace corvane
