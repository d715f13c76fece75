#include "codegen/CodeGen.h"

#include <algorithm>

#include "base/Hash.h"
#include "base/Show.h"
#include "base/Text.h"
#include "codegen/ModuleMemos.h"
#include "gir/TypeNames.h"

namespace corvane {

CGState emptyCGState() {
  return CGState{};
}

// ---------------------------------------------------------------------------

CodeGen::CodeGen(std::shared_ptr<const CodeGenConfig> config, ModulePath path)
    : CodeGen(std::move(config), std::move(path), std::make_shared<LoadedAPICaches>()) {}

CodeGen::CodeGen(std::shared_ptr<const CodeGenConfig> config, ModulePath path,
                 std::shared_ptr<LoadedAPICaches> caches)
    : cfg_(std::move(config)),
      caches_(std::move(caches)),
      fates_(&undecidedFates()),
      root_(emptyModule(std::move(path))) {}

CodeGen::CodeGen(std::shared_ptr<const CodeGenConfig> config, ModulePath path,
                 std::shared_ptr<const ItemFates> fates)
    : CodeGen(std::move(config), std::move(path)) {
  keepFates(std::move(fates));
}

CodeGen::~CodeGen() = default;

ModuleMemos& CodeGen::moduleMemos() {
  if (!memos_) memos_ = std::make_unique<ModuleMemos>();
  return *memos_;
}

std::string CodeGen::getFreshTypeVariable() {
  auto& next = cgs_.cgsNextAvailableTyvar;
  if (auto* single = std::get_if<SingleCharTyvar>(&next)) {
    // "m" is never handed out: it is the conventional name of the monad
    // variable in generated signatures.
    const char32_t c = single->c == U'm' ? U'n' : single->c;
    std::string name;
    appendUtf8(name, c);
    if (c == U'z') {
      next = IndexedTyvar{"a", 0};
    } else {
      single->c = c + 1;
    }
    return name;
  }
  auto& indexed = std::get<IndexedTyvar>(next);
  std::string name = indexed.root + std::to_string(indexed.index);
  ++indexed.index;
  return name;
}

void CodeGen::resetTypeVariableScope() {
  cgs_.cgsNextAvailableTyvar = SingleCharTyvar{U'a'};
}

void CodeGen::line(std::string text) {
  info_->moduleCode.pushLine(std::move(text));
}

void CodeGen::blank() {
  info_->moduleCode.pushLine({});
}

void CodeGen::comment(std::string_view text) {
  info_->moduleCode.push_back(Comment{splitCommentLines(text)});
}

void CodeGen::increaseIndent() {
  info_->moduleCode.push_back(IncreaseIndent{});
}

void CodeGen::bline(std::string text) {
  Code boot;
  boot.pushLine(std::string(text));
  info_->bootCode.append(addGuards(cgs_.cgsCPPConditionals, std::move(boot)));
  info_->moduleCode.pushLine(std::move(text));
}

namespace {
[[noreturn]] void apiNotFound(const Name& name) {
  terror("couldn't find API description for " + name.namespace_ + "." + name.name);
}
}  // namespace

const API& findAPIByName(const APIMap& apis, const Name& name) {
  const auto it = apis.find(name);
  if (it == apis.end()) apiNotFound(name);
  return it->second;
}

std::size_t NameViewHash::operator()(const NameView& n) const noexcept {
  return mixText(mixText(0x5bd1e995U, n.namespace_), n.name);
}

IndexedAPI* CodeGen::findIndexedAPI(const Name& name) const {
  std::shared_ptr<APIIndex>& index = caches_->apiIndex;
  if (!index) {
    index = std::make_shared<APIIndex>();
    index->reserve(cfg_->loadedAPIs->size());
    for (const auto& [key, api] : *cfg_->loadedAPIs) {
      index->tryEmplace(NameView{key.namespace_, key.name}).first->api = &api;
    }
  }
  return index->find(NameView{name.namespace_, name.name});
}

IndexedAPI& CodeGen::indexedAPI(const Name& name) const {
  IndexedAPI* found = findIndexedAPI(name);
  if (found == nullptr) apiNotFound(name);
  return *found;
}

const API& CodeGen::findAPIByName(const Name& name) const {
  return *indexedAPI(name).api;
}

const API* CodeGen::findAPI(const Type& type) const {
  const auto* iface = type.as<TInterface>();
  return iface ? &findAPIByName(iface->name) : nullptr;
}

const API& CodeGen::getAPI(const Type& type) const {
  const API* api = findAPI(type);
  if (!api) terror("Could not resolve type \"" + girTypeName(type) + "\".");
  return *api;
}

// ---------------------------------------------------------------------------
// Nested runs and submodules.

// A nested run writes into a record of its own, held by the run's frame on
// the stack, and puts the entry record and state back when it ends, however
// it ends. Only the pointer to the current record changes hands: moving
// whole records in and out cost more than most runs write. The sequences a
// successful run's output is appended to (boot code and exports, and the
// code itself where the run's code is not wrapped) are lent to the nested
// record for the run and handed back, so the run appends to them in place
// and a failed run is undone by cutting them back to their length at entry;
// the enclosing module path is lent the same way (nothing can reach the
// enclosing record while the run lasts). The dependencies, imports, helpers
// and foreign imports go straight into the record the chain of runs started
// from (`setsInfo_`), where what the module holds so far can be read; each
// entry a run adds there is noted, and a failed run takes its entries out
// again. A submodule starts a new chain.
//
// A nested run starts from the state at entry, so only the next type
// variable and the condition it opened need undoing: the state is not
// copied for every run.
class CodeGen::NestedRun {
 public:
  // `inlineCode`: the run appends its code where it stands instead of
  // writing it for wrapping. `opened`: a further condition, or null.
  NestedRun(CodeGen& cg, bool inlineCode, const CPPConditional* opened)
      : cg_(cg),
        outer_(cg.info_),
        tyvar_(cg.cgs_.cgsNextAvailableTyvar),
        enclosing_(std::exchange(cg.enclosing_, this)),
        inline_(inlineCode),
        opened_(opened != nullptr),
        addedMark_(cg.added_.size()) {
    auto& conditions = cg.cgs_.cgsCPPConditionals;
    if (opened_) conditions.insert(conditions.begin(), *opened);
    using std::swap;
    swap(info_.modulePath, outer_->modulePath);
    swap(info_.bootCode, outer_->bootCode);
    swap(info_.moduleExports, outer_->moduleExports);
    bootMark_ = info_.bootCode.size();
    exportMark_ = info_.moduleExports.size();
    if (inline_) {
      swap(info_.moduleCode, outer_->moduleCode);
      codeMark_ = info_.moduleCode.size();
    } else if (!cg.spareCode_.empty()) {
      info_.moduleCode = std::move(cg.spareCode_.back());
      cg.spareCode_.pop_back();
    }
    cg.info_ = &info_;
  }
  NestedRun(const NestedRun&) = delete;
  NestedRun& operator=(const NestedRun&) = delete;
  ~NestedRun() {
    if (!done_) restore(false);
    if (!inline_) {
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
    if (!succeeded) {
      info_.bootCode.truncate(bootMark_);
      info_.moduleExports.truncate(exportMark_);
      takeOutAdded();
    } else if (enclosing_ == nullptr) {
      // Outside every nested run what was added stays.
      cg_.added_.resize(addedMark_);
    }
    using std::swap;
    swap(info_.modulePath, outer_->modulePath);
    swap(info_.bootCode, outer_->bootCode);
    swap(info_.moduleExports, outer_->moduleExports);
    if (inline_) {
      if (!succeeded) info_.moduleCode.truncate(codeMark_);
      swap(info_.moduleCode, outer_->moduleCode);
    }
    cg_.info_ = outer_;
    cg_.cgs_.cgsNextAvailableTyvar = std::move(tyvar_);
    if (opened_) cg_.cgs_.cgsCPPConditionals.erase(cg_.cgs_.cgsCPPConditionals.begin());
    cg_.enclosing_ = enclosing_;
    done_ = true;
  }

  // Takes out of the chain's record, newest first, what the run added.
  void takeOutAdded() {
    ModuleInfo& sets = *cg_.setsInfo_;
    auto& added = cg_.added_;
    while (added.size() > addedMark_) {
      std::visit(
          [&](auto it) {
            using It = decltype(it);
            if constexpr (std::is_same_v<It, std::set<std::string>::iterator>) {
              sets.moduleDeps.erase(it);
            } else if constexpr (std::is_same_v<It, std::set<ModulePath>::iterator>) {
              cg_.importIndex_.erase(&*it);
              sets.qualifiedImports.erase(it);
            } else if constexpr (std::is_same_v<It, std::map<std::string, std::string>::iterator>) {
              sets.moduleHelpers.erase(it);
            } else {
              sets.foreignImports.erase(it);
            }
          },
          added.back());
      added.pop_back();
    }
  }

  CodeGen& cg_;
  ModuleInfo info_;
  ModuleInfo* outer_;
  NamedTyvar tyvar_;
  NestedRun* enclosing_;
  bool inline_;
  bool opened_;
  std::size_t addedMark_;
  bool done_ = false;
  std::size_t bootMark_ = 0;
  std::size_t exportMark_ = 0;
  std::size_t codeMark_ = 0;
};

// A submodule run: a record of its own that starts with its path and nothing
// else, from the empty state and without memo tables, outside every nested
// run; the whole state, the memo tables and the chain of nested runs are put
// back when it ends.
class CodeGen::SubmoduleRun {
 public:
  SubmoduleRun(CodeGen& cg, ModulePath path)
      : cg_(cg),
        outer_(cg.info_),
        saved_(std::exchange(cg.cgs_, emptyCGState())),
        enclosing_(std::exchange(cg.enclosing_, nullptr)),
        outerSets_(std::exchange(cg.setsInfo_, &info_)),
        outerImports_(std::exchange(cg.importIndex_, {})),
        outerMemos_(std::exchange(cg.memos_, nullptr)) {
    info_.modulePath = std::move(path);
    cg.info_ = &info_;
  }
  SubmoduleRun(const SubmoduleRun&) = delete;
  SubmoduleRun& operator=(const SubmoduleRun&) = delete;
  ~SubmoduleRun() {
    if (!done_) restore();
  }

