#include "codegen/ModuleTree.h"

#include <iostream>
#include <set>
#include <system_error>

#include "base/Util.h"
#include "codegen/ModuleFile.h"

namespace corvane {

namespace {

void listInto(const ModuleInfo& m, std::vector<std::string>& out) {
  out.push_back(dottedModuleName(m.modulePath));
  for (const auto& [key, sub] : m.submodules) listInto(sub, out);
}

// Every module must have a path of its own made of valid components:
// otherwise a file would be written twice or outside the output directory.
void checkModulePaths(const ModuleInfo& m, std::set<ModulePath>& seen) {
  if (auto bad = invalidModuleComponent(m.modulePath)) {
    fatalError("Cannot write the module “" + dottedModuleName(m.modulePath) + "”: “" + *bad +
               "” is not a valid module name component");
  }
  if (!seen.insert(m.modulePath).second) {
    fatalError("Cannot write the module “" + dottedModuleName(m.modulePath) +
               "”: two modules of the tree have that name");
  }
  for (const auto& [key, sub] : m.submodules) checkModulePaths(sub, seen);
}

void createDirectories(const std::filesystem::path& dir) {
  if (dir.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) fatalError(dir.string() + ": createDirectory: " + ec.message());
}

// Writes `m` after its submodules; gives the names in listing order.
std::vector<std::string> writeModule(bool verbose,
                                     const std::optional<std::filesystem::path>& outputDir,
                                     const ModuleInfo& m, const ModuleTable& table) {
  std::vector<std::string> names{dottedModuleName(m.modulePath)};
  for (const auto& [key, sub] : m.submodules) {
    auto subNames = writeModule(verbose, outputDir, sub, table);
    names.insert(names.end(), std::make_move_iterator(subNames.begin()),
                 std::make_move_iterator(subNames.end()));
  }
  const std::filesystem::path file = moduleFilePath(outputDir, m.modulePath);
  if (verbose) std::cout << names.front() << " -> " << file.string() << '\n' << std::flush;
  createDirectories(file.parent_path());
  utf8WriteFile(file, moduleFileText(m, table));
  if (!m.bootCode.empty()) {
    std::filesystem::path boot = file;
    boot.replace_extension(".hs-boot");
    utf8WriteFile(boot, bootFileText(m));
  }
  return names;
}

}  // namespace

std::vector<std::string> listModuleTree(const ModuleInfo& m) {
  std::vector<std::string> out;
  listInto(m, out);
  return out;
}

std::filesystem::path moduleFilePath(const std::optional<std::filesystem::path>& outputDir,
                                     const ModulePath& path) {
  std::filesystem::path file = outputDir ? *outputDir / "GI" : std::filesystem::path("GI");
  for (const auto& c : path.modulePathToList) file /= c;
  file += ".hs";
  return file;
}

std::vector<std::string> writeModuleTree(bool verbose,
                                         const std::optional<std::filesystem::path>& outputDir,
                                         const ModuleInfo& root) {
  std::set<ModulePath> seen;
  checkModulePaths(root, seen);
  const ModuleTable table = buildModuleTable(root);
  return writeModule(verbose, outputDir, root, table);
}

}  // namespace corvane
