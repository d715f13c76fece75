// The driver's deciding phase: which items of a namespace are not written.
// Some of it is known before anything is written (names claimed twice,
// the driver's verdicts: interfaces without a type, enumerations C stores
// in more than 4 bytes; classes below one that is not written; the
// included namespaces' callback types the namespace names); the rest only
// once an item's generator has tried it. The callback types, which refer
// to one another, are decided as a fixed point while their module is
// written: an item is tried again whenever the fate of an item it asked
// about changes after it was tried, so the set of unwritten items grows
// until nothing written uses anything unwritten, whatever the order they
// are written in, and a chain of refusals costs as many tries as it has
// links.
#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/Sum.h"
#include "generators/DataTypes.h"
#include "generators/Module.h"
#include "generators/module/DriverPhases.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

// Whether other items can refer to the item's binding: a type's can. Nothing
// refers to a constant or a function. A kind added to `API` stops the build
// here until it says whether it is referred to.
bool isReferable(const API& api) {
  return std::visit(
      [](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (isAmong<X, APIConst, APIFunction>) {
          return false;
        } else {
          static_assert(isAmong<X, APICallback, APIEnum, APIFlags, APIInterface, APIObject,
                                APIStruct, APIUnion>);
          return true;
        }
      },
      api.v);
}

std::optional<CGError> interfaceVerdict(const CodeGen& cg, const Name& name, const API& api) {
  const auto* i = api.as<APIInterface>();
  return i != nullptr ? interfaceTypeError(cg, name, i->interface) : std::nullopt;
}

std::optional<CGError> enumerationVerdict(const CodeGen&, const Name&, const API& api) {
  if (const auto* x = api.as<APIEnum>()) return enumerationTypeError(x->enumeration);
  if (const auto* x = api.as<APIFlags>()) return enumerationTypeError(x->flags.enumeration);
  return std::nullopt;
}

}  // namespace

const DriverVerdicts& driverVerdicts() {
  // Their generators never see the items these refuse: the first two
  // read as those generators' own refusals read.
  static const DriverVerdicts verdicts = {
      {interfaceVerdict, RefusalComment::Kind},
      {enumerationVerdict, RefusalComment::Kind},
      {plainRecordTypeError, RefusalComment::Driver},
  };
  return verdicts;
}

void decideBeforeWriting(const CodeGen& cg, std::vector<Placed>& items,
                         const DriverVerdicts& verdicts, FateTable& fates) {
  for (Placed& p : items) {
    for (const DriverVerdict& v : verdicts) {
      if (p.error) break;
      if (std::optional<CGError> error = v.check(cg, *p.name, *p.api)) {
        fates.addItem(*p.name, *error);
        p.error = std::move(error);
        p.comment = v.comment;
      }
    }
  }
}

void refuseSubclasses(std::vector<Placed>& items, FateTable& fates) {
  // The classes right below each class.
  std::map<Name, std::vector<Placed*>> below;
  for (Placed& p : items) {
    const auto* o = p.api->as<APIObject>();
    if (p.error || o == nullptr || !o->object.objParent) continue;
    below[*o->object.objParent].push_back(&p);
  }
  std::vector<const Name*> refused;
  for (const auto& [parent, classes] : below) {
    if (fates.item(parent, FateTable::all) != nullptr) refused.push_back(&parent);
  }
  // Each class refused here is a parent to look below in turn.
  for (std::size_t i = 0; i < refused.size(); ++i) {
    const Name& parent = *refused[i];
    const auto it = below.find(parent);
    if (it == below.end()) continue;
    const CGError& reason = *fates.item(parent, FateTable::all);
    for (Placed* p : it->second) {
      if (p->error) continue;
      p->error = unboundTypeError(parent, reason);
      fates.addItem(*p->name, *p->error);
      refused.push_back(p->name);
    }
  }
}

RoundVerdict judgeRound(const Findings& found, FateTable& fates) {
  bool learnt = false;
  for (const auto& [item, outcome] : found) {
    if (outcome.refused && isReferable(*item->api))
      learnt = fates.addItem(*item->name, *outcome.refused) || learnt;
    if (outcome.uncallable)
      learnt = fates.addUncallable(*item->name, *outcome.uncallable) || learnt;
  }
  return learnt ? RoundVerdict::Dropped : RoundVerdict::Stands;
}

