// What a generation leaves out, as the namespace driver decides it and the
// generators ask it. It lives here, below the generators, so that the
// questions of naming/ and conversions/ are answered without reaching the
// driver's folder.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/FlatHashMap.h"
#include "codegen/CGError.h"
#include "codegen/ItemFates.h"
#include "codegen/LoadedAPIs.h"
#include "load/API.h"

namespace corvane {

// What a generation leaves out, decided by the namespace driver before
// anything that refers to it is written: the items whose binding is not
// written, each with its reason, the callback types whose binding is
// written but whose marshaller could not be (C cannot call a function made
// of one, so nothing may hand C such a function), and the members of types
// (owner, kind, GIR name) whose binding is not written, which no list of a
// type's members may name. It holds the fates of the namespaces the
// generated one includes too, decided by the rules their own generations
// follow. The driver owns it and adds to it while it decides; the
// generators see it only through `ItemFates`, whose questions read. Each
// item and callback type added gets the next number, so that the
// generators may be shown the table as it was when an item of the
// generated namespace was tried (`showBefore`). What the included namespaces leave out is always
// shown: nothing the generated namespace writes changes it.
class FateTable final : public ItemFates {
 public:
  // The table of the generation of the namespace `generated`.
  explicit FateTable(std::string generated = {});
  FateTable(const FateTable&) = delete;
  FateTable& operator=(const FateTable&) = delete;
  ~FateTable() = default;

  // Adds the item, or the callback type, unless it is there already;
  // whether it was added.
  bool addItem(const Name& name, CGError reason);
  bool addUncallable(const Name& name, std::string reason);
  void addMember(const Name& owner, MemberKind kind, std::string member);

  // Callback types of included namespaces whose fates the driver decides
  // only if the generated namespace names them (`decideIncludedCallbacks`),
  // through `startDeciding` and the adders above. While it does, a question
  // about one not decided yet answers that it is written; once it is done
  // (`endAwaiting`), such a question is a fault of the driver's, which ends
  // the run. The names must outlive the table.
  void awaitFates(const std::vector<const Name*>& callbacks);
  // Whether the named callback type awaits its fate.
  bool awaits(const Name& name) const;
  // Ends the wait of the named callback type, whose fate is being decided.
  void startDeciding(const Name& name);
  // Ends the deciding of the awaited fates: every one the generation asks
  // about is decided.
  void endAwaiting() { awaitingEnded_ = true; }

  // The reason the item is not written, among the first `shown` entries of
  // the generated namespace; null when it is written.
  const CGError* item(const Name& name, std::size_t shown) const;
  const std::string* uncallable(const Name& name, std::size_t shown) const;
  // The number of items and callback types added so far.
  std::size_t entries() const { return entries_; }
  // A number of entries beyond every table's.
  static constexpr std::size_t all = static_cast<std::size_t>(-1);

  // From here on the generators are shown only the first `entries` items
  // and callback types (all of them: `all`), as the table was when an item
  // was tried: the item is written again with what it was decided with.
  void showBefore(std::size_t entries) { shown_ = entries; }
  std::size_t shown() const { return shown_; }
  // Notes in `asked` every question of the generators (`unwrittenItem`,
  // `uncallableCallback`) until reset to null: what was written then holds
  // only while their answers do.
  void noteQuestions(std::vector<Name>* asked) { asked_ = asked; }
  std::vector<Name>* questions() const { return asked_; }

  // What the generators ask, answered with what they are shown.
  const CGError* unwrittenItem(const Name& name) const override;
  const std::string* uncallableCallback(const Name& name) const override;
  bool isUnwrittenMember(const Name& owner, MemberKind kind,
                         const std::string& member) const override;

 private:
  struct Item {
    CGError reason;
    std::size_t number;
    // Of an included namespace: always shown.
    bool included;
  };
  struct Uncallable {
    std::string reason;
    std::size_t number;
    bool included;
  };
  bool included(const Name& name) const { return name.namespace_ != generated_; }
  // Ends the run if the named callback type still awaits its fate once the
  // awaited fates are decided.
  void checkDecided(const Name& name) const;

  std::string generated_;
  std::map<Name, Item> items_;
  // The items by hash: every reference asks. A callback type that awaits
  // its fate points at `awaited_`.
  FlatHashMap<NameView, const Item*, NameViewHash> itemIndex_;
  std::map<Name, Uncallable> uncallable_;
  std::set<std::tuple<Name, MemberKind, std::string>> members_;
  std::size_t entries_ = 0;
  std::size_t awaiting_ = 0;
  Item awaited_;
  bool awaitingEnded_ = false;
  std::size_t shown_ = all;
  std::vector<Name>* asked_ = nullptr;
};

}  // namespace corvane
