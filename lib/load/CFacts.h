// Facts of the C libraries that no GIR shows, in one place: each is a fact
// the C compiler or the C function's code knows and the scanner could not
// write down, with the reason it holds. A fact goes here only when the
// installed headers or sources say so, never to silence a disagreement.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "load/CFactKinds.h"

namespace corvane {

// The alignment in bytes that C gives the type `cType` beyond what its
// fields show; 1 for every type but those of the table.
int declaredAlignment(const std::optional<std::string>& cType);

struct CFact {
  std::string_view function;  // the C symbol (of a callback or boxed type: its C type)
  std::string_view argument;  // the argument's C name; empty for a callback's result
  CFactKind kind;
  std::string_view holder;  // what the kind's record says it names (CFactHolder)
  std::string_view reason;  // what C does, in the words of a refusal
};

// The library a row of the table was read from, whose namespaces alone its
// rows meet: a function or type of another library that has the same C
// name (another major version of it) is another function. A library whose
// sources the judge reads is its Debian source package, and builds the
// namespaces the list of the libraries read names for it; one whose sources
// are not read names the one namespace and version it builds.
struct CFactLibrary {
  std::string_view package;  // empty: a library not read
  std::string_view ns;       // of a library not read
  std::string_view version;
};

// The facts of the C function (or callback or boxed type) `symbol` of the
// namespace `ns` of version `version`, in argument order: those read from
// the library that builds that namespace. Empty for every symbol the table
// does not list for that library.
std::span<const CFact> cFactsOf(std::string_view ns, std::string_view version,
                                std::string_view symbol);

// Every fact, in the table's order (sorted by symbol).
std::span<const CFact> allCFacts();

// The library the fact `row` of the table (an element of allCFacts()) was
// read from.
const CFactLibrary& cFactLibrary(const CFact& row);

// Whether the rows of `library` meet the namespace `ns` of version
// `version`.
bool cFactLibraryBuilds(const CFactLibrary& library, std::string_view ns, std::string_view version);

// Whether the sources of the C library that builds the namespace `ns` of
// version `version` are read and joined with the wrappers (docs/ckeeps.md):
// a `namespace` line of the list of the libraries read names it. Of any
// other namespace, what C keeps of what a wrapper lends it follows the GIR
// alone, with the rows of the table a library not read has.
bool cKeepsReadsNamespace(std::string_view ns, std::string_view version);

}  // namespace corvane
