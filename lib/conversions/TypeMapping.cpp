/*
 * Builds the type representations by testing the alternatives of a GIR type in turn: basic,
 * built-in boxed, containers, closures, and last a named type. That last step dereferences the
 * interface unchecked, so a new alternative needs its own branch before it. The high-level and
 * foreign mappings recurse into element types and call each other where one side's form serves the
 * other. The generation context goes through every level, supplying lookups, qualified names and
 * fresh type variables, so a call can change it even when its result is dropped.
 */
#include "conversions/TypeMapping.h"

#include <sys/socket.h>
#include <sys/types.h>

#include <string>

#include "conversions/TypePredicates.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

// The POSIX types map to fixed-width integers of the width they have on
// the platform the generator is built for.
template <class T>
TypeRep signedOfSize() {
  // The size is in bytes, so a 4-byte pid_t gives DI.Int32 and an 8-byte off_t gives DI.Int64.
  return con0("DI.Int" + std::to_string(8 * sizeof(T)));
}
template <class T>
TypeRep unsignedOfSize() {
  // Signedness comes from the caller's choice of template and is not checked against T: a signed
  // type passed here would still be named as a Word.
  return con0("DW.Word" + std::to_string(8 * sizeof(T)));
}

// The mapping of the basic types that are the same on both sides, and of
// those that differ on the high-level side.
TypeRep basicShared(BasicType b) {
  // There is no default label, so a compiler that warns about unhandled enumerators will point out
  // a new basic type here.
  switch (b) {
    case BasicType::TInt:
    // A C int is taken to be 32 bits wide, whereas long keeps its own C name below because its
    // width differs between platforms.
    case BasicType::TInt32:
      return con0("Int32");
    case BasicType::TUInt:
    case BasicType::TUInt32:
      return con0("Word32");
    case BasicType::TLong:
      return con0("FCT.CLong");
    case BasicType::TULong:
      return con0("FCT.CULong");
    case BasicType::TInt8:
      return con0("Int8");
    case BasicType::TUInt8:
      return con0("Word8");
    case BasicType::TInt16:
      return con0("Int16");
    case BasicType::TUInt16:
      return con0("Word16");
    case BasicType::TInt64:
      return con0("Int64");
    case BasicType::TUInt64:
      return con0("Word64");
    case BasicType::TPtr:
      return ptr(con0("()"));
    case BasicType::TIntPtr:
      return con0("CIntPtr");
    case BasicType::TUIntPtr:
      return con0("CUIntPtr");
    case BasicType::TShort:
      return con0("FCT.CShort");
    case BasicType::TUShort:
      return con0("FCT.CUShort");
    case BasicType::TSize:
      return con0("FCT.CSize");
    case BasicType::TSSize:
      return signedOfSize<ssize_t>();
    case BasicType::Ttime_t:
      return con0("FCT.CTime");
    case BasicType::Toff_t:
      return signedOfSize<off_t>();
    case BasicType::Tdev_t:
      return unsignedOfSize<dev_t>();
    case BasicType::Tgid_t:
      return unsignedOfSize<gid_t>();
    case BasicType::Tpid_t:
      return signedOfSize<pid_t>();
    case BasicType::Tsocklen_t:
      return unsignedOfSize<socklen_t>();
    case BasicType::Tuid_t:
      return unsignedOfSize<uid_t>();
    case BasicType::TBoolean:
      return con0("Bool");
    case BasicType::TFloat:
      return con0("Float");
    case BasicType::TDouble:
      return con0("Double");
    case BasicType::TUniChar:
      return con0("Char");
    case BasicType::TGType:
      return con0("GType");
    case BasicType::TUTF8:
      return con0("T.Text");
    case BasicType::TFileName:
      return con0("[Char]");
  }
  return con0("()");
}

// The foreign name of a callback type: "C_" before its type name.
std::string callbackForeignName(CodeGen& cg, const Name& n) {
  return qualifiedSymbol(cg, callbackCType(upperName(n)), n);
}

