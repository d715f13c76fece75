// What C keeps only as long as another value lives, or once per distinct
// text, though it keeps it without a copy: the wrapper keeps what it lent
// alive exactly as long as the value that holds it (a GSource, a GClosure,
// the object a call gives back), passes an interned copy of a string, or
// calls the function's copying sibling, instead of keeping a copy for good
// at every call.
#include <algorithm>

#include "base/Show.h"
#include "base/Util.h"
#include "conversions/ModuleHelpers.h"
#include "conversions/RecordLayout.h"
#include "conversions/TypePredicates.h"
#include "generators/callable/CallableInternal.h"
#include "gir/TypeNames.h"
#include "naming/GObject.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace callable {

namespace {

// What the wrapper does, of what this file makes, for a fact of the kind
// `k`.
enum class BoundedStep {
  None,
  Interned,        // an interned copy of the string is passed
  KeptInDataset,   // a copy is kept in GLib's dataset of the holder
  KeptOnStack,     // kept on a stack of the holder's, until popped
  KeptWithHolder,  // kept as long as the holder (a source, a closure) lives
  KeptWhenTrue,    // so, with an object holder, after a call that returned TRUE
  Popped,          // the holder's last kept value is released
  KeptByResult,    // the callback is data of the object given back
  KeptByHolder,    // the callback is data of the object `holder`
  SiblingCalled,   // the copying sibling `holder` is called in its place
  SiblingFrees,    // the sibling `holder`, if any, is called in its place
  KeptInSlot,      // kept as data of the object `holder`, until set again
  KeptInOwnSlot,   // kept as its own data, until the object `holder` is NULL
  LetGo,           // what earlier calls kept in the object is released
  LetGoOfOne,      // the last that earlier calls kept in the object is released
};

BoundedStep boundedStep(CFactKind k) {
  switch (k) {
    case CFactKind::Interned:
      return BoundedStep::Interned;
    case CFactKind::KeptInDataset:
      return BoundedStep::KeptInDataset;
    case CFactKind::KeptOnStack:
      return BoundedStep::KeptOnStack;
    case CFactKind::KeptWhileHolderLives:
      return BoundedStep::KeptWithHolder;
    case CFactKind::KeptWhenTrue:
      return BoundedStep::KeptWhenTrue;
    case CFactKind::PopsKept:
      return BoundedStep::Popped;
    case CFactKind::CalledWhileResultLives:
      return BoundedStep::KeptByResult;
    case CFactKind::CalledWhileHolderLives:
      return BoundedStep::KeptByHolder;
    case CFactKind::CopyingSibling:
      return BoundedStep::SiblingCalled;
    case CFactKind::FreedByCall:
      return BoundedStep::SiblingFrees;
    case CFactKind::KeptUntilSetAgain:
      return BoundedStep::KeptInSlot;
    case CFactKind::KeptUntilGivenNone:
      return BoundedStep::KeptInOwnSlot;
    case CFactKind::LetsGoOfKept:
      return BoundedStep::LetGo;
    case CFactKind::LetsGoOfOneKept:
      return BoundedStep::LetGoOfOne;
    case CFactKind::Refused:
    case CFactKind::CalledDuringCall:
    case CFactKind::KeptWith:
    case CFactKind::HandedWithNotifier:
    case CFactKind::Copied:
    case CFactKind::KeptForGood:
    case CFactKind::KeptUntilCalled:
    case CFactKind::HandedOver:
    case CFactKind::FlagsCleared:
    case CFactKind::ContainerReturned:
    case CFactKind::CopiedBeforeReturn:
    case CFactKind::CalledOnce:
    case CFactKind::SharedByCopy:
    case CFactKind::ResultKept:
    case CFactKind::ResultPlain:
    case CFactKind::NoZeroedCopy:
    case CFactKind::PassesNull:
    case CFactKind::TakenOnAnswer:
    case CFactKind::PassedAs:
    case CFactKind::DataTakenOnAnswer:
    case CFactKind::TakenOver:
    case CFactKind::GroupOfMember:
    case CFactKind::NotifierReleasesKept:
    case CFactKind::ContentsNotOwned:
    case CFactKind::KeptInRoom:
    case CFactKind::DatasetOfValue:
    case CFactKind::ContainerCopied:
    case CFactKind::KeptForGoodOnce:
      break;
  }
  return BoundedStep::None;
}

// Whether the step keeps the object in a slot that the next call replaces.
bool keptInSlot(BoundedStep s) {
  return s == BoundedStep::KeptInSlot || s == BoundedStep::KeptInOwnSlot;
}

// Whether the step keeps the value as long as its holder lives.
bool keptWithHolder(BoundedStep s) {
  return s == BoundedStep::KeptWithHolder || s == BoundedStep::KeptWhenTrue;
}

// What kind of value holds what C keeps.
enum class Holder { Source, Closure, Object, Other };

// The loaded structure `t` names, if any.
const Struct* namedStruct(CodeGen& cg, const Type& t) {
  const API* api = cg.findAPI(t);
  const auto* s = api != nullptr ? api->as<APIStruct>() : nullptr;
  return s != nullptr ? &s->struct_ : nullptr;
}

Holder holderKind(CodeGen& cg, const Type& t) {
  if (t.is<TGClosure>()) return Holder::Closure;
  if (isGObject(cg, t)) return Holder::Object;
  const Struct* s = namedStruct(cg, t);
  if (s == nullptr) return Holder::Other;
  // By the C type C uses, whatever the overrides call it.
  if (declaredCType(*s) == "GSource") return Holder::Source;
  if (declaredCType(*s) == "GClosure") return Holder::Closure;
  return Holder::Other;
}

// The type of the holder: that of the argument, or the result's.
const Type& holderType(const Callable& c, const CFact& f, const Arg* holder) {
  if (holder != nullptr) return holder->argType;
  if (!c.returnType) terror("The C fact of " + std::string(f.function) + " names no result.");
  return *c.returnType;
}

// The table of functions of the child source that carries what C keeps:
// GSourceFuncs, six pointers (glib/gmain.h), as the layouts here lay a
// pointer out. Its size is C's, whatever the GIR's record of it shows.
constexpr int kSourceFuncsSize = 6 * 8;

// The offset of a GSource's pointer to its table of functions, the third
// pointer of its structure (glib/gmain.h), after its callback's data and
// functions.
constexpr int kSourceFuncsField = 2 * 8;

// The name of the source that keeps a value: the argument `holder`, or the
// result.
std::string sourceName(const CFact& f, const Arg* holder, const ArgNameMap& names,
                       const std::optional<std::string>& result) {
  if (holder != nullptr) {
    const auto found = names.find(escapedArgName(*holder));
    if (found == names.end()) terror("The source that keeps a value has no name.");
    return found->second;
  }
  if (!result || result->empty())
    terror("The source that keeps a value of " + std::string(f.function) + " is not bound.");
  return *result;
}

// The size of a GSource, as C lays it out: the child source that carries
// what C keeps is one, followed by its own table of functions.
int sourceSize(CodeGen& cg, const Type& source) {
  const int size = recordSize(*namedStruct(cg, source));
  if (size <= 0)
    notImplementedError("The size of " + girTypeName(source) +
                        " is not known, so what C keeps with it cannot be freed with it.");
  return size;
}

// The kept argument of a fact of kind KeptWhileHolderLives, checked.
const Arg& keptValue(CodeGen& cg, const Arg& a) {
  if (argCallback(cg, a) != nullptr || !isManaged(cg, a.argType) ||
      a.direction != Direction::DirectionIn)
    notImplementedError("C keeps “" + a.argCName +
                        "” while another value lives, which the wrapper can keep only of a value "
                        "it manages.");
  return a;
}

// The keys of `keys` ("symbol argument", separated by "|").
std::vector<std::string_view> keysOf(std::string_view keys) {
  std::vector<std::string_view> out;
  while (!keys.empty()) {
    const std::size_t bar = keys.find('|');
    out.push_back(keys.substr(0, bar));
    keys = bar == std::string_view::npos ? std::string_view() : keys.substr(bar + 1);
  }
  return out;
}

// The object C keeps until its holder is given another, checked with its
// holder: both GObjects given in.
const Arg& slotValue(CodeGen& cg, const CFact& f, const Arg& a, const Arg* holder) {
  if (!isGObject(cg, a.argType) || holder == nullptr || !isGObject(cg, holder->argType))
    notImplementedError("C keeps “" + a.argCName + "” of " + std::string(f.function) + " until “" +
                        std::string(f.holder) +
                        "” is given another, which the wrapper can keep only of an object with "
                        "an object.");
  return keptValue(cg, a);
}

// The line that keeps the object `a` in a slot named by the function and
// the argument, whose next call replaces what the last one kept, which C
// has let go of once the call returns: the slot of its holder, emptied
// when `a` is NULL; or, of what C keeps until it is given none, its own,
// emptied when the holder is NULL.
void slotLines(CodeGen& cg, const CFact& f, const Arg& a, const Arg* holder,
               const ArgNameMap& names, std::vector<std::string>& lines) {
  if (holder == nullptr) terror("An object C keeps until it is set again has no holder.");
  const bool givenNone = boundedStep(f.kind) == BoundedStep::KeptInOwnSlot;
  const auto slot = names.find(escapedArgName(givenNone ? a : *holder));
  const auto value = names.find(escapedArgName(givenNone ? *holder : a));
  if (slot == names.end() || value == names.end())
    terror("An object C keeps until it is set again has no name.");
  const std::string key = quoteText(std::string(f.function) + " " + a.argCName);
  for (const std::string& touch : touchLines(cg, {a}))
    lines.push_back(keepInSlotHelper(cg) + " " + slot->second + " " + key + " " + value->second +
                    " " + parenthesize(touch));
}

// What runs a keeping only when the call returned TRUE, checked: a call
// that gives back a gboolean, bound as `result`.
std::string whenTrue(const Callable& c, const CFact& f, const std::optional<std::string>& result) {
  if (!c.returnType || *c.returnType != basic(BasicType::TBoolean) || !result || result->empty())
    notImplementedError("C keeps “" + std::string(f.argument) + "” of " + std::string(f.function) +
                        " when the call returns TRUE, but it gives back no gboolean.");
  return "when (" + *result + " P./= 0) $ ";
}

// The lines that release what earlier calls kept in the object `a` under
// each of the keys `keys` ("symbol argument", separated by "|"): all of it,
// or the last kept under each (a LetsGoOfOneKept row).
void letGoLines(CodeGen& cg, const CFact& f, const Arg& a, const ArgNameMap& names,
                std::vector<std::string>& lines) {
  if (!isGObject(cg, a.argType))
    notImplementedError("C lets go of what earlier calls kept in “" + a.argCName + "” of " +
                        std::string(f.function) + ", which is no object that keeps it.");
  const auto found = names.find(escapedArgName(a));
  if (found == names.end()) terror("The object that lets go of what it kept has no name.");
  const std::string release = boundedStep(f.kind) == BoundedStep::LetGoOfOne
                                  ? letGoOfOneKeptHelper(cg)
                                  : letGoOfKeptHelper(cg);
  for (const std::string_view key : keysOf(f.holder))
    lines.push_back(release + " " + found->second + " " + quoteText(std::string(key)));
}

// The argument that holds a stack of what the wrapper keeps, checked: a
// value the wrapper manages, never NULL, whose address names the stack.
std::string stackHolder(CodeGen& cg, const CFact& f, const Arg* holder, const std::string& name) {
  if (holder == nullptr || !isManaged(cg, holder->argType) || wrapMaybe(cg, *holder) ||
      holder->direction != Direction::DirectionIn)
    notImplementedError("C keeps “" + std::string(f.argument) + "” of " + std::string(f.function) +
                        " on the stack of a value that is no value the wrapper manages, which "
                        "cannot keep it.");
  return name;
}

// The line that makes the wrapper's function for the callback `a`, which
// C keeps in the new object the call gives back (`result`, not yet
// wrapped), data of that object: released when GObject frees its data,
// after its finalizer, the last of C's calls.
std::string keptByResultLine(CodeGen& cg, const WrapperContext& w, const CFact& f, const Arg& a,
                             const ArgNameMap& names, const std::optional<std::string>& result) {
  const Callable& c = w.callable;
  if (argCallback(cg, a) == nullptr || a.argDestroy != -1 || !c.returnType ||
      !isGObject(cg, *c.returnType))
    notImplementedError("C keeps the callback “" + a.argCName + "” in the value " +
                        std::string(f.function) +
                        " gives back, which is no GObject its function pointer can be released "
                        "with.");
  if (c.callableThrows)
    notImplementedError("C keeps the callback “" + a.argCName +
                        "” in the object it gives back, and whether it does when the call fails "
                        "is not said.");
  const auto found = names.find(escapedArgName(a));
  if (found == names.end()) terror("A callback C keeps in the result has no name.");
  if (!result) terror("The object that keeps a callback is not bound.");
  // Named by the function and the argument: each callback is data of its
  // own.
  const std::string key = quoteText(std::string(f.function) + " " + a.argCName);
  return keepFunPtrAsObjectDataHelper(cg) + " " + *result + " " + key + " (castFunPtrToPtr " +
         found->second + ")";
}

// Whether the keys of `keys` hold `key`.
bool listsKey(std::string_view keys, std::string_view key) {
  const std::vector<std::string_view> all = keysOf(keys);
  return std::find(all.begin(), all.end(), key) != all.end();
}

// The argument that gives the length of `a`, an array of bytes whose
// length is an argument; none for any other type.
const Arg* byteBlockLength(const Callable& c, const Arg& a) {
  const auto* array = a.argType.as<TCArray>();
  if (array == nullptr || array->zeroTerminated || array->lengthArg < 0 ||
      static_cast<std::size_t>(array->lengthArg) >= c.args.size())
    return nullptr;
  const Type& element = *array->elementType;
  if (element != basic(BasicType::TUInt8) && element != basic(BasicType::TInt8)) return nullptr;
  return &c.args[static_cast<std::size_t>(array->lengthArg)];
}

// Passes C a copy of the string or the bytes `a` kept in GLib's dataset of
// the address of `holder`, under the key of the function and the argument:
// it lives until the holder is set again or released, which destroys the
// dataset.
void keepInDataset(CodeGen& cg, const WrapperContext& w, const CFact& f, const Arg& a,
                   const Arg* holder, PreparedArgs& prepared, AfterCall& after) {
  const Callable& c = w.callable;
  const Arg* length = byteBlockLength(c, a);
  if ((a.argType != basic(BasicType::TUTF8) && a.argType != basic(BasicType::TFileName) &&
       length == nullptr) ||
      a.direction != Direction::DirectionIn || wrapMaybe(cg, a))
    notImplementedError("C keeps pointers into “" + a.argCName +
                        "”, which the wrapper can copy only as a string or bytes that are given.");
  const std::string key = std::string(f.function) + " " + a.argCName;
  const auto* iface = holder != nullptr ? holder->argType.as<TInterface>() : nullptr;
  const std::optional<std::string_view> keys =
      iface != nullptr ? datasetKeys(cg, iface->name) : std::nullopt;
  if (holder == nullptr || holder->direction != Direction::DirectionIn || wrapMaybe(cg, *holder) ||
      !keys || !listsKey(*keys, key))
    notImplementedError("C keeps pointers into “" + a.argCName +
                        "” in a value whose release does not free what its address keeps in "
                        "GLib's dataset under " +
                        quoteText(key) + ".");
  std::string& name = prepared.names[static_cast<std::size_t>(&a - c.args.data())];
  const std::string& held = prepared.names[static_cast<std::size_t>(holder - c.args.data())];
  const std::string kept = w.locals.fresh(prime(name));
  if (length != nullptr)
    cg.line(kept + " <- " + keepBytesInDatasetHelper(cg) + " " + held + " (T.pack " +
            quoteText(key) + ") " + name + " " +
            prepared.names[static_cast<std::size_t>(length - c.args.data())]);
  else
    cg.line(kept + " <- " + keepInDatasetHelper(cg) + " " + held + " (T.pack " + quoteText(key) +
            ") " + name);
  cg.line("freeMem " + name);
  name = kept;
  after.skipped.push_back(&a);
}

// The line that adds the wrapper's function for the callback `a`, which C
// keeps in the GObject `holder` given in, to those the object holds as
// data under a key named by the function and the argument: each call's
// function is its own, released when GObject frees the object's data,
// after its finalizer, the last of C's calls.
std::string keptByHolderLine(CodeGen& cg, const WrapperContext& w, const CFact& f, const Arg& a,
                             const Arg* holder, const ArgNameMap& names) {
  const Callable& c = w.callable;
  if (argCallback(cg, a) == nullptr || a.argDestroy != -1 || holder == nullptr ||
      !isGObject(cg, holder->argType) || c.callableThrows)
    notImplementedError("C keeps the callback “" + a.argCName + "” of " + std::string(f.function) +
                        " while “" + std::string(f.holder) +
                        "” lives, which the wrapper can release it with only when that is a "
                        "GObject, the callback has no notifier of its own, and the call cannot "
                        "fail.");
  const auto found = names.find(escapedArgName(a));
  const auto held = names.find(escapedArgName(*holder));
  if (found == names.end() || held == names.end())
    terror("A callback C keeps in an object it is given, or that object, has no name.");
  const std::string key = quoteText(std::string(f.function) + " " + a.argCName);
  return keepFunPtrWithObjectHelper(cg) + " " + held->second + " " + key + " (castFunPtrToPtr " +
         found->second + ")";
}

}  // namespace

