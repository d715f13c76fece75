#include "naming/Inheritance.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/Util.h"
#include "base/Words.h"
#include "gir/TypeNames.h"
#include "naming/GObject.h"

namespace corvane {

namespace {

const Name kObject{"GObject", "Object"};
const Name kInitiallyUnowned{"GObject", "InitiallyUnowned"};

// The parent a walk up the classes goes to: GObject.InitiallyUnowned counts
// as GObject.Object. Null at the top of the hierarchy and for what is not
// an object.
const Name* walkedParent(const API& api) {
  const auto* o = api.as<APIObject>();
  if (o == nullptr || !o->object.objParent) return nullptr;
  const Name* parent = &*o->object.objParent;
  return *parent == kInitiallyUnowned ? &kObject : parent;
}

// Ends the run with the cycle that the walk up from `name` runs into;
// `find` gives the API of a name.
template <class Find>
[[noreturn]] void ancestorCycle(const Find& find, const Name& name) {
  std::vector<const Name*> path{&name};
  for (const Name* parent = walkedParent(find(name));; parent = walkedParent(find(*parent))) {
    for (auto from = path.begin(); from != path.end(); ++from) {
      if (**from != *parent) continue;
      std::vector<Name> loop;
      for (; from != path.end(); ++from) loop.push_back(**from);
      typeHierarchyCycle(loop);
    }
    path.push_back(parent);
  }
}

// The walk of `instanceTree`: `find` gives the entry (name and API) of a
// name among `count` loaded types, and `visit` is called with the entry of
// each ancestor, nearest first. A class's ancestors are distinct types, so
// a walk longer than the number of types goes round a cycle; only then is
// the path searched for it, so that a deep hierarchy costs a walk linear in
// its depth.
template <class Find, class Visit>
void walkAncestors(const Find& find, std::size_t count, const Name& name, const Visit& visit) {
  std::size_t steps = 0;
  for (const Name* parent = walkedParent(*find(name).second); parent != nullptr;) {
    if (++steps > count) {
      ancestorCycle([&](const Name& n) -> const API& { return *find(n).second; }, name);
    }
    const auto entry = find(*parent);
    visit(entry);
    parent = walkedParent(*entry.second);
  }
}

// An entry of the loaded APIs: the name as the map keeps it, and the API.
using Entry = std::pair<const Name*, const API*>;

Entry mapEntry(const APIMap& apis, const Name& name) {
  const auto it = apis.find(name);
  if (it == apis.end()) findAPIByName(apis, name);
  return {&it->first, &it->second};
}

template <class Find>
std::vector<Name> ancestorsOf(const Find& find, std::size_t count, const Name& name) {
  std::vector<Name> ancestors;
  walkAncestors(find, count, name, [&](const auto& a) { ancestors.push_back(*a.first); });
  return ancestors;
}

}  // namespace

std::vector<Name> instanceTree(const APIMap& apis, const Name& name) {
  return ancestorsOf([&apis](const Name& n) { return mapEntry(apis, n); }, apis.size(), name);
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

// The members of the loaded type `key` (the map's own name) with its API.
template <class M>
void appendInheritables(std::vector<Ref<M>>& out, const Name& key, const API& api) {
  if (const auto* i = api.as<APIInterface>()) {
    appendOwn(out, key, Inheritable<M>::ifInheritables(i->interface));
  } else if (const auto* o = api.as<APIObject>()) {
    appendOwn(out, key, Inheritable<M>::objInheritables(o->object));
  } else {
    fatalError("apiInheritables : Unexpected API : " + girTypeName(key));
  }
}

template <class M>
void appendInheritables(std::vector<Ref<M>>& out, const APIMap& apis, const Name& name) {
  const auto it = entryOf(apis, name);
  appendInheritables(out, it->first, it->second);
}

template <class M>
void appendObjectList(std::vector<Ref<M>>& out, const APIMap& apis, const Name& name,
                      const Object& object) {
  // The ancestors' entries, each found once by the walk.
  std::vector<Entry> ancestors;
  walkAncestors([&apis](const Name& n) { return mapEntry(apis, n); }, apis.size(), name,
                [&](const Entry& a) { ancestors.push_back(a); });
  appendInheritables(out, apis, name);
  for (const auto& [key, api] : ancestors) appendInheritables(out, *key, *api);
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
      fatalError("FullAPIInheritableList : Unexpected API : " + girTypeName(name));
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

// The merge works on positions in the list: a name's first member is the
// one at the position its run holds, and `differing` is the position of the
// first later member of that name that differs from it.
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

struct Slot {
  std::uint64_t key;  // the first eight bytes of the name, big-endian
  std::string_view name;
  std::uint32_t differing = kNone;
};

// Comparing the keys orders most names without a look at their bytes; names
// that share the first eight bytes are compared whole.
std::uint64_t prefixKey(std::string_view s) {
  if (s.size() >= 8) return loadWordBigEndian(s.data());
  std::uint64_t k = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    k |= std::uint64_t{static_cast<unsigned char>(s[i])} << (56 - 8 * i);
  return k;
}

[[gnu::always_inline]] inline int compareSlots(const Slot& a, const Slot& b) {
  if (a.key != b.key) return a.key < b.key ? -1 : 1;
  return a.name.compare(b.name);
}

template <class T>
class Merge {
 public:
  Merge(bool track, const std::vector<T>& members) : track_(track), members_(members) {}

  // The positions of the kept members, in ascending name order.
  std::vector<std::uint32_t> run() {
    const std::size_t n = members_.size();
    slots_.reserve(n);
    std::vector<std::uint32_t> runs;
    runs.reserve(n);
    std::vector<std::size_t> starts{0};
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::string_view name = nameAt(i);
      slots_.push_back(Slot{prefixKey(name), name});
      if (runs.size() > starts.back()) {
        const int c = compareSlots(slots_[runs.back()], slots_[i]);
        if (c == 0) {
          absorb(runs.back(), i);
          continue;
        }
        if (c > 0) starts.push_back(runs.size());
      }
      runs.push_back(i);
    }
    starts.push_back(runs.size());
    // Each pass merges neighbouring runs into the other buffer.
    std::vector<std::uint32_t> merged(runs.size());
    while (starts.size() > 2) {
      std::uint32_t* out = merged.data();
      std::vector<std::size_t> next{0};
      for (std::size_t r = 0; r + 1 < starts.size(); r += 2) {
        const std::uint32_t* a = runs.data() + starts[r];
        const std::uint32_t* aEnd = runs.data() + starts[r + 1];
        if (r + 2 < starts.size()) {
          out = mergeRuns(a, aEnd, aEnd, runs.data() + starts[r + 2], out);
        } else {
          out = std::copy(a, aEnd, out);
        }
        next.push_back(static_cast<std::size_t>(out - merged.data()));
      }
      merged.resize(next.back());
      runs.swap(merged);
      merged.resize(runs.size());
      starts = std::move(next);
    }
    return runs;
  }

  // The position of the first member after `kept` that differs from it.
  std::uint32_t differing(std::uint32_t kept) const { return slots_[kept].differing; }

 private:
  std::string_view nameAt(std::uint32_t i) const;

  // Joins the later occurrences `b` of a name into the earlier `a`.
  void absorb(std::uint32_t a, std::uint32_t b) {
    Slot& sa = slots_[a];
    if (!track_ || sa.differing != kNone) return;
    const auto* ma = members_[a].member;
    const auto* mb = members_[b].member;
    if (ma != mb && !(*ma == *mb)) {
      sa.differing = b;
    } else {
      sa.differing = slots_[b].differing;
    }
  }

  // Merges the run [a, aEnd) with the later run [b, bEnd) into `out`;
  // returns the end of what it wrote.
  std::uint32_t* mergeRuns(const std::uint32_t* a, const std::uint32_t* aEnd,
                           const std::uint32_t* b, const std::uint32_t* bEnd, std::uint32_t* out) {
    while (a != aEnd && b != bEnd) {
      const int c = compareSlots(slots_[*a], slots_[*b]);
      if (c < 0) {
        *out++ = *a++;
      } else if (c > 0) {
        *out++ = *b++;
      } else {
        absorb(*a, *b++);
        *out++ = *a++;
      }
    }
    out = std::copy(a, aEnd, out);
    return std::copy(b, bEnd, out);
  }

  bool track_;
  const std::vector<T>& members_;
  std::vector<Slot> slots_;
};

template <class T>
std::string_view Merge<T>::nameAt(std::uint32_t i) const {
  using M = std::remove_cvref_t<decltype(*members_[i].member)>;
  return Inheritable<M>::iName(*members_[i].member);
}

// `removeDuplicates` over either form of the list: the kept members, in
// ascending name order. Each type's own members come in name order (the
// GIR files list them so), so the list is cut into its ascending runs and
// those are merged, neighbours first, the earlier run winning a tie.
template <class M, class T>
std::vector<const T*> merge(bool report, const std::vector<T>& members,
                            std::vector<std::string>& comments) {
  Merge<T> m(report, members);
  const std::vector<std::uint32_t> kept = m.run();
  if (report) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> differing;  // (differing, kept)
    for (const std::uint32_t k : kept)
      if (m.differing(k) != kNone) differing.emplace_back(m.differing(k), k);
    std::sort(differing.begin(), differing.end());
    for (const auto& [d, k] : differing) {
      comments.push_back("--- XXX Duplicated object with different types:");
      comments.push_back("  --- " + show(ownerOf(members[k])) + " -> " + show(*members[k].member));
      comments.push_back("  --- " + show(ownerOf(members[d])) + " -> " + show(*members[d].member));
    }
  }
  std::vector<const T*> out;
  out.reserve(kept.size());
  for (const std::uint32_t k : kept) out.push_back(&members[k]);
  return out;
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
std::vector<InheritedView<M>> mergedViews(const std::vector<Ref<M>>& refs) {
  std::vector<std::string> comments;  // methods are merged without reports
  const std::vector<const Ref<M>*> kept = merge<M>(false, refs, comments);
  std::vector<InheritedView<M>> out;
  out.reserve(kept.size());
  for (const Ref<M>* r : kept) out.push_back(InheritedView<M>{r->owner, r->member});
  return out;
}

// Whether the member of `owner` has a binding the lists may name.
template <class M>
bool isWrittenMember(const CodeGen& cg, const Name& owner, const API* api, const M& m) {
  if (cg.fates().isUnwrittenMember(owner, Inheritable<M>::kind, Inheritable<M>::iName(m)))
    return false;
  if constexpr (std::is_same_v<M, Method>)
    return api == nullptr || !isLeftToFunction(cg, api->is<APIObject>(), m);
  return true;
}

// `refs` without the members that are not written.
template <class M>
std::vector<Ref<M>> writtenRefs(const CodeGen& cg, std::vector<Ref<M>> refs) {
  // Members of one owner stand together: its look-ups are made once.
  const Name* owner = nullptr;
  const API* api = nullptr;
  bool ownerWritten = true;
  std::erase_if(refs, [&](const Ref<M>& r) {
    // The same record most of the time: its address says so at once.
    if (owner != r.owner && (owner == nullptr || *owner != *r.owner)) {
      owner = r.owner;
      const IndexedAPI* item = cg.findIndexedAPI(*owner);
      api = item != nullptr ? item->api : nullptr;
      ownerWritten = cg.fates().unwrittenItem(*owner) == nullptr;
    }
    return !ownerWritten || !isWrittenMember(cg, *owner, api, *r.member);
  });
  return refs;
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

std::vector<Name> instanceTree(const CodeGen& cg, const Name& name) {
  return ancestorsOf(
      [&cg](const Name& n) {
        return Entry{&n, &cg.findAPIByName(n)};
      },
      cg.getAPIs().size(), name);
}

// The C symbols of the namespace functions that were not moved, gathered
// once per map of loaded APIs: each map has its own caches.
const std::unordered_set<std::string>& functionSymbols(const CodeGen& cg) {
  LoadedAPICaches& caches = cg.loadedAPICaches();
  if (!caches.functionSymbols) {
    auto symbols = std::make_shared<std::unordered_set<std::string>>();
    for (const auto& [name, api] : cg.getAPIs()) {
      if (const auto* f = api.as<APIFunction>(); f != nullptr && !f->function.fnMovedTo)
        symbols->insert(f->function.fnSymbol);
    }
    caches.functionSymbols = std::move(symbols);
  }
  return *caches.functionSymbols;
}

bool isFunctionSymbol(const CodeGen& cg, const std::string& symbol) {
  return functionSymbols(cg).count(symbol) != 0;
}

bool isLeftToFunction(const CodeGen& cg, bool ofClass, const Method& m) {
  return !ofClass && isFunctionSymbol(cg, m.methodSymbol);
}

std::vector<InheritedView<Method>> fullObjectMethodList(CodeGen& cg, const Name& name,
                                                        const Object& object) {
  return mergedViews(writtenRefs(cg, objectRefs<Method>(cg.getAPIs(), name, object)));
}
namespace {

std::string_view viewName(const InheritedView<Method>& v) {
  return v.member->methodName.name;
}

// The position of the first member of the ascending `list`, from `from` on,
// whose name is not below `name`.
std::vector<InheritedView<Method>>::const_iterator placeOf(
    std::vector<InheritedView<Method>>::const_iterator from,
    const std::vector<InheritedView<Method>>& list, std::string_view name) {
  return std::lower_bound(
      from, list.end(), name,
      [](const InheritedView<Method>& a, std::string_view b) { return viewName(a) < b; });
}

// The merged list of the concatenation of the members `first` and `later`
// were merged from: the union of the two, in ascending name order, each
// name's member from `first` where it has one. One of them is short most of
// the time (a class's own methods, its interfaces'): each of its members
// finds its place in the other by a binary search.
std::vector<InheritedView<Method>> unionFirstWins(const std::vector<InheritedView<Method>>& first,
                                                  const std::vector<InheritedView<Method>>& later) {
  std::vector<InheritedView<Method>> out;
  out.reserve(first.size() + later.size());
  if (later.size() <= first.size()) {
    auto from = first.begin();
    for (const InheritedView<Method>& v : later) {
      const auto at = placeOf(from, first, viewName(v));
      out.insert(out.end(), from, at);
      from = at;
      if (from == first.end() || viewName(*from) != viewName(v)) out.push_back(v);
    }
    out.insert(out.end(), from, first.end());
  } else {
    auto from = later.begin();
    for (const InheritedView<Method>& v : first) {
      const auto at = placeOf(from, later, viewName(v));
      out.insert(out.end(), from, at);
      out.push_back(v);
      from = at != later.end() && viewName(*at) == viewName(v) ? at + 1 : at;
    }
    out.insert(out.end(), from, later.end());
  }
  return out;
}

}  // namespace

// A class's own methods merged with its ancestors', and whether each class
// it is made of (the class first, then its ancestors) was written then.
struct ClassMethodLists::State {
  struct Chain {
    std::vector<InheritedView<Method>> methods;
    std::vector<std::pair<const Name*, bool>> classes;
  };
  std::unordered_map<const Name*, Chain> chains;

  // The kept chain of the class, if the classes it is made of are written
  // or not as they were.
  const Chain* valid(const CodeGen& cg, const Name* key) const {
    const auto it = chains.find(key);
    if (it == chains.end()) return nullptr;
    for (const auto& [owner, written] : it->second.classes) {
      if ((cg.fates().unwrittenItem(*owner) == nullptr) != written) return nullptr;
    }
    return &it->second;
  }
};

ClassMethodLists::ClassMethodLists() : state_(std::make_unique<State>()) {}
ClassMethodLists::~ClassMethodLists() = default;

std::vector<InheritedView<Method>> ClassMethodLists::objectList(CodeGen& cg, const Name& name,
                                                                const Object& object) {
  const APIMap& apis = cg.getAPIs();
  // The class and its ancestors, nearest first, as `appendObjectList` walks
  // them.
  std::vector<Entry> classes{mapEntry(apis, name)};
  walkAncestors([&apis](const Name& n) { return mapEntry(apis, n); }, apis.size(), name,
                [&](const Entry& a) { classes.push_back(a); });
  // The nearest class whose chain holds; those below it are merged anew.
  std::size_t kept = classes.size();
  const State::Chain* above = nullptr;
  for (std::size_t i = 0; i < classes.size(); ++i) {
    if ((above = state_->valid(cg, classes[i].first)) != nullptr) {
      kept = i;
      break;
    }
  }
  static const State::Chain kNone;
  if (above == nullptr) above = &kNone;
  State::Chain leaf;
  for (std::size_t i = kept; i-- > 0;) {
    const auto& [key, api] = classes[i];
    std::vector<Ref<Method>> own;
    appendInheritables(own, *key, *api);
    State::Chain chain;
    chain.classes.reserve(above->classes.size() + 1);
    chain.classes.emplace_back(key, cg.fates().unwrittenItem(*key) == nullptr);
    chain.classes.insert(chain.classes.end(), above->classes.begin(), above->classes.end());
    // The class's own methods win a tie with its ancestors'.
    chain.methods = unionFirstWins(mergedViews(writtenRefs(cg, std::move(own))), above->methods);
    // Only a class some class descends from is looked for again.
    if (i == 0) {
      leaf = std::move(chain);
      above = &leaf;
    } else {
      above = &(state_->chains[key] = std::move(chain));
    }
  }
  std::vector<Ref<Method>> interfaces;
  for (const Name& i : object.objInterfaces) appendInheritables(interfaces, apis, i);
  return unionFirstWins(above->methods, mergedViews(writtenRefs(cg, std::move(interfaces))));
}

std::vector<Inherited<Property>> fullObjectPropertyList(CodeGen& cg, const Name& name,
                                                        const Object& object) {
  return mergedList(cg, true, writtenRefs(cg, objectRefs<Property>(cg.getAPIs(), name, object)));
}
std::vector<Inherited<Signal>> fullObjectSignalList(CodeGen& cg, const Name& name,
                                                    const Object& object) {
  return mergedList(cg, true, writtenRefs(cg, objectRefs<Signal>(cg.getAPIs(), name, object)));
}
std::vector<InheritedView<Method>> fullInterfaceMethodList(CodeGen& cg, const Name& name,
                                                           const Interface& iface) {
  return mergedViews(writtenRefs(cg, interfaceRefs<Method>(cg.getAPIs(), name, iface)));
}
std::vector<Inherited<Property>> fullInterfacePropertyList(CodeGen& cg, const Name& name,
                                                           const Interface& iface) {
  return mergedList(cg, true, writtenRefs(cg, interfaceRefs<Property>(cg.getAPIs(), name, iface)));
}
std::vector<Inherited<Signal>> fullInterfaceSignalList(CodeGen& cg, const Name& name,
                                                       const Interface& iface) {
  return mergedList(cg, true, writtenRefs(cg, interfaceRefs<Signal>(cg.getAPIs(), name, iface)));
}

#define CORVANE_INHERITABLE(M)                                                                   \
  template std::vector<Inherited<M>> apiInheritables<M>(const APIMap&, const Name&);             \
  template std::vector<Inherited<M>> fullObjectInheritableList<M>(const APIMap&, const Name&,    \
                                                                  const Object&);                \
  template std::vector<Inherited<M>> fullInterfaceInheritableList<M>(const APIMap&, const Name&, \
                                                                     const Interface&);          \
  template std::vector<Inherited<M>> fullAPIInheritableList<M>(const APIMap&, const Name&);      \
  template MergedInheritables<M> removeDuplicates<M>(bool, const std::vector<Inherited<M>>&);
CORVANE_INHERITABLE(Method)
CORVANE_INHERITABLE(Property)
CORVANE_INHERITABLE(Signal)
#undef CORVANE_INHERITABLE

}  // namespace corvane
