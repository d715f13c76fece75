// The expressions a function's control flow graph evaluates, into the
// instructions of Ir.h (FunctionBuilder.h): each becomes one instruction; a
// glvalue's gives its address, a prvalue's its value.
#include <clang/AST/ASTContext.h>
#include <clang/AST/Expr.h>
#include <clang/Analysis/CFG.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Lex/Lexer.h>

#include <algorithm>
#include <optional>

#include "Boxed.h"
#include "ClangNames.h"
#include "ClangShapes.h"
#include "FunctionBuilder.h"
#include "Solver.h"

namespace corvane::ckeeps::extract {

using namespace clang;

namespace {

// Interns a key: the first sight of it takes the next free place in `program.fields`, and a repeat
// gives back the place it has. With three keys known, a new one gets 3. The map and the vector
// must grow together, or the indexes in `Instr::field` would name the wrong field.
int fieldIndex(Program& program, std::unordered_map<std::string, int>& ids,
               const std::string& key) {
  auto [it, inserted] = ids.emplace(key, static_cast<int>(program.fields.size()));
  if (inserted) program.fields.push_back(key);
  return it->second;
}

// The builtin calls that are operators to the analysis.
bool isMemCopy(llvm::StringRef name) {
  // `callExpr` takes off a builtin's `__builtin_` prefix before it asks, so `__builtin_memcpy`
  // matches here as well.
  return name == "memcpy" || name == "memmove" || name == "mempcpy" || name == "g_memmove";
}

}  // namespace

// The temporary of an expression in the current block: its own if the
// block evaluated it, a read of its variable if another block did, or
// its instructions now.
int FunctionBuilder::operand(const Expr* e) {
  // Parentheses go first, so that `(x)` and `x` find the same entry in the maps below. Casts stay,
  // as they are expressions with instructions of their own.
  e = strip(e);
  if (auto it = temps_.find(e); it != temps_.end()) return it->second;
  auto where = blockOf_.find(e);
  if (where != blockOf_.end() && where->second != current_) {
    // One variable serves an expression however many blocks read it; only the read is emitted
    // here. Reading the other block's temporary directly would break the rule that a temporary
    // stays in its block.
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
  // A multimap, since the same expression can be emitted again in another block, where `temps_` no
  // longer knows it.
  emittedAt_.emplace(e, t);
  return t;
}

int FunctionBuilder::constant(std::int64_t value, const Stmt* s) {
  Instr i;
  i.op = Op::Const;
  i.imm = value;
  return push(std::move(i), s);
}

std::optional<std::int64_t> FunctionBuilder::integerConstant(const Expr* e) {
  if (!e->getType()->isIntegralOrEnumerationType() || e->isValueDependent()) return std::nullopt;
  // A call must stay a call and a statement expression must keep its statements, even where Clang
  // could compute the result.
  if (isa<CallExpr, StmtExpr>(e)) return std::nullopt;
  if (const auto* ref = dyn_cast<DeclRefExpr>(e)) {
    if (const auto* c = dyn_cast<EnumConstantDecl>(ref->getDecl()))
      return c->getInitVal().getExtValue();
    // A reference to a variable stands for the variable's address, so it must not turn into the
    // value.
    return std::nullopt;
  }
  // Folding an expression with effects would leave a number where its assignments and calls should
  // be.
  if (e->HasSideEffects(names_.context())) return std::nullopt;
  Expr::EvalResult r;
  if (!e->EvaluateAsInt(r, names_.context())) return std::nullopt;
  return r.Val.getInt().getExtValue();
}

int FunctionBuilder::expression(const Expr* e) {
  // Constants are tried before the kind of expression is looked at: `sizeof (int) * 2` becomes one
  // Const and never reaches `binary`.
  if (auto c = integerConstant(e)) return constant(*c, e);
  if (const auto* ref = dyn_cast<DeclRefExpr>(e)) return declRef(ref);
  if (const auto* cast = dyn_cast<CastExpr>(e)) return castExpr(cast);
  if (const auto* u = dyn_cast<UnaryOperator>(e)) return unary(u);
  if (const auto* b = dyn_cast<BinaryOperator>(e)) return binary(b);
  if (const auto* call = dyn_cast<CallExpr>(e)) return callExpr(call);
  // The base gives an address in both forms: `s.f` has the address of `s`, `p->f` the value of
  // `p`. The field's own address is not told apart from it, so whatever is stored in one field
  // counts as held by the whole structure.
  if (const auto* m = dyn_cast<MemberExpr>(e)) return simple(Op::Same, m, {operand(m->getBase())});
  if (const auto* a = dyn_cast<ArraySubscriptExpr>(e))
    return simple(Op::Same, a, {operand(a->getBase())});
  if (const auto* c = dyn_cast<ConditionalOperator>(e))
    return simple(Op::Same, c, {operand(c->getTrueExpr()), operand(c->getFalseExpr())});
  if (const auto* c = dyn_cast<BinaryConditionalOperator>(e))
    return simple(Op::Same, c, {operand(c->getCommon()), operand(c->getFalseExpr())});
  // Clang uses this node to mention again an expression evaluated elsewhere, as in `a ?: b`. Going
  // to the source through `operand` finds the temporary it already has in this block.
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
  // The initialisers merge into one value, so a pointer in one of them is a pointer of the whole
  // aggregate.
  if (const auto* init = dyn_cast<InitListExpr>(e)) {
    std::vector<std::int32_t> args;
    for (const Expr* i : init->inits())
      if (i != nullptr) args.push_back(operand(i));
    return simple(Op::Same, init, std::move(args));
  }
  if (const auto* lit = dyn_cast<CompoundLiteralExpr>(e)) {
    Instr assign;
    assign.op = Op::Assign;
    // The literal is an unnamed variable. Its number is taken before the initialiser is read,
    // which may take more: if `nextVar_` is 7, the literal is 7 and a literal nested in it 8. The
    // result is the address of 7, as a compound literal is a glvalue.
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
  // A `sizeof` with a constant value has become a Const above; one that gets here, as of a
  // variable length array, has no known value.
  if (isa<StringLiteral, PredefinedExpr, FloatingLiteral, UnaryExprOrTypeTraitExpr, VAArgExpr,
          ImplicitValueInitExpr, AddrLabelExpr, OffsetOfExpr>(e))
    return simple(Op::Nothing, e);
  // A kind not named above passes on whatever pointers its children hold, so none is lost on the
  // way, while its integer value counts as unknown.
  std::vector<std::int32_t> args;
  for (const Stmt* child : e->children())
    if (const auto* ce = dyn_cast_or_null<Expr>(child)) args.push_back(operand(ce));
  return simple(Op::Opaque, e, std::move(args));
}

int FunctionBuilder::declRef(const DeclRefExpr* ref) {
  const ValueDecl* d = ref->getDecl();
  if (const auto* vd = dyn_cast<VarDecl>(d)) {
    // A `static` local has no local storage either and is read as global memory; parameters have
    // it and are variables.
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

const VarDecl* FunctionBuilder::localVar(const Expr* e) {
  // Only the bare variable counts, in parentheses or not. `v.f` and `*p` give null, and the
  // callers then go through memory with Load or Store.
  if (const auto* ref = dyn_cast<DeclRefExpr>(strip(e)))
    if (const auto* vd = dyn_cast<VarDecl>(ref->getDecl()); vd != nullptr && vd->hasLocalStorage())
      return vd;
  return nullptr;
}

int FunctionBuilder::castExpr(const CastExpr* cast) {
  const Expr* sub = cast->getSubExpr();
  // This cast is where C reads memory. For a local it becomes ReadVar at once, with no AddrVar, so
  // a plain read does not look like taking the variable's address.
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
    // A global that can hold a function shares the index space of the fields, under a key of its
    // own, so a call through it can be resolved in the same way.
    if (const auto* ref = dyn_cast<DeclRefExpr>(strip(sub)))
      if (const auto* vd = dyn_cast<VarDecl>(ref->getDecl());
          vd != nullptr && !vd->hasLocalStorage() && holdsFunction(cast->getType()))
        i.field = fieldIndex(program_, fieldIds_, names_.globalKey(vd));
    return push(std::move(i), cast);
  }
  if (cast->getCastKind() == CK_ToVoid) return simple(Op::Nothing, cast);
  // The other casts keep the value, among them array decay: the array's address is the pointer it
  // decays to.
  return simple(Op::Same, cast, {operand(sub)});
}

// `v = op (v)`, the value of v before or after.
int FunctionBuilder::update(const VarDecl* vd, std::vector<std::int32_t> extra, const Stmt* s,
                            bool valueBefore) {
  Instr read;
  read.op = Op::ReadVar;
  read.var = varOf(vd);
  const int before = push(std::move(read), s);
  // The old value comes first: `p += n` gives Opaque the arguments {p, n}, and `p++` just {p}. The
  // new value thus keeps the pointers of the old one, but a constant known for the variable is
  // forgotten.
  extra.insert(extra.begin(), before);
  const int changed = simple(Op::Opaque, s, std::move(extra));
  Instr assign;
  assign.op = Op::Assign;
  assign.var = varOf(vd);
  assign.a = changed;
  const int after = push(std::move(assign), s);
  return valueBefore ? before : after;
}

int FunctionBuilder::unary(const UnaryOperator* u) {
  const Expr* sub = u->getSubExpr();
  switch (u->getOpcode()) {
    case UO_PostInc:
    case UO_PostDec:
    case UO_PreInc:
    case UO_PreDec: {
      if (const VarDecl* vd = localVar(sub)) return update(vd, {}, u, u->isPostfix());
      // Outside a local, the memory is read but no Store follows: the stepped value derives only
      // from what the memory held already.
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
      // Clang's names are easy to mix up: `UO_LNot` is `!` and `UO_Not` is `~`.
      i.imm = u->getOpcode() == UO_LNot ? kNot : u->getOpcode() == UO_Minus ? kNeg : kBitNot;
      return push(std::move(i), u);
    }
    default:
      // `*p` and `&x` change nothing here, because a glvalue is already represented by its
      // address. In a read of `*p`, the Load comes from the cast around it.
      return simple(Op::Same, u, {operand(sub)});
  }
}

std::int64_t FunctionBuilder::binaryCode(BinaryOperatorKind k) {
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
      // Division and remainder end here and are not folded. Assignments and the comma do not
      // arrive, since `binary` handles them before it asks for a code.
      return kOtherOp;
  }
}

int FunctionBuilder::binary(const BinaryOperator* b) {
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
    // The instruction's temporary is the value of the assignment, which is how `a = b = c` passes
    // `c` on.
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
  // The distance between two pointers is an integer, and its own code keeps it from passing for a
  // pointer as `p - 1` must.
  if (k == BO_Sub && b->getLHS()->getType()->isPointerType() &&
      b->getRHS()->getType()->isPointerType())
    i.imm = kPointerDiff;
  i.a = operand(b->getLHS());
  i.b = operand(b->getRHS());
  return push(std::move(i), b);
}

int FunctionBuilder::atomicExpr(const AtomicExpr* atomic) {
  const int ptr = operand(atomic->getPtr());
  // The Load is pushed before any Store and is the result, so an exchange gives back the old
  // contents and not the new.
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
      // In a compare and exchange the first value is the expected one and the second the one
      // written. The write counts as done whether or not the comparison would succeed.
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

int FunctionBuilder::callExpr(const CallExpr* call) {
  const FunctionDecl* fd = call->getDirectCallee();
  std::vector<std::int32_t> args;
  if (fd != nullptr) {
    llvm::StringRef name = fd->getName();
    // The prefix is 10 characters long: `__builtin_expect` becomes `expect`.
    if (fd->getBuiltinID() != 0 && name.startswith("__builtin_")) name = name.drop_front(10);
    if (name == "expect" && call->getNumArgs() >= 1)
      return simple(Op::Same, call, {operand(call->getArg(0))});
    // Answering 0 selects the code meant for values known only at run time.
    if (name == "constant_p") return constant(0, call);
    for (const Expr* arg : call->arguments()) args.push_back(operand(arg));
    if ((name.startswith("__sync_") && name.contains("compare_and_swap") && args.size() >= 3) ||
        (name.startswith("__sync_lock_test_and_set") && args.size() >= 2)) {
      Instr store;
      store.op = Op::Store;
      store.a = args[0];
      // The new value is the third argument of a compare and swap (pointer, old, new), but the
      // second of a test and set (pointer, value).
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
    // `g_object_new` returns the object, so these stores need the call's temporary and must follow
    // it; `g_object_set` gets the object as its first argument.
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
      // `rfind` at position 0 tests for a prefix: only a variable declared in a file with an
      // absolute path, and not defined in this unit, is called by its plain name.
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
  // `callee` stays -1, which marks a call through `a`. If the target was loaded from a field, that
  // Load's `field` index leads to the functions stored there.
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
void FunctionBuilder::propertyValues(const CallExpr* call, const std::vector<std::int32_t>& args,
                                     int object) {
  // Names have odd places and values even ones from 2. In `g_object_new (type, "a", v, "b", w,
  // NULL)` the loop visits 2 and 4, and the closing NULL at 5 is passed over.
  for (unsigned j = 2; j < call->getNumArgs(); j += 2) {
    // The type is taken before the implicit conversions, as the caller wrote it.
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
void FunctionBuilder::referenced(const CallExpr* call) {
  const VarDecl* vd = readVariable(call->getArg(0));
  // With no variable to mark, the call alone stays in the code.
  if (vd == nullptr) return;
  Instr i;
  i.op = Op::Referenced;
  i.var = varOf(vd);
  push(std::move(i), call);
}

// memcpy (dst, src, n) copies the pointers src's memory holds, when its
// type can hold any: a string's bytes hold none.
void FunctionBuilder::copyBytes(const CallExpr* call, const std::vector<std::int32_t>& args) {
  // The parameter is a `const void *`, so the type that tells what is copied is the argument's
  // before its conversion. A source that is itself `void *` tells nothing and is left out.
  const QualType source = call->getArg(1)->IgnoreParenImpCasts()->getType();
  if (!source->isPointerType() || source->getPointeeType()->isVoidType() ||
      !names_.carries(source->getPointeeType()))
    return;
  Instr load;
  load.op = Op::Load;
  load.a = args[1];
  // The size plays no part: all that the source's memory may hold goes to the destination, even if
  // only some bytes are copied.
  const int value = push(std::move(load), call);
  Instr store;
  store.op = Op::Store;
  store.a = args[0];
  store.b = value;
  push(std::move(store), call);
}

}  // namespace corvane::ckeeps::extract
