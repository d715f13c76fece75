#include "overrides/Filter.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <type_traits>
#include <variant>

#include "base/Util.h"

namespace corvane {

AllocationInfo overrideAllocationInfo(const AllocationInfo& loaded,
                                      const AllocationInfo& override_) {
  const auto pick = [](const AllocationOp& l, const AllocationOp& o) {
    return o.isKnown() ? o : l;
  };
  return AllocationInfo{pick(loaded.allocCalloc, override_.allocCalloc),
                        pick(loaded.allocCopy, override_.allocCopy),
                        pick(loaded.allocFree, override_.allocFree)};
}

namespace {

using MemberSet = std::set<std::string>;

void imposeAllocation(const Overrides& ovs, const Name& n, AllocationInfo& info) {
  if (auto it = ovs.allocInfo.find(n); it != ovs.allocInfo.end()) {
    info = overrideAllocationInfo(info, it->second);
  }
}

// Rewrites one kept API in place: the allocation functions the overrides
// name, the fields of a sealed structure, the ignored methods and signals.
void filterAPI(const Overrides& ovs, const Name& n, API& api) {
  const auto elems = ovs.ignoredElems.find(n);
  const MemberSet* ignored = elems == ovs.ignoredElems.end() ? nullptr : &elems->second;
  std::visit(
      [&](auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, APIStruct>) {
          imposeAllocation(ovs, n, x.struct_.structAllocationInfo);
          if (ovs.sealedStructs.contains(n)) x.struct_.structFields.clear();
        } else if constexpr (std::is_same_v<X, APIUnion>) {
          imposeAllocation(ovs, n, x.union_.unionAllocationInfo);
        } else if constexpr (std::is_same_v<X, APIInterface>) {
          // An interface's allocation operations are only imposed when
          // members of it are ignored.
          if (ignored) imposeAllocation(ovs, n, x.interface.ifAllocationInfo);
        } else {
          static_assert(
              isAmong<X, APIConst, APIFunction, APICallback, APIEnum, APIFlags, APIObject>);
        }
      },
      api.v);
  if (!ignored) return;
  const MembersOf<API> members = membersOf(api);
  if (members.methods) {
    std::erase_if(*members.methods,
                  [&](const Method& m) { return ignored->contains(m.methodName.name); });
  }
  if (members.signals) {
    std::erase_if(*members.signals, [&](const Signal& s) { return ignored->contains(s.sigName); });
  }
}

// The filtered APIs of one namespace. Of pairs with the same name the first
// is kept: a later one would take the place of an item whose name the
// namespace's bindings already use. The later ones go to `repeated` when it
// is given.
APIMap filterNamespace(const Overrides& ovs, GIRInfo& info,
                       std::vector<std::pair<Name, API>>* repeated) {
  APIMap result;
  for (auto& [n, api] : info.girAPIs) {
    if (ovs.ignoredAPIs.contains(n)) continue;
    filterAPI(ovs, n, api);
    // One search finds both whether the name is there and where it goes.
    const auto at = result.lower_bound(n);
    if (at != result.end() && at->first == n) {
      if (repeated != nullptr) repeated->emplace_back(n, std::move(api));
      continue;
    }
    result.emplace_hint(at, n, std::move(api));
  }
  return result;
}

// Ends the run when the overrides ignore a type that a type they keep is
// bound with: its parent class, an interface it implements, or a
// prerequisite of an interface. Such a type cannot be bound, nor can what
// names it; the overrides that hide its parent are the user's to mend.
void requireKeptParents(const Overrides& ovs, const APIMap& apis) {
  if (ovs.ignoredAPIs.empty()) return;
  const auto require = [&](const Name& parent, const char* what, const Name& type) {
    if (!ovs.ignoredAPIs.contains(parent)) return;
    const auto dotted = [](const Name& n) { return n.namespace_ + "." + n.name; };
    fatalError("The overrides ignore " + dotted(parent) + ", " + what + " " + dotted(type) +
               ", which cannot be bound without it: ignore " + dotted(type) + " too, or keep " +
               dotted(parent) + ".");
  };
  for (const auto& [n, api] : apis) {
    if (const auto* o = api.as<APIObject>()) {
      if (o->object.objParent) require(*o->object.objParent, "the parent class of", n);
      for (const Name& i : o->object.objInterfaces) require(i, "an interface implemented by", n);
    } else if (const auto* i = api.as<APIInterface>()) {
      for (const Name& p : i->interface.ifPrerequisites.get())
        require(p, "a prerequisite of the interface", n);
    }
  }
}

// `to.merge(from)` (a key already in `to` keeps its entry there) in fewer
// comparisons: the keys of `from` are one namespace's, which fall between
// few keys of `to`, so each goes in just after the one before it without a
// search from the root.
void mergeAscending(APIMap& to, APIMap& from) {
  auto hint = to.end();
  while (!from.empty()) hint = std::next(to.insert(hint, from.extract(from.begin())));
}

}  // namespace

std::pair<APIMap, APIMap> filterAPIsAndDeps(const Overrides& ovs, GIRInfo info,
                                            std::vector<GIRInfo> deps,
                                            std::vector<std::pair<Name, API>>* repeated) {
  APIMap mainAPIs = filterNamespace(ovs, info, repeated);
  APIMap depAPIs;
  for (auto& dep : deps) {
    // An entry already there stays, as an insertion would leave it; the
    // others' nodes move over whole.
    APIMap filtered = filterNamespace(ovs, dep, nullptr);
    mergeAscending(depAPIs, filtered);
  }
  return {std::move(mainAPIs), std::move(depAPIs)};
}

FilteredAPIs filterAPIs(const Overrides& ovs, GIRInfo info, std::vector<GIRInfo> deps) {
  FilteredAPIs out;
  out.nsVersions.emplace(info.girNSName, info.girNSVersion);
  for (const GIRInfo& d : deps) out.nsVersions.emplace(d.girNSName, d.girNSVersion);
  out.cAliases = std::move(info.girCAliases);
  // `merge` leaves an entry already present where it is: the namespace's
  // own wins, then the dependency listed first.
  for (GIRInfo& d : deps) out.cAliases.merge(d.girCAliases);
  std::tie(out.own, out.deps) =
      filterAPIsAndDeps(ovs, std::move(info), std::move(deps), &out.repeated);
  requireKeptParents(ovs, out.own);
  requireKeptParents(ovs, out.deps);
  return out;
}

}  // namespace corvane
