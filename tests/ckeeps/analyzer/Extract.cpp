// Clang's syntax tree and control flow graph of each function into the
// instructions of Ir.h. Every expression the graph evaluates becomes one
// instruction; a glvalue's instruction gives its address, a prvalue's its
// value, so that `p->f = v` is a store through the address `p->f` (which is
// inside p's block) and `x = p->f` a load from it.
#include "Extract.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Expr.h>
#include <clang/AST/RecursiveASTVisitor.h>
#include <clang/Analysis/CFG.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Lex/Lexer.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "Boxed.h"
#include "ClangNames.h"
#include "ClangShapes.h"
#include "Solver.h"

namespace corvane::ckeeps {
namespace {

using namespace clang;

int fieldIndex(Program& program, std::unordered_map<std::string, int>& ids,
               const std::string& key) {
  auto [it, inserted] = ids.emplace(key, static_cast<int>(program.fields.size()));
  if (inserted) program.fields.push_back(key);
  return it->second;
}

const Expr* strip(const Expr* e) {
  return e->IgnoreParens();
}

// A field a function can be stored in: a function pointer, or a `gpointer`
// that one is cast to (`GHook.func`).
bool holdsFunction(QualType type) {
  return type->isFunctionPointerType() ||
         (type->isPointerType() && type->getPointeeType()->isVoidType());
}

// The builtin calls that are operators to the analysis.
bool isMemCopy(llvm::StringRef name) {
  return name == "memcpy" || name == "memmove" || name == "mempcpy" || name == "g_memmove";
}

class FunctionBuilder {
 public:
  FunctionBuilder(Names& names, Program& program, std::unordered_map<std::string, int>& fieldIds,
                  const FunctionDecl* fd)
      : names_(names), program_(program), fieldIds_(fieldIds), fd_(fd) {}

  bool build(FunctionIr& ir) {
    CFG::BuildOptions options;
    options.setAllAlwaysAdd();
    std::unique_ptr<CFG> cfg = CFG::buildCFG(fd_, fd_->getBody(), &names_.context(), options);
    if (!cfg) return false;
    ir_ = &ir;
    ir.key = names_.keyOf(fd_);
    ir.name = fd_->getNameAsString();
    ir.file = names_.fileOf(fd_->getLocation());
    ir.line = names_.lineOf(fd_->getLocation());
    ir.variadic = fd_->isVariadic();
    for (const ParmVarDecl* p : fd_->parameters()) {
      varOf(p);
      ir.paramNames.push_back(p->getNameAsString());
      ir.paramIsPointer.push_back(names_.carries(p->getType()));
      ir.paramIsErrorOut.push_back(p->getType().getAsString() == "GError **");
    }
    ir.paramInCondition.assign(ir.paramNames.size(), false);
    noteDiscardedCalls(fd_->getBody(), discarded_);
    std::vector<const VarDecl*> addressTaken;
    noteAddressTaken(fd_->getBody(), addressTaken);
    for (const VarDecl* vd : addressTaken) ir.addressTaken.push_back(varOf(vd));
    for (const CFGBlock* block : *cfg)
      for (const CFGElement& element : *block)
        if (auto s = element.getAs<CFGStmt>())
          blockOf_.emplace(key(s->getStmt()), block->getBlockID());
    ir.blocks.resize(cfg->getNumBlockIDs());
    ir.entry = static_cast<std::int32_t>(cfg->getEntry().getBlockID());
    for (const CFGBlock* block : *cfg) buildBlock(*block);
    // In the order of the variables, not of the statements' addresses: an
    // instruction two of them share gets the same one in every run.
    std::vector<std::pair<int, const Stmt*>> crossing;
    for (const auto& [stmt, var] : crossVars_) crossing.emplace_back(var, stmt);
    std::sort(crossing.begin(), crossing.end());
    for (const auto& [var, stmt] : crossing) {
      auto range = emittedAt_.equal_range(stmt);
      for (auto it = range.first; it != range.second; ++it) ir.code[it->second].alsoVar = var;
    }
    ir.varCount = nextVar_;
    return true;
  }

 private:
  static const Stmt* key(const Stmt* s) {
    if (const auto* e = dyn_cast<Expr>(s)) return e->IgnoreParens();
    return s;
  }

