// The `corvane` command: the one place where fatal errors are caught.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "Cli.h"
#include "base/Util.h"

#ifdef CORVANE_WITH_MIMALLOC
#include <mimalloc.h>

namespace {

// A generation of Gtk touches about 160 MiB once. In small pages that is
// some 35 thousand page faults, which on a virtual machine cost more than
// reading the XML; with the allocator's segments asked for as transparent
// huge pages it is about a thousand. Where the kernel has no huge page to
// give, it gives small ones as before. The option is set before the
// allocator starts (the executable's pre-initialisers run before any
// library's initialisers): set later, it misses the segments the allocator
// has already mapped and fills first.
void askForHugePages(int, char**, char**) {
  mi_option_enable(mi_option_large_os_pages);
}
[[gnu::section(".preinit_array"),
  gnu::used]] void (*const kAskForHugePages)(int, char**, char**) = askForHugePages;

}  // namespace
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
