/*
 * Writes the complete binding of one property: section documentation, a descriptive comment, the
 * accessors and the attribute instance. Properties that cannot be bound are refused by an error
 * before the comment and the accessors are begun. The accessor names are chosen once and then
 * serve both the functions and the instance, so the two cannot disagree. After a failure, the
 * handler reports the error and writes a placeholder instance under the same info type name, which
 * the attribute lists refer to.
 */
#include "generators/properties/PropertyBinding.h"

#include <optional>
#include <utility>

#include "base/Show.h"
#include "conversions/Conversions.h"
#include "generators/Callable.h"
#include "generators/MemberFailures.h"
#include "generators/properties/Accessors.h"
#include "generators/properties/AttrInfo.h"
#include "haddock/Haddock.h"
#include "naming/SymbolNaming.h"

namespace corvane {

// For a single property: the shared owner data lives only for this call, so nothing computed for
// it is kept for the next property.
void genPropertyBinding(CodeGen& cg, const Name& owner, const Property& p) {
  PropertyOwner shared(cg, owner);
  genPropertyBinding(cg, shared, p);
}

void genPropertyBinding(CodeGen& cg, PropertyOwner& owner, const Property& p) {
  checkTypeLoaded(cg, p.propType);
  const PropertyFacts facts = propertyFacts(p);
  const std::string pName = owner.typeName() + facts.cName;
  addSectionDocumentation(cg, facts.docSection, p.propDoc);
  if (p.propTransfer != Transfer::TransferNothing)
    notImplementedError("Property " + pName + " has unsupported transfer type " +
                        show(p.propTransfer));
  // A file-name property is a string property of GObject's, which the
  // accessors of string properties read and write as text: its bindings
  // give and take that text.
  const auto* b = p.propType.as<TBasicType>();
  const Type valueType =
      b != nullptr && b->basicType == BasicType::TFileName ? basic(BasicType::TUTF8) : p.propType;
  PropertyType type(cg, valueType);
  const bool nullable = type.nullable();
  // With none of the three flags all accessor names would be "undefined". Construct-only alone is
  // enough to pass, as it still gives a constructor.
  if (!facts.readable && !facts.writable && !facts.constructOnly)
    notImplementedError("Property is not readable, writable, or constructible: " +
                        quoteText(pName));

  // The name goes through the string-literal escapes so that no character
  // of it can end the comment line.
  const PropertyTexts texts = propertyTexts(p);
  cg.group([&] {
    cg.line("-- VVV Prop " + texts.quotedName);
    // Shows the declared type, not the one the accessors use, so a file-name property still
    // appears as such here.
    cg.line("   -- Type: " + show(p.propType));
    cg.line("   -- Flags: " + show(p.propFlags));
    cg.line("   -- Nullable: " + show(std::pair(p.propReadNullable, p.propWriteNullable)));
  });

  PropertyAccessors accessors;
  accessors.getter = chooseAccessorName(facts.readable, "get", owner, p);
  accessors.setter = chooseAccessorName(facts.writable, "set", owner, p);
  // Both settable cases get a constructor. A readable, construct-only property ends with a getter
  // and a constructor, while its setter and clear names are "undefined".
  accessors.constructor =
      chooseAccessorName(facts.writable || facts.constructOnly, "construct", owner, p);
  accessors.clear = chooseAccessorName(
      propertyClearable(nullable, facts.writable, p.propWriteNullable), "clear", owner, p);

  using Generator = void (*)(CodeGen&, const std::string&, PropertyOwner&, const PropertyFacts&,
                             const PropertyTexts&, const Property&, PropertyType&);
  // The order of the table is the order of the output. The entries point into `accessors`, which
  // must be filled before the loop reads the names.
  const std::pair<const std::string*, Generator> generators[] = {
      {&accessors.getter, genGetterFunction},
      {&accessors.setter, genSetterFunction},
      {&accessors.constructor, genConstructorFunction},
      {&accessors.clear, genClearFunction}};
  for (const auto& entry : generators) {
    // clang 14 cannot capture structured bindings.
    const std::string& name = *entry.first;
    const Generator generate = entry.second;
    // This is the one place that keeps a function from being written for an operation the property
    // lacks.
    if (name == "undefined") continue;
    cg.group([&] { generate(cg, name, owner, facts, texts, p, type); });
  }

  // Needs the same `nullable` that the accessors work from, since the instance compares this text
  // with the set constraint.
  const std::string getType = propertyGetType(p, type, facts.readable, nullable);
  genPropertyAttrInfo(cg, owner, p, type, facts, texts, nullable, accessors, getType);
}

// The failure is reported first, then the info type is still defined, because the attribute list
// is built from the properties without regard to whether their bindings succeeded.
void propertyFailureHandler(CodeGen& cg, const Name& owner, const Property& p, const CGError& e) {
  writeMemberFailure(cg, owner, MemberKind::Property, p.propName, e, MemberFailure::Failed);
  genPlaceholderAttrInfo(cg, owner, p);
}

void genPlaceholderAttrInfo(CodeGen& cg, const Name& owner, const Property& p) {
  cg.cppIf(CPPOverloading{}, [&] {
    cg.line("-- XXX Placeholder");
    // Gives the name the full instance would have had, so references to the info type hold in
    // either case.
    const std::string info = propertyInfoName(cg, owner, p);
    cg.export_(propertyFacts(p).docSection, info);
    cg.bline("data " + info);
    cg.line("instance AttrInfo " + info + " where");
    cg.indent([&] {
      // With no allowed operations, the overloaded attribute functions have nothing to accept for
      // this property, so the undefined members below serve only to complete the instance.
      cg.line("type AttrAllowedOps " + info + " = '[]");
      cg.line("type AttrSetTypeConstraint " + info + " = (~) ()");
      cg.line("type AttrTransferTypeConstraint " + info + " = (~) ()");
      cg.line("type AttrTransferType " + info + " = ()");
      cg.line("type AttrBaseTypeConstraint " + info + " = (~) ()");
      cg.line("type AttrGetType " + info + " = ()");
      cg.line("type AttrLabel " + info + " = \"\"");
      cg.line("type AttrOrigin " + info + " = " + upperName(owner));
      cg.line("attrGet = undefined");
      cg.line("attrSet = undefined");
      cg.line("attrConstruct = undefined");
      cg.line("attrClear = undefined");
      cg.line("attrTransfer = undefined");
    });
  });
}

}  // namespace corvane
