// Whether a named type derives from GObject.Object, the root class of the
// GObject type system: such types get object bindings, every other named
// type plain wrapped-pointer bindings.
#pragma once

#include <vector>

#include "codegen/CodeGen.h"
#include "gir/BasicTypes.h"
#include "load/API.h"

namespace corvane {

// Ends the run with a message naming the types on a cycle of the parent or
// prerequisite relation: `path` followed by the first name again.
[[noreturn]] void typeHierarchyCycle(const std::vector<Name>& path);

// Whether the type `name` (whose API is `api`) is `ancestor` or derives from
// it: through the parent of an object, through any prerequisite of an
// interface. Every name the walk visits must be loaded.
bool apiDoParentSearch(const APIMap& apis, const Name& ancestor, const Name& name, const API& api);

// Whether the type names an object or interface that is GObject.Object or
// derives from it. Types other than named ones are not, and need no lookup.
bool isGObject(const APIMap& apis, const Type& type);
bool apiIsGObject(const APIMap& apis, const Name& name, const API& api);
bool nameIsGObject(const APIMap& apis, const Name& name);

// The same over the loaded APIs of the generation context.
bool apiDoParentSearch(const CodeGen& cg, const Name& ancestor, const Name& name, const API& api);
bool isGObject(const CodeGen& cg, const Type& type);
bool apiIsGObject(const CodeGen& cg, const Name& name, const API& api);
bool nameIsGObject(const CodeGen& cg, const Name& name);

}  // namespace corvane
