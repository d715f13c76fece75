// The phases of the namespace driver (`genModule`, Driver.cpp): the items
// prepared and placed, the names they define claimed, what is not written
// decided (Fates.cpp), and the modules written, in rounds.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "codegen/CodeGen.h"
#include "codegen/FateTable.h"
#include "codegen/ModulePath.h"
#include "generators/MemberNames.h"
#include "generators/Module.h"
#include "generators/Signals.h"
#include "generators/module/ModuleGen.h"
#include "load/API.h"

namespace corvane {

// An item of the namespace as the driver places it in its module.
struct Placed {
  const Name* name;
  // The item as its generator sees it: after the per-item passes, and
  // without its members refused for their names.
  const API* api;
  // Set for an item decided not written before anything is written: its
  // error comment takes its place, and its generator is not run.
  std::optional<CGError> error;
  // The members left out of `api` for their names: their error comments
  // stand before the item.
  std::vector<BoundNames::RefusedMember> refused = {};
  // Set once its generator has refused it: how many entries of the table of
  // unwritten items it was generated with. It is written with those again,
  // so that its comment keeps the reason it was refused for.
  std::optional<std::size_t> refusedWith = {};
  // How the comment of `error` reads.
  RefusalComment comment = RefusalComment::Driver;
};

// The items of each module in the order they are written: the own items
// in name order, then the repeated ones.
using ModuleItems = std::map<ModulePath, std::vector<Placed*>>;

// What a round's generators found out about the items they wrote.
using Findings = std::vector<std::pair<const Placed*, BindingOutcome>>;

// Whether a round's modules stand, or are dropped because a generator
// refused an item that the table took for written (what was written may
// name what nothing defines); the next round knows of it.
enum class RoundVerdict { Stands, Dropped };

// The path of the namespace's callbacks module, below its root.
ModulePath callbacksPath();

// Writes one item into the current module: its error comment, or the
// comments of its refused members and its generator's output (its error
// comment when the generator refuses it whole), shown the table of `fates`
// as it was when the item was refused, if it was. Gives what the generator
// found out.
BindingOutcome writePlaced(CodeGen& cg, Placed& item, MemberNames& memberNames, FateTable& fates);

// Runs `action`, which tells whether what it wrote stands: what it wrote
// is kept when it does, and dropped as a failed run's is when it does not
// (or throws). Gives the action's answer. Only the driver drops what it
// wrote without an error: a round, or a callbacks module, that the fates
// it decided meanwhile make wrong.
template <class F>
bool keepIf(CodeGen& cg, F&& action) {
  struct Dropped {};
  try {
    // A CGError of the action is not the driver's to handle.
    cg.handleCGExc([](const CGError&) { throw; },
                   [&] {
                     if (!action()) throw Dropped{};
                   });
  } catch (const Dropped&) {
    return false;
  }
  return true;
}

// --- Deciding what is not written (Fates.cpp).

// The driver's own checks of every item (Fates.cpp): the interfaces that
// descend from GObject.Object without a get-type function, and the
// enumeration and flags types whose storage is not 4 bytes or whose
// get-type function is no C identifier.
const DriverVerdicts& driverVerdicts();

// What the checks that need nothing written tell, once every name is
// claimed: each item that one of `verdicts` refuses (the first that does)
// gets that error as its own, and goes into `fates`.
void decideBeforeWriting(const CodeGen& cg, std::vector<Placed>& items,
                         const DriverVerdicts& verdicts, FateTable& fates);

// Refuses every class below a class in `fates` (its parent types would
// name it), and adds it there. Linear in the number of items.
void refuseSubclasses(std::vector<Placed>& items, FateTable& fates);

// Writes the callbacks module, whose callback types refer to one another,
// and decides their fates: the unwritten items grow until nothing written
// uses anything unwritten, whatever the order the items are written in.
// What a later generator must know of them is in `fates` after; what the
// module's final writing found that `fates` did not know is in the result
// (nothing, unless a generator is not as deterministic as it should be).
Findings writeCallbacksModule(CodeGen& cg, const std::vector<Placed*>& items,
                              MemberNames& memberNames, FateTable& fates);

// The items of other namespaces than `ns` that the items of `ns` name, in
// the types of their arguments, results, fields, properties, signals and
// constants, in name order: the only included callback types whose fates a
// generation of `ns` asks about.
std::vector<Name> namedElsewhere(const std::vector<std::pair<const Name*, const API*>>& items,
                                 const std::string& ns);

// Decides the fates of the callback types of the namespaces the generated
// one includes (`items`) that `named` names, each as its own namespace's
// callbacks module decides it (the same fixed point, over it and whatever
// its deciding asks about), and keeps nothing written for them. A callback
// type's fate depends on nothing the generated namespace writes, so it is
// the same whenever it is decided; few of them are ever named. Afterwards
// a question about one not decided ends the run (`FateTable::awaitFates`).
void decideIncludedCallbacks(CodeGen& cg, FateTable& fates, const std::vector<Placed*>& items,
                             const std::vector<Name>& named);

// The verdict on a round whose generators found `found`, which joins
// `fates`.
RoundVerdict judgeRound(const Findings& found, FateTable& fates);

}  // namespace corvane
