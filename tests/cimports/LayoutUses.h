// The sizes and offsets a generated module uses, read from its text: the
// field accessors of a structure or union (the offset each reads and
// writes, the Haskell type it reads it as, or the storage unit, shift and
// width of a bit field), and every size it writes for a structure or union
// (copies, allocations, zero constructors, the strides of blocks and GLib
// arrays), each with the type whose size it is. The text tells the type of
// a size by the type annotation or constructor beside it, or, for a
// block's stride, by the foreign import argument (or result) the block is
// passed as: its Haskell type names the structure.
#pragma once

#include <compare>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cimports {

// The module that binds a structure or union: "GI/Gdk/Structs/Rectangle.hs"
// is {"Gdk", "Structs", "Rectangle"}. The namespace is the module
// component; GValue, which the run-time library binds, is {"", "", "GValue"}.
struct TypeModule {
  std::string namespace_;
  std::string folder;  // "Structs" or "Unions"
  std::string name;
  friend auto operator<=>(const TypeModule&, const TypeModule&) = default;
  std::string path() const;  // relative to a tree's root
};

// How one accessor reaches its field.
struct FieldUse {
  std::string field;     // the field's C name, as its documentation gives it
  std::string accessor;  // the function's name
  long long offset = 0;  // bytes: of the field, or of a bit field's unit
  // The Haskell type read or written ("Word32", "Ptr Foo"); empty for the
  // pointer to a structure held in place.
  std::string access;
  // A bit field: the bytes of its storage unit, and the shift and width of
  // its bits in it; 0 for any other field.
  int unitBytes = 0;
  int shift = 0;
  int width = 0;
  int line = 0;
};

// One size written for a structure or union.
struct SizeUse {
  TypeModule type;
  long long size = 0;
  std::string what;  // "copy", "allocation", "zero constructor", "stride", ...
  int line = 0;
};

struct LayoutUses {
  bool isTypeModule = false;
  TypeModule own;                       // when it is one
  std::vector<FieldUse> fields;         // its accessors
  std::vector<SizeUse> sizes;           // every size it writes, its own and others'
  std::vector<std::string> unresolved;  // "line: text" of sizes of no known type
  std::vector<std::string> unreadable;  // "line: text" of accessors not read
};

// `file` is the module's path relative to its tree's root.
LayoutUses readLayoutUses(std::string_view text, const std::string& file);

// 2^k for `n` = 2^k, -1 for any other number.
int log2Exact(unsigned long long n);

}  // namespace cimports
