// The namespace driver: every module of a namespace's bindings.
#pragma once

#include <vector>

#include "codegen/CodeGen.h"
#include "load/Fixups.h"

namespace corvane {

// Runs in the namespace's root module; `apis` are the namespace's own
// (filtered) APIs, which the loaded APIs of `cg` hold too (the namespace's
// own win over its dependencies'): the driver fixes each item up once and
// generates the own items from the fixed-up loaded ones. `repeated` are the
// items the namespace declares again under a name an earlier item has: each
// gets its error comment in its module.
void genModule(CodeGen& cg, const APIMap& apis, const std::vector<APIItem>& repeated = {});

// Makes the loaded APIs, in place, what the driver generates from: every
// item through the fix-up chain, and the callbacks declared inside the
// fields of the namespace's own structures `own` added (`own` being the
// loaded items of its namespace). `genModule` uses loaded APIs prepared so
// as they are, in place of fixing up a copy.
void prepareLoadedAPIs(APIMap& loaded, const APIMap& own);

}  // namespace corvane
