#include "load/LoadGIR.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <utility>

#include "base/CppMacros.h"
#include "base/Util.h"
#include "gir/Alias.h"
#include "gir/Repository.h"
#include "load/Completion.h"
#include "load/GIRDocument.h"
#include "load/Layout.h"
#include "load/LibGIRepository.h"

namespace corvane {

namespace {

// The names of a document's classes and interfaces, the types that classes
// name as their parent class and the interfaces they implement.
struct TypeNames {
  std::string ns;  // the name of the document's namespace
  std::set<std::string> names;
  std::map<std::string, std::string> byTypeName;  // by their glib:type-name
};

TypeNames typeNamesOf(const XmlElement& root) {
  TypeNames out;
  for (const XmlElement* n : childElemsWithLocalName("namespace", root)) {
    const std::string_view* ns = lookupLocalAttr("name", *n);
    if (ns == nullptr) continue;
    out.ns = *ns;
    for (const XmlElement* e : subelements(*n)) {
      if (localName(*e) != "class" && localName(*e) != "interface") continue;
      const std::string_view* name = lookupLocalAttr("name", *e);
      if (name == nullptr) continue;
      out.names.emplace(*name);
      if (const auto* t = lookupAttrWithNamespace(GIRXMLNamespace::GLibGIRNS, "type-name", *e))
        out.byTypeName.emplace(*t, *name);
    }
    break;
  }
  return out;
}

// The names of the arguments of each callable of a document that has a C
// symbol (the c:identifier of a function, method or constructor, the c:type
// of a callback type, as declared before the rules), in their order, of each element of that
// symbol.
using ArgNames = std::map<std::string, std::vector<std::vector<std::string>>>;

void addArgNames(const XmlElement& e, ArgNames& out) {
  const std::string_view kind = localName(e);
  const bool callable = kind == "function" || kind == "method" || kind == "constructor";
  const std::string_view* symbol =
      callable ? lookupAttrWithNamespace(GIRXMLNamespace::CGIRNS, "identifier", e)
               : (kind == "callback" ? declaredCTypeOf(e) : nullptr);
  if (symbol != nullptr) {
    std::vector<std::string> names;
    for (const XmlElement* params : childElemsWithLocalName("parameters", e))
      for (const XmlElement* p : subelements(*params)) {
        if (localName(*p) != "parameter" && localName(*p) != "instance-parameter") continue;
        const std::string_view* name = lookupLocalAttr("name", *p);
        names.emplace_back(name != nullptr ? *name : "");
      }
    out[std::string(*symbol)].push_back(std::move(names));
  }
  for (const XmlElement* child : subelements(e)) addArgNames(*child, out);
}

// Reads a document and edits it by the rules. An included document's
// namespace keeps its name: its typelib and the documents including it know
// it by that name. With `taken`, notes the classes and interfaces the rules
// took away, each with the name the rules gave it instead, when its GType
// name finds it.
XmlDocument readEdited(bool verbose, const std::string& name,
                       const std::optional<std::string>& version,
                       const std::vector<std::string>& extraDirs, const std::vector<GIRRule>& rules,
                       bool included, TakenTypes* taken, RenamedArgs* renamed) {
  XmlDocument doc = readGiRepository(verbose, name, version, extraDirs);
  if (rules.empty()) return doc;
  doc.root = tagDeclaredCTypes(doc.root, *doc.arena);
  const TypeNames before = typeNamesOf(doc.root);
  ArgNames declared;
  if (renamed != nullptr) addArgNames(doc.root, declared);
  doc.root = applyGIRRules(rules, doc.root, *doc.arena);
  const TypeNames after = typeNamesOf(doc.root);
  if (renamed != nullptr) {
    ArgNames edited;
    addArgNames(doc.root, edited);
    for (const auto& [symbol, lists] : edited) {
      const auto was = declared.find(symbol);
      // A symbol only the rules give has no names C declares.
      if (was == declared.end()) {
        (*renamed)[Name{before.ns, symbol}] = {};
      } else if (was->second != lists) {
        (*renamed)[Name{before.ns, symbol}] = was->second.front();
      }
    }
  }
  if (included && !after.ns.empty() && after.ns != before.ns) {
    fatalError("The overrides rename the included namespace \"" + before.ns + "\" to \"" +
               after.ns + "\", but its typelib and the namespaces including it know it as \"" +
               before.ns + "\": keep that name.");
  }
  if (taken == nullptr) return doc;
  for (const auto& [typeName, old] : before.byTypeName) {
    if (after.names.contains(old)) continue;
    const auto now = after.byTypeName.find(typeName);
    taken->emplace(Name{before.ns, old}, now == after.byTypeName.end()
                                             ? std::nullopt
                                             : std::optional<std::string>(now->second));
  }
  for (const std::string& old : before.names) {
    if (!after.names.contains(old)) taken->emplace(Name{before.ns, old}, std::nullopt);
  }
  return doc;
}

std::set<IncludeKey> includesOf(const XmlDocument& doc) {
  std::set<IncludeKey> keys;
  for (const XmlElement* e : childElemsWithLocalName("include", doc.root)) {
    if (auto key = readInclude(*e)) keys.insert(std::move(*key));
  }
  return keys;
}

std::string shownKey(const IncludeKey& key) {
  return key.first + "-" + key.second;
}

// Ends the run when the includes, from the main namespace's on (`graph`: what
// each document includes), come back to a namespace: the package of each
// namespace on the cycle would need the others' built first.
class IncludeCycles {
 public:
  explicit IncludeCycles(const std::map<IncludeKey, std::set<IncludeKey>>& graph) : graph_(graph) {}

