// What C takes over, frees, has cleared or keeps for good otherwise than
// its GIR says (the kinds `ownedStep` names): what the wrapper does
// before the call, and which of its frees the successful path skips.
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

// What the wrapper does before the call for a fact of the kind `k`, of
// what prepareOwnedByC makes.
enum class OwnedStep {
  None,
  Disowned,      // the caller's value is disowned: C frees it
  FlagsCleared,  // flags of it are cleared
  PassedAs,      // one member is passed, whatever is given
  HandedOver,    // its nodes are C's: not freed
  GroupList,     // the group's own list is passed in its place
  KeptOnce,      // kept alive for good, once per address
  KeptForGood,   // kept alive for good
};

OwnedStep ownedStep(CFactKind k) {
  switch (k) {
    case CFactKind::FreedByCall:
      return OwnedStep::Disowned;
    case CFactKind::FlagsCleared:
      return OwnedStep::FlagsCleared;
    case CFactKind::PassedAs:
      return OwnedStep::PassedAs;
    case CFactKind::HandedOver:
      return OwnedStep::HandedOver;
    case CFactKind::GroupOfMember:
      return OwnedStep::GroupList;
    case CFactKind::KeptForGoodOnce:
      return OwnedStep::KeptOnce;
    case CFactKind::KeptForGood:
      return OwnedStep::KeptForGood;
    case CFactKind::Refused:
    case CFactKind::CalledDuringCall:
    case CFactKind::KeptWith:
    case CFactKind::HandedWithNotifier:
    case CFactKind::Copied:
    case CFactKind::KeptUntilCalled:
    case CFactKind::ContainerReturned:
    case CFactKind::CopiedBeforeReturn:
    case CFactKind::CalledOnce:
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
    case CFactKind::DataTakenOnAnswer:
    case CFactKind::TakenOver:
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
      break;
  }
  return OwnedStep::None;
}

// Whether the item is a boxed structure or union.
bool isBoxedRecord(const API* api) {
  if (api == nullptr) return false;
  if (const auto* s = api->as<APIStruct>()) return s->struct_.structIsBoxed.get();
  if (const auto* u = api->as<APIUnion>()) return u->union_.unionIsBoxed;
  return false;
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

// The value of the member whose C name is `name` of the enumeration type of
// `a`, which the wrapper passes in place of what the caller gives.
std::int64_t memberValue(CodeGen& cg, const Arg& a, std::string_view name) {
  const API* api = cg.findAPI(a.argType);
  const auto* e = api != nullptr ? api->as<APIEnum>() : nullptr;
  if (e == nullptr || wrapMaybe(cg, a))
    notImplementedError("The member of “" + a.argCName + "” to pass is not of an enumeration.");
  const auto& members = e->enumeration.enumMembers;
  const auto m = std::find_if(members.begin(), members.end(),
                              [&](const EnumerationMember& x) { return x.enumMemberCId == name; });
  if (m == members.end())
    notImplementedError("The member " + std::string(name) + " of “" + a.argCName +
                        "” to pass is not one of its type.");
  return m->enumMemberValue;
}

}  // namespace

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
  for (const Arg* a : factArgs(c, late.facts, ownedStep, OwnedStep::Disowned)) {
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
    if (ownedStep(f.kind) != OwnedStep::FlagsCleared || flagged == nullptr) continue;
    std::string bits;
    for (const std::int64_t b : flagBits(cg, *flagged, f.holder))
      bits += (bits.empty() ? "" : ", ") + std::to_string(b);
    std::string& flags = prepared.names[position(flagged)];
    const std::string cleared = locals.fresh(prime(flags));
    cg.line("let " + cleared + " = " + withoutFlagsHelper(cg) + " [" + bits + "] " + flags);
    flags = cleared;
  }
  for (const CFact& f : late.facts) {
    const Arg* member = argAndHolder(c, f).first;
    if (ownedStep(f.kind) != OwnedStep::PassedAs || member == nullptr) continue;
    const std::int64_t v = memberValue(cg, *member, f.holder);
    prepared.names[position(member)] = v < 0 ? parenthesize(std::to_string(v)) : std::to_string(v);
  }
  for (const Arg* a : factArgs(c, late.facts, ownedStep, OwnedStep::HandedOver))
    after.skipped.push_back(a);
  // C is given the group's own list in place of the wrapper's, whose nodes
  // the helper frees.
  for (const CFact& f : late.facts) {
    const Arg* group = argAndHolder(c, f).first;
    if (ownedStep(f.kind) != OwnedStep::GroupList || group == nullptr) continue;
    std::string& list = prepared.names[position(group)];
    const std::string own = locals.fresh(prime(list));
    cg.line(own + " <- " + groupOfMemberHelper(cg) + " " +
            getGroupHelper(cg, std::string(f.holder)) + " " + list);
    list = own;
    after.skipped.push_back(group);
  }
  // Kept for good once for each address: a later value at the same address
  // is the same memory, which C never frees.
  for (const Arg* a : factArgs(c, late.facts, ownedStep, OwnedStep::KeptOnce)) {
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
  for (const Arg* a : factArgs(c, late.facts, ownedStep, OwnedStep::KeptForGood)) {
    if (argCallback(cg, *a) != nullptr) continue;
    for (const std::string& touch : touchLines(cg, {*a}))
      cg.line(keepForGoodHelper(cg) + " " + parenthesize(touch));
    after.skipped.push_back(a);
  }
  prepareBoundedKeeping(cg, w, prepared, after);
}

}  // namespace callable

}  // namespace corvane