// The item an interface type names, refused when it is a structure that
// gets no binding: a reference to it would name a type its module does not
// define.
const API& boundAPI(CodeGen& cg, const Type& t, const Name& n) {
  // Both callers come here before they qualify the name, so a refused structure registers no
  // import for itself.
  const API& api = cg.getAPI(t);
  if (const auto* s = api.as<APIStruct>(); s != nullptr && isHiddenStruct(n, s->struct_))
    notImplementedError("The type " + n.namespace_ + "." + n.name +
                        " is a structure that gets no binding.");
  return api;
}

}  // namespace

TypeRep basicHaskellType(BasicType b) {
  return basicShared(b);
}

TypeRep basicForeignType(BasicType b) {
  // Just the types whose C form differs from the high-level one have a case. A new type with two
  // different forms needs one too, or the default silently gives it the high-level type.
  switch (b) {
    case BasicType::TBoolean:
    case BasicType::TUniChar:
      return con0("CInt");
    case BasicType::TFloat:
      return con0("CFloat");
    case BasicType::TDouble:
      return con0("CDouble");
    case BasicType::TGType:
      return con0("CGType");
    case BasicType::TUTF8:
    case BasicType::TFileName:
      return con0("CString");
    default:
      return basicShared(b);
  }
}

bool isByteBuffer(const TCArray& a) {
  const auto* b = a.elementType->as<TBasicType>();
  return b != nullptr && b->basicType == BasicType::TUInt8;
}

bool isUnmeasuredByteBuffer(const TCArray& a) {
  // For both numbers -1 means absent. A length argument of 0 is the first argument and counts as a
  // length.
  return isByteBuffer(a) && !a.zeroTerminated && a.fixedSize == -1 && a.lengthArg == -1;
}

TypeRep haskellType(CodeGen& cg, const Type& t) {
  if (const auto* b = t.as<TBasicType>()) return basicHaskellType(b->basicType);
  if (const char* boxed = builtinBoxedType(t)) return con0(boxed);
  if (t.is<TByteArray>()) return con0("ByteString");
  if (const auto* a = t.as<TCArray>()) {
    // Bytes are caught before the list case, which would turn them into a list of Word8.
    if (isByteBuffer(*a)) {
      if (isUnmeasuredByteBuffer(*a)) return foreignType(cg, t);
      return con0("ByteString");
    }
    return con("[]", {haskellType(cg, *a->elementType)});
  }
  if (const auto* a = t.as<TGArray>()) return con("[]", {haskellType(cg, *a->elementType)});
  if (const auto* a = t.as<TPtrArray>()) return con("[]", {haskellType(cg, *a->elementType)});
  if (const auto* l = t.as<TGList>()) return con("[]", {haskellType(cg, *l->elementType)});
  if (const auto* l = t.as<TGSList>()) return con("[]", {haskellType(cg, *l->elementType)});
  if (const auto* h = t.as<TGHash>()) {
    // The key goes first because either call may draw a fresh type variable, and the order decides
    // which name each gets.
    TypeRep k = haskellType(cg, *h->keyType);
    TypeRep v = haskellType(cg, *h->valueType);
    return con("Map.Map", {std::move(k), std::move(v)});
  }
  if (const auto* c = t.as<TGClosure>()) {
    if (c->closureType) {
      if (const auto* i = (*c->closureType)->as<TInterface>()) {
        if (cg.getAPI(**c->closureType).is<APICallback>())
          return con("GClosure", {con0(callbackForeignName(cg, i->name))});
      }
    }
    // Reached by an untyped closure and by one whose type is not a callback. Each call draws a new
    // variable, so mapping the same closure twice gives two different types.
    return con("GClosure", {con0(cg.getFreshTypeVariable())});
  }
  const auto& n = t.as<TInterface>()->name;
  const API& api = boundAPI(cg, t, n);
  TypeRep named = con0(qualifiedAPI(cg, api, n));
  // A set of flags is a list to the user, though it crosses to C as one number.
  if (api.is<APIFlags>()) return con("[]", {std::move(named)});
  return named;
}

