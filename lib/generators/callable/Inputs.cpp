// The steps of the wrapper body before the C call: array lengths computed
// from the arrays the user passes, the conversion of every argument to its
// C form (callbacks made into function pointers, storage for out-values),
// and the user-data and destroy-notifier arguments of callbacks.
#include "base/Show.h"
#include "base/Util.h"
#include "conversions/Conversions.h"
#include "conversions/ModuleHelpers.h"
#include "conversions/TypePredicates.h"
#include "generators/callable/CallableInternal.h"
#include "gir/Type.h"
#include "gir/TypeNames.h"
#include "naming/SymbolNaming.h"
#include "naming/TypeRep.h"

namespace corvane::callable {

namespace {

std::string maybeName(const std::string& x) {
  return "maybe" + ucFirst(x);
}
std::string innerName(const std::string& x) {
  return "j" + ucFirst(x);
}

std::string marshalCallArg(CodeGen& cg, LocalNames& locals, const Arg& a, const Arg& declared,
                           const ArgRefs& omitted, int exposeNumber, std::string* inoutInput,
                           std::string* kept) {
  const Callback* cb = argCallback(cg, a);
  if (cb != nullptr && a.direction != Direction::DirectionIn)
    notImplementedError("Only callbacks with DirectionIn are supported");
  switch (a.direction) {
    case Direction::DirectionIn:
      if (containsArg(omitted, a)) return escapedArgName(a);
      // A throwing callback is passed as the caller's own C function.
      if (cb != nullptr && cb->cbCallable.callableThrows) return escapedArgName(a);
      if (cb != nullptr) return prepareInCallback(cg, locals, a, *cb, exposeNumber);
      return marshalInArg(cg, locals, a, kept);
    case Direction::DirectionOut:
      return allocOutArg(cg, locals, a);
    case Direction::DirectionInout:
      return marshalInoutArg(cg, locals, a, declared, inoutInput, kept);
  }
  return escapedArgName(a);
}

}  // namespace

CallerElements callerElements(const CodeGen& cg, const Type& array) {
  const std::optional<Type> e = elementType(array);
  if (!e) return CallerElements::Plain;
  if (e->is<TGValue>()) return CallerElements::Values;
  if (e->is<TBasicType>()) return basicFreeFn(*e) ? CallerElements::Owning : CallerElements::Plain;
  if (!e->is<TInterface>()) return CallerElements::Owning;
  const API* api = cg.findAPI(*e);
  if (api != nullptr && (api->is<APIEnum>() || api->is<APIFlags>())) return CallerElements::Plain;
  if (inlineElements(cg, array))
    return copiedByBytes(cg, *e) ? CallerElements::Plain : CallerElements::Owning;
  return CallerElements::Owning;
}

Transfer conversionTransfer(const CodeGen& cg, const Arg& a, Transfer declared) {
  if (a.argCallerAllocates && a.argType.is<TCArray>() &&
      a.transfer == Transfer::TransferEverything && declared != Transfer::TransferEverything) {
    const auto r = inlineElements(cg, a.argType);
    if ((r && r->boxed) || callerElements(cg, a.argType) == CallerElements::Owning)
      return Transfer::TransferContainer;
  }
  return a.transfer;
}

const Callback* argCallback(const CodeGen& cg, const Arg& a) {
  const API* api = cg.findAPI(a.argType);
  const auto* cb = api != nullptr ? api->as<APICallback>() : nullptr;
  return cb != nullptr ? &cb->callback : nullptr;
}

bool passesCallbackUnconverted(const CodeGen& cg, const Arg& a) {
  if (a.direction != Direction::DirectionIn) return false;
  const Callback* cb = argCallback(cg, a);
  return cb != nullptr && cb->cbCallable.callableThrows;
}

void bindInArrayLengths(CodeGen& cg, LocalNames& locals, const Name& name, const ArgRefs& visible,
                        const std::vector<SharedLength>& triples) {
  for (const SharedLength& t : triples) {
    if (!containsArg(visible, *t.array)) continue;
    const bool optional = wrapMaybe(cg, *t.array);
    const std::string array = escapedArgName(*t.array);
    const std::string length = escapedArgName(*t.length);
    // The first array gives the length argument its value; a later one's
    // length is a local, compared with it.
    const std::string bound =
        t.previous != nullptr ? locals.fresh(array + "_expected_length_") : length;
    if (!optional) {
      cg.line("let " + bound + " = " + computeArrayLength(array, t.array->argType));
    } else {
      cg.line("let " + bound + " = case " + array + " of");
      cg.indent([&] {
        cg.indent([&] {
          cg.line("Nothing -> 0");
          locals.scoped([&] {
            const std::string inner = locals.fresh(innerName(array));
            cg.line("Just " + inner + " -> " + computeArrayLength(inner, t.array->argType));
          });
        });
      });
    }
    if (t.previous == nullptr) continue;
    cg.line("when (" + bound + " /= " + length + ") $");
    cg.indent([&] {
      cg.line("error " +
              quoteText(name.namespace_ + "." + lowerName(name) + " : length of '" + array +
                        "' does not agree with that of '" + escapedArgName(*t.previous) + "'."));
    });
  }
}

void checkFixedSizes(CodeGen& cg, LocalNames& locals, const Name& name, const ArgRefs& visible) {
  for (const Arg* a : visible) {
    const auto* array = a->argType.as<TCArray>();
    if (array == nullptr || array->zeroTerminated || array->fixedSize < 0) continue;
    const std::string x = escapedArgName(*a);
    const std::string size = std::to_string(array->fixedSize);
    const auto* b = array->elementType->as<TBasicType>();
    const char* length =
        b != nullptr && b->basicType == BasicType::TUInt8 ? "B.length " : "P.length ";
    const std::string given = locals.fresh(x + "_given_length_");
    if (!wrapMaybe(cg, *a)) {
      cg.line("let " + given + " = " + length + x);
    } else {
      // C is given NULL for an absent array, which has no length to check.
      cg.line("let " + given + " = case " + x + " of");
      cg.indent([&] {
        cg.indent([&] {
          cg.line("Nothing -> " + size);
          locals.scoped([&] {
            const std::string inner = locals.fresh(innerName(x));
            cg.line("Just " + inner + " -> " + length + inner);
          });
        });
      });
    }
    cg.line("when (" + given + " /= " + size + ") $");
    cg.indent([&] {
      cg.line("error (" +
              quoteText(name.namespace_ + "." + lowerName(name) + " : length of '" + x + "' is ") +
              " P.++ P.show " + given + " P.++ " + quoteText(", but it must be " + size + ".") +
              ")");
    });
  }
}

PreparedArgs marshalCallArgs(CodeGen& cg, LocalNames& locals, const Callable& c,
                             const Callable& declared, const ArgRefs& omitted, int exposeNumber,
                             const ArgRefs& later) {
  PreparedArgs prepared;
  prepared.names.reserve(c.args.size());
  for (const Arg& a : c.args) {
    if (!later.empty() && containsArg(later, a)) {
      prepared.names.push_back(escapedArgName(a));
      continue;
    }
    std::string input;
    std::string kept;
    prepared.names.push_back(marshalCallArg(cg, locals, a, declaredArg(c, declared, a), omitted,
                                            exposeNumber, &input, &kept));
    if (!input.empty()) prepared.inoutInputs.emplace(escapedArgName(a), std::move(input));
    if (!kept.empty()) prepared.keptElements.emplace(escapedArgName(a), std::move(kept));
  }
  return prepared;
}

std::string marshalInArg(CodeGen& cg, LocalNames& locals, const Arg& a, std::string* kept,
                         std::optional<Transfer> given) {
  const std::string x = escapedArgName(a);
  const Transfer transfer = given ? *given : conversionTransfer(cg, a);
  std::optional<KeptElementsPacking> keep;
  if (kept != nullptr && transfer == Transfer::TransferContainer)
    keep = hToFKeepingElements(cg, a.argType);
  if (!wrapMaybe(cg, a)) {
    if (!keep) return convert(cg, locals, x, [&] { return hToFLent(cg, a.argType, transfer); });
    *kept = genConversion(cg, locals, x, keep->elements);
    return genConversion(cg, locals, *kept, keep->pack);
  }
  // The list would live inside the branch that converts a given value.
  if (keep)
    notImplementedError("C takes the optional container “" + a.argCName +
                        "” without its elements, which the wrapper could not free.");
  const auto null = nullPtrForType(cg, a.argType);
  if (!null) badIntroError("Unexpected non-pointer type " + girTypeName(a.argType));
  const std::string optional = locals.fresh(maybeName(x));
  cg.line(optional + " <- case " + x + " of");
  cg.indent([&] {
    cg.line("Nothing -> return " + *null);
    const LocalNames::Scope branch(locals);
    const std::string inner = locals.fresh(innerName(x));
    cg.line("Just " + inner + " -> do");
    cg.indent([&] {
      const std::string v = genConversion(cg, locals, inner, hToFLent(cg, a.argType, transfer));
      cg.line("return " + v);
    });
  });
  return optional;
}

std::string prepareInCallback(CodeGen& cg, LocalNames& locals, const Arg& a, const Callback& cb,
                              int exposeNumber) {
  const auto* iface = a.argType.as<TInterface>();
  if (iface == nullptr) badIntroError("prepareInCallback : Not an interface! " + commentSafe(a));
  // The function pointer made here is freed through the user data the
  // callee hands to the destroy notifier; without user data nothing can
  // tell which pointer to free.
  if (a.argScope == Scope::ScopeTypeNotified && a.argClosure == -1)
    notImplementedError("The callback “" + a.argCName +
                        "” is kept until a destroy notifier runs, but has no user data through "
                        "which its function pointer could be freed.");
  const Name& tn = iface->name;
  const std::string upper = upperName(tn);
  const bool drop = callableHasClosures(cb.cbCallable) && exposeNumber == 1;
  std::string dropper;
  if (drop) dropper = qualifiedSymbol(cg, modifyQualified(callbackDropClosures, upper), tn);
  const std::string wrapper =
      qualifiedSymbol(cg, modifyQualified(callbackHaskellToForeign, upper), tn);
  const std::string maker =
      qualifiedSymbol(cg, modifyQualified(callbackWrapperAllocator, upper), tn);
  const bool optional = wrapMaybe(cg, a);

  const std::string x = escapedArgName(a);
  const bool async = a.argScope == Scope::ScopeTypeAsync;
  // The cell C hands back to free the function pointer, for an async
  // callback; the local is named apart from the helpers ("_to_g_free"
  // would give one).
  const auto allocCell = [&] {
    const std::string pointer = locals.fresh("ptr" + x);
    cg.line(pointer + " <- callocMem :: IO (Ptr (" + typeShow(foreignType(cg, a.argType)) + "))");
    return pointer;
  };
  const auto prepare = [&](const std::string& v) {
    const std::string pointer = async ? allocCell() : std::string();
    const std::string userData = async ? parenthesize("Just " + pointer) : "Nothing";
    const std::string passed = drop ? parenthesize(dropper + " " + v) : v;
    const std::string made = locals.fresh(prime(v));
    cg.line(made + " <- " + maker + " " + parenthesize(wrapper + " " + userData + " " + passed));
    if (async) cg.line("poke " + pointer + " " + made);
    return made;
  };

  if (!optional) return prepare(x);
  const std::string maybe = locals.fresh(maybeName(x));
  cg.line(maybe + " <- case " + x + " of");
  cg.indent([&] {
    cg.line("Nothing -> return FP.nullFunPtr");
    const LocalNames::Scope branch(locals);
    const std::string inner = locals.fresh(innerName(x));
    cg.line("Just " + inner + " -> do");
    cg.indent([&] { cg.line("return " + prepare(inner)); });
  });
  return maybe;
}

std::string allocOutArg(CodeGen& cg, LocalNames& locals, const Arg& a) {
  const TypeRep t = foreignType(cg, a.argType);
  const std::string x = escapedArgName(a);
  if (a.argCallerAllocates && a.argType.is<TByteArray>())
    return genConversion(cg, locals, x, literal(M{byteArrayNewHelper(cg)}));
  if (a.argCallerAllocates) {
    const auto info = typeAllocInfo(cg, a.argType);
    if (!info)
      notImplementedError("Don't know how to allocate \"" + a.argCName + "\" of type " +
                          girTypeName(a.argType));
    refuseZeroedCopy(cg, a.argType, "“" + a.argCName + "”, memory the caller provides");
    return genConversion(cg, locals, x, literal(M{info->allocCode + " :: " + typeShow(io(t))}));
  }
  // The cell is bound to the argument's own variable: no parameter has it.
  // It starts zeroed, whatever it holds: C leaves it unwritten on some
  // paths (a failure, an end of iteration), and the wrapper reads it all
  // the same.
  return genConversion(cg, locals, x, literal(M{"callocMem :: " + typeShow(io(ptr(t)))}));
}

std::string allocRoom(CodeGen& cg, LocalNames& locals, const Arg& a) {
  const auto info = typeAllocInfo(cg, a.argType);
  if (!info)
    notImplementedError("Don't know how to allocate \"" + a.argCName + "\" of type " +
                        girTypeName(a.argType));
  // Plain zeroed memory: the value C fills is none its type's copy made.
  const std::string alloc = "SP.callocBytes " + std::to_string(info->allocSize);
  const TypeRep t = foreignType(cg, a.argType);
  return genConversion(cg, locals, escapedArgName(a), literal(M{alloc + " :: " + typeShow(io(t))}));
}

std::string copyCallerValue(CodeGen& cg, LocalNames& locals, const Arg& a) {
  const std::string x = escapedArgName(a);
  if (wrapMaybe(cg, a))
    notImplementedError("C rewrites the optional value of “" + a.argCName +
                        "” in memory the caller provides, which an absent value has not.");
  const auto info = typeAllocInfo(cg, a.argType);
  if (!info)
    notImplementedError("Don't know how to allocate \"" + a.argCName + "\" of type " +
                        girTypeName(a.argType));
  const bool value = a.argType.is<TGValue>();
  if (!value && !copiedByBytes(cg, a.argType))
    notImplementedError("C rewrites “" + a.argCName + "” in memory the caller provides, but " +
                        girTypeName(a.argType) +
                        " holds what its bytes point to, which a copy of them would share.");
  refuseZeroedCopy(cg, a.argType, "“" + a.argCName + "”, memory the caller provides");
  const TypeRep t = foreignType(cg, a.argType);
  const std::string y = genConversion(cg, locals, locals.fresh(prime(x)),
                                      literal(M{info->allocCode + " :: " + typeShow(io(t))}));
  const std::string copy =
      value ? valueCopyIntoHelper(cg) : copyIntoHelper(cg) + " " + std::to_string(info->allocSize);
  const LocalNames::Scope lambda(locals);
  const std::string p = locals.fresh("p");
  cg.line("withManagedPtr " + x + " $ \\" + p + " -> " + copy + " " + p + " " + y);
  return y;
}

namespace {

// The block of `a`, an array that C only writes into, as zeroed room for as
// many elements as the caller's list holds: the caller's values would be
// C's to overwrite, and what they hold the wrapper's to free.
std::string zeroedRoom(CodeGen& cg, LocalNames& locals, const Arg& a, CallerElements kind) {
  const Type& element = *a.argType.as<TCArray>()->elementType;
  int size = static_cast<int>(sizeof(void*));
  if (kind == CallerElements::Values) {
    size = typeAllocInfo(cg, element)->allocSize;
  } else if (const auto r = inlineElements(cg, a.argType)) {
    if (r->size <= 0)
      notImplementedError("The size of " + girTypeName(element) +
                          " is not known, so no room for “" + a.argCName + "” can be made.");
    size = r->size;
  }
  const bool terminated = a.argType.as<TCArray>()->zeroTerminated;
  const auto room = [&](const std::string& list) {
    // A zero-terminated array ends in one more element, zero-filled.
    const std::string count = terminated ? "(P.length " + list + " P.+ 1)" : "P.length " + list;
    return "SP.callocBytes (" + count + " P.* " + std::to_string(size) + ")";
  };
  const std::string x = escapedArgName(a);
  const std::string y = locals.fresh(prime(x));
  if (!wrapMaybe(cg, a)) {
    cg.line(y + " <- " + room(x));
    return y;
  }
  cg.line(y + " <- case " + x + " of");
  cg.indent([&] {
    cg.line("Nothing -> return FP.nullPtr");
    const LocalNames::Scope branch(locals);
    const std::string inner = locals.fresh(innerName(x));
    cg.line("Just " + inner + " -> " + room(inner));
  });
  return y;
}

// The block of `a`, an array in the caller's memory (`declared` before the
// caller-allocates rewrite). What C only writes into starts as zeroed room;
// what it also reads is packed from the caller's list: elements C takes
// over are handed to it, others are lent, and those the wrapper made (its
// strings) are kept in `kept` to be freed after the call, whatever C left
// in their place.
std::string marshalCallerArray(CodeGen& cg, LocalNames& locals, const Arg& a, const Arg& declared,
                               std::string* kept) {
  const CallerElements kind = callerElements(cg, a.argType);
  if (declared.direction == Direction::DirectionOut && kind != CallerElements::Plain)
    return zeroedRoom(cg, locals, a, kind);
  if (kind != CallerElements::Owning) return marshalInArg(cg, locals, a, kept);
  // A structure that holds pointers cannot be copied in by its bytes, as
  // the single value rewritten in place cannot.
  if (inlineElements(cg, a.argType))
    notImplementedError("C rewrites “" + a.argCName + "” in memory the caller provides, but " +
                        girTypeName(*a.argType.as<TCArray>()->elementType) +
                        " holds what its bytes point to, which a copy of them would share.");
  return marshalInArg(cg, locals, a, kept, conversionTransfer(cg, a, declared.transfer));
}

// The user data and destroy notifier of `cb`, a callback kept until C
// calls the notifier, prepared as `prepared`: the function pointer is its
// own user data, which the run-time library's notifier frees.
void bindNotified(CodeGen& cg, const Callable& c, const Arg& cb, const std::string& userData,
                  const std::string& prepared) {
  const Arg* d = argAt(c, cb.argDestroy);
  if (d == nullptr) badIntroError("ScopeTypeNotified without destructor! " + commentSafe(c));
  const auto* dt = d->argType.as<TInterface>();
  std::string freeFn;
  if (dt != nullptr && dt->name == Name{"GLib", "DestroyNotify"}) {
    freeFn = "SP.safeFreeFunPtrPtr";
  } else if (dt != nullptr && dt->name == Name{"GObject", "ClosureNotify"}) {
    freeFn = "SP.safeFreeFunPtrPtr'";
  } else {
    notImplementedError("Unknown destroy type: " + girTypeName(d->argType));
  }
  const std::string destroy = escapedArgName(*d);
  if (passesCallbackUnconverted(cg, cb)) {
    // The caller's own function pointer: nothing of ours to free.
    cg.line("let " + userData + " = nullPtr");
    cg.line("let " + destroy + " = FP.nullFunPtr");
    return;
  }
  cg.line("let " + userData + " = castFunPtrToPtr " + prepared);
  // No function, no notifier: C refuses a notifier given without a
  // function (GTK 4's custom filter then keeps its old function), and
  // there is no pointer of ours to free.
  if (wrapMaybe(cg, cb))
    cg.line("let " + destroy + " = if " + prepared +
            " P.== FP.nullFunPtr then FP.nullFunPtr else " + freeFn);
  else
    cg.line("let " + destroy + " = " + freeFn);
}

}  // namespace

std::string marshalInoutArg(CodeGen& cg, LocalNames& locals, const Arg& a, const Arg& declared,
                            std::string* input, std::string* kept) {
  // C writes into the caller's memory: a copy of the value, which becomes
  // the output.
  if (a.argCallerAllocates && !a.argType.is<TCArray>()) return copyCallerValue(cg, locals, a);
  if (a.argCallerAllocates) return marshalCallerArray(cg, locals, a, declared, kept);
  const std::string y = marshalInArg(cg, locals, a, kept);
  const TypeRep t = foreignType(cg, a.argType);
  if (input != nullptr) *input = y;
  // C gets a managed value through a pointer, so an in-out argument of it
  // is a pointer to a pointer.
  if (isManaged(cg, a.argType)) {
    if (!a.argCType) badIntroError("Missing C type for argument ‘" + a.argCName + "’");
    if (cTypeShape(*a.argCType).pointers < 2)
      badIntroError("C type for argument ‘" + a.argCName + "’ is not a pointer to a pointer");
  }
  const std::string z = genConversion(cg, locals, locals.fresh(prime(y)),
                                      literal(M{"allocMem :: " + typeShow(io(ptr(t)))}));
  cg.line("poke " + z + " " + y);
  return z;
}

ArgNameMap bindClosureArgs(CodeGen& cg, const Callable& c,
                           const std::vector<std::string>& prepared) {
  ArgNameMap names;
  for (std::size_t i = 0; i < c.args.size() && i < prepared.size(); ++i)
    names.emplace(escapedArgName(c.args[i]), prepared[i]);

  ArgRefs destroyers;
  for (const Arg& a : c.args)
    if (const Arg* d = argAt(c, a.argDestroy)) destroyers.push_back(d);

  std::map<std::int64_t, const Arg*> callbacks;  // by user-data position
  const auto showCallbacks = [&] {
    std::map<std::int64_t, Arg> shown;
    for (const auto& [k, a] : callbacks) shown.emplace(k, *a);
    return commentSafe(shown);
  };
  for (const Arg& y : c.args) {
    if (containsArg(destroyers, y)) continue;
    if (y.argScope == Scope::ScopeTypeInvalid || y.argClosure == -1) continue;
    if (callbacks.count(y.argClosure) != 0)
      notImplementedError("Closure for multiple callbacks unsupported" + commentSafe(y) + "\n" +
                          commentSafe(c));
    callbacks.emplace(y.argClosure, &y);
  }

  for (const Arg& z : c.args) {
    const std::int64_t k = z.argClosure;
    if (k == -1) continue;
    const auto found = callbacks.find(k);
    if (found == callbacks.end())
      badIntroError("Closure not found! \nClosure: " + std::to_string(k) +
                    "\nc2cm: " + showCallbacks() + "\ncallable: " + commentSafe(c));
    const Arg& cb = *found->second;
    const std::string cbName = escapedArgName(cb);
    const auto n = names.find(cbName);
    if (n == names.end())
      badIntroError("Cannot find closure name!! " + commentSafe(c) + "\n" + commentSafe(names));
    if (argCallback(cg, cb) == nullptr)
      badIntroError("Closure \"" + cbName + "\" is not a callback.");
    const std::string userData = escapedArgName(*argAt(c, k));
    switch (cb.argScope) {
      case Scope::ScopeTypeCall:
      case Scope::ScopeTypeForever:
      case Scope::ScopeTypeInvalid:
        cg.line("let " + userData + " = nullPtr");
        break;
      case Scope::ScopeTypeAsync:
        cg.line("let " + userData + " = nullPtr");
        if (const Arg* d = argAt(c, cb.argDestroy))
          cg.line("let " + escapedArgName(*d) + " = FP.nullFunPtr");
        break;
      case Scope::ScopeTypeNotified:
        bindNotified(cg, c, cb, userData, n->second);
        break;
    }
  }
  return names;
}

}  // namespace corvane::callable
