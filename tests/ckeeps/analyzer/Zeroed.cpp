// What a body does on every path with its pointer parameters, read from
// Clang's syntax tree; and the same followed through the calls of a whole
// library (Zeroed.h).
#include "Zeroed.h"

#include <clang/AST/ASTContext.h>
#include <clang/AST/Expr.h>
#include <clang/AST/Stmt.h>
#include <clang/Basic/Builtins.h>

#include <algorithm>
#include <array>
#include <set>
#include <string_view>

#include "ClangNames.h"

namespace corvane::ckeeps {
namespace {

bool containsCallTo(const Stmt* s, std::string_view name) {
  if (s == nullptr) return false;
  // Overloaded operators, constructors and the like have no plain identifier, and getName()
  // asserts on them, so the identifier is tested first. A call through a function pointer has no
  // direct callee and never matches, though its children are still searched.
  if (const auto* call = dyn_cast<CallExpr>(s))
    if (const FunctionDecl* fd = call->getDirectCallee();
        fd != nullptr && fd->getIdentifier() != nullptr &&
        fd->getName() == llvm::StringRef(name.data(), name.size()))
      return true;
  return std::any_of(s->child_begin(), s->child_end(),
                     [&](const Stmt* c) { return containsCallTo(c, name); });
}

// Only `return` and `goto` count, at any depth. Null children are allowed, since a statement
// leaves absent optional parts as null.
bool containsExit(const Stmt* s) {
  if (s == nullptr) return false;
  if (isa<ReturnStmt>(s) || isa<GotoStmt>(s)) return true;
  return std::any_of(s->child_begin(), s->child_end(), containsExit);
}

// A check that stops the function with a critical when its condition is
// false: g_return_if_fail and g_return_val_if_fail, which C compiles into
// an `if` whose other branch warns and returns.
bool isCriticalCheck(const IfStmt* s) {
  return containsCallTo(s->getElse(), "g_return_if_fail_warning") ||
         containsCallTo(s->getThen(), "g_return_if_fail_warning");
}

// A pointer field read out of a parameter's block, `p->f` or `p->a.b`.
struct FieldPath {
  int param = -1;
  std::string path;    // "f", "a.b"
  std::string record;  // the structure type the first field is read through
  // Bytes from the start of the block to just past the field; it stays at the field's offset when
  // its type has no size to add.
  std::uint32_t end = 0;
  bool pointer = false;
};

// Makes one walk over the body in source order, handing down whether the current statement can be
// skipped. Aliases and guards gathered on the way affect only what is visited later, so the order
// in which the walk takes the parts of a statement matters.
class ZeroedWalker {
 public:
  ZeroedWalker(Names& names, const FunctionDecl* fd, ZeroedReading& out)
      : names_(names), fd_(fd), out_(out) {
    // Every parameter gets an entry, even one with nothing to note: ZeroedReader::needs takes an
    // index beyond the entries as an argument without a parameter.
    out_.params.resize(fd->getNumParams());
  }

  void run() { walk(fd_->getBody(), false); }

 private:
  // The parameter a pointer expression is, through parentheses, casts and
  // local variables made from it.
  int paramOf(const Expr* e) const {
    const auto* ref = e != nullptr ? dyn_cast<DeclRefExpr>(e->IgnoreParenCasts()) : nullptr;
    if (ref == nullptr) return -1;
    if (const auto* p = dyn_cast<ParmVarDecl>(ref->getDecl())) {
      // Parameters are matched by the identity of their declaration, and each redeclaration of a
      // function has its own, so `fd_` must be the declaration the body refers to.
      for (unsigned i = 0; i < fd_->getNumParams(); ++i)
        if (fd_->getParamDecl(i) == p && p->getType()->isPointerType()) return static_cast<int>(i);
      return -1;
    }
    // The map holds the parameter's index itself, not the variable copied from, so after `q = p`
    // and `r = q` as initialisers one lookup on `r` is enough.
    const auto alias = aliases_.find(ref->getDecl());
    return alias == aliases_.end() ? -1 : alias->second;
  }

  // Clang gives the offset in bits; a bit-field that starts inside a byte is rounded down to that
  // byte.
  std::uint32_t offsetOf(const ValueDecl* field) const {
    return static_cast<std::uint32_t>(names_.context().getFieldOffset(field) / 8);
  }

  // Whether Clang can give the record's layout: complete, valid, and no
  // template's pattern (C++ sources, such as HarfBuzz's).
  static bool laidOut(const RecordDecl* rd) {
    return rd != nullptr && rd->getDefinition() == rd && !rd->isInvalidDecl() &&
           !rd->isDependentType();
  }

