// The lines of generated code that release memory after a C call, chosen by
// the value's direction, type and ownership transfer: what the wrapper
// allocated for its in-arguments, the cells of out-arguments, and the
// containers (with their elements) that C handed over.
//
// A length expression is the code text of a C array's length; it is absent
// where no length exists, and asking for it then is a CGError, never a
// mapping over a made-up length.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "codegen/CodeGen.h"
#include "gir/Arg.h"
#include "gir/BasicTypes.h"
#include "naming/LocalNames.h"

namespace corvane {

using Lines = std::vector<std::string>;
using LengthExpr = std::optional<std::string>;

// The function that frees a value of the type itself (not its elements).
std::optional<std::string> basicFreeFn(const Type& t);

Lines freeOut(const std::string& label);
Lines freeContainer(const Type& t, const std::string& label);
Lines freeInGHashTable(Transfer transfer, const std::string& label);

// A function that frees a value of the type together with its elements; may
// write the local definition of an element-freeing function first, named
// by `locals` (as every local the functions below bind).
std::optional<std::string> fullyFree(CodeGen& cg, LocalNames& locals, const Type& t,
                                     const std::string& label);
std::string freeElem(CodeGen& cg, LocalNames& locals, const Type& t, const std::string& label,
                     const std::string& fn);
// The lines that free the elements of a container, not the container.
Lines freeElements(CodeGen& cg, LocalNames& locals, const Type& t, const std::string& label,
                   const LengthExpr& length);

// After a successful call.
Lines freeInArg(CodeGen& cg, LocalNames& locals, const Arg& a, const std::string& label,
                const LengthExpr& length);
// After the call, whether it succeeded or failed, for a value the wrapper
// converted for C: its own copy unless the callee took it over (the
// elements stay the wrapper's with `TransferContainer`). A value handed
// over is the callee's even when the call fails: freeing it then would free
// it twice. An in-out argument's input is freed by this rule too, after the
// output has been converted.
Lines freeInValue(CodeGen& cg, LocalNames& locals, Transfer transfer, const Type& t,
                  const std::string& label, const LengthExpr& length);
// Frees the elements kept in the list `list` of a container that C took
// over without them.
Lines freeKeptElements(CodeGen& cg, LocalNames& locals, const Type& element,
                       const std::string& list);
// Whether the function that frees a container of the type rejects NULL, so
// that an optional one must be tested first.
bool freeingRejectsNull(const Type& t);
// In the handler of a failed call. Only what the wrapper still owns is
// freed: a value whose ownership went to the callee is not freed again.
Lines freeInArgOnError(CodeGen& cg, LocalNames& locals, const Arg& a, const std::string& label,
                       const LengthExpr& length);

// What of a value received from C is freed once it has been converted: a
// wrapper's result and out values, the input of an in-out value, and every
// argument C hands a callback or signal handler. One entry per kind of
// value and transfer, read by every path that receives a value, so that no
// path frees by a rule of its own:
//
//   kind                          nothing  container               everything
//   scalars, callbacks            -        -                       -
//   objects, boxed and wrapped    -        -                       - (the value made takes it)
//   string, file name             -        freed                   freed
//   C array (any kind)            -        block                   elements, block
//   C array of GValues            -        block                   values unset, block
//   GList, GSList                 -        nodes                   elements, nodes
//   GHashTable                    -        refused                 unreferenced
//   GArray, GPtrArray             -        unreferenced            elements, segment taken out
//   GByteArray                    -        unreferenced            unreferenced
//
// "Elements" are freed each by its own kind's entry for everything (a
// string is freed, a list of strings taken apart, an object left to the
// value made of it).
//
// What the wrapper packs for C is all its own, as a value handed over to
// it is, and the same entries for everything say what of it the wrapper
// frees when C does not take it over (`freeInValue`): the elements it made
// (objects are lent, not made), and the container. A block of GValues
// holds its values whoever made it: `B.GValue.packGValueArray` initialises
// each value of the block and sets it to a copy of the caller's, so that a
// block handed over is C's with all it holds; one lent to C has its values
// unset before it is freed, and one C takes without them is refused.
struct ReceivedFreeing {
  enum class Container {
    Kept,             // nothing of the value itself is freed
    Freed,            // by the function that frees the type (`basicFreeFn`)
    SegmentTakenOut,  // the array is freed and its segment freed apart
  };
  bool elements = false;     // the elements, by what frees each
  bool unsetValues = false;  // the GValues of a block, unset one by one
  Container container = Container::Kept;
};
// The entry of the table above for a value of type `t` received with
// `transfer`; CGErrorNotImplemented, naming `label`, for a shape that
// cannot be freed soundly.
ReceivedFreeing receivedFreeing(const Type& t, Transfer transfer, const std::string& label);

// Writes the lines that free a value received from C once it has been
// converted, as `receivedFreeing` says. A GLib array or pointer array
// handed over with its elements has its segment taken out and freed, so
// that what the array frees when it goes is not run; one handed over
// without them (`TransferContainer`) is unreferenced.
void freeContainerType(CodeGen& cg, LocalNames& locals, Transfer transfer, const Type& t,
                       const std::string& label, const LengthExpr& length);

}  // namespace corvane
