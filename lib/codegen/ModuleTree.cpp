#include "codegen/ModuleTree.h"

#include <iostream>
#include <set>
#include <system_error>
#include <unordered_set>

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
// The paths are compared where they stand in the tree, not copied.
struct PathLess {
  bool operator()(const ModulePath* a, const ModulePath* b) const { return *a < *b; }
};
void checkModulePaths(const ModuleInfo& m, std::set<const ModulePath*, PathLess>& seen) {
  if (auto bad = invalidModuleComponent(m.modulePath)) {
    fatalError("Cannot write the module “" + dottedModuleName(m.modulePath) + "”: “" + *bad +
               "” is not a valid module name component");
  }
  if (!seen.insert(&m.modulePath).second) {
    fatalError("Cannot write the module “" + dottedModuleName(m.modulePath) +
               "”: two modules of the tree have that name");
  }
  for (const auto& [key, sub] : m.submodules) checkModulePaths(sub, seen);
}

// The state of one write of a tree: the module table, the directory of the
// "GI" component, the directories made so far (many modules share one), and
// one text buffer for every file.
struct TreeWriter {
  bool verbose;
  const std::optional<std::filesystem::path>& outputDir;
  const ModuleTable& table;
  std::string base;
  std::unordered_set<std::string> madeDirectories;
  TextBuffer text;

  void createDirectories(const std::string& dir) {
    if (dir.empty() || madeDirectories.contains(dir)) return;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) fatalError(dir + ": createDirectory: " + ec.message());
    madeDirectories.insert(dir);
  }

  // Writes `m` after its submodules; adds the names in listing order.
  void writeModule(const ModuleInfo& m, std::vector<std::string>& names) {
    const std::size_t at = names.size();
    names.push_back(dottedModuleName(m.modulePath));
    for (const auto& [key, sub] : m.submodules) writeModule(sub, names);
    // The name `moduleFilePath` gives, joined as text: the components are
    // valid module name components, so each is one plain path element.
    const auto& components = m.modulePath.modulePathToList;
    std::string file;
    std::string dir;
    if (components.empty()) {
      const std::filesystem::path path = moduleFilePath(outputDir, m.modulePath);
      file = path.native();
      dir = path.parent_path().native();
    } else {
      file = base;
      for (const auto& c : components) {
        file += '/';
        file += c;
      }
      dir = file.substr(0, file.size() - components.back().size() - 1);
      file += ".hs";
    }
    if (verbose) std::cout << names[at] << " -> " << file << '\n' << std::flush;
    createDirectories(dir);
    text.clear();
    appendModuleFileText(text, m, table);
    writeFileText(file, text.view());
    if (!m.bootCode.empty()) {
      file += "-boot";
      text.clear();
      appendBootFileText(text, m);
      writeFileText(file, text.view());
    }
  }
};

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
  std::set<const ModulePath*, PathLess> seen;
  checkModulePaths(root, seen);
  const ModuleTable table = buildModuleTable(root);
  const std::filesystem::path base = outputDir ? *outputDir / "GI" : std::filesystem::path("GI");
  TreeWriter writer{verbose, outputDir, table, base.native(), {}, {}};
  std::vector<std::string> names;
  writer.writeModule(root, names);
  return names;
}

}  // namespace corvane
