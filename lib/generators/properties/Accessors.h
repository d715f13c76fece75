// The plain accessor functions of one property: getter, setter, constructor
// argument and clear function, each a one-line call of the run-time
// library's generic property functions, documented and exported in the
// property's subsection.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codegen/CodeGen.h"
#include "codegen/ModuleInfo.h"
#include "gir/BasicTypes.h"
#include "gir/Property.h"

namespace corvane {

// What the flags and the name of a property say, shared by everything
// written for it.
struct PropertyFacts {
  std::string cName;  // "UseUnderline" for use-underline
  std::string label;  // "useUnderline"
  bool readable;
  bool constructOnly;
  bool writable;  // writable after construction: construct-only excludes it
  HaddockSection docSection;
};
PropertyFacts propertyFacts(const Property& p);

// Whether the property gets a clear function: its type has a null value and
// setting it to null is not ruled out.
bool propertyClearable(bool nullable, bool writable, const std::optional<bool>& writeNullable);

// The accessor's name, referenced from the current module, or "undefined"
// when it is not `available`. `prefix` is "get", "set", "construct" or
// "clear".
std::string chooseAccessorName(CodeGen& cg, bool available, std::string_view prefix,
                               const Name& owner, std::string_view cName);

// Each writes documentation, signature, definition (and body) and the
// export of one accessor; type-mapping failures propagate as CGError.
void genGetterFunction(CodeGen& cg, const std::string& getter, const Name& owner,
                       const HaddockSection& docSection, const Property& p);
void genSetterFunction(CodeGen& cg, const std::string& setter, const Name& owner,
                       const HaddockSection& docSection, const Property& p);
void genConstructorFunction(CodeGen& cg, const std::string& constructor, const Name& owner,
                            const HaddockSection& docSection, const Property& p);
void genClearFunction(CodeGen& cg, const std::string& clear, const Name& owner,
                      const HaddockSection& docSection, const Property& p);

}  // namespace corvane
