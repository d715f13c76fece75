#include "naming/GObject.h"

#include <utility>
#include <vector>

#include "base/Util.h"

namespace corvane {

void typeHierarchyCycle(const std::vector<Name>& path) {
  std::string message = "Cycle in the type hierarchy:";
  for (const Name& n : path) message += " " + n.namespace_ + "." + n.name + " ->";
  message += " " + path.front().namespace_ + "." + path.front().name;
  fatalError(std::move(message));
}

namespace {

// The walk up from a type to an ancestor. `Find` gives the API of a name
// (ending the run for a name that is not loaded). The path and the answers
// are short lists, scanned in place: a walk rarely meets more than a dozen
// types, and it runs for every reference to an object type, so trees of
// names would cost more in allocations than they save in comparisons.
template <class Find>
class ParentSearch {
 public:
  ParentSearch(Find find, const Name& ancestor) : find_(find), ancestor_(ancestor) {}

  bool search(const Name& name, const API& api) {
    if (name == ancestor_) return true;
    // Valid data has no cycles, so a type met again on the way up from
    // itself means the data is broken.
    for (const Name* n : path_) {
      if (*n == name) cycle(name);
    }
    // Every walk through a type gives the same answer; remembering it keeps
    // a walk linear where interfaces share prerequisites.
    for (const auto& [known, answer] : answers_) {
      if (*known == name) return answer;
    }
    path_.push_back(&name);
    bool found = false;
    if (const auto* o = api.as<APIObject>()) {
      if (o->object.objParent) {
        const Name& parent = *o->object.objParent;
        found = search(parent, find_(parent));
      }
    } else if (const auto* i = api.as<APIInterface>()) {
      const std::vector<Name>& prereqs = i->interface.ifPrerequisites.get();
      // Every prerequisite is looked up before any is searched, so a name
      // that is not loaded is reported first, whatever the others hold.
      std::vector<const API*> prereqAPIs;
      prereqAPIs.reserve(prereqs.size());
      for (const Name& p : prereqs) prereqAPIs.push_back(&find_(p));
      for (std::size_t k = 0; k < prereqs.size(); ++k) {
        if (search(prereqs[k], *prereqAPIs[k])) found = true;
      }
    }
    path_.pop_back();
    answers_.emplace_back(&name, found);
    return found;
  }

 private:
  [[noreturn]] void cycle(const Name& again) {
    std::vector<Name> loop;
    bool in = false;
    for (const Name* n : path_) {
      in = in || *n == again;
      if (in) loop.push_back(*n);
    }
    typeHierarchyCycle(loop);
  }

  Find find_;
  const Name& ancestor_;
  std::vector<const Name*> path_;
  std::vector<std::pair<const Name*, bool>> answers_;
};

const Name kGObject{"GObject", "Object"};

}  // namespace

bool apiDoParentSearch(const APIMap& apis, const Name& ancestor, const Name& name, const API& api) {
  const auto find = [&apis](const Name& n) -> const API& { return findAPIByName(apis, n); };
  return ParentSearch<decltype(find)>(find, ancestor).search(name, api);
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

// Over the generation context, names are looked up in its hash index.
bool apiDoParentSearch(const CodeGen& cg, const Name& ancestor, const Name& name, const API& api) {
  const auto find = [&cg](const Name& n) -> const API& { return cg.findAPIByName(n); };
  return ParentSearch<decltype(find)>(find, ancestor).search(name, api);
}
bool isGObject(const CodeGen& cg, const Type& type) {
  const auto* iface = type.as<TInterface>();
  if (iface == nullptr) return false;
  return nameIsGObject(cg, iface->name);
}
bool apiIsGObject(const CodeGen& cg, const Name& name, const API& api) {
  return apiDoParentSearch(cg, kGObject, name, api);
}
bool nameIsGObject(const CodeGen& cg, const Name& name) {
  return apiIsGObject(cg, name, cg.findAPIByName(name));
}

}  // namespace corvane
