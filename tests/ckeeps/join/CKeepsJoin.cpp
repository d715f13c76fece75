// c-keeps-join [--libraries FILE] [--decisions FILE]... --trees DIR --keeps FILE
//              [--keeps FILE]... NS VERSION [NS VERSION]...
//
// The join of the readings of C libraries' sources (the .keeps files that
// scripts/c-keeps gives) with the wrappers generated for their namespaces
// (the module trees DIR/NS that the corpus test writes, DIR/NS-VERSION for
// a namespace's newer version): each namespace of
// a library that was read (the list of libraries, lib/load/cfacts/libraries
// unless --libraries names another) is loaded as a generation
// loads it, each argument a wrapper lends is looked up in its library's
// reading, and each one C keeps is flagged and decided (Join.h: an object
// C stores without a reference may be decided by the judge's own record,
// or listed as pending: tests/ckeeps/data/objects.decisions, objects.left
// and objects.pending unless --decisions names others, Decisions.h); so is each
// structure of no boxed type a wrapper gives back unowned, which is C's own
// memory or a plain value. Prints the decided flags, what the reading
// missed of the table of C facts, each undecided flag on a line of its own
// ("UNDECIDED ..."), the results given back, then the counts. Fails when a
// flag or result is undecided or the join found a fault, or when a
// namespace given is neither read nor listed as unread with its reason;
// namespaces listed as unread, or not given a reading, are left out.
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "base/Util.h"
#include "ckeeps/Libraries.h"
#include "ckeeps/join/BoxedCopies.h"
#include "ckeeps/join/Join.h"
#include "load/DocFacts.h"
#include "load/LibGIRepository.h"
#include "overrides/Overrides.h"
#include "setup/GenModuleTree.h"