TypeRep foreignType(CodeGen& cg, const Type& t) {
  if (const auto* b = t.as<TBasicType>()) {
    // C's bool is one byte, which a gboolean's four-byte int would overrun.
    if (b->cBool) return con0("FCT.CBool");
    return basicForeignType(b->basicType);
  }
  if (const char* boxed = builtinBoxedType(t)) return ptr(con0(boxed));
  if (const auto* a = t.as<TCArray>()) {
    const Type& e = *a->elementType;
    // The foreign type of a GValue is already a pointer, so the general case below would give a
    // pointer to a pointer.
    if (e.is<TGValue>()) return ptr(con0("B.GValue.GValue"));
    // Structures stored inline: a pointer to the first one.
    if (inlineElements(cg, t)) return foreignType(cg, e);
    return ptr(foreignType(cg, e));
  }
  if (const auto* a = t.as<TGArray>()) {
    // The array holds the structures themselves, not pointers to them.
    if (inlineElements(cg, t)) return ptr(con("GArray", {haskellType(cg, *a->elementType)}));
    return ptr(con("GArray", {foreignType(cg, *a->elementType)}));
  }
  if (const auto* a = t.as<TPtrArray>())
    return ptr(con("GPtrArray", {foreignType(cg, *a->elementType)}));
  if (const auto* l = t.as<TGList>()) return ptr(con("GList", {foreignType(cg, *l->elementType)}));
  if (const auto* l = t.as<TGSList>())
    return ptr(con("GSList", {foreignType(cg, *l->elementType)}));
  if (t.is<TByteArray>()) return ptr(con0("GByteArray"));
  if (const auto* h = t.as<TGHash>()) {
    TypeRep k = foreignType(cg, *h->keyType);
    TypeRep v = foreignType(cg, *h->valueType);
    return ptr(con("GHashTable", {std::move(k), std::move(v)}));
  }
  if (const auto* c = t.as<TGClosure>()) {
    // Answered here because the high-level mapping would draw a type variable for it.
    if (!c->closureType) return ptr(con("GClosure", {con0("()")}));
    return ptr(haskellType(cg, t));
  }
  const auto& n = t.as<TInterface>()->name;
  const API& api = boundAPI(cg, t, n);
  // An enumeration is passed as a number: signed when a member is negative.
  const auto number = [](const Enumeration& e) {
    // One negative member decides for the whole enumeration: values -1, 0, 1 give CInt, while 0,
    // 1, 2 or no members at all give CUInt.
    for (const auto& m : e.enumMembers)
      if (m.enumMemberValue < 0) return con0("CInt");
    return con0("CUInt");
  };
  // The branches are chosen at compile time, and an alternative added to the API variant fails the
  // assertion in the last one until it is given a place.
  return std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, APIEnum>) {
          return number(x.enumeration);
        } else if constexpr (std::is_same_v<X, APIFlags>) {
          return number(x.flags.enumeration);
        } else if constexpr (std::is_same_v<X, APICallback>) {
          // The same "C_" name tags a closure of this callback type in the high-level mapping, so
          // the two agree.
          return funptr(con0(callbackForeignName(cg, n)));
        } else {
          // A type is passed by pointer, and so is what names no type (a
          // constant or a function given as one), as its high-level type is
          // the named item's.
          static_assert(
              isAmong<X, APIObject, APIInterface, APIStruct, APIUnion, APIConst, APIFunction>);
          return ptr(con0(qualifiedAPI(cg, api, n)));
        }
      },
      api.v);
}

TypeRep isoHaskellType(CodeGen& cg, const Type& t) {
  if (const auto* c = t.as<TGClosure>(); c != nullptr && !c->closureType)
    return con("GClosure", {con0("()")});
  if (const auto* i = t.as<TInterface>()) {
    // A name that is not found is let through to the high-level mapping at the end, which does its
    // own lookup.
    const API* api = cg.findAPI(t);
    if (const auto* cb = api != nullptr ? api->as<APICallback>() : nullptr) {
      std::string name = qualifiedAPI(cg, *api, i->name);
      // One argument with a closure index or marked as user data is enough to select the variant,
      // whose name is built from the already qualified one.
      if (callableHasClosures(cb->callback.cbCallable))
        return con0(callbackHTypeWithClosures(name));
      return con0(name);
    }
  }
  return haskellType(cg, t);
}

}  // namespace corvane