  static bool sized(QualType type) {
    return !type.isNull() && !type->isIncompleteType() && !type->isDependentType() &&
           !type->isUndeducedType() && !type->isFunctionType();
  }

  std::optional<FieldPath> fieldPath(const Expr* e) const {
    if (e == nullptr) return std::nullopt;
    const auto* m = dyn_cast<MemberExpr>(e->IgnoreParenCasts());
    if (m == nullptr) return std::nullopt;
    // For `p->a.b` the chain is b, then a, and the loop stops at the arrow, whose base must be a
    // parameter. `p->q->r` yields no path, because its outermost arrow has `p->q` as base.
    // `(*p).f` yields none either; its dereference is noted through the `*`.
    std::vector<const FieldDecl*> chain;  // outermost first
    for (;;) {
      const auto* field = dyn_cast<FieldDecl>(m->getMemberDecl());
      if (field == nullptr) return std::nullopt;
      chain.push_back(field);
      if (m->isArrow()) break;
      m = dyn_cast<MemberExpr>(m->getBase()->IgnoreParenImpCasts());
      if (m == nullptr) return std::nullopt;
    }
    FieldPath f;
    f.param = paramOf(m->getBase());
    if (f.param < 0) return std::nullopt;
    // Going from the outermost member inward, offsets add up and names are put in front, so b
    // becomes "a.b". `record` is overwritten each time and ends as the structure behind the arrow.
    for (const FieldDecl* field : chain) {
      if (!laidOut(field->getParent())) return std::nullopt;
      f.end += offsetOf(field);
      f.path = f.path.empty() ? field->getNameAsString() : field->getNameAsString() + "." + f.path;
      f.record = Names::recordName(field->getParent());
    }
    // The front of the chain is the field the whole expression names, so its type decides
    // `pointer` and the size added. In the test's FieldsImpl, `len` lies at 24 and takes 4 bytes,
    // which gives an end of 28.
    const QualType type = chain.front()->getType();
    f.pointer = type->isPointerType();
    if (sized(type))
      f.end += static_cast<std::uint32_t>(names_.context().getTypeSizeInChars(type).getQuantity());
    return f;
  }

  // The parameter's index keeps equal field names of two parameters apart. Aliases are already
  // resolved to that index, so a test through a local also guards uses through the parameter.
  std::string guardKey(const FieldPath& f) const { return std::to_string(f.param) + "#" + f.path; }

  // An empty callee with index -1 means this body itself needs the pointer. Otherwise the use is
  // only a candidate, decided in ZeroedReader::needs once the callee's own reading can be
  // consulted.
  void needField(const FieldPath& f, const Stmt* at, std::string callee, std::int32_t index) {
    if (!f.pointer || guarded_.count(guardKey(f)) != 0) return;
    ParamOnEveryPath::FieldUse use;
    use.use = {f.path, names_.lineOf(at->getBeginLoc())};
    use.callee = std::move(callee);
    use.index = index;
    out_.params[f.param].fields.push_back(std::move(use));
  }

  // Accepts the -1 of paramOf, so callers need not test it.
  void requireParam(int param) {
    if (param >= 0 && guardedParams_.count(param) == 0) out_.params[param].requiresNonNull = true;
  }

  // Its base is dereferenced: a parameter, or a pointer field of one.
  void dereferenced(const Expr* base, const Stmt* at) {
    requireParam(paramOf(base));
    if (const auto f = fieldPath(base)) needField(*f, at, "", -1);
  }

  void noteRead(const MemberExpr* m) {
    const auto f = fieldPath(m);
    if (!f) return;
    ParamOnEveryPath& p = out_.params[f->param];
    // Only a read that ends further out replaces the witness; among equal ends the first in the
    // walk stays.
    if (f->end <= p.readEnd) return;
    p.readEnd = f->end;
    p.readWitness = {f->record + "." + f->path, names_.lineOf(m->getBeginLoc())};
  }

  void noteCall(const CallExpr* call) {
    const FunctionDecl* callee = call->getDirectCallee();
    if (callee == nullptr) return;
    // The key must match the one used for Program::zeroed, or the callee's reading is not found. A
    // builtin goes by its plain name.
    const std::string key =
        callee->getBuiltinID() != 0 ? callee->getNameAsString() : names_.keyOf(callee);
    for (unsigned j = 0; j < call->getNumArgs(); ++j) {
      const Expr* arg = call->getArg(j);
      // A parameter handed on keeps pointing at the same block, so all the callee does with it
      // counts here. A field handed on points at another block, so only its being NULL can matter.
      if (const int p = paramOf(arg); p >= 0)
        out_.params[p].passedOn.push_back(
            {key, static_cast<std::int32_t>(j), names_.lineOf(call->getBeginLoc())});
      else if (const auto f = fieldPath(arg))
        needField(*f, call, key, static_cast<std::int32_t>(j));
    }
  }

