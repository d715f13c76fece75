#include "overrides/Filter.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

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

void dropMethods(const MemberSet* ignored, std::vector<Method>& methods) {
  if (!ignored) return;
  std::erase_if(methods, [&](const Method& m) { return ignored->contains(m.methodName.name); });
}

void dropSignals(const MemberSet& ignored, std::vector<Signal>& signals) {
  std::erase_if(signals, [&](const Signal& s) { return ignored.contains(s.sigName); });
}

// Rewrites one kept API in place.
void filterAPI(const Overrides& ovs, const Name& n, API& api) {
  const auto elems = ovs.ignoredElems.find(n);
  const MemberSet* ignored = elems == ovs.ignoredElems.end() ? nullptr : &elems->second;
  if (auto* s = api.as<APIStruct>()) {
    imposeAllocation(ovs, n, s->struct_.structAllocationInfo);
    if (ovs.sealedStructs.contains(n)) s->struct_.structFields.clear();
    dropMethods(ignored, s->struct_.structMethods);
  } else if (auto* u = api.as<APIUnion>()) {
    imposeAllocation(ovs, n, u->union_.unionAllocationInfo);
    dropMethods(ignored, u->union_.unionMethods);
  } else if (auto* i = api.as<APIInterface>()) {
    // Interfaces and objects are only rewritten when members of them are
    // ignored, the allocation operations of an interface included.
    if (!ignored) return;
    dropSignals(*ignored, i->interface.ifSignals);
    dropMethods(ignored, i->interface.ifMethods);
    imposeAllocation(ovs, n, i->interface.ifAllocationInfo);
  } else if (auto* o = api.as<APIObject>()) {
    if (!ignored) return;
    dropMethods(ignored, o->object.objMethods);
    dropSignals(*ignored, o->object.objSignals);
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
    if (result.contains(n)) {
      if (repeated != nullptr) repeated->emplace_back(n, std::move(api));
      continue;
    }
    result.emplace(n, std::move(api));
  }
  return result;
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
    depAPIs.merge(filtered);
  }
  return {std::move(mainAPIs), std::move(depAPIs)};
}

FilteredAPIs filterAPIs(const Overrides& ovs, GIRInfo info, std::vector<GIRInfo> deps) {
  FilteredAPIs out;
  out.cAliases = std::move(info.girCAliases);
  // `merge` leaves an entry already present where it is: the namespace's
  // own wins, then the dependency listed first.
  for (GIRInfo& d : deps) out.cAliases.merge(d.girCAliases);
  std::tie(out.own, out.deps) =
      filterAPIsAndDeps(ovs, std::move(info), std::move(deps), &out.repeated);
  return out;
}

}  // namespace corvane