  void visit(const IncludeKey& key) {
    path_.push_back(key);
    const auto edges = graph_.find(key);
    if (edges != graph_.end()) {
      for (const IncludeKey& next : edges->second) {
        if (done_.contains(next)) continue;
        const auto again = std::find(path_.begin(), path_.end(), next);
        if (again != path_.end()) cycle(again);
        visit(next);
      }
    }
    path_.pop_back();
    done_.insert(key);
  }

 private:
  [[noreturn]] void cycle(std::vector<IncludeKey>::const_iterator from) const {
    std::string message = "Cycle in the includes:";
    for (auto k = from; k != path_.end(); ++k) message += " " + shownKey(*k) + " ->";
    fatalError(message + " " + shownKey(*from));
  }

  const std::map<IncludeKey, std::set<IncludeKey>>& graph_;
  std::vector<IncludeKey> path_;
  std::set<IncludeKey> done_;
};

// Ends the run when the includes, from the main namespace's on (`graph`),
// reach one namespace at two versions: the typelibs of both cannot be
// loaded into one process, and the bindings of the one could not tell
// which version the other's types come from. Names the namespace found
// nearest the main one, and the shortest chain of includes to each version.
void requireOneVersionEach(const std::map<IncludeKey, std::set<IncludeKey>>& graph,
                           const IncludeKey& main) {
  // Breadth first: each key's first finder is on a shortest chain to it.
  std::map<IncludeKey, const IncludeKey*> via{{main, nullptr}};
  std::vector<const IncludeKey*> order{&via.begin()->first};
  for (std::size_t i = 0; i < order.size(); ++i) {
    const auto edges = graph.find(*order[i]);
    if (edges == graph.end()) continue;
    for (const IncludeKey& next : edges->second) {
      const auto [at, fresh] = via.emplace(next, order[i]);
      if (fresh) order.push_back(&at->first);
    }
  }
  const auto chain = [&](const IncludeKey& key) {
    std::vector<const IncludeKey*> keys;
    for (const IncludeKey* k = &key; k != nullptr; k = via.at(*k)) keys.push_back(k);
    std::string shown;
    for (auto k = keys.rbegin(); k != keys.rend(); ++k)
      shown += (shown.empty() ? "" : " -> ") + shownKey(**k);
    return shown;
  };
  // The keys of a name are neighbours in key order; the one reached first
  // names the namespace.
  for (const IncludeKey* key : order) {
    const auto at = via.find(*key);
    const auto other =
        std::next(at) != via.end() && std::next(at)->first.first == key->first
            ? std::next(at)
            : (at != via.begin() && std::prev(at)->first.first == key->first ? std::prev(at)
                                                                             : via.end());
    if (other == via.end()) continue;
    const auto& [low, high] = compareVersions(at->first.second, other->first.second) < 0
                                  ? std::pair(at->first, other->first)
                                  : std::pair(other->first, at->first);
    fatalError("The includes reach the namespace \"" + key->first + "\" at two versions, " +
               low.second + " through " + chain(low) + " and " + high.second + " through " +
               chain(high) + ": no namespace can load both.");
  }
}

std::string dotted(const Name& n) {
  return n.namespace_ + "." + n.name;
}

// Ends the run when a class names a type the edit rules took away as `what`
// (its parent class, an interface it implements): the class cannot be bound
// without it.
void requireKeptType(const TakenTypes& taken, const Name& type, const Name& named,
                     const char* what) {
  const auto it = taken.find(named);
  if (it == taken.end()) return;
  if (it->second) {
    fatalError("The overrides rename " + dotted(named) + " to " + named.namespace_ + "." +
               *it->second + ", yet " + dotted(type) + " names " + dotted(named) + " as " + what +
               ": rename it there too, or keep the name " + dotted(named) + ".");
  }
  fatalError("The overrides leave no " + dotted(named) + ", yet " + dotted(type) + " names it as " +
             what + " and cannot be bound without it: remove " + dotted(type) + " too, or keep " +
             dotted(named) + ".");
}

void requireKeptTypes(const TakenTypes& taken, const GIRInfo& info) {
  for (const auto& [n, api] : info.girAPIs) {
    if (const auto* o = api.as<APIObject>()) {
      if (o->object.objParent) requireKeptType(taken, n, *o->object.objParent, "its parent class");
      for (const Name& i : o->object.objInterfaces)
        requireKeptType(taken, n, i, "an interface it implements");
    }
  }
}

// Gives each callable of `info` whose arguments the edit rules renamed the
// names C declares them by.
void noteCNames(const RenamedArgs& renamed, GIRInfo& info) {
  const auto note = [&](const std::optional<std::string>& symbol, Callable& c) {
    if (!symbol) return;
    const auto found = renamed.find(Name{info.girNSName, *symbol});
    if (found != renamed.end()) c.callableCNames = found->second;
  };
  for (auto& [n, api] : info.girAPIs) {
    if (auto* f = api.as<APIFunction>()) note(f->function.fnSymbol, f->function.fnCallable);
    if (auto* cb = api.as<APICallback>())
      note(declaredCType(cb->callback), cb->callback.cbCallable);
    if (std::vector<Method>* methods = membersOf(api).methods)
      for (Method& m : *methods) note(m.methodSymbol, m.methodCallable);
  }
}

// The version of the document's namespace.
std::string namespaceVersion(const XmlDocument& doc) {
  for (const XmlElement* n : childElemsWithLocalName("namespace", doc.root)) {
    if (const std::string_view* v = lookupLocalAttr("version", *n)) return std::string(*v);
  }
  return "";
}

GIRInfo toInfoOrDie(const std::string& requested, const AliasMap& aliases, XmlDocument doc) {
  auto info = toGIRInfo(parseGIRDocument(aliases, doc.root));
  if (!info) {
    fatalError("Error when parsing \"" + requested + "\": " + std::move(info).error().message);
  }
  // The namespace and version name the typelib file to load.
  requirePlainNamespace(info.value().girNSName, info.value().girNSVersion);
  // The namespace names the modules of its bindings, and those of the
  // namespaces that include it import them: GHC's C preprocessor would
  // replace a name it takes for a macro.
  if (isMacroShaped(ucFirst(info.value().girNSName))) {
    fatalError("The namespace \"" + info.value().girNSName +
               "\" cannot name a module: GHC's C preprocessor would take it for a macro.");
  }
  return std::move(info).value();
}

// Where a typelib of the namespace version lies beside its GIR file, when
// the GIR is below a prefix (".../share/gir-1.0"): in the prefix's
// "lib/girepository-1.0", or that of a multiarch folder below "lib".
std::optional<std::filesystem::path> typelibBesideGir(const std::string& ns,
                                                      const std::string& version,
                                                      const std::filesystem::path& gir) {
  namespace fs = std::filesystem;
  const fs::path share = gir.parent_path().parent_path();
  if (gir.parent_path().filename() != "gir-1.0" || share.filename() != "share") return {};
  const std::string file = ns + "-" + version + ".typelib";
  std::error_code ec;
  const fs::path lib = share.parent_path() / "lib";
  if (fs::exists(lib / "girepository-1.0" / file, ec)) return lib / "girepository-1.0";
  for (fs::directory_iterator it(lib, ec), end; !ec && it != end; it.increment(ec)) {
    if (fs::exists(it->path() / "girepository-1.0" / file, ec))
      return it->path() / "girepository-1.0";
  }
  return {};
}

// Ends the run when the namespace's typelib is on no directory of the
// typelib search path, naming them, where its GIR is and, when a typelib
// lies beside the GIR's prefix, its directory.
[[noreturn]] void noTypelibFile(const GIRInfo& info, const std::vector<std::string>& extraDirs) {
  const std::string& ns = info.girNSName;
  const std::string& version = info.girNSVersion;
  std::string message = "Did not find a typelib for " + ns + "-" + version + " in " +
                        show(typelibSearchPath()) + ", the typelib search path";
  std::optional<std::filesystem::path> beside;
  for (const std::string& dir : girSearchPath(extraDirs)) {
    const std::filesystem::path gir = std::filesystem::path(dir) / (ns + "-" + version + ".gir");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(gir, ec)) continue;
    message += ", though its GIR is " + gir.string();
    beside = typelibBesideGir(ns, version, gir);
    break;
  }
  message +=
      ": add the directory of " + ns + "-" + version + ".typelib to CORVANE_TYPELIB_SEARCH_PATH";
  fatalError(message + (beside ? " (" + beside->string() + " holds one)." : "."));
}

// Ends the run, before any typelib is loaded, when the namespace's typelib
// is not on the typelib search path, or was compiled from a GIR that
// includes another version of a namespace than the GIR read includes:
// libgirepository would end the run naming neither the namespace nor the
// cause.
void requireMatchingTypelib(const GIRInfo& info, const std::set<IncludeKey>& girIncludes,
                            const std::vector<std::string>& extraDirs) {
  if (isTypelibLoaded(info.girNSName, info.girNSVersion)) return;
  const std::optional<std::string> file = findTypelibFile(info.girNSName, info.girNSVersion);
  if (!file) noTypelibFile(info, extraDirs);
  const auto required = typelibFileDependencies(*file);
  if (!required) return;
  for (const IncludeKey& dep : *required) {
    if (girIncludes.contains(dep)) continue;
    const auto same = girIncludes.lower_bound(IncludeKey{dep.first, ""});
    if (same == girIncludes.end() || same->first != dep.first) continue;
    fatalError("The typelib " + *file + " of " + info.girNSName + " " + info.girNSVersion +
               " requires " + dep.first + " " + dep.second + ", but the GIR of " + info.girNSName +
               " " + info.girNSVersion + " includes " + same->first + " " + same->second +
               ": the typelib was compiled from another GIR; compile it again.");
  }
}

// The libraries a namespace's typelib names and loads, and how many of the
// namespace's functions and methods (all that have a C symbol) they resolve.
struct Resolution {
  std::vector<std::string> libraries;
  std::size_t resolved = 0;
  std::size_t total = 0;
};

Resolution countResolved(std::vector<std::string> libraries, const GIRInfo& info) {
  Resolution r{std::move(libraries)};
  const auto count = [&](const Callable& c) {
    ++r.total;
    if (c.callableResolvable.value_or(false)) ++r.resolved;
  };
  for (const auto& [n, api] : info.girAPIs) {
    if (const auto* f = api.as<APIFunction>()) count(f->function.fnCallable);
    if (const std::vector<Method>* methods = membersOf(api).methods)
      for (const Method& m : *methods) count(m.methodCallable);
  }
  return r;
}

// Ends the run when the libraries a typelib loads resolve none of its
// namespace's functions (a wrong shared-library, or a library whose own
// dependencies are missing): every function would be left out, each with a
// comment no one reads. Of the namespace bound, says how many they resolve
// when it is only some. A typelib that names no library looks its symbols
// up in the program itself, which holds none of them by design.
void requireResolvedFunctions(const Resolution& r, const Typelib& typelib, bool bound) {
  if (r.libraries.empty() || r.resolved == r.total) return;
  std::string libraries = r.libraries.size() == 1 ? "shared library " : "shared libraries ";
  for (std::size_t i = 0; i < r.libraries.size(); ++i)
    libraries += (i == 0 ? "" : ", ") + quoteText(r.libraries[i]);
  const std::string ofTypelib =
      std::to_string(r.total) + " functions of the “" + show(typelib) + "” typelib ";
  if (r.resolved == 0 && r.total == 1) {
    fatalError("The one function of the “" + show(typelib) + "” typelib is not found in its " +
               libraries + ", so it could not be bound.");
  }
  if (r.resolved == 0) {
    fatalError("None of the " + ofTypelib + "is found in its " + libraries +
               ", so none of them could be bound.");
  }
  if (bound) {
    const std::size_t missing = r.total - r.resolved;
    printWarning("Only " + std::to_string(r.resolved) + " of the " + ofTypelib +
                 "are found in its " + libraries + ": " + std::to_string(missing) +
                 (missing == 1 ? " is" : " are") + " left out.");
  }
}

}  // namespace

