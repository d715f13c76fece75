// Which family of the run-time library's property accessors reads and writes
// a property of a given type, and how the value argument of its setter and
// constructor is typed and handed over.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/CodeGen.h"
#include "gir/BasicTypes.h"
#include "naming/TypeRep.h"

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

// What the bindings of one property ask of its type, each answer computed
// where it is first asked and kept for the later questions: the accessors
// and the attribute information ask the same ones four and five times over.
// The answers record what the first computation records (imports and
// dependencies) and fail where it fails, so the module and the errors stay
// as they were. Mapping a type other than a named or basic one may draw a
// fresh type variable, so those mapped types are computed at every question.
class PropertyType {
 public:
  PropertyType(CodeGen& cg, const Type& t)
      : cg_(cg), type_(t), keepMapped_(t.is<TInterface>() || t.is<TBasicType>()) {}
  PropertyType(const PropertyType&) = delete;
  PropertyType& operator=(const PropertyType&) = delete;

  const Type& type() const { return type_; }
  // `maybeNullConvert` gives a conversion (`typeIsNullable`).
  bool nullable();
  bool isGObject();
  bool isCallback();
  // `propertyAccessorKind`.
  const std::string& accessorKind();
  // `haskellType` and `isoHaskellType`.
  const TypeRep& haskell();
  const TypeRep& iso();
  // `propertyValueType`, which draws its type variables afresh at every
  // call, so the setter and the constructor ask for the same answer.
  const PropertyValueType& valueType();

 private:
  CodeGen& cg_;
  const Type& type_;
  const bool keepMapped_;
  std::optional<bool> nullable_;
  std::optional<bool> gobject_;
  std::optional<bool> callback_;
  std::optional<std::string> kind_;
  std::optional<TypeRep> haskell_;
  std::optional<TypeRep> iso_;
  std::optional<PropertyValueType> valueType_;
};

}  // namespace corvane
