// Small questions generators ask about a type before writing code for a
// value of it (is it managed, a callback, which elements does a container
// hold and how are they mapped over, how is it allocated), and the fixed
// steps that wrap foreign structures and unions into managed values.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "codegen/CodeGen.h"
#include "conversions/ConversionProgram.h"
#include "gir/BasicTypes.h"
#include "gir/Callable.h"
#include "naming/TypeRep.h"

namespace corvane {

// The Haskell type of a boxed type the run-time library defines itself:
// "GError", "GVariant", "GValue" or "GParamSpec"; null for any other type.
const char* builtinBoxedType(const Type& t);
// Whether values of the type live behind a managed pointer (which C gets
// as a pointer): a built-in boxed type, a closure, or an interface, object,
// structure or union. A name that is not loaded ends the run.
bool isManaged(const CodeGen& cg, const Type& t);
// Whether the type names a callback.
bool typeIsCallback(const CodeGen& cg, const Type& t);
// Whether some argument carries a user-data closure or is one.
bool callableHasClosures(const Callable& callable);

// The element type of a container and the function of the generated code
// that maps a conversion over its elements; `length` is the expression that
// holds a C array's length, used only when the array has no fixed size.
// Byte arrays, hash tables and non-containers have none.
std::optional<std::pair<Type, std::string>> elementTypeAndMap(const Type& t,
                                                              std::string_view length);
std::optional<Type> elementType(const Type& t);
std::optional<std::string> elementMap(const Type& t, std::string_view length);

// The first named type inside `t` (the type itself, hash-table keys and
// values, a closure's callback type, container elements) that `apis` does
// not hold, if any: generators check it before any lookup, which would end
// the run for a name that is not loaded.
const Name* unloadedName(const APIMap& apis, const Type& t);
// The same over the loaded APIs of the generation, through its hash index.
const Name* unloadedName(const CodeGen& cg, const Type& t);

// A structure or union that a container holds by value, one element after
// another, instead of through pointers.
struct InlineRecord {
  bool boxed;
  int size;  // bytes, as C lays it out; 0 when the GIR does not tell it
};
// Of a C array: one that is not zero-terminated, whose C type does not make
// its elements pointers, of a structure or union of known size (without a
// size the elements are taken for pointers); a zero-terminated one only
// when its C type shows the structures themselves, of known size or not (a
// zero-filled one ends it). Of a GLib array: whenever its element's C type
// is not a pointer, its size known or not.
std::optional<InlineRecord> inlineElements(const CodeGen& cg, const Type& container);

// Whether a copy of the bytes of a structure or union of type `t` is a whole
// copy of its value: one that is not boxed (the copy its binding makes is
// its bytes too), or a boxed one whose fields are all numbers, enumerations,
// flags or such structures held by value, with nothing they point to.
bool copiedByBytes(const CodeGen& cg, const Type& t);

// How to allocate a value of the type that the caller must provide: known
// only for GValues, structures of known size and GLib arrays of them.
std::optional<TypeAllocInfo> typeAllocInfo(const CodeGen& cg, const Type& t);

// Why a copy of a value of the boxed structure or union `name` may not be
// made: its copy shares what C keeps in the value, which the release of the
// value it was copied from frees (the table of C facts says so of its C
// type). None for every other type.
std::optional<std::string_view> sharedCopyReason(const CodeGen& cg, const Name& name);
// Refuses what would copy a boxed value of type `t` whose copy shares what C
// keeps in it.
void refuseSharedCopy(const CodeGen& cg, const Type& t);

// The keys under which what C keeps in a value of the structure or union
// `name` is kept in GLib's dataset of the value's address ("symbol
// argument", separated by "|"), which its release destroys and its copy
// shares: the table of C facts lists them for its C type. None for every
// other type, and for a type bound with a boxed type, whose release (the
// boxed type's) never destroys that dataset and whose copy never shares it.
std::optional<std::string_view> datasetKeys(const CodeGen& cg, const Name& name);

// Why no zero-filled value of the boxed structure or union `name` can be
// made: the run-time library makes one as the boxed copy of a zeroed block,
// which it then frees, and the table of C facts says that the type's copy
// makes no value of its own of it, or is no copy at all (a copy that
// shares what C keeps in the value). None for every other type.
std::optional<std::string_view> zeroedCopyReason(const CodeGen& cg, const Name& name);
// Refuses what would make such a zero-filled value of type `t`, for
// `what` (the memory a caller provides for an argument, the elements of an
// array).
void refuseZeroedCopy(const CodeGen& cg, const Type& t, std::string_view what);

// The step that wraps a foreign pointer to the boxed type `name` into a
// managed value: taking ownership when everything is transferred, copying
// otherwise.
Constructor boxedWrapConstructor(std::string_view name, Transfer transfer);
// The same for a structure or union of high-level type `hType`, boxed or a
// plain wrapped pointer.
Constructor structWrapConstructor(bool boxed, const TypeRep& hType, Transfer transfer);

// The pointer inside a managed value, kept alive by the value.
inline const Constructor managedPtrGetPtrConstructor = M{"unsafeManagedPtrGetPtr"};
// Hands a boxed value's ownership over to C.
inline const Constructor disownBoxedConstructor = M{"B.ManagedPtr.disownBoxed"};
// Runs the rest of the caller's code with a managed value that is valid
// only while it runs, for values a callback merely borrows.
Free withTransientConvert();

}  // namespace corvane
