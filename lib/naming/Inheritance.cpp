#include "naming/Inheritance.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>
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

// A member and its owner while the lists are built and merged: the owner is
// the key of the API map (or the name given for a type outside of it), so
// that no name is copied for the members a merge drops.
template <class M>
struct Ref {
  const Name* owner;
  const M* member;
};

template <class M>
const Name& ownerOf(const Ref<M>& r) {
  return *r.owner;
}
template <class M>
const Name& ownerOf(const Inherited<M>& i) {
  return i.owner;
}

// The entry of the named type; a type not loaded is reported as such.
APIMap::const_iterator entryOf(const APIMap& apis, const Name& name) {
  const auto it = apis.find(name);
  if (it == apis.end()) findAPIByName(apis, name);
  return it;
}

template <class M>
void appendOwn(std::vector<Ref<M>>& out, const Name& owner, const std::vector<M>& members) {
  for (const M& m : members) {
    if (!Inheritable<M>::moved(m)) out.push_back(Ref<M>{&owner, &m});
  }
}

template <class M>
void appendInheritables(std::vector<Ref<M>>& out, const APIMap& apis, const Name& name) {
  const auto it = entryOf(apis, name);
  const API& api = it->second;
  if (const auto* i = api.as<APIInterface>()) {
    appendOwn(out, it->first, Inheritable<M>::ifInheritables(i->interface));
  } else if (const auto* o = api.as<APIObject>()) {
    appendOwn(out, it->first, Inheritable<M>::objInheritables(o->object));
  } else {
    fatalError("apiInheritables : Unexpected API : " + show(name));
  }
}

