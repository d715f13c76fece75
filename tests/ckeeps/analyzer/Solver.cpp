// The fixed point over the library: a work list of function instances (a
// function, or a copy of it specialised on the constants a call site
// passes to the parameters its branches test), each analysed with the
// current summaries of its callees; an instance whose summary grows puts
// its callers back on the list.
#include "Solver.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "Body.h"

namespace corvane::ckeeps {
namespace {

// Whether an instance's new summary tells its callers nothing new. Witness texts are left out, and
// so is the level of a reference, so a change in those alone puts no caller back on the list, and
// run then keeps the old summary with its old witness.
bool sameFacts(const Summary& a, const Summary& b) {
  if (a.resultFresh != b.resultFresh || a.resultGlobal != b.resultGlobal ||
      a.resultUnknown != b.resultUnknown || a.params.size() != b.params.size())
    return false;
  for (std::size_t i = 0; i < a.params.size(); ++i) {
    const ParamSummary& x = a.params[i];
    const ParamSummary& y = b.params[i];
    if (x.returned != y.returned || x.once != y.once || x.unresolved != y.unresolved ||
        x.kept.size() != y.kept.size() || x.byReference.size() != y.byReference.size())
      return false;
    // One direction is enough: the sizes are equal and a list has one fact a place, so when every
    // fact of x is in y, none of y is left over. The order of the facts doesn't matter.
    for (const KeepFact& k : x.kept) {
      bool found = false;
      for (const KeepFact& l : y.kept) found = found || (k.place == l.place && k.level == l.level);
      if (!found) return false;
    }
    for (const KeepFact& k : x.byReference) {
      bool found = false;
      for (const KeepFact& l : y.byReference) found = found || k.place == l.place;
      if (!found) return false;
    }
  }
  return true;
}

// The name of a specialised copy: function 12 with parameter 1 equal to 0 and parameter 3 equal to
// -1 gives `12:1=0:3=-1`. The pairs are taken in the order given, so the same constants in another
// order would name another copy.
std::string copyKey(int fn, const std::vector<std::pair<int, std::int64_t>>& constants) {
  std::string key = std::to_string(fn);
  // Appended piece by piece: g++ 12 at -O3 takes `":" + std::to_string (...)`
  // for a copy of overlapping memory (-Wrestrict).
  for (const auto& [param, value] : constants) {
    key += ':';
    key += std::to_string(param);
    key += '=';
    key += std::to_string(value);
  }
  return key;
}

}  // namespace

Solver::Solver(const Program& program, const std::unordered_map<std::string, Summary>& external)
    : program_(program), external_(external) {
  // Filled before findRelevantParameters, which looks callees up by key. Of two functions with one
  // key, emplace keeps the first.
  for (std::size_t i = 0; i < program.functions.size(); ++i)
    byKey_.emplace(program.functions[i].key, static_cast<int>(i));
  findRelevantParameters();
  // Instance i is function i without constants. instance(), bottomUpOrder and solve use a
  // function's index as an instance id, so these must come first and in the program's order;
  // copies are appended after them.
  for (const FunctionIr& f : program.functions) {
    Instance instance;
    instance.fn = static_cast<int>(&f - program.functions.data());
    instance.label = f.name;
    instance.summary.params.resize(f.paramNames.size());
    instance.summary.paramNames = f.paramNames;
    instances_.push_back(std::move(instance));
  }
}

// A parameter a branch tests, or one passed on to such a parameter of a
// callee (`quark_from_string_locked (string, duplicate)` passes `duplicate`
// to the function that tests it): a call that gives it a constant gets a
// copy of the function specialised on it.
void Solver::findRelevantParameters() {
  // The parameter an instruction's value is read from, or -1. It goes back through `Same`
  // instructions of one argument; one with several arguments has no single origin and ends the
  // walk. Parameters are the first variables, so a `var` below the number of names is a parameter.
  const auto paramOf = [](const FunctionIr& f, std::int32_t t) {
    while (f.code[t].op == Op::Same && f.code[t].args.size() == 1) t = f.code[t].args[0];
    const Instr& i = f.code[t];
    return i.op == Op::ReadVar && i.var < static_cast<std::int32_t>(f.paramNames.size()) ? i.var
                                                                                         : -1;
  };
  for (const FunctionIr& f : program_.functions) relevant_.push_back(f.paramInCondition);
  // Repeated because a mark may have to climb several calls. With a calling b calling c, in that
  // order, and c testing its parameter, the first pass marks b, the second a, and the third finds
  // nothing. It ends because marks are only ever added.
  for (bool changed = true; changed;) {
    changed = false;
    for (std::size_t fn = 0; fn < program_.functions.size(); ++fn) {
      const FunctionIr& f = program_.functions[fn];
      for (const Instr& i : f.code) {
        if (i.op != Op::Call || i.callee < 0) continue;
        const int callee = functionIndex(f.callees[i.callee]);
        if (callee < 0) continue;
        // A call may pass more arguments than the callee has named parameters, as to a variadic
        // function; the extra ones have no mark to look up.
        for (std::size_t j = 0; j < i.args.size() && j < relevant_[callee].size(); ++j) {
          if (!relevant_[callee][j]) continue;
          const int p = paramOf(f, i.args[j]);
          if (p >= 0 && !relevant_[fn][p]) {
            relevant_[fn][p] = true;
            changed = true;
          }
        }
      }
    }
  }
}

int Solver::functionIndex(const std::string& key) const {
  auto it = byKey_.find(key);
  return it == byKey_.end() ? -1 : it->second;
}

const Summary* Solver::externalSummary(const std::string& key) const {
  auto it = external_.find(key);
  return it == external_.end() ? nullptr : &it->second;
}

// The instance a call from `caller` should read: the copy for these constants, made on first use,
// or else the general instance, whose id is the function's index. A function at kMaxCopies still
// finds the copies it has; new constants then share the general instance.
int Solver::instance(int fn, const std::vector<std::pair<int, std::int64_t>>& constants,
                     int caller) {
  int id = fn;
  // A function specialises on the constants of at most a few call sites,
  // and not for itself: a recursion passing `depth + 1` would make one copy
  // a depth.
  const bool specialise =
      !constants.empty() && instances_[caller].fn != fn &&
      (specialisedCount_[fn] < kMaxCopies || specialised_.count(copyKey(fn, constants)) != 0);
  if (specialise) {
    // One lookup both finds a copy and reserves its id. The id is the current size of instances_,
    // so the new copy has to be the next one appended.
    auto [it, inserted] =
        specialised_.emplace(copyKey(fn, constants), static_cast<int>(instances_.size()));
    id = it->second;
    if (inserted) {
      const FunctionIr& f = program_.functions[fn];
      Instance copy;
      copy.fn = fn;
      copy.constants = constants;
      // For example `quark_from_string_locked[duplicate=0]`.
      copy.label = f.name + "[";
      for (std::size_t i = 0; i < constants.size(); ++i)
        copy.label += (i > 0 ? "," : "") + f.paramNames[constants[i].first] + "=" +
                      std::to_string(constants[i].second);
      copy.label += "]";
      copy.summary.params.resize(f.paramNames.size());
      copy.summary.paramNames = f.paramNames;
      instances_.push_back(std::move(copy));
      ++specialisedCount_[fn];
      // A new copy has an empty summary until run analyses it, so it goes on the list at once.
      enqueue(id);
    }
  }
  // Recorded for the general instance too. The caller may be reading a summary that is still empty
  // or partial, and this entry is what brings it back when the summary changes.
  instances_[id].dependents.insert(caller);
  return id;
}

void Solver::enqueue(int id) {
  // An instance is on the list at most once, however many of its callees change before its turn
  // comes.
  if (instances_[id].queued) return;
  instances_[id].queued = true;
  queue_.push_back(id);
}

// Callees before callers, so that most functions are read once.
std::vector<int> Solver::bottomUpOrder() const {
  // A depth-first walk with its own stack, so a long chain of calls doesn't deepen the machine's.
  // An entry is a function and the next callee to look at; a function is put in the order once its
  // callees are done.
  std::vector<int> order;
  std::vector<char> state(program_.functions.size(), 0);
  std::vector<std::pair<int, std::size_t>> stack;
  for (std::size_t root = 0; root < program_.functions.size(); ++root) {
    if (state[root] != 0) continue;
    stack.emplace_back(static_cast<int>(root), 0);
    state[root] = 1;
    while (!stack.empty()) {
      // Both names refer into the top of the stack, and the emplace_back below may move it. They
      // are not used again after that push until the loop binds them anew.
      auto& [fn, next] = stack.back();
      const std::vector<std::string>& callees = program_.functions[fn].callees;
      if (next < callees.size()) {
        const int callee = functionIndex(callees[next++]);
        // A callee already seen is skipped, which also ends cycles: when a and b call each other
        // and a is the root, the order is b, a. b is then read before a has a summary, and the
        // work list makes up for it.
        if (callee >= 0 && state[callee] == 0) {
          state[callee] = 1;
          stack.emplace_back(callee, 0);
        }
        continue;
      }
      order.push_back(fn);
      stack.pop_back();
    }
  }
  return order;
}

void Solver::run(SolveStats& stats) {
  for (int fn : bottomUpOrder()) enqueue(fn);
  // Analyses of copies count too. A library of 1000 functions may take 50000; past that the
  // summaries stand as they are and `incomplete` says so.
  const std::size_t bound = 40 * program_.functions.size() + 10000;
  while (!queue_.empty()) {
    if (stats.analyses >= bound) {
      stats.incomplete = true;
      break;
    }
    const int id = queue_.front();
    queue_.pop_front();
    // Cleared before the analysis, so that an instance that depends on itself can be queued again
    // when its summary changes.
    instances_[id].queued = false;
    ++stats.analyses;
    Summary next = analyseBody(*this, id);
    // Applied before the comparison, because the stored summary has the rule applied as well.
    // Compared without it, a function the rule alters would look changed at each analysis and keep
    // waking its callers.
    applySinkRule(program_.functions[instances_[id].fn].name, next);
    if (sameFacts(next, instances_[id].summary)) continue;
    instances_[id].summary = std::move(next);
    for (int dependent : instances_[id].dependents) enqueue(dependent);
  }
  stats.functions = program_.functions.size();
  stats.instances = instances_.size();
}

static void dumpIr(const FunctionIr& f) {
  // In the order of the enumerators of Op, since the operation's number is the index. The
  // assertion below checks how many there are, not their order.
  static constexpr std::array kOps{"nothing", "const", "read",   "addr",      "global", "function",
                                   "load",    "same",  "opaque", "unary",     "binary", "assign",
                                   "store",   "call",  "return", "referenced"};
  static_assert(kOps.size() == static_cast<std::size_t>(Op::Referenced) + 1,
                "every operation has its name");
  std::fprintf(stderr, "%s (%s), entry %d\n", f.name.c_str(), f.key.c_str(), f.entry);
  for (std::size_t b = 0; b < f.blocks.size(); ++b) {
    const Block& block = f.blocks[b];
    std::fprintf(stderr, " block %zu cond %d switch %d default %d ->", b, block.cond,
                 block.isSwitch, block.switchDefault);
    for (int s : block.succs) std::fprintf(stderr, " %d", s);
    std::fprintf(stderr, "\n");
    for (std::int32_t i = block.begin; i < block.end; ++i) {
      const Instr& in = f.code[i];
      std::fprintf(stderr, "  %d: %s a=%d b=%d var=%d also=%d imm=%lld line=%u callee=%s args", i,
                   kOps[static_cast<int>(in.op)], in.a, in.b, in.var, in.alsoVar,
                   static_cast<long long>(in.imm), in.line,
                   in.callee >= 0 ? f.callees[in.callee].c_str() : "-");
      for (std::int32_t a : in.args) std::fprintf(stderr, " %d", a);
      std::fprintf(stderr, "\n");
    }
  }
}

// For a person who asks why: every instance of the function `name`, its
// summary and witnesses, on the standard error.
void Solver::dump(const std::string& name) const {
  // Matched by the plain name, not the key, so functions that share a name are all printed, each
  // with its copies.
  for (const Instance& i : instances_) {
    if (program_.functions[i.fn].name != name) continue;
    std::fprintf(stderr, "%s: fresh %d global %d unknown %d\n", i.label.c_str(),
                 i.summary.resultFresh, i.summary.resultGlobal, i.summary.resultUnknown);
    for (std::size_t p = 0; p < i.summary.params.size(); ++p) {
      const ParamSummary& ps = i.summary.params[p];
      std::fprintf(stderr, "  %s: returned %d once %d unresolved %d\n",
                   i.summary.paramNames[p].c_str(), levelRank(ps.returned), ps.once, ps.unresolved);
      // Printed as level@place: `kept 2@-1` is the block itself kept in a global, `kept 1@0` the
      // contents kept in the memory of argument 0.
      for (const KeepFact& k : ps.kept)
        std::fprintf(stderr, "    kept %d@%d %s\n", levelRank(k.level), k.place, k.witness.c_str());
      for (const KeepFact& k : ps.byReference)
        std::fprintf(stderr, "    reference @%d %s\n", k.place, k.witness.c_str());
    }
  }
}

std::unordered_map<std::string, Summary> solve(
    const Program& program, const std::unordered_map<std::string, Summary>& external,
    SolveStats& stats) {
  Solver solver(program, external);
  solver.run(stats);
  // CKEEPS_DUMP holds the name of one function. It is read after the run, so the summaries printed
  // are the final ones.
  if (const char* dump = std::getenv("CKEEPS_DUMP")) {
    solver.dump(dump);
    for (const FunctionIr& f : program.functions)
      if (f.name == dump) dumpIr(f);
  }
  std::unordered_map<std::string, Summary> out;
  // Only the general instances are given back; what the copies found has already reached the
  // callers that passed the constants.
  for (std::size_t i = 0; i < program.functions.size(); ++i)
    out.emplace(program.functions[i].key, solver.summaryOf(static_cast<int>(i)));
  return out;
}

}  // namespace corvane::ckeeps
