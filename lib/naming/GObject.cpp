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

// Ends the run with the cycle that a walk along `path` closes by meeting
// `again` a second time.
[[noreturn]] void cycleFrom(const std::vector<const Name*>& path, const Name& again) {
  std::vector<Name> loop;
  bool in = false;
  for (const Name* n : path) {
    in = in || *n == again;
    if (in) loop.push_back(*n);
  }
  typeHierarchyCycle(loop);
}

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
  [[noreturn]] void cycle(const Name& again) { cycleFrom(path_, again); }

  Find find_;
  const Name& ancestor_;
  std::vector<const Name*> path_;
  std::vector<std::pair<const Name*, bool>> answers_;
};

const Name kGObject{"GObject", "Object"};

// The search for GObject.Object over the generation context, each type's
// answer kept in the context's index: a type is walked once in a
// generation, however many references to it, and to the types deriving
// from it, ask. (A chain of classes asked about one by one would otherwise
// walk the chain again for every class.) A cycle meets a type still being
// asked about.
class GObjectSearch {
 public:
  using Derivation = IndexedAPI::Derivation;

  explicit GObjectSearch(const CodeGen& cg) : cg_(cg) {}
  GObjectSearch(const GObjectSearch&) = delete;
  GObjectSearch& operator=(const GObjectSearch&) = delete;
  // A search that ends in a fatal error leaves no type half asked.
  ~GObjectSearch() {
    for (IndexedAPI* e : asking_) e->derivation = Derivation::Unknown;
  }

  bool search(const Name& name, const API& api, IndexedAPI* entry) {
    if (entry != nullptr) {
      switch (entry->derivation) {
        case Derivation::FromGObject:
          return true;
        case Derivation::NotFromGObject:
          return false;
        case Derivation::Asking:
          cycle(name);
        case Derivation::Unknown:
          break;
      }
    }
    if (name == kGObject) {
      if (entry != nullptr) entry->derivation = Derivation::FromGObject;
      return true;
    }
    path_.push_back(&name);
    if (entry != nullptr) {
      entry->derivation = Derivation::Asking;
      asking_.push_back(entry);
    }
    bool found = false;
    if (const auto* o = api.as<APIObject>()) {
      if (o->object.objParent) {
        const Name& parent = *o->object.objParent;
        IndexedAPI& p = cg_.indexedAPI(parent);
        found = search(parent, *p.api, &p);
      }
    } else if (const auto* i = api.as<APIInterface>()) {
      const std::vector<Name>& prereqs = i->interface.ifPrerequisites.get();
      // Every prerequisite is looked up before any is searched, so a name
      // that is not loaded is reported first, whatever the others hold.
      std::vector<IndexedAPI*> entries;
      entries.reserve(prereqs.size());
      for (const Name& p : prereqs) entries.push_back(&cg_.indexedAPI(p));
      for (std::size_t k = 0; k < prereqs.size(); ++k) {
        if (search(prereqs[k], *entries[k]->api, entries[k])) found = true;
      }
    }
    path_.pop_back();
    if (entry != nullptr) {
      entry->derivation = found ? Derivation::FromGObject : Derivation::NotFromGObject;
      asking_.pop_back();
    }
    return found;
  }

 private:
  [[noreturn]] void cycle(const Name& again) { cycleFrom(path_, again); }

  const CodeGen& cg_;
  std::vector<const Name*> path_;
  std::vector<IndexedAPI*> asking_;
};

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
  IndexedAPI* entry = cg.findIndexedAPI(name);
  // Another record under a loaded name (an item declared twice) has an
  // answer of its own, which no kept answer of the loaded types may cut
  // short: a walk that comes back to its name is a cycle.
  if (entry != nullptr && entry->api != &api) return apiDoParentSearch(cg, kGObject, name, api);
  return GObjectSearch(cg).search(name, api, entry);
}
bool nameIsGObject(const CodeGen& cg, const Name& name) {
  IndexedAPI& entry = cg.indexedAPI(name);
  return GObjectSearch(cg).search(name, *entry.api, &entry);
}

}  // namespace corvane
