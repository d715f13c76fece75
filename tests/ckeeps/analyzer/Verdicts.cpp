// Between the solver's summaries and the files: the verdicts of a .keeps
// file, and the facts file that keeps, for the reading of a library that
// calls this one, what a .keeps line leaves out.
#include <fstream>
#include <sstream>

#include "Analyzer.h"

namespace corvane::ckeeps {
namespace {

// The spelling of a place in both files, which parsePlace reads back: argument 2 is `arg2`.
std::string placeName(int place) {
  switch (place) {
    case kGlobal:
      return "global";
    case kUnknown:
      return "unknown";
    case kResult:
      return "result";
    default:
      return "arg" + std::to_string(place);
  }
}

// The length allows one to four digits, so std::stoi cannot overflow: `arg9999` is read, `arg` and
// `arg10000` are not. A sign or a space is refused by the digit check.
std::optional<int> parsePlace(std::string_view s) {
  if (s == "global") return kGlobal;
  if (s == "unknown") return kUnknown;
  if (s == "result") return kResult;
  if (s.size() > 3 && s.size() < 8 && s.substr(0, 3) == "arg" &&
      s.find_first_not_of("0123456789", 3) == std::string_view::npos)
    return std::stoi(std::string(s.substr(3)));
  return std::nullopt;
}

// Of several places, the one a verdict names: the strongest level first,
// then a global, an argument, unknown memory, the result.
int placeOrder(int place) {
  // A lower number wins: argument 0 gives 1 and argument 3 gives 4, so arguments stay ahead of
  // unknown memory as long as their index is below 999.
  switch (place) {
    case kGlobal:
      return 0;
    case kUnknown:
      return 1000;
    case kResult:
      return 1001;
    default:
      return 1 + place;
  }
}

}  // namespace

FunctionVerdict verdictOf(const FunctionIr& f, const Summary& s) {
  FunctionVerdict v;
  v.symbol = f.name;
  v.definition = f.file + ":" + std::to_string(f.line);
  for (std::size_t i = 0; i < s.params.size(); ++i) {
    const ParamSummary& p = s.params[i];
    ParamVerdict pv;
    // A parameter without a name in the source is called by its position, `arg1` for the second.
    pv.cName = f.paramNames[i].empty() ? "arg" + std::to_string(i) : f.paramNames[i];
    const KeepFact* best = nullptr;
    Level inResult = Level::None;
    for (const KeepFact& k : p.kept) {
      if (k.place == kResult) inResult = k.level;
      // The level decides before the place: contents kept in a global and the block kept in
      // argument 1 give the block in `arg1`. At equal levels the global would win.
      if (best == nullptr || levelRank(k.level) > levelRank(best->level) ||
          (k.level == best->level && placeOrder(k.place) < placeOrder(best->place)))
        best = &k;
    }
    if (best != nullptr) {
      pv.kept = best->level;
      pv.keptIn = placeName(best->place);
      pv.witness = best->witness;
    }
    // A parameter held by the result counts as returned, at the stronger of the two levels. The
    // facts file writes the two apart.
    pv.returned = levelRank(inResult) > levelRank(p.returned) ? inResult : p.returned;
    if (pv.witness.empty()) pv.witness = p.returnWitness;
    // Claimed only when no keep at all was found, one in the result included.
    pv.once = p.once && best == nullptr;
    pv.unresolved = p.unresolved;
    // Keeps the witness one field on one line.
    for (char& c : pv.witness)
      if (c == '\t' || c == '\n') c = ' ';
    v.params.push_back(std::move(pv));
  }
  return v;
}

std::string writeFacts(const std::vector<std::pair<const FunctionIr*, const Summary*>>& functions) {
  std::ostringstream out;
  out << "c-keeps-facts\t2\n";
  for (const auto& [f, s] : functions) {
    std::string result;
    if (s->resultFresh) result += "fresh,";
    if (s->resultGlobal) result += "global,";
    if (s->resultUnknown) result += "unknown,";
    if (!result.empty()) result.pop_back();
    out << "fn\t" << f->name << '\t' << (result.empty() ? "-" : result) << '\n';
    for (std::size_t i = 0; i < s->params.size(); ++i) {
      for (const KeepFact& k : s->params[i].kept)
        out << "keep\t" << i << '\t' << levelName(k.level) << '\t' << placeName(k.place) << '\n';
      for (const KeepFact& k : s->params[i].byReference)
        out << "reference\t" << i << '\t' << placeName(k.place) << '\n';
      if (s->params[i].returned != Level::None)
        out << "returned\t" << i << '\t' << levelName(s->params[i].returned) << '\n';
    }
  }
  return out.str();
}

namespace {

// A keep of a .keeps line or of its facts, at a place the file names.
bool addKeep(std::vector<KeepFact>& into, Level level, std::string_view place,
             const std::string& witness, const std::string& symbol, std::string& error) {
  // The message names the symbol only; loadSummaries puts the path in front.
  const std::optional<int> p = parsePlace(place);
  if (!p) {
    error = symbol + ": an unknown place " + std::string(place);
    return false;
  }
  into.push_back({*p, level, witness});
  return true;
}

// The summary of a function read earlier: its facts when the file has
// them, else what its .keeps line says (where RETURNED also counts what
// the result holds).
std::optional<Summary> summaryOf(const std::string& symbol, const FunctionVerdict& fn,
                                 std::string& error) {
  Summary s;
  for (std::size_t i = 0; i < fn.params.size(); ++i) {
    const ParamVerdict& p = fn.params[i];
    ParamSummary ps;
    ps.returned = p.returned;
    ps.once = p.once;
    ps.unresolved = p.unresolved;
    ps.returnWitness = p.witness;
    if (fn.facts) {
      // Taken by the same index as the verdict's parameters, so the facts need an entry for each
      // of them.
      const ParamFacts& f = fn.facts->params[i];
      // The file has one witness a parameter, so all its keeps share it.
      for (const auto& [level, place] : f.kept)
        if (!addKeep(ps.kept, level, place, p.witness, symbol, error)) return std::nullopt;
      // The facts give no level for a reference, so it is read back as the block.
      for (const std::string& place : f.byReference)
        if (!addKeep(ps.byReference, Level::Block, place, "", symbol, error)) return std::nullopt;
      // Replaces the verdict's level, which may have been raised by what the result holds.
      if (fn.facts->returnedKnown) ps.returned = f.returned;
    } else if (p.kept != Level::None) {
      if (!addKeep(ps.kept, p.kept, p.keptIn, p.witness, symbol, error)) return std::nullopt;
      // Without facts, a keep in the result is the only sign that the result is memory of its own,
      // able to hold the argument.
      s.resultFresh = s.resultFresh || p.keptIn == "result";
    }
    s.params.push_back(std::move(ps));
    s.paramNames.push_back(p.cName);
  }
  if (fn.facts) {
    s.resultFresh = fn.facts->resultFresh;
    s.resultGlobal = fn.facts->resultGlobal;
    s.resultUnknown = fn.facts->resultUnknown;
  }
  // Run once the names are filled in, since the rule finds the callback and its data by parameter
  // name. A summary read from a file thus follows the same rule as one just solved.
  applySinkRule(symbol, s);
  return s;
}

}  // namespace

// All or nothing: one place that cannot be read refuses the whole file, and `error` says which
// file and symbol.
std::optional<std::unordered_map<std::string, Summary>> loadSummaries(const std::string& path,
                                                                      std::string& error) {
  std::optional<KeepsFile> file = readKeepsWithFacts(path, error);
  if (!file) return std::nullopt;
  std::unordered_map<std::string, Summary> out;
  for (const auto& [symbol, fn] : file->functions) {
    std::optional<Summary> s = summaryOf(symbol, fn, error);
    if (!s) {
      error = path + ": " + error;
      return std::nullopt;
    }
    out.emplace(symbol, std::move(*s));
  }
  return out;
}

}  // namespace corvane::ckeeps
