// Writes the module trees that the generation fuzz target makes of GIR
// documents (tests/fuzz/GenerationHarness.h: no typelib, made-up typelib
// facts, the GObject fixture loaded beside), so that the corpus test can
// check their meaning as it checks the installed corpus's
// (tests/e2e/corpus.sh).
//
// Usage: fuzz-generation-trees OUT GIR...
//
// OUT is a new folder. The GObject fixture's tree, which the documents'
// modules import from, goes once into OUT/gobject-fixture/GObject/. For each
// document, below OUT/<file name without ".gir">/: a folder named by its
// namespace holding its module and boot files at their module paths with
// its configuration module, and "includes", a line per namespace (the
// document's and GObject) with the namespaces it includes. A document whose
// namespace is GObject stands in for the fixture. Prints a line per tree:
// its name, the namespace and the number of files written; or the
// document's name and "rejected" with the reason, for a document the
// generation rejects as the fuzz target does (it writes nothing). Exits
// non-zero only when a document cannot be read or a file cannot be
// written.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/Util.h"
#include "codegen/ModuleFile.h"
#include "codegen/ModulePath.h"
#include "codegen/ModuleTree.h"
#include "fuzz/GenerationHarness.h"
#include "setup/ConfigModule.h"

namespace {

namespace fs = std::filesystem;
using namespace corvane;

struct TreeFile {
  fs::path path;  // relative to the namespace's folder
  std::string text;
};

// The files of a namespace's tree with its configuration module, as the
// command writes them. A module path that cannot name a module is
// rejected, as the writer rejects it.
std::vector<TreeFile> treeFiles(const std::string& ns, const ModuleInfo& tree) {
  std::vector<TreeFile> out;
  const ModuleTable table = buildModuleTable(tree);
  for (const auto& [path, module] : table) {
    if (auto bad = invalidModuleComponent(path)) fatalError("not a module name: " + *bad);
    fs::path file = "GI";
    for (const std::string& c : path.modulePathToList) file /= c;
    out.push_back({fs::path(file).concat(".hs"), moduleFileText(*module, table)});
    if (!module->bootCode.empty())
      out.push_back({fs::path(file).concat(".hs-boot"), bootFileText(*module)});
  }
  out.push_back({configModulePath(std::nullopt, ns),
                 configModuleText(ns, std::nullopt, listModuleTree(tree))});
  return out;
}

std::size_t writeFiles(const fs::path& dir, const std::vector<TreeFile>& files) {
  for (const TreeFile& f : files) {
    fs::create_directories((dir / f.path).parent_path());
    utf8WriteFile(dir / f.path, f.text);
  }
  return files.size();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: fuzz-generation-trees OUT GIR...\n";
    return 2;
  }
  const fs::path out = argv[1];
  try {
    const std::size_t fixture = writeFiles(out / "gobject-fixture" / "GObject",
                                           treeFiles("GObject", fuzz::gobjectFixtureTree()));
    std::cout << "gobject-fixture GObject " << fixture << "\n";
    for (int i = 2; i < argc; ++i) {
      const fs::path input = argv[i];
      const std::string name = input.stem().string();
      const std::string bytes = readFileBytes(input);
      std::string ns;
      std::vector<TreeFile> files;
      try {
        fuzz::GeneratedNamespace generated = fuzz::generateDocumentTree(bytes);
        ns = generated.ns;
        files = treeFiles(ns, generated.tree);
      } catch (const FatalError& e) {
        std::cout << name << " rejected: " << e.what() << "\n";
        continue;
      }
      const fs::path dir = out / name;
      if (fs::exists(dir)) fatalError("two inputs are named " + quoteText(name));
      const std::size_t written = writeFiles(dir / ns, files);
      utf8WriteFile(dir / "includes", ns == "GObject" ? "GObject\n" : ns + " GObject\nGObject\n");
      std::cout << name << " " << ns << " " << written << "\n";
    }
  } catch (const FatalError& e) {
    std::cerr << "fuzz-generation-trees: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
