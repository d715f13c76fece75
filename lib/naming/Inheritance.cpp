#include "naming/Inheritance.h"

#include <set>
#include <utility>

#include "base/Util.h"
#include "naming/GObject.h"

namespace corvane {

std::vector<Name> instanceTree(const APIMap& apis, const Name& name) {
  static const Name kObject{"GObject", "Object"};
  static const Name kInitiallyUnowned{"GObject", "InitiallyUnowned"};
  std::vector<Name> ancestors;
  std::vector<Name> path{name};
  std::set<Name> seen{name};
  const API* api = &findAPIByName(apis, name);
  while (const auto* o = api->as<APIObject>()) {
    if (!o->object.objParent) break;
    Name parent = *o->object.objParent;
    if (parent == kInitiallyUnowned) parent = kObject;
    if (seen.contains(parent)) {
      auto from = path.begin();
      while (*from != parent) ++from;
      typeHierarchyCycle(std::vector<Name>(from, path.end()));
    }
    seen.insert(parent);
    path.push_back(parent);
    api = &findAPIByName(apis, parent);
    ancestors.push_back(std::move(parent));
  }
  return ancestors;
}

namespace {

template <class M>
void appendOwn(std::vector<Inherited<M>>& out, const Name& owner, const std::vector<M>& members) {
  for (const M& m : members) {
    if (!Inheritable<M>::moved(m)) out.push_back(Inherited<M>{owner, &m});
  }
}

template <class M>
void appendInheritables(std::vector<Inherited<M>>& out, const APIMap& apis, const Name& name) {
  const API& api = findAPIByName(apis, name);
  if (const auto* i = api.as<APIInterface>()) {
    appendOwn(out, name, Inheritable<M>::ifInheritables(i->interface));
  } else if (const auto* o = api.as<APIObject>()) {
    appendOwn(out, name, Inheritable<M>::objInheritables(o->object));
  } else {
    fatalError("apiInheritables : Unexpected API : " + show(name));
  }
}

template <class M>
void appendObjectList(std::vector<Inherited<M>>& out, const APIMap& apis, const Name& name,
                      const Object& object) {
  const std::vector<Name> ancestors = instanceTree(apis, name);
  appendInheritables(out, apis, name);
  for (const Name& a : ancestors) appendInheritables(out, apis, a);
  for (const Name& i : object.objInterfaces) appendInheritables(out, apis, i);
}

// Walks the prerequisites of interfaces, watching for a cycle among them
// (objects among the prerequisites lead to no further prerequisites).
template <class M>
class InterfaceWalk {
 public:
  explicit InterfaceWalk(const APIMap& apis) : apis_(apis) {}

  void interfaceList(std::vector<Inherited<M>>& out, const Name& name, const Interface& iface) {
    if (!onPath_.insert(name).second) {
      auto from = path_.begin();
      while (*from != name) ++from;
      typeHierarchyCycle(std::vector<Name>(from, path_.end()));
    }
    path_.push_back(name);
    for (const M& m : Inheritable<M>::ifInheritables(iface)) out.push_back(Inherited<M>{name, &m});
    for (const Name& p : iface.ifPrerequisites.get()) apiList(out, p);
    path_.pop_back();
    onPath_.erase(name);
  }

  void apiList(std::vector<Inherited<M>>& out, const Name& name) {
    const API& api = findAPIByName(apis_, name);
    if (const auto* i = api.as<APIInterface>()) {
      interfaceList(out, name, i->interface);
    } else if (const auto* o = api.as<APIObject>()) {
      appendObjectList(out, apis_, name, o->object);
    } else {
      fatalError("FullAPIInheritableList : Unexpected API : " + show(name));
    }
  }

