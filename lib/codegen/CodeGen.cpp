#include "codegen/CodeGen.h"

#include <algorithm>

#include "base/Hash.h"
#include "base/Text.h"

namespace corvane {

CGState emptyCGState() {
  return CGState{};
}

const std::string& CGError::message() const {
  return std::visit([](const auto& x) -> const std::string& { return x.message; }, v);
}

void showsPrec(Printer& p, int d, const CGError& e) {
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, CGErrorNotImplemented>) {
          p.constructor(d, "CGErrorNotImplemented", x.message);
        } else if constexpr (std::is_same_v<X, CGErrorBadIntrospectionInfo>) {
          p.constructor(d, "CGErrorBadIntrospectionInfo", x.message);
        } else {
          p.constructor(d, "CGErrorMissingInfo", x.message);
        }
      },
      e.v);
}

std::string cgErrorText(const CGError& e) {
  static constexpr std::string_view kPrefixes[] = {
      "Not implemented: ", "Bad introspection data: ", "Missing info: "};
  std::string text(kPrefixes[e.v.index()]);
  text += e.message();
  return text;
}

void notImplementedError(std::string message) {
  throw CGError{CGErrorNotImplemented{std::move(message)}};
}
void badIntroError(std::string message) {
  throw CGError{CGErrorBadIntrospectionInfo{std::move(message)}};
}
void missingInfoError(std::string message) {
  throw CGError{CGErrorMissingInfo{std::move(message)}};
}

// ---------------------------------------------------------------------------

CodeGen::CodeGen(std::shared_ptr<const CodeGenConfig> config, ModulePath path)
    : cfg_(std::move(config)), root_(emptyModule(std::move(path))) {}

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

void CodeGen::setState(CGState s) {
  // The innermost run keeps the state it would otherwise only partly undo.
  if (enclosing_ != nullptr && !enclosing_->savedWhole_) {
    enclosing_->saved_ = std::move(cgs_);
    enclosing_->savedWhole_ = true;
  }
  cgs_ = std::move(s);
}

void CodeGen::resetTypeVariableScope() {
  cgs_.cgsNextAvailableTyvar = SingleCharTyvar{U'a'};
}

void CodeGen::line(std::string text) {
  info_->moduleCode.push_back(Line{std::move(text)});
}

void CodeGen::blank() {
  info_->moduleCode.push_back(Line{});
}

void CodeGen::comment(std::string_view text) {
  info_->moduleCode.push_back(Comment{splitCommentLines(text)});
}

void CodeGen::increaseIndent() {
  info_->moduleCode.push_back(IncreaseIndent{});
}

void CodeGen::bline(std::string text) {
  Code boot;
  boot.push_back(Line{text});
  info_->bootCode.append(addGuards(cgs_.cgsCPPConditionals, std::move(boot)));
  info_->moduleCode.push_back(Line{std::move(text)});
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
  if (!cfg_->apiIndex) {
    auto index = std::make_shared<APIIndex>();
    index->reserve(cfg_->loadedAPIs->size());
    for (const auto& [key, api] : *cfg_->loadedAPIs) {
      index->emplace(NameView{key.namespace_, key.name}, IndexedAPI{&api, std::nullopt});
    }
    cfg_->apiIndex = std::move(index);
  }
  const auto it = cfg_->apiIndex->find(NameView{name.namespace_, name.name});
  return it == cfg_->apiIndex->end() ? nullptr : &it->second;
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
  if (!api) terror("Could not resolve type \"" + show(type) + "\".");
  return *api;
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
  info_->qualifiedImports.insert(path);
  return qualifiedBy(qualifiedModule, symbol);
}

std::set<std::string> CodeGen::getDeps() const {
  std::set<std::string> deps = info_->moduleDeps;
  for (const Swap* s = enclosing_; s != nullptr; s = s->prev_) {
    deps.insert(s->outer_->moduleDeps.begin(), s->outer_->moduleDeps.end());
  }
  return deps;
}

void CodeGen::registerNSDependency(const std::string& ns) {
  info_->moduleDeps.insert(ns);
}

void CodeGen::addLanguagePragma(const std::string& pragma) {
  info_->modulePragmas.insert(pragma);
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

std::shared_ptr<const CodeGenConfig> makeCodeGenConfig(Config config,
                                                       std::shared_ptr<const APIMap> apis) {
  if (!apis) apis = std::make_shared<const APIMap>();
  return std::make_shared<const CodeGenConfig>(
      CodeGenConfig{std::move(config), std::move(apis), {}, {}, {}});
}

void unwrapCodeGenFailure() {
  fatalError("unwrapCodeGen:: The impossible happened!");
}

}  // namespace corvane
