// The roles of a callable's arguments, the caller-allocates rewrite and the
// high-level signature of its wrapper.
#include <algorithm>
#include <map>
#include <set>

#include "conversions/Conversions.h"
#include "generators/callable/CallableInternal.h"
#include "gir/Type.h"
#include "naming/TypeRep.h"

namespace corvane {

namespace callable {

namespace {

struct ArgLess {
  bool operator()(const Arg* a, const Arg* b) const { return *a < *b; }
};

const TCArray* lengthArray(const Type& t) {
  const auto* a = t.as<TCArray>();
  if (a == nullptr || a->zeroTerminated || a->fixedSize > -1 || a->lengthArg == -1) return nullptr;
  return a;
}

// Whether some array that is passed in takes its length from `length`.
bool lengthOfInputArray(const std::vector<std::pair<const Arg*, const Arg*>>& pairs,
                        const Arg& length) {
  for (const auto& [array, l] : pairs)
    if (*l == length && array->direction != Direction::DirectionOut) return true;
  return false;
}

std::string showPosition(const char* what, const Arg& a, std::int64_t position) {
  return std::string(what) + " position " + std::to_string(position) + " of argument “" +
         a.argCName + "” names no argument of the callable.";
}

// Whether a value of type `t` and C type `cType` is a structure or union
// passed by value: its own C type, without a pointer. A structure without a
// known size, or disguised, may stand for a pointer type.
bool passedByValue(const CodeGen& cg, const Type& t, const std::optional<std::string>& cType) {
  if (!cType) return false;
  const CTypeShape shape = cTypeShape(*cType);
  if (shape.pointers > 0) return false;
  const std::string& bare = shape.base;
  if (t.is<TGValue>()) return bare == "GValue";
  const API* api = cg.findAPI(t);
  const std::optional<InPlaceRecord> r = api != nullptr ? heldInPlace(*api) : std::nullopt;
  return r && r->held == HeldInPlace::Itself && r->size > 0 && *r->cType == bare;
}

// Whether the length argument `a`, marked as written by C, is a cell
// through which C reads the value too: its C type is a pointer.
bool lengthInCell(const Arg& a) {
  return a.direction != Direction::DirectionIn && a.argCType &&
         cTypeShape(*a.argCType).pointers > 0;
}

}  // namespace

bool containsArg(const ArgRefs& list, const Arg& arg) {
  for (const Arg* a : list)
    if (*a == arg) return true;
  return false;
}

std::vector<Arg> copyArgs(const ArgRefs& list) {
  std::vector<Arg> out;
  out.reserve(list.size());
  for (const Arg* a : list) out.push_back(*a);
  return out;
}

const Arg* argAt(const Callable& c, std::int64_t position) {
  if (position < 0 || position >= static_cast<std::int64_t>(c.args.size())) return nullptr;
  return &c.args[static_cast<std::size_t>(position)];
}

bool skipRetVal(const Callable& c) {
  if (c.skipReturn) return true;
  return c.callableThrows && c.returnType && *c.returnType == basic(BasicType::TBoolean);
}

std::vector<std::pair<const Arg*, const Arg*>> arrayLengthsMap(const Callable& c) {
  std::vector<std::pair<const Arg*, const Arg*>> pairs;
  for (auto it = c.args.rbegin(); it != c.args.rend(); ++it) {
    const TCArray* a = lengthArray(it->argType);
    if (a == nullptr) continue;
    if (const Arg* length = argAt(c, a->lengthArg)) pairs.emplace_back(&*it, length);
  }
  return pairs;
}

ArgRefs arrayLengths(const Callable& c) {
  ArgRefs lengths;
  for (const auto& [array, length] : arrayLengthsMap(c)) lengths.push_back(length);
  if (c.returnType) {
    const auto* a = c.returnType->as<TCArray>();
    if (a != nullptr && !a->zeroTerminated && a->fixedSize == -1 && a->lengthArg > -1) {
      if (const Arg* length = argAt(c, a->lengthArg)) lengths.push_back(length);
    }
  }
  return lengths;
}

HInArgs hInArgs(const Callable& c, ExposeClosures expose) {
  ArgRefs inArgs;
  for (const Arg& a : c.args)
    if (a.direction != Direction::DirectionOut) inArgs.push_back(&a);

  // An input length that only a returned array or an out-array uses gets
  // its value from no visible array: the caller passes it.
  const auto pairs = arrayLengthsMap(c);
  ArgRefs omitted;
  for (const Arg* l : arrayLengths(c)) {
    if (l->direction == Direction::DirectionIn && !lengthOfInputArray(pairs, *l)) continue;
    omitted.push_back(l);
  }
  if (expose == ExposeClosures::WithoutClosures) {
    for (const Arg* a : inArgs)
      if (const Arg* closure = argAt(c, a->argClosure)) omitted.push_back(closure);
    for (const Arg* a : inArgs)
      if (const Arg* destroy = argAt(c, a->argDestroy)) omitted.push_back(destroy);
    for (const Arg& a : c.args)
      if (a.argCallbackUserData) omitted.push_back(&a);
  }

  ArgRefs visible;
  for (const Arg* a : inArgs)
    if (!containsArg(omitted, *a)) visible.push_back(a);
  return {std::move(visible), std::move(omitted)};
}

ArgRefs hOutArgs(const Callable& c) {
  const ArgRefs lengths = arrayLengths(c);
  ArgRefs outs;
  for (const Arg& a : c.args)
    if (a.direction != Direction::DirectionIn && !containsArg(lengths, a)) outs.push_back(&a);
  return outs;
}

std::vector<SharedLength> markSharedLengths(
    const std::vector<std::pair<const Arg*, const Arg*>>& pairs) {
  std::map<const Arg*, const Arg*, ArgLess> owners;
  std::vector<SharedLength> out;
  out.reserve(pairs.size());
  for (const auto& [array, length] : pairs) {
    const auto it = owners.find(length);
    out.push_back({array, length, it == owners.end() ? nullptr : it->second});
    owners.insert_or_assign(length, array);
  }
  return out;
}

void checkPositions(const Callable& c) {
  corvane::checkPositionsRead(c);
  checkArrayLengthsApart(c);
  const auto size = static_cast<std::int64_t>(c.args.size());
  const auto valid = [&](std::int64_t p) { return p == -1 || (p >= 0 && p < size); };
  for (const Arg& a : c.args) {
    if (!valid(a.argClosure)) badIntroError(showPosition("Closure", a, a.argClosure));
    if (!valid(a.argDestroy)) badIntroError(showPosition("Destroy", a, a.argDestroy));
    if (const auto* t = a.argType.as<TCArray>(); t != nullptr && !valid(t->lengthArg))
      badIntroError(showPosition("Length", a, t->lengthArg));
  }
  if (c.returnType) {
    if (const auto* t = c.returnType->as<TCArray>(); t != nullptr && !valid(t->lengthArg))
      badIntroError("Length position " + std::to_string(t->lengthArg) +
                    " of the return value names no argument of the callable.");
  }
}

void checkReturnedCallback(const CodeGen& cg, const Callable& c) {
  if (!c.returnType || skipRetVal(c)) return;
  const API* api = cg.findAPI(*c.returnType);
  const auto* cb = api != nullptr ? api->as<APICallback>() : nullptr;
  if (cb == nullptr || !callableHasClosures(cb->callback.cbCallable)) return;
  const Name& n = c.returnType->as<TInterface>()->name;
  notImplementedError("The return value is a function of the callback type " + n.namespace_ + "." +
                      n.name + ", which takes user data that nothing gives it.");
}

void checkUserDataPositions(CodeGen& cg, const Callable& c) {
  for (std::size_t i = 0; i < c.args.size(); ++i) {
    const Arg& a = c.args[i];
    if (a.argClosure < 0 || a.argClosure >= static_cast<std::int64_t>(c.args.size())) continue;
    const std::string subject = "The closure position of the argument “" + a.argCName + "”";
    if (a.argClosure == static_cast<std::int64_t>(i))
      badIntroError(subject + " is its own: it names no user data.");
    // The wrapper binds the user data to a null or cast function pointer,
    // a data pointer that only an argument of a pointer type can take.
    const Arg& data = c.args[static_cast<std::size_t>(a.argClosure)];
    if (typeConName(foreignType(cg, data.argType)) != "Ptr")
      badIntroError(subject + " names the argument “" + data.argCName +
                    "”, which is no pointer to user data.");
  }
}

void checkNothingByValue(const CodeGen& cg, const Callable& c) {
  // A foreign import passes and returns structures through pointers only.
  for (const Arg& a : c.args) {
    if (passedByValue(cg, a.argType, a.argCType))
      notImplementedError("Argument “" + a.argCName + "” of C type “" + *a.argCType +
                          "” is a structure passed by value, which a foreign call cannot pass.");
  }
  if (c.returnType && passedByValue(cg, *c.returnType, c.returnCType))
    notImplementedError("The return value of C type “" + *c.returnCType +
                        "” is a structure returned by value, which a foreign call cannot take.");
}

void checkNoRoomOutlivesTheCall(const Callable& c) {
  const bool async = std::any_of(c.args.begin(), c.args.end(),
                                 [](const Arg& a) { return a.argScope == Scope::ScopeTypeAsync; });
  if (!async) return;
  for (const Arg& a : c.args) {
    if (a.argCallerAllocates && a.direction != Direction::DirectionIn)
      notImplementedError("C fills the caller-allocated argument “" + a.argCName +
                          "” when the asynchronous call completes, after the wrapper has freed "
                          "it.");
  }
}

ArgInterfaces inArgInterfaces(CodeGen& cg, const ArgRefs& args, ExposeClosures expose) {
  cg.resetTypeVariableScope();
  ArgInterfaces out;
  for (const Arg* a : args) {
    ArgumentType at = argumentType(cg, a->argType, expose);
    if (wrapMaybe(cg, *a)) at.type = "Maybe (" + at.type + ")";
    out.types.push_back(std::move(at.type));
    for (std::string& constraint : at.constraints) out.constraints.push_back(std::move(constraint));
  }
  return out;
}

}  // namespace callable

namespace {

// What of an array type among `t` and the types it holds the GIR does not
// write as a decimal number, if anything: its length position or its fixed
// size.
const char* unreadArrayNumber(const Type& t) {
  if (const auto* a = t.as<TCArray>()) {
    if (a->lengthArg == kUnreadPosition) return "length position";
    if (a->fixedSize == kUnreadPosition) return "fixed size";
    return unreadArrayNumber(*a->elementType);
  }
  if (const auto* a = t.as<TGArray>()) return unreadArrayNumber(*a->elementType);
  if (const auto* a = t.as<TPtrArray>()) return unreadArrayNumber(*a->elementType);
  if (const auto* l = t.as<TGList>()) return unreadArrayNumber(*l->elementType);
  if (const auto* l = t.as<TGSList>()) return unreadArrayNumber(*l->elementType);
  if (const auto* h = t.as<TGHash>()) {
    if (const char* k = unreadArrayNumber(*h->keyType)) return k;
    return unreadArrayNumber(*h->valueType);
  }
  return nullptr;
}

}  // namespace

void checkPositionsRead(const Callable& c) {
  for (const Arg& a : c.args) {
    const std::string of = " of the argument “" + a.argCName + "” is no decimal number.";
    if (a.argClosure == kUnreadPosition) badIntroError("The closure position" + of);
    if (a.argDestroy == kUnreadPosition) badIntroError("The destroy position" + of);
    if (const char* what = unreadArrayNumber(a.argType))
      badIntroError(std::string("The ") + what + " of the array" + of);
  }
  if (c.returnType) {
    if (const char* what = unreadArrayNumber(*c.returnType))
      badIntroError(std::string("The ") + what +
                    " of the array of the return value is no "
                    "decimal number.");
  }
}

using namespace callable;

namespace {

// Whether C reaches a value of type `t` of an out or in-out argument
// through the one pointer the caller passes, when the C type is no deeper
// than the foreign type: a structure or union held by value, a GValue, a
// GByteArray (which C fills), or a C array with a length that C rewrites in
// place. Memory C is handed that way can only be the caller's.
bool heldByCaller(const CodeGen& cg, const Arg& a) {
  const Type& t = a.argType;
  if (t.is<TGValue>() || t.is<TByteArray>()) return true;
  if (const auto* array = t.as<TCArray>())
    return a.direction == Direction::DirectionInout && !array->zeroTerminated &&
           array->lengthArg > -1;
  const API* api = cg.findAPI(t);
  const std::optional<InPlaceRecord> r = api != nullptr ? heldInPlace(*api) : std::nullopt;
  return r && r->held == HeldInPlace::Itself && r->size > 0;
}

// How many pointers deeper the C type of `a` is than its foreign type, if
// both are known.
std::optional<int> depthBeyondForeign(CodeGen& cg, const Arg& a) {
  if (!a.argCType) return std::nullopt;
  const std::optional<int> c = cTypePointerDepth(cg, *a.argCType);
  if (!c) return std::nullopt;
  std::optional<int> written;
  // A type that cannot be mapped is refused where it is written.
  const bool failed =
      cg.errorOf([&] { written = foreignPointerDepth(foreignType(cg, a.argType)); }).has_value();
  if (failed || !written) return std::nullopt;
  return *c - *written;
}

// Whether another argument of `c` is named as the room of `a`'s memory (its
// name followed by "_len", "_length" or "_size", or "n_" before it): then
// the scalar C writes through `a` is a buffer that the annotations do not
// describe, and one cell would be too small for it.
bool roomGivenApart(const Callable& c, const Arg& a) {
  const std::string& n = a.argCName;
  for (const Arg& b : c.args) {
    const std::string& m = b.argCName;
    if (m == n + "_len" || m == n + "_length" || m == n + "_size" || m == "n_" + n) return true;
  }
  return false;
}

}  // namespace

namespace {

// `readCallerMemory`'s callable, made only when it differs from `callable`.
std::optional<Callable> readCallerMemoryChanged(CodeGen& cg, const Callable& callable) {
  std::optional<Callable> out;
  for (std::size_t i = 0; i < callable.args.size(); ++i) {
    const Arg& a = callable.args[i];
    if (a.direction == Direction::DirectionIn) continue;
    std::optional<bool> callerAllocates;
    if (!a.argCallerAllocates && heldByCaller(cg, a) && depthBeyondForeign(cg, a) == 0) {
      callerAllocates = true;
    } else if (a.argCallerAllocates && a.direction == Direction::DirectionOut &&
               !a.argType.is<TCArray>() && !roomGivenApart(callable, a) &&
               depthBeyondForeign(cg, a) == 1) {
      // A scalar the caller provides the room of is an out cell like any
      // other, which the wrapper allocates and C writes through.
      callerAllocates = false;
    }
    if (!callerAllocates) continue;
    if (!out) out = callable;
    out->args[i].argCallerAllocates = *callerAllocates;
  }
  return out;
}

}  // namespace

Callable readCallerMemory(CodeGen& cg, const Callable& callable) {
  std::optional<Callable> out = readCallerMemoryChanged(cg, callable);
  return out ? std::move(*out) : callable;
}

std::optional<Callable> fixupCallerAllocatesChanged(CodeGen& cg, const Callable& declared) {
  std::optional<Callable> read = readCallerMemoryChanged(cg, declared);
  const Callable& callable = read ? *read : declared;
  std::map<const Arg*, const Arg*, ArgLess> owners;
  for (const auto& [array, length] : arrayLengthsMap(callable))
    owners.insert_or_assign(length, array);

  // Most callables are bound as they are read: the copy that changes is
  // made at the first change.
  std::optional<Callable> out;
  for (std::size_t i = 0; i < callable.args.size(); ++i) {
    const Arg& p = callable.args[i];
    if (const auto* a = p.argType.as<TCArray>();
        a != nullptr && a->lengthArg > -1 && p.argCallerAllocates) {
      if (!out) out = callable;
      out->args[i].direction = Direction::DirectionInout;
      out->args[i].transfer = Transfer::TransferEverything;
    }
    // The length of an array the caller allocates tells C how much room
    // there is: by value, or in a cell through which C also gives back how
    // many elements it filled, where the C type is a pointer.
    const Arg& q = out ? out->args[i] : p;
    if (const auto it = owners.find(&q); it != owners.end() && it->second->argCallerAllocates) {
      const Direction d = lengthInCell(p) ? Direction::DirectionInout : Direction::DirectionIn;
      if (!out) out = callable;
      out->args[i].direction = d;
    }
  }
  if (out) return out;
  return read;
}

Callable fixupCallerAllocates(CodeGen& cg, const Callable& declared) {
  std::optional<Callable> changed = fixupCallerAllocatesChanged(cg, declared);
  return changed ? std::move(*changed) : declared;
}

std::pair<std::vector<Arg>, std::vector<Arg>> callableHInArgs(const Callable& callable,
                                                              ExposeClosures expose) {
  const HInArgs in = hInArgs(callable, expose);
  return {copyArgs(in.visible), copyArgs(in.omitted)};
}

std::vector<Arg> callableHOutArgs(const Callable& callable) {
  return copyArgs(hOutArgs(callable));
}

bool wrapMaybe(CodeGen& cg, const Arg& arg) {
  return arg.mayBeNull && typeIsNullable(cg, arg.argType);
}

TypeRep hOutType(CodeGen& cg, const Callable& callable, const std::vector<Arg>& outs) {
  ArgRefs refs;
  refs.reserve(outs.size());
  for (const Arg& a : outs) refs.push_back(&a);
  return outType(cg, callable, refs);
}

TypeRep callable::outType(CodeGen& cg, const Callable& callable, const ArgRefs& outs) {
  const bool skip = skipRetVal(callable);
  TypeRep base = !callable.returnType || skip ? con0("()") : haskellType(cg, *callable.returnType);
  std::vector<TypeRep> outTypes;
  outTypes.reserve(outs.size());
  for (const Arg* a : outs) {
    const bool nullable = a->mayBeNull && typeIsNullable(cg, a->argType);
    TypeRep t = haskellType(cg, a->argType);
    outTypes.push_back(nullable ? maybeT(std::move(t)) : std::move(t));
  }
  const bool returnNullable = callable.returnType && typeIsNullable(cg, *callable.returnType);
  TypeRep result =
      callable.returnMayBeNull && !skip && returnNullable ? maybeT(std::move(base)) : base;
  if (outTypes.empty()) return result;
  if (typeShow(result) == "()") return con("(,)", std::move(outTypes));
  outTypes.insert(outTypes.begin(), std::move(result));
  return con("(,)", std::move(outTypes));
}

void checkArrayLengthsApart(const Callable& c) {
  for (std::size_t i = 0; i < c.args.size(); ++i) {
    const Arg& a = c.args[i];
    if (const auto* t = a.argType.as<TCArray>();
        t != nullptr && t->lengthArg == static_cast<std::int64_t>(i))
      badIntroError("The length of the array “" + a.argCName + "” is given by the array itself.");
  }
}

void checkCallbackTypeBound(CodeGen& cg, const Type& t, const std::string& what) {
  // A closure of a named callback type refers to that type's C type.
  if (const auto* c = t.as<TGClosure>(); c != nullptr && c->closureType) {
    checkCallbackTypeBound(cg, **c->closureType, what);
    return;
  }
  const API* api = cg.findAPI(t);
  const auto* cb = api != nullptr ? api->as<APICallback>() : nullptr;
  if (cb == nullptr) return;
  const Name& n = t.as<TInterface>()->name;
  const std::string subject = "The callback type " + n.namespace_ + "." + n.name + " of " + what;
  // The driver decides the fate of every callback type, the included
  // namespaces' too, and says why one is not written.
  if (const CGError* e = cg.fates().unwrittenItem(n)) throw unwrittenReferenceError(subject, *e);
}

void checkCallbackTypesBound(CodeGen& cg, const Callable& c) {
  for (const Arg& a : c.args)
    checkCallbackTypeBound(cg, a.argType, "argument “" + a.argCName + "”");
  if (c.returnType) checkCallbackTypeBound(cg, *c.returnType, "the return value");
}

void checkTypeLoaded(const CodeGen& cg, const Type& t) {
  if (const Name* n = unloadedName(cg, t))
    badIntroError("couldn't find API description for " + n->namespace_ + "." + n->name);
}

void checkTypesLoaded(const CodeGen& cg, const Callable& c) {
  for (const Arg& a : c.args) checkTypeLoaded(cg, a.argType);
  if (c.returnType) checkTypeLoaded(cg, *c.returnType);
}

Signature callableSignature(CodeGen& cg, const Callable& callable, const ForeignSymbol& symbol,
                            ExposeClosures expose) {
  const auto* dynamic = std::get_if<DynamicForeignSymbol>(&symbol);
  const HInArgs in = hInArgs(callable, dynamic != nullptr ? ExposeClosures::WithClosures
                                                          : ExposeClosures::WithoutClosures);
  ArgInterfaces interfaces = inArgInterfaces(cg, in.visible, expose);
  const TypeRep result = outType(cg, callable, hOutArgs(callable));

  Signature s{{"MonadIO m"}, {}, typeShow(con("m", {result}))};
  for (std::string& c : interfaces.constraints) s.signatureConstraints.push_back(std::move(c));
  if (dynamic != nullptr)
    s.signatureArgTypes.emplace_back(nullptr, "FunPtr " + dynamic->wrapper.dynamicType);
  const std::size_t n = std::min(in.visible.size(), interfaces.types.size());
  s.signatureArgTypes.reserve(s.signatureArgTypes.size() + n);
  for (std::size_t i = 0; i < n; ++i)
    s.signatureArgTypes.emplace_back(in.visible[i], std::move(interfaces.types[i]));
  return s;
}

}  // namespace corvane
