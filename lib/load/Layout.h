// C's layout of structures and unions, computed from the field types the
// GIR gives by the rules of the platform's C ABI (LP64, as on x86-64 and
// 64-bit ARM Linux) as GCC applies them: natural alignment; C's bool one
// byte, gboolean four; an enumeration or flags type in the 4 or 8 bytes of
// the integer type its values need; a bit field in the storage unit of its
// declared type that holds the bit after the previous member when it fits
// there, else at the start of the next such unit; structures and unions
// held by value, fixed-size arrays and pointers as C lays them out. The
// typelib's sizes and offsets are not used: it lays out every bit field as
// a whole value of its type and every boolean as four bytes.
//
// This is the one computation of sizes and offsets: every size and offset
// generated code writes is the one it fills in. A member whose size in C
// the GIR does not tell (a structure or object held by value whose fields
// it does not list, a disguised structure that no method shows to be a
// pointer, a bit field of a type that holds no bits or of a width that is
// no decimal number, an enumeration whose values are not known), or that C
// cannot have (an array of a negative size, or of more bytes than C's
// largest object), leaves the size of its structure or union unknown, and
// the offsets of the members from it on; a union's members stay at offset
// 0. Sizes and offsets are counted in 64 bits; one beyond the `int` that
// holds it is not written either.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "load/API.h"

namespace corvane {

// Fills in `structSize`, `structLayoutGap` and, of every field,
// `fieldOffset`, `fieldBitUnit` and `fieldBitOffset` (the same for unions) of every
// structure and union in the lists. A type named in a field is looked up
// in the lists in order; of two entries with the same name the first is
// the one found, but every entry is laid out.
void layOutRecords(const std::vector<std::vector<std::pair<Name, API>>*>& lists);
// The same for the items of one map.
void layOutRecords(std::map<Name, API>& apis);

}  // namespace corvane
