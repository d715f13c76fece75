// The reading of one translation unit that Clang has parsed: every function
// body of the file (and every inline function of a header it uses) into the
// analyzer's instructions, and every function stored into a function
// pointer field, for the calls through that field.
#pragma once

#include <string>

#include "Ir.h"

namespace clang {
class ASTContext;
}

namespace corvane::ckeeps {

// `sourceRoot` (absolute, without a trailing slash) is cut off the paths of
// the files that witnesses name.
void extractTranslationUnit(clang::ASTContext& context, const std::string& sourceRoot,
                            Program& out);

}  // namespace corvane::ckeeps