  int varOf(const VarDecl* vd) {
    auto [it, inserted] = vars_.emplace(vd, nextVar_);
    if (inserted) ++nextVar_;
    return it->second;
  }

  int push(Instr instr, const Stmt* s) {
    if (s != nullptr) instr.line = names_.lineOf(s->getBeginLoc());
    ir_->code.push_back(std::move(instr));
    return static_cast<int>(ir_->code.size()) - 1;
  }

  int simple(Op op, const Stmt* s, std::vector<std::int32_t> args = {}) {
    Instr i;
    i.op = op;
    i.args = std::move(args);
    return push(std::move(i), s);
  }

  int calleeIndex(const std::string& key) {
    auto [it, inserted] = callees_.emplace(key, static_cast<int>(ir_->callees.size()));
    if (inserted) ir_->callees.push_back(key);
    return it->second;
  }

  void buildBlock(const CFGBlock& block) {
    current_ = block.getBlockID();
    Block& out = ir_->blocks[current_];
    out.begin = static_cast<std::int32_t>(ir_->code.size());
    temps_.clear();
    for (const CFGElement& element : block) {
      auto s = element.getAs<CFGStmt>();
      if (!s) continue;
      element_ = s->getStmt();
      statement(s->getStmt());
    }
    out.end = static_cast<std::int32_t>(ir_->code.size());
    for (auto it = block.succ_begin(); it != block.succ_end(); ++it)
      if (const CFGBlock* succ = it->getReachableBlock())
        out.succs.push_back(static_cast<std::int32_t>(succ->getBlockID()));
      else
        out.succs.push_back(-1);
    branch(block, out);
    std::vector<std::int32_t> succs;
    std::vector<std::int64_t> caseValues;
    std::vector<bool> isCase;
    std::int32_t switchDefault = -1;
    for (std::size_t i = 0; i < out.succs.size(); ++i) {
      if (out.succs[i] < 0) continue;
      if (out.isSwitch) {
        if (static_cast<std::int32_t>(i) == out.switchDefault)
          switchDefault = static_cast<std::int32_t>(succs.size());
        caseValues.push_back(out.caseValues[i]);
        isCase.push_back(out.isCase[i]);
      }
      succs.push_back(out.succs[i]);
    }
    if (out.isSwitch) {
      out.caseValues = std::move(caseValues);
      out.isCase = std::move(isCase);
      out.switchDefault = switchDefault;
    } else if (succs.size() != out.succs.size()) {
      out.cond = -1;  // one arm is dead already: nothing to decide
      out.nullVar = -1;
    }
    out.succs = std::move(succs);
  }

  // Marks the integer parameters a condition tests; whether there is one.
  bool noteParamsIn(const Stmt* s) {
    if (s == nullptr) return false;
    bool any = false;
    if (const auto* ref = dyn_cast<DeclRefExpr>(s)) {
      if (const auto* p = dyn_cast<ParmVarDecl>(ref->getDecl())) {
        const auto it = vars_.find(p);
        if (it != vars_.end() && it->second < static_cast<int>(ir_->paramInCondition.size()) &&
            p->getType()->isIntegralOrEnumerationType()) {
          ir_->paramInCondition[it->second] = true;
          any = true;
        }
      }
    }
    for (const Stmt* child : s->children()) any = noteParamsIn(child) || any;
    return any;
  }

  // A test of what a call returns is about the call, not the flag.
  static bool callsFunction(const Stmt* s) {
    if (const auto* call = dyn_cast<CallExpr>(s))
      if (call->getBuiltinCallee() == 0) return true;
    for (const Stmt* child : s->children())
      if (child != nullptr && callsFunction(child)) return true;
    return false;
  }

  std::string sourceText(const Expr* e) {
    const SourceManager& sm = names_.context().getSourceManager();
    const CharSourceRange range = sm.getExpansionRange(e->getSourceRange());
    std::string text = Lexer::getSourceText(range, sm, names_.context().getLangOpts()).str();
    std::string out;
    for (char c : text) {
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
      if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
      out += c;
    }
    return out.size() > 80 ? out.substr(0, 77) + "..." : out;
  }

