// What a generated wrapper lends C for the length of a call, argument by
// argument, and which of the reading's verdicts (KeepsFile.h) say that C
// keeps it past that: the rule the join with the C sources applies.
//
// The wrappers free the strings and arrays they made right after the call,
// keep structures and boxed values alive only until it returns (they
// touch them then), free the lists and hash tables they built, release a
// callback of scope "call" after the call and one of scope "async" after
// its first call, and free the cells they pass out and in-out values
// through. An object passed without its ownership is the wrapper's only
// while the call runs: C keeps it alive past that by a reference of its
// own, and the reading says where C stores one without (KeepsFile.h: a
// block kept raw, not through a reference). What C takes (full transfer),
// the caller's own pointers (an untyped one, a byte buffer whose length
// nothing gives), other reference-counted values (C takes a reference of
// what it keeps), handles to memory the binding never frees (a structure whose values own
// no memory: generators/DataTypes.h), notified and forever callbacks with
// their destroy notifiers, and the callbacks that throw (the caller's own
// function pointer goes to C) are lent nothing; nor are the elements of a
// container that are objects or such handles, only the container.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "ckeeps/KeepsFile.h"
#include "conversions/TypeMapping.h"
#include "generators/DataTypes.h"
#include "gir/Arg.h"
#include "gir/Callable.h"
#include "load/API.h"

