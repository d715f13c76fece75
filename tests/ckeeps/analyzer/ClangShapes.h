// Shapes of C code that the reading of a body tells apart by their syntax:
// the calls whose value a statement throws away, the variable a branch
// tests against zero, and the variable a call's argument reads.
#pragma once

#include <clang/AST/Expr.h>
#include <clang/AST/Stmt.h>

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

namespace corvane::ckeeps {

using namespace clang;

// Adds to `out` the calls whose value the statement `child` throws away:
// itself when it is a call (through parentheses and casts: `(void) f (x)`,
// GLib's `g_object_ref (x)`, a cast of the call), and the left sides of
// its commas.
inline void noteDiscardedCall(const Stmt* child, std::unordered_set<const Stmt*>& out) {
  const auto* e = dyn_cast_or_null<Expr>(child);
  if (e == nullptr) return;
  e = e->IgnoreParenCasts();
  while (const auto* comma = dyn_cast<BinaryOperator>(e)) {
    if (comma->getOpcode() != BO_Comma) break;
    if (const auto* left = dyn_cast<CallExpr>(comma->getLHS()->IgnoreParenCasts()))
      out.insert(left);
    e = comma->getRHS()->IgnoreParenCasts();
  }
  if (const auto* call = dyn_cast<CallExpr>(e)) out.insert(call);
}

// Adds to `out` the calls of `s` whose value is thrown away: a statement
// of its own, or the left side of a comma. (Each statement goes to the
// function above: a closure over `out`, inlined into this recursion, is a
// pointer g++ 12 believes may dangle.)
inline void noteDiscardedCalls(const Stmt* s, std::unordered_set<const Stmt*>& out) {
  if (s == nullptr) return;
  // A statement expression's last statement is its value.
  if (const auto* se = dyn_cast<StmtExpr>(s)) {
    const CompoundStmt* body = se->getSubStmt();
    for (const Stmt* child : body->body())
      if (child != body->body_back()) noteDiscardedCall(child, out);
    for (const Stmt* child : body->children()) noteDiscardedCalls(child, out);
    return;
  }
  if (const auto* block = dyn_cast<CompoundStmt>(s)) {
    for (const Stmt* child : block->body()) noteDiscardedCall(child, out);
  } else if (const auto* i = dyn_cast<IfStmt>(s)) {
    noteDiscardedCall(i->getThen(), out);
    noteDiscardedCall(i->getElse(), out);
  } else if (const auto* f = dyn_cast<ForStmt>(s)) {
    noteDiscardedCall(f->getInit(), out);
    noteDiscardedCall(f->getInc(), out);
    noteDiscardedCall(f->getBody(), out);
  } else if (const auto* w = dyn_cast<WhileStmt>(s)) {
    noteDiscardedCall(w->getBody(), out);
  } else if (const auto* d = dyn_cast<DoStmt>(s)) {
    noteDiscardedCall(d->getBody(), out);
  } else if (const auto* l = dyn_cast<LabelStmt>(s)) {
    noteDiscardedCall(l->getSubStmt(), out);
  } else if (const auto* c = dyn_cast<SwitchCase>(s)) {
    noteDiscardedCall(c->getSubStmt(), out);
  }
  for (const Stmt* child : s->children()) noteDiscardedCalls(child, out);
}

// Adds to `out` the local variables (and parameters) whose address `s`
// takes (`&end`), which what is written through it changes unseen: each
// once, in the order of the text, since the reading numbers them in that
// order (an order of their addresses would differ from run to run).
inline void noteAddressTaken(const Stmt* s, std::vector<const VarDecl*>& out) {
  if (s == nullptr) return;
  if (const auto* u = dyn_cast<UnaryOperator>(s); u != nullptr && u->getOpcode() == UO_AddrOf)
    if (const auto* ref = dyn_cast<DeclRefExpr>(u->getSubExpr()->IgnoreParens()))
      if (const auto* vd = dyn_cast<VarDecl>(ref->getDecl());
          vd != nullptr && vd->hasLocalStorage() &&
          std::find(out.begin(), out.end(), vd) == out.end())
        out.push_back(vd);
  for (const Stmt* child : s->children()) noteAddressTaken(child, out);
}

// The local variable (or parameter) an expression reads, through
// parentheses, casts and GLib's checked cast of an instance
// (`G_OBJECT (x)`: a call of g_type_check_instance_cast on x).
inline const VarDecl* readVariable(const Expr* e) {
  for (;;) {
    e = e->IgnoreParenCasts();
    const auto* call = dyn_cast<CallExpr>(e);
    if (call == nullptr) break;
    const FunctionDecl* fd = call->getDirectCallee();
    if (fd == nullptr || fd->getName() != "g_type_check_instance_cast" || call->getNumArgs() < 1)
      return nullptr;
    e = call->getArg(0);
  }
  if (const auto* ref = dyn_cast<DeclRefExpr>(e))
    if (const auto* vd = dyn_cast<VarDecl>(ref->getDecl()); vd != nullptr && vd->hasLocalStorage())
      return vd;
  return nullptr;
}

// A test of whether a variable of pointer or integer type is zero: the
// variable, and whether it is zero when the test is true.
struct ZeroTest {
  const VarDecl* var = nullptr;
  bool zeroWhenTrue = false;
};

inline std::optional<ZeroTest> zeroTest(const Expr* cond, ASTContext& context) {
  bool negated = false;  // `!` and `==` turn the test of being non-zero around
  cond = cond->IgnoreParenImpCasts();
  while (const auto* u = dyn_cast<UnaryOperator>(cond)) {
    if (u->getOpcode() != UO_LNot) break;
    negated = !negated;
    cond = u->getSubExpr()->IgnoreParenImpCasts();
  }
  const auto isZero = [&](const Expr* e) {
    return e->isNullPointerConstant(context, Expr::NPC_ValueDependentIsNotNull) !=
           Expr::NPCK_NotNull;
  };
  if (const auto* b = dyn_cast<BinaryOperator>(cond); b != nullptr && b->isEqualityOp()) {
    const Expr* other = isZero(b->getRHS())   ? b->getLHS()
                        : isZero(b->getLHS()) ? b->getRHS()
                                              : nullptr;
    if (other == nullptr) return std::nullopt;
    if (b->getOpcode() == BO_EQ) negated = !negated;
    cond = other->IgnoreParenImpCasts();
  }
  const auto* ref = dyn_cast<DeclRefExpr>(cond);
  if (ref == nullptr) return std::nullopt;
  const auto* vd = dyn_cast<VarDecl>(ref->getDecl());
  if (vd == nullptr || !vd->hasLocalStorage()) return std::nullopt;
  const QualType t = vd->getType();
  if (!t->isPointerType() && !t->isIntegralOrEnumerationType()) return std::nullopt;
  return ZeroTest{vd, negated};
}

}  // namespace corvane::ckeeps
