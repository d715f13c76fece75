/*
 * Makes the Haskell module that records the overrides text and the module list of a bindings
 * package, and writes it to its place in the tree. The module name, the path and the written file
 * all take the namespace through one helper, which capitalises and checks it, so they agree. Both
 * lists in the module are printed by the same function.
 */
#include "setup/ConfigModule.h"

#include "base/Files.h"
#include "base/Show.h"
#include "base/Util.h"
#include "codegen/ModulePath.h"

namespace corvane {

namespace {

// The namespace as the module-name component it becomes.
std::string configComponent(std::string_view ns) {
  // The first character is raised before the check, so "gtk" passes and becomes "Gtk".
  std::string component = ucFirst(ns);
  if (!isValidModuleComponent(component)) {
    fatalError("Cannot write the configuration module of the namespace " + quoteText(ns) + ": " +
               quoteText(component) + " is not a valid module name component");
  }
  return component;
}

// The text's lines: split at line feeds, a final line feed adding no empty
// line; a carriage return stays part of its line.
std::vector<std::string> textLines(std::string_view text) {
  // An empty text gives no lines, while blank lines inside it are kept: "a\n\nb\n" gives "a", ""
  // and "b".
  std::vector<std::string> lines;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    if (nl == std::string_view::npos) {
      lines.emplace_back(text);
      break;
    }
    lines.emplace_back(text.substr(0, nl));
    text.remove_prefix(nl + 1);
  }
  return lines;
}

}  // namespace

std::string configModuleName(std::string_view ns) {
  return "GI." + configComponent(ns) + ".Config";
}

std::filesystem::path configModulePath(const std::optional<std::filesystem::path>& outputDir,
                                       std::string_view ns) {
  std::filesystem::path file = outputDir ? *outputDir / "GI" : std::filesystem::path("GI");
  return file / configComponent(ns) / "Config.hs";
}

std::string quotedList(const std::vector<std::string>& items) {
  std::string out = " [ ";
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The blank before the comma keeps the continuation line indented, so Haskell's layout rule
    // does not start a new declaration there. With no items the result is " [ ]".
    if (i > 0) out += "\n , ";
    appendQuoted(out, items[i]);
  }
  out += "]";
  return out;
}

std::string configModuleText(std::string_view ns,
                             const std::optional<TaggedOverride>& overridesFile,
                             const std::vector<std::string>& modules) {
  const std::string name = configModuleName(ns);
  std::vector<std::string> all;
  all.reserve(modules.size() + 1);
  all.push_back(name);
  all.insert(all.end(), modules.begin(), modules.end());
  const std::vector<std::string> ovLines =
      overridesFile ? textLines(overridesFile->overrideText) : std::vector<std::string>{};

  std::string out;
  out += "{-# LANGUAGE OverloadedStrings #-}\n";
  out += "-- | Build time configuration used during code generation.\n";
  out += "module " + name + " ( overrides, modules ) where\n";
  out += "\n";
  out += "import qualified Data.Text as T\n";
  out += "import Data.Text (Text)\n";
  out += "\n";
  out += "-- | Overrides used when generating these bindings.\n";
  out += "overrides :: Text\n";
  // T.unlines ends each line with a line feed, so a text without a final one gains it; no
  // overrides file gives an empty list and so an empty text.
  out += "overrides = T.unlines\n";
  out += quotedList(ovLines) + "\n";
  out += "\n";
  out += "-- | Modules in this package\n";
  out += "modules :: [Text]\n";
  out += "modules = " + quotedList(all) + "\n";
  return out;
}

void writeConfigModule(const std::optional<std::filesystem::path>& outputDir, std::string_view ns,
                       const std::optional<TaggedOverride>& overridesFile,
                       const std::vector<std::string>& modules) {
  // Built first, so that a namespace failing the check ends the run before the output tree is
  // made.
  const std::string text = configModuleText(ns, overridesFile, modules);
  OutputTree(outputDir).write("GI/" + configComponent(ns) + "/Config.hs", text);
}

}  // namespace corvane