 private:
  const APIMap& apis_;
  std::vector<Name> path_;
  std::set<Name> onPath_;
};

}  // namespace

template <class M>
std::vector<Inherited<M>> apiInheritables(const APIMap& apis, const Name& name) {
  std::vector<Inherited<M>> out;
  appendInheritables(out, apis, name);
  return out;
}

template <class M>
std::vector<Inherited<M>> fullObjectInheritableList(const APIMap& apis, const Name& name,
                                                    const Object& object) {
  std::vector<Inherited<M>> out;
  appendObjectList(out, apis, name, object);
  return out;
}

template <class M>
std::vector<Inherited<M>> fullInterfaceInheritableList(const APIMap& apis, const Name& name,
                                                       const Interface& iface) {
  std::vector<Inherited<M>> out;
  InterfaceWalk<M>(apis).interfaceList(out, name, iface);
  return out;
}

template <class M>
std::vector<Inherited<M>> fullAPIInheritableList(const APIMap& apis, const Name& name) {
  std::vector<Inherited<M>> out;
  InterfaceWalk<M>(apis).apiList(out, name);
  return out;
}

template <class M>
MergedInheritables<M> removeDuplicates(bool report, const std::vector<Inherited<M>>& members) {
  struct Entry {
    Inherited<M> kept;
    bool conflicting = false;
  };
  std::map<std::string_view, Entry> byName;
  MergedInheritables<M> merged;
  for (const Inherited<M>& im : members) {
    auto [it, added] = byName.try_emplace(Inheritable<M>::iName(*im.member), Entry{im});
    if (added || it->second.conflicting) continue;
    const Inherited<M>& kept = it->second.kept;
    if (kept.member == im.member || *kept.member == *im.member) continue;
    if (report) {
      merged.comments.push_back("--- XXX Duplicated object with different types:");
      merged.comments.push_back("  --- " + show(kept.owner) + " -> " + show(*kept.member));
      merged.comments.push_back("  --- " + show(im.owner) + " -> " + show(*im.member));
    }
    it->second.conflicting = true;
  }
  merged.members.reserve(byName.size());
  for (auto& [key, entry] : byName) merged.members.push_back(std::move(entry.kept));
  return merged;
}

template <class M>
std::vector<Inherited<M>> removeDuplicates(CodeGen& cg, bool report,
                                           const std::vector<Inherited<M>>& members) {
  MergedInheritables<M> merged = removeDuplicates(report, members);
  for (std::string& line : merged.comments) cg.line(std::move(line));
  return std::move(merged.members);
}

std::vector<Name> instanceTree(const CodeGen& cg, const Name& name) {
  return instanceTree(cg.getAPIs(), name);
}

std::vector<Inherited<Method>> fullObjectMethodList(CodeGen& cg, const Name& name,
                                                    const Object& object) {
  return removeDuplicates(cg, false, fullObjectInheritableList<Method>(cg.getAPIs(), name, object));
}
std::vector<Inherited<Property>> fullObjectPropertyList(CodeGen& cg, const Name& name,
                                                        const Object& object) {
  return removeDuplicates(cg, true,
                          fullObjectInheritableList<Property>(cg.getAPIs(), name, object));
}
std::vector<Inherited<Signal>> fullObjectSignalList(CodeGen& cg, const Name& name,
                                                    const Object& object) {
  return removeDuplicates(cg, true, fullObjectInheritableList<Signal>(cg.getAPIs(), name, object));
}
std::vector<Inherited<Method>> fullInterfaceMethodList(CodeGen& cg, const Name& name,
                                                       const Interface& iface) {
  return removeDuplicates(cg, false,
                          fullInterfaceInheritableList<Method>(cg.getAPIs(), name, iface));
}
std::vector<Inherited<Property>> fullInterfacePropertyList(CodeGen& cg, const Name& name,
                                                           const Interface& iface) {
  return removeDuplicates(cg, true,
                          fullInterfaceInheritableList<Property>(cg.getAPIs(), name, iface));
}
std::vector<Inherited<Signal>> fullInterfaceSignalList(CodeGen& cg, const Name& name,
                                                       const Interface& iface) {
  return removeDuplicates(cg, true,
                          fullInterfaceInheritableList<Signal>(cg.getAPIs(), name, iface));
}

#define CORVANE_INHERITABLE(M)                                                                   \
  template std::vector<Inherited<M>> apiInheritables<M>(const APIMap&, const Name&);             \
  template std::vector<Inherited<M>> fullObjectInheritableList<M>(const APIMap&, const Name&,    \
                                                                  const Object&);                \
  template std::vector<Inherited<M>> fullInterfaceInheritableList<M>(const APIMap&, const Name&, \
                                                                     const Interface&);          \
  template std::vector<Inherited<M>> fullAPIInheritableList<M>(const APIMap&, const Name&);      \
  template MergedInheritables<M> removeDuplicates<M>(bool, const std::vector<Inherited<M>>&);    \
  template std::vector<Inherited<M>> removeDuplicates<M>(CodeGen&, bool,                         \
                                                         const std::vector<Inherited<M>>&);
CORVANE_INHERITABLE(Method)
CORVANE_INHERITABLE(Property)
CORVANE_INHERITABLE(Signal)
#undef CORVANE_INHERITABLE

}  // namespace corvane
