/*
 * Prints a Config as a record of six fields; a null `overrides` is printed as `defaultOverrides`,
 * so it is never dereferenced.
 */
#include "codegen/Config.h"

namespace corvane {

void showsPrec(Printer& p, int d, const Config& c) {
  p.record(d, "Config", field("modName", c.modName), field("modVersion", c.modVersion),
           field("ghcPkgName", c.ghcPkgName), field("ghcPkgVersion", c.ghcPkgVersion),
           field("verbose", c.verbose),
           field("overrides", c.overrides ? *c.overrides : defaultOverrides));
}

}  // namespace corvane
