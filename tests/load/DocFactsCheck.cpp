// doc-facts-check NS VERSION [NS VERSION]...: the check of the table of C
// facts against the C docs (DocFacts.h) over installed namespaces, which
// the corpus test runs over every one. Prints every flagged function with
// its decision, then each undecided one as "UNDECIDED" with its name and
// phrase; fails when there is one.
#include <iostream>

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
    for (int i = 1; i + 1 < argc; i += 2) {
      const FilteredAPIs apis = loadFilteredAPIs(false, argv[i], argv[i + 1], defaultOverrides);
      for (const test::DocFlag& f : test::flaggedFunctions(apis.own)) {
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
    }
    std::cout << flagged << " functions whose docs say C keeps memory or calls later, " << undecided
              << " undecided\n";
    return undecided == 0 ? 0 : 1;
  } catch (const FatalError& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
}