  // What an expression evaluated on every path does.
  void note(const Stmt* s) {
    if (const auto* m = dyn_cast<MemberExpr>(s)) {
      // Only `->` dereferences its base; `.` stays in the same block. For `p->a.b` the dereference
      // is noted when the walk reaches the inner `p->a`.
      if (m->isArrow()) dereferenced(m->getBase(), s);
      noteRead(m);
    } else if (const auto* u = dyn_cast<UnaryOperator>(s);
               u != nullptr && u->getOpcode() == UO_Deref) {
      dereferenced(u->getSubExpr(), s);
    } else if (const auto* a = dyn_cast<ArraySubscriptExpr>(s)) {
      dereferenced(a->getBase(), s);
    } else if (const auto* call = dyn_cast<CallExpr>(s)) {
      noteCall(call);
    } else if (const auto* d = dyn_cast<DeclStmt>(s)) {
      // Recorded before the following statements are walked, so they already resolve the local to
      // its parameter. A declaration that some path skips never gets here and makes no alias.
      for (const Decl* decl : d->decls())
        if (const auto* vd = dyn_cast<VarDecl>(decl);
            vd != nullptr && vd->getType()->isPointerType())
          if (const int p = paramOf(vd->getInit()); p >= 0) aliases_[vd] = p;
    }
  }

  // What the condition of a critical check requires: each pointer it
  // tests, outside an alternative (`||`), a negation or an equality.
  void requireIn(const Stmt* s) {
    if (s == nullptr) return;
    // With `a || b` neither side alone has to hold, and `p == NULL` or `!p` holds for a NULL
    // pointer, so the whole subtree is left out. `a && b` is descended into and requires both.
    if (const auto* b = dyn_cast<BinaryOperator>(s);
        b != nullptr && (b->getOpcode() == BO_LOr || b->getOpcode() == BO_EQ))
      return;
    if (const auto* u = dyn_cast<UnaryOperator>(s); u != nullptr && u->getOpcode() == UO_LNot)
      return;
    if (const auto* e = dyn_cast<Expr>(s); e != nullptr && e->getType()->isPointerType()) {
      requireParam(paramOf(e));
      if (const auto f = fieldPath(e)) needField(*f, s, "", -1);
    }
    // The descent goes through statement expressions too, which is how the condition that G_LIKELY
    // buries in an inner `if` is reached.
    for (const Stmt* c : s->children()) requireIn(c);
  }

  // The parameters and pointer fields a condition tests: past an `if` that
  // leaves the function on one side (`if (item == NULL) return NULL;`),
  // NULL is no longer refused nor needed on every path.
  void guardIn(const Stmt* s) {
    if (s == nullptr) return;
    if (const auto* e = dyn_cast<Expr>(s)) {
      // Nothing is ever taken out again, so a guard lasts for the rest of the body. After `if
      // (n->target == NULL) return ...`, passing `n->target` to a function that refuses NULL is no
      // longer a need.
      if (const auto f = fieldPath(e)) guarded_.insert(guardKey(*f));
      if (const auto* ref = dyn_cast<DeclRefExpr>(e); ref != nullptr && paramOf(ref) >= 0)
        guardedParams_.insert(paramOf(ref));
    }
    for (const Stmt* c : s->children()) guardIn(c);
  }

  // Whether a condition holds of every block: it tests that a parameter
  // is not NULL (`p`, `p != NULL`, as G_LIKELY wraps them or not).
  bool holdsOfABlock(const Expr* cond) const {
    cond = cond->IgnoreParenCasts();
    // __builtin_expect returns its first argument, so only that one decides. A statement
    // expression inside it is no parameter, so a check written that way is answered false and goes
    // on to isCriticalCheck.
    if (const auto* call = dyn_cast<CallExpr>(cond);
        call != nullptr && call->getBuiltinCallee() == Builtin::BI__builtin_expect)
      return holdsOfABlock(call->getArg(0));
    if (const auto* b = dyn_cast<BinaryOperator>(cond); b != nullptr && b->getOpcode() == BO_NE) {
      const auto null = [&](const Expr* e) {
        return e->IgnoreParenCasts()->isNullPointerConstant(
                   names_.context(), Expr::NPC_ValueDependentIsNull) != Expr::NPCK_NotNull;
      };
      return (paramOf(b->getLHS()) >= 0 && null(b->getRHS())) ||
             (paramOf(b->getRHS()) >= 0 && null(b->getLHS()));
    }
    return paramOf(cond) >= 0;
  }

