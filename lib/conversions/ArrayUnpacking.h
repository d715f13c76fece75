// Unpacking of C arrays that are not zero-terminated: their length is a
// fixed size or another argument, which the caller turns into a length
// expression first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codegen/CodeGen.h"
#include "conversions/ConversionProgram.h"
#include "conversions/TypePredicates.h"
#include "gir/BasicTypes.h"

namespace corvane {

// The program that turns the C array of type `t` holding `length`
// elements (an expression, used verbatim) into a high-level list.
Free unpackCArray(CodeGen& cg, std::string_view length, const Type& t, Transfer transfer);

// How a block of structures or unions of type `element` stored by value
// (`r`) is read with `transfer`: the unpacker, to be applied to the number
// of elements and the block, and the step mapped over what it gives, if
// any. Boxed structures handed over are moved out of the block into values
// that own what they held; the others are copied, and what C keeps stays
// C's.
struct InlineUnpacking {
  std::string unpacker;
  std::optional<Constructor> element;
};
InlineUnpacking inlineUnpacking(CodeGen& cg, const Type& element, const InlineRecord& r,
                                Transfer transfer);

// The program that turns a zero-terminated C array of type `t` whose
// structures are stored inline (`inlineElements`) into a high-level list:
// the elements before the first zero-filled one. Fails when their size is
// not known.
Free unpackZeroTerminatedBlockArray(CodeGen& cg, const Type& t, Transfer transfer);

}  // namespace corvane
