// The code-generation context: the run's read-only configuration, the small
// mutable state (open preprocessor conditions, next type variable) and the
// module being built, with the emitters every generator writes through.
//
// A generator is code running against a `CodeGen&`. A generator that cannot
// handle an item throws `CGError`; `handleCGExc` catches it and leaves no
// trace of the failed item. Nested runs (indent, group, cppIf, hsBoot,
// handleCGExc, recurseWithAPIs) run the action against a scratch
// module and a copy of the small state and merge the scratch back on
// success, so a failure discards exactly what the item produced and nothing
// is copied but the item's own output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "base/Util.h"
#include "codegen/CGError.h"
#include "codegen/Code.h"
#include "codegen/Config.h"
#include "codegen/ItemFates.h"
#include "codegen/LoadedAPIs.h"
#include "codegen/ModuleInfo.h"
#include "codegen/ModulePath.h"
#include "gir/BasicTypes.h"
#include "load/API.h"

namespace corvane {

using APIMap = std::map<Name, API>;

// The entry of `name`; a name that is not loaded ends the run through
// `terror`.
const API& findAPIByName(const APIMap& apis, const Name& name);

// The memo tables of one module (codegen/ModuleMemos.h).
struct ModuleMemos;

// The read-only context of a generation: what it generates and from which
// APIs. Nothing in it changes once it is made, so it may be shared freely.
struct CodeGenConfig {
  Config hConfig;
  // The namespace's APIs united with those of its dependencies.
  std::shared_ptr<const APIMap> loadedAPIs;
};

// ---------------------------------------------------------------------------
// State.

struct SingleCharTyvar {
  char32_t c;
};
struct IndexedTyvar {
  std::string root;
  std::uint64_t index;
};
using NamedTyvar = std::variant<SingleCharTyvar, IndexedTyvar>;

struct CGState {
  std::vector<CPPConditional> cgsCPPConditionals;  // the most recently opened first
  NamedTyvar cgsNextAvailableTyvar = SingleCharTyvar{U'a'};
};
CGState emptyCGState();

// A configuration for a generation over `apis` (null: no APIs).
std::shared_ptr<const CodeGenConfig> makeCodeGenConfig(Config config,
                                                       std::shared_ptr<const APIMap> apis);

// Whether `submodule` keeps a submodule that ends up without code.
enum class EmptySubmodule { Discard, Keep };

// ---------------------------------------------------------------------------

class CodeGen {
 public:
  CodeGen(std::shared_ptr<const CodeGenConfig> config, ModulePath path);
  // With the caches of earlier generations over the same `config` (made
  // empty by the caller, used by one generation at a time).
  CodeGen(std::shared_ptr<const CodeGenConfig> config, ModulePath path,
          std::shared_ptr<LoadedAPICaches> caches);
  // Shown `fates` for good (`keepFates`).
  CodeGen(std::shared_ptr<const CodeGenConfig> config, ModulePath path,
          std::shared_ptr<const ItemFates> fates);
  // The generator points into itself (the current record).
  CodeGen(const CodeGen&) = delete;
  CodeGen& operator=(const CodeGen&) = delete;
  ~CodeGen();

  // What the module being written has shown once and shows the same again
  // (codegen/ModuleMemos.h), made at the first question.
  ModuleMemos& moduleMemos();

  // --- Context.
  const Config& config() const { return cfg_->hConfig; }
  // The version of the loaded namespace `ns`; empty when it is not known.
  std::string_view namespaceVersion(std::string_view ns) const;
  const CodeGenConfig& codeGenConfig() const { return *cfg_; }
  const APIMap& getAPIs() const { return *cfg_->loadedAPIs; }
  const C2HMap& getC2HMap();
  // The caches of the loaded APIs, this generation's own: filling them does
  // not change what the generation produces.
  LoadedAPICaches& loadedAPICaches() const { return *caches_; }

