// The only bridge to the compiled typelibs: every call into
// libgirepository-1.0 and GObject's type system goes through here.
//
// The state lives in those libraries and is process-wide: the default
// repository's search path and loaded typelibs, and the GType registry.
// Typelibs, once required, stay loaded for the rest of the process.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Show.h"

namespace corvane {

// Where the messages that GLib and libgirepository write through GLib's log
// go (warnings such as "Failed to load shared library … referenced by the
// typelib", notes below them, and the complaints of GLib's checks, whatever
// their domain): through `printWarning` in a verbose run, nowhere otherwise,
// so that a run that is not verbose writes only its fatal errors to
// standard error. An error, which ends the process, is always shown.
// Process-wide (it takes GLib's log writer, which a process sets once); the
// last call decides.
void routeLibraryWarnings(bool verbose);

// A loaded typelib. The pointer belongs to the default repository.
struct Typelib {
  std::string typelibNamespace;
  std::string typelibVersion;
  void* typelibPtr;
};
// "GLib-2.0", never parenthesised.
void showsPrec(Printer& p, int d, const Typelib& t);

// A GObject type id.
struct GType {
  std::uint64_t cgtype;
  friend bool operator==(const GType&, const GType&) = default;
};

// What the typelib records of one field of a structure or union.
struct FieldInfo {
  int fieldInfoOffset;
};
using FieldTable = std::map<std::string, FieldInfo>;

// Prepends the directories to the typelib search path, in order, so the
// last is searched first. With none given, the directories of
// CORVANE_TYPELIB_SEARCH_PATH (colon-separated) are used; empty pieces are
// dropped, since an empty directory name means the working directory.
void setupTypelibSearchPath(const std::vector<std::string>& directories);

// The typelib search path of the default repository, the first searched first.
std::vector<std::string> typelibSearchPath();

// The typelib file of the namespace version that loading it would read:
// in the first directory of the typelib search path that has one. None
// when no directory has one.
std::optional<std::string> findTypelibFile(const std::string& ns, const std::string& version);

// The namespaces, each with its version, that a typelib file requires, as
// its header records them (the includes of the GIR it was compiled from).
// None when the file cannot be read or is no typelib of the format this
// library reads: loading it says why.
std::optional<std::vector<std::pair<std::string, std::string>>> typelibFileDependencies(
    const std::string& path);

// Whether the default repository has loaded the typelib already.
bool isTypelibLoaded(const std::string& ns, const std::string& version);

// Loads the typelib of the namespace version; failure ends the run.
Typelib girRequire(const std::string& ns, const std::string& version);

// Opens the shared libraries the typelib names, as libgirepository opens
// them to resolve its symbols, and gives those that load, in the typelib's
// order (none when it names none: its symbols are the program's own). Each
// that does not load is a warning of one line with the loader's message;
// when none loads, the run ends, since no function of the namespace could
// be bound.
std::vector<std::string> requireSharedLibraries(const Typelib& typelib);

// The address of a C symbol in the libraries the typelib names.
std::optional<void*> girLookupSymbol(const Typelib& typelib, const std::string& symbol);
bool girIsSymbolResolvable(const Typelib& typelib, const std::string& symbol);

// Calls the get-type function `symbol`, which registers the type; a symbol
// that does not resolve ends the run.
GType girLoadGType(const Typelib& typelib, const std::string& symbol);
// The same, nothing when the symbol does not resolve.
std::optional<GType> girTryLoadGType(const Typelib& typelib, const std::string& symbol);

// The size and field offsets the typelib records for a structure or union.
// An item the repository does not know, or one of another kind, ends the
// run.
std::pair<int, FieldTable> girStructFieldInfo(const std::string& ns, const std::string& name);
std::pair<int, FieldTable> girUnionFieldInfo(const std::string& ns, const std::string& name);

bool gtypeIsA(GType a, GType b);
// Derives from the fundamental boxed type.
bool gtypeIsBoxed(GType t);
// Whether the type is an interface type.
bool gtypeIsInterface(GType t);
// The prerequisites of an interface type, in the order of their names; none
// for a type that is not an interface (GLib would complain of the question).
std::vector<GType> gtypeInterfacePrerequisites(GType t);
// The registered name of a type.
std::string gtypeName(GType t);

}  // namespace corvane
