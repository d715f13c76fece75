#include "setup/GenModuleTree.h"

#include <memory>

#include "base/Show.h"
#include "base/Text.h"
#include "base/Util.h"
#include "codegen/ModulePath.h"
#include "generators/Module.h"
#include "load/LibGIRepository.h"
#include "load/LoadGIR.h"
#include "overrides/Filter.h"
#include "overrides/Parser.h"

namespace corvane {

Overrides parseTaggedOverrides(const std::vector<TaggedOverride>& texts) {
  Overrides merged;
  // The texts of a run share their included files' parses.
  OverridesRun run;
  for (const TaggedOverride& t : texts) {
    Result<Overrides> parsed =
        reportingOutOfMemory("reading the overrides \"" + inputText(t.overrideTag) + "\"",
                             [&] { return parseOverrides(t.overrideText, run); });
    if (!parsed) {
      fatalError("Error when parsing overrides file \"" + inputText(t.overrideTag) +
                 "\":" + std::move(parsed).error().message);
    }
    // The merge is associative, so folding from the left gives the same
    // record as nesting it from the right.
    mergeOverridesInto(merged, parsed.value());
  }
  return merged;
}

FilteredAPIs loadFilteredAPIs(bool verbose, const std::string& name, const std::string& version,
                              const Overrides& ovs) {
  auto [info, deps] = loadGIRInfo(verbose, name, version, {}, ovs.girFixups);
  // C typedefs are C's, whatever the filter keeps of the items.
  CAliases cAliases = std::move(info.girCAliases);
  for (GIRInfo& d : deps) cAliases.merge(d.girCAliases);
  std::vector<std::pair<Name, API>> repeated;
  auto [own, depAPIs] = filterAPIsAndDeps(ovs, std::move(info), std::move(deps), &repeated);
  return FilteredAPIs{std::move(own), std::move(depAPIs), std::move(repeated), std::move(cAliases)};
}

APIMap unitedAPIs(const APIMap& own, APIMap deps) {
  APIMap all = own;
  // `merge` leaves an entry already present where it is: the namespace's
  // own wins. The others' nodes move over, records and all.
  all.merge(deps);
  return all;
}

namespace {

GeneratedTree generate(const std::string& name, const std::string& version,
                       const std::string& pkgName, const std::string& pkgVersion, bool verbose,
                       const std::vector<TaggedOverride>& overrides) {
  setupTypelibSearchPath({});
  auto ovs = std::make_shared<const Overrides>(parseTaggedOverrides(overrides));
  // Held in one place, so that they can be handed over whole.
  struct Inputs {
    FilteredAPIs apis;
    std::shared_ptr<const APIMap> loaded;
  };
  auto inputs = std::make_shared<Inputs>();
  FilteredAPIs& apis = inputs->apis;
  apis = loadFilteredAPIs(verbose, name, version, *ovs);
  APIMap all = unitedAPIs(apis.own, std::move(apis.deps));
  prepareLoadedAPIs(all, apis.own);
  inputs->loaded = std::make_shared<const APIMap>(std::move(all));
  Config config{name,
                version,
                pkgName,
                pkgVersion,
                verbose,
                ovs,
                std::make_shared<const CAliases>(std::move(apis.cAliases))};
  ModuleInfo tree = genCode(std::move(config), inputs->loaded, toModulePath(name),
                            [&](CodeGen& cg) { genModule(cg, apis.own, apis.repeated); });
  return GeneratedTree{std::move(tree), std::move(inputs)};
}

}  // namespace

GeneratedTree genModuleTree(const std::string& name, const std::string& version,
                            const std::string& pkgName, const std::string& pkgVersion, bool verbose,
                            const std::vector<TaggedOverride>& overrides) {
  return reportingOutOfMemory("generating the bindings of " + quoteText(name), [&] {
    return generate(name, version, pkgName, pkgVersion, verbose, overrides);
  });
}

}  // namespace corvane