template <class M>
void appendObjectList(std::vector<Ref<M>>& out, const APIMap& apis, const Name& name,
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

  void interfaceList(std::vector<Ref<M>>& out, const Name& name, const Interface& iface) {
    if (!onPath_.insert(name).second) {
      auto from = path_.begin();
      while (*from != name) ++from;
      typeHierarchyCycle(std::vector<Name>(from, path_.end()));
    }
    path_.push_back(name);
    const auto it = apis_.find(name);
    const Name& owner = it != apis_.end() ? it->first : name;
    for (const M& m : Inheritable<M>::ifInheritables(iface)) out.push_back(Ref<M>{&owner, &m});
    for (const Name& p : iface.ifPrerequisites.get()) apiList(out, p);
    path_.pop_back();
    onPath_.erase(name);
  }

  void apiList(std::vector<Ref<M>>& out, const Name& name) {
    const auto it = entryOf(apis_, name);
    const API& api = it->second;
    if (const auto* i = api.as<APIInterface>()) {
      interfaceList(out, it->first, i->interface);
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

template <class M>
std::vector<Inherited<M>> materialize(const std::vector<Ref<M>>& refs) {
  std::vector<Inherited<M>> out;
  out.reserve(refs.size());
  for (const Ref<M>& r : refs) out.push_back(Inherited<M>{*r.owner, r.member});
  return out;
}

// A name of a list being merged, with the first member of that name and
// the first later member that differs from it (positions count from the
// start of the whole list).
template <class T>
struct Slot {
  std::uint64_t key;  // the first eight bytes of the name, big-endian
  std::string_view name;
  const T* kept;
  std::size_t keptAt;
  const T* differing = nullptr;
  std::size_t differingAt = 0;
};

// Comparing the keys orders most names without a look at their bytes; names
// that share the first eight bytes are compared whole.
std::uint64_t prefixKey(std::string_view s) {
  std::uint64_t k = 0;
  const std::size_t n = std::min<std::size_t>(s.size(), 8);
  for (std::size_t i = 0; i < n; ++i)
    k |= std::uint64_t{static_cast<unsigned char>(s[i])} << (56 - 8 * i);
  return k;
}

template <class T>
int compareSlots(const Slot<T>& a, const Slot<T>& b) {
  if (a.key != b.key) return a.key < b.key ? -1 : 1;
  return a.name.compare(b.name);
}

// Joins the later slot `b` of a name into the earlier `a`: the first member
// stays, and `a` learns the first member after it that differs, if any.
template <class M, class T>
void absorb(bool track, Slot<T>& a, const Slot<T>& b) {
  if (!track || a.differing != nullptr) return;
  if (a.kept->member != b.kept->member && !(*a.kept->member == *b.kept->member)) {
    a.differing = b.kept;
    a.differingAt = b.keptAt;
  } else if (b.differing != nullptr) {
    a.differing = b.differing;
    a.differingAt = b.differingAt;
  }
}

template <class M, class T>
void mergeRuns(bool track, const Slot<T>* a, const Slot<T>* aEnd, const Slot<T>* b,
               const Slot<T>* bEnd, std::vector<Slot<T>>& out) {
  while (a != aEnd && b != bEnd) {
    const int c = compareSlots(*a, *b);
    if (c < 0) {
      out.push_back(*a++);
    } else if (c > 0) {
      out.push_back(*b++);
    } else {
      out.push_back(*a++);
      absorb<M>(track, out.back(), *b++);
    }
  }
  out.insert(out.end(), a, aEnd);
  out.insert(out.end(), b, bEnd);
}

// `removeDuplicates` over either form of the list: the kept members, in
// ascending name order. Each type's own members come in name order (the
// GIR files list them so), so the list is cut into its ascending runs and
// those are merged, neighbours first, the earlier run winning a tie.
template <class M, class T>
std::vector<const T*> merge(bool report, const std::vector<T>& members,
                            std::vector<std::string>& comments) {
  std::vector<Slot<T>> runs;
  runs.reserve(members.size());
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 0; i < members.size(); ++i) {
    const std::string_view name = Inheritable<M>::iName(*members[i].member);
    const Slot<T> slot{prefixKey(name), name, &members[i], i};
    if (runs.size() > starts.back()) {
      const int c = compareSlots(runs.back(), slot);
      if (c == 0) {
        absorb<M>(report, runs.back(), slot);
        continue;
      }
      if (c > 0) starts.push_back(runs.size());
    }
    runs.push_back(slot);
  }
  starts.push_back(runs.size());
  std::vector<Slot<T>> merged;
  merged.reserve(runs.size());
  while (starts.size() > 2) {
    merged.clear();
    std::vector<std::size_t> next{0};
    for (std::size_t r = 0; r + 1 < starts.size(); r += 2) {
      const Slot<T>* a = runs.data() + starts[r];
      const Slot<T>* aEnd = runs.data() + starts[r + 1];
      if (r + 2 < starts.size()) {
        mergeRuns<M>(report, a, aEnd, aEnd, runs.data() + starts[r + 2], merged);
      } else {
        merged.insert(merged.end(), a, aEnd);
      }
      next.push_back(merged.size());
    }
    runs.swap(merged);
    starts = std::move(next);
  }
  if (report) {
    std::vector<const Slot<T>*> differing;
    for (const Slot<T>& s : runs)
      if (s.differing != nullptr) differing.push_back(&s);
    std::sort(differing.begin(), differing.end(),
              [](const Slot<T>* a, const Slot<T>* b) { return a->differingAt < b->differingAt; });
    for (const Slot<T>* s : differing) {
      comments.push_back("--- XXX Duplicated object with different types:");
      comments.push_back("  --- " + show(ownerOf(*s->kept)) + " -> " + show(*s->kept->member));
      comments.push_back("  --- " + show(ownerOf(*s->differing)) + " -> " +
                         show(*s->differing->member));
    }
  }
  std::vector<const T*> kept;
  kept.reserve(runs.size());
  for (const Slot<T>& s : runs) kept.push_back(s.kept);
  return kept;
}

// The merged list of an object or interface; the comment lines go into the
// module being generated.
template <class M>
std::vector<Inherited<M>> mergedList(CodeGen& cg, bool report, const std::vector<Ref<M>>& refs) {
  std::vector<std::string> comments;
  const std::vector<const Ref<M>*> kept = merge<M>(report, refs, comments);
  for (std::string& line : comments) cg.line(std::move(line));
  std::vector<Inherited<M>> out;
  out.reserve(kept.size());
  for (const Ref<M>* r : kept) out.push_back(Inherited<M>{*r->owner, r->member});
  return out;
}

template <class M>
std::vector<Ref<M>> objectRefs(const APIMap& apis, const Name& name, const Object& object) {
  std::vector<Ref<M>> out;
  appendObjectList(out, apis, name, object);
  return out;
}

template <class M>
std::vector<Ref<M>> interfaceRefs(const APIMap& apis, const Name& name, const Interface& iface) {
  std::vector<Ref<M>> out;
  InterfaceWalk<M>(apis).interfaceList(out, name, iface);
  return out;
}

}  // namespace

template <class M>
std::vector<Inherited<M>> apiInheritables(const APIMap& apis, const Name& name) {
  std::vector<Ref<M>> out;
  appendInheritables(out, apis, name);
  return materialize(out);
}

template <class M>
std::vector<Inherited<M>> fullObjectInheritableList(const APIMap& apis, const Name& name,
                                                    const Object& object) {
  return materialize(objectRefs<M>(apis, name, object));
}

template <class M>
std::vector<Inherited<M>> fullInterfaceInheritableList(const APIMap& apis, const Name& name,
                                                       const Interface& iface) {
  return materialize(interfaceRefs<M>(apis, name, iface));
}

template <class M>
std::vector<Inherited<M>> fullAPIInheritableList(const APIMap& apis, const Name& name) {
  std::vector<Ref<M>> out;
  InterfaceWalk<M>(apis).apiList(out, name);
  return materialize(out);
}

template <class M>
MergedInheritables<M> removeDuplicates(bool report, const std::vector<Inherited<M>>& members) {
  MergedInheritables<M> merged;
  const std::vector<const Inherited<M>*> kept = merge<M>(report, members, merged.comments);
  merged.members.reserve(kept.size());
  for (const Inherited<M>* k : kept) merged.members.push_back(*k);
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
  return mergedList(cg, false, objectRefs<Method>(cg.getAPIs(), name, object));
}
std::vector<Inherited<Property>> fullObjectPropertyList(CodeGen& cg, const Name& name,
                                                        const Object& object) {
  return mergedList(cg, true, objectRefs<Property>(cg.getAPIs(), name, object));
}
std::vector<Inherited<Signal>> fullObjectSignalList(CodeGen& cg, const Name& name,
                                                    const Object& object) {
  return mergedList(cg, true, objectRefs<Signal>(cg.getAPIs(), name, object));
}
std::vector<Inherited<Method>> fullInterfaceMethodList(CodeGen& cg, const Name& name,
                                                       const Interface& iface) {
  return mergedList(cg, false, interfaceRefs<Method>(cg.getAPIs(), name, iface));
}
std::vector<Inherited<Property>> fullInterfacePropertyList(CodeGen& cg, const Name& name,
                                                           const Interface& iface) {
  return mergedList(cg, true, interfaceRefs<Property>(cg.getAPIs(), name, iface));
}
std::vector<Inherited<Signal>> fullInterfaceSignalList(CodeGen& cg, const Name& name,
                                                       const Interface& iface) {
  return mergedList(cg, true, interfaceRefs<Signal>(cg.getAPIs(), name, iface));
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
