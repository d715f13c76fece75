// What C goes on using of the wrapper's arguments after the call returns:
// the rule of asynchronous calls (what the wrapper lends a call that takes
// a completion callback lives until that has run) and the reading of the
// facts of the table of C facts (load/CFacts.h) that change the body, each
// family of kinds in a file of its own: what is kept with a holder
// (LateHolders.cpp), handed over with a notifier (LateNotifier.cpp), taken,
// freed or kept for good by C (LateOwned.cpp), kept as long as a holder
// lives (Bounded.cpp), and what the docs say of each (LateDocs.cpp).
#include <algorithm>
#include <cstdint>

#include "base/Show.h"
#include "base/Util.h"
#include "conversions/Conversions.h"
#include "conversions/ModuleHelpers.h"
#include "conversions/RecordLayout.h"
#include "conversions/TypePredicates.h"
#include "generators/callable/CallableInternal.h"
#include "generators/callable/LateInternal.h"
#include "load/CFactFit.h"
#include "naming/GObject.h"
#include "naming/SymbolNaming.h"
#include "naming/TypeRep.h"

namespace corvane {

namespace callable {

namespace {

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

// Prepares `callback`, which C calls once, as a function that runs the
// caller's and then the `lines` that release what C was lent.
void releasedBy(CodeGen& cg, const WrapperContext& w, PreparedArgs& prepared, const Arg& callback,
                const std::vector<std::string>& lines) {
  const std::string release = bindAction(cg, w.locals, "gi'release", lines);
  const Callback* cb = argCallback(cg, callback);
  if (cb == nullptr) terror("A callback that releases what C was lent is not a callback.");
  prepared.names[static_cast<std::size_t>(&callback - w.callable.args.data())] =
      prepareCompletion(cg, w.locals, callback, *cb, w.exposeNumber, release);
}

}  // namespace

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
// C calls once, through a cell the marshaller frees it by; gives its name,
// and the cell's in `cell` when asked.
std::string madeOnce(CodeGen& cg, LocalNames& locals, const Arg& a, const CallbackSymbols& s,
                     const std::string& function, std::string* cell) {
  const std::string x = escapedArgName(a);
  const std::string pointer = locals.fresh("ptr" + x);
  if (cell != nullptr) *cell = pointer;
  cg.line(pointer + " <- callocMem :: IO (Ptr (" + typeShow(foreignType(cg, a.argType)) + "))");
  const std::string made = locals.fresh(prime(x));
  cg.line(made + " <- " + s.maker + " " +
          parenthesize(s.wrapper + " " + parenthesize("Just " + pointer) + " " + function));
  cg.line("poke " + pointer + " " + made);
  return made;
}

std::string prepareCompletion(CodeGen& cg, LocalNames& locals, const Arg& a, const Callback& cb,
                              int exposeNumber, const std::string& release) {
  const CallbackSymbols s = callbackSymbols(cg, a, cb, exposeNumber);
  return madeOnce(cg, locals, a, s, followedBy(cg, locals, a, cb, s, release));
}

// The names the arguments have so far, their own for those not prepared.
ArgNameMap namesSoFar(const Callable& c, const std::vector<std::string>& prepared) {
  ArgNameMap names;
  for (std::size_t i = 0; i < c.args.size() && i < prepared.size(); ++i)
    names.emplace(escapedArgName(c.args[i]), prepared[i]);
  return names;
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

namespace {

// What the wrapper does with a fact of the kind `k` here, besides what
// readFact reads of it.
enum class LateStep {
  None,
  FreedOnceCalled,     // what C keeps is freed once it has called the holder
  CopiedBeforeReturn,  // its completion callback frees nothing late
  CalledOnce,          // a callback released when the call fails
  Freed,               // freed by C: prepared after the others
};

LateStep lateStep(CFactKind k) {
  switch (k) {
    case CFactKind::KeptUntilCalled:
      return LateStep::FreedOnceCalled;
    case CFactKind::CopiedBeforeReturn:
      return LateStep::CopiedBeforeReturn;
    case CFactKind::CalledOnce:
      return LateStep::CalledOnce;
    case CFactKind::FreedByCall:
      return LateStep::Freed;
    case CFactKind::Refused:
    case CFactKind::CalledDuringCall:
    case CFactKind::KeptWith:
    case CFactKind::HandedWithNotifier:
    case CFactKind::Copied:
    case CFactKind::KeptForGood:
    case CFactKind::HandedOver:
    case CFactKind::FlagsCleared:
    case CFactKind::ContainerReturned:
    case CFactKind::SharedByCopy:
    case CFactKind::ResultKept:
    case CFactKind::ResultPlain:
    case CFactKind::KeptWhileHolderLives:
    case CFactKind::KeptUntilSetAgain:
    case CFactKind::KeptUntilGivenNone:
    case CFactKind::KeptWhenTrue:
    case CFactKind::LetsGoOfKept:
    case CFactKind::LetsGoOfOneKept:
    case CFactKind::CopyingSibling:
    case CFactKind::Interned:
    case CFactKind::NoZeroedCopy:
    case CFactKind::PassesNull:
    case CFactKind::TakenOnAnswer:
    case CFactKind::PassedAs:
    case CFactKind::DataTakenOnAnswer:
    case CFactKind::TakenOver:
    case CFactKind::GroupOfMember:
    case CFactKind::KeptOnStack:
    case CFactKind::PopsKept:
    case CFactKind::NotifierReleasesKept:
    case CFactKind::ContentsNotOwned:
    case CFactKind::KeptInRoom:
    case CFactKind::CalledWhileResultLives:
    case CFactKind::KeptInDataset:
    case CFactKind::DatasetOfValue:
    case CFactKind::CalledWhileHolderLives:
    case CFactKind::ContainerCopied:
    case CFactKind::KeptForGoodOnce:
      break;
  }
  return LateStep::None;
}

}  // namespace

// Prepares the arguments that the body makes after the others, since what
// they do refers to them: the completion callback and the callback until
// whose call C keeps an argument, which release what C was lent, and the
// notifier of memory handed to C; and binds the action that frees the
// memory C keeps in a value it gives back. Before those, what C takes over
// or keeps for good (`prepareOwnedByC`). Gives what the successful path
// then frees otherwise than right after the call.
AfterCall prepareLateArgs(CodeGen& cg, const WrapperContext& w, PreparedArgs& prepared) {
  const Callable& c = w.callable;
  LocalNames& locals = w.locals;
  const LateFrees& late = w.late;
  AfterCall after;
  const auto position = [&](const Arg* a) { return static_cast<std::size_t>(a - c.args.data()); };
  prepareOwnedByC(cg, w, prepared, after);
  if (late.handed != nullptr) {
    prepared.names[position(late.notifier)] =
        prepareHandedNotifier(cg, locals, *late.notifier, *late.handed);
    after.skipped.push_back(late.handed);
  }
  if (late.kept != nullptr) prepareKeptArg(cg, w, prepared, after);
  for (const CFact& f : late.facts) {
    // Named, not bound as a structured binding: the lambda below captures
    // it, which clang's C++20 does not allow of a binding.
    const auto held = argAndHolder(c, f);
    const Arg* const kept = held.first;
    const Arg* const callback = held.second;
    if (lateStep(f.kind) != LateStep::FreedOnceCalled || kept == nullptr || callback == nullptr)
      continue;
    // What C keeps is freed once it has called the callback.
    const ArgNameMap names = namesSoFar(c, prepared.names);
    std::vector<std::string> lines = touchLines(cg, {*kept});
    for (std::string& l : freeInArgs(cg, locals, FreeMoment::AfterCall, c.args, names, prepared,
                                     allBut(c, [&](const Arg& a) { return &a == kept; })))
      lines.push_back(std::move(l));
    for (std::string& l : releasePushedLines(cg, w, *callback, after))
      lines.push_back(std::move(l));
    releasedBy(cg, w, prepared, *callback, lines);
    after.skipped.push_back(kept);
  }
  for (const Arg* a : late.releasedOnFailure) {
    const Callback* cb = argCallback(cg, *a);
    if (cb == nullptr) terror("A callback released when the call fails is not a callback.");
    const CallbackSymbols s = callbackSymbols(cg, *a, *cb, w.exposeNumber);
    const std::string x = escapedArgName(*a);
    std::string cell;
    prepared.names[position(a)] = madeOnce(
        cg, locals, *a, s, s.dropper.empty() ? x : parenthesize(s.dropper + " " + x), &cell);
    after.onError.push_back("maybeReleaseFunPtr (Just " + cell + ")");
  }
  for (const CFact& f : late.facts)
    if (cFactKindRecord(f.kind).result == CFactResult::ReleasesKept && after.resultCell.empty())
      notImplementedError("C calls “" + std::string(f.holder) +
                          "” when it frees the result, which is no notifier the wrapper makes: "
                          "what it keeps with the result could not be released.");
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
    releasedBy(cg, w, prepared, *late.completion, lines);
    for (const Arg* a : lent) after.skipped.push_back(a);
  }
  return after;
}

namespace {

// Reads the fact `f` of the argument `a` (`holder`, its holder) into
// `late`; gives `a` when C keeps it past the call and whether it does when
// the call fails is not said.
const Arg* readFact(CodeGen& cg, const Callable& c, const CFact& f, const Arg& a, const Arg* holder,
                    LateFrees& late) {
  switch (f.kind) {
    case CFactKind::HandedWithNotifier:
      late.handed = &a;
      late.notifier = holder;
      break;
    case CFactKind::KeptWith:
      keptWith(cg, c, f, a, holder, late);
      break;
    case CFactKind::KeptInRoom:
      keptInRoom(cg, a, *holder, late);
      return c.callableThrows ? &a : nullptr;
    case CFactKind::HandedOver:
    case CFactKind::GroupOfMember:
      checkHandedOver(a);
      break;
    case CFactKind::KeptUntilCalled:
    case CFactKind::KeptForGood:
    case CFactKind::KeptWhileHolderLives:
    case CFactKind::KeptUntilSetAgain:
    case CFactKind::KeptUntilGivenNone:
    case CFactKind::KeptWhenTrue:
    case CFactKind::KeptOnStack:
    case CFactKind::Interned:
    case CFactKind::KeptInDataset:
      // Whether C keeps it when the call fails is not said.
      return c.callableThrows && argCallback(cg, a) == nullptr ? &a : nullptr;
    case CFactKind::Refused:
    case CFactKind::CalledDuringCall:
    case CFactKind::Copied:
    case CFactKind::FlagsCleared:
    case CFactKind::ContainerReturned:
    case CFactKind::FreedByCall:
    case CFactKind::CopiedBeforeReturn:
    case CFactKind::CalledOnce:
    case CFactKind::SharedByCopy:
    case CFactKind::ResultKept:
    case CFactKind::ResultPlain:
    case CFactKind::CopyingSibling:
    case CFactKind::NoZeroedCopy:
    case CFactKind::PassesNull:
    case CFactKind::PopsKept:
    case CFactKind::NotifierReleasesKept:
    case CFactKind::ContentsNotOwned:
    case CFactKind::CalledWhileResultLives:
    case CFactKind::DatasetOfValue:
    case CFactKind::CalledWhileHolderLives:
    case CFactKind::ContainerCopied:
    case CFactKind::KeptForGoodOnce:
    case CFactKind::TakenOnAnswer:
    case CFactKind::PassedAs:
    case CFactKind::DataTakenOnAnswer:
    case CFactKind::TakenOver:
    case CFactKind::LetsGoOfKept:
    case CFactKind::LetsGoOfOneKept:
      break;
  }
  return nullptr;
}

}  // namespace

LateFrees lateFrees(CodeGen& cg, const Callable& c, std::span<const CFact> facts) {
  LateFrees late;
  // Nearly every callable has neither.
  if (facts.empty() && std::none_of(c.args.begin(), c.args.end(), [](const Arg& a) {
        return a.argScope == Scope::ScopeTypeAsync;
      }))
    return late;
  const auto copiedBeforeReturn = [&](const Arg& a) {
    return std::any_of(facts.begin(), facts.end(), [&](const CFact& f) {
      return lateStep(f.kind) == LateStep::CopiedBeforeReturn && f.argument == a.argCName;
    });
  };
  for (const Arg& a : c.args) {
    if (!isCompletionCallback(a) || argCallback(cg, a) == nullptr) continue;
    if (passesCallbackUnconverted(cg, a) || copiedBeforeReturn(a)) continue;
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
  const Arg* keptLater = nullptr;
  for (const CFact& f : facts) {
    const auto [a, holder] = argAndHolder(c, f);
    if (a == nullptr) continue;
    if (cFactHolderIsArgument(f) && holder == nullptr)
      terror("The C fact of " + std::string(f.function) + " names no holder.");
    if (const Arg* later = readFact(cg, c, f, *a, holder, late)) keptLater = later;
  }
  if (keptLater != nullptr)
    notImplementedError("C keeps “" + keptLater->argCName +
                        "” after the call, and whether it does when the call fails is not said.");
  // A failed call neither calls nor keeps what C would have called once.
  for (const Arg* a : factArgs(c, facts, lateStep, LateStep::CalledOnce))
    if (c.callableThrows && a->argScope == Scope::ScopeTypeAsync && !isCompletionCallback(*a) &&
        argCallback(cg, *a) != nullptr && !wrapMaybe(cg, *a))
      late.releasedOnFailure.push_back(a);
  late.facts = facts;
  return late;
}

std::pair<const Arg*, const Arg*> argAndHolder(const Callable& c, const CFact& f) {
  std::pair<const Arg*, const Arg*> found{nullptr, nullptr};
  for (const Arg& a : c.args) {
    if (a.argCName == f.argument) found.first = &a;
    if (!f.holder.empty() && a.argCName == f.holder) found.second = &a;
  }
  return found;
}

ArgRefs lateArgs(const Callable& c, const LateFrees& late) {
  ArgRefs later;
  if (late.completion != nullptr) later.push_back(late.completion);
  if (late.notifier != nullptr) later.push_back(late.notifier);
  for (const Arg* a : late.releasedOnFailure) later.push_back(a);
  for (const CFact& f : late.facts) {
    const auto [a, holder] = argAndHolder(c, f);
    if (a == nullptr) continue;
    if (lateStep(f.kind) == LateStep::FreedOnceCalled && holder != nullptr) later.push_back(holder);
    if (lateStep(f.kind) == LateStep::Freed && f.holder.empty()) later.push_back(a);
  }
  if (late.keptIn == KeptIn::Room && late.keeper != nullptr) later.push_back(late.keeper);
  return later;
}

void checkRefusedByCFacts(const CodeGen& cg, const Callable& c, std::span<const CFact> facts) {
  // A row the GIR does not fit was written for another signature: none of
  // what it says can be applied.
  const FindAPI find = [&](const Type& t) -> const API* {
    const auto* iface = t.as<TInterface>();
    const auto found = iface != nullptr ? cg.getAPIs().find(iface->name) : cg.getAPIs().end();
    return found != cg.getAPIs().end() ? &found->second : nullptr;
  };
  for (const CFact& f : facts)
    if (const std::optional<std::string> misfit = cFactMisfit(f, c, CFactUser::Function, find))
      badIntroError(*misfit);
  for (const CFact& f : facts) {
    if (cFactKindRecord(f.kind).refuses) notImplementedError(cFactRefusal(f));
  }
}

}  // namespace callable

bool isCompletionCallback(const Arg& a) {
  if (a.argScope != Scope::ScopeTypeAsync || a.direction != Direction::DirectionIn) return false;
  const auto* t = a.argType.as<TInterface>();
  return t != nullptr && t->name == Name{"Gio", "AsyncReadyCallback"};
}

}  // namespace corvane