  void branch(const CFGBlock& block, Block& out) {
    const Stmt* terminator = block.getTerminatorStmt();
    if (terminator == nullptr) return;
    if (const auto* sw = dyn_cast<SwitchStmt>(terminator)) {
      out.isSwitch = true;
      out.cond = tempIn(sw->getCond());
      noteParamsIn(sw->getCond());
      std::size_t index = 0;
      for (auto it = block.succ_begin(); it != block.succ_end(); ++it, ++index) {
        const CFGBlock* succ = it->getReachableBlock() != nullptr
                                   ? it->getReachableBlock()
                                   : it->getPossiblyUnreachableBlock();
        const Stmt* label = succ != nullptr ? succ->getLabel() : nullptr;
        std::int64_t value = 0;
        bool isCase = false;
        if (const auto* c = dyn_cast_or_null<CaseStmt>(label)) {
          Expr::EvalResult r;
          if (c->getRHS() == nullptr && c->getLHS()->EvaluateAsInt(r, names_.context())) {
            value = r.Val.getInt().getExtValue();
            isCase = true;
          }
        } else if (isa_and_nonnull<DefaultStmt>(label)) {
          out.switchDefault = static_cast<std::int32_t>(index);
        } else if (index + 1 == block.succ_size() && label == nullptr && out.switchDefault < 0) {
          out.switchDefault = static_cast<std::int32_t>(index);  // no default: past the switch
        }
        out.caseValues.push_back(value);
        out.isCase.push_back(isCase);
      }
      if (out.cond < 0) out.isSwitch = false;
      return;
    }
    if (block.succ_size() != 2) return;
    const Expr* cond = dyn_cast_or_null<Expr>(block.getTerminatorCondition(false));
    if (cond == nullptr) return;
    cond = strip(cond);
    // A precondition's check is passed on every path that goes on: no
    // witness needs it.
    if (noteParamsIn(cond) && !callsFunction(cond)) {
      out.condText = sourceText(cond);
      if (out.condText.rfind("g_return", 0) == 0 || out.condText.rfind("g_assert", 0) == 0)
        out.condText.clear();
    }
    // A block that evaluated the condition (`while (a && b)` joins both in
    // one) tests its value; in the block of an `if (a && b)` that tests b,
    // the terminator's condition is the whole `a && b`, and the block's own
    // test is its right leaf.
    if (const int t = tempIn(cond); t >= 0) {
      out.cond = t;
      noteZeroTest(cond, out);
      return;
    }
    while (const auto* op = dyn_cast<BinaryOperator>(cond)) {
      if (!op->isLogicalOp() || op == terminator) break;
      cond = strip(op->getRHS());
    }
    if (const auto* op = dyn_cast<BinaryOperator>(cond); op != nullptr && op == terminator)
      cond = strip(op->getLHS());
    out.cond = tempIn(cond);
    noteZeroTest(cond, out);
  }

  // The side of a branch on which the variable it tests is zero.
  void noteZeroTest(const Expr* cond, Block& out) {
    const std::optional<ZeroTest> test = zeroTest(cond, names_.context());
    if (!test || out.succs.size() != 2 || out.succs[0] == out.succs[1]) return;
    out.nullVar = varOf(test->var);
    out.nullSide = test->zeroWhenTrue ? 0 : 1;
  }

  int tempIn(const Expr* e) {
    auto it = temps_.find(strip(e));
    return it == temps_.end() ? -1 : it->second;
  }

  void statement(const Stmt* s) {
    if (const auto* e = dyn_cast<Expr>(s)) {
      operand(e);
      return;
    }
    if (const auto* ds = dyn_cast<DeclStmt>(s)) {
      for (const Decl* d : ds->decls()) {
        const auto* vd = dyn_cast<VarDecl>(d);
        if (vd == nullptr || !vd->hasLocalStorage() || vd->getInit() == nullptr) continue;
        Instr i;
        i.op = Op::Assign;
        i.var = varOf(vd);
        i.a = operand(vd->getInit());
        push(std::move(i), ds);
      }
      return;
    }
    if (const auto* rs = dyn_cast<ReturnStmt>(s)) {
      Instr i;
      i.op = Op::Return;
      if (rs->getRetValue() != nullptr) i.a = operand(rs->getRetValue());
      push(std::move(i), rs);
    }
  }

