// Between the solver's summaries and the files: the verdicts of a .keeps
// file, and the facts file that keeps, for the reading of a library that
// calls this one, what a .keeps line leaves out.
#include <fstream>
#include <sstream>

#include "Analyzer.h"

namespace corvane::ckeeps {
namespace {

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

std::optional<int> parsePlace(std::string_view s) {
  if (s == "global") return kGlobal;
  if (s == "unknown") return kUnknown;
  if (s == "result") return kResult;
  if (s.size() > 3 && s.substr(0, 3) == "arg") return std::stoi(std::string(s.substr(3)));
  return std::nullopt;
}

// Of several places, the one a verdict names: the strongest level first,
// then a global, an argument, unknown memory, the result.
int placeOrder(int place) {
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

std::string factsPath(const std::string& keepsPath) {
  const std::string suffix = ".keeps";
  if (keepsPath.size() > suffix.size() &&
      keepsPath.compare(keepsPath.size() - suffix.size(), suffix.size(), suffix) == 0)
    return keepsPath.substr(0, keepsPath.size() - suffix.size()) + ".facts";
  return keepsPath + ".facts";
}

FunctionVerdict verdictOf(const FunctionIr& f, const Summary& s) {
  FunctionVerdict v;
  v.symbol = f.name;
  v.definition = f.file + ":" + std::to_string(f.line);
  for (std::size_t i = 0; i < s.params.size(); ++i) {
    const ParamSummary& p = s.params[i];
    ParamVerdict pv;
    pv.cName = f.paramNames[i].empty() ? "arg" + std::to_string(i) : f.paramNames[i];
    const KeepFact* best = nullptr;
    Level inResult = Level::None;
    for (const KeepFact& k : p.kept) {
      if (k.place == kResult) inResult = k.level;
      if (best == nullptr || levelRank(k.level) > levelRank(best->level) ||
          (k.level == best->level && placeOrder(k.place) < placeOrder(best->place)))
        best = &k;
    }
    if (best != nullptr) {
      pv.kept = best->level;
      pv.keptIn = placeName(best->place);
      pv.witness = best->witness;
    }
    pv.returned = levelRank(inResult) > levelRank(p.returned) ? inResult : p.returned;
    if (pv.witness.empty()) pv.witness = p.returnWitness;
    pv.once = p.once && best == nullptr;
    pv.unresolved = p.unresolved;
    for (char& c : pv.witness)
      if (c == '\t' || c == '\n') c = ' ';
    v.params.push_back(std::move(pv));
  }
  return v;
}

std::string writeFacts(const std::vector<std::pair<const FunctionIr*, const Summary*>>& functions) {
  std::ostringstream out;
  out << "c-keeps-facts\t1\n";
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
    }
  }
  return out.str();
}

std::optional<std::unordered_map<std::string, Summary>> loadSummaries(const std::string& path,
                                                                      std::string& error) {
  std::optional<KeepsFile> file = readKeepsFile(path, error);
  if (!file) return std::nullopt;
  std::unordered_map<std::string, Summary> out;
  for (const auto& [symbol, fn] : file->functions) {
    Summary s;
    for (const ParamVerdict& p : fn.params) {
      ParamSummary ps;
      if (p.kept != Level::None) {
        const std::optional<int> place = parsePlace(p.keptIn);
        if (!place) {
          error = path + ": " + symbol + ": an unknown place " + p.keptIn;
          return std::nullopt;
        }
        ps.kept.push_back({*place, p.kept, p.witness});
        s.resultFresh = s.resultFresh || *place == kResult;
      }
      ps.returned = p.returned;
      ps.once = p.once;
      ps.unresolved = p.unresolved;
      ps.returnWitness = p.witness;
      s.params.push_back(std::move(ps));
      s.paramNames.push_back(p.cName);
    }
    applySinkRule(symbol, s);
    out.emplace(symbol, std::move(s));
  }
  std::ifstream facts(factsPath(path));
  if (!facts) return out;
  std::string line;
  Summary* current = nullptr;
  std::size_t number = 0;
  while (std::getline(facts, line)) {
    ++number;
    const std::vector<std::string_view> f = splitTabs(line);
    if (number == 1) continue;
    if (f[0] == "fn" && f.size() == 3) {
      auto it = out.find(std::string(f[1]));
      current = it == out.end() ? nullptr : &it->second;
      if (current == nullptr) continue;
      current->resultFresh = f[2].find("fresh") != std::string_view::npos;
      current->resultGlobal = f[2].find("global") != std::string_view::npos;
      current->resultUnknown = f[2].find("unknown") != std::string_view::npos;
      for (ParamSummary& p : current->params) p.kept.clear();
      continue;
    }
    if (f[0] == "keep" && f.size() == 4 && current != nullptr) {
      const std::size_t index = std::stoul(std::string(f[1]));
      const std::optional<Level> level = parseLevel(f[2]);
      const std::optional<int> place = parsePlace(f[3]);
      if (index >= current->params.size() || !level || !place) {
        error = factsPath(path) + ": line " + std::to_string(number) + ": a bad keep record";
        return std::nullopt;
      }
      current->params[index].kept.push_back({*place, *level, current->params[index].returnWitness});
      continue;
    }
    if (f[0] == "reference" && f.size() == 3 && current != nullptr) {
      const std::size_t index = std::stoul(std::string(f[1]));
      const std::optional<int> place = parsePlace(f[2]);
      if (index >= current->params.size() || !place) {
        error = factsPath(path) + ": line " + std::to_string(number) + ": a bad reference record";
        return std::nullopt;
      }
      current->params[index].byReference.push_back({*place, Level::Block, ""});
      continue;
    }
    if (f[0] != "keep" && f[0] != "reference") {
      error = factsPath(path) + ": line " + std::to_string(number) + ": an unknown record";
      return std::nullopt;
    }
  }
  for (auto& [symbol, s] : out) applySinkRule(symbol, s);
  return out;
}

}  // namespace corvane::ckeeps
