// The join of the reading of a C library's sources (KeepsFile.h) with the
// wrappers generated for it: every argument a wrapper lends C (Lending.h)
// that the reading says C keeps past the call is flagged, and every flag
// must be decided, as the check of the C docs decides what their words
// flag (tests/load/DocFacts.h): by a row of the table of C facts
// (load/CFacts.h) for that argument, whatever its kind; by the rule of
// asynchronous calls (what a wrapper lends a call that takes a completion
// callback lives until that has run); or because nothing binds the
// function. An object C stores without a reference of its own may also be
// decided by the judge's own record of how C holds it all the same
// (Decisions.h), the instance of a method as any other: that C forgets it
// as it goes is what the record says, with the line that shows it. A flag
// nothing decides is a wrapper that may free what C still uses; one listed
// as pending (not yet read in C) is shown and counted, not failed.
//
// The GIR's arguments are C's parameters in order: a method's instance is
// its first argument (the model's too, position 0), and a function that
// can fail has its GError** last, one past the GIR's arguments, which no
// wrapper lends (it is the wrapper's out cell, read right after the call).
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ckeeps/KeepsFile.h"
#include "ckeeps/join/BoundWrappers.h"
#include "ckeeps/join/Decisions.h"
#include "ckeeps/join/Lending.h"
#include "generators/Callable.h"
#include "generators/Module.h"
#include "generators/module/ModuleGen.h"
#include "load/API.h"
#include "load/CFacts.h"

