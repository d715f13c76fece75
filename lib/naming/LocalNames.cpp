#include "naming/LocalNames.h"

#include "base/CppMacros.h"
#include "base/Util.h"
#include "naming/SymbolNaming.h"

namespace corvane {

void LocalNames::reserve(const std::string& name) {
  reserved_.push_back(name);
}

bool LocalNames::taken(const std::string& name) const {
  for (const std::string& n : reserved_) {
    if (n == name) return true;
  }
  for (const std::string& n : locals_) {
    if (n == name) return true;
  }
  return false;
}

std::string LocalNames::available(const std::string& wanted) const {
  // A local is made of an argument's variable, never a macro's name, and
  // words of the generator's own; the whole is kept from the macros' names
  // too ("x_HOST_OS" would be one).
  std::string name = escapedValueName(withoutMacroNames(wanted));
  while (taken(name)) name += '\'';
  return name;
}

std::string LocalNames::fresh(const std::string& wanted) {
  std::string name = available(wanted);
  locals_.push_back(name);
  return name;
}

void LocalNames::rebind(const std::string& name) {
  if (taken(name)) terror("The local “" + name + "” is bound twice in one scope.");
  locals_.push_back(name);
}

void LocalNames::forgetFrom(std::size_t mark) {
  locals_.resize(mark);
}

}  // namespace corvane
