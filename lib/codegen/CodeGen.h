// The code-generation context: the run's read-only configuration, the small
// mutable state (open preprocessor conditions, next type variable) and the
// module being built, with the emitters every generator writes through.
//
// A generator is code running against a `CodeGen&`. A generator that cannot
// handle an item throws `CGError`; `handleCGExc` catches it and leaves no
// trace of the failed item. Nested runs (indent, group, cppIf, hsBoot,
// handleCGExc, keepIf, recurseWithAPIs) run the action against a scratch
// module and a copy of the small state and merge the scratch back on
// success, so a failure discards exactly what the item produced and nothing
// is copied but the item's own output.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "base/FlatHashMap.h"
#include "base/Hash.h"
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
// computation, which fills `LoadedAPICaches::c2hMap` on first use.
class C2HMap;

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
  // The dotted name of the submodule the error left first, filled on its
  // way out: the report of an error no handler caught names it.
  std::string escapedFrom = {};
  // Set when the item is refused because it refers to one that is not
  // written (`unwrittenReferenceError`).
  bool refersToUnwritten = false;
  const std::string& message() const;
};
void showsPrec(Printer& p, int d, const CGError& e);
// The text `printCGError` writes: "Not implemented: ", "Bad introspection
// data: " or "Missing info: " and the message.
std::string cgErrorText(const CGError& e);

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
  // Whether a type is GObject.Object or derives from it (naming/GObject.h),
  // kept once a generator has asked; `Asking` while the answer is worked
  // out, so that a cycle in the type hierarchy is met as such.
  enum class Derivation : std::uint8_t { Unknown, Asking, FromGObject, NotFromGObject };

  const API* api = nullptr;
  std::optional<ItemLocation> location;
  Derivation derivation = Derivation::Unknown;
  // For a callback type in a generation without the driver, which decides
  // no fates: the outcomes of its trial runs, kept once tried. The
  // error of its foreign signature, and the reason its marshaller could not
  // be generated.
  std::optional<std::optional<CGError>> signatureTrial;
  std::optional<std::optional<std::string>> marshallerTrial;
};
// Names are looked up on every reference; a hash lookup beside the ordered
// map spares a walk of string comparisons down the tree. The index is made
// once with room for every item, so its entries never move.
using APIIndex = FlatHashMap<NameView, IndexedAPI, NameViewHash>;

// The read-only context of a generation: what it generates and from which
// APIs. Nothing in it changes once it is made, so it may be shared freely.
struct CodeGenConfig {
  Config hConfig;
  // The namespace's APIs united with those of its dependencies.
  std::shared_ptr<const APIMap> loadedAPIs;
};

// What a generation works out from its loaded APIs the first time a
// generator asks for it; a generation that never asks never computes it.
// Each `CodeGen` owns the caches of the APIs it runs with (and a new set
// for the run of `recurseWithAPIs`): they are state of one generation,
// never shared with another running at the same time. A caller that runs
// many short generations one after the other over the same configuration
// may hand each the same caches, so that they are computed once.
struct LoadedAPICaches {
  // The link map of `loadedAPIs`.
  std::shared_ptr<const C2HMap> c2hMap;
  // The hash index over `loadedAPIs`; the locations in it are filled as
  // items are referenced.
  std::shared_ptr<APIIndex> apiIndex;
  // The C symbols of the namespace functions of `loadedAPIs` that were not
  // moved, gathered on the first question whether a method is also bound
  // as a function.
  std::shared_ptr<const std::unordered_set<std::string>> functionSymbols;
  // The C types of the items of `loadedAPIs` with the number of pointers
  // each stands for, gathered on the first question about a C type.
  std::shared_ptr<const std::unordered_map<std::string, int>> cTypeDepths;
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

// The texts that showed arguments in the comments of the module being
// written, by argument: a type's callables share most of their arguments
// (its instance, its common parameters, with their documentation), and
// showing one costs far more than finding it here.
class ShownArguments {
 public:
  struct Shown {
    // The argument's record in a comment's list of arguments (see
    // `genCallableComment`), once asked for: none when it does not stand
    // alone there.
    bool recordKnown = false;
    std::optional<std::string> record;
    // Its type, as a foreign import's comment shows it, once asked for.
    std::optional<std::string> type;
  };
  // The entry of `arg`, made empty at the first question. Entries stay
  // where they are while the table lives.
  Shown& of(const Arg& arg);

