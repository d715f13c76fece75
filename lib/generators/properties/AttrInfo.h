// The attribute-info instance of a property: an empty data type named after
// the property and its `AttrInfo` instance, through which the run-time
// library's overloaded attribute operations find the property's allowed
// operations, value types, accessors and documentation.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/CodeGen.h"
#include "generators/properties/AccessorKinds.h"
#include "generators/properties/Accessors.h"
#include "gir/BasicTypes.h"
#include "gir/Property.h"

namespace corvane {

// The reference from the current module to the info type of a property
// declared by `owner` (in the owner's module: "ButtonUseUnderlinePropertyInfo").
std::string propertyInfoName(CodeGen& cg, const Name& owner, const Property& p);

// The names written for the four accessors ("undefined" for a missing one).
struct PropertyAccessors {
  std::string getter;
  std::string setter;
  std::string constructor;
  std::string clear;
};

// The type an attribute get yields ("()" when the property is not readable).
// `type` is the property's type.
std::string propertyGetType(const Property& p, PropertyType& type, bool readable, bool nullable);
std::string propertySetTypeConstraint(CodeGen& cg, PropertyType& type, bool writable,
                                      bool constructOnly);
std::string propertyTransferTypeConstraint(CodeGen& cg, PropertyType& type, bool writable,
                                           bool constructOnly);
std::string propertyTransferType(CodeGen& cg, PropertyType& type, bool writable,
                                 bool constructOnly);
std::vector<std::string> propertyAllowedOps(bool constructOnly, bool writable, bool readable,
                                            bool nullable, const std::optional<bool>& writeNullable,
                                            bool put);
// The line converting the variable `var` into a value of the transfer type.
void genPropertyTransfer(CodeGen& cg, std::string_view var, PropertyType& type);

// The whole block, inside the overloading guard; `getType` comes from
// `propertyGetType`.
void genPropertyAttrInfo(CodeGen& cg, PropertyOwner& owner, const Property& p, PropertyType& type,
                         const PropertyFacts& facts, const PropertyTexts& texts, bool nullable,
                         const PropertyAccessors& accessors, const std::string& getType);

}  // namespace corvane