  void walkIf(const IfStmt* s, bool conditional) {
    walk(s->getInit(), conditional);
    // The condition is walked before guardIn runs, so a dereference inside the condition itself is
    // still noted.
    walk(s->getCond(), conditional);
    // The block under study exists, so the `then` side of `if (p)` is always taken and keeps the
    // caller's flag. This is how `if (f) return fields_copy (f);` passes on what fields_copy
    // reads.
    if (holdsOfABlock(s->getCond())) {
      walk(s->getThen(), conditional);
      walk(s->getElse(), true);
      return;
    }
    // This has to come before the test for exits: a critical check also contains a `return`, and
    // treating it as a guard would turn a refusal of NULL into permission.
    if (isCriticalCheck(s)) {
      if (!conditional) requireIn(s->getCond());
    } else if (containsExit(s->getThen()) || containsExit(s->getElse())) {
      guardIn(s->getCond());
    }
    walk(s->getThen(), true);
    walk(s->getElse(), true);
  }

  // Walks `s`, whose evaluation is `conditional` when some path from the
  // function's entry skips it.
  void walk(const Stmt* s, bool conditional) {
    if (s == nullptr) return;
    if (const auto* i = dyn_cast<IfStmt>(s)) return walkIf(i, conditional);
    // Covers GNU's `a ?: b` as well as `c ? a : b`.
    if (const auto* c = dyn_cast<AbstractConditionalOperator>(s)) {
      walk(c->getCond(), conditional);
      walk(c->getTrueExpr(), conditional || !holdsOfABlock(c->getCond()));
      walk(c->getFalseExpr(), true);
      return;
    }
    // The right side may be skipped by short-circuiting, so only the left inherits the flag.
    if (const auto* b = dyn_cast<BinaryOperator>(s); b != nullptr && b->isLogicalOp()) {
      walk(b->getLHS(), conditional);
      walk(b->getRHS(), true);
      return;
    }
    if (const auto* f = dyn_cast<ForStmt>(s)) {
      walk(f->getInit(), conditional);
      // A loop's first test runs even when its body never does, so the condition keeps the flag
      // while body and increment lose it. A `do` loop has no case here: its body runs at least
      // once, and the general descent below suits it.
      walk(f->getCond(), conditional);
      walk(f->getBody(), true);
      walk(f->getInc(), true);
      return;
    }
    if (const auto* w = dyn_cast<WhileStmt>(s)) {
      walk(w->getCond(), conditional);
      walk(w->getBody(), true);
      return;
    }
    if (const auto* sw = dyn_cast<SwitchStmt>(s)) {
      walk(sw->getInit(), conditional);
      walk(sw->getCond(), conditional);
      walk(sw->getBody(), true);
      return;
    }
    if (!conditional) note(s);
    for (const Stmt* c : s->children()) walk(c, conditional);
  }

