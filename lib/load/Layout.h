// C's layout of structures and unions, computed from the field types the
// GIR gives by the rules of the platform's C ABI (LP64, as on x86-64 and
// 64-bit ARM Linux): natural alignment; C's bool one byte, gboolean four;
// a bit field in the storage unit of its declared type that holds the bit
// after the previous member when it fits there, else at the start of the
// next such unit; structures and unions held by value, fixed-size arrays
// and pointers as C lays them out. The typelib's sizes and offsets are not
// used: it lays out every bit field as a whole value of its type and every
// boolean as four bytes.
//
// This is the one computation of sizes and offsets: every size and offset
// generated code writes is the one it fills in. A member whose size in C
// the GIR does not tell (a structure or object held by value whose fields
// it does not list, a bit field of a type that holds no bits) leaves the
// size of its structure or union unknown, and the offsets of the members
// from it on; a union's members stay at offset 0.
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
