// The property bindings of objects and interfaces: accessors, attribute
// information, attribute lists and namespaced labels.
#pragma once

#include <string>
#include <vector>

#include "codegen/CodeGen.h"
#include "generators/MemberNames.h"
#include "gir/Interface.h"
#include "gir/Method.h"
#include "gir/Object.h"
#include "gir/Property.h"
#include "naming/Inheritance.h"

namespace corvane {

// Both catch the failures of single properties.
// `names` keeps the names of the listed properties, when given.
void genObjectProperties(CodeGen& cg, const Name& name, const Object& o,
                         MemberNames* names = nullptr);
void genInterfaceProperties(CodeGen& cg, const Name& name, const Interface& iface,
                            MemberNames* names = nullptr);
// Callers run it under the overloading guard.
void genNamespacedPropLabels(CodeGen& cg, const Name& owner, const std::vector<Property>& props,
                             const std::vector<Method>& methods);

// The entries of a type's attribute list, one per property, in the given
// order: the label as a type-level string and the property's info type.
std::vector<std::string> attributeListEntries(CodeGen& cg,
                                              const std::vector<Inherited<Property>>& props,
                                              MemberNames* names = nullptr);

}  // namespace corvane
