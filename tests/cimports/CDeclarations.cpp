/*
 * Parses C source held in memory with libclang and answers questions about its functions, callback
 * types and record layouts. The constructor parses once and indexes the top-level declarations by
 * name; the query methods then look up a cursor, resolve its type to canonical form and reduce it
 * to a MachineClass. Stored cursors point into the translation unit, so they live only until the
 * destructor disposes it. After a failed parse the indexes are empty and the queries return
 * nothing.
 */
#include "CDeclarations.h"

#include <clang-c/Index.h>

#include <unordered_map>

namespace cimports {

namespace {

// Takes over the CXString: the text is copied before disposal, because the C pointer dies with it.
// A string passed here must not be used or disposed again. A null pointer gives an empty string.
std::string take(CXString s) {
  const char* c = clang_getCString(s);
  std::string out = c == nullptr ? "" : c;
  clang_disposeString(s);
  return out;
}

// Pointer levels a pointed-to type adds: its own if it is a pointer, none
// for anything else (a function, an array, a record, a scalar).
int pointerLevels(CXType pointee) {
  // Typedefs are resolved at each level, so a pointer hidden behind a name still counts: with
  // typedef char *S, the pointee S adds one level.
  CXType t = clang_getCanonicalType(pointee);
  if (t.kind == CXType_Pointer || t.kind == CXType_BlockPointer)
    return 1 + pointerLevels(clang_getPointeeType(t));
  return 0;
}

void setInteger(MachineClass& c, int bits, Sign sign) {
  c.kind = Kind::Integer;
  c.bits = bits;
  c.sign = sign;
}

// Expects a canonical type, as a typedef would fall through to the default case. The incoming c
// carries the spelling, which stays untouched while the kind and its details are filled in.
MachineClass classifyCanonical(CXType t, MachineClass c) {
  switch (t.kind) {
    case CXType_Void:
      c.kind = Kind::Void;
      break;
    // Plain char arrives as Char_U or Char_S depending on the target's signedness, so its sign
    // here follows the parse arguments.
    case CXType_Bool:
    case CXType_Char_U:
    case CXType_UChar:
      setInteger(c, 8, Sign::Unsigned);
      break;
    case CXType_Char_S:
    case CXType_SChar:
      setInteger(c, 8, Sign::Signed);
      break;
    case CXType_Short:
      setInteger(c, 16, Sign::Signed);
      break;
    case CXType_UShort:
    case CXType_Char16:
      setInteger(c, 16, Sign::Unsigned);
      break;
    case CXType_Int:
    case CXType_WChar:
      setInteger(c, 32, Sign::Signed);
      break;
    case CXType_UInt:
    case CXType_Char32:
      setInteger(c, 32, Sign::Unsigned);
      break;
    // The width of long differs between targets, 8 bytes on 64-bit Linux but 4 on 64-bit Windows,
    // so it is asked of libclang and turned into bits.
    case CXType_Long:
    case CXType_LongLong:
      setInteger(c, static_cast<int>(clang_Type_getSizeOf(t) * 8), Sign::Signed);
      break;
    case CXType_ULong:
    case CXType_ULongLong:
      setInteger(c, static_cast<int>(clang_Type_getSizeOf(t) * 8), Sign::Unsigned);
      break;
    case CXType_Int128:
      setInteger(c, 128, Sign::Signed);
      break;
    case CXType_UInt128:
      setInteger(c, 128, Sign::Unsigned);
      break;
    case CXType_Float:
      c.kind = Kind::Float;
      break;
    case CXType_Double:
      c.kind = Kind::Double;
      break;
    case CXType_LongDouble:
      c.kind = Kind::LongDouble;
      break;
    // An enum is classed as its underlying integer type. Passing c along keeps the enum's own
    // spelling.
    case CXType_Enum:
      return classifyCanonical(
          clang_getCanonicalType(clang_getEnumDeclIntegerType(clang_getTypeDeclaration(t))), c);
    case CXType_Pointer:
    case CXType_BlockPointer: {
      c.kind = Kind::Pointer;
      // For void** the pointee void* adds one level, so depth is 2; the loop below then strips two
      // levels and arrives at void, which sets toVoid.
      c.depth = 1 + pointerLevels(clang_getPointeeType(t));
      CXType inner = t;
      for (int i = 0; i < c.depth; ++i) inner = clang_getCanonicalType(clang_getPointeeType(inner));
      c.toVoid = inner.kind == CXType_Void;
      // The innermost type is classified into a fresh value so that c stays a Pointer. Just
      // integer, float and double pointees are recorded, enums counting as integers; for others,
      // such as records, the pointee fields keep their defaults.
      MachineClass v = classifyCanonical(inner, MachineClass{});
      if (v.kind == Kind::Integer || v.kind == Kind::Float || v.kind == Kind::Double) {
        c.pointee = v.kind;
        c.pointeeBits = v.bits;
      }
      break;
    }
    case CXType_Record:
    case CXType_Vector:
    case CXType_ExtVector:
    case CXType_Complex:
      c.kind = Kind::ByValue;
      break;
    // Types not listed, such as functions and arrays, keep the kind that c came in with.
    default:
      break;
  }
  return c;
}

// The spelling is taken before typedefs are resolved, so a size_t parameter keeps that name
// although it is classed as the integer behind it.
MachineClass classifyC(CXType type) {
  MachineClass c;
  c.spelling = take(clang_getTypeSpelling(type));
  return classifyCanonical(clang_getCanonicalType(type), std::move(c));
}

// The parameter names a declaration spells (its ParmDecl children).
std::vector<std::string> parameterNames(CXCursor decl) {
  std::vector<std::string> names;
  // libclang takes a plain function pointer, so the lambda captures nothing and reaches the vector
  // through the data argument. Continuing without recursing leaves out the parameters of a
  // callback that is itself a parameter. An unnamed parameter adds an empty string, which keeps
  // the positions aligned.
  clang_visitChildren(
      decl,
      [](CXCursor c, CXCursor, CXClientData data) {
        if (clang_getCursorKind(c) == CXCursor_ParmDecl)
          static_cast<std::vector<std::string>*>(data)->push_back(take(clang_getCursorSpelling(c)));
        return CXChildVisit_Continue;
      },
      &names);
  return names;
}

// Returns nothing unless the type is a function once typedefs are resolved. The types come from fn
// itself; names merely label them.
std::optional<Signature> signatureOf(CXType fn, const std::vector<std::string>& names) {
  fn = clang_getCanonicalType(fn);
  if (fn.kind != CXType_FunctionProto && fn.kind != CXType_FunctionNoProto) return std::nullopt;
  Signature sig;
  sig.result = classifyC(clang_getResultType(fn));
  // A declaration with empty parentheses and no prototype says nothing about its parameters, so
  // the empty list must be read together with prototyped being false.
  if (fn.kind == CXType_FunctionNoProto) {
    sig.prototyped = false;
    return sig;
  }
  sig.variadic = clang_isFunctionTypeVariadic(fn) != 0;
  int n = clang_getNumArgTypes(fn);
  for (int i = 0; i < n; ++i) {
    // Names are used only when their count matches the parameters; otherwise they are left empty
    // so that none lands on the wrong parameter. A typedef of another function typedef has no
    // parameter children, for example, and yields types without names.
    std::string name = static_cast<size_t>(i) < names.size() && static_cast<int>(names.size()) == n
                           ? names[i]
                           : std::string();
    sig.params.push_back(Param{name, classifyC(clang_getArgType(fn, static_cast<unsigned>(i)))});
  }
  return sig;
}

// A function type, or the function a pointer type points at.
CXType functionOf(CXType t) {
  // Strips at most one pointer level. A pointer to a function pointer therefore stays a pointer,
  // and signatureOf turns it down.
  t = clang_getCanonicalType(t);
  if (t.kind == CXType_Pointer) t = clang_getCanonicalType(clang_getPointeeType(t));
  return t;
}

// The field of a structure or union type named `name`.
std::optional<CXCursor> fieldNamed(CXType record, const std::string& name) {
  // Holding the name by reference is enough, as the visit ends before this function returns.
  struct Search {
    const std::string& name;
    std::optional<CXCursor> found;
  } search{name, std::nullopt};
  clang_Type_visitFields(
      record,
      [](CXCursor c, CXClientData data) {
        auto* s = static_cast<Search*>(data);
        if (take(clang_getCursorSpelling(c)) != s->name) return CXVisit_Continue;
        s->found = c;
        return CXVisit_Break;
      },
      &search);
  return search.found;
}

}  // namespace

// Owns the libclang handles and the name indexes. The cursors in the maps are views into tu and
// must not be used after it is disposed.
struct CDeclarations::Impl {
  CXIndex index = nullptr;
  CXTranslationUnit tu = nullptr;
  std::unordered_map<std::string, CXCursor> functions;
  std::unordered_map<std::string, CXCursor> typedefs;
  // Structure and union definitions by their tags.
  std::unordered_map<std::string, CXCursor> records;

