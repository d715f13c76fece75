// The property bindings of objects and interfaces: accessors, attribute
// information, attribute lists and namespaced labels.
#pragma once

#include <vector>

#include "codegen/CodeGen.h"
#include "gir/Interface.h"
#include "gir/Method.h"
#include "gir/Object.h"
#include "gir/Property.h"

namespace corvane {

// Both catch the failures of single properties.
void genObjectProperties(CodeGen& cg, const Name& name, const Object& o);
void genInterfaceProperties(CodeGen& cg, const Name& name, const Interface& iface);
// Callers run it under the overloading guard.
void genNamespacedPropLabels(CodeGen& cg, const Name& owner, const std::vector<Property>& props,
                             const std::vector<Method>& methods);

}  // namespace corvane
