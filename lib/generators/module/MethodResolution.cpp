// The method resolution family of a type, the instances that turn an
// overloaded label or record field into a method call, and the list of all
// methods in the documentation of the Methods section.
#include <utility>

#include "generators/module/ModuleGen.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

// "[label](\"GI.Ns.Objects.Owner#g:method:label\"), …." and a line break,
// or "/None/." for an empty group.
std::string methodLinks(const CodeGen& cg, const std::vector<Inherited<Method>>& group) {
  if (group.empty()) return "/None/.\n";
  std::string out;
  for (const Inherited<Method>& m : group) {
    if (!out.empty()) out += ", ";
    const std::string label = methodLabel(*m.member);
    const std::string path = dotModulePath(moduleLocation(m.owner, cg.findAPIByName(m.owner)));
    out += "[" + label + "](\"" + path + "#g:method:" + label + "\")";
  }
  return out + ".\n";
}

}  // namespace

void genMethodList(CodeGen& cg, const Name& name, const std::vector<Inherited<Method>>& methods) {
  const std::string t = upperName(name);
  const std::string resolver = resolverName(t);
  const MethodGroups groups = methodGroups(methods);

  std::vector<std::pair<std::string, std::string>> equations;
  for (const auto* group : {&groups.plain, &groups.getters, &groups.setters}) {
    for (const Inherited<Method>& m : *group)
      equations.emplace_back(methodLabel(*m.member), methodInfoName(cg, m.owner, *m.member));
  }

  cg.group([&] {
    cg.export_(Section{NamedSection::MethodSection}, resolver);
    cg.line("type family " + resolver + " (t :: Symbol) (o :: DK.Type) :: DK.Type where");
    cg.indent([&] {
      for (const auto& [label, info] : equations)
        cg.line(resolver + " \"" + label + "\" o = " + info);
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
  doc += "==== Methods\n" + methodLinks(cg, groups.plain);
  doc += "\n==== Getters\n" + methodLinks(cg, groups.getters);
  doc += "\n==== Setters\n" + methodLinks(cg, groups.setters);
  cg.prependSectionFormattedDocs(methods_, doc);
}

}  // namespace corvane
