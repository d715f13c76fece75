/*
 * Maps the type of a property to the suffix of the run-time accessors that read and write it, and
 * works out how a setter's value argument is typed and converted. `propertyAccessorKind` goes by
 * the shape of the type: basic types are settled by a switch, named types by looking up their API
 * and branching on its kind, and a type that matches nothing ends in a not-implemented error.
 * `PropertyType` puts these questions lazily for one property and keeps the answers, except for
 * mapped types that may draw fresh type variables.
 */
#include "generators/properties/AccessorKinds.h"

#include "base/Show.h"
#include "conversions/Conversions.h"
#include "gir/TypeNames.h"
#include "naming/GObject.h"
#include "naming/SymbolNaming.h"
#include "naming/TypeRep.h"

namespace corvane {

namespace {

// `b` decides the result, while `t` serves only to name the type in the error. The plain and
// 32-bit integers share an accessor, so TInt and TInt32 both give "Int32".
std::string basicAccessorKind(const Type& t, BasicType b) {
  switch (b) {
    case BasicType::TBoolean:
      return "Bool";
    case BasicType::TInt:
    case BasicType::TInt32:
      return "Int32";
    case BasicType::TUInt:
    case BasicType::TUInt32:
      return "UInt32";
    case BasicType::TLong:
      return "Long";
    case BasicType::TULong:
      return "ULong";
    case BasicType::TInt64:
      return "Int64";
    case BasicType::TUInt64:
      return "UInt64";
    case BasicType::TFloat:
      return "Float";
    case BasicType::TDouble:
      return "Double";
    case BasicType::TGType:
      return "GType";
    case BasicType::TUTF8:
    case BasicType::TFileName:
      return "String";
    case BasicType::TPtr:
      return "Ptr";
    default:
      notImplementedError("Don't know how to handle properties of type " + girTypeName(t));
  }
}

bool isStringType(const Type& t) {
  const auto* b = t.as<TBasicType>();
  return b != nullptr && (b->basicType == BasicType::TUTF8 || b->basicType == BasicType::TFileName);
}

// Whether a class outside the GObject hierarchy can be stored in a GValue
// through its own conversion functions.
bool hasGValueFunctions(const Object& o) {
  // Both functions are required, since a property is read through one and written through the
  // other.
  return o.objGetValueFunc.has_value() && o.objSetValueFunc.has_value();
}

// A property's value goes through a GValue of the type's GType: an
// enumeration or flags type without one has none to go through.
void requireRegistered(const Name& n, const Enumeration& e, std::string_view kind) {
  if (!e.enumTypeInit)
    notImplementedError("The " + std::string(kind) + " type " + n.namespace_ + "." + n.name +
                        " of the property has no GType: its values cannot go through a GValue.");
}

// `n` must be the name held by `t`: the lookup goes by `n`, the GObject test and the messages by
// `t`.
std::string interfaceAccessorKind(CodeGen& cg, const Type& t, const Name& n) {
  return std::visit(
      [&](const auto& x) -> std::string {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, APICallback>) {
          return "Callback";
        } else if constexpr (std::is_same_v<X, APIEnum>) {
          requireRegistered(n, x.enumeration, "enumeration");
          return "Enum";
        } else if constexpr (std::is_same_v<X, APIFlags>) {
          requireRegistered(n, x.flags.enumeration, "flags");
          return "Flags";
        } else if constexpr (std::is_same_v<X, APIInterface>) {
          if (isGObject(cg, t)) return "Object";
          notImplementedError("Non-GObject interface property : " + girTypeName(t));
        } else if constexpr (std::is_same_v<X, APIObject>) {
          // Tested before the class's own value functions, so a GObject class that also names
          // those is still handled as "Object".
          if (isGObject(cg, t)) return "Object";
          if (hasGValueFunctions(x.object)) return "IsGValueInstance";
          notImplementedError(
              "Non-GObject object property without known gvalue_set and/or gvalue_get: " +
              girTypeName(t));
        } else if constexpr (std::is_same_v<X, APIStruct>) {
          // Its getter and setter copy the value.
          refuseSharedCopy(cg, t);
          if (x.struct_.structIsBoxed.get()) return "Boxed";
          notImplementedError("Unboxed struct property : " + girTypeName(t));
        } else if constexpr (std::is_same_v<X, APIUnion>) {
          // Comes before the boxed test, so a refusal here takes precedence over both outcomes
          // below.
          refuseSharedCopy(cg, t);
          if (x.union_.unionIsBoxed) return "Boxed";
          notImplementedError("Unboxed union property : " + girTypeName(t));
        } else {
          // Makes a new kind of API fail to compile here until it gets a branch of its own.
          static_assert(isAmong<X, APIConst, APIFunction>);
          notImplementedError("Unknown interface property of type : " + girTypeName(t));
        }
      },
      cg.findAPIByName(n).v);
}

}  // namespace