  // The temporary of an expression in the current block: its own if the
  // block evaluated it, a read of its variable if another block did, or
  // its instructions now.
  int operand(const Expr* e) {
    e = strip(e);
    if (auto it = temps_.find(e); it != temps_.end()) return it->second;
    auto where = blockOf_.find(e);
    if (where != blockOf_.end() && where->second != current_) {
      auto [it, inserted] = crossVars_.emplace(e, nextVar_);
      if (inserted) ++nextVar_;
      Instr i;
      i.op = Op::ReadVar;
      i.var = it->second;
      const int t = push(std::move(i), e);
      temps_[e] = t;
      return t;
    }
    const int t = expression(e);
    temps_[e] = t;
    emittedAt_.emplace(e, t);
    return t;
  }

  int constant(std::int64_t value, const Stmt* s) {
    Instr i;
    i.op = Op::Const;
    i.imm = value;
    return push(std::move(i), s);
  }

  std::optional<std::int64_t> integerConstant(const Expr* e) {
    if (!e->getType()->isIntegralOrEnumerationType() || e->isValueDependent()) return std::nullopt;
    if (isa<CallExpr, StmtExpr>(e)) return std::nullopt;
    if (const auto* ref = dyn_cast<DeclRefExpr>(e)) {
      if (const auto* c = dyn_cast<EnumConstantDecl>(ref->getDecl()))
        return c->getInitVal().getExtValue();
      return std::nullopt;
    }
    if (e->HasSideEffects(names_.context())) return std::nullopt;
    Expr::EvalResult r;
    if (!e->EvaluateAsInt(r, names_.context())) return std::nullopt;
    return r.Val.getInt().getExtValue();
  }

  int expression(const Expr* e) {
    if (auto c = integerConstant(e)) return constant(*c, e);
    if (const auto* ref = dyn_cast<DeclRefExpr>(e)) return declRef(ref);
    if (const auto* cast = dyn_cast<CastExpr>(e)) return castExpr(cast);
    if (const auto* u = dyn_cast<UnaryOperator>(e)) return unary(u);
    if (const auto* b = dyn_cast<BinaryOperator>(e)) return binary(b);
    if (const auto* call = dyn_cast<CallExpr>(e)) return callExpr(call);
    if (const auto* m = dyn_cast<MemberExpr>(e))
      return simple(Op::Same, m, {operand(m->getBase())});
    if (const auto* a = dyn_cast<ArraySubscriptExpr>(e))
      return simple(Op::Same, a, {operand(a->getBase())});
    if (const auto* c = dyn_cast<ConditionalOperator>(e))
      return simple(Op::Same, c, {operand(c->getTrueExpr()), operand(c->getFalseExpr())});
    if (const auto* c = dyn_cast<BinaryConditionalOperator>(e))
      return simple(Op::Same, c, {operand(c->getCommon()), operand(c->getFalseExpr())});
    if (const auto* o = dyn_cast<OpaqueValueExpr>(e)) {
      if (o->getSourceExpr() != nullptr) return simple(Op::Same, o, {operand(o->getSourceExpr())});
      return simple(Op::Nothing, o);
    }
    if (const auto* se = dyn_cast<StmtExpr>(e)) {
      const CompoundStmt* body = se->getSubStmt();
      if (!body->body_empty())
        if (const auto* last = dyn_cast<Expr>(body->body_back()))
          return simple(Op::Same, se, {operand(last)});
      return simple(Op::Nothing, se);
    }
    if (const auto* init = dyn_cast<InitListExpr>(e)) {
      std::vector<std::int32_t> args;
      for (const Expr* i : init->inits())
        if (i != nullptr) args.push_back(operand(i));
      return simple(Op::Same, init, std::move(args));
    }
    if (const auto* lit = dyn_cast<CompoundLiteralExpr>(e)) {
      Instr assign;
      assign.op = Op::Assign;
      assign.var = nextVar_++;
      assign.a = operand(lit->getInitializer());
      const int var = assign.var;
      push(std::move(assign), lit);
      Instr addr;
      addr.op = Op::AddrVar;
      addr.var = var;
      return push(std::move(addr), lit);
    }
    if (const auto* atomic = dyn_cast<AtomicExpr>(e)) return atomicExpr(atomic);
    if (const auto* g = dyn_cast<GenericSelectionExpr>(e))
      return simple(Op::Same, g, {operand(g->getResultExpr())});
    if (const auto* c = dyn_cast<ChooseExpr>(e))
      return simple(Op::Same, c, {operand(c->getChosenSubExpr())});
    if (isa<StringLiteral, PredefinedExpr, FloatingLiteral, UnaryExprOrTypeTraitExpr, VAArgExpr,
            ImplicitValueInitExpr, AddrLabelExpr, OffsetOfExpr>(e))
      return simple(Op::Nothing, e);
    std::vector<std::int32_t> args;
    for (const Stmt* child : e->children())
      if (const auto* ce = dyn_cast_or_null<Expr>(child)) args.push_back(operand(ce));
    return simple(Op::Opaque, e, std::move(args));
  }

