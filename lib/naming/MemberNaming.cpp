/*
 * Builds the names of a type's members by joining the owner's name, the member's name in camel
 * case and a fixed prefix or suffix. Most results pass through `unmacroed` only once they are
 * whole, since a macro's name can arise from the joined parts. Owners mostly go in through
 * `upperName`, so a type it renames ("int" to "Int_") carries that spelling into its members'
 * names. Nothing is stored between calls; the one order to keep is that labels are sorted before
 * `propertyLabelLeftOut` searches them.
 */
#include "naming/MemberNaming.h"

#include <algorithm>

#include "base/CppMacros.h"
#include "base/Util.h"
#include "naming/SymbolNaming.h"

namespace corvane {

// The namespace comes from the method's own name, not from the owner's.
Name methodWrapperName(const Name& owner, const Method& m) {
  return Name{m.methodName.namespace_, owner.name + "_" + m.methodName.name};
}

std::string propertyAccessorName(std::string_view prefix, const Name& owner, const Property& p) {
  const std::string camel = hyphensToCamelCase(p.propName);
  std::string symbol;
  symbol.reserve(prefix.size() + owner.name.size() + camel.size());
  symbol.append(prefix).append(owner.name).append(camel);
  // The owner's name as the introspection data spells it, which need not
  // be made of identifier characters.
  return unmacroed(identifierChars(std::move(symbol)));
}

std::string propertyInfoTypeName(const Name& owner, const Property& p) {
  return unmacroed(upperName(owner) + hyphensToCamelCase(p.propName) + "PropertyInfo");
}

std::string propertyLabel(const Property& p) {
  return lcFirst(hyphensToCamelCase(p.propName));
}

// The label's first letter, lowered by `propertyLabel`, is raised again here to follow the owner's
// name.
std::string propertyLabelProxyName(const Name& owner, const Property& p) {
  return unmacroed(lcFirst(upperName(owner)) + ucFirst(propertyLabel(p)));
}

MethodLabels methodLabels(const std::vector<Method>& methods) {
  MethodLabels labels;
  labels.reserve(methods.size());
  for (const Method& m : methods) labels.push_back(lowerName(m.methodName));
  sortMethodLabels(labels);
  return labels;
}

void sortMethodLabels(MethodLabels& labels) {
  std::sort(labels.begin(), labels.end());
}

// The binary search needs `methodLabels` in the order `sortMethodLabels` gives; in an unsorted
// list a clash could be missed.
bool propertyLabelLeftOut(const Property& p, const MethodLabels& methodLabels) {
  return std::binary_search(methodLabels.begin(), methodLabels.end(), propertyLabel(p));
}

// For "size-allocate" of Widget, `haskellName` is "sizeAllocate", `prefix` "WidgetSizeAllocate"
// and `onName` "onWidgetSizeAllocate". `displayName` alone keeps the signal's hyphens.
SignalNames signalNames(const Name& owner, const Signal& signal) {
  SignalNames names;
  names.haskellName = signalHaskellName(signal.sigName);
  names.section = lcFirst(names.haskellName);
  names.ownerType = upperName(owner);
  names.prefix = names.ownerType + ucFirst(names.haskellName);
  names.handlerType = unmacroed(names.prefix + "Callback");
  names.displayName = names.ownerType + "::" + signal.sigName;
  names.onName = unmacroed("on" + names.prefix);
  names.afterName = unmacroed("after" + names.prefix);
  return names;
}

std::string signalInfoTypeName(const Name& owner, const Signal& signal) {
  return unmacroed(upperName(owner) + ucFirst(signalHaskellName(signal.sigName)) + "SignalInfo");
}

std::string fieldAccessorName(std::string_view prefix, const Name& owner,
                              std::string_view fieldName) {
  return unmacroed(std::string(prefix) + upperName(owner) + underscoresToCamelCase(fieldName));
}

// An empty piece between underscores stays as "_": "a__b" becomes "A_B", and its label "a_B".
std::string fieldLabel(std::string_view fieldName) {
  return lcFirst(underscoresToCamelCase(fieldName));
}

std::string fieldInfoTypeName(const Name& owner, std::string_view fieldName) {
  return unmacroed(upperName(owner) + underscoresToCamelCase(fieldName) + "FieldInfo");
}

std::string fieldLabelProxyName(const Name& owner, std::string_view fieldName) {
  return unmacroed(lcFirst(upperName(owner)) + "_" + fieldLabel(fieldName));
}

std::string attributeListName(const Name& owner) {
  return unmacroed(upperName(owner) + "AttributeList");
}

std::string signalListName(const Name& owner) {
  return unmacroed(upperName(owner) + "SignalList");
}

std::string zeroConstructorName(const Name& owner) {
  return "newZero" + upperName(owner);
}

std::string callbackNothing(std::string_view name) {
  return modifyQualified([](std::string_view s) { return "no" + std::string(s); }, name);
}

}  // namespace corvane
