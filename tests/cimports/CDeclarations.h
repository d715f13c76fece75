// The C declarations of a translation unit, read with libclang: functions,
// typedefs of function pointers and the function-pointer fields of
// structures, each reduced to the machine classes of its parameters and
// result (typedefs resolved, enumerations as their integer type, `bool`
// one byte); and the layout of structures and unions: their sizes and
// where their fields are.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Signature.h"

namespace cimports {

// A field of a structure or union as the compiler lays it out.
struct CField {
  long long bitOffset = 0;  // from the start of the record
  bool isBitField = false;
  int bitWidth = 0;        // bit fields
  long long typeSize = 0;  // bytes of the field's type: of a bit field, its declared type
  MachineClass type;       // the field's type
};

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

  // The size in bytes of the structure or union `cType` names (a typedef
  // or a tag); none when the headers do not define it.
  std::optional<long long> recordSize(const std::string& cType) const;
  // A field of that structure or union, by its name; none when it has no
  // such field.
  std::optional<CField> recordField(const std::string& cType, const std::string& field) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cimports
