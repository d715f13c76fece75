// Conversion of high-level values to their foreign form, for the arguments
// of C calls and the values handed back to C: the steps chosen per type and
// transfer, the packing of containers, and the length expression of a C
// array argument.
//
// Only `TransferEverything` gives a value's ownership up to C; the other
// transfers lend the pointer the managed value holds. Hash tables take
// their keys and values over whatever the transfer, except a table lent to
// C for one call, which lends the caller's managed values too.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codegen/CodeGen.h"
#include "conversions/ConversionProgram.h"
#include "gir/BasicTypes.h"
#include "naming/TypeRep.h"

namespace corvane {

// What becomes of a managed value whose ownership goes to C
// (`TransferEverything`): the caller hands its own over and loses it
// (`Disowned`), or a handler that keeps its value gives C a reference or
// copy of its own of it (`Copied`: g_object_ref, a boxed copy,
// g_variant_ref, ...).
enum class Giving { Disowned, Copied };

// The program that converts a high-level value of type `t` to its foreign
// form; throws CGError for what cannot be converted.
Free hToF(CodeGen& cg, const Type& t, Transfer transfer, Giving giving = Giving::Disowned);

// As `hToF`, for a value that C gets for one call and the wrapper frees
// after it (an argument that is not handed over): a hash table then holds
// the caller's own values of managed types, lent for the call, instead of
// taking them over.
Free hToFLent(CodeGen& cg, const Type& t, Transfer transfer);

// The single step for one value of type `t`, whose API (null for types that
// are not named), high-level and foreign types the caller looked up.
Constructor hToFStep(CodeGen& cg, const Type& t, const API* api, const TypeRep& hType,
                     const TypeRep& fType, Transfer transfer, Giving giving = Giving::Disowned);

// Converts every element with its own step, then packs them with `packer`.
Free hToFPacked(CodeGen& cg, const Type& element, std::string_view packer, Transfer transfer);

// A container that C takes over without its elements (`TransferContainer`):
// the program in two parts, the conversion of the elements into a list the
// wrapper keeps, to free them after the call, and the packing of that list.
// Absent when the elements need no freeing.
struct KeptElementsPacking {
  Free elements;
  Free pack;
  Type elementType;
};
std::optional<KeptElementsPacking> hToFKeepingElements(CodeGen& cg, const Type& t);

// The run-time functions of a hash table's key or value type.
struct HashTableElementFunctions {
  std::string destroy;  // frees an element the table owns
  std::string pack;     // element to the table's pointer
  std::string unpack;   // the table's pointer to element
};
HashTableElementFunctions hashTableElementFunctions(const Type& t);
// Whether a hash table lent to C with `transfer` (`hToFLent`) holds the
// caller's own key or value of type `t` instead of a copy the table owns.
bool hashTableBorrows(const Type& t, Transfer transfer);

// The conversions of a scalar whose two forms differ, found by the printed
// high-level and foreign types ("Bool" and "CInt").
struct ScalarConversion {
  std::string_view high;
  std::string_view foreign;
  Constructor toForeign;
  Constructor toHigh;
};
const ScalarConversion* findScalarConversion(std::string_view high, std::string_view foreign);

// The expression that computes the length of the C array of type `t` held
// in the variable `var`.
std::string computeArrayLength(std::string_view var, const Type& t);

}  // namespace corvane
