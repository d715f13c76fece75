// The solver's state shared with the analysis of one body (Body.cpp).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Solver.h"

namespace corvane::ckeeps {

struct Instance {
  int fn = 0;
  std::vector<std::pair<int, std::int64_t>> constants;  // parameter, value
  std::string label;                                    // for witnesses
  Summary summary;
  std::unordered_set<int> dependents;
  bool queued = false;
};

class Solver {
 public:
  Solver(const Program& program, const std::unordered_map<std::string, Summary>& external);

  void run(SolveStats& stats);
  void dump(const std::string& name) const;
  const Summary& summaryOf(int id) const { return instances_[id].summary; }
  const Instance& instanceAt(int id) const { return instances_[id]; }
  const Program& program() const { return program_; }
  int functionIndex(const std::string& key) const;
  // The parameters whose constant arguments a call specialises on.
  const std::vector<bool>& relevant(int fn) const { return relevant_[fn]; }
  const Summary* externalSummary(const std::string& key) const;
  // The instance of function `fn` for these constant arguments, which
  // `caller` now depends on.
  int instance(int fn, const std::vector<std::pair<int, std::int64_t>>& constants, int caller);

 private:
  void enqueue(int id);
  void findRelevantParameters();
  std::vector<int> bottomUpOrder() const;

  const Program& program_;
  const std::unordered_map<std::string, Summary>& external_;
  std::unordered_map<std::string, int> byKey_;
  std::vector<std::vector<bool>> relevant_;
  static constexpr int kMaxCopies = 8;
  std::unordered_map<std::string, int> specialised_;
  std::unordered_map<int, int> specialisedCount_;
  std::deque<Instance> instances_;  // the generic instance of function i is i; grows under readers
  std::deque<int> queue_;
};

// The summary of instance `id` with its callees' current summaries.
Summary analyseBody(Solver& solver, int id);

}  // namespace corvane::ckeeps