  int declRef(const DeclRefExpr* ref) {
    const ValueDecl* d = ref->getDecl();
    if (const auto* vd = dyn_cast<VarDecl>(d)) {
      if (!vd->hasLocalStorage()) return simple(Op::Global, ref);
      Instr i;
      i.op = Op::AddrVar;
      i.var = varOf(vd);
      return push(std::move(i), ref);
    }
    if (const auto* c = dyn_cast<EnumConstantDecl>(d))
      return constant(c->getInitVal().getExtValue(), ref);
    if (const auto* fn = dyn_cast<FunctionDecl>(d)) {
      Instr i;
      i.op = Op::Function;
      i.callee = calleeIndex(names_.keyOf(fn));
      return push(std::move(i), ref);
    }
    return simple(Op::Nothing, ref);
  }

  const VarDecl* localVar(const Expr* e) {
    if (const auto* ref = dyn_cast<DeclRefExpr>(strip(e)))
      if (const auto* vd = dyn_cast<VarDecl>(ref->getDecl());
          vd != nullptr && vd->hasLocalStorage())
        return vd;
    return nullptr;
  }

  int castExpr(const CastExpr* cast) {
    const Expr* sub = cast->getSubExpr();
    if (cast->getCastKind() == CK_LValueToRValue) {
      if (const VarDecl* vd = localVar(sub)) {
        Instr i;
        i.op = Op::ReadVar;
        i.var = varOf(vd);
        return push(std::move(i), cast);
      }
      Instr i;
      i.op = Op::Load;
      i.a = operand(sub);
      i.carries = names_.carries(cast->getType());
      if (const auto* m = dyn_cast<MemberExpr>(strip(sub)))
        if (const auto* field = dyn_cast<FieldDecl>(m->getMemberDecl());
            field != nullptr && holdsFunction(cast->getType()))
          i.field = fieldIndex(program_, fieldIds_, Names::fieldKey(field));
      if (const auto* ref = dyn_cast<DeclRefExpr>(strip(sub)))
        if (const auto* vd = dyn_cast<VarDecl>(ref->getDecl());
            vd != nullptr && !vd->hasLocalStorage() && holdsFunction(cast->getType()))
          i.field = fieldIndex(program_, fieldIds_, names_.globalKey(vd));
      return push(std::move(i), cast);
    }
    if (cast->getCastKind() == CK_ToVoid) return simple(Op::Nothing, cast);
    return simple(Op::Same, cast, {operand(sub)});
  }

  // `v = op (v)`, the value of v before or after.
  int update(const VarDecl* vd, std::vector<std::int32_t> extra, const Stmt* s, bool valueBefore) {
    Instr read;
    read.op = Op::ReadVar;
    read.var = varOf(vd);
    const int before = push(std::move(read), s);
    extra.insert(extra.begin(), before);
    const int changed = simple(Op::Opaque, s, std::move(extra));
    Instr assign;
    assign.op = Op::Assign;
    assign.var = varOf(vd);
    assign.a = changed;
    const int after = push(std::move(assign), s);
    return valueBefore ? before : after;
  }

  int unary(const UnaryOperator* u) {
    const Expr* sub = u->getSubExpr();
    switch (u->getOpcode()) {
      case UO_PostInc:
      case UO_PostDec:
      case UO_PreInc:
      case UO_PreDec: {
        if (const VarDecl* vd = localVar(sub)) return update(vd, {}, u, u->isPostfix());
        Instr load;
        load.op = Op::Load;
        load.a = operand(sub);
        load.carries = names_.carries(sub->getType());
        return simple(Op::Opaque, u, {push(std::move(load), u)});
      }
      case UO_LNot:
      case UO_Minus:
      case UO_Not: {
        Instr i;
        i.op = Op::Unary;
        i.a = operand(sub);
        i.imm = u->getOpcode() == UO_LNot ? kNot : u->getOpcode() == UO_Minus ? kNeg : kBitNot;
        return push(std::move(i), u);
      }
      default:
        return simple(Op::Same, u, {operand(sub)});
    }
  }