bool isSourceFuncsTable(const Arg& a) {
  return a.argCType == "GSourceFuncs*";
}

std::vector<std::string> releasePushedLines(CodeGen& cg, const WrapperContext& w,
                                            const Arg& notifier, AfterCall& after) {
  const Callable& c = w.callable;
  for (const CFact& f : w.late.facts) {
    if (cFactKindRecord(f.kind).result != CFactResult::ReleasesKept ||
        argAndHolder(c, f).second != &notifier)
      continue;
    if (!c.returnType || !isManaged(cg, *c.returnType))
      notImplementedError("C calls “" + notifier.argCName +
                          "” when it frees its result, which is no value the wrapper manages.");
    // The notifier is made before the call, which gives the result's
    // address: it reads it from a cell written after the call.
    after.resultCell = w.locals.fresh("gi'holder");
    cg.line(after.resultCell + " <- callocMem :: IO (Ptr (Ptr ()))");
    return {releasePushedHelper(cg) + " " + after.resultCell};
  }
  return {};
}

void prepareBoundedKeeping(CodeGen& cg, const WrapperContext& w, PreparedArgs& prepared,
                           AfterCall& after) {
  const Callable& c = w.callable;
  for (const CFact& f : w.late.facts) {
    const auto [a, holder] = argAndHolder(c, f);
    if (a == nullptr) continue;
    const std::size_t position = static_cast<std::size_t>(a - c.args.data());
    if (boundedStep(f.kind) == BoundedStep::Interned) {
      if (a->argType != basic(BasicType::TUTF8) && a->argType != basic(BasicType::TFileName))
        notImplementedError("C keeps the string “" + a->argCName +
                            "” once per text, but it is no string.");
      // GLib's copy lives for good, once per text; the wrapper's own is
      // freed at once.
      std::string& name = prepared.names[position];
      const std::string interned = w.locals.fresh(prime(name));
      cg.line(interned + " <- " + internStringHelper(cg) + " " + name);
      cg.line("freeMem " + name);
      name = interned;
      after.skipped.push_back(a);
      continue;
    }
    if (boundedStep(f.kind) == BoundedStep::KeptInDataset) {
      keepInDataset(cg, w, f, *a, holder, prepared, after);
      continue;
    }
    if (boundedStep(f.kind) == BoundedStep::KeptOnStack) {
      const Arg& kept = keptValue(cg, *a);
      after.skipped.push_back(&kept);
      const std::string stack = stackHolder(
          cg, f, holder,
          holder == nullptr ? ""
                            : prepared.names[static_cast<std::size_t>(holder - c.args.data())]);
      // The pointer C is given marks the value kept for good when the
      // holder is C's.
      const std::string& value = prepared.names[static_cast<std::size_t>(&kept - c.args.data())];
      for (const std::string& touch : touchLines(cg, {kept}))
        cg.line(keepPushedHelper(cg) + " " + stack + " " + value + " " + parenthesize(touch));
      continue;
    }
    if (keptInSlot(boundedStep(f.kind))) {
      after.skipped.push_back(&slotValue(cg, f, *a, holder));
      continue;
    }
    if (!keptWithHolder(boundedStep(f.kind))) continue;
    const Arg& kept = keptValue(cg, *a);
    after.skipped.push_back(&kept);
    const Type& type = holderType(c, f, holder);
    const Holder kind = holderKind(cg, type);
    if (kind == Holder::Other)
      notImplementedError("C keeps “" + kept.argCName + "” while " + girTypeName(type) +
                          " lives, which the wrapper cannot keep a value with.");
    // The object's data, freed after its finalizer: kept with an object
    // the call is given, or with the one it gives back (none when it gives
    // back none), whose address the wrapper has before it lets go of what
    // it lent.
    if (kind == Holder::Object && holder != nullptr && holder->direction != Direction::DirectionIn)
      notImplementedError("C keeps “" + kept.argCName +
                          "” while an object lives that the call is not given.");
    if (kind != Holder::Closure) continue;
    // Notifiers run last added first: C's own, added by the call, runs
    // before this one.
    if (holder == nullptr) terror("A closure that keeps a value is not an argument.");
    const std::string& closure = prepared.names[static_cast<std::size_t>(holder - c.args.data())];
    for (const std::string& touch : touchLines(cg, {kept}))
      cg.line(keepUntilInvalidatedHelper(cg) + " " + closure + " " + parenthesize(touch));
  }
}