namespace {

// What the callbacks module's writing knows of an item: written, written
// without a marshaller, or refused, in the order a fate can only grow.
enum class Fate { Written, Uncallable, Refused };

// An item of the callbacks module as it was last tried.
struct Tried {
  Placed* item;
  // How many entries the table of unwritten items had then.
  std::size_t seen = 0;
  // The items of the namespace whose fates it asked about.
  std::vector<Name> asked = {};
  Fate fate = Fate::Written;
};

// The fixed point of the callbacks module's fates.
class CallbackFates {
 public:
  CallbackFates(CodeGen& cg, MemberNames& memberNames, FateTable& fates)
      : cg_(cg), memberNames_(memberNames), fates_(fates) {}

  // Writes the item into the current module for the first time.
  void write(Placed& item) {
    tried_.push_back(Tried{&item});
    tryItem(tried_.size() - 1);
  }

  // Tries again, in a module of its own that is dropped, every item that
  // asked about an item whose fate changed after it was tried, until none
  // did; whether any item was tried again (what the module holds may then
  // name what is not written).
  bool settle();

  // The items asked about by the tries since the last call.
  std::vector<Name> takeAsked() { return std::exchange(asked_, {}); }

 private:
  void tryItem(std::size_t index);
  // Learns the fate of the item of `tried` from what its generator found.
  void learn(Tried& tried, const BindingOutcome& outcome);

  CodeGen& cg_;
  MemberNames& memberNames_;
  FateTable& fates_;
  std::vector<Tried> tried_;
  // For each item asked about, the items (in `tried_`) that asked.
  std::map<Name, std::vector<std::size_t>> askers_;
  // The fates that changed, in order: the item and the number of its new
  // entry in the table.
  std::vector<std::pair<Name, std::size_t>> fateChanges_;
  // How many of `fateChanges_` a settling has taken to their askers. Once
  // it has, every item that asked about the item before the change has been
  // tried again, and every later asker was tried after it: the change has
  // no one left to reach. Walking it again at every settling would make the
  // included namespaces' fates, which settle once for each link of a chain
  // they decide, cost the square of their changes.
  std::size_t settled_ = 0;
  std::vector<Name> asked_;
};

void CallbackFates::tryItem(std::size_t index) {
  Tried& t = tried_[index];
  t.seen = fates_.entries();
  t.asked.clear();
  fates_.noteQuestions(&t.asked);
  const BindingOutcome outcome = writePlaced(cg_, *t.item, memberNames_, fates_);
  fates_.noteQuestions(nullptr);
  std::sort(t.asked.begin(), t.asked.end());
  t.asked.erase(std::unique(t.asked.begin(), t.asked.end()), t.asked.end());
  for (const Name& n : t.asked) askers_[n].push_back(index);
  asked_.insert(asked_.end(), t.asked.begin(), t.asked.end());
  learn(t, outcome);
}

void CallbackFates::learn(Tried& t, const BindingOutcome& outcome) {
  const Name& name = *t.item->name;
  if (outcome.refused) {
    t.fate = Fate::Refused;
    if (fates_.addItem(name, *outcome.refused))
      fateChanges_.emplace_back(name, fates_.entries() - 1);
  } else if (outcome.uncallable && t.fate == Fate::Written) {
    t.fate = Fate::Uncallable;
    if (fates_.addUncallable(name, *outcome.uncallable))
      fateChanges_.emplace_back(name, fates_.entries() - 1);
  }
}

bool CallbackFates::settle() {
  bool triedAgain = false;
  // The outcome of each try is learnt; what it writes is dropped.
  cg_.errorOf([&] {
    cg_.submodule(callbacksPath(), [&] {
      for (; settled_ < fateChanges_.size(); ++settled_) {
        const std::size_t c = settled_;
        GenerationWork::step();
        const auto it = askers_.find(fateChanges_[c].first);
        const std::size_t number = fateChanges_[c].second;
        if (it == askers_.end()) continue;
        // Trying an item again adds to the lists: indexes, not iterators.
        for (std::size_t a = 0; a < it->second.size(); ++a) {
          const std::size_t index = it->second[a];
          const Tried& t = tried_[index];
          GenerationWork::step();
          if (t.fate == Fate::Refused || t.seen > number) continue;
          triedAgain = true;
          cg_.errorOf([&] { tryItem(index); });
        }
      }
    });
  });
  return triedAgain;
}

}  // namespace

