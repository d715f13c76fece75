// The fixed point over the library: a work list of function instances (a
// function, or a copy of it specialised on the constants a call site
// passes to the parameters its branches test), each analysed with the
// current summaries of its callees; an instance whose summary grows puts
// its callers back on the list.
#include "Solver.h"

#include "Body.h"

namespace corvane::ckeeps {
namespace {

bool sameFacts(const Summary& a, const Summary& b) {
  if (a.resultFresh != b.resultFresh || a.resultGlobal != b.resultGlobal ||
      a.resultUnknown != b.resultUnknown || a.params.size() != b.params.size())
    return false;
  for (std::size_t i = 0; i < a.params.size(); ++i) {
    const ParamSummary& x = a.params[i];
    const ParamSummary& y = b.params[i];
    if (x.returned != y.returned || x.once != y.once || x.unresolved != y.unresolved ||
        x.kept.size() != y.kept.size())
      return false;
    for (const KeepFact& k : x.kept) {
      bool found = false;
      for (const KeepFact& l : y.kept) found = found || (k.place == l.place && k.level == l.level);
      if (!found) return false;
    }
  }
  return true;
}

}  // namespace

Solver::Solver(const Program& program, const std::unordered_map<std::string, Summary>& external)
    : program_(program), external_(external) {
  for (std::size_t i = 0; i < program.functions.size(); ++i)
    byKey_.emplace(program.functions[i].key, static_cast<int>(i));
  for (const FunctionIr& f : program.functions) {
    Instance instance;
    instance.fn = static_cast<int>(&f - program.functions.data());
    instance.label = f.name;
    instance.summary.params.resize(f.paramNames.size());
    instance.summary.paramNames = f.paramNames;
    instances_.push_back(std::move(instance));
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

int Solver::instance(int fn, const std::vector<std::pair<int, std::int64_t>>& constants, int caller) {
  int id = fn;
  if (!constants.empty()) {
    std::string key = std::to_string(fn);
    for (const auto& [param, value] : constants) key += ":" + std::to_string(param) + "=" + std::to_string(value);
    auto [it, inserted] = specialised_.emplace(key, static_cast<int>(instances_.size()));
    id = it->second;
    if (inserted) {
      const FunctionIr& f = program_.functions[fn];
      Instance copy;
      copy.fn = fn;
      copy.constants = constants;
      copy.label = f.name + "[";
      for (std::size_t i = 0; i < constants.size(); ++i)
        copy.label += (i > 0 ? "," : "") + f.paramNames[constants[i].first] + "=" +
                      std::to_string(constants[i].second);
      copy.label += "]";
      copy.summary.params.resize(f.paramNames.size());
      copy.summary.paramNames = f.paramNames;
      instances_.push_back(std::move(copy));
      enqueue(id);
    }
  }
  instances_[id].dependents.insert(caller);
  return id;
}

void Solver::enqueue(int id) {
  if (instances_[id].queued) return;
  instances_[id].queued = true;
  queue_.push_back(id);
}

// Callees before callers, so that most functions are read once.
std::vector<int> Solver::bottomUpOrder() const {
  std::vector<int> order;
  std::vector<char> state(program_.functions.size(), 0);
  std::vector<std::pair<int, std::size_t>> stack;
  for (std::size_t root = 0; root < program_.functions.size(); ++root) {
    if (state[root] != 0) continue;
    stack.emplace_back(static_cast<int>(root), 0);
    state[root] = 1;
    while (!stack.empty()) {
      auto& [fn, next] = stack.back();
      const std::vector<std::string>& callees = program_.functions[fn].callees;
      if (next < callees.size()) {
        const int callee = functionIndex(callees[next++]);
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
  const std::size_t bound = 40 * program_.functions.size() + 10000;
  while (!queue_.empty()) {
    if (stats.analyses >= bound) {
      stats.incomplete = true;
      break;
    }
    const int id = queue_.front();
    queue_.pop_front();
    instances_[id].queued = false;
    ++stats.analyses;
    Summary next = analyseBody(*this, id);
    applySinkRule(program_.functions[instances_[id].fn].name, next);
    if (sameFacts(next, instances_[id].summary)) continue;
    instances_[id].summary = std::move(next);
    for (int dependent : instances_[id].dependents) enqueue(dependent);
  }
  stats.functions = program_.functions.size();
  stats.instances = instances_.size();
}

std::unordered_map<std::string, Summary> solve(const Program& program,
                                               const std::unordered_map<std::string, Summary>& external,
                                               SolveStats& stats) {
  Solver solver(program, external);
  solver.run(stats);
  std::unordered_map<std::string, Summary> out;
  for (std::size_t i = 0; i < program.functions.size(); ++i)
    out.emplace(program.functions[i].key, solver.summaryOf(static_cast<int>(i)));
  return out;
}

}  // namespace corvane::ckeeps
