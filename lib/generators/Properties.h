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

// Both catch the failures of single properties, and give the own
// properties whose bindings were written, in list order (viewing the
// type's record). `names` keeps the names of the listed properties, when
// given.
std::vector<const Property*> genObjectProperties(CodeGen& cg, const Name& name, const Object& o,
                                                 MemberNames* names = nullptr);
std::vector<const Property*> genInterfaceProperties(CodeGen& cg, const Name& name,
                                                    const Interface& iface,
                                                    MemberNames* names = nullptr);
// The labels of the properties given: those whose bindings were written,
// as the two above give them (a label of a property that is not bound
// would outlive its refusal). Callers run it under the overloading guard.
void genNamespacedPropLabels(CodeGen& cg, const Name& owner,
                             const std::vector<const Property*>& props,
                             const std::vector<Method>& methods);

// The entries of a type's attribute list, one per property, in the given
// order: the label as a type-level string and the property's info type.
std::vector<std::string> attributeListEntries(CodeGen& cg,
                                              const std::vector<Inherited<Property>>& props,
                                              MemberNames* names = nullptr);

}  // namespace corvane
