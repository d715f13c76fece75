// The `corvane` command: the one place where fatal errors are caught.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "Cli.h"
#include "base/Util.h"

int main(int argc, char** argv) {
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