  static std::int64_t binaryCode(BinaryOperatorKind k) {
    switch (k) {
      case BO_And:
        return kAnd;
      case BO_Or:
        return kOr;
      case BO_Xor:
        return kXor;
      case BO_Shl:
        return kShl;
      case BO_Shr:
        return kShr;
      case BO_Add:
        return kAdd;
      case BO_Sub:
        return kSub;
      case BO_Mul:
        return kMul;
      case BO_EQ:
        return kEq;
      case BO_NE:
        return kNe;
      case BO_LT:
        return kLt;
      case BO_GT:
        return kGt;
      case BO_LE:
        return kLe;
      case BO_GE:
        return kGe;
      case BO_LAnd:
        return kLogicalAnd;
      case BO_LOr:
        return kLogicalOr;
      default:
        return kOtherOp;
    }
  }

  int binary(const BinaryOperator* b) {
    const BinaryOperatorKind k = b->getOpcode();
    if (k == BO_Assign) {
      const int value = operand(b->getRHS());
      Instr i;
      if (const VarDecl* vd = localVar(b->getLHS())) {
        i.op = Op::Assign;
        i.var = varOf(vd);
        i.a = value;
      } else {
        i.op = Op::Store;
        i.a = operand(b->getLHS());
        i.b = value;
      }
      return push(std::move(i), b);
    }
    if (b->isCompoundAssignmentOp()) {
      const int rhs = operand(b->getRHS());
      if (const VarDecl* vd = localVar(b->getLHS())) return update(vd, {rhs}, b, false);
      return simple(Op::Opaque, b, {operand(b->getLHS())});
    }
    if (k == BO_Comma) return simple(Op::Same, b, {operand(b->getRHS())});
    Instr i;
    i.op = Op::Binary;
    i.imm = binaryCode(k);
    if (k == BO_Sub && b->getLHS()->getType()->isPointerType() &&
        b->getRHS()->getType()->isPointerType())
      i.imm = kPointerDiff;
    i.a = operand(b->getLHS());
    i.b = operand(b->getRHS());
    return push(std::move(i), b);
  }

  int atomicExpr(const AtomicExpr* atomic) {
    const int ptr = operand(atomic->getPtr());
    const int load = [&] {
      Instr i;
      i.op = Op::Load;
      i.a = ptr;
      i.carries = names_.carries(atomic->getType());
      return push(std::move(i), atomic);
    }();
    const Expr* stored = nullptr;
    switch (atomic->getOp()) {
      case AtomicExpr::AO__atomic_store_n:
      case AtomicExpr::AO__atomic_exchange_n:
      case AtomicExpr::AO__c11_atomic_store:
      case AtomicExpr::AO__c11_atomic_exchange:
        stored = atomic->getVal1();
        break;
      case AtomicExpr::AO__atomic_compare_exchange_n:
      case AtomicExpr::AO__c11_atomic_compare_exchange_strong:
      case AtomicExpr::AO__c11_atomic_compare_exchange_weak:
        stored = atomic->getVal2();
        break;
      default:
        break;
    }
    if (stored != nullptr) {
      Instr i;
      i.op = Op::Store;
      i.a = ptr;
      i.b = operand(stored);
      push(std::move(i), atomic);
    }
    return load;
  }

