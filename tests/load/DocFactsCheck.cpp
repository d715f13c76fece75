// doc-facts-check NS VERSION [NS VERSION]...: the check of the table of C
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
// as "UNSAID" and fails.
#include <algorithm>
#include <iostream>
#include <set>
#include <tuple>
#include <vector>

#include "base/Util.h"
#include "load/DocFacts.h"
#include "load/LibGIRepository.h"
#include "overrides/Overrides.h"
#include "setup/GenModuleTree.h"

int main(int argc, char** argv) {
  using namespace corvane;
  if (argc < 3 || argc % 2 == 0) {
    std::cerr << "usage: doc-facts-check NS VERSION [NS VERSION]...\n";
    return 2;
  }
  try {
    setupTypelibSearchPath({});
    std::size_t flagged = 0;
    std::size_t undecided = 0;
    std::size_t misfits = 0;
    std::size_t unsaid = 0;
    // The namespace, version and symbol of every callable given.
    std::set<std::tuple<std::string, std::string, std::string>> symbols;
    for (int i = 1; i + 1 < argc; i += 2) {
      const FilteredAPIs apis = loadFilteredAPIs(false, argv[i], argv[i + 1], defaultOverrides);
      for (const test::DocFlag& f : test::flaggedFunctions(apis.own, argv[i + 1])) {
        ++flagged;
        if (f.decision.empty()) {
          ++undecided;
          std::cout << "UNDECIDED " << f.function << " (" << f.symbol << "): its docs say “"
                    << f.phrase
                    << "”, and neither the rules nor the table of C facts (lib/load/CFacts.cpp) "
                       "decide it\n";
        } else {
          std::cout << "decided " << f.function << " (" << f.symbol << "), “" << f.phrase
                    << "”: " << f.decision << "\n";
        }
      }
      const std::vector<test::FactCallable> callables = test::factCallables(apis.own);
      for (const test::FactCallable& c : callables)
        symbols.insert({argv[i], argv[i + 1], c.symbol});
      for (const std::string& u : test::unsaidKeeping(callables, argv[i], argv[i + 1])) {
        ++unsaid;
        std::cout << "UNSAID in " << argv[i] << " " << argv[i + 1] << ": the docs of " << u
                  << " do not say for how long C keeps it\n";
      }
      // The rows of the library that builds the namespace: another
      // library's rows of the same symbols never meet them.
      std::vector<CFact> rows;
      for (const CFact& f : allCFacts())
        if (cFactLibraryBuilds(cFactLibrary(f), argv[i], argv[i + 1])) rows.push_back(f);
      for (const test::Misfit& m :
           test::misfitRows(rows, callables, test::findIn(apis.own, apis.deps))) {
        ++misfits;
        std::cout << "MISFIT in " << argv[i] << " " << argv[i + 1] << ": " << m.reason << "\n";
      }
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
    std::cout << flagged << " functions whose docs say C keeps memory or calls later, " << undecided
              << " undecided; " << misfits << " rows of the table of C facts that do not fit; "
              << unsaid << " arguments C keeps whose docs do not say for how long\n";
    return undecided == 0 && misfits == 0 && unsaid == 0 ? 0 : 1;
  } catch (const FatalError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
