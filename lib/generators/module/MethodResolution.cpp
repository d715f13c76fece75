// The method resolution family of a type, the instances that turn an
// overloaded label or record field into a method call, and the list of all
// methods in the documentation of the Methods section.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/Util.h"
#include "generators/module/ModuleGen.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

// What the method list needs of each owner, computed once per owner: a
// type inherits hundreds of methods from a handful of ancestors.
class Owners {
 public:
  explicit Owners(CodeGen& cg) : cg_(cg) {}

  // The method-information type of the method labelled `label`, as the
  // current module refers to it.
  std::string infoName(const Name& owner, const Method& m, const std::string& label) {
    auto it = qualifier_.find(owner);
    if (it == qualifier_.end()) {
      // The reference is the bare name behind the owner module's alias, if
      // any; the first one also records the import.
      const std::string ref = methodInfoName(cg_, owner, m);
      const std::string bare = methodInfoTypeName(owner, m);
      it = qualifier_
               .emplace(owner, Qualifier{ref.substr(0, ref.size() - bare.size()), upperName(owner)})
               .first;
    }
    return it->second.prefix + it->second.typeName + ucFirst(label) + "MethodInfo";
  }

  // The dotted name of the owner's module.
  const std::string& modulePath(const Name& owner) {
    auto it = paths_.find(owner);
    if (it == paths_.end()) {
      it = paths_.emplace(owner, dotModulePath(moduleLocation(owner, cg_.findAPIByName(owner))))
               .first;
    }
    return it->second;
  }

 private:
  struct Qualifier {
    std::string prefix;    // the owner module's alias and ".", or nothing
    std::string typeName;  // the owner's type name
  };
  CodeGen& cg_;
  std::map<Name, Qualifier> qualifier_;
  std::map<Name, std::string> paths_;
};

struct Entry {
  const Name* owner;
  std::string label;
  std::string info;
};

std::vector<Entry> entries(Owners& owners, const std::vector<Inherited<Method>>& group) {
  std::vector<Entry> out;
  out.reserve(group.size());
  for (const Inherited<Method>& m : group) {
    std::string label = methodLabel(*m.member);
    std::string info = owners.infoName(m.owner, *m.member, label);
    out.push_back(Entry{&m.owner, std::move(label), std::move(info)});
  }
  return out;
}

// "[label](\"GI.Ns.Objects.Owner#g:method:label\"), …." and a line break,
// or "/None/." for an empty group.
std::string methodLinks(Owners& owners, const std::vector<Entry>& group) {
  if (group.empty()) return "/None/.\n";
  std::string out;
  for (const Entry& e : group) {
    if (!out.empty()) out += ", ";
    out += "[" + e.label + "](\"" + owners.modulePath(*e.owner) + "#g:method:" + e.label + "\")";
  }
  return out + ".\n";
}

}  // namespace

void genMethodList(CodeGen& cg, const Name& name, const std::vector<Inherited<Method>>& methods) {
  const std::string t = upperName(name);
  const std::string resolver = resolverName(t);
  const MethodGroups groups = methodGroups(methods);

  Owners owners(cg);
  const std::vector<Entry> plain = entries(owners, groups.plain);
  const std::vector<Entry> getters = entries(owners, groups.getters);
  const std::vector<Entry> setters = entries(owners, groups.setters);

  cg.group([&] {
    cg.export_(Section{NamedSection::MethodSection}, resolver);
    cg.line("type family " + resolver + " (t :: Symbol) (o :: DK.Type) :: DK.Type where");
    cg.indent([&] {
      for (const auto* group : {&plain, &getters, &setters}) {
        for (const Entry& e : *group) cg.line(resolver + " \"" + e.label + "\" o = " + e.info);
      }
    });
    cg.indent([&] { cg.line(resolver + " l o = O.MethodResolutionFailed l o"); });
  });

  cg.addLanguagePragma("TypeApplications");

  cg.group([&] {
    cg.line("instance (info ~ " + resolver + " t " + t + ", O.OverloadedMethod info " + t +
            " p) => OL.IsLabel t (" + t + " -> p) where");
    cg.line("#if MIN_VERSION_base(4,10,0)");
    cg.indent([&] { cg.line("fromLabel = O.overloadedMethod @info"); });
    cg.line("#else");
    cg.indent([&] { cg.line("fromLabel _ = O.overloadedMethod @info"); });
    cg.line("#endif");
  });

  cg.cppIf(CPPMinVersion{"base", 4, 13, 0}, [&] {
    cg.group([&] {
      cg.line("instance (info ~ " + resolver + " t " + t + ", O.OverloadedMethod info " + t +
              " p, R.HasField t " + t + " p) => R.HasField t " + t + " p where");
      cg.indent([&] { cg.line("getField = O.overloadedMethod @info"); });
    });
  });

  cg.group([&] {
    cg.line("instance (info ~ " + resolver + " t " + t + ", O.OverloadedMethodInfo info " + t +
            ") => OL.IsLabel t (O.MethodProxy info " + t + ") where");
    cg.line("#if MIN_VERSION_base(4,10,0)");
    cg.indent([&] { cg.line("fromLabel = O.MethodProxy"); });
    cg.line("#else");
    cg.indent([&] { cg.line("fromLabel _ = O.MethodProxy"); });
    cg.line("#endif");
  });

  const HaddockSection methods_ = Section{NamedSection::MethodSection};
  if (groups.plain.empty() && groups.getters.empty() && groups.setters.empty()) {
    cg.prependSectionFormattedDocs(methods_, "");
    return;
  }
  std::string doc =
      "\n\n === __Click to display all available methods, including inherited ones__\n";
  doc += "==== Methods\n" + methodLinks(owners, plain);
  doc += "\n==== Getters\n" + methodLinks(owners, getters);
  doc += "\n==== Setters\n" + methodLinks(owners, setters);
  cg.prependSectionFormattedDocs(methods_, doc);
}

}  // namespace corvane
