// doc-facts-check NS VERSION [NS VERSION]... [-- NS VERSION...]...: the check of the table of C
// facts against the C docs (DocFacts.h) over installed namespaces, which
// the corpus test runs over every one. Prints every flagged function with
// its decision, then each undecided one as "UNDECIDED" with its name and
// phrase; fails when there is one. Checks too that every row of the table
// fits the callable its symbol names: a row that names an argument or a
// holder the callable does not take is printed as "MISFIT" and fails. A
// row meets only the namespaces of the library it was read from: one whose
// symbol no namespace given of that library has is printed as "absent" and
// passes: its library is not installed. Checks last that the docs of
// every argument a row says C keeps, takes or has flags cleared of, as
// its wrapper writes them, say for how long: one that does not is printed
// as "UNSAID" and fails. Libgirepository loads one version of a
// namespace in a process: namespaces given in groups separated by "--" (no
// two versions of a name in one group) are loaded group by group, each in
// a process of its own, and judged together.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "base/Util.h"
#include "load/DocFacts.h"
#include "load/LibGIRepository.h"
#include "overrides/Overrides.h"
#include "setup/GenModuleTree.h"

namespace {

using namespace corvane;

using Pair = std::pair<std::string, std::string>;
// The namespace, version and symbol of a callable given.
using Symbols = std::set<std::tuple<std::string, std::string, std::string>>;

struct Tally {
  std::size_t flagged = 0;
  std::size_t undecided = 0;
  std::size_t misfits = 0;
  std::size_t unsaid = 0;
};

// Checks one namespace's flagged functions, rows and docs, printing each
// finding; adds its callables' symbols.
void checkNamespace(const std::string& ns, const std::string& version, Tally& t, Symbols& symbols) {
  const FilteredAPIs apis = loadFilteredAPIs(false, ns, version, defaultOverrides);
  for (const test::DocFlag& f : test::flaggedFunctions(apis.own, version)) {
    ++t.flagged;
    if (f.decision.empty()) {
      ++t.undecided;
      std::cout << "UNDECIDED " << f.function << " (" << f.symbol << "): its docs say “" << f.phrase
                << "”, and neither the rules nor the table of C facts (lib/load/CFacts.cpp) "
                   "decide it\n";
    } else {
      std::cout << "decided " << f.function << " (" << f.symbol << "), “" << f.phrase
                << "”: " << f.decision << "\n";
    }
  }
  const std::vector<test::FactCallable> callables = test::factCallables(apis.own);
  for (const test::FactCallable& c : callables) symbols.insert({ns, version, c.symbol});
  for (const std::string& u : test::unsaidKeeping(callables, ns, version)) {
    ++t.unsaid;
    std::cout << "UNSAID in " << ns << " " << version << ": the docs of " << u
              << " do not say for how long C keeps it\n";
  }
  // The rows of the library that builds the namespace: another
  // library's rows of the same symbols never meet them.
  std::vector<CFact> rows;
  for (const CFact& f : allCFacts())
    if (cFactLibraryBuilds(cFactLibrary(f), ns, version)) rows.push_back(f);
  for (const test::Misfit& m :
       test::misfitRows(rows, callables, test::findIn(apis.own, apis.deps))) {
    ++t.misfits;
    std::cout << "MISFIT in " << ns << " " << version << ": " << m.reason << "\n";
  }
}

// Checks a group in a child process, which prints its findings and hands
// back its tally and symbols through a pipe. Fails when the child does.
void checkGroupApart(const std::vector<Pair>& group, Tally& t, Symbols& symbols) {
  int fds[2];
  if (pipe(fds) != 0) throw FatalError("doc-facts-check: no pipe");
  std::cout.flush();
  const pid_t child = fork();
  if (child < 0) throw FatalError("doc-facts-check: no process for a group");
  if (child == 0) {
    close(fds[0]);
    int status = 0;
    std::ostringstream out;
    try {
      Tally own;
      Symbols mine;
      for (const auto& [ns, version] : group) checkNamespace(ns, version, own, mine);
      out << own.flagged << ' ' << own.undecided << ' ' << own.misfits << ' ' << own.unsaid << '\n';
      for (const auto& [ns, version, symbol] : mine)
        out << ns << ' ' << version << ' ' << symbol << '\n';
    } catch (const FatalError& e) {
      std::cerr << e.what() << "\n";
      status = 1;
    }
    std::cout.flush();
    const std::string text = out.str();
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = write(fds[1], text.data() + done, text.size() - done);
      if (n <= 0) _exit(1);
      done += static_cast<std::size_t>(n);
    }
    _exit(status);
  }
  close(fds[1]);
  std::string text;
  char buf[65536];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    text.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw FatalError("doc-facts-check: the check of a group failed");
  std::istringstream in(text);
  Tally own;
  in >> own.flagged >> own.undecided >> own.misfits >> own.unsaid;
  t.flagged += own.flagged;
  t.undecided += own.undecided;
  t.misfits += own.misfits;
  t.unsaid += own.unsaid;
  for (std::string ns, version, symbol; in >> ns >> version >> symbol;)
    symbols.insert({ns, version, symbol});
}

// The groups of NS VERSION pairs of the arguments, separated by "--";
// nothing when they are malformed.
std::vector<std::vector<Pair>> groupsOf(int argc, char** argv) {
  std::vector<std::vector<Pair>> groups(1);
  for (int i = 1; i < argc;) {
    if (std::string_view(argv[i]) == "--") {
      if (groups.back().empty()) return {};
      groups.emplace_back();
      ++i;
    } else if (i + 1 < argc && std::string_view(argv[i + 1]) != "--") {
      groups.back().emplace_back(argv[i], argv[i + 1]);
      i += 2;
    } else {
      return {};
    }
  }
  if (groups.back().empty()) return {};
  return groups;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::vector<Pair>> groups = groupsOf(argc, argv);
  if (groups.empty()) {
    std::cerr << "usage: doc-facts-check NS VERSION [NS VERSION]... [-- NS VERSION...]...\n";
    return 2;
  }
  try {
    setupTypelibSearchPath({});
    Tally t;
    Symbols symbols;
    if (groups.size() == 1) {
      for (const auto& [ns, version] : groups[0]) checkNamespace(ns, version, t, symbols);
    } else {
      for (const std::vector<Pair>& g : groups) checkGroupApart(g, t, symbols);
    }
    // The rows of one symbol are next to each other.
    std::string_view absent;
    for (const CFact& f : allCFacts()) {
      if (f.function == absent) continue;
      const bool given = std::any_of(symbols.begin(), symbols.end(), [&](const auto& s) {
        return std::get<2>(s) == f.function &&
               cFactLibraryBuilds(cFactLibrary(f), std::get<0>(s), std::get<1>(s));
      });
      if (given) continue;
      absent = f.function;
      std::cout << "absent " << absent << ": no namespace given of its library has it\n";
    }
    std::cout << t.flagged << " functions whose docs say C keeps memory or calls later, "
              << t.undecided << " undecided; " << t.misfits
              << " rows of the table of C facts that do not fit; " << t.unsaid
              << " arguments C keeps whose docs do not say for how long\n";
    return t.undecided == 0 && t.misfits == 0 && t.unsaid == 0 ? 0 : 1;
  } catch (const FatalError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
