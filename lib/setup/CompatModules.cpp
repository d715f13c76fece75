#include "setup/CompatModules.h"

#include <system_error>

#include "base/Show.h"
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

std::string compatModuleText(std::string_view provider, std::string_view module) {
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
  out += "import " + quoteText(provider) + " " + m + " as X\n";
  return out;
}

std::filesystem::path compatModulePath(const std::filesystem::path& dir, std::string_view module) {
  std::filesystem::path file = dir;
  for (const std::string& c : checkedComponents(module)) file /= c;
  file += ".hs";
  return file;
}

void writeCompatModules(const std::filesystem::path& dir, std::string_view provider,
                        const std::vector<std::string>& modules) {
  std::vector<std::filesystem::path> files;
  files.reserve(modules.size());
  for (const std::string& m : modules) files.push_back(compatModulePath(dir, m));
  for (std::size_t i = 0; i < modules.size(); ++i) {
    const auto parent = files[i].parent_path();
    if (!parent.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(parent, ec);
      if (ec) fatalError(parent.string() + ": createDirectory: " + ec.message());
    }
    utf8WriteFile(files[i], compatModuleText(provider, modules[i]));
  }
}

}  // namespace corvane
