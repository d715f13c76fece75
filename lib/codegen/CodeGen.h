// The code-generation context: the run's read-only configuration, the small
// mutable state (open preprocessor conditions, next type variable) and the
// module being built, with the emitters every generator writes through.
//
// A generator is code running against a `CodeGen&`. A generator that cannot
// handle an item throws `CGError`; `handleCGExc` catches it and leaves no
// trace of the failed item. Nested runs (indent, group, cppIf, hsBoot,
// handleCGExc, recurseWithAPIs) run the action against a scratch module and
// a copy of the small state and merge the scratch back on success, so a
// failure discards exactly what the item produced and nothing is copied but
// the item's own output.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "base/Util.h"
#include "codegen/Code.h"
#include "codegen/Config.h"
#include "codegen/ModuleInfo.h"
#include "codegen/ModulePath.h"
#include "gir/BasicTypes.h"
#include "load/API.h"

namespace corvane {

using APIMap = std::map<Name, API>;

// The entry of `name`; a name that is not loaded ends the run through
// `terror`.
const API& findAPIByName(const APIMap& apis, const Name& name);

// The C-identifier link map (from `CRef` to `Hyperlink`); defined with its
// computation, which fills `CodeGenConfig::c2hMap` on first use.
class C2HMap;

// Where references to a loaded item point: its module below the root
// (namespace first), the alias that module is imported under, and the name
// of the item's main definition. Computed by the naming rules the first
// time the item is referenced in a generation.
struct ItemLocation {
  ModulePath path;
  std::string qualifiedModule;
  std::string definitionName;
};

// A name as two views into a key of the loaded APIs.
struct NameView {
  std::string_view namespace_;
  std::string_view name;
  friend bool operator==(const NameView&, const NameView&) = default;
};
struct NameViewHash {
  std::size_t operator()(const NameView& n) const noexcept;
};

// A loaded item as the hash index over the loaded APIs holds it.
struct IndexedAPI {
  const API* api;
  std::optional<ItemLocation> location;
};
// Names are looked up on every reference; a hash lookup beside the ordered
// map spares a walk of string comparisons down the tree.
using APIIndex = std::unordered_map<NameView, IndexedAPI, NameViewHash>;

struct CodeGenConfig {
  Config hConfig;
  // The namespace's APIs united with those of its dependencies.
  std::shared_ptr<const APIMap> loadedAPIs;
  // Computed from `loadedAPIs` the first time a generator asks for it;
  // a generation that never asks never computes it.
  mutable std::shared_ptr<const C2HMap> c2hMap;
  // Built over `loadedAPIs` on the first lookup; the locations in it are
  // filled as items are referenced.
  mutable std::shared_ptr<APIIndex> apiIndex;
  // The C symbols of the namespace functions of `loadedAPIs` that were not
  // moved, gathered on the first question whether a method is also bound
  // as a function.
  mutable std::shared_ptr<const std::unordered_set<std::string>> functionSymbols;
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

// ---------------------------------------------------------------------------
// Recoverable failures.

struct CGErrorNotImplemented {
  std::string message;
};
struct CGErrorBadIntrospectionInfo {
  std::string message;
};
struct CGErrorMissingInfo {
  std::string message;
};

// Thrown by a generator that cannot handle an item; caught only by
// `handleCGExc`.
struct CGError {
  std::variant<CGErrorNotImplemented, CGErrorBadIntrospectionInfo, CGErrorMissingInfo> v;
  const std::string& message() const;
};
void showsPrec(Printer& p, int d, const CGError& e);
// The text `printCGError` writes: "Not implemented: ", "Bad introspection
// data: " or "Missing info: " and the message.
std::string cgErrorText(const CGError& e);

[[noreturn]] void notImplementedError(std::string message);
[[noreturn]] void badIntroError(std::string message);
[[noreturn]] void missingInfoError(std::string message);

// A configuration for a generation over `apis` (null: no APIs), with its own
// link map still to compute.
std::shared_ptr<const CodeGenConfig> makeCodeGenConfig(Config config,
                                                       std::shared_ptr<const APIMap> apis);

// Whether `submodule` keeps a submodule that ends up without code.
enum class EmptySubmodule { Discard, Keep };

// ---------------------------------------------------------------------------

class CodeGen {
 public:
  CodeGen(std::shared_ptr<const CodeGenConfig> config, ModulePath path);
  // The generator points into itself (the current record).
  CodeGen(const CodeGen&) = delete;
  CodeGen& operator=(const CodeGen&) = delete;

