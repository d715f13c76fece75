#include "codegen/ModuleTree.h"

#include <iostream>
#include <set>

#include "base/Files.h"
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

// The state of one write of a tree: the module table, the output tree,
// and one text buffer for every file.
struct TreeWriter {
  bool verbose;
  OutputTree& out;
  const ModuleTable& table;
  TextBuffer text;
  std::string file;

  // Writes `m` after its submodules; adds the names in listing order.
  void writeModule(const ModuleInfo& m, std::vector<std::string>& names) {
    const std::size_t at = names.size();
    names.push_back(dottedModuleName(m.modulePath));
    for (const auto& [key, sub] : m.submodules) writeModule(sub, names);
    file = moduleFileName(m.modulePath);
    if (verbose) std::cout << names[at] << " -> " << out.path(file) << '\n' << std::flush;
    text.clear();
    appendModuleFileText(text, m, table);
    out.write(file, text.view());
    if (!m.bootCode.empty()) {
      file += "-boot";
      text.clear();
      appendBootFileText(text, m);
      out.write(file, text.view());
    }
  }
};

}  // namespace

std::vector<std::string> listModuleTree(const ModuleInfo& m) {
  std::vector<std::string> out;
  listInto(m, out);
  return out;
}

std::string moduleFileName(const ModulePath& path) {
  // The writer checks the components first: each is a valid module name
  // component, so one plain path element.
  std::string file = "GI";
  for (const auto& c : path.modulePathToList) {
    file += '/';
    file += c;
  }
  file += ".hs";
  return file;
}

std::vector<std::string> writeModuleTree(bool verbose,
                                         const std::optional<std::filesystem::path>& outputDir,
                                         const ModuleInfo& root) {
  std::set<const ModulePath*, PathLess> seen;
  checkModulePaths(root, seen);
  const ModuleTable table = buildModuleTable(root);
  OutputTree out(outputDir);
  TreeWriter writer{verbose, out, table, {}, {}};
  std::vector<std::string> names;
  writer.writeModule(root, names);
  return names;
}

}  // namespace corvane
