// Conversion of foreign values to their high-level form, for the results
// and out-arguments of C calls and the arguments C hands to callbacks.
//
// With `TransferEverything` the binding takes the C value over and wraps it;
// with the other transfers C keeps it and the binding makes its own copy or
// reference. A hash table's keys and values are always copied: the table
// frees its own when it is unreferenced.
#pragma once

#include "codegen/CodeGen.h"
#include "conversions/ConversionProgram.h"
#include "gir/BasicTypes.h"
#include "naming/TypeRep.h"

namespace corvane {

// The program that converts a foreign value of type `t` to its high-level
// form; throws CGError for what cannot be converted. C arrays whose length
// is elsewhere are converted by `unpackCArray` instead.
Free fToH(CodeGen& cg, const Type& t, Transfer transfer);

// As `fToH`, but a boxed structure or union that C only lends for the
// duration of a callback is used in place instead of copied.
Free transientToH(CodeGen& cg, const Type& t, Transfer transfer);

// The single step for one value of type `t`, whose API (null for types that
// are not named), high-level and foreign types the caller looked up.
Constructor fToHCore(CodeGen& cg, const Type& t, const API* api, const TypeRep& hType,
                     const TypeRep& fType, Transfer transfer);

// The step of one element of a container, which has the container's
// transfer.
Constructor elementFToH(CodeGen& cg, const Type& element, Transfer transfer);

// The wrapping step of an object or interface value whose high-level type
// is `hType`: objects deriving from GObject are reference-counted, other
// types plain wrapped pointers.
Constructor fToHObjectStep(CodeGen& cg, const Type& t, const TypeRep& hType, Transfer transfer);

}  // namespace corvane
