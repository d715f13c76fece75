#include "load/LoadGIR.h"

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

XmlDocument readEdited(bool verbose, const std::string& name,
                       const std::optional<std::string>& version,
                       const std::vector<std::string>& extraDirs,
                       const std::vector<GIRRule>& rules) {
  XmlDocument doc = readGiRepository(verbose, name, version, extraDirs);
  doc.root = applyGIRRules(rules, doc.root, *doc.arena);
  return doc;
}

std::set<IncludeKey> includesOf(const XmlDocument& doc) {
  std::set<IncludeKey> keys;
  for (const XmlElement* e : childElemsWithLocalName("include", doc.root)) {
    if (auto key = readInclude(*e)) keys.insert(std::move(*key));
  }
  return keys;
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
                                               const std::vector<GIRRule>& rules) {
  while (!pending.empty()) {
    IncludeKey key = *pending.begin();
    pending.erase(pending.begin());
    XmlDocument doc = readEdited(verbose, key.first, key.second, extraDirs, rules);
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
  XmlDocument main = readEdited(verbose, name, version, extraDirs, rules);
  auto loaded = loadIncludes(verbose, includesOf(main), {}, extraDirs, rules);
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

  TypelibList typelibs;
  typelibs.reserve(dependencies.size() + 1);
  typelibs.emplace_back(mainInfo.girNSName, girRequire(mainInfo.girNSName, mainInfo.girNSVersion));
  for (const GIRInfo& d : dependencies) {
    typelibs.emplace_back(d.girNSName, girRequire(d.girNSName, d.girNSVersion));
  }
  auto completed =
      completeFromTypelibs(verbose, typelibs, std::move(mainInfo), std::move(dependencies));
  // The types nothing binds are found after every bound one.
  std::vector<std::vector<std::pair<Name, API>>*> lists{&completed.first.girAPIs};
  for (GIRInfo& d : completed.second) lists.push_back(&d.girAPIs);
  lists.push_back(&completed.first.girLayoutOnly);
  for (GIRInfo& d : completed.second) lists.push_back(&d.girLayoutOnly);
  layOutRecords(lists);
  return completed;
}

}  // namespace corvane
