// Type mapping and value conversions: everything a generator needs to write
// the two representations of a GIR type and the code between them.
#pragma once

#include "conversions/ArgumentTypes.h"      // IWYU pragma: export
#include "conversions/ArrayUnpacking.h"     // IWYU pragma: export
#include "conversions/CTypes.h"             // IWYU pragma: export
#include "conversions/ConversionProgram.h"  // IWYU pragma: export
#include "conversions/Freeing.h"            // IWYU pragma: export
#include "conversions/PointerTypes.h"       // IWYU pragma: export
#include "conversions/RecordLayout.h"       // IWYU pragma: export
#include "conversions/ToForeign.h"          // IWYU pragma: export
#include "conversions/ToHighLevel.h"        // IWYU pragma: export
#include "conversions/TypeMapping.h"        // IWYU pragma: export
#include "conversions/TypePredicates.h"     // IWYU pragma: export
