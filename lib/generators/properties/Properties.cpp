// The properties of one class or interface: the bindings of each property
// it declares, then its attribute list over all it has, inherited ones
// included.
#include "generators/Properties.h"

#include <map>
#include <string>

#include "base/Show.h"
#include "base/Util.h"
#include "generators/MemberFailures.h"
#include "generators/properties/AttrInfo.h"
#include "generators/properties/PropertyBinding.h"
#include "naming/GObject.h"
#include "naming/MemberNaming.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

// A property that cannot be bound under a name of its own: its error, and
// no placeholder, which would take the name it cannot have.
void reportUnboundName(CodeGen& cg, const Name& owner, const Property& p,
                       const std::string& message) {
  writeMemberFailure(cg, owner, MemberKind::Property, p.propName,
                     CGError{CGErrorBadIntrospectionInfo{message}}, MemberFailure::Refused);
}

// Gives the properties whose bindings were written, in list order.
std::vector<const Property*> genProperties(CodeGen& cg, const Name& owner,
                                           const std::vector<Property>& own,
                                           const std::vector<std::string>& entries) {
  std::vector<const Property*> bound;
  std::map<std::string, std::string> seen;  // camel-case name -> GIR name
  PropertyOwner shared(cg, owner);
  for (const Property& p : own) {
    // A name of hyphens only ("--") gives no name to bind the property to.
    const std::string camel = hyphensToCamelCase(p.propName);
    if (camel.empty()) {
      reportUnboundName(cg, owner, p,
                        "Property " + quoteText(p.propName) + " gives no Haskell name");
      continue;
    }
    // Two properties whose names differ only in ways the camel-case
    // conversion loses would define the same accessors and info type twice;
    // the later one is left out.
    const auto [it, fresh] = seen.emplace(camel, p.propName);
    if (!fresh) {
      reportUnboundName(cg, owner, p,
                        "Property " + quoteText(p.propName) +
                            " has the same Haskell name as property " + quoteText(it->second));
      continue;
    }
    const bool written = cg.handleCGExc(
        [&](const CGError& e) {
          propertyFailureHandler(cg, owner, p, e);
          return false;
        },
        [&] {
          genPropertyBinding(cg, shared, p);
          return true;
        });
    if (written) bound.push_back(&p);
  }
  const std::string n = upperName(owner);
  const std::string list = attributeListName(owner);
  std::string joined;
  for (const std::string& e : entries) {
    if (!joined.empty()) joined += ", ";
    joined += e;
  }
  cg.cppIf(CPPOverloading{}, [&] {
    cg.line("instance O.HasAttributeList " + n);
    cg.line("type instance O.AttributeList " + n + " = " + list);
    cg.line("type " + list + " = ('[ " + joined + "] :: [(Symbol, DK.Type)])");
  });
  return bound;
}

}  // namespace

std::vector<std::string> attributeListEntries(CodeGen& cg,
                                              const std::vector<Inherited<Property>>& props,
                                              MemberNames* names) {
  MemberNames local;
  MemberNames& known = names != nullptr ? *names : local;
  OwnerPrefixes prefixes;
  std::vector<std::string> entries;
  entries.reserve(props.size());
  for (const Inherited<Property>& ip : props) {
    const MemberNames::Names& n = known.property(ip.owner, *ip.member);
    // A property without a name of its own has no binding to list.
    if (n.label == "\"\"") continue;
    const std::string info = prefixes.qualify(
        n.owner, n.infoType, [&] { return propertyInfoName(cg, ip.owner, *ip.member); });
    std::string entry;
    entry.reserve(n.label.size() + info.size() + 5);
    entry.append("'(").append(n.label).append(", ").append(info).append(")");
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<const Property*> genObjectProperties(CodeGen& cg, const Name& name, const Object& o,
                                                 MemberNames* names) {
  // Only classes of the GObject hierarchy have properties the run-time
  // library can reach.
  static const Name gobject{"GObject", "Object"};
  if (name != gobject && !(o.objParent && nameIsGObject(cg, *o.objParent))) return {};
  const auto all = fullObjectPropertyList(cg, name, o);
  return genProperties(cg, name, o.objProperties, attributeListEntries(cg, all, names));
}

std::vector<const Property*> genInterfaceProperties(CodeGen& cg, const Name& name,
                                                    const Interface& iface, MemberNames* names) {
  const auto all = fullInterfacePropertyList(cg, name, iface);
  return genProperties(cg, name, iface.ifProperties, attributeListEntries(cg, all, names));
}

}  // namespace corvane