std::vector<std::string> keepWhileHolderLivesLines(CodeGen& cg, const WrapperContext& w,
                                                   const ArgNameMap& names,
                                                   const std::optional<std::string>& result) {
  const Callable& c = w.callable;
  std::vector<std::string> lines;
  for (const CFact& f : w.late.facts) {
    const auto [a, holder] = argAndHolder(c, f);
    if (boundedStep(f.kind) == BoundedStep::Popped && a != nullptr) {
      // C has popped what it pushed last once the call returns.
      const auto found = names.find(escapedArgName(*a));
      if (found == names.end()) terror("The value whose stack is popped has no name.");
      lines.push_back(popPushedHelper(cg) + " " + stackHolder(cg, f, a, found->second));
      continue;
    }
    if (boundedStep(f.kind) == BoundedStep::KeptByResult && a != nullptr) {
      lines.push_back(keptByResultLine(cg, w, f, *a, names, result));
      continue;
    }
    if (boundedStep(f.kind) == BoundedStep::KeptByHolder && a != nullptr) {
      lines.push_back(keptByHolderLine(cg, w, f, *a, holder, names));
      continue;
    }
    if (keptInSlot(boundedStep(f.kind)) && a != nullptr) {
      slotLines(cg, f, *a, holder, names, lines);
      continue;
    }
    if ((boundedStep(f.kind) == BoundedStep::LetGo ||
         boundedStep(f.kind) == BoundedStep::LetGoOfOne) &&
        a != nullptr) {
      letGoLines(cg, f, *a, names, lines);
      continue;
    }
    if (!keptWithHolder(boundedStep(f.kind)) || a == nullptr) continue;
    const Type& type = holderType(c, f, holder);
    if (holderKind(cg, type) == Holder::Object) {
      // Named by the function and the argument; each call's keeping is
      // its own, released with the object's data.
      const std::string key = quoteText(std::string(f.function) + " " + a->argCName);
      const std::string when =
          boundedStep(f.kind) == BoundedStep::KeptWhenTrue ? whenTrue(c, f, result) : "";
      for (const std::string& touch : touchLines(cg, {*a}))
        lines.push_back(when + keepWithObjectHelper(cg) + " " +
                        sourceName(f, holder, names, result) + " " + key + " " +
                        parenthesize(touch));
      continue;
    }
    if (holderKind(cg, type) != Holder::Source) continue;
    const std::string held = sourceName(f, holder, names, result);
    if (isSourceFuncsTable(*a)) {
      const auto table = names.find(escapedArgName(*a));
      if (table == names.end()) terror("The table of a source's functions has no name.");
      for (const std::string& touch : touchLines(cg, {*a}))
        lines.push_back(funcsIntoSourceHelper(cg, kSourceFuncsField) + " " + held + " " +
                        table->second + " " + parenthesize(touch));
      continue;
    }
    const std::string sizes =
        std::to_string(sourceSize(cg, type)) + " " + std::to_string(kSourceFuncsSize);
    for (const std::string& touch : touchLines(cg, {*a}))
      lines.push_back(keepWithSourceHelper(cg) + " " + sizes + " " + held + " " +
                      parenthesize(touch));
  }
  return lines;
}

std::string importedSymbol(const std::string& symbol, std::span<const CFact> facts) {
  const auto sibling = std::find_if(facts.begin(), facts.end(), [](const CFact& f) {
    return boundedStep(f.kind) == BoundedStep::SiblingCalled ||
           (boundedStep(f.kind) == BoundedStep::SiblingFrees && !f.holder.empty());
  });
  return sibling == facts.end() ? symbol : std::string(sibling->holder);
}

bool freedBySibling(const Callable& c, std::span<const CFact> facts, const Arg& a) {
  return std::any_of(facts.begin(), facts.end(), [&](const CFact& f) {
    return boundedStep(f.kind) == BoundedStep::SiblingFrees && !f.holder.empty() &&
           argAndHolder(c, f).first == &a;
  });
}

}  // namespace callable

}  // namespace corvane
