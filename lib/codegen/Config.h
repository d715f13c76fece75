// The read-only parameters of one generation run.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/Show.h"
#include "overrides/Overrides.h"

namespace corvane {

struct Config {
  std::string modName;        // the namespace being generated
  std::string modVersion;     // its version
  std::string ghcPkgName;     // the generated package's name
  std::string ghcPkgVersion;  // and version
  bool verbose = false;
  // Shared, never copied: every context of the run reads the same record.
  // Null stands for the empty record.
  std::shared_ptr<const Overrides> overrides;
  // The C typedefs that the loaded namespaces declare as aliases, each with
  // the C type it stands for. Null: none known. Not part of the printed
  // form.
  std::shared_ptr<const std::map<std::string, std::string>> cAliases{};
  // The version of each loaded namespace, by name. Null: only `modName`'s
  // is known. Not part of the printed form.
  std::shared_ptr<const std::map<std::string, std::string>> nsVersions{};
  // Whether the text that only documents what is written (documentation,
  // comments that show the data, deprecation pragmas) is made at all: a run
  // that only lists the modules and what they depend on has no use for it,
  // and it decides neither. Not part of the printed form.
  bool documented = true;
};
void showsPrec(Printer& p, int d, const Config& c);

}  // namespace corvane