  int callExpr(const CallExpr* call) {
    const FunctionDecl* fd = call->getDirectCallee();
    std::vector<std::int32_t> args;
    if (fd != nullptr) {
      llvm::StringRef name = fd->getName();
      if (fd->getBuiltinID() != 0 && name.startswith("__builtin_")) name = name.drop_front(10);
      if (name == "expect" && call->getNumArgs() >= 1)
        return simple(Op::Same, call, {operand(call->getArg(0))});
      if (name == "constant_p") return constant(0, call);
      for (const Expr* arg : call->arguments()) args.push_back(operand(arg));
      if ((name.startswith("__sync_") && name.contains("compare_and_swap") && args.size() >= 3) ||
          (name.startswith("__sync_lock_test_and_set") && args.size() >= 2)) {
        Instr store;
        store.op = Op::Store;
        store.a = args[0];
        store.b = args.size() >= 3 ? args[2] : args[1];
        push(std::move(store), call);
      }
      if (isMemCopy(name) && args.size() >= 2) copyBytes(call, args);
      Instr i;
      i.op = Op::Call;
      i.callee = calleeIndex(fd->getBuiltinID() != 0 ? name.str() : names_.keyOf(fd));
      i.carries = names_.carries(call->getType());
      i.args = args;
      const int t = push(std::move(i), call);
      if (name == "g_object_new" || name == "g_object_set")
        propertyValues(call, args, name == "g_object_new" ? t : args[0]);
      if (discarded_.count(call) != 0 && call->getNumArgs() >= 1 && isReferenceFunction(name.str()))
        referenced(call);
      return t;
    }
    // A function pointer variable another library defines (libepoxy's GL
    // entry points) stands for an external function.
    if (const auto* ref = dyn_cast<DeclRefExpr>(call->getCallee()->IgnoreParenImpCasts()))
      if (const auto* vd = dyn_cast<VarDecl>(ref->getDecl());
          vd != nullptr && vd->hasExternalStorage() && vd->getDefinition() == nullptr &&
          names_.fileOf(vd->getLocation()).rfind('/', 0) == 0) {
        for (const Expr* arg : call->arguments()) args.push_back(operand(arg));
        Instr i;
        i.op = Op::Call;
        i.callee = calleeIndex(vd->getNameAsString());
        i.carries = names_.carries(call->getType());
        i.args = std::move(args);
        return push(std::move(i), call);
      }
    const int target = operand(call->getCallee());
    for (const Expr* arg : call->arguments()) args.push_back(operand(arg));
    Instr i;
    i.op = Op::Call;
    i.a = target;
    i.carries = names_.carries(call->getType());
    i.args = std::move(args);
    return push(std::move(i), call);
  }

  // The values of the properties `g_object_new (type, "name", value, ...,
  // NULL)` and `g_object_set (object, ...)` set go to the object's class
  // through a va_list that the reading cannot follow: a pointer that is no
  // string (a string property is copied), no structure (a boxed value is
  // copied, an object referenced) counts as stored in the object.
  void propertyValues(const CallExpr* call, const std::vector<std::int32_t>& args, int object) {
    for (unsigned j = 2; j < call->getNumArgs(); j += 2) {
      const QualType t = call->getArg(j)->IgnoreParenImpCasts()->getType();
      if (!t->isPointerType()) continue;
      const QualType pointee = t->getPointeeType();
      if (pointee->isCharType() && !pointee->isUnsignedIntegerType()) continue;
      if (pointee->isRecordType()) continue;
      Instr store;
      store.op = Op::Store;
      store.a = object;
      store.b = args[j];
      push(std::move(store), call);
    }
  }

  // `g_object_ref (v);` whose value is thrown away: the reference is the
  // variable's from here on.
  void referenced(const CallExpr* call) {
    const VarDecl* vd = readVariable(call->getArg(0));
    if (vd == nullptr) return;
    Instr i;
    i.op = Op::Referenced;
    i.var = varOf(vd);
    push(std::move(i), call);
  }

  // memcpy (dst, src, n) copies the pointers src's memory holds, when its
  // type can hold any: a string's bytes hold none.
  void copyBytes(const CallExpr* call, const std::vector<std::int32_t>& args) {
    const QualType source = call->getArg(1)->IgnoreParenImpCasts()->getType();
    if (!source->isPointerType() || source->getPointeeType()->isVoidType() ||
        !names_.carries(source->getPointeeType()))
      return;
    Instr load;
    load.op = Op::Load;
    load.a = args[1];
    const int value = push(std::move(load), call);
    Instr store;
    store.op = Op::Store;
    store.a = args[0];
    store.b = value;
    push(std::move(store), call);
  }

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

class Collector : public RecursiveASTVisitor<Collector> {
 public:
  Collector(Names& names, Program& program) : names_(names), program_(program) {}

  bool shouldVisitTemplateInstantiations() const { return false; }

