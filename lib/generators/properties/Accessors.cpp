/*
 * Turns the flags, name and mapped type of one property into the Haskell text of its accessors.
 * The property is first reduced to the facts and texts that the writing functions share, and the
 * accessor names are settled separately. A writing function therefore takes its name as given and
 * does not test again whether the property may have that accessor; its caller must have done so.
 * The accessor kind of the type is the suffix of the run-time function called, so it also decides
 * which arguments that call needs.
 */
#include "generators/properties/Accessors.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/Show.h"
#include "base/Util.h"
#include "conversions/Conversions.h"
#include "generators/DataTypes.h"
#include "generators/properties/AccessorKinds.h"
#include "haddock/Haddock.h"
#include "naming/MemberNaming.h"
#include "naming/SymbolNaming.h"
#include "naming/TypeRep.h"

namespace corvane {

namespace {

bool hasFlag(const Property& p, PropertyFlag f) {
  return std::find(p.propFlags.begin(), p.propFlags.end(), f) != p.propFlags.end();
}

// The separator depends on the text gathered so far: "a" and "b" give "a, b", and an empty list
// gives an empty text.
std::string joinComma(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& s : items) {
    if (!out.empty()) out += ", ";
    out += s;
  }
  return out;
}

// The same for every property of the run: made once.
const std::string& overloadingLine() {
  static const std::string line = overloadingDocLine();
  return line;
}

}  // namespace

PropertyFacts propertyFacts(const Property& p) {
  PropertyFacts f;
  f.cName = hyphensToCamelCase(p.propName);
  f.label = propertyLabel(p);
  f.readable = hasFlag(p, PropertyFlag::PropertyReadable);
  f.constructOnly = hasFlag(p, PropertyFlag::PropertyConstructOnly);
  // Reads the construct-only flag set just above, so the two lines must keep their order. A
  // property flagged both writable and construct-only ends with `writable` false: it gets a
  // constructor but no setter.
  f.writable = hasFlag(p, PropertyFlag::PropertyWritable) && !f.constructOnly;
  f.docSection = NamedSubsection{NamedSection::PropertySection, f.label};
  return f;
}

PropertyTexts propertyTexts(const Property& p) {
  return {quoteText(p.propName), "\u201c@" + p.propName + "@\u201d"};
}

// An unset `writeNullable` counts as permission, since an empty optional differs from one holding
// false. A nullable, writable property is thus clearable with the value unset or true, and not
// with false.
bool propertyClearable(bool nullable, bool writable, const std::optional<bool>& writeNullable) {
  return nullable && writable && writeNullable != std::optional<bool>(false);
}

std::string chooseAccessorName(bool available, std::string_view prefix, PropertyOwner& owner,
                               const Property& p) {
  // Returns before the owner is asked for a symbol, so a missing accessor causes no reference to
  // the owner's module. The caller that writes the accessors compares names with this exact word,
  // and the attribute instance writes it as Haskell's `undefined`, so it cannot be changed in one
  // place alone.
  if (!available) return "undefined";
  return owner.symbol(propertyAccessorName(prefix, owner.name(), p));
}

void genGetterFunction(CodeGen& cg, const std::string& getter, PropertyOwner& owner,
                       const PropertyFacts& facts, const PropertyTexts& texts, const Property& p,
                       PropertyType& type) {
  const bool nullConv = type.nullable();
  const TypeRep outT = type.iso();
  const std::string& kind = type.accessorKind();
  const std::string cls = owner.classConstraint();
  std::string extra;
  // These kinds take one more argument after the property name. For objects and boxed values it is
  // the type's own name, which in an expression stands for its data constructor; for callbacks it
  // is the dynamic wrapper of the type.
  if (kind == "Object" || kind == "Boxed") {
    extra = " " + typeShow(outT);
  } else if (kind == "Callback") {
    extra = " " + callbackDynamicWrapper(typeShow(type.haskell()));
  }
  writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
               concatText({"Get the value of the ", texts.mention, " property.\n",
                           overloadingLine(), "\n\n@\n'Data.GI.Base.Attributes.get' ",
                           owner.variableName(), " #", facts.label, "\n@\n"}));
  // A pointer type the introspection data calls non-nullable is returned
  // bare, with a check that the value really is there.
  const bool nonNull = p.propReadNullable == std::optional<bool>(false);
  // Only an explicit false removes the Maybe. A nullable type T gives `m (Maybe T)` when the read
  // nullability is unset or true, and `m T` when it is false. `propertyGetType` makes the same
  // choice and has to stay in step with this one.
  const TypeRep result = nullConv && !nonNull ? maybeT(outT) : outT;
  cg.line(getter + " :: (MonadIO m, " + cls + " o) => o -> " + typeShow(con("m", {result})));
  // Both texts must end in the bare function name, because the kind is appended straight to it:
  // "Object" makes `getObjectPropertyObject`. The check receives the getter's name as its first
  // argument.
  const std::string call = nullConv && nonNull ? "checkUnexpectedNothing " + quoteText(getter) +
                                                     " $ B.Properties.getObjectProperty"
                                               : "B.Properties.getObjectProperty";
  cg.line(getter + " obj = MIO.liftIO $ " + call + kind + " obj " + texts.quotedName + extra);
  cg.export_(facts.docSection, getter);
}

