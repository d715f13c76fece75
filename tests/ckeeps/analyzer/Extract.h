// The reading of one translation unit that Clang has parsed: every function
// body of the file (and every inline function of a header it uses) into the
// analyzer's instructions, and every function stored into a function
// pointer field, for the calls through that field.
#pragma once

#include <string>

#include "Ir.h"
#include "PackagePaths.h"

namespace clang {
class ASTContext;
}

namespace corvane::ckeeps {

// The files that definitions, witnesses and the keys of static functions
// name are named by their place in the package (`packagePath`).
void extractTranslationUnit(clang::ASTContext& context, const PackageRoots& roots, Program& out);

}  // namespace corvane::ckeeps
