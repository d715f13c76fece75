// The boxed types of a library and the reading of their copy functions:
// the registrations from Clang's syntax tree, the verdicts from the
// analyzer's instructions once every body is read.
#include "Boxed.h"

#include <clang/AST/Expr.h>
#include <clang/AST/RecursiveASTVisitor.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "ClangNames.h"
#include "Zeroed.h"

namespace corvane::ckeeps {
namespace {

// The function `e` names, through casts, `&` and the transparent union
// G_DEFINE_BOXED_TYPE passes it in.
const FunctionDecl* functionNamed(const Expr* e) {
  if (e == nullptr) return nullptr;
  e = e->IgnoreParenCasts();
  if (const auto* u = dyn_cast<UnaryOperator>(e); u != nullptr && u->getOpcode() == UO_AddrOf)
    e = u->getSubExpr()->IgnoreParenCasts();
  if (const auto* init = dyn_cast<InitListExpr>(e); init != nullptr && init->getNumInits() == 1)
    return functionNamed(init->getInit(0));
  if (const auto* literal = dyn_cast<CompoundLiteralExpr>(e))
    return functionNamed(literal->getInitializer());
  if (const auto* ref = dyn_cast<DeclRefExpr>(e)) return dyn_cast<FunctionDecl>(ref->getDecl());
  return nullptr;
}

bool isRegistration(const FunctionDecl* fd) {
  return fd != nullptr && fd->getName() == "g_boxed_type_register_static";
}

// g_boxed_type_register_static, called by name or through the local
// function pointer G_DEFINE_BOXED_TYPE sets to it.
bool registersBoxed(const CallExpr* call) {
  const auto* ref = dyn_cast<DeclRefExpr>(call->getCallee()->IgnoreParenCasts());
  if (ref == nullptr) return false;
  if (const auto* vd = dyn_cast<VarDecl>(ref->getDecl()))
    return vd->hasLocalStorage() && isRegistration(functionNamed(vd->getInit()));
  return isRegistration(dyn_cast<FunctionDecl>(ref->getDecl()));
}

// The registered name: a literal, or one given to g_intern_static_string.
std::string registeredName(const Expr* e) {
  e = e->IgnoreParenCasts();
  if (const auto* call = dyn_cast<CallExpr>(e); call != nullptr && call->getNumArgs() >= 1)
    e = call->getArg(0)->IgnoreParenCasts();
  if (const auto* s = dyn_cast<StringLiteral>(e)) return s->getString().str();
  return "?";
}

// Whether the callee of an indirect call is a pointer read out of the
// memory of the function's first parameter: `p->fn`, `p->klass->fn`.
bool throughFirstParameter(const Expr* callee, const FunctionDecl* fd) {
  const Expr* e = callee->IgnoreParenCasts();
  bool arrow = false;
  for (;;) {
    if (const auto* u = dyn_cast<UnaryOperator>(e); u != nullptr && u->getOpcode() == UO_Deref) {
      e = u->getSubExpr()->IgnoreParenCasts();
      continue;
    }
    const auto* m = dyn_cast<MemberExpr>(e);
    if (m == nullptr) break;
    arrow = arrow || m->isArrow();
    e = m->getBase()->IgnoreParenCasts();
  }
  const auto* ref = dyn_cast<DeclRefExpr>(e);
  const auto* p = ref != nullptr ? dyn_cast<ParmVarDecl>(ref->getDecl()) : nullptr;
  return arrow && p != nullptr && fd->getNumParams() > 0 && fd->getParamDecl(0) == p;
}

class BoxedVisitor : public RecursiveASTVisitor<BoxedVisitor> {
 public:
  BoxedVisitor(Names& names, const FunctionDecl* fd, Program& out)
      : names_(names), fd_(fd), out_(out) {}

  bool VisitCallExpr(CallExpr* call) {
    if (call->getDirectCallee() == nullptr && throughFirstParameter(call->getCallee(), fd_))
      out_.callsThroughFirst.emplace(names_.keyOf(fd_), names_.lineOf(call->getBeginLoc()));
    if (call->getNumArgs() < 3 || !registersBoxed(call)) return true;
    BoxedRegistration r;
    r.typeName = registeredName(call->getArg(0));
    // G_DEFINE_BOXED_TYPE registers in TYPE_get_type_once, which
    // TYPE_get_type calls.
    r.getType = fd_->getNameAsString();
    const std::string once = "_once";
    if (r.getType.size() > once.size() &&
        r.getType.compare(r.getType.size() - once.size(), once.size(), once) == 0)
      r.getType.resize(r.getType.size() - once.size());
    if (const FunctionDecl* copy = functionNamed(call->getArg(1))) {
      r.copy = names_.keyOf(copy);
      r.publicSize = publicSize(copy);
    }
    if (const FunctionDecl* free = functionNamed(call->getArg(2))) r.free = names_.keyOf(free);
    r.where = names_.fileOf(call->getBeginLoc()) + ":" +
              std::to_string(names_.lineOf(call->getBeginLoc()));
    out_.boxed.push_back(std::move(r));
    return true;
  }

