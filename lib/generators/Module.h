// The namespace driver: every module of a namespace's bindings.
#pragma once

#include "codegen/CodeGen.h"

namespace corvane {

// Runs in the namespace's root module; `apis` are the namespace's own
// (filtered) APIs.
void genModule(CodeGen& cg, const APIMap& apis);

}  // namespace corvane
