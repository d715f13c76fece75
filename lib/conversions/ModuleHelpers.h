// Definitions that the generated conversions of one module share: foreign
// imports of the few GLib functions they call (the run-time library has
// none for them), and small helpers built on those and on the run-time
// library's block-array functions. Each function below gives the module
// its definition (once, however often it is asked for, together with what
// it uses) and returns the name the generated code calls it by. The names
// start with "gi'": no name made from the introspection data holds an
// apostrophe (`identifierChars`), and a variable the generated code primes
// ends in its apostrophes, so they never collide with the module's own
// names. Their bodies call the run-time library unqualified only by names
// of the one list of the prelude's names (naming/PreludeNames.inc), which
// no definition of a module takes.
#pragma once

#include <string>

#include "codegen/CodeGen.h"

namespace corvane {

// g_array_free: the array and a gboolean, whether to free its segment;
// gives the segment when it is kept. Keeping it runs no clear function.
std::string gArrayFreeHelper(CodeGen& cg);
// g_ptr_array_free, likewise: keeping the segment runs no free function.
std::string ptrArrayFreeHelper(CodeGen& cg);
// g_value_unset, for the values of a flat array of GValues.
std::string valueUnsetHelper(CodeGen& cg);

// g_byte_array_new: an empty GByteArray, for C to fill.
std::string byteArrayNewHelper(CodeGen& cg);
// `size from to`: the `size` bytes at `from` copied over those at `to`.
std::string copyIntoHelper(CodeGen& cg);
// `from to`: `to`, zero-filled memory of a GValue, initialised to the type
// of the GValue `from` and set to a copy of its value (left as it is when
// `from` holds no type).
std::string valueCopyIntoHelper(CodeGen& cg);
// g_value_transform: `from to` sets the GValue `to`, which C initialised to
// its type, to the value of `from`, converted to that type when they differ;
// what `to` held is freed.
std::string valueTransformHelper(CodeGen& cg);
// `what from to`: the GValue `from` stored into C's GValue `to`: when C
// left `to` empty (its type 0, as `G_VALUE_INIT` makes it), it is
// initialised to the type of `from` and set to a copy of its value; else
// `from` is transformed to its type, and one that cannot be fails with the
// message `what` rather than leave C's value as it was without a word.
std::string valueStoreIntoHelper(CodeGen& cg);

// `pack size elements`: a new GLib array of elements of `size` bytes
// holding the block that `pack elements` makes (which it frees).
std::string packGArrayWithHelper(CodeGen& cg);
// `unpack array`, partly applied: `unpack` applied to the number of
// elements of a GLib array and its segment, read from the array's fields.
// Needs the offsets of GLib.Array's fields: CGErrorMissingInfo when they
// are not loaded or not known.
std::string unpackGArrayWithHelper(CodeGen& cg);
// `size constructor count block`: a managed value for each of the `count`
// boxed structures of `size` bytes in the block, which owns what the
// structure held: its bytes are moved into a structure of the type's own
// allocation, which the value wraps. The block itself is left to the
// caller.
std::string wrapBoxedBlockHelper(CodeGen& cg);

// `pack size elements`: the block that `pack elements` makes (which it
// frees), copied into one a structure of `size` bytes longer whose last
// structure is zero-filled, the end mark of a zero-terminated block.
std::string packZeroTerminatedBlockHelper(CodeGen& cg);
// The type's get-type function, by its C symbol.
std::string getTypeHelper(CodeGen& cg, const std::string& symbol);
// `getType constructor release p`: the boxed value at `p`, which the caller
// hands over, wrapped so that its release frees it and then runs the
// action `release` (which frees memory C keeps in the value).
std::string wrapBoxedKeepingHelper(CodeGen& cg);
// `constructor p`: the structure at `p`, C's own memory, wrapped as it is:
// the value neither copies nor ever frees it.
std::string wrapUnownedHelper(CodeGen& cg);
// `constructor keep p`: the structure at `p`, C's own memory of an
// argument, wrapped as it is, whose release runs the action `keep` (a touch
// of that argument), which so lives as long as the value.
std::string wrapUnownedKeepingHelper(CodeGen& cg);
// `name constructor release p`: memory of the wrapper's own at `p` that C
// filled, wrapped so that its release frees it and then runs the action
// `release`; never given to the type's copy or release. C leaves it zeroed
// when it refuses its arguments, and never so when it fills it: a first
// word still zero fails the wrapper `name` as a NULL result does.
std::string wrapRoomKeepingHelper(CodeGen& cg);
// The functions that give a reference or copy of one's own of a value, for
// C to take over: g_object_ref, g_variant_ref, g_param_spec_ref,
// g_closure_ref, g_error_copy; and `gi'valueCopy`, a GValue's boxed copy.
std::string objectRefHelper(CodeGen& cg);
std::string variantRefHelper(CodeGen& cg);
std::string paramSpecRefHelper(CodeGen& cg);
std::string closureRefHelper(CodeGen& cg);
std::string errorCopyHelper(CodeGen& cg);
std::string valueCopyHelper(CodeGen& cg);
// `getType x`: a copy of one's own of the boxed value `x`, made by
// g_boxed_copy with the type that `getType` (the type's get-type function)
// gives, while `x` is kept alive.
std::string boxedCopyHelper(CodeGen& cg);
// `unpack size block`: `unpack` applied to the number of structures of
// `size` bytes in the zero-terminated block before its first zero-filled
// one, and the block.
std::string unpackZeroTerminatedBlockHelper(CodeGen& cg);

// The address of g_free, a `FunPtr (Ptr a -> IO ())`: the free function of
// memory given to C to keep.
std::string gFreeAddressHelper(CodeGen& cg);

// What C keeps after the call. A keeper is a stable pointer to an action
// that touches what it keeps (`touchManagedPtr x`), which keeps that alive
// until it is released, by the RTS's `hs_free_stable_ptr`, the notifier C
// is given with it. `action`: the action made into a keeper that nothing
// releases, which keeps what it refers to alive for the life of the
// program (`gi'keepForGood (touchManagedPtr x)`).
std::string keepForGoodHelper(CodeGen& cg);
// `holder action`: the action (which keeps a value alive) kept for good the
// first time the address `holder` is given, marked in GLib's dataset of
// that address; nothing at a later time.
std::string keepForGoodOnceHelper(CodeGen& cg);
// `holder key block`: the block, which g_free frees, made data of the
// GObject `holder` under the name `key` (a text), freed when the object is
// finalized or the name given other data; freed at once when `holder` is
// NULL.
std::string keepAsObjectDataHelper(CodeGen& cg);
// `holder key f`: the function pointer `f` (cast to a pointer; nothing
// when null) made data of the GObject `holder` under the name `key`, freed
// when the object is finalized. When the object holds one under that name
// already, C was given `f` by a second call it refuses (it keeps the first
// it was given): `f` is freed at once, and so when `holder` is NULL.
std::string keepFunPtrAsObjectDataHelper(CodeGen& cg);
// `holder offset key block`: likewise, in the keyed data list (a GData
// pointer) at `offset` bytes into the structure `holder`, which C clears
// when it frees the structure.
std::string keepInDataListHelper(CodeGen& cg);
// `size funcsSize holder action`: the action made into a keeper
// that a child source of the GSource `holder` frees when C frees it, after
// the holder's finalizer and callback: a source of `size` bytes followed by
// its own table of functions, zero-filled (never ready), of `funcsSize`
// bytes. Of a NULL or destroyed holder, which takes no child, the pointer
// is never freed.
std::string keepWithSourceHelper(CodeGen& cg);
// `holder table action`: the action that keeps the table of functions
// `table` (a GSourceFuncs) alive, made into a keeper kept for good, once
// for each table, when the GSource `holder` took the table: when the
// pointer to its table, at `offset` in it, is `table`. GLib keeps the
// table itself, which a search by table compares.
std::string funcsIntoSourceHelper(CodeGen& cg, int offset);
// `holder action`: the action made into a keeper that a notifier on the
// GClosure `holder` releases when C invalidates the closure.
std::string keepUntilInvalidatedHelper(CodeGen& cg);
// `holder value action`: the action made into a keeper pushed on the
// stack that is the data of the address `holder` in GLib's dataset, which
// releases the keepers it holds when it is freed. When `holder` has no
// stack (openPushedHelper), which only a value C made lacks, it is kept
// for good once for each pushed `value` (the pointer C is given, as
// keepForGoodOnceHelper's holder; for good at every call when NULL).
std::string keepPushedHelper(CodeGen& cg);
// `holder`: an empty stack of keepers opened as the data of the
// address `holder` (not NULL) in GLib's dataset, for a value whose release
// runs releasePushedHelper.
std::string openPushedHelper(CodeGen& cg);
// `holder key f`: the function pointer `f` (cast to a pointer; nothing
// when null) added to those the GObject `holder` holds as data under the
// name `key` (a text), each freed when the object is finalized; freed at
// once when `holder` is NULL.
std::string keepFunPtrWithObjectHelper(CodeGen& cg);
// `holder key action`: a keeper made of `action`, which keeps alive what
// it refers to, kept so with the object `holder` (see
// keepFunPtrWithObjectHelper).
std::string keepWithObjectHelper(CodeGen& cg);
// `holder key value action`: a keeper made of `action` held by the object
// `holder` as its data under the name `key` (a text), in place of (and so
// releasing) the one held there before; only that one released when
// `value` (the pointer C is given) is NULL; nothing when `holder` is NULL.
std::string keepInSlotHelper(CodeGen& cg);
// `holder key`: the keeper the object `holder` holds under `key`
// (keepInSlotHelper), if any, released; nothing when `holder` is NULL.
std::string letGoOfKeptHelper(CodeGen& cg);
// `holder key`: the last keeper the object `holder` holds under `key` of
// those every call adds (keepWithObjectHelper), if any, released; nothing
// when `holder` is NULL.
std::string letGoOfOneKeptHelper(CodeGen& cg);
// `holder`: the keeper last pushed with `holder`, if any, released.
std::string popPushedHelper(CodeGen& cg);
// `cell`: every keeper pushed with the address the cell holds released,
// and the cell freed.
std::string releasePushedHelper(CodeGen& cg);
// `holder key text`: a copy of the NUL-terminated `text`, counted by
// references (a GRefString), kept in GLib's dataset of the address
// `holder` under the quark of `key`, in place of (and so releasing) the one
// kept there before; gives the copy, which lives as long as it is kept.
std::string keepInDatasetHelper(CodeGen& cg);
// `holder key block size`: the same of the `size` bytes at `block` (which
// a reader or writer reads and writes in place), given as the type of
// `block`; the copy holds one byte more, a NUL.
std::string keepBytesInDatasetHelper(CodeGen& cg);
// `keys from to`: the address `to` keeps a new reference to each copy the
// address `from` keeps under one of the `keys` (see keepInDatasetHelper).
std::string shareDatasetHelper(CodeGen& cg);
// g_dataset_destroy: what an address keeps in GLib's dataset released.
std::string datasetDestroyHelper(CodeGen& cg);
// g_intern_string: GLib's copy of a text, one for each distinct text.
std::string internStringHelper(CodeGen& cg);
// The C function, by its symbol, that gives the list of the group of a
// member (gtk_radio_button_get_group), which the group owns.
std::string getGroupHelper(CodeGen& cg, const std::string& symbol);
// `getGroup list`: the list `getGroup` gives of the first member of the
// GSList `list`, whose nodes (the wrapper's) are freed; NULL for an empty
// list.
std::string groupOfMemberHelper(CodeGen& cg);
// `bits flags`: the flags without the bits of the list, each a power of
// two.
std::string withoutFlagsHelper(CodeGen& cg);

// GLib's g_boxed_free, imported by the module: `free type p` releases the
// boxed value `p` of the GType `type`.
std::string boxedFreeHelper(CodeGen& cg);

}  // namespace corvane