  // The record type a typedef or tag names; none when it names no
  // complete structure or union.
  std::optional<CXType> record(const std::string& name) const {
    CXType t{};
    // Typedefs are searched first, so a typedef wins over a tag of the same name. Tags are looked
    // up without the struct or union keyword.
    if (auto it = typedefs.find(name); it != typedefs.end()) {
      t = clang_getCanonicalType(clang_getTypedefDeclUnderlyingType(it->second));
    } else if (auto r = records.find(name); r != records.end()) {
      t = clang_getCanonicalType(clang_getCursorType(r->second));
    } else {
      return std::nullopt;
    }
    // libclang reports a size it cannot compute as a negative number, which is how a structure
    // that is declared but not defined is recognised.
    if (t.kind != CXType_Record || clang_Type_getSizeOf(t) < 0) return std::nullopt;
    return t;
  }
};

CDeclarations::CDeclarations(const std::string& fileName, const std::string& source,
                             const std::vector<std::string>& args, std::string& errors)
    : impl_(std::make_unique<Impl>()) {
  impl_->index = clang_createIndex(0, 0);
  std::vector<const char*> argv;
  // argv borrows the strings in args, which outlive the parse call.
  for (const std::string& a : args) argv.push_back(a.c_str());
  // The source is handed over as the content of fileName, so no such file need exist on disk. The
  // parse call has to use the same name for libclang to pick up this buffer.
  CXUnsavedFile unsaved{fileName.c_str(), source.c_str(),
                        static_cast<unsigned long>(source.size())};
  CXErrorCode code = clang_parseTranslationUnit2(impl_->index, fileName.c_str(), argv.data(),
                                                 static_cast<int>(argv.size()), &unsaved, 1,
                                                 CXTranslationUnit_SkipFunctionBodies, &impl_->tu);
  // Returning here leaves the maps empty; the index already exists and is still released by the
  // destructor.
  if (code != CXError_Success || impl_->tu == nullptr) {
    errors = "libclang could not parse the headers (error " + std::to_string(code) + ")\n";
    return;
  }
  // A parse can succeed and still carry errors. Those are appended to the caller's string while
  // warnings are dropped, and indexing goes on with whatever was declared.
  for (unsigned i = 0, n = clang_getNumDiagnostics(impl_->tu); i < n; ++i) {
    CXDiagnostic d = clang_getDiagnostic(impl_->tu, i);
    if (clang_getDiagnosticSeverity(d) >= CXDiagnostic_Error)
      errors += take(clang_formatDiagnostic(d, clang_defaultDiagnosticDisplayOptions())) + "\n";
    clang_disposeDiagnostic(d);
  }
  clang_visitChildren(
      clang_getTranslationUnitCursor(impl_->tu),
      [](CXCursor c, CXCursor, CXClientData data) {
        auto* self = static_cast<Impl*>(data);
        CXCursorKind kind = clang_getCursorKind(c);
        if (kind == CXCursor_FunctionDecl)
          self->functions.emplace(take(clang_getCursorSpelling(c)), c);
        else if (kind == CXCursor_TypedefDecl)
          self->typedefs.emplace(take(clang_getCursorSpelling(c)), c);
        else if ((kind == CXCursor_StructDecl || kind == CXCursor_UnionDecl) &&
                 clang_isCursorDefinition(c))
          self->records.emplace(take(clang_getCursorSpelling(c)), c);
        // Moving on without recursing keeps the indexes to top-level declarations. Since emplace
        // does not replace an existing entry, the first declaration of a name wins, and a repeated
        // prototype with other parameter names has no effect.
        return CXChildVisit_Continue;
      },
      impl_.get());
}

// The translation unit has to go before the index it was created in. Either may be null after a
// failed parse.
CDeclarations::~CDeclarations() {
  if (impl_->tu != nullptr) clang_disposeTranslationUnit(impl_->tu);
  if (impl_->index != nullptr) clang_disposeIndex(impl_->index);
}

std::optional<Signature> CDeclarations::function(const std::string& name) const {
  auto it = impl_->functions.find(name);
  if (it == impl_->functions.end()) return std::nullopt;
  std::vector<std::string> names;
  // A function cursor offers its arguments directly; typedefs and fields do not, which is why the
  // other two lookups go through parameterNames.
  for (int i = 0, n = clang_Cursor_getNumArguments(it->second); i < n; ++i)
    names.push_back(take(
        clang_getCursorSpelling(clang_Cursor_getArgument(it->second, static_cast<unsigned>(i)))));
  return signatureOf(clang_getCursorType(it->second), names);
}

// Accepts both a typedef of a function type and one of a pointer to it; a typedef of something
// else gives nothing.
std::optional<Signature> CDeclarations::functionTypedef(const std::string& name) const {
  auto it = impl_->typedefs.find(name);
  if (it == impl_->typedefs.end()) return std::nullopt;
  return signatureOf(functionOf(clang_getTypedefDeclUnderlyingType(it->second)),
                     parameterNames(it->second));
}

std::optional<Signature> CDeclarations::functionField(const std::string& recordType,
                                                      const std::string& field) const {
  // Looks among typedefs alone, so a bare structure tag finds nothing here, whereas recordSize and
  // recordField accept either.
  auto it = impl_->typedefs.find(recordType);
  if (it == impl_->typedefs.end()) return std::nullopt;
  CXType record = clang_getCanonicalType(clang_getTypedefDeclUnderlyingType(it->second));
  if (record.kind != CXType_Record) return std::nullopt;
  const std::optional<CXCursor> found = fieldNamed(record, field);
  if (!found) return std::nullopt;
  // A field declared through a callback typedef has its parameter types but no names, since the
  // names belong to the typedef's declaration.
  return signatureOf(functionOf(clang_getCursorType(*found)), parameterNames(*found));
}

std::optional<long long> CDeclarations::recordSize(const std::string& cType) const {
  const std::optional<CXType> t = impl_->record(cType);
  if (!t) return std::nullopt;
  // The size is in bytes and cannot be negative, because record() has turned such types away.
  return clang_Type_getSizeOf(*t);
}

std::optional<CField> CDeclarations::recordField(const std::string& cType,
                                                 const std::string& field) const {
  const std::optional<CXType> t = impl_->record(cType);
  if (!t) return std::nullopt;
  const std::optional<CXCursor> found = fieldNamed(*t, field);
  if (!found) return std::nullopt;
  CField f;
  // Offsets are in bits but typeSize is in bytes: the second of two 32-bit ints has bitOffset 32
  // and typeSize 4. For a bit-field, typeSize is that of the declared type, so an unsigned int
  // field of 3 bits has bitWidth 3 and typeSize 4.
  f.bitOffset = clang_Cursor_getOffsetOfField(*found);
  f.isBitField = clang_Cursor_isBitField(*found) != 0;
  if (f.isBitField) f.bitWidth = clang_getFieldDeclBitWidth(*found);
  f.typeSize = clang_Type_getSizeOf(clang_getCursorType(*found));
  f.type = classifyC(clang_getCursorType(*found));
  return f;
}

}  // namespace cimports