 private:
  static std::size_t hashOf(const Arg& arg);
  std::unordered_multimap<std::size_t, std::pair<Arg, Shown>> entries_;
};

// The "returnType" lines of the comments of the module being written, by
// type: a module's callables return few distinct types (a gboolean, the
// module's own type, a string), and laying one out costs far more than
// finding it here.
class ShownReturnTypes {
 public:
  struct Shown {
    bool known = false;
    // The comment's one line, once asked for: none when the type's block
    // takes more than one line.
    std::optional<std::string> line;
  };
  // The entry of `type`, made empty at the first question. Entries stay
  // where they are while the table lives.
  Shown& of(const Type& type) { return entries_[type]; }

 private:
  std::map<Type, Shown> entries_;
};

// The renderings of documentation texts in the module being written, by
// text: the callables of a type share many of their texts ("a #GtkWidget",
// "%TRUE on success"), and a text's rendering is the same wherever the
// module writes it.
class RenderedDocs {
 public:
  // The rendering of `text`, made by `render(text)` at the first question.
  // Entries stay where they are while the table lives.
  template <class Render>
  const std::string& of(std::string_view text, Render&& render) {
    if (auto it = entries_.find(text); it != entries_.end()) return it->second;
    std::string rendered = render(text);
    return entries_.emplace(std::string(text), std::move(rendered)).first->second;
  }

 private:
  struct TextHash {
    using is_transparent = void;
    // The length and the two ends: texts that agree there are told apart
    // by comparison, and most texts are met once, so hashing all of each
    // would cost more than it saves.
    std::size_t operator()(std::string_view text) const {
      constexpr std::size_t kEnd = 16;
      if (text.size() <= 2 * kEnd) return mixText(0, text);
      return mixText(mixText(0, text.substr(0, kEnd)), text.substr(text.size() - kEnd));
    }
  };
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> entries_;
};

struct CGState {
  std::vector<CPPConditional> cgsCPPConditionals;  // the most recently opened first
  NamedTyvar cgsNextAvailableTyvar = SingleCharTyvar{U'a'};
  // Made at the first question, and shared by the copies of the state:
  // entries added by a run that fails stay, as they are true all the same.
  std::shared_ptr<ShownArguments> cgsShownArguments;
  // The same for the return types shown in comments.
  std::shared_ptr<ShownReturnTypes> cgsShownReturnTypes;
  // The same for the renderings of documentation texts.
  std::shared_ptr<RenderedDocs> cgsRenderedDocs;
};
CGState emptyCGState();

// What a generation leaves out, decided by the namespace driver before
// anything that refers to it is written: the items whose binding is not
// written, each with its reason, the callback types whose binding is
// written but whose marshaller could not be (C cannot call a function made
// of one, so nothing may hand C such a function), and the members of types
// (owner, kind, GIR name) whose binding is not written, which no list of a
// type's members may name. It holds the fates of the namespaces the
// generated one includes too, decided by the rules their own generations
// follow. The driver adds to it while it decides; each item and callback
// type added gets the next number, so that a generation may be shown the
// table as it was when an item of the generated namespace was tried
// (`CodeGen::showUnwrittenBefore`). What the included namespaces leave out
// is always shown: nothing the generated namespace writes changes it.
enum class MemberKind { Method, Property, Signal, Field };
class Unwritten {
 public:
  // The table of the generation of the namespace `generated`.
  explicit Unwritten(std::string generated = {});
  Unwritten(const Unwritten&) = delete;
  Unwritten& operator=(const Unwritten&) = delete;

  // Adds the item, or the callback type, unless it is there already;
  // whether it was added.
  bool addItem(const Name& name, CGError reason);
  bool addUncallable(const Name& name, std::string reason);
  void addMember(const Name& owner, MemberKind kind, std::string member);

  // Callback types of included namespaces whose fates are decided only when
  // a question first needs them: `decide` is called with the first one
  // asked about, and decides it (and whatever its deciding asks about)
  // through `startDeciding` and the adders above. Meanwhile, a question
  // about one that is not decided yet answers that it is written. The
  // names must outlive the table.
  void awaitFates(const std::vector<const Name*>& callbacks,
                  std::function<void(const Name&)> decide);
  // Whether the named callback type awaits its fate.
  bool awaits(const Name& name) const;
  // Ends the wait of the named callback type, whose fate is being decided.
  void startDeciding(const Name& name);