 private:
  // The size of the structure the copy function takes a pointer to: the
  // public type, which a zero-filled value is made of.
  std::uint32_t publicSize(const FunctionDecl* copy) const {
    if (copy->getNumParams() == 0) return 0;
    const QualType type = copy->getParamDecl(0)->getType();
    if (!type->isPointerType()) return 0;
    const QualType pointee = type->getPointeeType();
    if (pointee->isIncompleteType() || pointee->isDependentType() || !pointee->isRecordType())
      return 0;
    return static_cast<std::uint32_t>(names_.context().getTypeSizeInChars(pointee).getQuantity());
  }

  Names& names_;
  const FunctionDecl* fd_;
  Program& out_;
};

struct CopyReading {
  bool read = false;             // a body or a summary of the function was found
  bool returnsArgument = false;  // it gives back the parameter's block
  bool callsThrough = false;     // it calls through a pointer that block holds
};

std::string nameOfKey(const std::string& key) {
  const std::size_t colons = key.rfind("::");
  return colons == std::string::npos ? key : key.substr(colons + 2);
}

// What a function does with the block of its parameter `index`, read from
// its instructions: where that pointer flows (variables, casts, calls that
// give back their argument) and whether it reaches a return.
class CopyReader {
 public:
  CopyReader(const Program& program, const std::unordered_map<std::string, Summary>& summaries,
             const std::unordered_map<std::string, Summary>& external)
      : program_(program), summaries_(summaries), external_(external) {
    for (const FunctionIr& f : program.functions) byKey_.emplace(f.key, &f);
  }

  CopyReading read(const std::string& key, std::size_t index, int depth = 0) {
    const std::string memoKey = key + "#" + std::to_string(index);
    if (const auto it = memo_.find(memoKey); it != memo_.end()) return it->second;
    memo_[memoKey] = CopyReading{};  // a recursion reads as nothing
    CopyReading r;
    if (isReferenceFunction(nameOfKey(key)) && index == 0) r.read = r.returnsArgument = true;
    if (const auto s = summaries_.find(key); s != summaries_.end())
      fromSummary(s->second, index, r);
    if (const auto s = external_.find(key); s != external_.end()) fromSummary(s->second, index, r);
    if (const auto f = byKey_.find(key); f != byKey_.end() && depth < kDepth) {
      r.read = true;
      walk(*f->second, index, depth, r);
      if (index == 0 && program_.callsThroughFirst.count(key) != 0) r.callsThrough = true;
    }
    memo_[memoKey] = r;
    return r;
  }

 private:
  static constexpr int kDepth = 8;

  static void fromSummary(const Summary& s, std::size_t index, CopyReading& r) {
    r.read = true;
    if (index < s.params.size() && s.params[index].returned == Level::Block)
      r.returnsArgument = true;
  }

  // Every temporary and variable the parameter's pointer reaches, whatever
  // the path: a function that could give back its argument counts as one
  // that does.
  void walk(const FunctionIr& f, std::size_t index, int depth, CopyReading& r) {
    std::vector<bool> temp(f.code.size(), false);
    std::vector<bool> var(static_cast<std::size_t>(std::max<std::int32_t>(f.varCount, 0)), false);
    if (index >= var.size()) return;
    var[index] = true;
    const auto isTemp = [&](std::int32_t t) {
      return t >= 0 && static_cast<std::size_t>(t) < temp.size() && temp[t];
    };
    const auto mark = [&](std::vector<bool>& v, std::int32_t i) {
      if (i < 0 || static_cast<std::size_t>(i) >= v.size() || v[i]) return false;
      v[i] = true;
      return true;
    };
    for (bool changed = true; changed;) {
      changed = false;
      for (std::size_t i = 0; i < f.code.size(); ++i) {
        const Instr& in = f.code[i];
        bool reaches = false;
        switch (in.op) {
          case Op::ReadVar:
            reaches = in.var >= 0 && static_cast<std::size_t>(in.var) < var.size() && var[in.var];
            break;
          case Op::Same:
          case Op::Opaque:
            reaches = std::any_of(in.args.begin(), in.args.end(), isTemp);
            break;
          case Op::Assign:
            if (isTemp(in.a)) changed = mark(var, in.var) || changed;
            break;
          case Op::Call:
            reaches = callReaches(f, in, depth, r, isTemp);
            break;
          case Op::Return:
            r.returnsArgument = r.returnsArgument || isTemp(in.a);
            break;
          default:
            break;
        }
        if (reaches) changed = mark(temp, static_cast<std::int32_t>(i)) || changed;
        if (isTemp(static_cast<std::int32_t>(i))) changed = mark(var, in.alsoVar) || changed;
      }
    }
  }