namespace corvane::ckeeps {

enum class Decision { TableRow, Recorded, Left, AsyncRule, NotBound, Pending, Undecided };

struct Flag {
  std::string item;  // Namespace.name, or Namespace.Type.method
  std::string symbol;
  std::string argument;  // the GIR's (C's) name
  std::size_t position = 0;
  Lent kind = Lent::String;
  std::string record;  // of a structure: its C type, whose row may decide what it points to
  ParamVerdict verdict;
  Decision decision = Decision::Undecided;
  const CFact* row = nullptr;                // of a TableRow decision
  const ObjectDecision* recorded = nullptr;  // of a Recorded or Left decision
  std::string package{};                     // of the reading
};

struct JoinCounts {
  std::size_t callables = 0;       // functions and methods of the namespaces
  std::size_t read = 0;            // of those, the ones the reading has a body of
  std::size_t boundUnread = 0;     // bound, without a body the reading found
  std::size_t arguments = 0;       // the arguments of those read
  std::size_t lent = 0;            // of those, the ones a wrapper lends
  std::size_t lentUnresolved = 0;  // lent, not kept, through a call not followed
  // Of the flags, the structures whose contents (not their block) C keeps:
  // most point into another value (Lending.h), which a row of their type
  // says.
  std::size_t recordContentsKept = 0;
  // Not flagged: containers of objects or handles whose elements C keeps,
  // arguments of structures whose values own no memory (lent nothing), and
  // arguments C keeps only in out values the wrapper copies.
  std::size_t sharedElementsKept = 0;
  std::size_t handles = 0;
  std::set<std::string> handleTypes;  // "Namespace.Name"
  std::size_t keptInCopiedOuts = 0;
  std::size_t flagged = 0;
  std::array<std::size_t, kCFactKinds> byRowKind{};  // by CFactKind
  std::size_t recorded = 0;                          // objects C holds all the same (Decisions.h)
  std::size_t left = 0;                              // objects left as C leaves them (Decisions.h)
  std::size_t pending = 0;                           // objects listed as not yet read in C
  std::size_t byAsyncRule = 0;
  std::size_t notBound = 0;
  std::size_t undecided = 0;
  // The rows of kind Copied that meet a flag, by the cause their reason
  // gives: the reading says C keeps what the table says it copies.
  std::map<std::string, std::size_t, std::less<>> falseAlarms;
};

// A result that is a structure of no boxed type, given back without its
// ownership: C's own memory (a copy would be another object) or a plain
// value. Every one must be decided by a row of the table (ResultKept or
// ResultPlain): which it is, no GIR says.
struct HandedBack {
  std::string item;
  std::string symbol;
  std::string type;  // Namespace.Name
  bool read = false;
  bool bound = false;
  // What the reading says the result is: the places it points into
  // ("global", "fresh", "unknown", "argN"), empty when it says nothing of it.
  std::string reading;
  const CFact* row = nullptr;  // null: undecided
};

struct HandedBackCounts {
  std::size_t results = 0;     // structures of no boxed type given back unowned
  std::size_t read = 0;        // of those, of functions the reading has a body of
  std::size_t keptByRead = 0;  // of those read, the ones the reading says point into C's memory
  std::size_t kept = 0;        // decided by the table: C's own memory
  std::size_t plain = 0;       // decided by the table: a plain value
  std::size_t notBound = 0;    // no wrapper of them is written
  std::size_t undecided = 0;
};

struct JoinResult {
  std::vector<Flag> flags;
  std::vector<HandedBack> handedBack;
  HandedBackCounts handedBackCounts;
  // Faults of the join itself: a bound function whose arguments the
  // written import, the GIR and C count or name differently.
  std::vector<std::string> faults;
  // Rows of the table that say C keeps an argument the reading says it
  // does not: what the reading missed.
  std::vector<std::string> missed;
  JoinCounts counts;
};

namespace joining {

// What a row of the kind `k` decides in the join beyond the flag of its
// own argument.
enum class JoinRole {
  None,
  RecordContents,  // of a structure type: the contents its values point to
  CallStrings,     // the strings of the call, which C copies once the flags are cleared
  SaysKept,        // C keeps the argument, which a reading that says not misses
};

inline JoinRole joinRole(CFactKind k) {
  switch (k) {
    case CFactKind::ContentsNotOwned:
      return JoinRole::RecordContents;
    case CFactKind::FlagsCleared:
    case CFactKind::PassedAs:
      return JoinRole::CallStrings;
    case CFactKind::KeptWith:
    case CFactKind::HandedWithNotifier:
      return JoinRole::SaysKept;
    case CFactKind::Refused:
    case CFactKind::CalledDuringCall:
    case CFactKind::Copied:
    case CFactKind::KeptForGood:
    case CFactKind::KeptUntilCalled:
    case CFactKind::HandedOver:
    case CFactKind::ContainerReturned:
    case CFactKind::FreedByCall:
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
    case CFactKind::GroupOfMember:
    case CFactKind::KeptOnStack:
    case CFactKind::PopsKept:
    case CFactKind::NotifierReleasesKept:
    case CFactKind::KeptInRoom:
    case CFactKind::CalledWhileResultLives:
    case CFactKind::KeptInDataset:
    case CFactKind::DatasetOfValue:
    case CFactKind::CalledWhileHolderLives:
    case CFactKind::ContainerCopied:
    case CFactKind::KeptForGoodOnce:
      break;
  }
  return JoinRole::None;
}

inline std::string argumentNames(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return "(" + out + ")";
}

inline const CFact* rowOf(std::span<const CFact> facts, std::string_view argument) {
  for (const CFact& f : facts)
    if (f.argument == argument) return &f;
  return nullptr;
}

// The row that decides a flag: the argument's own, or one about the whole
// call that settles it. Flags the wrapper clears before the call make C
// copy the strings they would have it keep; a result that hands back the
// caller's own elements is decided once, for the container they came in;
// the contents of a structure that points into another value are that
// value's, for every function, which the row of its type says.
inline const CFact* rowDeciding(std::span<const CFact> facts, const Flag& flag) {
  if (const CFact* row = rowOf(facts, flag.argument)) return row;
  if (flag.kind == Lent::Record && flag.verdict.kept == Level::Contents && !flag.record.empty())
    // A structure type's row, of whichever library declares the type.
    for (const CFact& f : allCFacts())
      if (f.function == flag.record && joinRole(f.kind) == JoinRole::RecordContents) return &f;
  for (const CFact& f : facts) {
    if (joinRole(f.kind) == JoinRole::CallStrings && flag.kind == Lent::String) return &f;
    if (cFactKindRecord(f.kind).result == CFactResult::ElementsLent && f.argument.empty() &&
        (flag.kind == Lent::List || flag.kind == Lent::SharedList) &&
        flag.verdict.kept == Level::Contents)
      return &f;
  }
  return nullptr;
}

// What a false alarm is counted under: the cause its reason gives before
// the C line that shows it ("C copies it (glib/gstrfuncs.c:10)").
inline std::string_view alarmCause(std::string_view reason) {
  const std::size_t at = reason.rfind(" (");
  return at == std::string_view::npos || reason.back() != ')' ? reason : reason.substr(0, at);
}

// What the judge knows of an object flag beyond the table: its record of
// how C holds it all the same, or the flag pending.
struct ObjectKnown {
  const ObjectDecision* recorded = nullptr;
  const ObjectDecision* pending = nullptr;
};

// A wrapper that finishes before a completion callback runs still holds an
// object only for the call, so no rule of asynchronous calls decides one.
inline void decide(Flag& flag, const Callable& c, std::span<const CFact> facts, bool bound,
                   const ObjectKnown& known, JoinCounts& counts) {
  ++counts.flagged;
  if (const CFact* row = rowDeciding(facts, flag)) {
    flag.decision = Decision::TableRow;
    flag.row = row;
    ++counts.byRowKind[static_cast<std::size_t>(row->kind)];
    if (cFactKindRecord(row->kind).falseAlarm)
      ++counts.falseAlarms[std::string(alarmCause(row->reason))];
  } else if (flag.kind == Lent::Object && known.recorded != nullptr) {
    flag.decision = known.recorded->left ? Decision::Left : Decision::Recorded;
    flag.recorded = known.recorded;
    known.recorded->used = true;
    ++(known.recorded->left ? counts.left : counts.recorded);
  } else if (flag.kind != Lent::Object &&
             std::any_of(c.args.begin(), c.args.end(), isCompletionCallback)) {
    flag.decision = Decision::AsyncRule;
    ++counts.byAsyncRule;
  } else if (!bound) {
    flag.decision = Decision::NotBound;
    ++counts.notBound;
  } else if (flag.kind == Lent::Object && known.pending != nullptr) {
    flag.decision = Decision::Pending;
    known.pending->used = true;
    ++counts.pending;
  } else {
    flag.decision = Decision::Undecided;
    ++counts.undecided;
  }
}

// Whether the facts say C stores the object `i` raw, without a reference
// of its own, in a place that outlives the call (its block kept; a raw
// store backed by a reference the body takes is no keep of the reading's).
// Without the facts, the verdict's strongest place alone is known.
inline bool storedWithoutReference(const FunctionVerdict& fn, std::size_t i) {
  if (!fn.facts || i >= fn.facts->params.size()) return fn.params[i].kept == Level::Block;
  const auto& kept = fn.facts->params[i].kept;
  return std::any_of(kept.begin(), kept.end(),
                     [](const auto& k) { return k.first == Level::Block; });
}

// Whether every place the facts say C keeps argument `i` in, at a level
// that counts for its kind, is an out argument the wrapper copies
// (Lending.h). Without the facts, the one place of the verdict is not
// known to be the only one.
inline bool keptOnlyInCopiedOuts(Lent kind, const FunctionVerdict& fn, std::size_t i,
                                 const Callable& c, const TypeLookup& lookup) {
  if (!fn.facts || i >= fn.facts->params.size()) return false;
  const LentRule& r = ruleOf(kind);
  bool any = false;
  for (const auto& [level, place] : fn.facts->params[i].kept) {
    if (!(level == Level::Block ? r.block : r.contents)) continue;
    any = true;
    std::size_t n = 0;
    if (place.rfind("arg", 0) != 0 || place.size() > 6) return false;
    for (std::size_t k = 3; k < place.size(); ++k) n = n * 10 + (place[k] - '0');
    if (n >= c.args.size() || n == i || !copiedOut(c.args[n], lookup)) return false;
  }
  return any;
}

// The C type of the structure an argument passes, empty for none.
inline std::string recordType(const Arg& a, const TypeLookup& lookup) {
  const auto* i = a.argType.as<TInterface>();
  const API* api = i != nullptr ? lookup(i->name) : nullptr;
  const auto* s = api != nullptr ? api->as<APIStruct>() : nullptr;
  const auto* u = api != nullptr ? api->as<APIUnion>() : nullptr;
  const std::optional<std::string> cType = s != nullptr   ? s->struct_.structCType
                                           : u != nullptr ? u->union_.unionCType
                                                          : std::nullopt;
  return cType.value_or("");
}

// The type of an argument of a structure whose values own no memory (a
// handle), when it is one.
inline const Name* handleType(const Arg& a, const TypeLookup& lookup) {
  const auto* i = a.argType.as<TInterface>();
  if (i == nullptr || a.direction != Direction::DirectionIn) return nullptr;
  const API* api = lookup(i->name);
  return api != nullptr && ownsNoMemory(*api) ? &i->name : nullptr;
}

// The faults of a bound function whose written import does not list the
// GIR's arguments, or whose C definition has another count of them.
inline bool checkArity(const std::string& symbol, const Callable& c,
                       const std::vector<std::string>* written, const FunctionVerdict& fn,
                       JoinResult& out) {
  std::vector<std::string> gir;
  for (const Arg& a : c.args) gir.push_back(a.argCName);
  if (c.callableThrows) gir.emplace_back("error");
  bool sound = true;
  if (written != nullptr && *written != gir) {
    out.faults.push_back(symbol + ": the written import names the arguments " +
                         argumentNames(*written) + ", the GIR " + argumentNames(gir));
    sound = false;
  }
  if (fn.params.size() != gir.size()) {
    out.faults.push_back(symbol + ": C defines it with " + std::to_string(fn.params.size()) +
                         " parameters (" + fn.definition + "), the GIR gives " +
                         std::to_string(gir.size()) + " " + argumentNames(gir));
    sound = false;
  }
  return sound;
}

// What the reading says the result of `fn` points into, empty for nothing.
inline std::string resultReading(const FunctionVerdict& fn) {
  if (!fn.facts) return {};
  std::string out;
  const auto add = [&](const std::string& place) { out += (out.empty() ? "" : ",") + place; };
  if (fn.facts->resultGlobal) add("global");
  if (fn.facts->resultFresh) add("fresh");
  if (fn.facts->resultUnknown) add("unknown");
  for (std::size_t i = 0; i < fn.facts->params.size(); ++i)
    if (fn.facts->params[i].returned != Level::None) add("arg" + std::to_string(i));
  return out;
}

// The structure of no boxed type that `c` gives back without its
// ownership, when it gives back one.
inline const Name* handedBackStructure(const Callable& c, const TypeLookup& lookup) {
  if (!c.returnType || c.returnTransfer != Transfer::TransferNothing) return nullptr;
  const auto* i = c.returnType->as<TInterface>();
  const API* api = i != nullptr ? lookup(i->name) : nullptr;
  if (api == nullptr) return nullptr;
  const auto* s = api->as<APIStruct>();
  const auto* u = api->as<APIUnion>();
  const bool plain = (s != nullptr && !s->struct_.structIsBoxed.get()) ||
                     (u != nullptr && !u->union_.unionIsBoxed);
  return plain ? &i->name : nullptr;
}

inline void joinHandedBack(const std::string& item, const std::string& symbol, const Callable& c,
                           std::span<const CFact> facts, const KeepsFile& keeps, bool bound,
                           const TypeLookup& lookup, JoinResult& out) {
  const Name* type = handedBackStructure(c, lookup);
  if (type == nullptr) return;
  HandedBackCounts& n = out.handedBackCounts;
  HandedBack h;
  h.item = item;
  h.symbol = symbol;
  h.type = type->namespace_ + "." + type->name;
  h.bound = bound;
  ++n.results;
  if (const auto fn = keeps.functions.find(symbol); fn != keeps.functions.end()) {
    h.read = true;
    h.reading = resultReading(fn->second);
    ++n.read;
    if (!h.reading.empty()) ++n.keptByRead;
  }
  const auto said = [](const CFact& f) { return cFactKindRecord(f.kind).result; };
  for (const CFact& f : facts)
    if (said(f) == CFactResult::OwnMemory || said(f) == CFactResult::PlainValue) h.row = &f;
  if (h.row == nullptr)
    ++(bound ? n.undecided : n.notBound);
  else
    ++(said(*h.row) == CFactResult::OwnMemory ? n.kept : n.plain);
  out.handedBack.push_back(std::move(h));
}

}  // namespace joining

// The rows of the table of C facts of a symbol (a function's, or a C
// type's) of the namespace being joined: those of the library that builds
// it (cFactsOf).
using FactLookup = std::function<std::span<const CFact>(std::string_view symbol)>;

// Joins one callable `item` (C symbol `symbol`, of which the table of C
// facts says `facts`) with the reading `keeps`.
inline void joinCallable(const std::string& item, const std::string& symbol, const Callable& c,
                         std::span<const CFact> facts, const KeepsFile& keeps,
                         const BoundSymbols& bound, const TypeLookup& lookup, JoinResult& out,
                         const ObjectDecisions* recorded = nullptr) {
  ++out.counts.callables;
  const auto written = bound.find(symbol);
  joining::joinHandedBack(item, symbol, c, facts, keeps, written != bound.end(), lookup, out);
  const bool isBound = written != bound.end();
  const auto fn = keeps.functions.find(symbol);
  if (fn == keeps.functions.end()) {
    if (isBound) ++out.counts.boundUnread;
    return;
  }
  ++out.counts.read;
  out.counts.arguments += c.args.size();
  if (isBound && !joining::checkArity(symbol, c, &written->second, fn->second, out)) return;
  if (fn->second.params.size() < c.args.size()) return;
  for (std::size_t i = 0; i < c.args.size(); ++i) {
    const Arg& a = c.args[i];
    const std::optional<Lent> kind = lentKind(c, i, lookup);
    if (!kind) {
      if (const Name* handle = joining::handleType(a, lookup)) {
        ++out.counts.handles;
        out.counts.handleTypes.insert(handle->namespace_ + "." + handle->name);
      }
      continue;
    }
    ++out.counts.lent;
    const ParamVerdict& v = fn->second.params[i];
    const bool kept = *kind == Lent::Object ? joining::storedWithoutReference(fn->second, i)
                                            : keepsLent(*kind, v);
    if (!kept) {
      if (v.kept == Level::None && v.unresolved) ++out.counts.lentUnresolved;
      if ((*kind == Lent::SharedArray || *kind == Lent::SharedList) && v.kept == Level::Contents)
        ++out.counts.sharedElementsKept;
      const CFact* row = joining::rowOf(facts, a.argCName);
      if (row != nullptr && v.kept == Level::None &&
          joining::joinRole(row->kind) == joining::JoinRole::SaysKept)
        out.missed.push_back(item + " (" + symbol + ") " + a.argCName +
                             ": the table says C keeps it, the reading does not");
      continue;
    }
    if (joining::keptOnlyInCopiedOuts(*kind, fn->second, i, c, lookup)) {
      ++out.counts.keptInCopiedOuts;
      continue;
    }
    Flag flag{item, symbol, a.argCName, i, *kind, joining::recordType(a, lookup), v};
    flag.package = keeps.package;
    if (*kind == Lent::Record && v.kept == Level::Contents) ++out.counts.recordContentsKept;
    joining::ObjectKnown known;
    if (recorded != nullptr) {
      known.recorded = recorded->find(keeps.package, symbol, a.argCName);
      known.pending = recorded->findPending(keeps.package, symbol, a.argCName);
    }
    joining::decide(flag, c, facts, isBound, known, out.counts);
    out.flags.push_back(std::move(flag));
  }
}

// Joins every function and method of the items (pairs of a Name and an
// API, as a loaded namespace holds them), whose rows of the table of C
// facts `factsOf` gives, in the items' order.
template <class Items>
void joinItems(const Items& items, const FactLookup& factsOf, const KeepsFile& keeps,
               const BoundSymbols& bound, const TypeLookup& lookup, JoinResult& out,
               const ObjectDecisions* recorded = nullptr) {
  for (const auto& [name, api] : items) {
    if (isNeverGenerated(name)) continue;
    const std::string item = name.namespace_ + "." + name.name;
    if (const auto* f = api.template as<APIFunction>()) {
      if (!f->function.fnMovedTo)
        joinCallable(item, f->function.fnSymbol, f->function.fnCallable,
                     factsOf(f->function.fnSymbol), keeps, bound, lookup, out, recorded);
      continue;
    }
    const auto members = membersOf(api);
    if (members.methods == nullptr) continue;
    // As the wrapper binds it: the instance counted among the positions.
    for (const Method& m : *members.methods)
      if (!m.methodMovedTo)
        joinCallable(item + "." + m.methodName.name, m.methodSymbol,
                     methodWrapperCallable(name, m, false), factsOf(m.methodSymbol), keeps, bound,
                     lookup, out, recorded);
  }
}

}  // namespace corvane::ckeeps
