// The `corvane` command: the one place where fatal errors are caught.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "Cli.h"
#include "base/Files.h"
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

// mimalloc's own operator new ends the process without a word when memory
// runs out (it is C, and knows no new-handler); these throw std::bad_alloc
// as the standard asks, so that the run reports what it was reading. The
// matching deletes are mimalloc's.
void* operator new(std::size_t size) {
  if (void* p = mi_malloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = mi_malloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
  if (void* p = mi_malloc_aligned(size, static_cast<std::size_t>(align))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
  if (void* p = mi_malloc_aligned(size, static_cast<std::size_t>(align))) return p;
  throw std::bad_alloc();
}
#endif

namespace {

// Whatever is still buffered for standard output must arrive too: a run
// whose output was lost has failed. A run that failed already says so once.
bool flushStandardOutput(bool report = true) {
  errno = 0;
  std::cout.flush();
  if (std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good()) return true;
  const int err = errno;
  if (report) {
    std::cerr << "corvane: cannot write to standard output"
              << (err != 0 ? std::string(": ") + std::strerror(err) : std::string()) << '\n';
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef CORVANE_WITH_MIMALLOC
  // A run lasts about a second, and it frees the XML trees just before it
  // builds the module tree. Memory handed back to the system in between
  // would only be faulted in again, page by page, so none is handed back
  // before a minute has passed.
  mi_option_set(mi_option_decommit_delay, 60000);
#endif
  // An interrupted run leaves none of its temporary files behind.
  corvane::removePendingFilesOnSignals();
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  try {
    const int status = corvane::runCli(args);
    return flushStandardOutput() ? status : 1;
  } catch (const corvane::UsageError& e) {
    flushStandardOutput(false);
    std::cerr << "corvane: " << e.what() << " (try corvane --help)\n";
    return 2;
  } catch (const corvane::FatalError& e) {
    flushStandardOutput(false);
    std::cerr << e.what() << '\n';
    return 1;
  } catch (const std::bad_alloc&) {
    flushStandardOutput(false);
    std::cerr << "corvane: out of memory\n";
    return 1;
  } catch (const std::exception& e) {
    flushStandardOutput(false);
    std::cerr << "corvane: " << e.what() << '\n';
    return 1;
  }
}