namespace {

// Calls `f` with the name of every item the type is made of.
template <class F>
void forEachNamed(const Type& t, F& f) {
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, TInterface>) {
          f(x.name);
        } else if constexpr (isAmong<X, TCArray, TGArray, TPtrArray, TGList, TGSList>) {
          forEachNamed(*x.elementType, f);
        } else if constexpr (std::is_same_v<X, TGHash>) {
          forEachNamed(*x.keyType, f);
          forEachNamed(*x.valueType, f);
        } else if constexpr (std::is_same_v<X, TGClosure>) {
          if (x.closureType) forEachNamed(**x.closureType, f);
        } else {
          static_assert(isAmong<X, TBasicType, TError, TVariant, TGValue, TParamSpec, TByteArray>);
        }
      },
      t.v);
}

template <class F>
void forEachNamed(const Callable& c, F& f) {
  if (c.returnType) forEachNamed(*c.returnType, f);
  for (const Arg& a : c.args) forEachNamed(a.argType, f);
}

// Calls `f` with the name of every item the types of the item and of its
// members are made of.
template <class F>
void forEachNamed(const API& api, F& f) {
  if (const auto* c = api.as<APIConst>()) forEachNamed(c->constant.constantType, f);
  if (const auto* fn = api.as<APIFunction>()) forEachNamed(fn->function.fnCallable, f);
  if (const auto* cb = api.as<APICallback>()) forEachNamed(cb->callback.cbCallable, f);
  const MembersOf<const API> members = membersOf(api);
  if (members.methods) {
    for (const Method& m : *members.methods) forEachNamed(m.methodCallable, f);
  }
  if (members.properties) {
    for (const Property& p : *members.properties) forEachNamed(p.propType, f);
  }
  if (members.signals) {
    for (const Signal& s : *members.signals) forEachNamed(s.sigCallable, f);
  }
  if (members.fields) {
    for (const Field& fd : *members.fields) {
      forEachNamed(fd.fieldType, f);
      if (fd.fieldCallback) forEachNamed(fd.fieldCallback->cbCallable, f);
    }
  }
}

}  // namespace

std::vector<Name> namedElsewhere(const std::vector<std::pair<const Name*, const API*>>& items,
                                 const std::string& ns) {
  std::set<Name> named;
  auto note = [&](const Name& n) {
    if (n.namespace_ != ns) named.insert(n);
  };
  for (const auto& item : items) forEachNamed(*item.second, note);
  return {named.begin(), named.end()};
}

void decideIncludedCallbacks(CodeGen& cg, FateTable& fates, const std::vector<Placed*>& items,
                             const std::vector<Name>& named) {
  std::map<Name, Placed*> awaited;
  std::vector<const Name*> names;
  names.reserve(items.size());
  for (Placed* p : items) {
    if (p->error || fates.item(*p->name, FateTable::all) != nullptr) continue;
    awaited.emplace(*p->name, p);
    names.push_back(p->name);
  }
  fates.awaitFates(names);
  MemberNames memberNames;
  CallbackFates callbacks(cg, memberNames, fates);
  // Nothing of the generated namespace is shown meanwhile: the included
  // namespaces' own generations know nothing of it.
  fates.showBefore(0);
  cg.errorOf([&] {
    cg.submodule(callbacksPath(), [&] {
      std::vector<Name> next = named;
      while (!next.empty()) {
        for (const Name& n : next) {
          if (!fates.awaits(n)) continue;
          fates.startDeciding(n);
          callbacks.write(*awaited.at(n));
        }
        callbacks.settle();
        next = callbacks.takeAsked();
      }
    });
  });
  fates.showBefore(FateTable::all);
  fates.endAwaiting();
}

Findings writeCallbacksModule(CodeGen& cg, const std::vector<Placed*>& items,
                              MemberNames& memberNames, FateTable& fates) {
  const ModulePath path = callbacksPath();
  CallbackFates callbacks(cg, memberNames, fates);
  // The module as first written stands unless an item was tried again.
  const bool stands = keepIf(cg, [&] {
    cg.submodule(
        path,
        [&] {
          for (Placed* p : items) callbacks.write(*p);
        },
        EmptySubmodule::Keep);
    return !callbacks.settle();
  });
  Findings found;
  if (stands) return found;
  // Written again with the fates decided: each refused item with the table
  // as it was when it was refused.
  cg.submodule(
      path,
      [&] {
        for (Placed* p : items) {
          BindingOutcome outcome = writePlaced(cg, *p, memberNames, fates);
          if (outcome.refused || outcome.uncallable) found.emplace_back(p, std::move(outcome));
        }
      },
      EmptySubmodule::Keep);
  return found;
}

}  // namespace corvane
