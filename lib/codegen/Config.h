// The read-only parameters of one generation run.
#pragma once

#include <memory>
#include <string>

namespace corvane {

// The merged overrides of a run; defined by the overrides area.
struct Overrides;

struct Config {
  std::string modName;        // the namespace being generated
  std::string modVersion;     // its version
  std::string ghcPkgName;     // the generated package's name
  std::string ghcPkgVersion;  // and version
  bool verbose = false;
  // Shared, never copied: every context of the run reads the same record.
  std::shared_ptr<const Overrides> overrides;
};

}  // namespace corvane