  // The record the run produced; the entry record and state are back.
  ModuleInfo& finish() {
    restore();
    return info_;
  }

 private:
  void restore() {
    cg_.info_ = outer_;
    cg_.cgs_ = std::move(saved_);
    cg_.enclosing_ = enclosing_;
    cg_.setsInfo_ = outerSets_;
    cg_.importIndex_ = std::move(outerImports_);
    cg_.memos_ = std::move(outerMemos_);
    done_ = true;
  }

  CodeGen& cg_;
  ModuleInfo info_;
  ModuleInfo* outer_;
  CGState saved_;
  NestedRun* enclosing_;
  ModuleInfo* outerSets_;
  decltype(CodeGen::importIndex_) outerImports_;
  std::unique_ptr<ModuleMemos> outerMemos_;
  bool done_ = false;
};

void CodeGen::nested(Nest nest, CPPConditional* opened, Action action) {
  NestedRun run(*this, nest == Nest::Inline, opened);
  action();
  ModuleInfo& inner = run.finish();
  if (nest == Nest::Inline) {
    mergeInfoState(*info_, std::move(inner));
    return;
  }
  Code code = inner.moduleCode.takeExact();
  mergeInfoState(*info_, std::move(inner));
  switch (nest) {
    case Nest::Indent:
      info_->moduleCode.push_back(Indent{Box<Code>(std::move(code))});
      break;
    case Nest::Group:
      info_->moduleCode.push_back(Group{Box<Code>(std::move(code))});
      info_->moduleCode.pushLine({});
      break;
    case Nest::CPPIf:
      info_->moduleCode.push_back(cppBlock(std::move(*opened), std::move(code)));
      info_->moduleCode.pushLine({});
      break;
    case Nest::HsBoot:
      info_->bootCode.append(addGuards(cgs_.cgsCPPConditionals, std::move(code)));
      break;
    case Nest::Inline:
      break;
  }
}

void CodeGen::trial(Action action) {
  // A run that is not finished puts back what it wrote in place.
  const NestedRun run(*this, true, nullptr);
  struct Counted {
    int& trials;
    explicit Counted(int& t) : trials(++t) {}
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;
    ~Counted() { --trials; }
  } counted(trials_);
  action();
}

void CodeGen::withAPIs(std::shared_ptr<const APIMap> apis, Action action) {
  std::shared_ptr<const CodeGenConfig> savedConfig =
      std::exchange(cfg_, makeCodeGenConfig(cfg_->hConfig, std::move(apis)));
  std::shared_ptr<LoadedAPICaches> savedCaches =
      std::exchange(caches_, std::make_shared<LoadedAPICaches>());
  struct Restore {
    CodeGen& cg;
    std::shared_ptr<const CodeGenConfig>& config;
    std::shared_ptr<LoadedAPICaches>& caches;
    ~Restore() {
      cg.cfg_ = std::move(config);
      cg.caches_ = std::move(caches);
    }
  } restore{*this, savedConfig, savedCaches};
  nested(Nest::Inline, nullptr, action);
}

void CodeGen::submoduleFrom(const ModulePath& path, std::size_t i, Action action,
                            EmptySubmodule keep) {
  const auto& components = path.modulePathToList;
  if (i == components.size()) {
    try {
      action();
    } catch (CGError& e) {
      if (e.escapedFrom.empty()) e.escapedFrom = currentModule();
      throw;
    }
    return;
  }
  const std::string& key = components[i];
  SubmoduleRun run(*this, info_->modulePath / key);
  submoduleFrom(path, i + 1, action, keep);
  storeSubmodule(key, std::move(run.finish()), keep);
}

void CodeGen::printCGError(const CGError& e) {
  comment(cgErrorText(e));
}

void CodeGen::storeSubmodule(const std::string& key, ModuleInfo&& sub, EmptySubmodule keep) {
  if (keep == EmptySubmodule::Discard && sub.moduleCode.empty() && sub.submodules.empty()) return;
  auto [it, inserted] = info_->submodules.try_emplace(key);
  if (inserted) {
    it->second = std::move(sub);
  } else {
    mergeInfoWithCodeInFront(it->second, std::move(sub));
  }
}

void CodeGen::addExport(ExportType type, std::string symbol) {
  info_->moduleExports.push_back(
      Export{std::move(type), std::move(symbol), cgs_.cgsCPPConditionals});
}

void CodeGen::export_(HaddockSection section, std::string symbol) {
  addExport(ExportSymbol{std::move(section)}, std::move(symbol));
}
void CodeGen::exportDecl(std::string symbol) {
  addExport(ExportTypeDecl{}, std::move(symbol));
}
void CodeGen::exportModule(std::string moduleName) {
  addExport(ExportModule{}, std::move(moduleName));
}

void CodeGen::addSectionFormattedDocs(const HaddockSection& section, std::string_view text) {
  auto [it, inserted] = info_->sectionDocs.try_emplace(section, text);
  if (!inserted) it->second += text;
}

void CodeGen::prependSectionFormattedDocs(const HaddockSection& section, std::string_view text) {
  auto [it, inserted] = info_->sectionDocs.try_emplace(section, text);
  if (!inserted) it->second.insert(0, text);
}

void CodeGen::setModuleFlags(const std::vector<ModuleFlag>& flags) {
  info_->moduleFlags = std::set<ModuleFlag>(flags.begin(), flags.end());
}

void CodeGen::setModuleMinBase(BaseVersion v) {
  info_->moduleMinBase = std::max(info_->moduleMinBase, v);
}

std::string CodeGen::qualified(const ModulePath& path, const Name& name) {
  if (path == info_->modulePath) {
    if (name.namespace_ != config().modName) registerNSDependency(name.namespace_);
    return name.name;
  }
  return qualifiedIn(path, qualifiedModuleName(path), name.namespace_, name.name);
}

std::string CodeGen::qualifiedIn(const ModulePath& path, std::string_view qualifiedModule,
                                 const std::string& ns, std::string_view symbol) {
  if (ns != config().modName) registerNSDependency(ns);
  if (path == info_->modulePath) return std::string(symbol);
  if (!importIndex_.contains(path)) {
    const auto [it, added] = setsInfo_->qualifiedImports.insert(path);
    importIndex_.insert(&*it);
    if (added) noteAdded(it);
  }
  return qualifiedBy(qualifiedModule, symbol);
}

std::size_t CodeGen::ImportHash::operator()(const ModulePath& p) const noexcept {
  std::size_t h = p.modulePathToList.size();
  for (const std::string& c : p.modulePathToList) h = mixText(h, c);
  return h;
}

std::set<std::string> CodeGen::getDeps() const {
  return setsInfo_->moduleDeps;
}

bool CodeGen::claimForeignImport(const std::string& name, const std::string& symbol,
                                 const std::string& type) {
  auto& imports = setsInfo_->foreignImports;
  const auto it = imports.find(name);
  if (it == imports.end()) {
    noteAdded(imports.emplace_hint(it, name, ForeignImport{symbol, type}));
    return true;
  }
  const ForeignImport* found = &it->second;
  if (found->symbol != symbol)
    badIntroError("The C symbol " + quoteText(symbol) + " would be imported as " + name +
                  ", the name of the import of " + quoteText(found->symbol) + ".");
  if (found->type != type)
    badIntroError("The C symbol " + quoteText(symbol) + " is imported at the type " + found->type +
                  " already, which differs from " + type + ".");
  return false;
}

void CodeGen::registerNSDependency(const std::string& ns) {
  const auto [it, added] = setsInfo_->moduleDeps.insert(ns);
  if (added) noteAdded(it);
}

void CodeGen::addLanguagePragma(const std::string& pragma) {
  info_->modulePragmas.insert(pragma);
}

void CodeGen::addModuleHelper(const std::string& name, std::string_view text) {
  const auto [it, added] = setsInfo_->moduleHelpers.try_emplace(name, text);
  if (added) noteAdded(it);
}

void CodeGen::setLanguagePragmas(const std::vector<std::string>& pragmas) {
  info_->modulePragmas = std::set<std::string>(pragmas.begin(), pragmas.end());
}

void CodeGen::setGHCOptions(const std::vector<std::string>& options) {
  info_->moduleGHCOpts = std::set<std::string>(options.begin(), options.end());
}

std::string CodeGen::currentModule() const {
  return dottedModuleName(info_->modulePath);
}

// ---------------------------------------------------------------------------

std::string_view CodeGen::namespaceVersion(std::string_view ns) const {
  // The loaded GIR's own word first: the version the run was asked for
  // is the one it loaded.
  const Config& c = config();
  if (c.nsVersions != nullptr)
    if (const auto it = c.nsVersions->find(std::string(ns)); it != c.nsVersions->end())
      return it->second;
  return ns == c.modName ? std::string_view(c.modVersion) : std::string_view();
}

std::shared_ptr<const CodeGenConfig> makeCodeGenConfig(Config config,
                                                       std::shared_ptr<const APIMap> apis) {
  if (!apis) apis = std::make_shared<const APIMap>();
  return std::make_shared<const CodeGenConfig>(CodeGenConfig{std::move(config), std::move(apis)});
}

void unwrapCodeGenFailure(const std::string& ns, const std::string& root, const CGError& e) {
  fatalError("unwrapCodeGen:: The impossible happened! In the generation of the namespace " + ns +
             ", an error escaped from the module " +
             (e.escapedFrom.empty() ? root : e.escapedFrom) + ": " + cgErrorText(e));
}

}  // namespace corvane
