// The comment that stands in a type's module for a member (a method,
// property, signal or field) that is not bound: one text per kind, whether
// the driver refused the member for its name or the member's generator
// failed.
#pragma once

#include <string_view>

#include "codegen/CodeGen.h"
#include "gir/BasicTypes.h"

namespace corvane {

// Where a member's binding stopped: refused before its generator ran (for
// its name), or failed in its generator.
enum class MemberFailure { Refused, Failed };

// Writes the comment for the member of `owner` of `kind` named `member` (as
// the GIR names it) that is not bound because of `error`: a line naming the
// member, then the error. A signal that failed in its generator says so on
// a line of its own before the error.
//
// The member's name is written as the GIR gives it: a line break in it
// starts another comment line, since the emitter keeps every line of a
// "--" line a comment (`appendCodeText`).
void writeMemberFailure(CodeGen& cg, const Name& owner, MemberKind kind, std::string_view member,
                        const CGError& error, MemberFailure stage);

}  // namespace corvane
