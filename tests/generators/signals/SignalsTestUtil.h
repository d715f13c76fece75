// A small namespace "Foo" with callbacks and an object and interface with
// signals (tests/fixtures/signals/Foo.xml), and the text of what a
// generator wrote into the current module.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DecidedFates.h"
#include "codegen/CodeGen.h"
#include "codegen/ModulePath.h"
#include "gir/Struct.h"
#include "naming/NamingTestUtil.h"

namespace corvane::test {

inline std::shared_ptr<const APIMap> signalFixtureAPIs() {
  const std::string xml = utf8ReadFile(std::string(CORVANE_FIXTURES_DIR) + "/signals/Foo.xml");
  // The first element is GObject.Object; the rest belongs to Foo.
  const std::size_t split = xml.find('\n') + 1;
  APIs apis = readAPIs(xml.substr(0, split), "GObject");
  apis = readAPIs(xml.substr(split), "Foo", {{"Editable", {Name{"GObject", "Object"}}}},
                  std::move(apis));
  // What the loader completes from the typelib: a plain (not boxed)
  // structure of 16 bytes and a boxed one of 8.
  completeStruct(apis, Name{"Foo", "Rect"}, false, 16);
  completeStruct(apis, Name{"Foo", "Area"}, true, 8);
  return std::make_shared<const APIMap>(std::move(apis));
}

inline const APIMap& signalFixture() {
  static const std::shared_ptr<const APIMap> apis = signalFixtureAPIs();
  return *apis;
}

inline CodeGen signalGen(const std::string& module) {
  static const auto config = makeCodeGenConfig(
      Config{"Foo", "1.0", "gi-foo", "1.0.0", false, nullptr}, signalFixtureAPIs());
  static const auto fates = decidedFates(config);
  return decidedGen(config, module, fates);
}

// The module's code, then its exports, pragmas and boot code.
inline std::string signalModuleText(const ModuleInfo& m) {
  std::string out = codeToText(m.moduleCode);
  out += "==== exports\n";
  for (const Export& e : m.moduleExports) {
    out += e.exportSymbol + "  " + show(e.exportType);
    for (const CPPConditional& c : e.exportGuards) out += "  #if " + c.condition;
    out += "\n";
  }
  if (!m.modulePragmas.empty()) {
    out += "==== pragmas\n";
    for (const std::string& p : m.modulePragmas) out += p + "\n";
  }
  if (!m.bootCode.empty()) out += "==== boot\n" + codeToText(m.bootCode);
  return out;
}

}  // namespace corvane::test
