// Whether the foreign types written for a value agree with its C type: the
// pointers of the one against those the other shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/CodeGen.h"
#include "gir/Callable.h"
#include "naming/TypeRep.h"

namespace corvane {

// How many pointers deep a foreign type is: each Ptr and FunPtr, and a
// CString, which points to characters.
int foreignPointerDepth(const TypeRep& t);

// How many pointers deep a value of the C type is: the pointers written and
// those its named type stands for (gpointer, a typedef of a pointer, a
// callback type). Absent when the name is none the generation knows: a C or
// GLib scalar, an alias or an item of the loaded namespaces.
std::optional<int> cTypePointerDepth(const CodeGen& cg, std::string_view cType);

// How a value goes between the wrapper and C: an argument without a
// direction annotation, one with "out" or "inout", or the result.
enum class CValue { InArgument, OutArgument, Result };

// Raises CGErrorNotImplemented where `written`, the foreign type of a value,
// disagrees with the value's C type: a scalar that C reaches through a
// pointer with nothing to say why, or any other number of pointers. `what`
// names the value in the message ("Argument “x”", "The return value").
// Nothing is checked without a C type, and a C type whose name is unknown
// is only known to have the pointers written.
void checkAgreesWithCType(const CodeGen& cg, const std::string& what, const TypeRep& written,
                          const std::optional<std::string>& cType, CValue value);

// The foreign types of the C function of `callable`: each argument's (a
// pointer to it for an out or in-out argument that the caller does not
// allocate) and the result's (none for void), each checked in turn against
// its C type with `checkAgreesWithCType`.
struct ForeignSignature {
  std::vector<TypeRep> args;
  std::optional<TypeRep> result;
};
ForeignSignature checkedForeignSignature(CodeGen& cg, const Callable& callable);

}  // namespace corvane