void genSetterFunction(CodeGen& cg, const std::string& setter, PropertyOwner& owner,
                       const PropertyFacts& facts, const PropertyTexts& texts, const Property&,
                       PropertyType& type) {
  const Type& t = type.type();
  const PropertyValueType& value = type.valueType();
  const bool nullConv = type.nullable();
  const bool isCallback = type.isCallback();
  const std::string cls = owner.classConstraint();
  const std::string& kind = type.accessorKind();
  writeHaddock(
      cg, RelativeDocPosition::DocBeforeSymbol,
      concatText({"Set the value of the ", texts.mention, " property.\n", overloadingLine(),
                  "\n\n@\n'Data.GI.Base.Attributes.set' ", owner.variableName(), " [ #",
                  facts.label, " 'Data.GI.Base.Attributes.:=' value ]\n@\n"}));
  std::vector<std::string> constraints{"MonadIO m", cls + " o"};
  // Constraints on the value's own type follow the two fixed ones, so a type that needs none
  // leaves just those for the monad and the object.
  constraints.insert(constraints.end(), value.constraints.begin(), value.constraints.end());
  cg.line(setter + " :: (" + joinComma(constraints) + ") => o -> " + value.type + " -> m ()");
  cg.line(setter + " obj val = MIO.liftIO $ do");
  cg.indent([&] {
    // The cast runs inside the indented block and before the call is written, so that a line it
    // may add to the output stands in the do block ahead of the use of its result.
    const std::string v = castPropertyValue(cg, t, "val");
    // For a nullable type the run-time setter takes a Maybe, hence the Just around the value; the
    // clear function passes Nothing in the same place. A callback is handed over bare, its null
    // being a null function pointer.
    const std::string arg = nullConv && !isCallback ? "(Just " + v + ")" : v;
    cg.line("B.Properties.setObjectProperty" + kind + " obj " + texts.quotedName + " " + arg);
  });
  cg.export_(facts.docSection, setter);
}

void genConstructorFunction(CodeGen& cg, const std::string& constructor, PropertyOwner& owner,
                            const PropertyFacts& facts, const PropertyTexts& texts, const Property&,
                            PropertyType& type) {
  const Type& t = type.type();
  const PropertyValueType& value = type.valueType();
  const std::string& kind = type.accessorKind();
  const bool nullConv = type.nullable();
  const bool isCallback = type.isCallback();
  const std::string cls = owner.classConstraint();
  writeHaddock(
      cg, RelativeDocPosition::DocBeforeSymbol,
      concatText({"Construct a t'GValueConstruct' with valid value for the ", texts.mention,
                  " property. This is rarely needed directly, but it is used by "
                  "`Data.GI.Base.Constructible.new`.\n"}));
  // There is no object argument here: `o` stands in the result `GValueConstruct o`, and the class
  // constraint ties that result to types that have the property.
  std::vector<std::string> constraints{cls + " o", "MIO.MonadIO m"};
  constraints.insert(constraints.end(), value.constraints.begin(), value.constraints.end());
  cg.line(constructor + " :: " + parenthesize(joinComma(constraints)) + " => " + value.type +
          " -> m (GValueConstruct o)");
  cg.line(constructor + " val = MIO.liftIO $ do");
  cg.indent([&] {
    const std::string v = castPropertyValue(cg, t, "val");
    const std::string arg = nullConv && !isCallback ? "(P.Just " + v + ")" : v;
    cg.line("MIO.liftIO $ B.Properties.constructObjectProperty" + kind + " " + texts.quotedName +
            " " + arg);
  });
  cg.export_(facts.docSection, constructor);
}

// Writes the same run-time call as the setter, with a typed null in place of the value. Nothing
// here tests whether null is allowed; the caller gets a usable name only when `propertyClearable`
// holds.
void genClearFunction(CodeGen& cg, const std::string& clear, PropertyOwner& owner,
                      const PropertyFacts& facts, const PropertyTexts& texts, const Property&,
                      PropertyType& type) {
  const std::string cls = owner.classConstraint();
  const std::string& kind = type.accessorKind();
  writeHaddock(cg, RelativeDocPosition::DocBeforeSymbol,
               concatText({"Set the value of the ", texts.mention, " property to `Nothing`.\n",
                           overloadingLine(), "\n\n@\n'Data.GI.Base.Attributes.clear' #",
                           facts.label, "\n@\n"}));
  const TypeRep& hT = type.haskell();
  const bool isCallback = type.isCallback();
  cg.line(clear + " :: (MonadIO m, " + cls + " o) => o -> m ()");
  // The null is typed as the setter's value is: the run-time library's
  // setter of a callback takes a function pointer of any type.
  const std::string null =
      "(" +
      (isCallback ? "FP.nullFunPtr :: " + typeShow(foreignType(cg, type.type()))
                  : "Nothing :: " + typeShow(maybeT(hT))) +
      ")";
  cg.line(clear + " obj = liftIO $ B.Properties.setObjectProperty" + kind + " obj " +
          texts.quotedName + " " + null);
  cg.export_(facts.docSection, clear);
}

}  // namespace corvane