  // What the generation leaves out (codegen/ItemFates.h): what the driver
  // decided, while it writes a namespace (`withFates`), or the table a
  // generation was handed for good (`keepFates`); otherwise a table that
  // ends the run at the first question. The generators only ask it.
  const ItemFates& fates() const { return *fates_; }
  // Shows the generators `fates` from here on, which the generation keeps
  // alive: a generation of single items (a test's, a benchmark's) is shown
  // what the driver's deciding phase decided for its loaded APIs.
  void keepFates(std::shared_ptr<const ItemFates> fates) {
    kept_ = std::move(fates);
    fates_ = kept_.get();
  }
  // Runs `action` with the generators shown `fates`, and then what they
  // were shown before.
  template <class F>
  void withFates(const ItemFates& fates, F&& action) {
    struct Shown {
      const ItemFates*& at;
      const ItemFates* before;
      Shown(const ItemFates*& a, const ItemFates& now) : at(a), before(std::exchange(a, &now)) {}
      Shown(const Shown&) = delete;
      Shown& operator=(const Shown&) = delete;
      ~Shown() { at = before; }
    } shown(fates_, fates);
    action();
  }

  // Lookups; a name that is not loaded ends the run through `terror`.
  const API& findAPIByName(const Name& name) const;
  IndexedAPI& indexedAPI(const Name& name) const;
  // Null for a name that is not loaded.
  IndexedAPI* findIndexedAPI(const Name& name) const;
  const API* findAPI(const Type& type) const;  // null for non-interface types
  const API& getAPI(const Type& type) const;

  // --- State.
  const CGState& state() const { return cgs_; }
  const ModuleInfo& moduleInfo() const { return *info_; }
  // The finished module record; the generator is spent afterwards.
  ModuleInfo takeModuleInfo() { return std::move(root_); }

  std::string getFreshTypeVariable();
  void resetTypeVariableScope();

  // Whether the text that documents what is written (documentation,
  // comments that show the data, deprecation pragmas) is worth making: not
  // in a trial run (`errorOf`), whose text is dropped. A generator makes
  // such text only where nothing it does can fail, so the trial's answer is
  // the same without it. Nor in a run whose configuration makes none.
  bool writesDocumentation() const { return trials_ == 0 && cfg_->hConfig.documented; }

  // --- Emitters.
  void line(std::string text);
  void blank();
  void comment(std::string_view text);
  void increaseIndent();
  // Writes the line into the module and, under the open conditions, into
  // its boot file.
  void bline(std::string text);

  template <class F>
  std::invoke_result_t<F&> indent(F&& action) {
    return runNested(Nest::Indent, action);
  }

  template <class F>
  std::invoke_result_t<F&> group(F&& action) {
    return runNested(Nest::Group, action);
  }

  template <class F>
  std::invoke_result_t<F&> cppIf(const CPPGuard& guard, F&& action) {
    CPPConditional cond{cppCondition(guard)};
    return runNested(Nest::CPPIf, action, &cond);
  }

  // The action's code goes only into the boot file, under the open
  // conditions.
  template <class F>
  std::invoke_result_t<F&> hsBoot(F&& action) {
    return runNested(Nest::HsBoot, action);
  }

  // --- Recovery.

  // Runs `action`; when it throws CGError, everything it did is dropped and
  // `handler(error)` runs in its place, from the state at entry. Type
  // variables drawn inside the action are handed out again afterwards.
  template <class H, class F>
  std::invoke_result_t<F&> handleCGExc(H&& handler, F&& action) {
    try {
      return runNested(Nest::Inline, action);
    } catch (const CGError& e) {
      return handler(e);
    }
  }

  // Runs `action` only for the CGError it throws, which it gives (none when
  // it succeeds); everything it did is dropped either way. Text that only
  // documents (`writesDocumentation`) is not made there.
  template <class F>
  std::optional<CGError> errorOf(F&& action) {
    try {
      trial(erase(action));
    } catch (const CGError& e) {
      return e;
    }
    return std::nullopt;
  }

  // Writes the error into the module as one comment.
  void printCGError(const CGError& e);

  // Runs `action` with another map of loaded APIs (and caches of its own).
  template <class F>
  void recurseWithAPIs(std::shared_ptr<const APIMap> apis, F&& action) {
    withAPIs(std::move(apis), erase(action));
  }

  // --- Module tree.