  Names& names_;
  const FunctionDecl* fd_;
  ZeroedReading& out_;
  std::unordered_map<const ValueDecl*, int> aliases_;
  std::set<std::string> guarded_;
  std::set<int> guardedParams_;
};

// "a::f" gives "f"; a key without "::" is returned whole.
std::string nameOf(const std::string& key) {
  const std::size_t colons = key.rfind("::");
  return colons == std::string::npos ? key : key.substr(colons + 2);
}

}  // namespace

void readZeroedUses(Names& names, const FunctionDecl* fd, Program& out) {
  if (fd->getBody() == nullptr) return;
  const std::string key = names.keyOf(fd);
  // The first body read under a key stands; later ones are skipped before the walk.
  if (out.zeroed.count(key) != 0) return;
  ZeroedReading reading;
  ZeroedWalker(names, fd, reading).run();
  out.zeroed.emplace(key, std::move(reading));
}

bool refusesNullByRule(const std::string& name, std::size_t index) {
  // GLib's functions that check their argument with g_return_val_if_fail
  // (or dereference it), for libraries read after GLib.
  static constexpr std::array kFirst{
      "g_array_ref",       "g_array_unref",      "g_byte_array_ref",   "g_byte_array_unref",
      "g_bytes_ref",       "g_closure_ref",      "g_closure_unref",    "g_date_time_ref",
      "g_date_time_unref", "g_error_copy",       "g_hash_table_ref",   "g_hash_table_unref",
      "g_key_file_ref",    "g_key_file_unref",   "g_main_context_ref", "g_main_context_unref",
      "g_main_loop_ref",   "g_main_loop_unref",  "g_object_ref",       "g_object_ref_sink",
      "g_object_unref",    "g_param_spec_ref",   "g_param_spec_unref", "g_ptr_array_ref",
      "g_ptr_array_unref", "g_regex_ref",        "g_regex_unref",      "g_source_ref",
      "g_source_unref",    "g_string_free",      "g_strv_length",      "g_time_zone_ref",
      "g_time_zone_unref", "g_tree_ref",         "g_tree_unref",       "g_value_copy",
      "g_variant_ref",     "g_variant_ref_sink", "g_variant_unref",    "g_variant_type_copy",
  };
  // For these the second argument is the one refused when NULL. g_value_copy is in both lists, as
  // it checks source and destination alike.
  static constexpr std::array kSecond{"g_boxed_copy", "g_boxed_free", "g_value_copy"};
  const auto named = [&](const auto& list) {
    // The lists hold `const char*`; comparing with a string_view compares the text rather than the
    // addresses.
    return std::find(list.begin(), list.end(), std::string_view(name)) != list.end();
  };
  return (index == 0 && named(kFirst)) || (index == 1 && named(kSecond));
}

// Keeps a reference, so the program must outlive the reader. It must also be fully read by now,
// since answers are memoised and later additions would not change them.
ZeroedReader::ZeroedReader(const Program& program) : program_(program) {
  for (const FunctionIr& f : program.functions) files_.emplace(f.key, f.file);
}

std::string ZeroedReader::fileOf(const std::string& key) const {
  const auto it = files_.find(key);
  return it == files_.end() ? "?" : it->second;
}

bool ZeroedReader::refusesNull(const std::string& key, std::size_t index) {
  return needs(key, index).requiresNonNull;
}

ZeroedNeeds ZeroedReader::needs(const std::string& key, std::size_t index) {
  const std::string memoKey = key + "#" + std::to_string(index);
  if (const auto it = memo_.find(memoKey); it != memo_.end()) return it->second;
  // Stored before any callee is followed; otherwise two functions that call each other would
  // recurse without end.
  memo_[memoKey] = ZeroedNeeds{};  // a recursion reads as nothing
  ZeroedNeeds n;
  const auto reading = program_.zeroed.find(key);
  // A function with no reading falls back on the GLib rules. One that was read but has no such
  // parameter, as with a variadic argument, needs nothing.
  if (reading == program_.zeroed.end() || index >= reading->second.params.size()) {
    n.requiresNonNull = reading == program_.zeroed.end() && refusesNullByRule(nameOf(key), index);
    return memo_[memoKey] = n;
  }
  const ParamOnEveryPath& p = reading->second.params[index];
  const std::string at = fileOf(key) + ":";
  n.requiresNonNull = p.requiresNonNull;
  n.readEnd = p.readEnd;
  if (p.readEnd != 0)
    n.readWitness = at + std::to_string(p.readWitness.line) + " " + p.readWitness.what;
  for (const ParamOnEveryPath::PassedOn& call : p.passedOn) {
    const ZeroedNeeds sub = needs(call.callee, static_cast<std::size_t>(call.index));
    const std::string via = at + std::to_string(call.line) + " " + nameOf(call.callee) + " > ";
    n.requiresNonNull = n.requiresNonNull || sub.requiresNonNull;
    // The larger end wins and the witness grows by one call per level, as in "private.c:23
    // fields_copy > private.c:22 FieldsImpl.len". On a tie the function's own read is kept.
    if (sub.readEnd > n.readEnd) {
      n.readEnd = sub.readEnd;
      n.readWitness = via + sub.readWitness;
    }
    if (!n.fieldNeeded && sub.fieldNeeded) n.fieldNeeded = via + *sub.fieldNeeded;
  }
  // Reached only for a need not already found through a call, and the first that holds ends the
  // search. In the test, `buffer` given to buffer_ref_inline counts because buffer_ref behind it
  // refuses NULL, while `font` given to font_copy does not.
  for (const ParamOnEveryPath::FieldUse& f : p.fields) {
    if (n.fieldNeeded) break;
    if (f.callee.empty())
      n.fieldNeeded = at + std::to_string(f.use.line) + " " + f.use.what;
    else if (refusesNull(f.callee, static_cast<std::size_t>(f.index)))
      n.fieldNeeded = at + std::to_string(f.use.line) + " " + f.use.what + " to " +
                      nameOf(f.callee) + "[" + std::to_string(f.index) + "]";
  }
  // Looked up anew by key, because the recursive calls may have inserted into the map and
  // invalidated earlier iterators.
  return memo_[memoKey] = n;
}

}  // namespace corvane::ckeeps
