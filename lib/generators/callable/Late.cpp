// What C goes on using of the wrapper's arguments after the call returns:
// the rule of asynchronous calls (what the wrapper lends a call that takes
// a completion callback lives until that has run) and the facts of the
// table of C facts that the body meets (memory C keeps until it calls the
// notifier given with it, memory C keeps in the value it gives back).
#include <algorithm>

#include "base/Show.h"
#include "base/Util.h"
#include "conversions/Conversions.h"
#include "conversions/ModuleHelpers.h"
#include "generators/callable/CallableInternal.h"
#include "naming/SymbolNaming.h"
#include "naming/TypeRep.h"

namespace corvane {

namespace callable {

namespace {

std::string innerName(const std::string& x) {
  return "j" + ucFirst(x);
}

// The symbols of a callback type that make a function pointer of a
// target-language function.
struct CallbackSymbols {
  std::string dropper;  // empty when the function is passed as it is
  std::string wrapper;
  std::string maker;
};

CallbackSymbols callbackSymbols(CodeGen& cg, const Arg& a, const Callback& cb, int exposeNumber) {
  const auto* iface = a.argType.as<TInterface>();
  if (iface == nullptr) badIntroError("prepareInCallback : Not an interface! " + commentSafe(a));
  const Name& tn = iface->name;
  const std::string upper = upperName(tn);
  CallbackSymbols s;
  if (callableHasClosures(cb.cbCallable) && exposeNumber == 1)
    s.dropper = qualifiedSymbol(cg, modifyQualified(callbackDropClosures, upper), tn);
  s.wrapper = qualifiedSymbol(cg, modifyQualified(callbackHaskellToForeign, upper), tn);
  s.maker = qualifiedSymbol(cg, modifyQualified(callbackWrapperAllocator, upper), tn);
  return s;
}

// Makes a function pointer of the function `function` for a callback that
// C calls once, through a cell the marshaller frees it by; gives its name.
std::string madeOnce(CodeGen& cg, LocalNames& locals, const Arg& a, const CallbackSymbols& s,
                     const std::string& function) {
  const std::string x = escapedArgName(a);
  const std::string pointer = locals.fresh("ptr" + x);
  cg.line(pointer + " <- callocMem :: IO (Ptr (" + typeShow(foreignType(cg, a.argType)) + "))");
  const std::string made = locals.fresh(prime(x));
  cg.line(made + " <- " + s.maker + " " +
          parenthesize(s.wrapper + " " + parenthesize("Just " + pointer) + " " + function));
  cg.line("poke " + pointer + " " + made);
  return made;
}

// The lambda that runs the caller's function held in `x` (a Maybe of it
// when `optional`) on the callback's arguments, then `after`; the callback
// must return nothing.
std::string followedBy(CodeGen& cg, LocalNames& locals, const Arg& a, const Callback& cb,
                       const CallbackSymbols& s, const std::string& after) {
  const Callable& callable = cb.cbCallable;
  if (callable.returnType || !callableHOutArgs(callable).empty())
    notImplementedError("The callback “" + a.argCName +
                        "” gives C a value, which the wrapper's own function for it could not.");
  const LocalNames::Scope lambda(locals);
  std::string params;
  const std::size_t n = callableHInArgs(callable, ExposeClosures::WithClosures).first.size();
  for (std::size_t i = 0; i < n; ++i) params += " " + locals.fresh("gi'arg");
  const std::string x = escapedArgName(a);
  const auto call = [&](const std::string& f) {
    return (s.dropper.empty() ? f : s.dropper + " " + f) + params;
  };
  std::string body;
  if (wrapMaybe(cg, a)) {
    const std::string inner = locals.fresh(innerName(x));
    body = "whenJust " + x + " (\\" + inner + " -> " + call(inner) + ")";
  } else {
    body = call(x);
  }
  return "(\\" + params.substr(params.empty() ? 0 : 1) + " -> " + body + " >> " + after + ")";
}

}  // namespace

std::string prepareCompletion(CodeGen& cg, LocalNames& locals, const Arg& a, const Callback& cb,
                              int exposeNumber, const std::string& release) {
  const CallbackSymbols s = callbackSymbols(cg, a, cb, exposeNumber);
  return madeOnce(cg, locals, a, s, followedBy(cg, locals, a, cb, s, release));
}

std::string prepareHandedNotifier(CodeGen& cg, LocalNames& locals, const Arg& notifier,
                                  const Arg& handed) {
  const Callback* cb = argCallback(cg, notifier);
  if (cb == nullptr || notifier.argClosure != -1 || notifier.direction != Direction::DirectionIn)
    notImplementedError("C frees “" + handed.argCName + "” with “" + notifier.argCName +
                        "”, which is no destroy notifier the wrapper can make.");
  // C hands the notifier the address alone: the memory must be one block
  // that holds nothing of its own.
  const auto* array = handed.argType.as<TCArray>();
  const bool block =
      array != nullptr && array->elementType->is<TBasicType>() && !basicFreeFn(*array->elementType);
  const bool string =
      handed.argType == basic(BasicType::TUTF8) || handed.argType == basic(BasicType::TFileName);
  if (!block && !string)
    notImplementedError("C frees “" + handed.argCName + "” with “" + notifier.argCName +
                        "”, given its address alone, which cannot free " + show(handed.argType) +
                        ".");
  // The notifier's one argument is the address.
  if (callableHasClosures(cb->cbCallable) ||
      callableHInArgs(cb->cbCallable, ExposeClosures::WithClosures).first.size() != 1)
    notImplementedError("C frees “" + handed.argCName + "” with “" + notifier.argCName +
                        "”, which does not take the address alone.");
  const CallbackSymbols s = callbackSymbols(cg, notifier, *cb, 0);
  // The caller's notifier, then the free; `f` names the caller's function.
  const auto notifierThenFree = [&](const std::string& f) {
    const LocalNames::Scope lambda(locals);
    const std::string address = locals.fresh("gi'data");
    return "(\\" + address + " -> " + f + " " + address + " >> freeMem " + address + ")";
  };
  const std::string x = escapedArgName(notifier);
  if (!wrapMaybe(cg, notifier)) return madeOnce(cg, locals, notifier, s, notifierThenFree(x));
  // Without the caller's notifier, C frees the memory with g_free itself:
  // C may drop it from anywhere (an object's finalization), where no
  // function of the program's could be called.
  const std::string made = locals.fresh(prime(x));
  cg.line(made + " <- case " + x + " of");
  cg.indent([&] {
    cg.line("Nothing -> return (FP.castFunPtr ptr_to_g_free)");
    const std::string inner = locals.fresh(innerName(x));
    cg.line("Just " + inner + " -> do");
    cg.indent([&] {
      const std::string innerMade = madeOnce(cg, locals, notifier, s, notifierThenFree(inner));
      cg.line("return " + innerMade);
    });
  });
  return made;
}

namespace {

// The names the arguments have so far, their own for those not prepared.
ArgNameMap namesSoFar(const Callable& c, const std::vector<std::string>& prepared) {
  ArgNameMap names;
  for (std::size_t i = 0; i < c.args.size() && i < prepared.size(); ++i)
    names.emplace(escapedArgName(c.args[i]), prepared[i]);
  return names;
}

// The arguments of `c` but those `kept` holds of.
template <class F>
ArgRefs allBut(const Callable& c, F&& kept) {
  ArgRefs others;
  for (const Arg& a : c.args)
    if (!kept(a)) others.push_back(&a);
  return others;
}

// Binds `lines` as one action, run later; gives its name, or an action
// that does nothing when there are no lines.
std::string bindAction(CodeGen& cg, LocalNames& locals, const std::string& hint,
                       const std::vector<std::string>& lines) {
  if (lines.empty()) return "(return ())";
  const std::string action = locals.fresh(hint);
  cg.line("let " + action + " = do");
  cg.indent([&] { cg.indent([&] { emitLines(cg, lines); }); });
  return action;
}

}  // namespace

// Prepares the arguments that the body makes after the others, since what
// they do refers to them: the completion callback, which releases what C
// was lent, and the notifier of memory handed to C; and binds the action
// that frees the memory C keeps in a value it gives back. Gives what the
// successful path then frees otherwise than right after the call.
AfterCall prepareLateArgs(CodeGen& cg, const WrapperContext& w, PreparedArgs& prepared) {
  const Callable& c = w.callable;
  LocalNames& locals = w.locals;
  const LateFrees& late = w.late;
  AfterCall after;
  const auto position = [&](const Arg* a) { return static_cast<std::size_t>(a - c.args.data()); };
  if (late.handed != nullptr) {
    prepared.names[position(late.notifier)] =
        prepareHandedNotifier(cg, locals, *late.notifier, *late.handed);
    after.skipped.push_back(late.handed);
  }
  if (late.kept != nullptr) {
    const ArgNameMap names = namesSoFar(c, prepared.names);
    after.keeping.keeper = late.keeper;
    after.keeping.release =
        bindAction(cg, locals, "gi'kept",
                   freeInArgs(cg, locals, FreeMoment::AfterCall, c.args, names, prepared,
                              allBut(c, [&](const Arg& a) { return &a == late.kept; })));
    after.skipped.push_back(late.kept);
  }
  if (late.completion != nullptr) {
    // Everything lent to the call, the callbacks among it, stays alive
    // until the operation completes; the out cells are read and freed
    // right after the call.
    const ArgNameMap names = namesSoFar(c, prepared.names);
    ArgRefs lent;
    for (const Arg& a : c.args)
      if (a.direction == Direction::DirectionIn && !containsArg(after.skipped, a))
        lent.push_back(&a);
    std::vector<std::string> lines = callScopedCallbackFrees(cg, c, names);
    for (std::string& l : touchLines(cg, c.args)) lines.push_back(std::move(l));
    for (std::string& l : freeInArgs(cg, locals, FreeMoment::AfterCall, c.args, names, prepared,
                                     allBut(c, [&](const Arg& a) { return containsArg(lent, a); })))
      lines.push_back(std::move(l));
    const std::string release = bindAction(cg, locals, "gi'release", lines);
    const Callback* cb = argCallback(cg, *late.completion);
    if (cb == nullptr) terror("A completion callback is not a callback.");
    prepared.names[position(late.completion)] =
        prepareCompletion(cg, locals, *late.completion, *cb, w.exposeNumber, release);
    for (const Arg* a : lent) after.skipped.push_back(a);
  }
  return after;
}

LateFrees lateFrees(CodeGen& cg, const Callable& c, std::span<const CFact> facts) {
  LateFrees late;
  // Nearly every callable has neither.
  if (facts.empty() && std::none_of(c.args.begin(), c.args.end(), [](const Arg& a) {
        return a.argScope == Scope::ScopeTypeAsync;
      }))
    return late;
  const auto named = [&](std::string_view cName) -> const Arg* {
    for (const Arg& a : c.args)
      if (a.argCName == cName) return &a;
    return nullptr;
  };
  for (const Arg& a : c.args) {
    if (!isCompletionCallback(a) || argCallback(cg, a) == nullptr) continue;
    if (passesCallbackUnconverted(cg, a)) continue;
    if (late.completion != nullptr)
      notImplementedError("The asynchronous call takes two completion callbacks, “" +
                          late.completion->argCName + "” and “" + a.argCName +
                          "”: what it was lent could not be freed after the one C calls last.");
    late.completion = &a;
  }
  if (late.completion != nullptr && c.callableThrows)
    notImplementedError(
        "The asynchronous call may fail before it starts, and whether C then "
        "calls “" +
        late.completion->argCName + "” is not said: what it was lent could not be freed.");
  for (const CFact& f : facts) {
    const Arg* a = named(f.argument);
    if (a == nullptr) continue;
    if (f.kind == CFactKind::HandedWithNotifier) {
      const Arg* n = named(f.holder);
      if (n == nullptr) terror("The C fact of " + std::string(f.function) + " names no notifier.");
      late.handed = a;
      late.notifier = n;
    } else if (f.kind == CFactKind::KeptWith) {
      late.kept = a;
      late.keeper = f.holder.empty() ? nullptr : named(f.holder);
      if (!f.holder.empty() && late.keeper == nullptr)
        terror("The C fact of " + std::string(f.function) + " names no holder.");
    }
  }
  return late;
}

Free keepingConversion(CodeGen& cg, const Type& t, Transfer transfer, const std::string& release) {
  const API* api = cg.findAPI(t);
  const auto* s = api != nullptr ? api->as<APIStruct>() : nullptr;
  const auto* u = api != nullptr ? api->as<APIUnion>() : nullptr;
  const bool boxed =
      (s != nullptr && s->struct_.structIsBoxed.get()) || (u != nullptr && u->union_.unionIsBoxed);
  const std::optional<std::string> getType =
      s != nullptr ? s->struct_.structTypeInit
                   : (u != nullptr ? u->union_.unionTypeInit : std::nullopt);
  if (!boxed || !getType || transfer != Transfer::TransferEverything)
    notImplementedError("C keeps memory the wrapper lent it in " + show(t) +
                        ", which the wrapper can free that memory with only when it is a boxed "
                        "value C hands over.");
  const std::string constructor = typeConName(haskellType(cg, t));
  return apply(M{parenthesize(wrapBoxedKeepingHelper(cg) + " " + getTypeHelper(cg, *getType) + " " +
                              constructor + " " + release)});
}

}  // namespace callable

bool isCompletionCallback(const Arg& a) {
  if (a.argScope != Scope::ScopeTypeAsync || a.direction != Direction::DirectionIn) return false;
  const auto* t = a.argType.as<TInterface>();
  return t != nullptr && t->name == Name{"Gio", "AsyncReadyCallback"};
}

}  // namespace corvane
