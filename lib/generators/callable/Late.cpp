// What C goes on using of the wrapper's arguments after the call returns:
// the rule of asynchronous calls (what the wrapper lends a call that takes
// a completion callback lives until that has run) and the facts of the
// table of C facts (load/CFacts.h) that change the callable or the body
// (memory C keeps until it calls the notifier given with it, in the value
// it gives back or in another argument, or for good; what C frees, takes
// or copies otherwise than its GIR says).
#include <algorithm>
#include <cstdint>

#include "base/Show.h"
#include "base/Util.h"
#include "conversions/Conversions.h"
#include "conversions/ModuleHelpers.h"
#include "conversions/RecordLayout.h"
#include "conversions/TypePredicates.h"
#include "generators/callable/CallableInternal.h"
#include "load/CFactFit.h"
#include "naming/GObject.h"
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
// C calls once, through a cell the marshaller frees it by; gives its name,
// and the cell's in `cell` when asked.
std::string madeOnce(CodeGen& cg, LocalNames& locals, const Arg& a, const CallbackSymbols& s,
                     const std::string& function, std::string* cell = nullptr) {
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

// Whether a value of type `t` the wrapper made is one block that g_free
// frees whole: a string, or an array of numbers.
bool isOneBlock(const Type& t) {
  const auto* array = t.as<TCArray>();
  const bool block =
      array != nullptr && array->elementType->is<TBasicType>() && !basicFreeFn(*array->elementType);
  return block || t == basic(BasicType::TUTF8) || t == basic(BasicType::TFileName);
}

// What the documentation of a result that is C's own memory says, from the
// reason of its row, without the place in C's sources that shows it.
std::string keptResultDoc(std::string_view reason, std::string_view holder) {
  if (const std::size_t at = reason.rfind(" (");
      at != std::string_view::npos && reason.ends_with(')'))
    reason = reason.substr(0, at);
  if (!holder.empty())
    return "The value is C's own memory, not a copy: " + std::string(reason) +
           ". The value keeps @" + std::string(holder) +
           " alive for as long as it lives, and never frees it; do not use it once C no longer "
           "keeps it.";
  return "The value is C's own memory, not a copy: " + std::string(reason) +
         ". The value never frees it; do not use it once C no longer keeps it.";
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
  if (!isOneBlock(handed.argType))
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
  // The memory is the wrapper's copy: the caller's notifier is given no
  // address, which it could only free a second time.
  const auto notifierThenFree = [&](const std::string& f) {
    const LocalNames::Scope lambda(locals);
    const std::string address = locals.fresh("gi'data");
    return "(\\" + address + " -> " + f + " FP.nullPtr >> freeMem " + address + ")";
  };
  const std::string x = escapedArgName(notifier);
  if (!wrapMaybe(cg, notifier)) return madeOnce(cg, locals, notifier, s, notifierThenFree(x));
  // Without the caller's notifier, C frees the memory with g_free itself:
  // C may drop it from anywhere (an object's finalization), where no
  // function of the program's could be called.
  const std::string made = locals.fresh(prime(x));
  const std::string free = gFreeAddressHelper(cg);
  cg.line(made + " <- case " + x + " of");
  cg.indent([&] {
    cg.line("Nothing -> return (FP.castFunPtr " + free + ")");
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

// Whether the item is a boxed structure or union.
bool isBoxedRecord(const API* api) {
  if (api == nullptr) return false;
  if (const auto* s = api->as<APIStruct>()) return s->struct_.structIsBoxed.get();
  if (const auto* u = api->as<APIUnion>()) return u->union_.unionIsBoxed;
  return false;
}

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

// The bits of the flags whose C names `names` lists, separated by "|", in
// the flags type of `a`.
std::vector<std::int64_t> flagBits(CodeGen& cg, const Arg& a, std::string_view names) {
  const API* api = cg.findAPI(a.argType);
  const auto* flags = api != nullptr ? api->as<APIFlags>() : nullptr;
  if (flags == nullptr || wrapMaybe(cg, a))
    notImplementedError("The flags of “" + a.argCName + "” to clear are not of a flags type.");
  std::vector<std::int64_t> bits;
  while (!names.empty()) {
    const std::size_t bar = names.find('|');
    const std::string_view cName = names.substr(0, bar);
    names = bar == std::string_view::npos ? std::string_view() : names.substr(bar + 1);
    const auto& members = flags->flags.enumeration.enumMembers;
    const auto m = std::find_if(members.begin(), members.end(), [&](const EnumerationMember& e) {
      return e.enumMemberCId == cName;
    });
    const std::int64_t v = m == members.end() ? 0 : m->enumMemberValue;
    if (v <= 0 || (v & (v - 1)) != 0)
      notImplementedError("The flag " + std::string(cName) + " of “" + a.argCName +
                          "” is no one bit of its type.");
    bits.push_back(v);
  }
  return bits;
}

// The arguments C takes over, or keeps for good, otherwise than the GIR
// says: the values C frees, disowned; the flags the wrapper clears; the
// lists whose nodes C takes and the values it keeps for good, whose freeing
// lines the successful path skips (the managed values C keeps for good are
// kept alive).
void prepareOwnedByC(CodeGen& cg, const WrapperContext& w, PreparedArgs& prepared,
                     AfterCall& after) {
  const Callable& c = w.callable;
  LocalNames& locals = w.locals;
  const LateFrees& late = w.late;
  const auto position = [&](const Arg* a) { return static_cast<std::size_t>(a - c.args.data()); };
  for (const Arg* a : factArgs(c, late.facts, CFactKind::FreedByCall)) {
    // Called in place of a sibling that frees only what the value holds
    // (importedSymbol): the value's memory stays the wrapper's.
    if (freedBySibling(c, late.facts, *a)) continue;
    const API* api = cg.findAPI(a->argType);
    const char* disown = isGObject(cg, a->argType) ? "disownObject"
                         : isBoxedRecord(api)      ? "disownBoxed"
                                                   : "disownManagedPtr";
    if (wrapMaybe(cg, *a) || !isManaged(cg, a->argType))
      notImplementedError("C frees “" + a->argCName +
                          "”, which the wrapper can hand over only as a value it manages.");
    prepared.names[position(a)] = genConversion(cg, locals, escapedArgName(*a),
                                                apply(M{std::string("B.ManagedPtr.") + disown}));
  }
  for (const CFact& f : late.facts) {
    const Arg* flagged = argAndHolder(c, f).first;
    if (f.kind != CFactKind::FlagsCleared || flagged == nullptr) continue;
    std::string bits;
    for (const std::int64_t b : flagBits(cg, *flagged, f.holder))
      bits += (bits.empty() ? "" : ", ") + std::to_string(b);
    std::string& flags = prepared.names[position(flagged)];
    const std::string cleared = locals.fresh(prime(flags));
    cg.line("let " + cleared + " = " + withoutFlagsHelper(cg) + " [" + bits + "] " + flags);
    flags = cleared;
  }
  for (const Arg* a : factArgs(c, late.facts, CFactKind::HandedOver)) after.skipped.push_back(a);
  // C is given the group's own list in place of the wrapper's, whose nodes
  // the helper frees.
  for (const CFact& f : late.facts) {
    const Arg* group = argAndHolder(c, f).first;
    if (f.kind != CFactKind::GroupOfMember || group == nullptr) continue;
    std::string& list = prepared.names[position(group)];
    const std::string own = locals.fresh(prime(list));
    cg.line(own + " <- " + groupOfMemberHelper(cg) + " " +
            getGroupHelper(cg, std::string(f.holder)) + " " + list);
    list = own;
    after.skipped.push_back(group);
  }
  // Kept for good once for each address: a later value at the same address
  // is the same memory, which C never frees.
  for (const Arg* a : factArgs(c, late.facts, CFactKind::KeptForGoodOnce)) {
    if (argCallback(cg, *a) != nullptr || !isManaged(cg, a->argType) || wrapMaybe(cg, *a))
      notImplementedError("C keeps “" + a->argCName +
                          "” for good, which the wrapper keeps once for each address only of a "
                          "value it manages that is always given.");
    for (const std::string& touch : touchLines(cg, {*a}))
      cg.line(keepForGoodOnceHelper(cg) + " " + prepared.names[position(a)] + " " +
              parenthesize(touch));
    after.skipped.push_back(a);
  }
  // A callback's scope says it already (withCFacts).
  for (const Arg* a : factArgs(c, late.facts, CFactKind::KeptForGood)) {
    if (argCallback(cg, *a) != nullptr) continue;
    for (const std::string& touch : touchLines(cg, {*a}))
      cg.line(keepForGoodHelper(cg) + " " + parenthesize(touch));
    after.skipped.push_back(a);
  }
  prepareBoundedKeeping(cg, w, prepared, after);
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

namespace {

// The argument C keeps with a holder (`LateFrees::kept`): the room made for
// its keeper, and the action that releases it, which the holder's end runs.
void prepareKeptArg(CodeGen& cg, const WrapperContext& w, PreparedArgs& prepared,
                    AfterCall& after) {
  const Callable& c = w.callable;
  LocalNames& locals = w.locals;
  const LateFrees& late = w.late;
  after.skipped.push_back(late.kept);
  if (late.keptIn == KeptIn::Room)
    prepared.names[static_cast<std::size_t>(late.keeper - c.args.data())] =
        allocRoom(cg, locals, *late.keeper);
  if (late.keptIn != KeptIn::Release && late.keptIn != KeptIn::Room) return;
  // A value the wrapper manages (a list whose array an iterator reads) is
  // kept alive by the release touching it; memory the wrapper made is
  // freed by it.
  const ArgNameMap names = namesSoFar(c, prepared.names);
  after.keeping.keeper = late.keeper;
  after.keeping.room = late.keptIn == KeptIn::Room;
  after.keeping.wrapper = &w.name;
  std::vector<std::string> lines = touchLines(cg, {*late.kept});
  for (std::string& l : freeInArgs(cg, locals, FreeMoment::AfterCall, c.args, names, prepared,
                                   allBut(c, [&](const Arg& a) { return &a == late.kept; })))
    lines.push_back(std::move(l));
  after.keeping.release = bindAction(cg, locals, "gi'kept", lines);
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
    if (f.kind != CFactKind::KeptUntilCalled || kept == nullptr || callback == nullptr) continue;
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
    if (f.kind == CFactKind::NotifierReleasesKept && after.resultCell.empty())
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

std::optional<std::string> keepInHolderLine(CodeGen& cg, const WrapperContext& w,
                                            const ArgNameMap& names,
                                            const std::optional<std::string>& result) {
  const LateFrees& late = w.late;
  if (late.kept == nullptr || late.keptIn == KeptIn::Release || late.keptIn == KeptIn::Room)
    return std::nullopt;
  const auto name = [&](const Arg& a) {
    const auto found = names.find(escapedArgName(a));
    if (found == names.end()) terror("An argument C keeps memory of has no name.");
    return found->second;
  };
  const std::string holder = late.keeper != nullptr ? name(*late.keeper) : result.value_or("");
  if (holder.empty()) terror("The result that keeps memory C was lent is not bound.");
  // Named by the function and the argument, so that the next call's
  // memory takes the place of the last's.
  const std::string key =
      quoteText(std::string(late.facts.front().function) + " " + late.kept->argCName);
  if (late.keptCallback)
    return keepFunPtrAsObjectDataHelper(cg) + " " + holder + " " + key + " (castFunPtrToPtr " +
           name(*late.kept) + ")";
  if (late.keptIn == KeptIn::ObjectData)
    return keepAsObjectDataHelper(cg) + " " + holder + " " + key + " " + name(*late.kept);
  return keepInDataListHelper(cg) + " " + holder + " " + std::to_string(late.dataListOffset) + " " +
         key + " " + name(*late.kept);
}

namespace {

// The offset of the keyed data list a structure holds (a field of type
// GLib.Data, which C clears when it frees the structure); none when it
// holds none, or its place is not known.
std::optional<int> dataListOffset(CodeGen& cg, const Type& t) {
  const API* api = cg.findAPI(t);
  const auto* s = api != nullptr ? api->as<APIStruct>() : nullptr;
  if (s == nullptr) return std::nullopt;
  for (const Field& f : s->struct_.structFields) {
    const auto* i = f.fieldType.as<TInterface>();
    if (i == nullptr || i->name != Name{"GLib", "Data"}) continue;
    if (const std::optional<FieldPlace> p = knownFieldPlace(f); p && !p->bits) return p->offset;
  }
  return std::nullopt;
}

// Where C keeps the memory of `kept`, in the value of `keeper` (null: the
// result), for the fact of `function`.
void keptWith(CodeGen& cg, const Callable& c, const CFact& f, const Arg& kept, const Arg* keeper,
              LateFrees& late) {
  late.kept = &kept;
  late.keeper = keeper;
  const bool result = keeper == nullptr;
  if (argCallback(cg, kept) != nullptr) {
    // Its function pointer, which its calls do not free, is data of the
    // object, freed when the object is finalized: after C's own finalizer,
    // which may call it, has run.
    if (result || keeper->direction != Direction::DirectionIn || !isGObject(cg, keeper->argType) ||
        kept.argDestroy != -1)
      notImplementedError("C keeps the callback “" + kept.argCName +
                          "” in a value the wrapper cannot release its function pointer with.");
    if (c.callableThrows)
      notImplementedError("C keeps the callback “" + kept.argCName + "” in “" + keeper->argCName +
                          "”, and whether it does when the call fails is not said.");
    late.keptIn = KeptIn::ObjectData;
    late.keptCallback = true;
    return;
  }
  const Type* type = result ? (c.returnType ? &*c.returnType : nullptr) : &keeper->argType;
  if (type == nullptr) terror("The C fact of " + std::string(f.function) + " names no result.");
  const bool in = result || keeper->direction == Direction::DirectionIn;
  std::optional<int> offset;
  if (in && isGObject(cg, *type)) {
    late.keptIn = KeptIn::ObjectData;
  } else if (in && (offset = dataListOffset(cg, *type))) {
    late.keptIn = KeptIn::DataList;
    late.dataListOffset = *offset;
  } else if (!result && keeper->direction == Direction::DirectionIn) {
    notImplementedError("C keeps memory of “" + kept.argCName + "” in “" + keeper->argCName +
                        "”, a value the wrapper cannot keep memory with.");
  } else {
    return;  // the release of a value C hands over
  }
  // Such data is given its address alone when it is freed.
  if (!isOneBlock(kept.argType) || kept.direction != Direction::DirectionIn)
    notImplementedError("C keeps memory of “" + kept.argCName + "”, " + show(kept.argType) +
                        ", which the wrapper could free only as one block.");
}

// C keeps `kept`, without a reference, in the memory it fills for
// `holder`, an out-argument of a structure of known size: the wrapper
// gives C memory of its own there, whose value keeps `kept` alive.
void keptInRoom(CodeGen& cg, const Arg& kept, const Arg& holder, LateFrees& late) {
  if (late.kept != nullptr)
    notImplementedError("C keeps both “" + late.kept->argCName + "” and “" + kept.argCName +
                        "” in values of the call, which the wrapper keeps one argument with.");
  if (holder.direction != Direction::DirectionOut || !holder.argCallerAllocates ||
      !typeAllocInfo(cg, holder.argType))
    notImplementedError("C keeps “" + kept.argCName + "” in “" + holder.argCName +
                        "”, which is no structure in memory the caller provides.");
  late.kept = &kept;
  late.keeper = &holder;
  late.keptIn = KeptIn::Room;
}

// Refuses a container whose nodes C takes unless it is a list lent to C
// whose elements hold nothing the wrapper would free: what the wrapper
// made of it is then the nodes alone, which C keeps.
void checkHandedOver(const Arg& a) {
  const std::optional<Type> element = elementType(a.argType);
  const bool list = a.argType.is<TGList>() || a.argType.is<TGSList>();
  if (!list || !element || basicFreeFn(*element) || a.transfer != Transfer::TransferNothing ||
      a.direction != Direction::DirectionIn)
    notImplementedError("C takes the nodes of “" + a.argCName +
                        "”, which is no list of values the wrapper lends.");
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
      return f.kind == CFactKind::CopiedBeforeReturn && f.argument == a.argCName;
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
    switch (f.kind) {
      case CFactKind::HandedWithNotifier:
        late.handed = a;
        late.notifier = holder;
        break;
      case CFactKind::KeptWith:
        keptWith(cg, c, f, *a, holder, late);
        break;
      case CFactKind::KeptInRoom:
        keptInRoom(cg, *a, *holder, late);
        if (c.callableThrows) keptLater = a;
        break;
      case CFactKind::HandedOver:
      case CFactKind::GroupOfMember:
        checkHandedOver(*a);
        break;
      case CFactKind::KeptUntilCalled:
      case CFactKind::KeptForGood:
      case CFactKind::KeptWhileHolderLives:
      case CFactKind::KeptOnStack:
      case CFactKind::Interned:
      case CFactKind::KeptInDataset:
        // Whether C keeps it when the call fails is not said.
        if (c.callableThrows && argCallback(cg, *a) == nullptr) keptLater = a;
        break;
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
        break;
    }
  }
  if (keptLater != nullptr)
    notImplementedError("C keeps “" + keptLater->argCName +
                        "” after the call, and whether it does when the call fails is not said.");
  // A failed call neither calls nor keeps what C would have called once.
  for (const Arg* a : factArgs(c, facts, CFactKind::CalledOnce))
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

ArgRefs factArgs(const Callable& c, std::span<const CFact> facts, CFactKind kind) {
  ArgRefs args;
  for (const CFact& f : facts)
    if (const Arg* a = argAndHolder(c, f).first; f.kind == kind && a != nullptr) args.push_back(a);
  return args;
}

ArgRefs lateArgs(const Callable& c, const LateFrees& late) {
  ArgRefs later;
  if (late.completion != nullptr) later.push_back(late.completion);
  if (late.notifier != nullptr) later.push_back(late.notifier);
  for (const Arg* a : late.releasedOnFailure) later.push_back(a);
  for (const CFact& f : late.facts) {
    const auto [a, holder] = argAndHolder(c, f);
    if (a == nullptr) continue;
    if (f.kind == CFactKind::KeptUntilCalled && holder != nullptr) later.push_back(holder);
    if (f.kind == CFactKind::FreedByCall && f.holder.empty()) later.push_back(a);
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
    if (f.kind != CFactKind::Refused) continue;
    notImplementedError(cFactRefusal(f));
  }
}

namespace {

// The flags whose C names `names` lists (separated by "|"), as the docs
// refer to constants.
std::string flagReferences(std::string_view names) {
  std::string out;
  while (!names.empty()) {
    const std::size_t bar = names.find('|');
    out += (out.empty() ? "%" : ", %") + std::string(names.substr(0, bar));
    names = bar == std::string_view::npos ? std::string_view() : names.substr(bar + 1);
  }
  return out;
}

// What C keeps of `a` while the value `holder` (empty: the result) lives,
// as its docs say it to the caller.
std::string keptWhileHolderLivesSentence(const std::string& holder, const Arg& a) {
  if (a.argCType == "GSourceFuncs*")
    return "C keeps a copy of this table, made by the wrapper, for as long as " +
           (holder.empty() ? std::string("the source it returns") : "@" + holder) +
           " lives: the copy is freed after C calls the table's finalizer, when it frees "
           "the source. C reads the functions as they are at the call, and the source's "
           "table is the copy, not this value (a search by table does not find it).";
  if (holder.empty())
    return "C keeps this value, without a copy, for as long as the value it returns lives: "
           "it is kept alive as long.";
  if (a.argCType == "GSource*")
    return "C keeps this value, without a copy, for as long as @" + holder +
           " lives: it is kept alive as long. The source holds @" + holder +
           " until it is destroyed, and C gives no hook to release either sooner: a source "
           "never destroyed is kept, with @" +
           holder + ", for the life of the program.";
  return "C keeps this value, without a copy, for as long as @" + holder +
         " lives: it is kept alive as long.";
}

// The sentence `sentence` of a kind's record with each "{}" the holder.
std::string withHolder(std::string_view sentence, std::string_view holder) {
  std::string out;
  for (std::size_t at = sentence.find("{}"); at != std::string_view::npos;
       at = sentence.find("{}")) {
    out.append(sentence.substr(0, at)).append(holder);
    sentence.remove_prefix(at + 2);
  }
  return out.append(sentence);
}

// What C keeps of the argument `a`, and for how long, as its docs say it
// to the caller; empty for a fact that keeps nothing of it. The kinds whose
// sentence says more than the holder make it here; the others' is their
// record's.
std::string keepingSentence(const CFact& f, const Arg& a) {
  const std::string holder(f.holder);
  const bool callback = a.argScope != Scope::ScopeTypeInvalid;
  switch (f.kind) {
    case CFactKind::KeptWith:
      if (callback)
        return "C keeps this function in @" + holder +
               " and calls it at most once, no later than when @" + holder +
               " is finalized: it is released then.";
      if (holder.empty())
        return "C keeps this value, without a copy, for as long as the value it returns lives: "
               "it is freed with that value.";
      return "C keeps this value, without a copy, for as long as @" + holder +
             " lives: it is freed with @" + holder + ".";
    case CFactKind::KeptForGood:
      if (callback)
        return "C keeps this function for the life of the program: it is never released.";
      return "C keeps this value, without a copy, for the life of the program: it is never freed.";
    case CFactKind::KeptWhileHolderLives:
      return keptWhileHolderLivesSentence(holder, a);
    case CFactKind::ContainerCopied:
      return std::string(
                 "C keeps a copy of this container for as long as it needs it, not the "
                 "container given, which is freed after the call") +
             (a.transfer == Transfer::TransferEverything ? "; it takes the elements over." : ".");
    case CFactKind::FreedByCall:
      if (holder.empty()) return {};
      return "The wrapper calls " + holder +
             " in its place, which frees what this value holds but not the value's own memory, "
             "which the wrapper allocated and frees with the value: it is left empty.";
    case CFactKind::FlagsCleared:
      return "The flags " + flagReferences(f.holder) +
             " are cleared before the call, so that C copies what they would have it keep "
             "without a copy.";
    case CFactKind::Refused:
    case CFactKind::CalledDuringCall:
    case CFactKind::HandedWithNotifier:
    case CFactKind::Copied:
    case CFactKind::KeptUntilCalled:
    case CFactKind::HandedOver:
    case CFactKind::ContainerReturned:
    case CFactKind::CopiedBeforeReturn:
    case CFactKind::CalledOnce:
    case CFactKind::SharedByCopy:
    case CFactKind::ResultKept:
    case CFactKind::ResultPlain:
    case CFactKind::CopyingSibling:
    case CFactKind::Interned:
    case CFactKind::NoZeroedCopy:
    case CFactKind::PassesNull:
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
    case CFactKind::KeptForGoodOnce:
      break;
  }
  return withHolder(cFactKindRecord(f.kind).sentence, holder);
}

// The documentation `d` followed by the paragraph `sentence`.
Documentation withParagraph(Documentation d, const std::string& sentence) {
  d.rawDocText =
      d.rawDocText && !d.rawDocText->empty() ? *d.rawDocText + "\n\n" + sentence : sentence;
  return d;
}

}  // namespace

std::optional<Callable> withCFacts(const Callable& c, std::span<const CFact> facts) {
  std::optional<Callable> changed;
  // The argument `a` of `c` in the copy that is changed.
  const auto changing = [&](const Arg& a) -> Arg& {
    if (!changed) changed = c;
    return changed->args[static_cast<std::size_t>(&a - c.args.data())];
  };
  for (const CFact& f : facts) {
    if (f.kind == CFactKind::ContainerReturned && f.argument.empty() &&
        c.returnTransfer == Transfer::TransferEverything) {
      // The elements are what the caller lent: the wrapper copies them.
      if (!changed) changed = c;
      changed->returnTransfer = Transfer::TransferContainer;
      continue;
    }
    if (f.kind == CFactKind::ResultKept) {
      // The value is C's memory itself: the caller is told how long it
      // lives, which a copy would not have needed.
      if (!changed) changed = c;
      std::optional<std::string>& doc = changed->returnDocumentation.rawDocText;
      doc = (doc ? *doc + "\n\n" : std::string()) + keptResultDoc(f.reason, f.holder);
      continue;
    }
    const auto [a, holder] = argAndHolder(c, f);
    if (a == nullptr) continue;
    if (const std::string said = keepingSentence(f, *a); !said.empty())
      changing(*a).argDoc = withParagraph(changing(*a).argDoc, said);
    switch (f.kind) {
      case CFactKind::CalledDuringCall:
        // Called before the call returns: what the wrapper made of it is
        // freed right after it.
        changing(*a).argScope = Scope::ScopeTypeCall;
        break;
      case CFactKind::KeptForGood:
        // Only a callback has a scope.
        if (a->argScope == Scope::ScopeTypeInvalid) break;
        if (a->argDestroy != -1)
          notImplementedError("C keeps the callback “" + a->argCName +
                              "” for good, but is given a destroy notifier for it too.");
        changing(*a).argScope = Scope::ScopeTypeForever;
        break;
      case CFactKind::KeptWith:
      case CFactKind::CalledWhileResultLives:
      case CFactKind::CalledWhileHolderLives:
        // A callback kept with its holder is released with it, never by
        // its own calls (keptWith, keepWhileHolderLivesLines).
        if (a->argScope == Scope::ScopeTypeInvalid) break;
        changing(*a).argScope = Scope::ScopeTypeForever;
        break;
      case CFactKind::KeptInRoom:
        // What the caller is given is no value of its type's making: its
        // copy and release would fail C's checks.
        if (holder != nullptr)
          changing(*holder).argDoc = withParagraph(
              changing(*holder).argDoc,
              "C fills memory of the wrapper's own with a value that has no count of references: "
              "the value given back keeps @" +
                  std::string(f.argument) +
                  " alive, and must not be copied (its type's copy refuses it).");
        break;
      case CFactKind::HandedWithNotifier:
        // The caller's notifier is told when C is done, given no address:
        // the memory is the wrapper's copy, which the wrapper frees.
        if (holder != nullptr)
          changing(*holder).argDoc.rawDocText =
              "called once C no longer uses @" + std::string(f.argument) +
              ", or %NULL. It is given no address: C was given a copy, which is freed after it.";
        break;
      case CFactKind::Refused:
      case CFactKind::Copied:
      case CFactKind::KeptUntilCalled:
      case CFactKind::HandedOver:
      case CFactKind::FlagsCleared:
      case CFactKind::ContainerReturned:
      case CFactKind::FreedByCall:
      case CFactKind::CopiedBeforeReturn:
      case CFactKind::CalledOnce:
      case CFactKind::SharedByCopy:
      case CFactKind::ResultKept:
      case CFactKind::ResultPlain:
      case CFactKind::KeptWhileHolderLives:
      case CFactKind::CopyingSibling:
      case CFactKind::Interned:
      case CFactKind::NoZeroedCopy:
      case CFactKind::PassesNull:
      case CFactKind::GroupOfMember:
      case CFactKind::KeptOnStack:
      case CFactKind::PopsKept:
      case CFactKind::NotifierReleasesKept:
      case CFactKind::ContentsNotOwned:
      case CFactKind::KeptInDataset:
      case CFactKind::DatasetOfValue:
      case CFactKind::ContainerCopied:
      case CFactKind::KeptForGoodOnce:
        break;
    }
  }
  return changed;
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
  // A copy of the holder would outlive the memory the release of the value
  // frees, unless the table refuses every copy of its type.
  if (!sharedCopyReason(cg, t.as<TInterface>()->name))
    notImplementedError("C keeps memory the wrapper lent it in " + show(t) +
                        ", a copy of which the table of C facts does not refuse: the copy would "
                        "outlive that memory.");
  const std::string constructor = typeConName(haskellType(cg, t));
  return apply(M{parenthesize(wrapBoxedKeepingHelper(cg) + " " + getTypeHelper(cg, *getType) + " " +
                              constructor + " " + release)});
}

Free roomKeepingConversion(CodeGen& cg, const Name& name, const Type& t,
                           const std::string& release) {
  return apply(M{parenthesize(wrapRoomKeepingHelper(cg) + " " + quoteText(lowerName(name)) + " " +
                              typeConName(haskellType(cg, t)) + " " + release)});
}

std::optional<std::string> resultKeptByC(CodeGen& cg, const Callable& c,
                                         std::span<const CFact> facts) {
  const auto f = std::find_if(facts.begin(), facts.end(),
                              [](const CFact& g) { return g.kind == CFactKind::ResultKept; });
  if (f == facts.end()) return std::nullopt;
  if (f->holder.empty()) return std::string();
  const Arg* holder = argAndHolder(c, *f).second;
  if (holder == nullptr) terror("The C fact of " + std::string(f->function) + " names no holder.");
  if (!isManaged(cg, holder->argType) || holder->direction != Direction::DirectionIn)
    notImplementedError("C gives back memory of “" + holder->argCName +
                        "”, which the wrapper can keep alive with the value given back only when "
                        "it is a value it manages.");
  const std::vector<std::string> touch = touchLines(cg, {*holder});
  if (touch.size() != 1) terror("The value whose memory C gives back has no one touch.");
  return touch.front();
}

Free keptResultConversion(CodeGen& cg, const Type& t, const std::string& keep) {
  const API* api = cg.findAPI(t);
  const auto* s = api != nullptr ? api->as<APIStruct>() : nullptr;
  const auto* u = api != nullptr ? api->as<APIUnion>() : nullptr;
  const bool plain = (s != nullptr && !s->struct_.structIsBoxed.get()) ||
                     (u != nullptr && !u->union_.unionIsBoxed);
  if (!plain)
    notImplementedError("C keeps the " + show(t) +
                        " it gives back, which the wrapper can wrap unowned only when it is a "
                        "structure of no boxed type.");
  // A copy would be another object, which C never sees: the pointer itself
  // is wrapped, and C's memory is never freed by the value. Memory of an
  // argument lives as long as the argument: the value keeps it alive.
  const std::string constructor = typeConName(haskellType(cg, t));
  if (keep.empty()) return apply(M{parenthesize(wrapUnownedHelper(cg) + " " + constructor)});
  return apply(
      M{parenthesize(wrapUnownedKeepingHelper(cg) + " " + constructor + " " + parenthesize(keep))});
}

}  // namespace callable

std::optional<Callable> callableAsCUsesIt(const Callable& c, std::span<const CFact> facts) {
  return callable::withCFacts(c, facts);
}

bool isCompletionCallback(const Arg& a) {
  if (a.argScope != Scope::ScopeTypeAsync || a.direction != Direction::DirectionIn) return false;
  const auto* t = a.argType.as<TInterface>();
  return t != nullptr && t->name == Name{"Gio", "AsyncReadyCallback"};
}

}  // namespace corvane