namespace corvane::ckeeps {
namespace {

std::string shownVerdict(const ParamVerdict& v) {
  std::string out = "kept " + std::string(levelName(v.kept)) + "@" + v.keptIn;
  if (v.once) out += ", once";
  if (v.returned != Level::None) out += ", returned " + std::string(levelName(v.returned));
  return out;
}

std::string shownFlag(const Flag& f) {
  const std::string record = f.record.empty() ? "" : " " + f.record;
  return f.item + " (" + f.symbol + ") " + f.argument + " [argument " + std::to_string(f.position) +
         ", " + std::string(ruleOf(f.kind).name) + record + "]: " + shownVerdict(f.verdict);
}

std::string shownDecision(const Flag& f) {
  switch (f.decision) {
    case Decision::TableRow:
      return "the table of C facts: " + std::string(test::factKindName(f.row->kind));
    case Decision::Recorded:
      return "C holds it all the same (" + f.recorded->where + "): " + f.recorded->reason;
    case Decision::Left:
      return "left as C leaves it (" + f.recorded->where + "): " + f.recorded->reason;
    case Decision::Pending:
      return "pending, not yet read in C";
    case Decision::AsyncRule:
      return "the rule of asynchronous calls";
    case Decision::NotBound:
      return "not bound";
    case Decision::Undecided:
      break;
  }
  return "undecided";
}

void printCounts(const JoinResult& r) {
  const JoinCounts& c = r.counts;
  std::cout << c.callables << " functions and methods, " << c.read << " read in C, "
            << c.boundUnread << " bound but not read\n"
            << c.arguments << " arguments read, " << c.lent << " lent by their wrappers ("
            << c.lentUnresolved << " of them passed on to calls the reading did not follow; "
            << c.sharedElementsKept << " containers of objects or handles whose elements C keeps, "
            << c.keptInCopiedOuts << " kept only in out values the wrapper copies: not flagged); "
            << c.handles << " handles to memory the binding never frees, lent nothing\n";
  std::size_t byTable = 0;
  std::string rows;
  for (std::size_t k = 0; k < c.byRowKind.size(); ++k) {
    byTable += c.byRowKind[k];
    rows += (k == 0 ? "" : ", ") + std::string(test::factKindName(static_cast<CFactKind>(k))) +
            " " + std::to_string(c.byRowKind[k]);
  }
  std::cout << c.flagged << " flagged: decided by the table of C facts " << byTable << " (" << rows
            << "), by the judge's record of objects C holds all the same " << c.recorded
            << ", of objects left as C leaves them " << c.left
            << ", by the rule of asynchronous calls " << c.byAsyncRule << ", not bound "
            << c.notBound << "; objects pending, not yet read in C " << c.pending << "; undecided "
            << c.undecided << "\n"
            << "of them, " << c.recordContentsKept
            << " structures whose contents (not their block) C keeps\n";
  std::map<Lent, std::size_t> byKind;
  for (const Flag& f : r.flags) ++byKind[f.kind];
  std::cout << "flagged by kind:";
  for (const auto& [kind, n] : byKind) std::cout << " " << ruleOf(kind).name << " " << n << ";";
  std::cout << "\nhandles:";
  for (const std::string& t : c.handleTypes) std::cout << " " << t;
  std::cout << "\nfalse alarms (the table says C copies, or what a structure points to is another "
               "value's):";
  for (const auto& [reason, n] : c.falseAlarms) std::cout << " " << n << " “" << reason << "”;";
  std::cout << "\n"
            << r.missed.size() << " rows of the table the reading missed, " << r.faults.size()
            << " faults of the join\n";
  const HandedBackCounts& h = r.handedBackCounts;
  std::cout << h.results << " structures of no boxed type given back unowned, " << h.read
            << " read in C, " << h.keptByRead
            << " of them pointing into C's memory by the reading; decided by the table: C's own "
            << h.kept << ", a plain value " << h.plain << "; not bound " << h.notBound
            << "; undecided " << h.undecided << "\n";
}

void printHandedBack(const JoinResult& r) {
  for (const HandedBack& h : r.handedBack) {
    const std::string shown = h.item + " (" + h.symbol + ") gives back " + h.type + ": " +
                              (!h.read             ? "not read"
                               : h.reading.empty() ? "the reading says nothing of it"
                                                   : "the reading says " + h.reading);
    if (h.row == nullptr)
      std::cout << (h.bound ? "UNDECIDED result " : "not bound result ") << shown << "\n";
    else
      std::cout << "decided result " << shown
                << ": the table of C facts: " << test::factKindName(h.row->kind) << "\n";
  }
}

void printJoin(const JoinResult& r) {
  for (const std::string& f : r.faults) std::cout << "FAULT " << f << "\n";
  for (const Flag& f : r.flags)
    if (f.decision != Decision::Undecided && f.decision != Decision::Pending)
      std::cout << "decided " << shownFlag(f) << ": " << shownDecision(f) << "\n";
  for (const Flag& f : r.flags)
    if (f.decision == Decision::Pending) std::cout << "PENDING " << shownFlag(f) << "\n";
  for (const std::string& m : r.missed) std::cout << "missed " << m << "\n";
  for (const Flag& f : r.flags)
    if (f.decision == Decision::Undecided)
      std::cout << "UNDECIDED " << shownFlag(f) << "; witness "
                << (f.verdict.witness.empty() ? "-" : f.verdict.witness) << "\n"
                << (f.kind == Lent::Object ? "  its record, once read in C: arg\t" + f.package +
                                                 "\t" + f.symbol + "\t" + f.argument + "\n"
                                           : "");
  printHandedBack(r);
  printCounts(r);
}

// Each boxed type whose copy is no copy, decided or not, and the counts.
void printBoxedCopies(const BoxedJoin& b) {
  for (const std::string& line : b.decided) std::cout << "decided boxed " << line << "\n";
  for (const std::string& line : b.withoutSize)
    std::cout << "decided boxed " << line << ": no size, no zero-filled block of it is made\n";
  for (const std::string& line : b.unread) std::cout << "unread boxed " << line << "\n";
  for (const std::string& line : b.undecided)
    std::cout << "UNDECIDED boxed " << line
              << ": its copy is no copy of a zeroed block, and no row of the table says so\n";
  std::cout << b.types << " boxed types, " << b.read << " registered in the readings, "
            << b.notCopies << " whose copy is no copy (" << b.decided.size()
            << " decided by the table, " << b.withoutSize.size() << " of no size, "
            << b.undecided.size() << " undecided), " << b.unread.size()
            << " whose copy was not read\n";
}

// The generated module tree of a namespace's version: DIR/NS-VERSION,
// where the corpus test writes the trees of a namespace's newer versions,
// or else DIR/NS.
std::filesystem::path treeOf(const std::filesystem::path& trees, const std::string& ns,
                             const std::string& version) {
  const std::filesystem::path versioned = trees / (ns + "-" + version);
  return std::filesystem::is_directory(versioned) ? versioned : trees / ns;
}

// A namespace whose library is not read: listed with its reason, which is
// shown with the C functions its tree binds, or a fault of one line.
void notRead(const Libraries& l, const std::string& ns, const std::string& version,
             const std::filesystem::path& trees, JoinResult& result) {
  const UnreadNamespace* u = unreadNamespace(l, ns, version);
  if (u == nullptr) {
    result.faults.push_back(ns + " " + version +
                            ": installed, but the list of libraries neither reads it nor says "
                            "why it is not read (an unread line)");
    return;
  }
  const std::filesystem::path tree = treeOf(trees, ns, version);
  const std::size_t bound =
      std::filesystem::is_directory(tree) ? boundSymbolsOfTree(tree).size() : 0;
  std::cout << "unread " << ns << " " << version << " (" << bound
            << " C functions bound): " << u->reason << "\n";
}

// What the command line asks: the trees, the readings, the list of
// libraries and the namespaces, each with its version.
struct JoinArgs {
  std::filesystem::path trees;
  std::string librariesFile = CORVANE_CKEEPS_LIBRARIES;
  std::vector<std::string> decisionsFiles;  // none given: the project's two
  std::vector<KeepsFile> readings;
  std::vector<std::pair<std::string, std::string>> namespaces;
};

// The arguments, or the exit status of a run that ends here (a reading
// that could not be read, or a usage error).
std::variant<JoinArgs, int> parseArgs(int argc, char** argv) {
  JoinArgs args;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if ((a == "--trees" || a == "--keeps" || a == "--libraries" || a == "--decisions") &&
        i + 1 < argc) {
      const std::string value = argv[++i];
      if (a == "--decisions") {
        args.decisionsFiles.push_back(value);
        continue;
      }
      if (a == "--trees") {
        args.trees = value;
        continue;
      }
      if (a == "--libraries") {
        args.librariesFile = value;
        continue;
      }
      std::string error;
      std::optional<KeepsFile> f = readKeepsWithFacts(value, error);
      if (!f) {
        std::cerr << "c-keeps-join: " << error << "\n";
        return 1;
      }
      args.readings.push_back(std::move(*f));
    } else if (!a.starts_with("-") && i + 1 < argc) {
      args.namespaces.emplace_back(a, argv[++i]);
    } else {
      args.namespaces.clear();
      break;
    }
  }
  if (args.trees.empty() || args.namespaces.empty()) {
    std::cerr << "usage: c-keeps-join [--libraries FILE] [--decisions FILE] --trees DIR --keeps "
                 "FILE [--keeps FILE]... NS VERSION [NS VERSION]...\n";
    return 2;
  }
  return args;
}

// Joins the namespace's generated tree with the reading of its library;
// false when its tree is missing, which ends the run.
bool joinNamespace(const JoinArgs& args, const Libraries& libraries,
                   const ObjectDecisions& decisions, const std::string& ns,
                   const std::string& version, JoinResult& result, BoxedJoin& boxedTypes) {
  const ReadNamespace* r = readNamespace(libraries, ns, version);
  if (r == nullptr) {
    notRead(libraries, ns, version, args.trees, result);
    return true;
  }
  const auto keeps = std::find_if(args.readings.begin(), args.readings.end(),
                                  [&](const KeepsFile& f) { return f.package == r->package; });
  if (keeps == args.readings.end()) {
    std::cout << ns << " " << version << ": no reading of " << r->package << " given, left out\n";
    return true;
  }
  const std::filesystem::path tree = treeOf(args.trees, ns, version);
  if (!std::filesystem::is_directory(tree)) {
    std::cerr << "c-keeps-join: no generated module tree " << tree.string() << "\n";
    return false;
  }
  const BoundSymbols bound = boundSymbolsOfTree(tree);
  const FilteredAPIs apis = loadFilteredAPIs(false, ns, version, defaultOverrides);
  const TypeLookup lookup = [&](const Name& n) -> const API* {
    if (const auto own = apis.own.find(n); own != apis.own.end()) return &own->second;
    if (const auto dep = apis.deps.find(n); dep != apis.deps.end()) return &dep->second;
    return nullptr;
  };
  // The rows of the library that builds the namespace: another
  // library's rows of the same C names never meet it.
  const FactLookup factsOf = [&](std::string_view symbol) { return cFactsOf(ns, version, symbol); };
  joinItems(apis.own, factsOf, *keeps, bound, lookup, result, &decisions);
  joinBoxedCopies(apis.own, factsOf, *keeps, boxedTypes);
  return true;
}

int run(int argc, char** argv) {
  std::variant<JoinArgs, int> parsed = parseArgs(argc, argv);
  if (const int* status = std::get_if<int>(&parsed)) return *status;
  const JoinArgs& args = std::get<JoinArgs>(parsed);
  std::string error;
  const std::optional<Libraries> libraries = readLibrariesFile(args.librariesFile, error);
  if (!libraries) {
    std::cerr << "c-keeps-join: " << error << "\n";
    return 1;
  }
  std::vector<std::string> files = args.decisionsFiles;
  if (files.empty())
    files = {std::string(CORVANE_CKEEPS_DATA) + "/objects.decisions",
             std::string(CORVANE_CKEEPS_DATA) + "/objects.left",
             std::string(CORVANE_CKEEPS_DATA) + "/objects.pending"};
  ObjectDecisions decisions;
  for (const std::string& file : files)
    if (!readObjectDecisionsFile(file, decisions, error)) {
      std::cerr << "c-keeps-join: " << error << "\n";
      return 1;
    }
  for (const KeepsFile& f : args.readings)
    std::cout << "reading of " << f.package << " " << f.version << ": " << f.functions.size()
              << " functions\n";
  setupTypelibSearchPath({});
  JoinResult result;
  BoxedJoin boxedTypes;
  for (const auto& [ns, version] : args.namespaces) {
    if (!joinNamespace(args, *libraries, decisions, ns, version, result, boxedTypes)) return 1;
  }
  printJoin(result);
  // A record of a library joined here that no flag meets: what C does
  // there changed, or the function is of a namespace not joined this run.
  std::set<std::string, std::less<>> joined;
  for (const Flag& f : result.flags) joined.insert(f.package);
  for (const auto* records : {&decisions.byArg, &decisions.pending})
    for (const auto& [key, d] : *records)
      if (!d.used && joined.contains(std::get<0>(key)))
        std::cout << "unmet record " << std::get<0>(key) << " " << std::get<1>(key) << " "
                  << std::get<2>(key) << "\n";
  printBoxedCopies(boxedTypes);
  return result.counts.undecided == 0 && result.handedBackCounts.undecided == 0 &&
                 result.faults.empty() && boxedTypes.undecided.empty()
             ? 0
             : 1;
}

}  // namespace
}  // namespace corvane::ckeeps

int main(int argc, char** argv) {
  try {
    return corvane::ckeeps::run(argc, argv);
  } catch (const corvane::FatalError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
