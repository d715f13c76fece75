// The module of a class: its wrapper type, type identity and casts, GValue
// instance, the overloaded method list, then the signals, properties and
// labels of a GObject-derived class or the copy and free functions of any
// other class, and finally its methods.
#include "generators/DataTypes.h"
#include "generators/Properties.h"
#include "generators/Signals.h"
#include "generators/module/ModuleGen.h"
#include "haddock/Haddock.h"
#include "naming/GObject.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

// The ref or unref function (`field`) of a class: its own, else that of the
// nearest of its `ancestors` that declares one. A subclass of a fundamental
// type declares none itself and is counted by its parent's functions.
AllocationOp inheritedFunction(const CodeGen& cg, const Object& obj,
                               const std::vector<Name>& ancestors,
                               std::optional<std::string> Object::*field) {
  if (obj.*field) return AllocationOp::known(*(obj.*field));
  for (const Name& n : ancestors) {
    const auto* parent = cg.findAPIByName(n).as<APIObject>();
    if (parent != nullptr && parent->object.*field)
      return AllocationOp::known(*(parent->object.*field));
  }
  return AllocationOp::unknown();
}

// The GValue instance of a class that does not descend from GObject.Object,
// through the accessors it names.
void genPlainGValueInstance(CodeGen& cg, const Name& name, const std::string& t,
                            const std::string& getType, const Object& obj) {
  if (!obj.objGetValueFunc || !obj.objSetValueFunc) {
    cg.line("--- XXX Missing getter and/or setter, so no GValue instance could be generated.");
    return;
  }
  const std::string get = foreignImportName("gv_get_", *obj.objGetValueFunc);
  const std::string set = foreignImportName("gv_set_", *obj.objSetValueFunc);
  const std::string getterType = "FP.Ptr B.GValue.GValue -> IO (FP.Ptr " + t + ")";
  if (cg.claimForeignImport(get, *obj.objGetValueFunc, getterType)) {
    cg.group([&] {
      cg.line("foreign import ccall \"" + *obj.objGetValueFunc + "\" " + get + " ::");
      cg.indent([&] { cg.line(getterType); });
    });
  }
  const std::string setterType = "FP.Ptr B.GValue.GValue -> FP.Ptr " + t + " -> IO ()";
  if (cg.claimForeignImport(set, *obj.objSetValueFunc, setterType)) {
    cg.group([&] {
      cg.line("foreign import ccall \"" + *obj.objSetValueFunc + "\" " + set + " ::");
      cg.indent([&] { cg.line(setterType); });
    });
  }
  genGValueInstance(cg, name, getType, "B.ManagedPtr.newPtr", get, set);
}

}  // namespace

void genObject(CodeGen& cg, const Name& name, const Object& obj, MemberNames* names) {
  const bool gobject = isGObject(cg, TInterface{name});
  const std::string t = upperName(name);

  writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol, "Memory-managed wrapper type.");
  genNewtype(cg, t);
  cg.exportDecl(t + "(..)");
  addSectionDocumentation(cg, ToplevelSection{}, obj.objDocumentation);

  std::vector<Name> parents = instanceTree(cg, name);
  const std::size_t ancestorCount = parents.size();
  // An implemented interface whose binding is not written is left out.
  for (const Name& i : obj.objInterfaces) {
    if (cg.fates().unwrittenItem(i) == nullptr) parents.push_back(i);
  }
  const std::string getType = genCasts(cg, name, obj.objTypeInit, parents);

  if (gobject) {
    genGValueInstance(cg, name, getType, "B.ManagedPtr.newObject", "B.GValue.get_object",
                      "B.GValue.set_object");
  } else {
    genPlainGValueInstance(cg, name, t, getType, obj);
  }

  cg.cppIf(CPPOverloading{}, [&] {
    genMethodList(cg, name,
                  names != nullptr ? names->classMethodLists().objectList(cg, name, obj)
                                   : fullObjectMethodList(cg, name, obj),
                  names);
  });

  if (gobject) {
    for (const Signal& s : obj.objSignals) genSignal(cg, s, name);
    const std::vector<const Property*> bound = genObjectProperties(cg, name, obj, names);
    cg.cppIf(CPPOverloading{}, [&] { genNamespacedPropLabels(cg, name, bound, obj.objMethods); });
    cg.cppIf(CPPOverloading{}, [&] { genObjectSignals(cg, name, obj, names); });
  } else {
    parents.resize(ancestorCount);
    const AllocationInfo alloc{
        .allocCopy = inheritedFunction(cg, obj, parents, &Object::objRefFunc),
        .allocFree = inheritedFunction(cg, obj, parents, &Object::objUnrefFunc)};
    cg.group([&] { genWrappedPtr(cg, name, alloc, 0); });
  }

  genMethods(cg, name, obj.objMethods, MethodsLoop::Object);
}

}  // namespace corvane
