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
#include "FunctionBuilder.h"
#include "Solver.h"

namespace corvane::ckeeps {
namespace extract {

using namespace clang;

// Fills ir from the body of fd_: parameters get their numbers first, then each block its
// instructions, and last the statements in crossVars_ their variable. Gives false, with ir
// untouched, when Clang can make no graph.
bool FunctionBuilder::build(FunctionIr& ir) {
  CFG::BuildOptions options;
  // Without this Clang leaves many subexpressions inside the element that uses them, and the graph
  // would not list them one by one in the order of evaluation.
  options.setAllAlwaysAdd();
  std::unique_ptr<CFG> cfg = CFG::buildCFG(fd_, fd_->getBody(), &names_.context(), options);
  if (!cfg) return false;
  ir_ = &ir;
  ir.key = names_.keyOf(fd_);
  ir.name = fd_->getNameAsString();
  ir.file = names_.fileOf(fd_->getLocation());
  ir.line = names_.lineOf(fd_->getLocation());
  ir.variadic = fd_->isVariadic();
  // Parameters come before any other variable so that their numbers are their positions:
  // noteParamsIn uses a parameter's number as its index into paramInCondition.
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
  // Filled for the whole graph before any block is built, so that building one block can look up a
  // statement that another evaluates. A statement listed in two blocks keeps the first one met.
  for (const CFGBlock* block : *cfg)
    for (const CFGElement& element : *block)
      if (auto s = element.getAs<CFGStmt>())
        blockOf_.emplace(key(s->getStmt()), block->getBlockID());
  // Indexed by Clang's block ID, and given its full size here: buildBlock holds a reference to its
  // element, which growing the vector would leave dangling.
  ir.blocks.resize(cfg->getNumBlockIDs());
  ir.entry = static_cast<std::int32_t>(cfg->getEntry().getBlockID());
  for (const CFGBlock* block : *cfg) buildBlock(*block);
  // In the order of the variables, not of the statements' addresses: an
  // instruction two of them share gets the same one in every run.
  std::vector<std::pair<int, const Stmt*>> crossing;
  for (const auto& [stmt, var] : crossVars_) crossing.emplace_back(var, stmt);
  std::sort(crossing.begin(), crossing.end());
  for (const auto& [var, stmt] : crossing) {
    // One statement may have emitted several instructions, and each gets the variable. When
    // statements with variables 3 and 5 share an instruction, 5 is written last and stays.
    auto range = emittedAt_.equal_range(stmt);
    for (auto it = range.first; it != range.second; ++it) ir.code[it->second].alsoVar = var;
  }
  ir.varCount = nextVar_;
  return true;
}

const Stmt* FunctionBuilder::key(const Stmt* s) {
  if (const auto* e = dyn_cast<Expr>(s)) return e->IgnoreParens();
  return s;
}

// Numbers a variable when it is first asked for, so the order of the calls decides the numbers and
// must not depend on addresses.
int FunctionBuilder::varOf(const VarDecl* vd) {
  auto [it, inserted] = vars_.emplace(vd, nextVar_);
  if (inserted) ++nextVar_;
  return it->second;
}

int FunctionBuilder::push(Instr instr, const Stmt* s) {
  if (s != nullptr) instr.line = names_.lineOf(s->getBeginLoc());
  ir_->code.push_back(std::move(instr));
  return static_cast<int>(ir_->code.size()) - 1;
}

int FunctionBuilder::simple(Op op, const Stmt* s, std::vector<std::int32_t> args) {
  Instr i;
  i.op = op;
  i.args = std::move(args);
  return push(std::move(i), s);
}

int FunctionBuilder::calleeIndex(const std::string& key) {
  auto [it, inserted] = callees_.emplace(key, static_cast<int>(ir_->callees.size()));
  if (inserted) ir_->callees.push_back(key);
  return it->second;
}

void FunctionBuilder::buildBlock(const CFGBlock& block) {
  current_ = block.getBlockID();
  Block& out = ir_->blocks[current_];
  // The block owns the instructions from begin up to, not including, end, which holds because
  // blocks are built one after the other and push only appends.
  out.begin = static_cast<std::int32_t>(ir_->code.size());
  // Values are known by expression within one block only: after this, tempIn gives -1 for what an
  // earlier block evaluated.
  temps_.clear();
  for (const CFGElement& element : block) {
    auto s = element.getAs<CFGStmt>();
    if (!s) continue;
    element_ = s->getStmt();
    statement(s->getStmt());
  }
  out.end = static_cast<std::int32_t>(ir_->code.size());
  // A dead edge is kept as -1 for now, since branch matches successors by position: in a two-way
  // branch the first is the true arm and the second the false one, and a switch has one table
  // entry per successor.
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
  // Drops the dead edges and keeps the switch tables in step. Successors 4, -1, 7 with the default
  // at 2 become 4, 7 with the default at 1; a dead default leaves switchDefault at -1.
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
bool FunctionBuilder::noteParamsIn(const Stmt* s) {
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
  // The recursion stands left of `||` so that it runs for every child: the other way round, `a &&
  // b` would mark a and never reach b.
  for (const Stmt* child : s->children()) any = noteParamsIn(child) || any;
  return any;
}

// A test of what a call returns is about the call, not the flag.
bool FunctionBuilder::callsFunction(const Stmt* s) {
  // A builtin does not count, so a flag inside `__builtin_expect (flag, 1)` still counts as
  // tested; calls among its arguments are looked for below.
  if (const auto* call = dyn_cast<CallExpr>(s))
    if (call->getBuiltinCallee() == 0) return true;
  for (const Stmt* child : s->children())
    if (child != nullptr && callsFunction(child)) return true;
  return false;
}

std::string FunctionBuilder::sourceText(const Expr* e) {
  const SourceManager& sm = names_.context().getSourceManager();
  // A condition written through a macro gives the text of the macro's use, not of its expansion;
  // branch relies on this to know g_return and g_assert checks by how their text begins.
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

void FunctionBuilder::branch(const CFGBlock& block, Block& out) {
  const Stmt* terminator = block.getTerminatorStmt();
  if (terminator == nullptr) return;
  if (const auto* sw = dyn_cast<SwitchStmt>(terminator)) {
    out.isSwitch = true;
    out.cond = tempIn(sw->getCond());
    noteParamsIn(sw->getCond());
    std::size_t index = 0;
    for (auto it = block.succ_begin(); it != block.succ_end(); ++it, ++index) {
      // The block behind a dead edge is still asked for its label, so that caseValues and isCase
      // get one entry for each successor, in the same order.
      const CFGBlock* succ = it->getReachableBlock() != nullptr ? it->getReachableBlock()
                                                                : it->getPossiblyUnreachableBlock();
      const Stmt* label = succ != nullptr ? succ->getLabel() : nullptr;
      std::int64_t value = 0;
      bool isCase = false;
      if (const auto* c = dyn_cast_or_null<CaseStmt>(label)) {
        Expr::EvalResult r;
        // GNU's `case 1 ... 5` has a right side and is not a single value: its entry stays at 0
        // with isCase false, as the default's does.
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
  // In `a && b && c`, the block that tests b ends at the outer `&&`, whose condition is `a && b`:
  // going down the right sides reaches b. An operator that is itself the terminator is not
  // entered, as its left side is what the block tests.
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
void FunctionBuilder::noteZeroTest(const Expr* cond, Block& out) {
  const std::optional<ZeroTest> test = zeroTest(cond, names_.context());
  // Side 0 is the true arm, 1 the false one: `if (!p)` gives 0, `if (p)` gives 1. Nothing is noted
  // when both arms lead to the same block, since arriving there tells nothing of the variable.
  if (!test || out.succs.size() != 2 || out.succs[0] == out.succs[1]) return;
  out.nullVar = varOf(test->var);
  out.nullSide = test->zeroWhenTrue ? 0 : 1;
}

int FunctionBuilder::tempIn(const Expr* e) {
  auto it = temps_.find(strip(e));
  return it == temps_.end() ? -1 : it->second;
}

void FunctionBuilder::statement(const Stmt* s) {
  if (const auto* e = dyn_cast<Expr>(s)) {
    operand(e);
    return;
  }
  if (const auto* ds = dyn_cast<DeclStmt>(s)) {
    for (const Decl* d : ds->decls()) {
      const auto* vd = dyn_cast<VarDecl>(d);
      // A static local is not assigned at each run of its declaration, so it gets no instruction
      // here; Collector notes its initialiser if it holds a function.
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

}  // namespace extract

namespace {

using namespace clang;
using extract::FunctionBuilder;
using extract::holdsFunction;

// Walks one translation unit and adds to the program in two ways: a body it takes becomes a
// FunctionIr, and a function stored in a field or a global variable, by assignment or initialiser,
// becomes a target under that key. The Visit methods return true even for what they skip, as false
// would end the whole walk.
class Collector : public RecursiveASTVisitor<Collector> {
 public:
  Collector(Names& names, Program& program) : names_(names), program_(program) {}

  bool shouldVisitTemplateInstantiations() const { return false; }

  bool VisitFunctionDecl(FunctionDecl* fd) {
    if (!fd->doesThisDeclarationHaveABody() || fd->isDependentContext()) return true;
    const SourceManager& sm = names_.context().getSourceManager();
    const SourceLocation loc = sm.getExpansionLoc(fd->getLocation());
    const bool mainFile = sm.isInMainFile(loc);
    // From a header only an inline function that is used here is read, and none from a system
    // header.
    if (!mainFile && (!fd->isInlined() || !fd->isReferenced() || sm.isInSystemHeader(loc)))
      return true;
    FunctionIr ir;
    FunctionBuilder builder(names_, program_, fieldIds_, fd);
    if (!builder.build(ir)) return true;
    // External linkage is not enough: a function hidden by a visibility attribute, or one from a
    // header, is read but not marked as exported.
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
    // `c ? f : g` adds both functions, since either may be the one called.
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
    // Reached by a name only, so NULL makes no entry. A name that is neither function nor
    // parameter, such as another variable, makes the entry but adds nothing to it.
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

// Adds to out and clears nothing, so one Program can gather several units. Names is made anew for
// each, as its caches are keyed by file IDs and declarations that mean something only within one
// context.
void extractTranslationUnit(clang::ASTContext& context, const PackageRoots& roots, Program& out) {
  Names names(context, roots);
  Collector collector(names, out);
  collector.TraverseDecl(context.getTranslationUnitDecl());
}

}  // namespace corvane::ckeeps
