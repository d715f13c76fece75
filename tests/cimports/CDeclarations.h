// The C declarations of a translation unit, read with libclang: functions,
// typedefs of function pointers and the function-pointer fields of
// structures, each reduced to the machine classes of its parameters and
// result (typedefs resolved, enumerations as their integer type, `bool`
// one byte).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Signature.h"

namespace cimports {

class CDeclarations {
 public:
  // Parses `source` as a C file named `fileName` with the compiler
  // arguments `args` (include paths, definitions). `errors` receives the
  // compiler's error messages, one a line; a non-empty text means the
  // declarations cannot be trusted.
  CDeclarations(const std::string& fileName, const std::string& source,
                const std::vector<std::string>& args, std::string& errors);
  ~CDeclarations();
  CDeclarations(const CDeclarations&) = delete;
  CDeclarations& operator=(const CDeclarations&) = delete;

  std::optional<Signature> function(const std::string& name) const;
  // A typedef of a function or of a pointer to one.
  std::optional<Signature> functionTypedef(const std::string& name) const;
  // The field `field` of the structure type `recordType` (a typedef's
  // name), when it holds a pointer to a function.
  std::optional<Signature> functionField(const std::string& recordType,
                                         const std::string& field) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cimports
