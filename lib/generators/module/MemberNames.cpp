/*
 * Works out the names used for methods, properties and signals and keeps them for later requests.
 * Records are looked up by the member's address, then checked against its name and owner before
 * reuse. Each record points to an owner entry shared by that owner's members, whose module path is
 * computed on first use and then serves all their documentation links. Page strings and symbol
 * references for a single owner are cached in a similar way.
 */
#include "generators/MemberNames.h"

#include "base/Show.h"
#include "base/Util.h"
#include "generators/module/ModuleGen.h"
#include "naming/MemberNaming.h"
#include "naming/SymbolNaming.h"

namespace corvane {

template <class F>
const MemberNames::Names& MemberNames::find(std::unordered_map<const void*, Entry>& table,
                                            const Name& owner, const void* member,
                                            const std::string& memberName, F&& make) {
  auto [it, added] = table.try_emplace(member);
  Entry& e = it->second;
  // An address alone does not identify a member, so a different name or owner forces a rebuild.
  // Testing added first keeps a fresh entry's owner pointer from being read before it is set.
  if (added || e.memberName != memberName || e.names.owner->name != owner) {
    e.memberName = memberName;
    e.names = make();
    // This must follow the assignment from make(), which replaces the whole record, including its
    // owner.
    e.names.owner = &this->owner(owner);
  }
  return e.names;
}

MemberNames::Owner& MemberNames::owner(const Name& name) {
  auto o = owners_.find(name);
  if (o == owners_.end()) o = owners_.emplace(name, Owner{name, std::nullopt}).first;
  return o->second;
}

const MemberNames::Names& MemberNames::method(Owner& owner, const Method& m) {
  auto [it, added] = methods_.try_emplace(&m);
  Entry& e = it->second;
  // One owner per name: the same owner is the same address.
  if (added || e.names.owner != &owner || e.memberName != m.methodName.name) {
    e.memberName = m.methodName.name;
    // Starting from an empty record also drops the link and resolution text cached for the
    // previous member.
    e.names = Names{};
    e.names.label = methodLabel(m);
    e.names.infoType = methodInfoTypeName(owner.name, m);
    e.names.owner = &owner;
  }
  return e.names;
}

const MemberNames::Names& MemberNames::property(const Name& owner, const Property& p) {
  return find(properties_, owner, &p, p.propName, [&] {
    Names n;
    n.label = quoteText(propertyLabel(p));
    n.infoType = propertyInfoTypeName(owner, p);
    return n;
  });
}

const MemberNames::Names& MemberNames::signal(const Name& owner, const Signal& s) {
  return find(signals_, owner, &s, s.sigName, [&] {
    Names n;
    n.label = lcFirst(hyphensToCamelCase(s.sigName));
    n.infoType = signalInfoTypeName(owner, s);
    return n;
  });
}

const std::string& OwnerPages::typeName() {
  if (!typeName_) typeName_ = upperName(owner_);
  return *typeName_;
}

const std::string& OwnerPages::modulePath() {
  if (!modulePath_) modulePath_ = dottedModuleLocation(owner_, cg_.findAPIByName(owner_));
  return *modulePath_;
}

const std::string& OwnerPages::link() {
  if (!link_) link_ = hackageModuleLink(cg_, owner_);
  return *link_;
}

std::string OwnerSymbols::operator()(std::string symbol) {
  if (bare_) return symbol;
  std::string ref = qualifiedSymbol(cg_, symbol, owner_);
  // Once a symbol comes back unqualified for an owner in this module's namespace, later calls
  // return their symbol directly and skip qualifiedSymbol.
  bare_ = ref == symbol && owner_.namespace_ == cg_.config().modName;
  return ref;
}

const std::string& MemberNames::modulePath(const CodeGen& cg, Owner& owner) {
  if (!owner.modulePath)
    owner.modulePath = dotModulePath(moduleLocation(owner.name, cg.findAPIByName(owner.name)));
  return *owner.modulePath;
}

const std::string& MemberNames::makeMethodLink(const CodeGen& cg, const Names& n) {
  const std::string& path = modulePath(cg, *n.owner);
  std::string link;
  // The label appears twice, and the fixed pieces take 1 + 3 + 10 + 2 = 16 characters, so the
  // buffer never grows.
  link.reserve(2 * n.label.size() + path.size() + 16);
  link.append("[").append(n.label).append("](\"").append(path);
  link.append("#g:method:").append(n.label).append("\")");
  return n.link.emplace(std::move(link));
}

}  // namespace corvane
