// The marshaller through which C code calls a target-language callback or
// signal handler: the C arguments are converted to the values the callback
// sees, the callback runs, its out-values are stored through the C pointers
// and its result is converted back.
#include "base/Util.h"
#include "conversions/ArrayUnpacking.h"
#include "conversions/CTypes.h"
#include "conversions/Freeing.h"
#include "conversions/ModuleHelpers.h"
#include "conversions/PointerTypes.h"
#include "conversions/ToForeign.h"
#include "conversions/ToHighLevel.h"
#include "conversions/TypeMapping.h"
#include "conversions/TypePredicates.h"
#include "generators/Callable.h"
#include "generators/Signals.h"
#include "generators/callable/Answers.h"
#include "generators/signals/SignalsInternal.h"
#include "gir/TypeNames.h"
#include "haddock/Haddock.h"
#include "load/CFactFit.h"
#include "load/CFacts.h"
#include "naming/SymbolNaming.h"

namespace corvane {

std::string outNullValue(CodeGen& cg, const Type& t) {
  // A function pointer has a null value of its own type.
  return typePtrType(cg, t) == FFIPtrType::FFIFunPtr ? "FP.nullFunPtr" : "nullPtr";
}

namespace {

// Converts the value of type `t` in `name` with `program`, then frees what
// of it was handed over, by the table every received value is freed by.
std::string convertReceived(CodeGen& cg, LocalNames& locals, const std::string& name, const Type& t,
                            Transfer transfer, const std::function<Free()>& program) {
  const std::string converted = convert(cg, locals, name, program);
  freeContainerType(cg, locals, transfer, t, name, std::nullopt);
  return converted;
}

// Whether C may give a NULL value of type `t` for an empty array that the
// conversion would read through: a zero-terminated array of structures
// stored inline, whose end mark is read at the address given.
bool nullIsEmptyBlock(const CodeGen& cg, const Type& t) {
  const auto* a = t.as<TCArray>();
  return a != nullptr && a->zeroTerminated && inlineElements(cg, t).has_value();
}

// Runs `conversion` of the value in `name` only when it is not NULL; gives
// the variable holding the value, the empty list for NULL.
std::string convertOrEmpty(CodeGen& cg, LocalNames& locals, const std::string& name, const Type& t,
                           const std::function<std::string()>& conversion) {
  const std::string maybe = genNullableConversion(cg, locals, name, conversion, t);
  const std::string value = locals.fresh(prime(name));
  cg.line("let " + value + " = P.maybe [] P.id " + maybe);
  return value;
}

}  // namespace

CallerMemory callerMemoryKind(CodeGen& cg, const Arg& arg) {
  if (arg.argType.is<TGValue>()) return CallerMemory::Value;
  if (const auto info = typeAllocInfo(cg, arg.argType);
      info && info->allocSize > 0 && copiedByBytes(cg, arg.argType))
    return CallerMemory::Bytes;
  notImplementedError("The callback fills “" + arg.argCName + "” in memory C provides, but " +
                      girTypeName(arg.argType) + " cannot be written there: " +
                      (arg.argType.is<TCArray>() || arg.argType.is<TByteArray>()
                           ? "only structures and GValues can."
                           : "its bytes are no whole copy of it."));
}

void storeIntoCallerMemory(CodeGen& cg, LocalNames& locals, const Arg& arg,
                           const std::string& out) {
  const std::string n = escapedArgName(arg);
  const CallerMemory kind = callerMemoryKind(cg, arg);
  const auto write = [&](const std::string& v) {
    const LocalNames::Scope lambda(locals);
    const std::string p = locals.fresh("p");
    const std::string head = "withManagedPtr " + v + " $ \\" + p + " -> ";
    if (kind == CallerMemory::Bytes)
      return head + copyIntoHelper(cg) + " " +
             std::to_string(typeAllocInfo(cg, arg.argType)->allocSize) + " " + p + " " + n;
    // C may have initialised the value to the type it wants, or left it
    // empty for the handler to choose.
    return head + valueStoreIntoHelper(cg) + " " +
           quoteText("The handler's value for the GValue \"" + arg.argCName +
                     "\" cannot be converted to the type C gave it.") +
           " " + p + " " + n;
  };
  // Nothing is written for an absent value: C's memory keeps what it holds.
  if (wrapMaybe(cg, arg)) {
    const LocalNames::Scope lambda(locals);
    const std::string present = locals.fresh(prime(out));
    cg.line("whenJust " + out + " $ \\" + present + " -> " + write(present));
    return;
  }
  cg.line(write(out));
}

std::string prepareMarshallerArg(CodeGen& cg, LocalNames& locals, const std::vector<Arg>& args,
                                 const Arg& arg) {
  const std::string n = escapedArgName(arg);
  // The handler is given the input whatever C passes, and has no value
  // for a pointer C left NULL.
  if (arg.direction == Direction::DirectionInout && arg.argOptional)
    notImplementedError("C may pass NULL for the in-out “" + arg.argCName +
                        "”, whose input the handler would then have no value for.");
  // C's own memory, which the callback gets a copy of and the marshaller
  // writes the callback's value back into.
  if (arg.direction == Direction::DirectionInout && arg.argCallerAllocates) {
    callerMemoryKind(cg, arg);
    return convert(cg, locals, n, [&] { return fToH(cg, arg.argType, Transfer::TransferNothing); });
  }
  if (arg.direction == Direction::DirectionInout) {
    const std::string peeked = genConversion(cg, locals, n, apply(M{"peek"}));
    const auto conversion = [&cg, &locals, &arg, &peeked] {
      return convertReceived(cg, locals, peeked, arg.argType, arg.transfer,
                             [&] { return fToH(cg, arg.argType, arg.transfer); });
    };
    if (nullIsEmptyBlock(cg, arg.argType))
      return convertOrEmpty(cg, locals, peeked, arg.argType, conversion);
    return conversion();
  }
  std::function<std::string()> plain;
  const auto* array = arg.argType.as<TCArray>();
  if (array != nullptr && !array->zeroTerminated) {
    if (array->fixedSize != -1)
      notImplementedError("convertOutCArray : unexpected “" + arg.argCName + "” of type " +
                          girTypeName(arg.argType));
    if (array->lengthArg < 0) return n;
    if (static_cast<std::size_t>(array->lengthArg) >= args.size())
      badIntroError("The length of the C array \"" + arg.argCName + "\" is given by argument " +
                    std::to_string(array->lengthArg) + ", but the callable has only " +
                    std::to_string(args.size()) + " arguments");
    const std::string length = escapedArgName(args[static_cast<std::size_t>(array->lengthArg)]);
    plain = [&cg, &locals, &arg, n, length] {
      const std::string converted = convert(
          cg, locals, n, [&] { return unpackCArray(cg, length, arg.argType, arg.transfer); });
      freeContainerType(cg, locals, arg.transfer, arg.argType, n, length);
      return converted;
    };
  } else {
    plain = [&cg, &locals, &arg, n] {
      return convertReceived(cg, locals, n, arg.argType, arg.transfer,
                             [&] { return transientToH(cg, arg.argType, arg.transfer); });
    };
  }
  if (wrapMaybe(cg, arg)) return genNullableConversion(cg, locals, n, plain, arg.argType);
  if (nullIsEmptyBlock(cg, arg.argType)) return convertOrEmpty(cg, locals, n, arg.argType, plain);
  return plain();
}

namespace {

// Writes `store`'s lines, which write through the pointer C passed for
// `arg`, only when that pointer is not NULL, if C's caller may pass NULL to
// ignore the value: the value is then not even converted, so that nothing
// made for it is left to free.
template <class F>
void whenNotIgnored(CodeGen& cg, LocalNames& locals, const Arg& arg, F&& store) {
  if (!arg.argOptional) {
    store();
    return;
  }
  cg.line("when (" + escapedArgName(arg) + " /= FP.nullPtr) $ do");
  const LocalNames::Scope block(locals);
  cg.indent(store);
}

void storeThroughPointer(CodeGen& cg, LocalNames& locals, const Arg& arg, const std::string& out) {
  const std::string n = escapedArgName(arg);
  if (arg.argCallerAllocates) {
    storeIntoCallerMemory(cg, locals, arg, out);
    return;
  }
  // A value C reads from the cell holds nothing to own.
  const bool scalar = foreignPointerDepth(foreignType(cg, arg.argType)) == 0;
  if (arg.transfer != Transfer::TransferEverything && !scalar)
    notImplementedError("Unexpected transfer type for \"" + n + "\"");
  const auto toForeign = [&](const std::string& v) {
    return convert(cg, locals, v, [&] {
      return hToF(cg, arg.argType, Transfer::TransferEverything, Giving::Copied);
    });
  };
  std::string value;
  if (wrapMaybe(cg, arg)) {
    const std::string null = outNullValue(cg, arg.argType);
    // The variable the case binds is not in scope inside it, where the
    // value of the Just branch may take the same name.
    value = locals.available(prime(out));
    cg.line(value + " <- case " + out + " of");
    cg.indent([&] {
      cg.line("Nothing -> return " + null);
      const LocalNames::Scope branch(locals);
      const std::string present = locals.fresh(prime(out));
      cg.line("Just " + present + " -> do");
      cg.indent([&] { cg.line("return " + toForeign(present)); });
    });
    locals.rebind(value);
  } else {
    value = toForeign(out);
  }
  cg.line("poke " + n + " " + value);
}

}  // namespace

void storeMarshallerOutArg(CodeGen& cg, LocalNames& locals, const Arg& arg,
                           const std::string& out) {
  whenNotIgnored(cg, locals, arg, [&] { storeThroughPointer(cg, locals, arg, out); });
}

namespace {

std::string joined(const std::vector<std::string>& words, const std::string& sep) {
  std::string out;
  for (const std::string& w : words) {
    if (!out.empty()) out += sep;
    out += w;
  }
  return out;
}

// The argument through which the callback must also hand back the length
// of the array of type `t` it returns, if any: an out-argument named as the
// array's length. It is no value of its own for the callback.
const Arg* outLengthArg(const Callable& callable, const Type& t) {
  const auto* array = t.as<TCArray>();
  if (array == nullptr || array->zeroTerminated || array->fixedSize != -1 || array->lengthArg < 0)
    return nullptr;
  if (static_cast<std::size_t>(array->lengthArg) >= callable.args.size())
    badIntroError("The length of a C array is given by argument " +
                  std::to_string(array->lengthArg) + ", but the callable has only " +
                  std::to_string(callable.args.size()) + " arguments");
  const Arg& length = callable.args[static_cast<std::size_t>(array->lengthArg)];
  return length.direction == Direction::DirectionIn ? nullptr : &length;
}

// Stores the length of the array that the callback gave in `var`.
void pokeOutLength(CodeGen& cg, LocalNames& locals, const Arg& length, const Type& t,
                   const std::string& var, bool optional) {
  const std::string n = escapedArgName(length);
  whenNotIgnored(cg, locals, length, [&] {
    if (optional) {
      const LocalNames::Scope lambda(locals);
      const std::string inner = locals.fresh(prime(var));
      cg.line("poke " + n + " $ P.maybe 0 (\\" + inner + " -> " + computeArrayLength(inner, t) +
              ") " + var);
    } else {
      cg.line("poke " + n + " $ " + computeArrayLength(var, t));
    }
  });
}

// C takes over the container a callback returns with `TransferContainer`
// but not its elements: the copies the marshaller makes of strings (or of
// other values that need freeing) would never be freed.
void checkReturnedElements(const Callable& callable) {
  if (!callable.returnType || callable.returnTransfer != Transfer::TransferContainer) return;
  const auto element = elementType(*callable.returnType);
  if (element && basicFreeFn(*element))
    notImplementedError("A callback cannot return " + girTypeName(*callable.returnType) +
                        " with TransferContainer: nothing would free the elements made for it.");
}

// The marshaller's own parameters, and the supply of its locals, which
// knows them and the variables of the callable's arguments.
struct MarshallerNames {
  LocalNames locals;
  std::string funPtrPtr;  // the callback form's cell of its own function pointer
  std::string cb;         // the function called
  std::string selfPtr;    // the signal form's object
};

MarshallerNames marshallerNames(const Callable& callable, bool forSignal) {
  MarshallerNames m;
  for (const Arg& arg : callable.args) m.locals.reserve(escapedArgName(arg));
  if (!forSignal) m.funPtrPtr = m.locals.fresh("gi'funptrptr");
  m.cb = m.locals.fresh("gi'cb");
  if (forSignal) m.selfPtr = m.locals.fresh("gi'selfPtr");
  return m;
}

// Refuses a callback type that the table of C facts refuses (C keeps what
// its handler gives otherwise than the GIR says), or whose row does not fit
// it (checkCFactsFitCallback).
void checkCFactsOfCallback(const CodeGen& cg, const Callable& callable,
                           const std::optional<std::string>& cType, std::string_view ns) {
  if (!cType) return;
  checkCFactsFitCallback(cg, callable, cType, ns);
  const std::span<const CFact> facts = cFactsOf(ns, cg.namespaceVersion(ns), *cType);
  // The rest say where C passes NULL, which the loaded callable says
  // already (load/Fixups.h).
  for (const CFact& f : facts)
    if (cFactKindRecord(f.kind).refuses) notImplementedError(cFactRefusal(f));
}

// After the handler returns: the data C lent with the argument, which an
// answer that takes it over leaves to the callback, is released (a pad
// probe that handled a buffer or an event must unref it).
void releaseCarriedData(CodeGen& cg, LocalNames& locals, const Callable& callable, const CFact& f,
                        const std::string& answer) {
  const auto arg = std::find_if(callable.args.begin(), callable.args.end(),
                                [&](const Arg& a) { return a.argCName == f.argument; });
  if (arg == callable.args.end())
    terror("A row of " + std::string(f.function) + " names no argument.");
  const std::string helper = handedProbeDataHelper(cg, *arg, f);
  const LocalNames::Scope block(locals);
  const std::string data = locals.fresh("gi'data");
  cg.line("when (" + answerTest(cg, callable, f, answer) + ") $ do");
  cg.indent([&] {
    cg.line(data + " <- " + helper + " " + escapedArgName(*arg));
    cg.line("when (" + data + " P./= FP.nullPtr) $ gi'gst_mini_object_unref " + data);
  });
}

// After the handler returns: the arguments the callback takes over from C
// when it gives one of the answers its row names (C lends them otherwise)
// are released, as C's own callback would release them. `answer` is the
// handler's answer, converted for C.
void releaseTakenOnAnswer(CodeGen& cg, LocalNames& locals, const Callable& callable,
                          std::span<const CFact> facts, const std::string& answer) {
  for (const CFact& f : facts) {
    if (answerTakes(f.kind) == AnswerTakes::CarriedData) {
      releaseCarriedData(cg, locals, callable, f, answer);
      continue;
    }
    const TakenArgument taken = takenArgument(cg, callable, f);
    const LocalNames::Scope block(locals);
    const std::string type = locals.fresh("gi'type");
    cg.line("when (" + answerTest(cg, callable, f, answer) + ") $ do");
    cg.indent([&] {
      cg.line(type + " <- " + getTypeHelper(cg, taken.getType));
      cg.line(boxedFreeHelper(cg) + " " + type + " " + escapedArgName(*taken.arg));
    });
  }
}

void genMarshallerBody(CodeGen& cg, const Callable& callable, bool forSignal,
                       MarshallerNames& names, const std::optional<std::string>& cType,
                       std::string_view cTypeNamespace) {
  LocalNames& locals = names.locals;
  checkCFactsOfCallback(cg, callable, cType, cTypeNamespace);
  checkArrayLengthsApart(callable);
  checkReturnedElements(callable);
  std::vector<std::string> passed;
  for (const Arg& arg : callableHInArgs(callable, ExposeClosures::WithClosures).first)
    passed.push_back(prepareMarshallerArg(cg, locals, callable.args, arg));

  const std::vector<Arg> stored = callableHOutArgs(callable);
  std::optional<std::string> result;
  if (callable.returnType) result = locals.fresh("result");
  std::vector<std::string> outs;
  for (const Arg& arg : stored) outs.push_back(locals.fresh("out" + escapedArgName(arg)));
  std::vector<std::string> results = outs;
  if (result) results.insert(results.begin(), *result);
  std::string pattern;
  if (results.size() == 1) pattern = results[0] + " <- ";
  if (results.size() > 1) pattern = parenthesize(joined(results, ", ")) + " <- ";

  std::string actuals;
  for (const std::string& p : passed) actuals += " " + p;
  if (forSignal) {
    const std::string self = locals.scoped([&] { return locals.fresh("gi'self"); });
    cg.line(pattern + "B.ManagedPtr.withNewObject " + names.selfPtr + " $ \\" + self + " -> " +
            names.cb + " (Coerce.coerce " + self + ") " + actuals);
  } else {
    cg.line(pattern + names.cb + " " + actuals);
  }

  for (std::size_t i = 0; i < stored.size(); ++i)
    storeMarshallerOutArg(cg, locals, stored[i], outs[i]);
  // C reads the length of a returned array from its own out-argument.
  for (std::size_t i = 0; i < stored.size(); ++i) {
    if (const Arg* length = outLengthArg(callable, stored[i].argType))
      pokeOutLength(cg, locals, *length, stored[i].argType, outs[i], wrapMaybe(cg, stored[i]));
  }
  if (result) {
    if (const Arg* length = outLengthArg(callable, *callable.returnType))
      pokeOutLength(cg, locals, *length, *callable.returnType, *result,
                    callable.returnMayBeNull && typeIsNullable(cg, *callable.returnType));
  }
  if (!forSignal) cg.line("maybeReleaseFunPtr " + names.funPtrPtr);

  if (!result) return;
  const Type& t = *callable.returnType;
  const bool nullable = typeIsNullable(cg, t);
  const auto toForeign = [&](const std::string& name) {
    // The handler keeps its value: C takes over a reference or copy of
    // its own.
    return convert(cg, locals, name,
                   [&] { return hToF(cg, t, callable.returnTransfer, Giving::Copied); });
  };
  if (callable.returnMayBeNull && nullable) {
    const std::optional<std::string> null = nullPtrForType(cg, t);
    if (!null) terror("Unexpected non-pointer type " + girTypeName(t));
    const LocalNames::Scope lambda(locals);
    const std::string present = locals.fresh(prime(*result));
    cg.line("maybeM " + *null + " " + *result + " $ \\" + present + " -> do");
    cg.indent([&] { cg.line("return " + toForeign(present)); });
  } else {
    const std::string answer = toForeign(*result);
    if (cType)
      releaseTakenOnAnswer(cg, locals, callable, answerFactsOf(cg, cType, cTypeNamespace), answer);
    cg.line("return " + answer);
  }
}

}  // namespace

void refuseUncallable(const std::string& what, const std::string& why) {
  CGError e{CGErrorNotImplemented{what + " cannot be called from C: " + why}};
  // What hands C a function of the callback type refers to what it lacks.
  e.refersToUnwritten = true;
  throw e;
}

void checkCallbackMarshallable(CodeGen& cg, const Name& callback) {
  const API& api = cg.findAPIByName(callback);
  const auto* cb = api.as<APICallback>();
  if (cb == nullptr) return;
  const std::string what = "The callback " + callback.namespace_ + "." + callback.name;
  const Callable& declared = cb->callback.cbCallable;
  if (declared.skipReturn)
    refuseUncallable(what, "it skips its return value, so it gets no marshaller.");
  if (declared.callableThrows) refuseUncallable(what, "it throws, so it gets no marshaller.");
  // The driver has found out, for the callback types of the namespace and
  // of those it includes alike.
  if (const std::string* failure = cg.fates().uncallableCallback(callback))
    refuseUncallable(what, "its marshaller could not be generated (" + *failure + ").");
}

void checkCFactsFitCallback(const CodeGen& cg, const Callable& callable,
                            const std::optional<std::string>& cType, std::string_view ns) {
  if (!cType) return;
  for (const CFact& f : cFactsOf(ns, cg.namespaceVersion(ns), *cType))
    if (const std::optional<std::string> misfit = cFactMisfit(f, callable, CFactUser::CallbackType))
      badIntroError(*misfit);
}

std::optional<std::string> genCallbackMarshaller(CodeGen& cg, const std::string& section,
                                                 const Callable& callable,
                                                 const std::string& typeName,
                                                 const std::optional<std::string>& signalOwner,
                                                 const std::optional<std::string>& cType,
                                                 std::string_view cTypeNamespace) {
  const bool forSignal = signalOwner.has_value();
  const std::string wrapper = callbackHaskellToForeign(typeName);
  const std::string ctypeName = callbackCType(typeName);
  const std::string handlerType =
      callableHasClosures(callable) ? callbackHTypeWithClosures(typeName) : typeName;
  std::optional<std::string> failure;
  cg.group([&] {
    if (!forSignal) {
      cg.export_(signalSubsection(section), wrapper);
      writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
                   "Wrap a `" + typeName + "` into a `" + ctypeName + "`.");
    }
    cg.group([&] {
      cg.line(wrapper + " :: ");
      cg.indent([&] {
        if (forSignal) {
          cg.line("GObject a => (a -> " + typeName + ") ->");
        } else {
          cg.line("Maybe (Ptr (FunPtr " + ctypeName + ")) ->");
          cg.line(handlerType + " ->");
        }
        cg.line(ctypeName);
      });
      MarshallerNames names = marshallerNames(callable, forSignal);
      std::vector<std::string> params;
      if (!forSignal) params.push_back(names.funPtrPtr);
      params.push_back(names.cb);
      if (forSignal) params.push_back(names.selfPtr);
      for (const Arg& arg : callable.args) params.push_back(escapedArgName(arg));
      if (forSignal) params.emplace_back("_");
      cg.line(wrapper + " " + joined(params, " ") + " = do");
      cg.indent([&] {
        cg.handleCGExc(
            [&](const CGError& e) {
              failure = cgErrorText(e);
              cg.line("-- XXX Could not generate callback wrapper for " + typeName);
              cg.printCGError(e);
              cg.line("P.error \"The bindings for " + wrapper +
                      " could not be generated, function unsupported.\"");
            },
            [&] { genMarshallerBody(cg, callable, forSignal, names, cType, cTypeNamespace); });
      });
    });
  });
  return failure;
}

}  // namespace corvane
