// The builder of one function's instructions, which Extract.cpp runs on
// every function body it reads. Its source is split by what it reads: the
// control flow graph's blocks, branches and statements (Extract.cpp), and
// the expressions they evaluate (ExtractExpressions.cpp).
#pragma once

#include <clang/AST/Decl.h>
#include <clang/AST/Expr.h>
#include <clang/Analysis/CFG.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ClangNames.h"
#include "Ir.h"

namespace corvane::ckeeps::extract {

using clang::AtomicExpr;
using clang::BinaryOperator;
using clang::BinaryOperatorKind;
using clang::CallExpr;
using clang::CastExpr;
using clang::CFGBlock;
using clang::DeclRefExpr;
using clang::Expr;
using clang::FunctionDecl;
using clang::QualType;
using clang::Stmt;
using clang::UnaryOperator;
using clang::VarDecl;

inline const Expr* strip(const Expr* e) {
  return e->IgnoreParens();
}

// A field a function can be stored in: a function pointer, or a `gpointer`
// that one is cast to (`GHook.func`).
inline bool holdsFunction(QualType type) {
  return type->isFunctionPointerType() ||
         (type->isPointerType() && type->getPointeeType()->isVoidType());
}

class FunctionBuilder {
 public:
  FunctionBuilder(Names& names, Program& program, std::unordered_map<std::string, int>& fieldIds,
                  const FunctionDecl* fd)
      : names_(names), program_(program), fieldIds_(fieldIds), fd_(fd) {}

  bool build(FunctionIr& ir);

 private:
  static const Stmt* key(const Stmt* s);
  int varOf(const VarDecl* vd);
  int push(Instr instr, const Stmt* s);
  int simple(Op op, const Stmt* s, std::vector<std::int32_t> args = {});
  int calleeIndex(const std::string& key);
  void buildBlock(const CFGBlock& block);

  // Marks the integer parameters a condition tests; whether there is one.
  bool noteParamsIn(const Stmt* s);

  // A test of what a call returns is about the call, not the flag.
  static bool callsFunction(const Stmt* s);

  std::string sourceText(const Expr* e);
  void branch(const CFGBlock& block, Block& out);

  // The side of a branch on which the variable it tests is zero.
  void noteZeroTest(const Expr* cond, Block& out);

  int tempIn(const Expr* e);
  void statement(const Stmt* s);

  // The temporary of an expression in the current block: its own if the
  // block evaluated it, a read of its variable if another block did, or
  // its instructions now.
  int operand(const Expr* e);

  int constant(std::int64_t value, const Stmt* s);
  std::optional<std::int64_t> integerConstant(const Expr* e);
  int expression(const Expr* e);
  int declRef(const DeclRefExpr* ref);
  const VarDecl* localVar(const Expr* e);
  int castExpr(const CastExpr* cast);

  // `v = op (v)`, the value of v before or after.
  int update(const VarDecl* vd, std::vector<std::int32_t> extra, const Stmt* s, bool valueBefore);

  int unary(const UnaryOperator* u);
  static std::int64_t binaryCode(BinaryOperatorKind k);
  int binary(const BinaryOperator* b);
  int atomicExpr(const AtomicExpr* atomic);
  int callExpr(const CallExpr* call);

  // The values of the properties `g_object_new (type, "name", value, ...,
  // NULL)` and `g_object_set (object, ...)` set go to the object's class
  // through a va_list that the reading cannot follow: a pointer that is no
  // string (a string property is copied), no structure (a boxed value is
  // copied, an object referenced) counts as stored in the object.
  void propertyValues(const CallExpr* call, const std::vector<std::int32_t>& args, int object);

  // `g_object_ref (v);` whose value is thrown away: the reference is the
  // variable's from here on.
  void referenced(const CallExpr* call);

  // memcpy (dst, src, n) copies the pointers src's memory holds, when its
  // type can hold any: a string's bytes hold none.
  void copyBytes(const CallExpr* call, const std::vector<std::int32_t>& args);

  Names& names_;
  Program& program_;
  std::unordered_map<std::string, int>& fieldIds_;
  const FunctionDecl* fd_;
  FunctionIr* ir_ = nullptr;
  std::unordered_map<const VarDecl*, int> vars_;
  int nextVar_ = 0;
  std::unordered_map<const Stmt*, unsigned> blockOf_;
  std::unordered_map<const Stmt*, int> temps_;  // of the current block
  std::unordered_map<const Stmt*, int> crossVars_;

  std::unordered_multimap<const Stmt*, int> emittedAt_;
  std::unordered_map<std::string, int> callees_;
  std::unordered_set<const Stmt*> discarded_;  // calls whose value is thrown away
  unsigned current_ = 0;

  const Stmt* element_ = nullptr;
};

}  // namespace corvane::ckeeps::extract
