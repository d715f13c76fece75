// The names the overloading layer shares: method labels, method-information
// types, resolution families, and the split of a method list into plain
// methods, getters and setters.
#include "base/CppMacros.h"
#include "base/Util.h"
#include "generators/module/ModuleGen.h"
#include "naming/SymbolNaming.h"

namespace corvane {

std::string methodLabel(const Method& m) {
  return lowerName(m.methodName);
}

std::string methodInfoTypeName(const Name& owner, const Method& m) {
  std::string out = upperName(owner);
  appendUcFirst(out, methodLabel(m));
  out += "MethodInfo";
  return unmacroed(std::move(out));
}

std::string methodInfoName(CodeGen& cg, const Name& owner, const Method& m) {
  return qualifiedSymbol(cg, methodInfoTypeName(owner, m), owner);
}

std::string resolverName(const std::string& typeName) {
  return "Resolve" + typeName + "Method";
}

MethodGroups methodGroups(const std::vector<InheritedView<Method>>& methods) {
  MethodGroups groups;
  for (const InheritedView<Method>& m : methods) {
    if (m.member->methodType != MethodType::OrdinaryMethod) continue;
    const std::string& name = m.member->methodName.name;
    if (name.starts_with("get_")) {
      groups.getters.push_back(&m);
    } else if (name.starts_with("set_")) {
      groups.setters.push_back(&m);
    } else {
      groups.plain.push_back(&m);
    }
  }
  return groups;
}

}  // namespace corvane
