// What a boxed type's copy and free do with a zero-filled block of the
// type's public size, the block a binding makes a zero-filled value from:
// whether they read past that size (a private structure that begins with
// the public one), or need a pointer the zeroed block holds as NULL (they
// dereference it, check it with a critical, or give it to a function that
// does). Read from Clang's syntax tree, each body on its own; joined over
// the whole library once every body is read.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "Ir.h"

namespace clang {
class FunctionDecl;
}

namespace corvane::ckeeps {

class Names;

// Notes what the body of `fd` does on every path with each pointer
// parameter (Program::zeroed).
void readZeroedUses(Names& names, const clang::FunctionDecl* fd, Program& out);

// What a function, with its callees, does with one parameter on every path.
struct ZeroedNeeds {
  bool requiresNonNull = false;
  std::uint32_t readEnd = 0;
  std::string readWitness;                 // "file:line TYPE.FIELD" through the calls
  std::optional<std::string> fieldNeeded;  // the witness of the first pointer field needed
};

// The readings of every function of a library, followed through the
// calls each makes on every path. A function the library does not define
// is read by the rules of GLib's functions that refuse NULL.
class ZeroedReader {
 public:
  explicit ZeroedReader(const Program& program);
  ZeroedNeeds needs(const std::string& key, std::size_t index);

 private:
  bool refusesNull(const std::string& key, std::size_t index);
  std::string fileOf(const std::string& key) const;

  const Program& program_;
  std::unordered_map<std::string, std::string> files_;  // by key: where it is defined
  std::unordered_map<std::string, ZeroedNeeds> memo_;
};

// Whether a function no library read defines refuses NULL for its
// parameter `index` with a critical (GLib's references and checks).
bool refusesNullByRule(const std::string& name, std::size_t index);

}  // namespace corvane::ckeeps