std::optional<IncludeKey> readInclude(const XmlElement& include) {
  const std::string_view* name = lookupLocalAttr("name", include);
  const std::string_view* version = lookupLocalAttr("version", include);
  if (!name || !version) return std::nullopt;
  return IncludeKey{*name, *version};
}

std::map<IncludeKey, XmlDocument> loadIncludes(bool verbose, std::set<IncludeKey> pending,
                                               std::map<IncludeKey, XmlDocument> loaded,
                                               const std::vector<std::string>& extraDirs,
                                               const std::vector<GIRRule>& rules, TakenTypes* taken,
                                               RenamedArgs* renamed) {
  while (!pending.empty()) {
    IncludeKey key = *pending.begin();
    pending.erase(pending.begin());
    XmlDocument doc =
        readEdited(verbose, key.first, key.second, extraDirs, rules, true, taken, renamed);
    for (const IncludeKey& k : includesOf(doc)) {
      if (!loaded.contains(k) && k != key) pending.insert(k);
    }
    loaded.emplace(std::move(key), std::move(doc));
  }
  return loaded;
}

AliasMap collectAliases(const XmlDocument& main, const std::map<IncludeKey, XmlDocument>& loaded) {
  AliasMap aliases = documentListAliases(main);
  for (const auto& [key, doc] : loaded) aliases.merge(documentListAliases(doc));
  return aliases;
}

