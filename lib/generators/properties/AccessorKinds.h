// Which family of the run-time library's property accessors reads and writes
// a property of a given type, and how the value argument of its setter and
// constructor is typed and handed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "codegen/CodeGen.h"
#include "gir/BasicTypes.h"

namespace corvane {

// The suffix of the accessor functions for values of the type ("Bool",
// "Object", "IsGValueInstance", ...). A type no accessor family supports
// raises CGErrorNotImplemented; nothing is written into the module.
std::string propertyAccessorKind(CodeGen& cg, const Type& t);

struct PropertyValueType {
  std::vector<std::string> constraints;
  std::string type;
};
// The value argument of a setter or constructor: a callback is taken as its
// C function pointer, an object or interface at any type of its class. The
// type variables restart from the first one on every call.
PropertyValueType propertyValueType(CodeGen& cg, const Type& t);

// The variable to hand to the accessor. A value of a foreign (non-GObject)
// class stored through its own GValue functions is cast first: one line
// binding `var` + "'" is written and that name returned.
std::string castPropertyValue(CodeGen& cg, const Type& t, std::string_view var);

}  // namespace corvane
