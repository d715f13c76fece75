// The text of a generated module file and of its boot file: pragmas, the
// header comment with the package fields, the overloading switch, the module
// clause with its export list, the standard imports, the imports of other
// generated modules and the rendered code. The pieces are in
// `codegen/ModuleFileParts.h`.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/TextBuffer.h"
#include "codegen/ModuleInfo.h"
#include "codegen/ModulePath.h"

namespace corvane {

// The numbered imports of a module tree, defined with the import section.
struct ImportGraph;

// Every module of a tree by its path, built once per write of the tree.
class ModuleTable {
 public:
  using Map = std::map<ModulePath, const ModuleInfo*>;
  using const_iterator = Map::const_iterator;

  ModuleTable(ModuleTable&&) noexcept;
  ModuleTable& operator=(ModuleTable&&) noexcept;
  ~ModuleTable();

  const_iterator begin() const { return modules_.begin(); }
  const_iterator end() const { return modules_.end(); }
  const_iterator find(const ModulePath& p) const { return modules_.find(p); }
  std::size_t size() const { return modules_.size(); }
  const ImportGraph& imports() const { return *graph_; }

 private:
  ModuleTable();
  friend ModuleTable buildModuleTable(const ModuleInfo& root);
  Map modules_;
  std::unique_ptr<const ImportGraph> graph_;
};
ModuleTable buildModuleTable(const ModuleInfo& root);

// The module file of `m`, a module of the tree of `table`, appended to
// `out`: a writer renders every module into one buffer, which then only
// grows for the largest module.
void appendModuleFileText(TextBuffer& out, const ModuleInfo& m, const ModuleTable& table);
std::string moduleFileText(const ModuleInfo& m, const ModuleTable& table);
// The boot file; only meaningful when `m.bootCode` is not empty.
void appendBootFileText(TextBuffer& out, const ModuleInfo& m);
std::string bootFileText(const ModuleInfo& m);

}  // namespace corvane
