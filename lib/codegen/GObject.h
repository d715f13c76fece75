// Whether a named type derives from GObject.Object, the root class of the
// GObject type system: such types get object bindings, every other named
// type plain wrapped-pointer bindings.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "codegen/API.h"
#include "gir/BasicTypes.h"

namespace corvane {

// The entry of `name` in the loaded APIs; a name that is not loaded ends the
// run through `terror`.
const API& findAPIByName(const std::map<Name, API>& apis, const Name& name);

// Ends the run with a message naming the types on a cycle of the parent or
// prerequisite relation: `path` followed by the first name again.
[[noreturn]] void typeHierarchyCycle(const std::vector<Name>& path);

// Whether the type `name` (whose API is `api`) is `ancestor` or derives from
// it: through the parent of an object, through any prerequisite of an
// interface. Every name the walk visits must be loaded.
bool apiDoParentSearch(const std::map<Name, API>& apis, const Name& ancestor, const Name& name,
                       const API& api);

// Whether the type names an object or interface that is GObject.Object or
// derives from it. Types other than named ones are not, and need no lookup.
bool isGObject(const std::map<Name, API>& apis, const Type& type);
bool apiIsGObject(const std::map<Name, API>& apis, const Name& name, const API& api);
bool nameIsGObject(const std::map<Name, API>& apis, const Name& name);

}  // namespace corvane
