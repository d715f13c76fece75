/*
 * Works out the types and operations that the attribute instance of one property states, then
 * writes that instance. The helpers sort the type into the same few cases, untyped closure,
 * object, callback and the rest, and their answers have to fit together: the expression written
 * for a transfer must have the type that `propertyTransferType` names. The types are returned as
 * text, and the decision to offer put compares two of these texts, so the spelling and the
 * parentheses matter as well as the meaning.
 */
#include "generators/properties/AttrInfo.h"

#include "base/Show.h"
#include "base/Util.h"
#include "codegen/ModulePath.h"
#include "conversions/Conversions.h"
#include "generators/Signals.h"
#include "naming/GObject.h"
#include "naming/MemberNaming.h"
#include "naming/SymbolNaming.h"
#include "naming/TypeRep.h"

namespace corvane {

namespace {

// Parenthesised when it holds a blank, so it reads as one type argument.
std::string spaced(const std::string& t) {
  // Only the blank is looked for, so "Maybe T" becomes "(Maybe T)" while "T" stays as it is.
  return t.find(' ') != std::string::npos ? parenthesize(t) : t;
}

// A closure with a known closure type is not meant here and goes through the general branches of
// the functions below.
bool isUntypedClosure(const Type& t) {
  const auto* c = t.as<TGClosure>();
  return c != nullptr && !c->closureType.has_value();
}

std::string untypedClosure() {
  return typeShow(con("GClosure", {con0("()")}));
}

std::string joinOps(const std::vector<std::string>& ops) {
  std::string out;
  for (const std::string& o : ops) {
    if (!out.empty()) out += ", ";
    out += o;
  }
  return out;
}

}  // namespace

std::string propertyInfoName(CodeGen& cg, const Name& owner, const Property& p) {
  return qualifiedSymbol(cg, propertyInfoTypeName(owner, p), owner);
}

std::string propertyGetType(const Property& p, PropertyType& type, bool readable, bool nullable) {
  if (!readable) return "()";
  const TypeRep& h = type.iso();
  // Uses the test of `genGetterFunction`, so that the attribute and the plain getter give the same
  // type. The result is parenthesised like the set constraint, which makes the two texts
  // comparable.
  if (nullable && p.propReadNullable != std::optional<bool>(false))
    return spaced(typeShow(maybeT(h)));
  return spaced(typeShow(h));
}

// Gives a constraint still waiting for its last argument: "(~) T" demands exactly the type T,
// while an object type yields a class constraint that its descendants can meet too. A property
// that can be neither set nor constructed accepts just the unit type.
std::string propertySetTypeConstraint(CodeGen& cg, PropertyType& type, bool writable,
                                      bool constructOnly) {
  const Type& t = type.type();
  if (!writable && !constructOnly) return "(~) ()";
  if (isUntypedClosure(t)) return "(~) " + parenthesize(untypedClosure());
  if (type.isGObject()) return typeConstraint(cg, t);
  if (type.isCallback()) return "(~) " + spaced(typeShow(foreignType(cg, t)));
  return "(~) " + spaced(typeShow(type.haskell()));
}

std::string propertyTransferTypeConstraint(CodeGen& cg, PropertyType& type, bool writable,
                                           bool constructOnly) {
  const Type& t = type.type();
  if (!writable && !constructOnly) return "(~) ()";
  // The unchecked dereference relies on `isGObject` holding for interface types alone.
  if (type.isGObject()) return classConstraint(cg, t.as<TInterface>()->name);
  return "(~) " + spaced(typeShow(type.iso()));
}

std::string propertyTransferType(CodeGen& cg, PropertyType& type, bool writable,
                                 bool constructOnly) {
  const Type& t = type.type();
  if (!writable && !constructOnly) return "()";
  if (isUntypedClosure(t)) return untypedClosure();
  // Written without parentheses, because the transfer type stands alone on the right of its type
  // equation and is not an argument of "(~)".
  if (type.isCallback()) return typeShow(foreignType(cg, t));
  return typeShow(type.haskell());
}

std::vector<std::string> propertyAllowedOps(bool constructOnly, bool writable, bool readable,
                                            bool nullable, const std::optional<bool>& writeNullable,
                                            bool put) {
  std::vector<std::string> ops;
  if (writable) {
    ops.push_back("'AttrSet");
    ops.push_back("'AttrConstruct");
  }
  // Does not repeat the operation added above, because `propertyFacts` never reports a property as
  // both writable and construct-only.
  if (constructOnly) ops.push_back("'AttrConstruct");
  if (readable) ops.push_back("'AttrGet");
  // The same test decides whether the clear accessor gets a name, so the operation is listed only
  // when there is a function behind it.
  if (propertyClearable(nullable, writable, writeNullable)) ops.push_back("'AttrClear");
  if (put) ops.push_back("'AttrPut");
  return ops;
}

// Each branch writes a single line, which is the last expression of the caller's do block and so
// must be a monadic action yielding the transfer type.
void genPropertyTransfer(CodeGen& cg, std::string_view var, PropertyType& type) {
  const Type& t = type.type();
  const std::string v(var);
  if (isUntypedClosure(t)) {
    cg.line("return " + v);
    return;
  }
  if (type.isGObject()) {
    // The transfer constraint promises only a class, so the value may be of another type in that
    // class and has to be cast to the exact type stated as the transfer type.
    cg.line("unsafeCastTo " + typeShow(type.haskell()) + " " + v);
    return;
  }
  if (type.isCallback()) {
    const Name& n = t.as<TInterface>()->name;
    checkCallbackMarshallable(cg, n);
    const std::string callback = upperName(n);
    const std::string wrap = qualifiedSymbol(cg, callbackHaskellToForeign(callback), n);
    const std::string mk = qualifiedSymbol(cg, callbackWrapperAllocator(callback), n);
    // The Haskell function is first wrapped for foreign calls, and the allocator then makes from
    // it the pointer that the transfer type names.
    cg.line(mk + " (" + wrap + " Nothing " + v + ")");
    return;
  }
  cg.line("return " + v);
}

void genPropertyAttrInfo(CodeGen& cg, PropertyOwner& owner, const Property& p, PropertyType& type,
                         const PropertyFacts& facts, const PropertyTexts& texts, bool nullable,
                         const PropertyAccessors& accessors, const std::string& getType) {
  cg.cppIf(CPPOverloading{}, [&] {
    const bool writable = facts.writable;
    const bool constructOnly = facts.constructOnly;
    const std::string base = owner.classConstraint();
    const std::string set = propertySetTypeConstraint(cg, type, writable, constructOnly);
    const std::string transferConstraint =
        propertyTransferTypeConstraint(cg, type, writable, constructOnly);
    const std::string transfer = propertyTransferType(cg, type, writable, constructOnly);
    const std::string info = owner.symbol(propertyInfoTypeName(owner.name(), p));
    cg.export_(facts.docSection, info);
    const std::string& url = owner.link();
    // Put is offered when setting takes exactly the type that getting gives. The four characters
    // dropped are "(~) ": "(~) T" matches the get type "T", but not "(Maybe T)". An object's class
    // constraint lacks the prefix, so such a property gets no put.
    const bool put = facts.readable && writable && set.starts_with("(~) ") &&
                     std::string_view(set).substr(4) == getType;
    const std::vector<std::string> ops = propertyAllowedOps(constructOnly, writable, facts.readable,
                                                            nullable, p.propWriteNullable, put);
    const std::string& label = facts.label;
    // Each line in one buffer: `typeLine` and `line` in place of chains of
    // `+`, which copy the growing line at every step.
    const auto typeLine = [&](std::string_view family, std::string_view value) {
      cg.line(concatText({"type ", family, " ", info, " = ", value}));
    };

    cg.bline("data " + info);
    cg.line(concatText({"instance AttrInfo ", info, " where"}));
    cg.indent([&] {
      // The blank after the bracket is needed: without it, the quote of the first operation would
      // make Haskell read '[' as a character literal.
      typeLine("AttrAllowedOps", concatText({"'[ ", joinOps(ops), "]"}));
      typeLine("AttrBaseTypeConstraint", base);
      typeLine("AttrSetTypeConstraint", set);
      typeLine("AttrTransferTypeConstraint", transferConstraint);
      typeLine("AttrTransferType", transfer);
      typeLine("AttrGetType", getType);
      typeLine("AttrLabel", texts.quotedName);
      typeLine("AttrOrigin", owner.typeName());
      cg.line("attrGet = " + accessors.getter);
      cg.line("attrSet = " + accessors.setter);
      cg.line(put ? "attrPut = " + accessors.setter : "attrPut = undefined");
      // A value can be handed over both in setting and in construction, so construct-only
      // properties need a transfer too.
      if (writable || constructOnly) {
        cg.line("attrTransfer _ v = do");
        cg.indent([&] { genPropertyTransfer(cg, "v", type); });
      } else {
        cg.line("attrTransfer _ = undefined");
      }
      cg.line("attrConstruct = " + accessors.constructor);
      cg.line("attrClear = " + accessors.clear);
      cg.line("dbgAttrInfo = P.Just (O.ResolvedSymbolInfo {");
      cg.indent([&] {
        cg.line("O.resolvedSymbolName = " +
                quoteText(concatText({owner.modulePath(), ".", label})));
        cg.line(", O.resolvedSymbolURL = " +
                quoteText(concatText({url, "#", haddockAttrAnchor, unmacroed(label)})));
        cg.line("})");
      });
    });
  });
}

}  // namespace corvane
