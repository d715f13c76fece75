// Helpers of the data-type generator tests: a small namespace "Foo" read
// from GIR text with the typelib facts filled in, a generation context in
// the module of one of its types, and the text of what a generator wrote.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "DecidedFates.h"
#include "codegen/CodeGen.h"
#include "codegen/ModulePath.h"
#include "load/Layout.h"
#include "naming/NamingTestUtil.h"

namespace corvane::test {

inline const char* kNoneReturn =
    "<return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>";

// The items of `body` in namespace Foo, with GObject.Object beside them,
// laid out as loading lays them out, and what the loader would fill in from
// the typelibs: no boxed type unless it has a get-type function. A
// structure or union that `sizes` names gets that size instead of C's, and
// one whose size the GIR does not tell (none of its fields listed) gets
// `size` bytes, made up.
inline std::shared_ptr<const APIMap> dataAPIs(const std::string& body,
                                              const std::map<std::string, int>& sizes = {},
                                              int size = 16) {
  APIs apis = readAPIs(gclass("Object", ""), "GObject");
  apis = readAPIs(body, "Foo", {}, std::move(apis));
  layOutRecords(apis);
  const auto sizeOf = [&](const Name& n, int laidOut) {
    auto it = sizes.find(n.name);
    if (it != sizes.end()) return it->second;
    return laidOut > 0 ? laidOut : size;
  };
  for (auto& [name, api] : apis) {
    if (auto* s = api.as<APIStruct>()) {
      s->struct_.structIsBoxed = s->struct_.structTypeInit.has_value();
      s->struct_.structSize = sizeOf(name, s->struct_.structSize.get());
    } else if (auto* u = api.as<APIUnion>()) {
      u->union_.unionSize = sizeOf(name, u->union_.unionSize.get());
    }
  }
  return std::make_shared<const APIMap>(std::move(apis));
}

inline CodeGen dataGen(std::shared_ptr<const APIMap> apis,
                       const std::string& module = "GI.Foo.Structs.Rect", bool verbose = false) {
  return decidedGen(
      makeCodeGenConfig(Config{"Foo", "1.0", "gi-foo", "1.0.0", verbose, nullptr}, std::move(apis)),
      module);
}

// The code, boot code and exports of a module, in one text.
inline std::string dataModuleText(const ModuleInfo& m) {
  std::string out = "== code ==\n" + codeToText(m.moduleCode);
  if (!m.bootCode.empty()) out += "== boot ==\n" + codeToText(m.bootCode);
  if (!m.moduleExports.empty()) {
    out += "== exports ==\n";
    for (const Export& e : m.moduleExports) out += show(e) + "\n";
  }
  if (!m.sectionDocs.empty()) {
    out += "== sections ==\n";
    for (const auto& [section, text] : m.sectionDocs) out += show(section) + ": " + text + "\n";
  }
  return out;
}

// Runs `action` in a fresh module and gives the module's text, or the text
// of a CGError that escapes it.
inline std::string generated(std::shared_ptr<const APIMap> apis,
                             const std::function<void(CodeGen&)>& action,
                             const std::string& module = "GI.Foo.Structs.Rect",
                             bool verbose = false) {
  CodeGen cg = dataGen(std::move(apis), module, verbose);
  try {
    action(cg);
  } catch (const CGError& e) {
    return "error: " + cgErrorText(e);
  }
  return dataModuleText(cg.moduleInfo());
}

template <class T>
const T& item(const APIMap& apis, const std::string& name) {
  const API& api = apis.at(Name{"Foo", name});
  if constexpr (std::is_same_v<T, Struct>) return api.as<APIStruct>()->struct_;
  if constexpr (std::is_same_v<T, Union>) return api.as<APIUnion>()->union_;
  if constexpr (std::is_same_v<T, Enumeration>) return api.as<APIEnum>()->enumeration;
  if constexpr (std::is_same_v<T, Flags>) return api.as<APIFlags>()->flags;
  if constexpr (std::is_same_v<T, Constant>) return api.as<APIConst>()->constant;
}

}  // namespace corvane::test
