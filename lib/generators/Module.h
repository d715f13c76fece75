// The namespace driver: every module of a namespace's bindings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "codegen/CodeGen.h"
#include "codegen/Config.h"
#include "codegen/FateTable.h"
#include "codegen/ModuleInfo.h"
#include "load/Fixups.h"
#include "overrides/Filter.h"

namespace corvane {

// A generated module tree with the loaded APIs it was generated from.
// Dropping the value frees both; a program that exits right after may keep
// it instead and leave the memory to the end of the process.
struct GeneratedTree {
  ModuleInfo tree;
  std::shared_ptr<const void> inputs;
};

// The items the generations of this thread have handed to their
// generators, every try counted: an item whose fate is being decided may be
// tried again, and a dropped round writes its items again. Tests compare it
// between namespaces of different sizes to show that deciding what is not
// written costs as many tries as a namespace has items, give or take a
// factor, without timing anything. Apart, the steps of the fixed points
// that decide callback types' fates: each fate change taken to its askers,
// and each asker it reaches.
class GenerationWork {
 public:
  static std::uint64_t total() { return count_; }
  static void add(std::size_t items) { count_ += items; }
  static std::uint64_t steps() { return steps_; }
  static void step() { ++steps_; }

 private:
  static inline thread_local std::uint64_t count_ = 0;
  static inline thread_local std::uint64_t steps_ = 0;
};

// How the comment that stands for an item refused whole reads.
enum class RefusalComment {
  // "-- XXX Could not generate Ns.Name" and the error, as the driver writes
  // it for any item.
  Driver,
  // As the item's own generator writes its refusals (`writeKindRefusal`,
  // generators/module/ModuleGen.h): for a verdict on what only that kind
  // can lack (an interface's get-type function, an enumeration's storage),
  // so that its module reads as the kind's other refusals do.
  Kind,
};

// A check the namespace driver makes of every item, of the generated
// namespace and of those it includes, once every name is claimed and
// before anything is written: the error of an item it refuses whole. The
// item then holds that error as its own (its comment in its place, which
// reads as `comment` says), and whatever names it is refused.
struct DriverVerdict {
  std::optional<CGError> (*check)(const CodeGen& cg, const Name& name, const API& api);
  RefusalComment comment = RefusalComment::Driver;
};
using DriverVerdicts = std::vector<DriverVerdict>;

// The module tree of the namespace `config.modName`: its root module (the
// namespace's name, each dot-separated piece capitalised) holding every
// generated module. The APIs are prepared once: every item, own or not,
// through the fix-up chain, and the callbacks declared inside the fields of
// the own structures added to the own items. The loaded APIs the generators
// look names up in are then the own items united with the dependencies'
// (an own item wins over a dependency's of the same name); each own item is
// generated in its module, and each repeated one gets its error comment
// there. The generation's C aliases are those of `apis` (whatever
// `config.cAliases` held). This is the one path from filtered APIs to
// modules: the command and every test, fuzz target and benchmark of a whole
// namespace take it. The driver makes its own checks of `DriverVerdict`,
// then those of `moreVerdicts` (a test's).
GeneratedTree genNamespaceTree(Config config, FilteredAPIs apis,
                               const DriverVerdicts& moreVerdicts = {});

// The driver's deciding phase, run over the loaded APIs of `cg` as they
// are (the items of the namespace `cg.config().modName` generated, the
// others included): fills `fates` with what a generation of them leaves
// out, as the driver decides it before and while it writes the modules.
// Whatever it writes into `cg` is dropped. A test of one generator shows
// the generator the table (`CodeGen::keepFates`), so that it asks about
// the fates its fixture's items have in a whole generation.
void decideFates(CodeGen& cg, FateTable& fates);

// Whether `n` is a type the run-time library supplies itself, which no
// generation writes.
bool isNeverGenerated(const Name& n);

}  // namespace corvane
