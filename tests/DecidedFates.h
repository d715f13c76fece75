// The fates a test of one generator shows it: those the driver's deciding
// phase decides for the fixture's loaded APIs, as a whole generation of
// them would ask about them. A generator shown none ends the run at its
// first question about a fate.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "codegen/CodeGen.h"
#include "codegen/FateTable.h"
#include "codegen/ModulePath.h"
#include "generators/Module.h"
#include "load/Fixups.h"

namespace corvane::test {

// Whether the fates are decided over the loaded APIs as they are (a
// fixture written as the generators see it) or over a copy through the
// fix-up chain first, as the driver prepares what the loader read (a
// corpus namespace).
enum class Prepared { AsLoaded, FixedUp };

// What a generation of the loaded APIs of `config` (of its namespace
// `modName`, with the others included) leaves out. The table refers to the
// names of the APIs it was decided over, a copy it keeps alive.
inline std::shared_ptr<const FateTable> decidedFates(
    const std::shared_ptr<const CodeGenConfig>& config, Prepared prepared = Prepared::AsLoaded) {
  struct Decided {
    Decided(std::shared_ptr<const CodeGenConfig> c, const std::string& ns)
        : config(std::move(c)), table(ns) {}
    std::shared_ptr<const CodeGenConfig> config;
    FateTable table;
  };
  auto apis = std::make_shared<APIMap>(*config->loadedAPIs);
  if (prepared == Prepared::FixedUp) fixupInPlace(*apis, {});
  // Whether a symbol resolves is a typelib fact that GIR text fixtures
  // leave unknown; a whole generation needs it of every callable.
  for (auto& [name, api] : *apis) {
    if (auto* f = api.as<APIFunction>(); f != nullptr && !f->function.fnCallable.callableResolvable)
      f->function.fnCallable.callableResolvable = true;
    if (std::vector<Method>* methods = membersOf(api).methods) {
      for (Method& m : *methods) {
        if (!m.methodCallable.callableResolvable) m.methodCallable.callableResolvable = true;
      }
    }
  }
  const std::string& ns = config->hConfig.modName;
  auto decided = std::make_shared<Decided>(makeCodeGenConfig(config->hConfig, std::move(apis)), ns);
  CodeGen deciding(decided->config, toModulePath(ns));
  decideFates(deciding, decided->table);
  return {decided, &decided->table};
}

// A generation context in `module` over `config`, shown the fates decided
// for it: `fates` when the fixture keeps them, else decided now.
inline CodeGen decidedGen(const std::shared_ptr<const CodeGenConfig>& config,
                          const std::string& module,
                          std::shared_ptr<const FateTable> fates = nullptr) {
  if (!fates) fates = decidedFates(config);
  return CodeGen(config, toModulePath(module), std::move(fates));
}

}  // namespace corvane::test