  template <class IsTemp>
  bool callReaches(const FunctionIr& f, const Instr& in, int depth, CopyReading& r,
                   const IsTemp& isTemp) {
    if (in.callee < 0 || static_cast<std::size_t>(in.callee) >= f.callees.size()) return false;
    bool reaches = false;
    for (std::size_t j = 0; j < in.args.size(); ++j) {
      if (!isTemp(in.args[j])) continue;
      const CopyReading c = read(f.callees[in.callee], j, depth + 1);
      reaches = reaches || c.returnsArgument;
      r.callsThrough = r.callsThrough || c.callsThrough;
    }
    return reaches;
  }

  const Program& program_;
  const std::unordered_map<std::string, Summary>& summaries_;
  const std::unordered_map<std::string, Summary>& external_;
  std::unordered_map<std::string, const FunctionIr*> byKey_;
  std::unordered_map<std::string, CopyReading> memo_;
};

}  // namespace

void readBoxedFacts(Names& names, const FunctionDecl* fd, Program& out) {
  BoxedVisitor visitor(names, fd, out);
  visitor.TraverseStmt(fd->getBody());
  readZeroedUses(names, fd, out);
}

namespace {

// What a zeroed block of the public size makes the copy, and then the free
// of that copy, do: read past the block, or need a pointer it holds as
// NULL; with the witness.
std::pair<const char*, std::string> zeroedVerdict(const BoxedRegistration& b,
                                                  ZeroedReader& zeroed) {
  if (b.copy.empty()) return {nullptr, ""};
  const ZeroedNeeds copy = zeroed.needs(b.copy, 0);
  if (b.publicSize != 0 && copy.readEnd > b.publicSize)
    return {"reads-beyond", nameOfKey(b.copy) + " reads " + std::to_string(copy.readEnd) + " of " +
                                std::to_string(b.publicSize) + " bytes: " + copy.readWitness};
  if (copy.fieldNeeded) return {"needs-field", nameOfKey(b.copy) + " " + *copy.fieldNeeded};
  // The free is given the copy, which holds what the zeroed block held
  // where the copy copies a field.
  if (b.free.empty()) return {nullptr, ""};
  const ZeroedNeeds free = zeroed.needs(b.free, 0);
  if (free.fieldNeeded) return {"needs-field", nameOfKey(b.free) + " " + *free.fieldNeeded};
  return {nullptr, ""};
}

}  // namespace

std::string boxedFacts(const Program& program,
                       const std::unordered_map<std::string, Summary>& summaries,
                       const std::unordered_map<std::string, Summary>& external) {
  CopyReader reader(program, summaries, external);
  ZeroedReader zeroed(program);
  std::map<std::string, std::string> lines;  // by get-type function: one each
  for (const BoxedRegistration& b : program.boxed) {
    const CopyReading c = b.copy.empty() ? CopyReading{} : reader.read(b.copy, 0);
    auto [verdict, witness] = zeroedVerdict(b, zeroed);
    if (!c.read || c.returnsArgument || c.callsThrough || verdict == nullptr) {
      verdict = !c.read             ? "unread"
                : c.returnsArgument ? "reference"
                : c.callsThrough    ? "calls-through-block"
                                    : "copy";
      witness.clear();
    }
    std::ostringstream line;
    line << "boxed\t" << b.typeName << '\t' << b.getType << '\t'
         << (b.copy.empty() ? "-" : nameOfKey(b.copy)) << '\t' << verdict << '\t' << b.where;
    if (!witness.empty()) line << '\t' << witness;
    line << '\n';
    lines.emplace(b.getType, line.str());
  }
  std::string out;
  for (const auto& [getType, line] : lines) out += line;
  return out;
}

}  // namespace corvane::ckeeps