std::string propertyAccessorKind(CodeGen& cg, const Type& t) {
  if (const auto* b = t.as<TBasicType>()) return basicAccessorKind(t, b->basicType);
  if (t.is<TError>()) return "GError";
  if (t.is<TVariant>()) return "Variant";
  if (t.is<TGValue>()) return "GValue";
  if (t.is<TParamSpec>()) return "ParamSpec";
  // Only zero-terminated arrays of strings match. An array of TInt32, or a string array without
  // the terminator, falls through to the error at the end.
  if (const auto* a = t.as<TCArray>();
      a != nullptr && a->zeroTerminated && isStringType(*a->elementType))
    return "StringArray";
  if (t.is<TByteArray>()) return "ByteArray";
  if (const auto* l = t.as<TGList>(); l != nullptr && *l->elementType == basic(BasicType::TPtr))
    return "PtrGList";
  if (t.is<TGHash>()) return "Hash";
  if (t.is<TGClosure>()) return "Closure";
  if (const auto* i = t.as<TInterface>()) return interfaceAccessorKind(cg, t, i->name);
  notImplementedError("Don't know how to handle properties of type " + girTypeName(t));
}

PropertyValueType propertyValueType(CodeGen& cg, const Type& t) {
  cg.resetTypeVariableScope();
  // A callback returns early with no constraints. `findAPI` may give null, hence the check before
  // the kind is tested.
  if (const API* api = cg.findAPI(t); api != nullptr && api->is<APICallback>())
    return {{}, typeShow(foreignType(cg, t))};
  ArgumentType a = argumentType(cg, t, ExposeClosures::WithoutClosures);
  return {std::move(a.constraints), std::move(a.type)};
}

// Casts under the same condition that yields "IsGValueInstance", so the two must change together.
// For such a class `val` gives a line starting `val' <- ` and the result `val'`; otherwise `val`
// comes back and nothing is written. The line is a monadic bind, so the caller must be inside a do
// block and write it before using the result.
std::string castPropertyValue(CodeGen& cg, const Type& t, std::string_view var) {
  const auto* i = t.as<TInterface>();
  if (i == nullptr) return std::string(var);
  const auto* o = cg.findAPIByName(i->name).as<APIObject>();
  if (o == nullptr || isGObject(cg, t) || !hasGValueFunctions(o->object)) return std::string(var);
  std::string cast = std::string(var) + "'";
  cg.line(cast + " <- " + safeCast(cg, i->name) + " " + std::string(var));
  return cast;
}

// If the computation throws, the optional stays empty and the next call tries again; the other
// cached answers work the same way.
bool PropertyType::nullable() {
  if (!nullable_) nullable_ = typeIsNullable(cg_, type_);
  return *nullable_;
}

bool PropertyType::isGObject() {
  // The qualification is needed because the member function hides the free function of the same
  // name.
  if (!gobject_) gobject_ = corvane::isGObject(cg_, type_);
  return *gobject_;
}

bool PropertyType::isCallback() {
  if (!callback_) callback_ = typeIsCallback(cg_, type_);
  return *callback_;
}

const std::string& PropertyType::accessorKind() {
  if (!kind_) kind_ = propertyAccessorKind(cg_, type_);
  return *kind_;
}

// For a type that is not kept, such as a list, each call overwrites the stored value, so a
// reference from an earlier call then shows the newer mapping. Copy the result if it must outlast
// the next call.
const TypeRep& PropertyType::haskell() {
  if (!haskell_ || !keepMapped_) haskell_ = haskellType(cg_, type_);
  return *haskell_;
}

const TypeRep& PropertyType::iso() {
  if (!iso_ || !keepMapped_) iso_ = isoHaskellType(cg_, type_);
  return *iso_;
}

const PropertyValueType& PropertyType::valueType() {
  // Only the first call restarts the type variable scope; later ones return the stored answer and
  // leave the scope alone.
  if (!valueType_) valueType_ = propertyValueType(cg_, type_);
  return *valueType_;
}

}  // namespace corvane