  // --- Context.
  const Config& config() const { return cfg_->hConfig; }
  const CodeGenConfig& codeGenConfig() const { return *cfg_; }
  const APIMap& getAPIs() const { return *cfg_->loadedAPIs; }
  const C2HMap& getC2HMap();

  // Lookups; a name that is not loaded ends the run through `terror`.
  const API& findAPIByName(const Name& name) const;
  IndexedAPI& indexedAPI(const Name& name) const;
  // Null for a name that is not loaded.
  IndexedAPI* findIndexedAPI(const Name& name) const;
  const API* findAPI(const Type& type) const;  // null for non-interface types
  const API& getAPI(const Type& type) const;

  // --- State.
  const CGState& state() const { return cgs_; }
  void setState(CGState s);
  const ModuleInfo& moduleInfo() const { return *info_; }
  // The finished module record; the generator is spent afterwards.
  ModuleInfo takeModuleInfo() { return std::move(root_); }

  std::string getFreshTypeVariable();
  void resetTypeVariableScope();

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
    return runNested(Scope::Wrapped, action, [this](ModuleInfo&& inner) {
      Code code = inner.moduleCode.takeExact();
      mergeInfoState(*info_, std::move(inner));
      info_->moduleCode.push_back(Indent{Box<Code>(std::move(code))});
    });
  }

  template <class F>
  std::invoke_result_t<F&> group(F&& action) {
    return runNested(Scope::Wrapped, action, [this](ModuleInfo&& inner) {
      Code code = inner.moduleCode.takeExact();
      mergeInfoState(*info_, std::move(inner));
      info_->moduleCode.push_back(Group{Box<Code>(std::move(code))});
      info_->moduleCode.push_back(Line{});
    });
  }

  template <class F>
  std::invoke_result_t<F&> cppIf(const CPPGuard& guard, F&& action) {
    CPPConditional cond{cppCondition(guard)};
    return runNested(
        Scope::Wrapped, action,
        [this, &cond](ModuleInfo&& nested) {
          Code code = nested.moduleCode.takeExact();
          mergeInfoState(*info_, std::move(nested));
          info_->moduleCode.push_back(CPPBlock{std::move(cond), Box<Code>(std::move(code))});
          info_->moduleCode.push_back(Line{});
        },
        &cond);
  }

  // The action's code goes only into the boot file, under the open
  // conditions.
  template <class F>
  std::invoke_result_t<F&> hsBoot(F&& action) {
    return runNested(Scope::Wrapped, action, [this](ModuleInfo&& inner) {
      Code code = inner.moduleCode.takeExact();
      mergeInfoState(*info_, std::move(inner));
      info_->bootCode.append(addGuards(cgs_.cgsCPPConditionals, std::move(code)));
    });
  }

  // --- Recovery.

  // Runs `action`; when it throws CGError, everything it did is dropped and
  // `handler(error)` runs in its place, from the state at entry. Type
  // variables drawn inside the action are handed out again afterwards.
  template <class H, class F>
  std::invoke_result_t<F&> handleCGExc(H&& handler, F&& action) {
    try {
      return runNested(Scope::Inline, action,
                       [this](ModuleInfo&& inner) { mergeInfoState(*info_, std::move(inner)); });
    } catch (const CGError& e) {
      return handler(e);
    }
  }

  // Writes the error into the module as one comment.
  void printCGError(const CGError& e);

