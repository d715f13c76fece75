// The vocabulary of the introspection model: qualified names, alias keys,
// ownership transfer, scalar C kinds and type expressions.
#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "base/Show.h"
#include "base/Sum.h"

namespace corvane {

// An immutable, shared box for recursive members. Copies share the value;
// equality and order look through the box.
template <class T>
class Box {
 public:
  Box(T value) : p_(std::make_shared<const T>(std::move(value))) {}  // NOLINT(implicit)
  const T& operator*() const { return *p_; }
  const T* operator->() const { return p_.get(); }
  const T& get() const { return *p_; }
  friend bool operator==(const Box& a, const Box& b) { return a.p_ == b.p_ || *a.p_ == *b.p_; }
  friend std::strong_ordering operator<=>(const Box& a, const Box& b) {
    if (a.p_ == b.p_) return std::strong_ordering::equal;
    return *a.p_ <=> *b.p_;
  }
  friend void showsPrec(Printer& p, int d, const Box& b) { p.show(d, *b.p_); }

 private:
  std::shared_ptr<const T> p_;
};

// The qualified name of an introspected entity. The key of every map of
// introspected items; ordered by namespace, then name, byte-wise.
struct Name {
  std::string namespace_;
  std::string name;

  friend bool operator==(const Name&, const Name&) = default;
  friend std::strong_ordering operator<=>(const Name&, const Name&) = default;
};
void showsPrec(Printer& p, int d, const Name& n);

// The key of the alias table: a name that a GIR "alias" element declares.
struct Alias {
  Name name;
  friend bool operator==(const Alias&, const Alias&) = default;
  friend std::strong_ordering operator<=>(const Alias&, const Alias&) = default;
};
void showsPrec(Printer& p, int d, const Alias& a);

enum class Transfer { TransferNothing, TransferContainer, TransferEverything };
void showsPrec(Printer& p, int d, Transfer t);

enum class BasicType {
  TBoolean,
  TInt,
  TUInt,
  TLong,
  TULong,
  TInt8,
  TUInt8,
  TInt16,
  TUInt16,
  TInt32,
  TUInt32,
  TInt64,
  TUInt64,
  TFloat,
  TDouble,
  TUniChar,
  TGType,
  TUTF8,
  TFileName,
  TPtr,
  TIntPtr,
  TUIntPtr,
  TShort,
  TUShort,
  TSize,
  TSSize,
  Ttime_t,
  Toff_t,
  Tdev_t,
  Tgid_t,
  Tpid_t,
  Tsocklen_t,
  Tuid_t,
};
std::string_view basicTypeName(BasicType t);
void showsPrec(Printer& p, int d, BasicType t);

struct Type;

struct TBasicType {
  BasicType basicType;
  // A boolean whose C type is C's own one-byte bool, not gboolean's int.
  // The same GIR type either way, so it takes no part in comparisons.
  bool cBool = false;
  friend bool operator==(const TBasicType& a, const TBasicType& b) {
    return a.basicType == b.basicType;
  }
  friend std::strong_ordering operator<=>(const TBasicType& a, const TBasicType& b) {
    return a.basicType <=> b.basicType;
  }
};
#define CORVANE_EMPTY_ALTERNATIVE(X)                                       \
  struct X {                                                               \
    friend bool operator==(const X&, const X&) = default;                  \
    friend std::strong_ordering operator<=>(const X&, const X&) = default; \
  };
CORVANE_EMPTY_ALTERNATIVE(TError)
CORVANE_EMPTY_ALTERNATIVE(TVariant)
CORVANE_EMPTY_ALTERNATIVE(TGValue)
CORVANE_EMPTY_ALTERNATIVE(TParamSpec)
CORVANE_EMPTY_ALTERNATIVE(TByteArray)
#undef CORVANE_EMPTY_ALTERNATIVE

// The storage of an array's elements matters for structures and unions
// only: C holds them either one after another in the array or as pointers
// to values elsewhere. The GIR says so only through C types, so the flag is
// set by the readers that see them. It is no part of the type itself: the
// printed form, equality and order leave it out, so that the type of a
// property and that of its getter's result stay the same type.
// A position (of a closure, a destroy notifier or an array's length) or an
// array's fixed size that the GIR writes other than as an optionally signed
// run of decimal digits ("0x1", " 2"). g-ir-compiler reads such text in base
// 10 as far as it goes ("0x1" as 0: the position of another argument, or an
// empty array); the readers keep this value instead, and whatever uses it is
// refused.
inline constexpr std::int64_t kUnreadPosition = std::numeric_limits<std::int64_t>::min();

struct TCArray {
  bool zeroTerminated;
  std::int64_t fixedSize;  // -1: no fixed size
  std::int64_t lengthArg;  // -1: no argument carries the length
  Box<Type> elementType;
  // The array's C type has one more pointer than its elements' values: the
  // elements are pointers.
  bool elementsByPointer = false;
  // The C type of one element where the array's C type shows its elements
  // stored inline (one pointer, to the first of them), without qualifiers:
  // "GOptionEntry" for "const GOptionEntry*". Empty otherwise.
  std::string inlineElementCType{};
  friend bool operator==(const TCArray& a, const TCArray& b) {
    return a.zeroTerminated == b.zeroTerminated && a.fixedSize == b.fixedSize &&
           a.lengthArg == b.lengthArg && a.elementType == b.elementType;
  }
  friend std::strong_ordering operator<=>(const TCArray& a, const TCArray& b) {
    if (auto c = a.zeroTerminated <=> b.zeroTerminated; c != 0) return c;
    if (auto c = a.fixedSize <=> b.fixedSize; c != 0) return c;
    if (auto c = a.lengthArg <=> b.lengthArg; c != 0) return c;
    return a.elementType <=> b.elementType;
  }
};
struct TGArray {
  Box<Type> elementType;
  // The element's C type is a pointer; a GArray otherwise holds the values.
  bool elementsByPointer = false;
  friend bool operator==(const TGArray& a, const TGArray& b) {
    return a.elementType == b.elementType;
  }
  friend std::strong_ordering operator<=>(const TGArray& a, const TGArray& b) {
    return a.elementType <=> b.elementType;
  }
};
struct TPtrArray {
  Box<Type> elementType;
  friend bool operator==(const TPtrArray&, const TPtrArray&) = default;
  friend std::strong_ordering operator<=>(const TPtrArray&, const TPtrArray&) = default;
};
struct TGList {
  Box<Type> elementType;
  friend bool operator==(const TGList&, const TGList&) = default;
  friend std::strong_ordering operator<=>(const TGList&, const TGList&) = default;
};
struct TGSList {
  Box<Type> elementType;
  friend bool operator==(const TGSList&, const TGSList&) = default;
  friend std::strong_ordering operator<=>(const TGSList&, const TGSList&) = default;
};
struct TGHash {
  Box<Type> keyType;
  Box<Type> valueType;
  friend bool operator==(const TGHash&, const TGHash&) = default;
  friend std::strong_ordering operator<=>(const TGHash&, const TGHash&) = default;
};
struct TGClosure {
  std::optional<Box<Type>> closureType;
  friend bool operator==(const TGClosure&, const TGClosure&) = default;
  friend std::strong_ordering operator<=>(const TGClosure&, const TGClosure&) = default;
};
struct TInterface {
  Name name;
  friend bool operator==(const TInterface&, const TInterface&) = default;
  friend std::strong_ordering operator<=>(const TInterface&, const TInterface&) = default;
};

// A GIR type expression. The alternatives are in the model's order, which
// is also the first key of the order on types.
struct Type : Sum<TBasicType, TError, TVariant, TGValue, TParamSpec, TCArray, TGArray, TPtrArray,
                  TByteArray, TGList, TGSList, TGHash, TGClosure, TInterface> {
  using Sum::Sum;
  friend bool operator==(const Type&, const Type&) = default;
  friend std::strong_ordering operator<=>(const Type& a, const Type& b) { return a.v <=> b.v; }
};
void showsPrec(Printer& p, int d, const Type& t);

// Shorthands used throughout the code and the tests.
inline Type basic(BasicType b) {
  return TBasicType{b};
}
inline Type interfaceType(std::string ns, std::string name) {
  return TInterface{Name{std::move(ns), std::move(name)}};
}

}  // namespace corvane
