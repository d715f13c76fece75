// Unpacking of C arrays that are not zero-terminated: their length is a
// fixed size or another argument, which the caller turns into a length
// expression first.
#pragma once

#include <string_view>

#include "codegen/CodeGen.h"
#include "conversions/ConversionProgram.h"
#include "gir/BasicTypes.h"

namespace corvane {

// The program that turns the C array of type `t` holding `length`
// elements (an expression, used verbatim) into a high-level list.
Free unpackCArray(CodeGen& cg, std::string_view length, const Type& t, Transfer transfer);

// The program that turns a zero-terminated C array of type `t` whose
// structures are stored inline (`inlineElements`) into a high-level list:
// the elements before the first zero-filled one. Fails when their size is
// not known.
Free unpackZeroTerminatedBlockArray(CodeGen& cg, const Type& t, Transfer transfer);

}  // namespace corvane