std::pair<GIRInfo, std::vector<GIRInfo>> loadGIRInfo(bool verbose, const std::string& name,
                                                     const std::optional<std::string>& version,
                                                     const std::vector<std::string>& extraDirs,
                                                     const std::vector<GIRRule>& rules) {
  routeLibraryWarnings(verbose);
  TakenTypes taken;
  RenamedArgs renamed;
  XmlDocument main = readEdited(verbose, name, version, extraDirs, rules, false, &taken, &renamed);
  std::map<IncludeKey, std::set<IncludeKey>> includes;
  const IncludeKey mainKey{name, version ? *version : namespaceVersion(main)};
  includes.emplace(mainKey, includesOf(main));
  auto loaded = loadIncludes(verbose, includes.at(mainKey), {}, extraDirs, rules, &taken, &renamed);
  for (const auto& [key, doc] : loaded) includes.emplace(key, includesOf(doc));
  const AliasMap aliases = collectAliases(main, loaded);

  // Each tree is freed as soon as it is read into its namespace, so that
  // the namespaces read later take the memory of the trees read before.
  GIRInfo mainInfo = toInfoOrDie(name, aliases, std::exchange(main, {}));
  std::vector<GIRInfo> dependencies;
  dependencies.reserve(loaded.size());
  for (auto& [key, doc] : loaded) {
    dependencies.push_back(toInfoOrDie(name, aliases, std::exchange(doc, {})));
  }

  if (mainInfo.girNSName != name) {
    fatalError("Got unexpected namespace \"" + mainInfo.girNSName + "\" when parsing \"" + name +
               "\".");
  }
  IncludeCycles(includes).visit(mainKey);
  requireOneVersionEach(includes, mainKey);
  // (An interface's prerequisites come from its typelib, by the C type
  // names of the documents as edited: they follow a rename.)
  if (!taken.empty()) {
    requireKeptTypes(taken, mainInfo);
    for (const GIRInfo& d : dependencies) requireKeptTypes(taken, d);
  }
  if (!renamed.empty()) {
    noteCNames(renamed, mainInfo);
    for (GIRInfo& d : dependencies) noteCNames(renamed, d);
  }

  requireMatchingTypelib(mainInfo, includes.at(mainKey), extraDirs);
  {
    auto key = loaded.begin();
    for (const GIRInfo& d : dependencies)
      requireMatchingTypelib(d, includes.at((key++)->first), extraDirs);
  }
  TypelibList typelibs;
  typelibs.reserve(dependencies.size() + 1);
  typelibs.emplace_back(mainInfo.girNSName, girRequire(mainInfo.girNSName, mainInfo.girNSVersion));
  for (const GIRInfo& d : dependencies) {
    typelibs.emplace_back(d.girNSName, girRequire(d.girNSName, d.girNSVersion));
  }
  // A namespace whose libraries do not load would be completed as one
  // without functions or types, in silence.
  std::vector<std::vector<std::string>> libraries;
  libraries.reserve(typelibs.size());
  for (const auto& [ns, typelib] : typelibs) libraries.push_back(requireSharedLibraries(typelib));
  auto completed =
      completeFromTypelibs(verbose, typelibs, std::move(mainInfo), std::move(dependencies));
  requireResolvedFunctions(countResolved(std::move(libraries[0]), completed.first),
                           typelibs[0].second, true);
  for (std::size_t i = 0; i < completed.second.size(); ++i) {
    requireResolvedFunctions(countResolved(std::move(libraries[i + 1]), completed.second[i]),
                             typelibs[i + 1].second, false);
  }
  // The types nothing binds are found after every bound one.
  std::vector<std::vector<std::pair<Name, API>>*> lists{&completed.first.girAPIs};
  for (GIRInfo& d : completed.second) lists.push_back(&d.girAPIs);
  lists.push_back(&completed.first.girLayoutOnly);
  for (GIRInfo& d : completed.second) lists.push_back(&d.girLayoutOnly);
  layOutRecords(lists);
  return completed;
}

}  // namespace corvane
