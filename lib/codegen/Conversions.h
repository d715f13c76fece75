// Type mapping and value conversions: everything a generator needs to write
// the two representations of a GIR type and the code between them.
#pragma once

#include "codegen/conversions/ArgumentTypes.h"      // IWYU pragma: export
#include "codegen/conversions/ArrayUnpacking.h"     // IWYU pragma: export
#include "codegen/conversions/ConversionProgram.h"  // IWYU pragma: export
#include "codegen/conversions/PointerTypes.h"       // IWYU pragma: export
#include "codegen/conversions/ToForeign.h"          // IWYU pragma: export
#include "codegen/conversions/ToHighLevel.h"        // IWYU pragma: export
#include "codegen/conversions/TypeMapping.h"        // IWYU pragma: export
#include "codegen/conversions/TypePredicates.h"     // IWYU pragma: export
