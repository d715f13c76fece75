// The forms of memory C keeps in a holder (CFactKind::KeptWith,
// KeptInRoom) and of C's own memory given back (ResultKept): where the
// wrapper keeps what C was lent, and the conversions of the values that
// keep it.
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
#include "gir/TypeNames.h"
#include "load/CFactFit.h"
#include "naming/GObject.h"
#include "naming/SymbolNaming.h"
#include "naming/TypeRep.h"

namespace corvane {

namespace callable {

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

}  // namespace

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
    notImplementedError("C keeps memory of “" + kept.argCName + "”, " + girTypeName(kept.argType) +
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
    notImplementedError("C keeps memory the wrapper lent it in " + girTypeName(t) +
                        ", which the wrapper can free that memory with only when it is a boxed "
                        "value C hands over.");
  // A copy of the holder would outlive the memory the release of the value
  // frees, unless the table refuses every copy of its type.
  if (!sharedCopyReason(cg, t.as<TInterface>()->name))
    notImplementedError("C keeps memory the wrapper lent it in " + girTypeName(t) +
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
  const auto f = std::find_if(facts.begin(), facts.end(), [](const CFact& g) {
    return cFactKindRecord(g.kind).result == CFactResult::OwnMemory;
  });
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
    notImplementedError("C keeps the " + girTypeName(t) +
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

}  // namespace corvane