  // Runs `action` with another map of loaded APIs (and its own link map).
  template <class F>
  void recurseWithAPIs(std::shared_ptr<const APIMap> apis, F&& action) {
    std::shared_ptr<const CodeGenConfig> saved =
        std::exchange(cfg_, makeCodeGenConfig(cfg_->hConfig, std::move(apis)));
    struct Restore {
      CodeGen& cg;
      std::shared_ptr<const CodeGenConfig>& saved;
      ~Restore() { cg.cfg_ = std::move(saved); }
    } restore{*this, saved};
    runNested(Scope::Inline, action,
              [this](ModuleInfo&& inner) { mergeInfoState(*info_, std::move(inner)); });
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
    submoduleFrom(path, 0, action, keep);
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
  void setLanguagePragmas(const std::vector<std::string>& pragmas);
  void setGHCOptions(const std::vector<std::string>& options);

  // The dotted name of the module being generated.
  std::string currentModule() const;

 private:
  // A nested run writes into a record of its own, held by the run's frame on
  // the stack, and puts the entry record and state back when it ends, however
  // it ends. Only the pointer to the current record changes hands: moving
  // whole records in and out cost more than most runs write. The sequences
  // a successful run's output is appended to (boot code and exports, and the
  // code itself where the run's code is not wrapped) are lent to the nested
  // record for the run and handed back, so the run appends to them in place
  // and a failed run is undone by cutting them back to their length at
  // entry; the enclosing module path is lent the same way (nothing can reach
  // the enclosing record while the run lasts). The frames of nested runs are
  // chained, so that what the module holds so far can still be read from
  // inside them; a submodule starts a new chain.
  //   Wrapped: the run's code becomes one token (indent, group, cppIf,
  //            hsBoot); Inline: it is appended as it is (handleCGExc,
  //            recurseWithAPIs).
  enum class Scope { Wrapped, Inline, Submodule };
  class Swap {
   public:
    // A nested run, under the further condition `opened` if not null.
    Swap(CodeGen& cg, Scope scope, const CPPConditional* opened)
        : cg_(cg),
          outer_(cg.info_),
          tyvar_(cg.cgs_.cgsNextAvailableTyvar),
          prev_(std::exchange(cg.enclosing_, this)),
          scope_(scope),
          opened_(opened != nullptr) {
      if (opened_) cg.cgs_.cgsCPPConditionals.insert(cg.cgs_.cgsCPPConditionals.begin(), *opened);
      using std::swap;
      swap(info_.modulePath, outer_->modulePath);
      swap(info_.bootCode, outer_->bootCode);
      swap(info_.moduleExports, outer_->moduleExports);
      bootMark_ = info_.bootCode.size();
      exportMark_ = info_.moduleExports.size();
      if (scope_ == Scope::Inline) {
        swap(info_.moduleCode, outer_->moduleCode);
        codeMark_ = info_.moduleCode.size();
      } else if (!cg.spareCode_.empty()) {
        info_.moduleCode = std::move(cg.spareCode_.back());
        cg.spareCode_.pop_back();
      }
      cg.info_ = &info_;
    }
    // A submodule: the record starts with `path` and nothing else.
    Swap(CodeGen& cg, ModulePath path, CGState state)
        : cg_(cg),
          outer_(cg.info_),
          saved_(std::exchange(cg.cgs_, std::move(state))),
          prev_(std::exchange(cg.enclosing_, nullptr)),
          scope_(Scope::Submodule),
          savedWhole_(true) {
      info_.modulePath = std::move(path);
      cg.info_ = &info_;
    }
    Swap(const Swap&) = delete;
    Swap& operator=(const Swap&) = delete;
    ~Swap() {
      if (!done_) restore(false);
      if (scope_ == Scope::Wrapped) {
        // The wrapping took the tokens; the emptied room serves the next run.
        info_.moduleCode.clear();
        cg_.spareCode_.push_back(std::move(info_.moduleCode));
      }
    }
    // The record the run produced, without what was appended in place; the
    // entry record and state are back.
    ModuleInfo& finish() {
      restore(true);
      return info_;
    }

   private:
    void restore(bool succeeded) {
      if (scope_ != Scope::Submodule) {
        if (!succeeded) {
          info_.bootCode.truncate(bootMark_);
          info_.moduleExports.truncate(exportMark_);
        }
        using std::swap;
        swap(info_.modulePath, outer_->modulePath);
        swap(info_.bootCode, outer_->bootCode);
        swap(info_.moduleExports, outer_->moduleExports);
        if (scope_ == Scope::Inline) {
          if (!succeeded) info_.moduleCode.truncate(codeMark_);
          swap(info_.moduleCode, outer_->moduleCode);
        }
      }
      cg_.info_ = outer_;
      if (savedWhole_) cg_.cgs_ = std::move(saved_);
      if (scope_ != Scope::Submodule) {
        cg_.cgs_.cgsNextAvailableTyvar = std::move(tyvar_);
        if (opened_) cg_.cgs_.cgsCPPConditionals.erase(cg_.cgs_.cgsCPPConditionals.begin());
      }
      cg_.enclosing_ = prev_;
      done_ = true;
    }
    friend class CodeGen;
    CodeGen& cg_;
    ModuleInfo info_;
    ModuleInfo* outer_;
    // What the run may change of the state: a nested run starts from the
    // state at entry, so only the next type variable and the condition it
    // opened need undoing, and the state is not copied for every run. The
    // whole state is kept only where it is replaced: by a submodule, or by
    // `setState` inside the run.
    NamedTyvar tyvar_;
    CGState saved_;
    Swap* prev_;
    Scope scope_;
    bool opened_ = false;
    bool savedWhole_ = false;
    bool done_ = false;
    std::size_t bootMark_ = 0;
    std::size_t exportMark_ = 0;
    std::size_t codeMark_ = 0;
  };

  template <class F, class Merge>
  std::invoke_result_t<F&> runNested(Scope scope, F& action, Merge&& merge,
                                     const CPPConditional* opened = nullptr) {
    Swap swap(*this, scope, opened);
    if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
      action();
      merge(std::move(swap.finish()));
    } else {
      std::invoke_result_t<F&> result = action();
      merge(std::move(swap.finish()));
      return result;
    }
  }

