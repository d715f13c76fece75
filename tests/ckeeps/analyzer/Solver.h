// The analysis of a whole library's functions (Ir.h): for every function,
// what it keeps of each parameter after it returns, where, and what it
// gives back, computed callees first and again for every caller of a
// function whose summary grew, until nothing changes.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "Ir.h"
#include "ckeeps/KeepsFile.h"

namespace corvane::ckeeps {

// Where a kept argument goes: an argument's memory (>= 0) or one of these.
enum Place : int { kGlobal = -1, kUnknown = -2, kResult = -3 };

struct KeepFact {
  int place = kUnknown;
  Level level = Level::None;
  std::string witness;
};

struct ParamSummary {
  std::vector<KeepFact> kept;         // one a place
  std::vector<KeepFact> byReference;  // kept through a reference taken: no keeping of the block
  Level returned = Level::None;
  bool once = false;
  bool unresolved = false;
  std::string returnWitness;
};

struct Summary {
  std::vector<ParamSummary> params;
  std::vector<std::string> paramNames;
  bool resultFresh = false;   // the result is memory the function allocated
  bool resultGlobal = false;  // ... or memory reachable from a global
  bool resultUnknown = false;
};

struct SolveStats {
  std::size_t functions = 0;
  std::size_t instances = 0;  // with the copies specialised on constant arguments
  std::size_t analyses = 0;
  bool incomplete = false;  // stopped at the bound on analyses before the fixed point
};

// A level as strong as another or stronger: a kept block outweighs kept contents.
int levelRank(Level l);

// The summary of every function of `program`, by key, given those of
// the functions of libraries read before (`external`, by symbol).
std::unordered_map<std::string, Summary> solve(
    const Program& program, const std::unordered_map<std::string, Summary>& external,
    SolveStats& stats);

// The rules by name that stand for a body (Rules.cpp).
bool isReferenceFunction(const std::string& name);
bool isAllocator(const std::string& name);
// Gives memory back to the allocator: keeps nothing, whatever the body
// does with the block (the slice allocator links it into its free lists).
bool isReleaser(const std::string& name);
// Releases its argument by its name (`_unref`, `_free`, `_free_full`,
// `_freev`): keeps nothing, gives back what its body gives back.
bool isReleasing(const std::string& name);
bool isReallocator(const std::string& name);
bool returnsIntoFirstArgument(const std::string& name);
bool storesFirstArgumentInSecond(const std::string& name);
// A function that calls the function pointer it is given once, as a
// task calls its completion callback; the parameter's name.
const char* onceSinkParameter(const std::string& name);
// The sink rule, and the rule that a signal connected on an instance is no
// keeping of the instance: GLib's table of handlers holds it only until
// the instance is finalized.
void applySinkRule(const std::string& name, Summary& summary);

}  // namespace corvane::ckeeps