  // Generates `action` into the submodule at `path` below the current
  // module (each component a key of its parent's `submodules`). The
  // submodule starts from an empty record and state; a later call for the
  // same submodule puts its output in front of the earlier output. A
  // submodule that ends with no code and no submodules is dropped unless
  // `keep` says otherwise.
  template <class F>
  void submodule(const ModulePath& path, F&& action,
                 EmptySubmodule keep = EmptySubmodule::Discard) {
    submoduleFrom(path, 0, erase(action), keep);
  }

  // --- Exports, sections, settings.
  void export_(HaddockSection section, std::string symbol);
  void exportDecl(std::string symbol);
  void exportModule(std::string moduleName);
  void addSectionFormattedDocs(const HaddockSection& section, std::string_view text);
  void prependSectionFormattedDocs(const HaddockSection& section, std::string_view text);
  void setModuleFlags(const std::vector<ModuleFlag>& flags);
  void setModuleMinBase(BaseVersion v);
  // The namespaces the module being generated depends on so far, those
  // of the enclosing records of nested runs included.
  std::set<std::string> getDeps() const;

  // The reference to write for `name`, defined in the module at `path`;
  // records the import and the namespace dependency it needs.
  std::string qualified(const ModulePath& path, const Name& name);
  // The same for the symbol `symbol` of namespace `ns` in the module at
  // `path`, whose import alias is `qualifiedModule`.
  std::string qualifiedIn(const ModulePath& path, std::string_view qualifiedModule,
                          const std::string& ns, std::string_view symbol);
  void registerNSDependency(const std::string& ns);
  void addLanguagePragma(const std::string& pragma);
  // Gives the module the helper definition `text` named `name`, once
  // however often it is asked for; an item that fails takes its helpers
  // with it.
  void addModuleHelper(const std::string& name, std::string_view text);
  void setLanguagePragmas(const std::vector<std::string>& pragmas);
  void setGHCOptions(const std::vector<std::string>& options);

  // The dotted name of the module being generated.
  std::string currentModule() const;

  // Claims `name` for a foreign import of the C symbol `symbol` at the
  // type `type` (the text after "::") in the module being generated: true
  // when the import is to be written, false when the module has it already
  // (one C function bound twice). A name the module imports another symbol
  // under, or the same symbol at another type, is the item's
  // bad-introspection error.
  bool claimForeignImport(const std::string& name, const std::string& symbol,
                          const std::string& type);

 private:
  // The frames of the runs below, defined with them.
  class NestedRun;
  class SubmoduleRun;

  // What a nested run does with its code when it succeeds: wraps it in one
  // token (`indent`, `group`, `cppIf`), puts it into the boot file
  // (`hsBoot`), or leaves it where it was written (`handleCGExc`,
  // `recurseWithAPIs`).
  enum class Nest { Indent, Group, CPPIf, HsBoot, Inline };

  // An action of any type, called through one pointer: the runners are
  // compiled once, not once per action.
  struct Action {
    void (*call)(void*);
    void* self;
    void operator()() const { call(self); }
  };
  template <class F>
  static Action erase(F& action) {
    return Action{[](void* self) { (*static_cast<F*>(self))(); },
                  const_cast<void*>(static_cast<const void*>(std::addressof(action)))};
  }

  // The recursion ends at the path's last component. g++ 12 reports it as
  // infinite when `action` always throws (a failing run's action does), as
  // then no path through the function returns without recursing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
  template <class F>
  std::invoke_result_t<F&> runNested(Nest nest, F& action, CPPConditional* opened = nullptr) {
    using R = std::invoke_result_t<F&>;
    if constexpr (std::is_void_v<R>) {
      nested(nest, opened, erase(action));
    } else {
      std::optional<R> result;
      auto run = [&] { result.emplace(action()); };
      nested(nest, opened, erase(run));
      return std::move(*result);
    }
  }
#pragma GCC diagnostic pop

  // Runs `action` in a nested run of kind `nest`, under the further
  // condition `opened` for `Nest::CPPIf`, and merges what it wrote.
  void nested(Nest nest, CPPConditional* opened, Action action);
  void withAPIs(std::shared_ptr<const APIMap> apis, Action action);
  // Runs `action` in a nested run whose output is dropped, whether it
  // succeeds or throws (without an exception of its own to drop it: trial
  // runs are many).
  void trial(Action action);
  void submoduleFrom(const ModulePath& path, std::size_t i, Action action, EmptySubmodule keep);
  void storeSubmodule(const std::string& key, ModuleInfo&& sub, EmptySubmodule keep);
  void addExport(ExportType type, std::string symbol);