  // The recursion ends at the path's last component. g++ 12 reports it as
  // infinite when `action` always throws (a failing run's action does), as
  // then no path through the function returns without recursing.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winfinite-recursion"
  template <class F>
  void submoduleFrom(const ModulePath& path, std::size_t i, F& action, EmptySubmodule keep) {
    const auto& components = path.modulePathToList;
    if (i == components.size()) {
      action();
      return;
    }
    const std::string& key = components[i];
    Swap swap(*this, info_->modulePath / key, emptyCGState());
    submoduleFrom(path, i + 1, action, keep);
    storeSubmodule(key, std::move(swap.finish()), keep);
  }
#pragma GCC diagnostic pop

  void storeSubmodule(const std::string& key, ModuleInfo&& sub, EmptySubmodule keep);
  void addExport(ExportType type, std::string symbol);

  std::shared_ptr<const CodeGenConfig> cfg_;
  CGState cgs_;
  ModuleInfo root_;
  // The record being written: the root's, or that of the innermost run.
  ModuleInfo* info_ = &root_;
  // The frame of the innermost nested run, pointing at the record it
  // encloses.
  Swap* enclosing_ = nullptr;
  // Emptied code sequences of finished wrapped runs, kept with their room:
  // a wrapped run writes into one of them, and its tokens are then moved
  // into a sequence of their exact number, so nested runs neither grow
  // their own sequences step by step nor leave spare room in the tree.
  std::vector<Code> spareCode_;
};

// ---------------------------------------------------------------------------
// Runners.

// Raised when a CGError escapes every handler: generators must catch the
// failures of their items.
[[noreturn]] void unwrapCodeGenFailure();

// Runs `action` in a fresh module at `path`; gives its result and the
// finished module.
template <class F>
auto evalCodeGen(Config config, std::shared_ptr<const APIMap> apis, ModulePath path, F&& action)
    -> std::pair<std::invoke_result_t<F&, CodeGen&>, ModuleInfo> {
  CodeGen cg(makeCodeGenConfig(std::move(config), std::move(apis)), std::move(path));
  try {
    auto result = action(cg);
    return {std::move(result), cg.takeModuleInfo()};
  } catch (const CGError&) {
    unwrapCodeGenFailure();
  }
}

template <class F>
ModuleInfo genCode(Config config, std::shared_ptr<const APIMap> apis, ModulePath path, F&& action) {
  CodeGen cg(makeCodeGenConfig(std::move(config), std::move(apis)), std::move(path));
  try {
    action(cg);
  } catch (const CGError&) {
    unwrapCodeGenFailure();
  }
  return cg.takeModuleInfo();
}

}  // namespace corvane
