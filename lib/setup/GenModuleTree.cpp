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
  return filterAPIs(ovs, std::move(info), std::move(deps));
}

namespace {

GeneratedTree generate(const std::string& name, const std::string& version,
                       const std::string& pkgName, const std::string& pkgVersion, bool verbose,
                       const std::vector<TaggedOverride>& overrides) {
  setupTypelibSearchPath({});
  auto ovs = std::make_shared<const Overrides>(parseTaggedOverrides(overrides));
  FilteredAPIs apis = loadFilteredAPIs(verbose, name, version, *ovs);
  return genNamespaceTree(Config{name, version, pkgName, pkgVersion, verbose, std::move(ovs)},
                          std::move(apis));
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
