#include "naming/GObject.h"

#include <map>
#include <set>

#include "base/Util.h"

namespace corvane {

void typeHierarchyCycle(const std::vector<Name>& path) {
  std::string message = "Cycle in the type hierarchy:";
  for (const Name& n : path) message += " " + n.namespace_ + "." + n.name + " ->";
  message += " " + path.front().namespace_ + "." + path.front().name;
  fatalError(std::move(message));
}

namespace {

class ParentSearch {
 public:
  ParentSearch(const APIMap& apis, const Name& ancestor) : apis_(apis), ancestor_(ancestor) {}

  bool search(const Name& name, const API& api) {
    if (name == ancestor_) return true;
    // Valid data has no cycles, so a type met again on the way up from
    // itself means the data is broken.
    if (onPath_.contains(name)) cycle(name);
    // Every walk through a type gives the same answer; remembering it keeps
    // a walk linear where interfaces share prerequisites.
    if (auto known = answers_.find(name); known != answers_.end()) return known->second;
    path_.push_back(name);
    onPath_.insert(name);
    bool found = false;
    if (const auto* o = api.as<APIObject>()) {
      if (o->object.objParent) {
        const Name& parent = *o->object.objParent;
        found = search(parent, findAPIByName(apis_, parent));
      }
    } else if (const auto* i = api.as<APIInterface>()) {
      const std::vector<Name>& prereqs = i->interface.ifPrerequisites.get();
      std::vector<const API*> prereqAPIs;
      prereqAPIs.reserve(prereqs.size());
      for (const Name& p : prereqs) prereqAPIs.push_back(&findAPIByName(apis_, p));
      for (std::size_t k = 0; k < prereqs.size(); ++k) {
        if (search(prereqs[k], *prereqAPIs[k])) found = true;
      }
    }
    onPath_.erase(name);
    path_.pop_back();
    answers_.emplace(name, found);
    return found;
  }

 private:
  [[noreturn]] void cycle(const Name& again) {
    std::vector<Name> loop;
    bool in = false;
    for (const Name& n : path_) {
      in = in || n == again;
      if (in) loop.push_back(n);
    }
    typeHierarchyCycle(loop);
  }

  const APIMap& apis_;
  const Name& ancestor_;
  std::vector<Name> path_;
  std::set<Name> onPath_;
  std::map<Name, bool> answers_;
};

const Name kGObject{"GObject", "Object"};

}  // namespace

bool apiDoParentSearch(const APIMap& apis, const Name& ancestor, const Name& name, const API& api) {
  return ParentSearch(apis, ancestor).search(name, api);
}

bool apiIsGObject(const APIMap& apis, const Name& name, const API& api) {
  return apiDoParentSearch(apis, kGObject, name, api);
}

bool nameIsGObject(const APIMap& apis, const Name& name) {
  return apiIsGObject(apis, name, findAPIByName(apis, name));
}

bool isGObject(const APIMap& apis, const Type& type) {
  const auto* iface = type.as<TInterface>();
  if (iface == nullptr) return false;
  return nameIsGObject(apis, iface->name);
}

bool apiDoParentSearch(const CodeGen& cg, const Name& ancestor, const Name& name, const API& api) {
  return apiDoParentSearch(cg.getAPIs(), ancestor, name, api);
}
bool isGObject(const CodeGen& cg, const Type& type) {
  return isGObject(cg.getAPIs(), type);
}
bool apiIsGObject(const CodeGen& cg, const Name& name, const API& api) {
  return apiIsGObject(cg.getAPIs(), name, api);
}
bool nameIsGObject(const CodeGen& cg, const Name& name) {
  return nameIsGObject(cg.getAPIs(), name);
}

}  // namespace corvane
