// The boxed types a library registers and what their copy functions make
// of the block they are given. A binding makes a zero-filled value of a
// boxed type as the copy of a zeroed block, which it then frees: that is
// a value of its own only when the copy copies. A copy that gives back its
// argument (a new reference to it) hands back the freed block, and one
// that calls through a pointer the block holds calls through NULL.
#pragma once

#include <string>
#include <unordered_map>

#include "Ir.h"
#include "Solver.h"

namespace clang {
class FunctionDecl;
}

namespace corvane::ckeeps {

class Names;

// Notes what the body of `fd` tells of boxed types: the registrations it
// makes, and whether it calls through a pointer its first parameter's
// memory holds.
void readBoxedFacts(Names& names, const clang::FunctionDecl* fd, Program& out);

// The `boxed` records of the facts file (ckeeps/KeepsFile.h) of every
// registration of `program`, sorted by get-type function, given the
// summaries of its functions (by key) and of the libraries read before
// (by symbol).
std::string boxedFacts(const Program& program,
                       const std::unordered_map<std::string, Summary>& summaries,
                       const std::unordered_map<std::string, Summary>& external);

}  // namespace corvane::ckeeps