  std::shared_ptr<const CodeGenConfig> cfg_;
  std::shared_ptr<LoadedAPICaches> caches_;
  const ItemFates* fates_;
  std::shared_ptr<const ItemFates> kept_;
  // The memo tables of the module being written; a submodule starts
  // without any.
  std::unique_ptr<ModuleMemos> memos_;
  // How many trial runs enclose the current one.
  int trials_ = 0;
  CGState cgs_;
  ModuleInfo root_;
  // The record being written: the root's, or that of the innermost run.
  ModuleInfo* info_ = &root_;
  // The record whose dependencies, imports, helpers and foreign imports the
  // current chain of nested runs adds to: the root's or the submodule's at
  // its start. Nested runs add to it in place, and a failed run takes out
  // what it added, so nothing is merged up the chain run by run.
  ModuleInfo* setsInfo_ = &root_;
  // What the nested runs under way added to `setsInfo_`, in order: each run
  // takes out what follows its mark when it fails.
  using Added = std::variant<std::set<std::string>::iterator, std::set<ModulePath>::iterator,
                             std::map<std::string, std::string>::iterator,
                             std::map<std::string, ForeignImport>::iterator>;
  std::vector<Added> added_;
  // The qualified imports of `setsInfo_` by hash, pointing at its entries:
  // most references are to a module imported already, and a hash look-up
  // spares the walk of path comparisons down the ordered set.
  struct ImportHash {
    using is_transparent = void;
    std::size_t operator()(const ModulePath& p) const noexcept;
    std::size_t operator()(const ModulePath* p) const noexcept { return (*this)(*p); }
  };
  struct ImportEqual {
    using is_transparent = void;
    static const ModulePath& path(const ModulePath& p) { return p; }
    static const ModulePath& path(const ModulePath* p) { return *p; }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return path(a) == path(b);
    }
  };
  std::unordered_set<const ModulePath*, ImportHash, ImportEqual> importIndex_;
  // Notes an entry added to `setsInfo_`, which a failing nested run around
  // it takes out again.
  template <class It>
  void noteAdded(It it) {
    if (enclosing_ != nullptr) added_.emplace_back(it);
  }
  // The frame of the innermost nested run, pointing at the record it
  // encloses.
  NestedRun* enclosing_ = nullptr;
  // Emptied code sequences of finished wrapped runs, kept with their room:
  // a wrapped run writes into one of them, and its tokens are then moved
  // into a sequence of their exact number, so nested runs neither grow
  // their own sequences step by step nor leave spare room in the tree.
  std::vector<Code> spareCode_;
};

// ---------------------------------------------------------------------------
// Runners.

// Ends the run for a CGError that escaped every handler of a generation of
// the namespace `ns` whose root module is `root`: generators must catch the
// failures of their items. The message keeps the error's text and names
// the module it escaped from.
[[noreturn]] void unwrapCodeGenFailure(const std::string& ns, const std::string& root,
                                       const CGError& e);

// Runs `action` in a fresh module at `path`; gives its result and the
// finished module.
template <class F>
auto evalCodeGen(Config config, std::shared_ptr<const APIMap> apis, ModulePath path, F&& action)
    -> std::pair<std::invoke_result_t<F&, CodeGen&>, ModuleInfo> {
  CodeGen cg(makeCodeGenConfig(std::move(config), std::move(apis)), std::move(path));
  try {
    auto result = action(cg);
    return {std::move(result), cg.takeModuleInfo()};
  } catch (const CGError& e) {
    unwrapCodeGenFailure(cg.config().modName, cg.currentModule(), e);
  }
}

template <class F>
ModuleInfo genCode(Config config, std::shared_ptr<const APIMap> apis, ModulePath path, F&& action) {
  CodeGen cg(makeCodeGenConfig(std::move(config), std::move(apis)), std::move(path));
  try {
    action(cg);
  } catch (const CGError& e) {
    unwrapCodeGenFailure(cg.config().modName, cg.currentModule(), e);
  }
  return cg.takeModuleInfo();
}

}  // namespace corvane
