// The two representations of every GIR type in generated code: the
// high-level type the binding's user sees and the foreign type of
// foreign-call declarations and memory, plus the high-level type under
// which callbacks and closures are stored or passed as values.
//
// The mappings raise no CGError of their own; a named type that is not
// loaded ends the run in the lookup. They change the generation state only
// through the fresh type variable of an untyped closure and the imports that
// qualified references register.
#pragma once

#include "codegen/CodeGen.h"
#include "gir/BasicTypes.h"
#include "naming/TypeRep.h"

namespace corvane {

TypeRep haskellType(CodeGen& cg, const Type& t);
TypeRep foreignType(CodeGen& cg, const Type& t);
// As `haskellType`, except that a callback with user-data closures is named
// by its "_WithClosures" variant and an untyped closure is `GClosure ()`.
TypeRep isoHaskellType(CodeGen& cg, const Type& t);

// Whether the C array holds bytes (a ByteString to the binding's user), and
// whether it is one whose length nothing gives (no length argument, fixed
// size or terminator): that one stays the pointer itself, the caller's own
// memory, which the binding neither copies nor frees.
bool isByteBuffer(const TCArray& a);
bool isUnmeasuredByteBuffer(const TCArray& a);

// The two mappings of a basic type; they need no context.
TypeRep basicHaskellType(BasicType b);
TypeRep basicForeignType(BasicType b);

}  // namespace corvane
