#include "load/Completion.h"

#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

#include "base/Util.h"
#include "gir/TypeNames.h"

namespace corvane {

namespace {

using TypelibMap = std::unordered_map<std::string_view, const Typelib*>;
// C type names to the items that declare them.
using CTypeMap = std::unordered_map<std::string_view, const Name*>;

const Typelib* findTypelib(const TypelibMap& typelibs, const std::string& ns) {
  auto it = typelibs.find(ns);
  return it == typelibs.end() ? nullptr : it->second;
}

// The type registered by the get-type function `typeInit` of `name`. A
// function that no library exports (Debian's DBus typelib names
// dbus_connection_get_type, which nothing exports) is dropped, so that the
// item is completed as a type without one; verbose runs report it.
std::optional<GType> loadTypeOrDrop(bool verbose, const Typelib& typelib, const Name& name,
                                    std::optional<std::string>& typeInit) {
  std::optional<GType> type = girTryLoadGType(typelib, *typeInit);
  if (!type) {
    if (verbose)
      printWarning("Could not resolve the get-type function “" + *typeInit + "” of “" +
                   name.namespace_ + "." + name.name + "” in the “" + show(typelib) +
                   "” typelib; it is treated as a type without one.");
    typeInit.reset();
  }
  return type;
}

void completeInterface(bool verbose, const CTypeMap& cTypes, const TypelibMap& typelibs,
                       const Name& name, Interface& iface) {
  if (!iface.ifTypeInit) {
    iface.ifPrerequisites = std::vector<Name>{};
    return;
  }
  const Typelib* typelib = findTypelib(typelibs, name.namespace_);
  if (!typelib) fatalError("fi: Typelib for " + quoteText(name.namespace_) + " not loaded.");
  const std::optional<GType> type = loadTypeOrDrop(verbose, *typelib, name, iface.ifTypeInit);
  if (!type) {
    iface.ifPrerequisites = std::vector<Name>{};
    return;
  }
  // Asked of another kind of type, GLib would complain on standard error;
  // such an interface is completed as one that requires nothing.
  if (!gtypeIsInterface(*type)) {
    if (verbose)
      printWarning("The get-type function “" + *iface.ifTypeInit + "” of the interface “" +
                   name.namespace_ + "." + name.name + "” gives the type “" + gtypeName(*type) +
                   "”, which is not an interface; it is taken to require nothing.");
    iface.ifPrerequisites = std::vector<Name>{};
    return;
  }
  std::vector<Name> prerequisites;
  for (GType p : gtypeInterfacePrerequisites(*type)) {
    const std::string typeName = gtypeName(p);
    auto it = cTypes.find(typeName);
    if (it == cTypes.end()) {
      fatalError("Could not find prerequisite type " + quoteText(typeName) + " for interface " +
                 girTypeName(name));
    }
    prerequisites.push_back(*it->second);
  }
  iface.ifPrerequisites = std::move(prerequisites);
}

void completeStruct(bool verbose, const TypelibMap& typelibs, const Name& name, Struct& s) {
  // GLib's Variant is a fundamental type, not a boxed one, whatever its
  // get-type function says.
  if (name.namespace_ == "GLib" && name.name == "Variant") {
    s.structIsBoxed = false;
  } else if (!s.structTypeInit) {
    s.structIsBoxed = false;
  } else {
    const Typelib* typelib = findTypelib(typelibs, name.namespace_);
    if (!typelib) fatalError("fsib: Typelib for " + quoteText(name.namespace_) + " not loaded.");
    const std::optional<GType> type = loadTypeOrDrop(verbose, *typelib, name, s.structTypeInit);
    s.structIsBoxed = type && gtypeIsBoxed(*type);
  }
}

const Typelib& requireTypelib(const TypelibMap& typelibs, const std::string& ns) {
  const Typelib* typelib = findTypelib(typelibs, ns);
  if (!typelib) terror("Could not find typelib for “" + ns + "”.");
  return *typelib;
}

// Whether the typelib resolves `symbol`; verbose runs report the ones it
// does not (`kind` is "function" or "callable").
bool symbolResolvable(bool verbose, const Typelib& typelib, const std::string& symbol,
                      std::string_view kind) {
  const bool resolvable = girIsSymbolResolvable(typelib, symbol);
  if (verbose && !resolvable) {
    printWarning("Could not resolve the " + std::string(kind) + " “" + symbol + "” in the “" +
                 show(typelib) + "” typelib, ignoring.");
  }
  return resolvable;
}

void completeMethods(bool verbose, const TypelibMap& typelibs, const Name& name,
                     std::vector<Method>& methods) {
  const Typelib* typelib = nullptr;  // looked up only when a method needs it
  for (Method& m : methods) {
    if (!typelib) typelib = &requireTypelib(typelibs, name.namespace_);
    m.methodCallable.callableResolvable =
        symbolResolvable(verbose, *typelib, m.methodSymbol, "callable");
  }
}

// The symbols of a function, and of the methods of any kind that has them.
// A kind added to `API` stops the build here until it says whether it has a
// symbol of its own.
void completeCallables(bool verbose, const TypelibMap& typelibs, const Name& name, API& api) {
  std::visit(
      [&](auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, APIFunction>) {
          x.function.fnCallable.callableResolvable = symbolResolvable(
              verbose, requireTypelib(typelibs, name.namespace_), x.function.fnSymbol, "function");
        } else {
          static_assert(isAmong<X, APIConst, APICallback, APIEnum, APIFlags, APIInterface,
                                APIObject, APIStruct, APIUnion>);
        }
      },
      api.v);
  if (std::vector<Method>* methods = membersOf(api).methods)
    completeMethods(verbose, typelibs, name, *methods);
}

}  // namespace

std::pair<GIRInfo, std::vector<GIRInfo>> completeFromTypelibs(bool verbose,
                                                              const TypelibList& typelibs,
                                                              GIRInfo main,
                                                              std::vector<GIRInfo> dependencies) {
  TypelibMap typelibMap;
  for (const auto& [ns, typelib] : typelibs) typelibMap.insert_or_assign(ns, &typelib);

  std::vector<GIRInfo*> infos{&main};
  for (GIRInfo& d : dependencies) infos.push_back(&d);
  // The main namespace's entry wins, then the earlier dependency's.
  CTypeMap cTypes;
  for (const GIRInfo* info : infos) {
    for (const auto& [cType, name] : info->girCTypes) cTypes.emplace(cType, &name);
  }

  // Each pass makes all its library calls, and writes all its warnings,
  // before the next begins.
  auto eachEntry = [&](auto&& pass) {
    for (GIRInfo* info : infos) {
      for (auto& [name, api] : info->girAPIs) pass(name, api);
    }
  };
  eachEntry([&](const Name& name, API& api) {
    if (auto* i = api.as<APIInterface>()) {
      completeInterface(verbose, cTypes, typelibMap, name, i->interface);
    }
  });
  eachEntry([&](const Name& name, API& api) {
    if (auto* s = api.as<APIStruct>()) completeStruct(verbose, typelibMap, name, s->struct_);
  });
  eachEntry([&](const Name& name, API& api) { completeCallables(verbose, typelibMap, name, api); });
  return {std::move(main), std::move(dependencies)};
}

}  // namespace corvane
