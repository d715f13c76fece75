// Sizes and offsets of structures and unions as C lays them out. Loading
// computes them from the field types the GIR gives (load/Layout.h); every
// size and offset that generated code writes is taken from here, never from
// the typelib, which lays out bit fields and C's bool otherwise than C.
#pragma once

#include <optional>
#include <string>

#include "codegen/CodeGen.h"
#include "gir/Field.h"

namespace corvane {

// The size in bytes of a structure or union as C lays it out; 0 when the
// GIR does not tell it, for one that loading did not lay out (an item made
// without loading), and for any other item.
int recordSize(const API& api);
int recordSize(const Struct& s);
int recordSize(const Union& u);
// The same of the loaded item `name`; 0 for a name that is not loaded.
int recordSize(const CodeGen& cg, const Name& name);

// The bits of a bit field in its storage unit, a value of its declared
// type.
struct BitPlace {
  int unitBytes;
  int shift;  // the position of the lowest bit, from the least significant
  int width;
};

// Where C puts a field of a structure or union.
struct FieldPlace {
  int offset;  // bytes: of the field, or of a bit field's storage unit
  std::optional<BitPlace> bits;
};

// Where C puts `field` of the loaded structure or union `owner`; raises
// CGErrorNotImplemented when the GIR does not tell, saying why.
FieldPlace fieldPlace(const CodeGen& cg, const Name& owner, const Field& field);
// The same, none when it is not known (or the field was never laid out).
std::optional<FieldPlace> knownFieldPlace(const Field& field);

}  // namespace corvane
