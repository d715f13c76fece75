// What a call passes and returns, reduced to what the machine sees: the
// class of each value (an integer of some width, a float, a double, a
// pointer of some depth, a structure passed by value). Both sides of the
// check reduce to this: a foreign import's Haskell types and the C
// declaration that libclang reads from the installed headers.
#pragma once

#include <string>
#include <vector>

namespace cimports {

enum class Kind { Void, Integer, Float, Double, LongDouble, Pointer, ByValue, Unknown };

enum class Sign { Signed, Unsigned };

struct MachineClass {
  Kind kind = Kind::Unknown;
  int bits = 0;              // integers: the width
  Sign sign = Sign::Signed;  // integers
  int depth = 0;             // pointers: how many levels until the pointed-to value
  bool toVoid = false;       // pointers: the value is untyped (C `void`, Haskell `()`)
  // Pointers: the innermost value's class when it is a number (kind,
  // width), else Kind::Unknown.
  Kind pointee = Kind::Unknown;
  int pointeeBits = 0;
  std::string spelling;  // the type as its side writes it
};

struct Param {
  std::string name;  // may be empty
  MachineClass type;
};

struct Signature {
  std::vector<Param> params;
  MachineClass result;
  bool variadic = false;
  bool prototyped = true;  // a C declaration `f()` says nothing of its parameters
};

// "integer 32 unsigned", "pointer depth 2", ...: what a finding prints of
// a class beside the type's own spelling.
std::string describe(const MachineClass& c);

}  // namespace cimports
