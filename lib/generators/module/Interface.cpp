// The module of an interface type: its wrapper type, its casts (or, for an
// interface that does not descend from GObject.Object, a plain class), its
// GValue instance and properties, the overloaded method list, its methods
// and signals.
#include <algorithm>
#include <set>

#include "generators/DataTypes.h"
#include "generators/MemberFailures.h"
#include "generators/Properties.h"
#include "generators/Signals.h"
#include "generators/module/ModuleGen.h"
#include "haddock/Haddock.h"
#include "naming/GObject.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

// The types every instance of the interface is, as its member lists take
// them: each GObject-derived prerequisite followed by its ancestors, every
// type at its first position only; then what the prerequisites bring
// besides, whose members the lists offer too: the interfaces a class
// prerequisite implements, and the types an interface prerequisite
// requires in turn (with what those bring). A type whose binding is not
// written is left out, with the types it brings, and so is the interface
// itself, which a class prerequisite may implement.
class InterfaceParents {
 public:
  InterfaceParents(const CodeGen& cg, const Name& self) : cg_(cg) { seen_.insert(self); }

  std::vector<Name> of(const Interface& iface) {
    for (const Name& p : prerequisites(iface)) {
      add(p);
      for (const Name& a : instanceTree(cg_, p)) add(a);
    }
    brought(iface);
    return parents_;
  }

 private:
  std::vector<Name> prerequisites(const Interface& iface) const {
    std::vector<Name> out;
    for (const Name& p : iface.ifPrerequisites.get()) {
      if (nameIsGObject(cg_, p) && cg_.fates().unwrittenItem(p) == nullptr) out.push_back(p);
    }
    return out;
  }

  void add(const Name& n) {
    if (cg_.fates().unwrittenItem(n) == nullptr && seen_.insert(n).second) parents_.push_back(n);
  }

  // What the written GObject-derived prerequisites of the interface bring,
  // each interface walked once.
  void brought(const Interface& iface) {
    for (const Name& p : prerequisites(iface)) {
      const API& api = cg_.getAPI(TInterface{p});
      if (const auto* o = api.as<APIObject>()) {
        for (const Name& i : o->object.objInterfaces) add(i);
      } else if (const auto* i = api.as<APIInterface>(); i != nullptr && walked_.insert(p).second) {
        for (const Name& q : prerequisites(i->interface)) {
          add(q);
          for (const Name& a : instanceTree(cg_, q)) add(a);
        }
        brought(i->interface);
      }
    }
  }

  const CodeGen& cg_;
  std::vector<Name> parents_;
  std::set<Name> seen_;
  std::set<Name> walked_;
};

void genPlainInterfaceClass(CodeGen& cg, const Name& name, const std::string& t,
                            const Interface& iface) {
  cg.group([&] {
    const std::string cls = classConstraint(cg, name);
    cg.exportDecl(cls);
    writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
                 "Type class for types which implement t'" + t + "'.");
    const std::string constraint = "(ManagedPtrNewtype o, O.IsDescendantOf " + t + " o)";
    cg.bline("class " + constraint + " => " + cls + " o");
    cg.bline("instance " + constraint + " => " + cls + " o");
    genWrappedPtr(cg, name, iface.ifAllocationInfo, 0);
    if (!iface.ifProperties.empty()) {
      cg.group([&] { cg.comment("XXX Skipping property generation for non-GObject interface"); });
    }
  });
}

void genInterfaceModule(CodeGen& cg, const Name& name, const Interface& iface, MemberNames* names) {
  const std::string t = upperName(name);
  cg.line("-- interface " + t + " ");
  writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol, "Memory-managed wrapper type.");
  deprecatedPragma(cg, t, iface.ifDeprecated);
  genNewtype(cg, t);
  cg.exportDecl(t + "(..)");
  addSectionDocumentation(cg, ToplevelSection{}, iface.ifDocumentation);

  if (interfaceDescendsFromGObject(cg, name, iface)) {
    const std::vector<Name> parents = InterfaceParents(cg, name).of(iface);
    // The driver refuses such an interface without a get-type function
    // (`interfaceTypeError`) before anything is written.
    if (!iface.ifTypeInit)
      terror("The interface " + name.namespace_ + "." + name.name +
             " has no get-type function, but its generator was run.");
    const std::string getType = genCasts(cg, name, *iface.ifTypeInit, parents);
    genGValueInstance(cg, name, getType, "B.ManagedPtr.newObject", "B.GValue.get_object",
                      "B.GValue.set_object");
    const std::vector<const Property*> bound = genInterfaceProperties(cg, name, iface, names);
    cg.cppIf(CPPOverloading{}, [&] { genNamespacedPropLabels(cg, name, bound, iface.ifMethods); });
  } else {
    genPlainInterfaceClass(cg, name, t, iface);
  }

  cg.cppIf(CPPOverloading{},
           [&] { genMethodList(cg, name, fullInterfaceMethodList(cg, name, iface), names); });
  genMethods(cg, name, iface.ifMethods, MethodsLoop::Interface);
  for (const Signal& s : iface.ifSignals) {
    cg.handleCGExc(
        [&](const CGError& e) {
          writeMemberFailure(cg, name, MemberKind::Signal, s.sigName, e, MemberFailure::Failed);
        },
        [&] { genSignal(cg, s, name); });
  }
  cg.cppIf(CPPOverloading{}, [&] { genInterfaceSignals(cg, name, iface, names); });
}

}  // namespace

bool interfaceDescendsFromGObject(const CodeGen& cg, const Name& name, const Interface& iface) {
  const Name gobject{"GObject", "Object"};
  return name == gobject ||
         std::any_of(iface.ifPrerequisites.get().begin(), iface.ifPrerequisites.get().end(),
                     [&](const Name& p) { return nameIsGObject(cg, p); });
}

std::optional<CGError> interfaceTypeError(const CodeGen& cg, const Name& name,
                                          const Interface& iface) {
  if (iface.ifTypeInit || !interfaceDescendsFromGObject(cg, name, iface)) return std::nullopt;
  return CGError{CGErrorBadIntrospectionInfo{"GObject derived interface without a type!"}};
}

void writeInterfaceRefusal(CodeGen& cg, const Name& name, const CGError& error) {
  cg.comment("XXX Could not generate interface " + upperName(name));
  cg.printCGError(error);
}

void genInterface(CodeGen& cg, const Name& name, const Interface& iface, MemberNames* names) {
  genInterfaceModule(cg, name, iface, names);
}

}  // namespace corvane
