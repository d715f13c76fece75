// The `corvane` command: the one place where fatal errors are caught.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "Cli.h"
#include "base/Util.h"

#ifdef CORVANE_WITH_MIMALLOC
#include <mimalloc.h>
#endif

int main(int argc, char** argv) {
#ifdef CORVANE_WITH_MIMALLOC
  // A run lasts about a second, and it frees the XML trees just before it
  // builds the module tree. Memory handed back to the system in between
  // would only be faulted in again, page by page, so none is handed back
  // before a minute has passed.
  mi_option_set(mi_option_decommit_delay, 60000);
#endif
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  try {
    return corvane::runCli(args);
  } catch (const corvane::UsageError& e) {
    std::cout << std::flush;
    std::cerr << "corvane: " << e.what() << " (try corvane --help)\n";
    return 2;
  } catch (const corvane::FatalError& e) {
    std::cout << std::flush;
    std::cerr << e.what() << '\n';
    return 1;
  } catch (const std::exception& e) {
    std::cout << std::flush;
    std::cerr << "corvane: " << e.what() << '\n';
    return 1;
  }
}