namespace corvane::ckeeps {

enum class Lent {
  String,
  ValueArray,     // a C array of numbers or of structures held in place
  PointerArray,   // a C array of pointers to what the wrapper lends: strings, structures
  SharedArray,    // a C array of objects or handles
  GLibArray,      // a GArray, GPtrArray or GByteArray and its data
  List,           // a GList or GSList and its elements
  SharedList,     // a GList or GSList of objects or handles
  TakenElements,  // the elements of a container C takes without them
  HashTable,
  Record,  // a structure, union, boxed value, GValue or GError
  CallCallback,
  AsyncCallback,
  Cell,        // the cell of an out value, or of an in-out value C takes
  CellOfLent,  // the cell of an in-out value the wrapper lends
  // An object the wrapper holds a reference of only for the call: C that
  // stores its pointer without taking a reference of its own keeps
  // nothing alive.
  Object,
};

// The levels of a verdict that say C keeps what the wrapper lent. `block`:
// the memory the argument points to; `contents`: the pointers held in
// that memory (a list's data and links, an array's elements, a GArray's
// data). A function pointer that C keeps only until it calls it once
// (`once`) is kept no longer than a wrapper that releases it on its first
// call lends it. The elements of a container of objects or handles are no
// loan of the wrapper's: its contents count for nothing. (A list's
// contents are its later links too, which the wrapper frees; C that keeps
// them keeps the first link with them, whose block counts.)
struct LentRule {
  Lent kind;
  std::string_view name;
  bool block;
  bool contents;
  bool onceIsFine;
};

// One row per kind, in the enumeration's order. What a structure points to
// is most often no loan of the wrapper's (its buffer's or model's, or the
// caller's own values), but a value the wrapper releases after the call may
// free it with itself (a list's attributes): C that keeps a structure's
// contents is flagged, and the table of C facts decides whose they are, for
// one argument or for every value of a type.
inline constexpr std::array<LentRule, 15> kLentRules{{
    {Lent::String, "a string", true, false, false},
    {Lent::ValueArray, "an array of values", true, false, false},
    {Lent::PointerArray, "an array of pointers", true, true, false},
    {Lent::SharedArray, "an array of objects or handles", true, false, false},
    {Lent::GLibArray, "a GLib array", true, true, false},
    {Lent::List, "a list", true, true, false},
    {Lent::SharedList, "a list of objects or handles", true, false, false},
    {Lent::TakenElements, "the elements of a container C takes", false, true, false},
    {Lent::HashTable, "a hash table", true, false, false},
    {Lent::Record, "a structure", true, true, false},
    {Lent::CallCallback, "a call-scoped callback", true, false, false},
    {Lent::AsyncCallback, "an async-scoped callback", true, false, true},
    {Lent::Cell, "the cell of an out or in-out value", true, false, false},
    {Lent::CellOfLent, "the cell of a lent in-out value", true, true, false},
    {Lent::Object, "an object C takes no reference of", true, false, false},
}};

constexpr bool rulesInOrder() {
  for (std::size_t i = 0; i < kLentRules.size(); ++i)
    if (static_cast<std::size_t>(kLentRules[i].kind) != i) return false;
  return true;
}
static_assert(rulesInOrder(), "a kind's rule is found by its number");

inline const LentRule& ruleOf(Lent kind) {
  return kLentRules[static_cast<std::size_t>(kind)];
}

// Whether the verdict says C keeps, past the call, what the wrapper lent
// it as `kind`.
inline bool keepsLent(Lent kind, const ParamVerdict& v) {
  const LentRule& r = ruleOf(kind);
  if (v.kept == Level::None) return false;
  if (v.once && r.onceIsFine) return false;
  return v.kept == Level::Block ? r.block : r.contents;
}

// The item a type's name stands for; null when it is not loaded.
using TypeLookup = std::function<const API*(const Name&)>;

namespace lending {

inline bool isString(const Type& t) {
  const auto* b = t.as<TBasicType>();
  return b != nullptr && (b->basicType == BasicType::TUTF8 || b->basicType == BasicType::TFileName);
}

// Whether the elements of a container are pointers (not numbers, nor
// structures held in place, nor the caller's own untyped pointers).
inline bool pointerElement(const Type& element, bool byPointer, const TypeLookup& lookup) {
  if (isString(element)) return true;
  if (element.as<TBasicType>() != nullptr) return false;
  if (const auto* i = element.as<TInterface>()) {
    const API* api = lookup(i->name);
    if (api == nullptr) return false;
    if (api->as<APIObject>() != nullptr || api->as<APIInterface>() != nullptr) return true;
    if (api->as<APIStruct>() != nullptr || api->as<APIUnion>() != nullptr) return byPointer;
    return false;
  }
  if (element.as<TGValue>() != nullptr) return byPointer;
  return true;
}

// Whether the elements of a container are pointers to memory that the
// wrapper made or keeps alive for the call: not objects and other
// reference-counted values, nor handles to memory the binding never frees.
inline bool lentElement(const Type& element, bool byPointer, const TypeLookup& lookup) {
  if (!pointerElement(element, byPointer, lookup)) return false;
  if (element.as<TVariant>() != nullptr || element.as<TParamSpec>() != nullptr ||
      element.as<TGClosure>() != nullptr)
    return false;
  if (const auto* i = element.as<TInterface>()) {
    const API* api = lookup(i->name);
    return (api->as<APIStruct>() != nullptr || api->as<APIUnion>() != nullptr) &&
           !ownsNoMemory(*api);
  }
  return true;
}

// Of a container: `test` of its elements; true for a container whose
// elements the type does not give.
template <class Test>
bool elementsAre(const Type& t, const TypeLookup& lookup, Test&& test) {
  if (const auto* a = t.as<TCArray>()) return test(*a->elementType, a->elementsByPointer, lookup);
  if (const auto* a = t.as<TGArray>()) return test(*a->elementType, a->elementsByPointer, lookup);
  if (const auto* a = t.as<TPtrArray>()) return test(*a->elementType, true, lookup);
  if (const auto* l = t.as<TGList>()) return test(*l->elementType, true, lookup);
  if (const auto* l = t.as<TGSList>()) return test(*l->elementType, true, lookup);
  return t.as<TGHash>() != nullptr;
}

inline std::optional<Lent> callbackKind(const Arg& a, const Callback& cb) {
  // The caller's own function pointer: nothing of the wrapper's to release.
  if (cb.cbCallable.callableThrows) return std::nullopt;
  if (a.argScope == Scope::ScopeTypeCall) return Lent::CallCallback;
  if (a.argScope == Scope::ScopeTypeAsync) return Lent::AsyncCallback;
  return std::nullopt;
}

inline std::optional<Lent> containerKind(const Arg& a, const TypeLookup& lookup) {
  const Type& t = a.argType;
  const bool pointers = elementsAre(t, lookup, pointerElement);
  const bool lent = elementsAre(t, lookup, lentElement);
  if (a.transfer == Transfer::TransferEverything) return std::nullopt;
  if (a.transfer == Transfer::TransferContainer)
    return lent ? std::optional(Lent::TakenElements) : std::nullopt;
  if (t.as<TCArray>() != nullptr)
    return lent ? Lent::PointerArray : pointers ? Lent::SharedArray : Lent::ValueArray;
  if (t.as<TGHash>() != nullptr) return Lent::HashTable;
  if (t.as<TGList>() != nullptr || t.as<TGSList>() != nullptr)
    return lent ? Lent::List : Lent::SharedList;
  return Lent::GLibArray;
}

// The kind of an argument passed in.
inline std::optional<Lent> inKind(const Arg& a, const TypeLookup& lookup) {
  const Type& t = a.argType;
  if (const auto* array = t.as<TCArray>(); array != nullptr && isUnmeasuredByteBuffer(*array))
    return std::nullopt;
  if (t.as<TCArray>() != nullptr || t.as<TGArray>() != nullptr || t.as<TPtrArray>() != nullptr ||
      t.as<TByteArray>() != nullptr || t.as<TGList>() != nullptr || t.as<TGSList>() != nullptr ||
      t.as<TGHash>() != nullptr)
    return containerKind(a, lookup);
  if (const auto* i = t.as<TInterface>()) {
    const API* api = lookup(i->name);
    if (api == nullptr) return std::nullopt;
    if (const auto* cb = api->as<APICallback>()) return callbackKind(a, cb->callback);
    if ((api->as<APIObject>() != nullptr || api->as<APIInterface>() != nullptr) &&
        a.transfer == Transfer::TransferNothing && a.direction == Direction::DirectionIn)
      return Lent::Object;
    const bool record = api->as<APIStruct>() != nullptr || api->as<APIUnion>() != nullptr;
    if (record && a.transfer != Transfer::TransferEverything && !ownsNoMemory(*api))
      return Lent::Record;
    return std::nullopt;
  }
  if (a.transfer == Transfer::TransferEverything) return std::nullopt;
  if (isString(t)) return Lent::String;
  if (t.as<TGValue>() != nullptr || t.as<TError>() != nullptr) return Lent::Record;
  return std::nullopt;
}

}  // namespace lending

// What the wrapper lends C through the argument `i` of the callable as the
// wrapper binds it (a method's closure and destroy positions count its
// instance), none when nothing.
inline std::optional<Lent> lentKind(const Callable& c, std::size_t i, const TypeLookup& lookup) {
  const Arg& a = c.args[i];
  if (a.argCallbackUserData) return std::nullopt;
  // A destroy notifier is one of the run-time library's functions, or none.
  for (const Arg& other : c.args)
    if (other.argDestroy == static_cast<std::int64_t>(i)) return std::nullopt;
  switch (a.direction) {
    case Direction::DirectionIn:
      return lending::inKind(a, lookup);
    case Direction::DirectionOut:
      // Caller-allocated memory becomes the caller's value, not a loan.
      if (a.argCallerAllocates) return std::nullopt;
      return Lent::Cell;
    case Direction::DirectionInout: {
      Arg in = a;
      in.direction = Direction::DirectionIn;
      const std::optional<Lent> value = lending::inKind(in, lookup);
      const bool memory = value && *value != Lent::CallCallback && *value != Lent::AsyncCallback &&
                          *value != Lent::Object;
      // C reads and rewrites in place what its C type points to with one
      // pointer (a structure, an array): that memory is the value itself.
      const std::string_view cType = a.argCType ? std::string_view(*a.argCType) : "**";
      if (std::count(cType.begin(), cType.end(), '*') < 2) return memory ? value : Lent::Cell;
      return memory ? Lent::CellOfLent : Lent::Cell;
    }
  }
  return std::nullopt;
}

// Whether what C leaves in the out argument `a` is copied by the wrapper
// and nothing of it kept: the wrapper converts the out values right after
// the call, before it frees what it lent (generators/callable/Entry.cpp),
// and a number, or a string or a C array of numbers or strings that stays
// C's (no transfer), becomes a Haskell value of its own. C that points it
// into memory the call was lent (`*endptr = nptr + n`) keeps nothing past
// the call by that. What the wrapper hands the caller as it is (a
// structure, an object, an untyped pointer) and what it frees after the
// copy (a string C gives) are no such copies.
inline bool copiedOut(const Arg& a, const TypeLookup& lookup) {
  if (a.direction != Direction::DirectionOut || a.argCallerAllocates) return false;
  const auto copied = [&](const Type& t) {
    if (const auto* b = t.as<TBasicType>()) {
      if (b->basicType == BasicType::TPtr) return false;
      return !lending::isString(t) || a.transfer == Transfer::TransferNothing;
    }
    if (const auto* i = t.as<TInterface>()) {
      const API* api = lookup(i->name);
      return api != nullptr && (api->as<APIEnum>() != nullptr || api->as<APIFlags>() != nullptr);
    }
    return false;
  };
  if (const auto* array = a.argType.as<TCArray>())
    return a.transfer == Transfer::TransferNothing && !isUnmeasuredByteBuffer(*array) &&
           array->elementType->as<TBasicType>() != nullptr && copied(*array->elementType);
  return copied(a.argType);
}

}  // namespace corvane::ckeeps
