/*
 * Builds Haskell modules that re-export the same-named module of a provider package, and writes
 * them as a tree of source files. The text and the path of a module both go through one check of
 * its name, which ends the run on a bad component. The writer works out every path first and only
 * then makes the output tree and fills it.
 */
#include "setup/CompatModules.h"

#include "base/Files.h"
#include "base/Show.h"
#include "base/Text.h"
#include "base/Util.h"
#include "codegen/ModulePath.h"
#include "corvane/Settings.h"

namespace corvane {

namespace {

// The components of a module name that may become a path and a module
// clause; anything else ends the run.
std::vector<std::string> checkedComponents(std::string_view module) {
  std::vector<std::string> components = splitOn('.', module);
  for (const std::string& c : components) {
    if (!isValidModuleComponent(c)) {
      fatalError("Cannot write the compatibility module " + quoteText(module) + ": " +
                 quoteText(c) + " is not a valid module name component");
    }
  }
  return components;
}

// The link to the provider's page in the package repository, safe inside
// the block comment it stands in.
std::string providerLink(std::string_view provider) {
  const std::string p(provider);
  return blockCommentSafe("[" + p + "](" + settings::packageRepositoryUrl + "/package/" + p + ")");
}

}  // namespace

bool isValidModuleName(std::string_view module) {
  for (const std::string& c : splitOn('.', module)) {
    if (!isValidModuleComponent(c)) return false;
  }
  return true;
}

std::string compatModuleText(std::string_view provider, std::string_view module) {
  // Called only for its check: the name goes unquoted into the module clause and the import below,
  // so a bad one has to end the run here.
  checkedComponents(module);
  const std::string m(module);
  const std::string link = providerLink(provider);
  std::string out;
  out += "{-# LANGUAGE PackageImports #-}\n";
  out += "{- | This is a backwards-compatibility module re-exporting the contents of the \n";
  out += m + " module in the " + link + " package.\n";
  out += "\n";
  out += "The link below will take you to the relevant entry in the " + link + " documentation.\n";
  out += "-}\n";
  out += "module " + m + " (\n";
  out += "  module X) where\n";
  out += "\n";
  // The quoted provider makes this a package import; without it GHC would see the module importing
  // itself. The alias X is what "module X" in the export list re-exports.
  out += "import " + quoteText(provider) + " " + m + " as X\n";
  return out;
}

std::string compatModuleFile(std::string_view module) {
  std::string file;
  for (const std::string& c : checkedComponents(module)) {
    if (!file.empty()) file += '/';
    file += c;
  }
  return file + ".hs";
}

void writeCompatModules(const std::filesystem::path& dir, std::string_view provider,
                        const std::vector<std::string>& modules) {
  if (!isValidPackageName(provider)) {
    fatalError("Cannot write compatibility modules: " + quoteText(provider) +
               " is not a valid package name");
  }
  std::vector<std::string> files;
  files.reserve(modules.size());
  // compatModuleFile is also the name check, so this loop has to finish before the tree is made;
  // files[i] stays paired with modules[i].
  for (const std::string& m : modules) files.push_back(compatModuleFile(m));
  OutputTree out(dir);
  for (std::size_t i = 0; i < modules.size(); ++i) {
    out.write(files[i], compatModuleText(provider, modules[i]));
  }
}

}  // namespace corvane
