// The subcommands of the `corvane` command and their argument parsing.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace corvane {

// A command line that does not fit the command's usage; the message is one
// line.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs the command `args` (without the program name). Gives the exit
// status; throws `UsageError` for a malformed command line and lets the
// library's fatal errors through.
int runCli(const std::vector<std::string>& args);

}  // namespace corvane
