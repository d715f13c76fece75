/*
 * Turns a BindingSpec into generated modules, either written to disk or only listed. Both entry
 * points check the namespace, read the overrides file, merge it with the extra overrides and
 * generate the tree. They part after that: one writes the tree and the configuration module, the
 * other lists the names and collects the dependencies.
 */
#include "setup/SetupBinding.h"

#include "base/Util.h"
#include "codegen/ModuleTree.h"
#include "gir/Repository.h"
#include "setup/ConfigModule.h"

namespace corvane {

std::optional<TaggedOverride> readOverridesFile(const BindingSpec& spec) {
  if (!spec.overridesFile) return std::nullopt;
  return TaggedOverride{spec.overridesFile->string(), utf8ReadFile(*spec.overridesFile)};
}

std::vector<TaggedOverride> overridesList(const std::optional<TaggedOverride>& file,
                                          const BindingSpec& spec) {
  std::vector<TaggedOverride> all;
  // Room for the file's text besides the extras: with two extras it is three, of which one stays
  // unused when there is no file.
  all.reserve(spec.extraOverrides.size() + 1);
  if (file) all.push_back(*file);
  all.insert(all.end(), spec.extraOverrides.begin(), spec.extraOverrides.end());
  return all;
}

ConfiguredBinding configureBinding(const BindingSpec& spec, bool verbose,
                                   const std::optional<std::filesystem::path>& outputDir) {
  requirePlainNamespace(spec.name, spec.version);
  std::vector<std::string> modules{configModuleName(spec.name)};
  // Held apart from the merged list because writeConfigModule takes the file's text alone, without
  // the extra overrides.
  const std::optional<TaggedOverride> file = readOverridesFile(spec);
  GeneratedTree generated = genModuleTree(spec.name, spec.version, spec.pkgName, spec.pkgVersion,
                                          verbose, overridesList(file, spec));
  const std::vector<std::string> written = writeModuleTree(verbose, outputDir, generated.tree);
  // Has to follow writeModuleTree, whose returned module names it takes.
  writeConfigModule(outputDir, spec.name, file, written);
  modules.insert(modules.end(), written.begin(), written.end());
  return ConfiguredBinding{std::move(modules), std::move(generated)};
}

DryRunBinding configureDryRun(const BindingSpec& spec) {
  requirePlainNamespace(spec.name, spec.version);
  std::vector<std::string> modules{configModuleName(spec.name)};
  const std::optional<TaggedOverride> file = readOverridesFile(spec);
  // Only the modules' names and dependencies are shown: their documentation
  // is not made.
  GeneratedTree generated = genModuleTree(spec.name, spec.version, spec.pkgName, spec.pkgVersion,
                                          false, overridesList(file, spec), false);
  const std::vector<std::string> listed = listModuleTree(generated.tree);
  modules.insert(modules.end(), listed.begin(), listed.end());
  // Computed before the return, which moves the tree out of `generated`.
  std::set<std::string> deps = transitiveModuleDeps(generated.tree);
  return {std::move(modules), std::move(deps), std::move(generated)};
}

}  // namespace corvane
