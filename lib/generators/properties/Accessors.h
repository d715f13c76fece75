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
#include "generators/MemberNames.h"
#include "generators/properties/AccessorKinds.h"
#include "gir/BasicTypes.h"
#include "gir/Property.h"
#include "naming/SymbolNaming.h"

namespace corvane {

// What the bindings of one type's properties share: references to the
// symbols of the type's module, its type name, dotted module name and
// documentation page. The names are computed for the first property that
// needs them and kept for the others.
class PropertyOwner {
 public:
  PropertyOwner(CodeGen& cg, const Name& owner)
      : owner_(owner), symbols_(cg, owner), pages_(cg, owner) {}

  const Name& name() const { return owner_; }
  // `qualifiedSymbol` of a symbol of the owner's module.
  std::string symbol(std::string symbol) { return symbols_(std::move(symbol)); }
  // `classConstraint` of the owner.
  std::string classConstraint() { return symbol(className(owner_)); }
  // `lowerName` of the owner: the variable the documentation's examples use.
  const std::string& variableName() {
    if (!variableName_) variableName_ = lowerName(owner_);
    return *variableName_;
  }
  const std::string& typeName() { return pages_.typeName(); }
  const std::string& modulePath() { return pages_.modulePath(); }
  const std::string& link() { return pages_.link(); }

 private:
  const Name& owner_;
  OwnerSymbols symbols_;
  OwnerPages pages_;
  std::optional<std::string> variableName_;
};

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

// The texts of a property's name that its accessors and its attribute
// information all write, made once for all of them.
struct PropertyTexts {
  std::string quotedName;  // as a string literal: "\"use-underline\""
  std::string mention;     // as the documentation mentions it: “@use-underline@”
};
PropertyTexts propertyTexts(const Property& p);

// Whether the property gets a clear function: its type has a null value and
// setting it to null is not ruled out.
bool propertyClearable(bool nullable, bool writable, const std::optional<bool>& writeNullable);

// The accessor's name, referenced from the current module, or "undefined"
// when it is not `available`. `prefix` is "get", "set", "construct" or
// "clear".
std::string chooseAccessorName(bool available, std::string_view prefix, PropertyOwner& owner,
                               const Property& p);

// Each writes documentation, signature, definition (and body) and the
// export of one accessor; type-mapping failures propagate as CGError.
// `type` is the property's type.
void genGetterFunction(CodeGen& cg, const std::string& getter, PropertyOwner& owner,
                       const PropertyFacts& facts, const PropertyTexts& texts, const Property& p,
                       PropertyType& type);
void genSetterFunction(CodeGen& cg, const std::string& setter, PropertyOwner& owner,
                       const PropertyFacts& facts, const PropertyTexts& texts, const Property& p,
                       PropertyType& type);
void genConstructorFunction(CodeGen& cg, const std::string& constructor, PropertyOwner& owner,
                            const PropertyFacts& facts, const PropertyTexts& texts,
                            const Property& p, PropertyType& type);
void genClearFunction(CodeGen& cg, const std::string& clear, PropertyOwner& owner,
                      const PropertyFacts& facts, const PropertyTexts& texts, const Property& p,
                      PropertyType& type);

}  // namespace corvane
