/*
 * Records what a generation leaves out and answers questions about it. Items and uncallable
 * callback types draw numbers from one counter, and a lookup hides entries of the generated
 * namespace numbered at or past its limit. Items are found through a hash index, where a callback
 * type awaiting its fate points at one shared placeholder, recognised by address. An awaited type
 * goes through `awaitFates`, then `startDeciding`, and only then an adder.
 */
#include "codegen/FateTable.h"

#include <utility>

#include "base/Util.h"

namespace corvane {

FateTable::FateTable(std::string generated)
    : generated_(std::move(generated)), awaited_{CGError{CGErrorNotImplemented{}}, 0, true} {}

bool FateTable::addItem(const Name& name, CGError reason) {
  const bool inc = included(name);
  // A duplicate keeps its first reason and uses up no number.
  const auto [it, added] = items_.try_emplace(name, Item{std::move(reason), entries_, inc});
  if (!added) return false;
  ++entries_;
  // The map's keys stay where they are.
  itemIndex_.insert_or_assign(NameView{it->first.namespace_, it->first.name}, &it->second);
  return true;
}

bool FateTable::addUncallable(const Name& name, std::string reason) {
  const bool inc = included(name);
  if (!uncallable_.try_emplace(name, Uncallable{std::move(reason), entries_, inc}).second)
    return false;
  ++entries_;
  return true;
}

void FateTable::addMember(const Name& owner, MemberKind kind, std::string member) {
  members_.emplace(owner, kind, std::move(member));
}

void FateTable::awaitFates(const std::vector<const Name*>& callbacks) {
  for (const Name* n : callbacks) {
    // A name already in the index, decided or awaited, keeps its entry and is not counted again.
    if (itemIndex_.tryEmplace(NameView{n->namespace_, n->name}, &awaited_).second) ++awaiting_;
  }
}

bool FateTable::awaits(const Name& name) const {
  if (awaiting_ == 0) return false;
  const Item* const* found = itemIndex_.find(NameView{name.namespace_, name.name});
  return found != nullptr && *found == &awaited_;
}

void FateTable::startDeciding(const Name& name) {
  const NameView key{name.namespace_, name.name};
  const Item* const* found = itemIndex_.find(key);
  if (found == nullptr || *found != &awaited_) return;
  // With the entry gone, the name counts as written unless `addItem` enters it with a reason.
  itemIndex_.erase(key);
  --awaiting_;
}

void FateTable::checkDecided(const Name& name) const {
  // An answer now would be a guess: the item would be written, or
  // refused, whatever its fate.
  if (awaitingEnded_)
    terror("The fate of the callback type " + name.namespace_ + "." + name.name +
           " was not decided before the generation asked about it.");
}

const CGError* FateTable::item(const Name& name, std::size_t shown) const {
  if (itemIndex_.empty()) return nullptr;
  const Item* const* entry = itemIndex_.find(NameView{name.namespace_, name.name});
  if (entry == nullptr) return nullptr;
  if (*entry == &awaited_) {
    checkDecided(name);
    return nullptr;
  }
  const Item& found = **entry;
  // With `shown` at 2, entries 0 and 1 of the generated namespace are visible and entry 2 is not.
  if (!found.included && found.number >= shown) return nullptr;
  return &found.reason;
}

const std::string* FateTable::uncallable(const Name& name, std::size_t shown) const {
  // Awaited types are marked only in `itemIndex_`, so this must come before the early return for
  // an empty `uncallable_`.
  if (awaits(name)) checkDecided(name);
  if (uncallable_.empty()) return nullptr;
  const auto it = uncallable_.find(name);
  if (it == uncallable_.end()) return nullptr;
  if (!it->second.included && it->second.number >= shown) return nullptr;
  return &it->second.reason;
}

const CGError* FateTable::unwrittenItem(const Name& name) const {
  // Noted even when the answer is null, since an entry added later may change it.
  if (asked_ != nullptr) asked_->push_back(name);
  return item(name, shown_);
}

const std::string* FateTable::uncallableCallback(const Name& name) const {
  if (asked_ != nullptr) asked_->push_back(name);
  return uncallable(name, shown_);
}

bool FateTable::isUnwrittenMember(const Name& owner, MemberKind kind,
                                  const std::string& member) const {
  // Members carry no number, so `shown_` does not limit this answer.
  return !members_.empty() && members_.count(std::tuple(owner, kind, member)) != 0;
}

}  // namespace corvane