  bool VisitFunctionDecl(FunctionDecl* fd) {
    if (!fd->doesThisDeclarationHaveABody() || fd->isDependentContext()) return true;
    const SourceManager& sm = names_.context().getSourceManager();
    const SourceLocation loc = sm.getExpansionLoc(fd->getLocation());
    const bool mainFile = sm.isInMainFile(loc);
    if (!mainFile && (!fd->isInlined() || !fd->isReferenced() || sm.isInSystemHeader(loc)))
      return true;
    FunctionIr ir;
    FunctionBuilder builder(names_, program_, fieldIds_, fd);
    if (!builder.build(ir)) return true;
    ir.exported = mainFile && fd->isExternallyVisible() && fd->getVisibility() == DefaultVisibility;
    program_.functions.push_back(std::move(ir));
    readBoxedFacts(names_, fd, program_);
    return true;
  }

  bool VisitBinaryOperator(BinaryOperator* b) {
    if (b->getOpcode() != BO_Assign) return true;
    const Expr* lhs = b->getLHS()->IgnoreParenImpCasts();
    if (const auto* m = dyn_cast<MemberExpr>(lhs))
      if (const auto* field = dyn_cast<FieldDecl>(m->getMemberDecl()))
        noteField(field, b->getRHS());
    if (const auto* ref = dyn_cast<DeclRefExpr>(lhs))
      if (const auto* vd = dyn_cast<VarDecl>(ref->getDecl());
          vd != nullptr && !vd->hasLocalStorage() && holdsFunction(vd->getType()))
        noteTarget(names_.globalKey(vd), b->getRHS());
    return true;
  }

  bool VisitVarDecl(VarDecl* vd) {
    if (!vd->hasLocalStorage() && vd->getInit() != nullptr && holdsFunction(vd->getType()))
      noteTarget(names_.globalKey(vd), vd->getInit());
    return true;
  }

  bool VisitInitListExpr(InitListExpr* init) {
    // The visitor sees the syntactic form; the fields are the semantic one's.
    if (InitListExpr* semantic = init->getSemanticForm()) init = semantic;
    const RecordType* rt = init->getType()->getAsStructureType();
    if (rt == nullptr) rt = init->getType()->getAs<RecordType>();
    if (rt == nullptr) return true;
    const RecordDecl* rd = rt->getDecl()->getDefinition();
    if (rd == nullptr) return true;
    if (rd->isUnion()) {
      if (const FieldDecl* f = init->getInitializedFieldInUnion();
          f != nullptr && init->getNumInits() > 0)
        noteField(f, init->getInit(0));
      return true;
    }
    unsigned index = 0;
    for (const FieldDecl* f : rd->fields()) {
      if (index >= init->getNumInits()) break;
      noteField(f, init->getInit(index++));
    }
    return true;
  }

 private:
  void noteField(const FieldDecl* field, const Expr* value) {
    if (holdsFunction(field->getType())) noteTarget(Names::fieldKey(field), value);
  }

  // What a function pointer field or variable `key` is set to.
  void noteTarget(const std::string& key, const Expr* value) {
    if (value == nullptr) return;
    const Expr* e = value->IgnoreParenCasts();
    if (const auto* c = dyn_cast<ConditionalOperator>(e)) {
      noteTarget(key, c->getTrueExpr());
      noteTarget(key, c->getFalseExpr());
      return;
    }
    if (const auto* c = dyn_cast<BinaryConditionalOperator>(e)) {
      noteTarget(key, c->getCommon());
      noteTarget(key, c->getFalseExpr());
      return;
    }
    if (const auto* u = dyn_cast<UnaryOperator>(e); u != nullptr && u->getOpcode() == UO_AddrOf)
      e = u->getSubExpr()->IgnoreParenCasts();
    const auto* ref = dyn_cast<DeclRefExpr>(e);
    if (ref == nullptr) return;
    FieldTargets& targets = program_.fieldTargets[key];
    if (const auto* fn = dyn_cast<FunctionDecl>(ref->getDecl()))
      targets.functions.push_back(names_.keyOf(fn));
    else if (isa<ParmVarDecl>(ref->getDecl()))
      targets.fromParameter = true;
  }

  Names& names_;
  Program& program_;
  std::unordered_map<std::string, int> fieldIds_;
};

}  // namespace

void extractTranslationUnit(clang::ASTContext& context, const PackageRoots& roots, Program& out) {
  Names names(context, roots);
  Collector collector(names, out);
  collector.TraverseDecl(context.getTranslationUnitDecl());
}

}  // namespace corvane::ckeeps