  // The reason the item is not written, among the first `shown` entries of
  // the generated namespace; null when it is written.
  const CGError* item(const Name& name, std::size_t shown) const;
  const std::string* uncallable(const Name& name, std::size_t shown) const;
  bool member(const Name& owner, MemberKind kind, const std::string& member) const;
  // The number of items and callback types added so far.
  std::size_t entries() const { return entries_; }
  // A number of entries beyond every table's.
  static constexpr std::size_t all = static_cast<std::size_t>(-1);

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
  // Decides the fate of the named callback type if it awaits it, unless
  // a fate is being decided already.
  void decideIfAwaited(const Name& name) const;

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
  std::function<void(const Name&)> decide_;
  mutable bool deciding_ = false;
};

// The error of an item that refers to one that is not written, for
// `reason`: `subject` (how the message names what it refers to: "The type
// Ns.X") "is not bound: " and the reason, unless the reason is itself such
// an error. Then it says only that: each such error names its own cause,
// not the whole chain of them behind it, which that cause's own comment
// continues.
CGError unwrittenReferenceError(const std::string& subject, const CGError& reason);

[[noreturn]] void notImplementedError(std::string message);
[[noreturn]] void badIntroError(std::string message);
[[noreturn]] void missingInfoError(std::string message);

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
  // The generator points into itself (the current record).
  CodeGen(const CodeGen&) = delete;
  CodeGen& operator=(const CodeGen&) = delete;
  ~CodeGen();

  // The arguments shown in comments in the module being written.
  ShownArguments& shownArguments();
  // The return types shown in comments in the module being written.
  ShownReturnTypes& shownReturnTypes();
  // The documentation texts rendered in the module being written.
  RenderedDocs& renderedDocs();

  // --- Context.
  const Config& config() const { return cfg_->hConfig; }
  const CodeGenConfig& codeGenConfig() const { return *cfg_; }
  const APIMap& getAPIs() const { return *cfg_->loadedAPIs; }
  const C2HMap& getC2HMap();
  // The caches of the loaded APIs, this generation's own: filling them does
  // not change what the generation produces.
  LoadedAPICaches& loadedAPICaches() const { return *caches_; }

  // What this generation leaves out: the driver's table, which it adds to
  // while it decides (nothing is left out without one).
  void setUnwritten(const Unwritten* unwritten) { unwritten_ = unwritten; }
  // The reason the named item is not written; null when it is.
  const CGError* unwrittenItem(const Name& name) const;
  // The reason C cannot call a function made of the named callback type;
  // null when it can.
  const std::string* uncallableCallback(const Name& name) const;
  // From here on the table shows only its first `entries` items and
  // callback types (all of them: `Unwritten::all`), as it was when an item
  // was tried: the item is written again with what it was decided with.
  void showUnwrittenBefore(std::size_t entries) { shownUnwritten_ = entries; }
  std::size_t shownUnwritten() const { return shownUnwritten_; }
  // Notes in `asked` every question (`unwrittenItem`, `uncallableCallback`)
  // about an item whose fate the driver decides, until reset to null: what
  // was written then holds only while their answers do.
  void noteFateQuestions(std::vector<Name>* asked) { asked_ = asked; }
  std::vector<Name>* fateQuestions() const { return asked_; }
  // Whether the driver decides the fate of the named item (`setUnwritten`):
  // it decides those of every loaded namespace, the included ones' first,
  // by the rules each namespace's own generation decides them.
  bool decidesFateOf(const Name&) const { return unwritten_ != nullptr; }
  bool isUnwrittenMember(const Name& owner, MemberKind kind, const std::string& member) const;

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
  // the same without it.
  bool writesDocumentation() const { return trials_ == 0; }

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

  // Runs `action`, which tells whether what it wrote stands: what it wrote
  // is kept when it does, and dropped as a failed run's is when it does not
  // (or throws). Gives the action's answer.
  template <class F>
  bool keepIf(F&& action) {
    bool stands = false;
    auto run = [&] { stands = action(); };
    return keptIf(erase(run), stands);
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
  bool keptIf(Action action, const bool& stands);
  void submoduleFrom(const ModulePath& path, std::size_t i, Action action, EmptySubmodule keep);
  void storeSubmodule(const std::string& key, ModuleInfo&& sub, EmptySubmodule keep);
  void addExport(ExportType type, std::string symbol);

  std::shared_ptr<const CodeGenConfig> cfg_;
  std::shared_ptr<LoadedAPICaches> caches_;
  const Unwritten* unwritten_ = nullptr;
  std::size_t shownUnwritten_ = Unwritten::all;
  std::vector<Name>* asked_ = nullptr;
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
