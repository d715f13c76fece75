// The names and types the reading of a translation unit asks Clang for:
// the file and line of a location (its place in the package), the key
// of a function, the "Record.field" of a field, and whether a value of a
// type can hold a pointer.
#pragma once

#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>
#include <clang/Basic/SourceManager.h>

#include <string>
#include <unordered_map>

#include "PackagePaths.h"

namespace corvane::ckeeps {

using namespace clang;

class Names {
 public:
  Names(ASTContext& context, const PackageRoots& roots) : context_(context), roots_(roots) {}

  std::string fileOf(SourceLocation loc) {
    const SourceManager& sm = context_.getSourceManager();
    const FileID id = sm.getFileID(sm.getExpansionLoc(loc));
    auto it = files_.find(id.getHashValue());
    if (it != files_.end()) return it->second;
    std::string name;
    if (const FileEntry* entry = sm.getFileEntryForID(id)) {
      name = entry->tryGetRealPathName().str();
      if (name.empty()) name = entry->getName().str();
    }
    name = packagePath(roots_, name);
    files_.emplace(id.getHashValue(), name);
    return name;
  }

  unsigned lineOf(SourceLocation loc) {
    return context_.getSourceManager().getExpansionLineNumber(loc);
  }

  std::string keyOf(const FunctionDecl* fd) {
    const FunctionDecl* def = fd->getDefinition();
    if (def == nullptr) def = fd;
    if (def->isExternallyVisible()) return def->getNameAsString();
    return fileOf(def->getLocation()) + "::" + def->getNameAsString();
  }

  // A global function pointer variable, as a field of its own.
  std::string globalKey(const VarDecl* vd) {
    if (vd->isExternallyVisible()) return "(global)." + vd->getNameAsString();
    return "(global)." + fileOf(vd->getLocation()) + "::" + vd->getNameAsString();
  }

  static std::string recordName(const RecordDecl* rd) {
    if (!rd->getName().empty()) return rd->getNameAsString();
    if (const TypedefNameDecl* td = rd->getTypedefNameForAnonDecl()) return td->getNameAsString();
    return "(anonymous)";
  }

  static std::string fieldKey(const FieldDecl* fd) {
    return recordName(fd->getParent()) + "." + fd->getNameAsString();
  }

  // Whether a value of this type can be, or hold, a pointer.
  bool carries(QualType type) {
    const Type* t = type.getCanonicalType().getTypePtr();
    if (t->isPointerType() || t->isBlockPointerType()) return true;
    if (const auto* array = dyn_cast<ArrayType>(t)) return carries(array->getElementType());
    if (const auto* record = t->getAs<RecordType>()) {
      const RecordDecl* rd = record->getDecl()->getDefinition();
      if (rd == nullptr) return true;
      auto it = recordCarries_.find(rd);
      if (it != recordCarries_.end()) return it->second;
      recordCarries_[rd] = false;  // a record within itself holds it through a pointer
      bool any = false;
      for (const FieldDecl* f : rd->fields()) any = any || carries(f->getType());
      recordCarries_[rd] = any;
      return any;
    }
    return false;
  }

  ASTContext& context() { return context_; }

 private:
  ASTContext& context_;
  PackageRoots roots_;
  std::unordered_map<unsigned, std::string> files_;
  std::unordered_map<const RecordDecl*, bool> recordCarries_;
};

}  // namespace corvane::ckeeps
