// The bindings of one property a class or interface declares: section
// documentation, a header comment, the accessors its flags allow and its
// attribute-info instance; or, when it cannot be bound, a comment with the
// reason and a placeholder info instance that attribute lists can still
// name.
#pragma once

#include "codegen/CodeGen.h"
#include "generators/properties/Accessors.h"
#include "gir/BasicTypes.h"
#include "gir/Property.h"

namespace corvane {

// Raises CGError for a property that cannot be bound.
void genPropertyBinding(CodeGen& cg, const Name& owner, const Property& p);
void genPropertyBinding(CodeGen& cg, PropertyOwner& owner, const Property& p);
// What stands in the module in place of a failed property.
void propertyFailureHandler(CodeGen& cg, const Name& owner, const Property& p, const CGError& e);
// The placeholder info instance, inside the overloading guard.
void genPlaceholderAttrInfo(CodeGen& cg, const Name& owner, const Property& p);

}  // namespace corvane
