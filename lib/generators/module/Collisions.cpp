// Names that would be defined twice: items of a namespace whose bindings
// take a name an earlier item took already, and arguments of one callable
// that would be bound to the same variable.
#include <string>
#include <utility>
#include <vector>

#include "generators/DataTypes.h"
#include "generators/module/ModuleGen.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

// The names an item's binding defines, each with the namespace it takes it
// in: a type, a data constructor or pattern, a value.
std::vector<std::pair<BoundNames::Space, std::string>> boundNames(const Name& name,
                                                                  const API& api) {
  using Space = BoundNames::Space;
  if (api.is<APIConst>()) return {{Space::Constructor, constantName(name)}};
  if (api.is<APIFunction>()) return {{Space::Value, functionName(name)}};
  if (api.is<APICallback>()) return {{Space::Type, upperName(name)}};
  const Enumeration* e = nullptr;
  if (const auto* x = api.as<APIEnum>()) e = &x->enumeration;
  if (const auto* x = api.as<APIFlags>()) e = &x->flags.enumeration;
  const std::string t = upperName(name);
  if (e != nullptr) {
    std::vector<std::pair<Space, std::string>> out{{Space::Type, t}};
    for (std::string& c : enumConstructors(name, *e)) out.emplace_back(Space::Constructor, c);
    if (e->enumErrorDomain) {
      out.emplace_back(Space::Value, domainCatcherName(t));
      out.emplace_back(Space::Value, domainHandlerName(t));
    }
    return out;
  }
  if (const auto* s = api.as<APIStruct>(); s != nullptr && isHiddenStruct(name, s->struct_))
    return {};
  // The managed-pointer type and its constructor.
  return {{Space::Type, t}, {Space::Constructor, t}};
}

std::string dotted(const Name& name) {
  return name.namespace_ + "." + name.name;
}

// Renames the later of the arguments that would be bound to the same
// variable, until each has one of its own: "x" then "x_2", whose variable is
// "x2". Whether anything changed.
bool distinctArgNames(Callable& callable) {
  std::vector<std::string> taken;
  taken.reserve(callable.args.size());
  const auto fresh = [&](const std::string& v) {
    for (const std::string& t : taken) {
      if (t == v) return false;
    }
    return true;
  };
  bool changed = false;
  for (Arg& a : callable.args) {
    std::string v = escapedArgName(a);
    if (!fresh(v)) {
      const std::string original = a.argCName;
      for (int k = 2; !fresh(v); ++k) {
        a.argCName = original + "_" + std::to_string(k);
        v = escapedArgName(a);
      }
      changed = true;
    }
    taken.push_back(std::move(v));
  }
  return changed;
}

// Whether two arguments of the callable would be bound to the same variable.
bool repeatsArgNames(const Callable& callable) {
  const std::vector<Arg>& args = callable.args;
  if (args.size() < 2) return false;
  std::vector<std::string> names;
  names.reserve(args.size());
  for (const Arg& a : args) names.push_back(escapedArgName(a));
  for (std::size_t i = 1; i < names.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (names[i] == names[j]) return true;
    }
  }
  return false;
}

template <class T, class F>
bool anyRepeats(const std::vector<T>& members, F callable) {
  for (const T& m : members) {
    if (repeatsArgNames(callable(m))) return true;
  }
  return false;
}

const Callable& methodCallable(const Method& m) {
  return m.methodCallable;
}
const Callable& signalCallable(const Signal& s) {
  return s.sigCallable;
}

// Whether some callable of the item repeats a variable.
bool repeatsArgNames(const API& api) {
  if (const auto* f = api.as<APIFunction>()) return repeatsArgNames(f->function.fnCallable);
  if (const auto* c = api.as<APICallback>()) return repeatsArgNames(c->callback.cbCallable);
  if (const auto* o = api.as<APIObject>())
    return anyRepeats(o->object.objMethods, methodCallable) ||
           anyRepeats(o->object.objSignals, signalCallable);
  if (const auto* i = api.as<APIInterface>())
    return anyRepeats(i->interface.ifMethods, methodCallable) ||
           anyRepeats(i->interface.ifSignals, signalCallable);
  if (const auto* s = api.as<APIStruct>())
    return anyRepeats(s->struct_.structMethods, methodCallable);
  if (const auto* u = api.as<APIUnion>()) return anyRepeats(u->union_.unionMethods, methodCallable);
  return false;
}

bool distinctMethodArgNames(std::vector<Method>& methods) {
  bool changed = false;
  for (Method& m : methods) changed = distinctArgNames(m.methodCallable) || changed;
  return changed;
}

bool distinctSignalArgNames(std::vector<Signal>& signals) {
  bool changed = false;
  for (Signal& s : signals) changed = distinctArgNames(s.sigCallable) || changed;
  return changed;
}

}  // namespace

std::optional<CGError> BoundNames::claim(const Name& name, const API& api) {
  const auto bound = boundNames(name, api);
  for (const auto& [space, n] : bound) {
    const auto& taken = taken_[static_cast<std::size_t>(space)];
    if (const auto it = taken.find(n); it != taken.end())
      return CGError{CGErrorBadIntrospectionInfo{"“" + dotted(name) + "” gives the Haskell name “" +
                                                 n + "” of “" + dotted(it->second) +
                                                 "”, which is bound already."}};
  }
  for (const auto& [space, n] : bound) taken_[static_cast<std::size_t>(space)].emplace(n, name);
  return std::nullopt;
}

CGError repeatedNameError(const Name& name) {
  return CGError{CGErrorBadIntrospectionInfo{"The namespace declares “" + dotted(name) +
                                             "” more than once; the first is bound."}};
}

std::optional<API> withDistinctArgNames(const API& api) {
  if (!repeatsArgNames(api)) return std::nullopt;
  API copy = api;
  bool changed = false;
  if (auto* f = copy.as<APIFunction>()) {
    changed = distinctArgNames(f->function.fnCallable);
  } else if (auto* c = copy.as<APICallback>()) {
    changed = distinctArgNames(c->callback.cbCallable);
  } else if (auto* o = copy.as<APIObject>()) {
    changed = distinctMethodArgNames(o->object.objMethods);
    changed = distinctSignalArgNames(o->object.objSignals) || changed;
  } else if (auto* i = copy.as<APIInterface>()) {
    changed = distinctMethodArgNames(i->interface.ifMethods);
    changed = distinctSignalArgNames(i->interface.ifSignals) || changed;
  } else if (auto* s = copy.as<APIStruct>()) {
    changed = distinctMethodArgNames(s->struct_.structMethods);
  } else if (auto* u = copy.as<APIUnion>()) {
    changed = distinctMethodArgNames(u->union_.unionMethods);
  }
  return changed ? std::optional<API>(std::move(copy)) : std::nullopt;
}

}  // namespace corvane
