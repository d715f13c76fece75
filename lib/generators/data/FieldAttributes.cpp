// Everything bound for the fields of one structure or union: per field the
// accessors, their exports and section documentation, and under the
// overloading guard the attribute-info instance and label; after the last
// field the type's attribute list.
#include <optional>
#include <set>

#include "base/Show.h"
#include "conversions/Conversions.h"
#include "generators/Callable.h"
#include "generators/DataTypes.h"
#include "generators/MemberFailures.h"
#include "generators/Signals.h"
#include "generators/data/Fields.h"
#include "haddock/Haddock.h"
#include "naming/SymbolNaming.h"
#include "naming/TypeRep.h"

namespace corvane {

namespace {

// Brackets a type written with a blank so that it stands as one argument: `Ptr Foo` becomes `(Ptr
// Foo)`, while `Int32` stays as it is.
std::string spaced(const std::string& t) {
  return t.find(' ') == std::string::npos ? t : parenthesize(t);
}

// Whether two callbacks have the same C signature; the loading fix-ups
// change only how closure arguments are linked, which is not compared.
bool sameSignature(const Callback& a, const Callback& b) {
  const Callable& x = a.cbCallable;
  const Callable& y = b.cbCallable;
  if (a.cbCType != b.cbCType || x.returnType != y.returnType ||
      x.callableThrows != y.callableThrows || x.args.size() != y.args.size())
    return false;
  // The sizes were compared above, so `i` is in range for both lists.
  for (std::size_t i = 0; i < x.args.size(); ++i) {
    const Arg& p = x.args[i];
    const Arg& q = y.args[i];
    if (p.argCName != q.argCName || p.argType != q.argType || p.direction != q.direction ||
        p.transfer != q.transfer)
      return false;
  }
  return true;
}

// A field with an inline callback must name the callback element made of
// it; a name already taken by another element would bind the field to an
// unrelated type.
void checkInlineCallback(CodeGen& cg, const Name& owner, const Field& field) {
  if (!field.fieldCallback) return;
  const Name expected = fieldCallbackName(owner, field);
  const auto* iface = field.fieldType.as<TInterface>();
  // fixAPIStructs gives such a field this very name as its type, but only in structures. A union's
  // inline callback is therefore refused here unless its type already names the expected element.
  if (iface == nullptr || iface->name != expected)
    notImplementedError("The callback declared inline in the field has no type of its own");
  const APIMap& apis = cg.getAPIs();
  const auto it = apis.find(expected);
  if (it == apis.end())
    missingInfoError("The callback type " + expected.namespace_ + "." + expected.name +
                     " of the field is not loaded");
  const auto* cb = it->second.as<APICallback>();
  // The entry may be of another kind, or a callback declared elsewhere under the same name. Only
  // one with the field's own signature is accepted.
  if (cb == nullptr || !sameSignature(cb->callback, *field.fieldCallback))
    badIntroError("The name " + expected.namespace_ + "." + expected.name +
                  " of the field's callback type is taken by another element");
}

// Writes the body of `attrTransfer`. For a callback that cannot throw, the Haskell function `v` is
// wrapped and handed to the allocator of its C function pointer; any other value is returned
// unchanged.
void genFieldTransfer(CodeGen& cg, const Type& t) {
  if (const API* api = cg.findAPI(t)) {
    // The same test sets `plainCallback` in genFieldAttrInfo. The two must stay alike, or the
    // declared transfer types would not fit the body written here.
    if (const auto* cb = api->as<APICallback>();
        cb != nullptr && !cb->callback.cbCallable.callableThrows) {
      const Name& c = t.as<TInterface>()->name;
      checkCallbackMarshallable(cg, c);
      const std::string n = upperName(c);
      const std::string w = qualifiedSymbol(cg, modifyQualified(callbackHaskellToForeign, n), c);
      const std::string k = qualifiedSymbol(cg, modifyQualified(callbackWrapperAllocator, n), c);
      cg.line(k + " " + parenthesize(w + " Nothing v"));
      return;
    }
  }
  cg.line("return v");
}

// Writes the info type, its AttrInfo instance and the label proxy, and returns the field's entry
// for the type-level list that genStructOrUnionFields puts together. The instance refers to the
// accessors by name, so its choices have to follow what genFieldBinding generates.
std::string genFieldAttrInfo(CodeGen& cg, const Name& owner, const Field& field) {
  const Type& t = field.fieldType;
  const std::string n = upperName(owner);
  const std::string label = fieldLabel(field.fieldName);
  const std::string info = fieldInfoTypeName(owner, field.fieldName);

  const std::optional<FFIPtrType> ptrKind = typePtrType(cg, t);
  const bool embedded = fieldIsEmbedded(cg, field);
  const std::optional<std::string> nullConv = maybeNullConvert(cg, t);
  const TypeRep hT = isoHaskellType(cg, t);
  // Has to equal the result type genFieldGetter declares, which is a Maybe only for a field that
  // is not embedded and has a null conversion.
  const std::string getType = typeShow(!embedded && nullConv ? maybeT(hT) : hT);
  const std::string setType = ptrKind ? typeShow(foreignType(cg, t)) : typeShow(haskellType(cg, t));
  const bool isPtr = typeIsPtr(cg, t);
  const std::string transferType =
      isPtr ? typeShow(foreignType(cg, t)) : typeShow(haskellType(cg, t));
  const bool isPtrAgain = typeIsPtr(cg, t);
  bool plainCallback = false;
  if (const API* api = cg.findAPI(t)) {
    if (const auto* cb = api->as<APICallback>())
      plainCallback = !cb->callback.cbCallable.callableThrows;
  }
  // What `attrTransfer` accepts, against `transferType`, which it returns. A plain callback goes
  // in as a Haskell function and comes out as the foreign type; other pointers are the foreign
  // type on both sides, since they pass through unchanged.
  const std::string transferConstraint =
      isPtrAgain && !plainCallback ? typeShow(foreignType(cg, t)) : typeShow(isoHaskellType(cg, t));
  const API& api = cg.findAPIByName(owner);
  const std::string module = dotModulePath(moduleLocation(owner, api));
  const std::string url = hackageModuleLink(cg, owner);

  cg.line("data " + info);
  cg.line("instance AttrInfo " + info + " where");
  cg.indent([&] {
    cg.line("type AttrBaseTypeConstraint " + info + " = (~) " + n);
    // An embedded record lies inside its owner's memory and gets neither setter nor clear
    // function, so reading is the one operation allowed.
    if (embedded) {
      cg.line("type AttrAllowedOps " + info + " = '[ 'AttrGet]");
    } else if (!ptrKind) {
      cg.line("type AttrAllowedOps " + info + " = '[ 'AttrSet, 'AttrGet]");
    } else {
      // Clearing is offered by pointer kind, while genFieldBinding writes the clear function when
      // nullPtrForType gives a literal. Both must hold for the same types, or `attrClear` would
      // name a function that does not exist.
      cg.line("type AttrAllowedOps " + info + " = '[ 'AttrSet, 'AttrGet, 'AttrClear]");
    }
    cg.line("type AttrSetTypeConstraint " + info + " = (~) " + spaced(setType));
    cg.line("type AttrTransferTypeConstraint " + info + " = (~)" + spaced(transferConstraint));
    cg.line("type AttrTransferType " + info + " = " + spaced(transferType));
    cg.line("type AttrGetType " + info + " = " + getType);
    cg.line("type AttrLabel " + info + " = " + quoteText(field.fieldName));
    cg.line("type AttrOrigin " + info + " = " + n);
    cg.line("attrGet = " + fieldAccessorName("get", owner, field.fieldName));
    // `undefined` fills the methods whose operation is left out of AttrAllowedOps above.
    cg.line("attrSet = " +
            (embedded ? "undefined" : fieldAccessorName("set", owner, field.fieldName)));
    // None of the operation lists above contains a construct operation, so this is the same for
    // all fields.
    cg.line("attrConstruct = undefined");
    cg.line("attrClear = " + (!embedded && ptrKind
                                  ? fieldAccessorName("clear", owner, field.fieldName)
                                  : "undefined"));
    if (embedded) {
      cg.line("attrTransfer = undefined");
    } else {
      cg.line("attrTransfer _ v = do");
      cg.indent([&] { genFieldTransfer(cg, t); });
    }
    cg.line("dbgAttrInfo = P.Just (O.ResolvedSymbolInfo {");
    cg.indent([&] {
      cg.line("O.resolvedSymbolName = " + quoteText(module + "." + label));
      cg.line(", O.resolvedSymbolURL = " +
              quoteText(url + "#" + std::string(haddockAttrAnchor) + unmacroed(label)));
      cg.line("})");
    });
  });
  cg.blank();
  // The proxy is exported under the same subsection as the accessors, so they are documented
  // together.
  const std::string proxy = fieldLabelProxyName(owner, field.fieldName);
  cg.group([&] {
    cg.line(proxy + " :: AttrLabelProxy " + quoteText(label));
    cg.line(proxy + " = AttrLabelProxy");
    cg.export_(NamedSubsection{NamedSection::PropertySection, label}, proxy);
  });
  return "'(" + quoteText(label) + ", " + info + ")";
}

// What one field adds: its attribute-list entry, none for a field that is
// not bound. `labels` maps the labels bound so far to their field names.
std::optional<std::string> genFieldBinding(CodeGen& cg, const Name& owner, const Field& field,
                                           const std::map<std::string, std::string>& labels) {
  // A hidden field is skipped without an error, so no failure note is written for it.
  if (!isFieldShown(field)) return std::nullopt;
  return cg.group([&]() -> std::optional<std::string> {
    const std::string label = fieldLabel(field.fieldName);
    // Two field names can give one label. The earlier field keeps it, and the later one is
    // reported as failed.
    if (auto it = labels.find(label); it != labels.end())
      badIntroError("The field gives the label " + label + " of the field " + it->second +
                    ", which is bound already");
    // The checks from here to the comparison with the C type come before the section documentation
    // and the first accessor are written.
    checkInlineCallback(cg, owner, field);
    if (const Name* missing = unloadedName(cg, field.fieldType))
      missingInfoError("The field's type names " + missing->namespace_ + "." + missing->name +
                       ", which is not loaded");
    // The accessors of a field of a callback type refer to the pieces of
    // that type's binding.
    checkCallbackTypeBound(cg, field.fieldType, "the field");
    if (const API* api = cg.findAPI(field.fieldType)) {
      // A structure that ignoreStruct rejects is not bound, so accessors would refer to a type
      // that is never generated.
      const auto* s = api->as<APIStruct>();
      if (s != nullptr && ignoreStruct(field.fieldType.as<TInterface>()->name, s->struct_))
        notImplementedError("Field type is an unsupported struct type");
    }
    const std::optional<std::string> nullLit = nullPtrForType(cg, field.fieldType);
    const bool embedded = fieldIsEmbedded(cg, field);
    // What the accessors read and write must be what C holds there: a
    // value of its C type, as many pointers deep.
    if (!embedded)
      checkAgreesWithCType(cg, "The field", foreignType(cg, field.fieldType), field.fieldCType,
                           CValue::Result);
    const HaddockSection section = NamedSubsection{NamedSection::PropertySection, label};
    addSectionDocumentation(cg, section, field.fieldDocumentation);
    cg.group([&] { genFieldGetter(cg, owner, field); });
    cg.export_(section, fieldAccessorName("get", owner, field.fieldName));
    if (!embedded) {
      cg.group([&] { genFieldSetter(cg, owner, field); });
      cg.export_(section, fieldAccessorName("set", owner, field.fieldName));
      // Only a type with a null literal can be cleared.
      if (nullLit) {
        cg.group([&] { genFieldClear(cg, owner, field, *nullLit); });
        cg.export_(section, fieldAccessorName("clear", owner, field.fieldName));
      }
    }
    // Just the attribute info depends on overloading; the accessors above are outside the guard
    // and exist either way.
    return cg.cppIf(CPPOverloading{}, [&] { return genFieldAttrInfo(cg, owner, field); });
  });
}

}  // namespace

// The suffix is matched on the type's name, case included: a field of type `FooPrivate` is hidden,
// one of type `PrivateFoo` is shown. Types other than a direct interface reference are not looked
// into.
bool isFieldShown(const Field& field) {
  if (!field.fieldVisible) return false;
  const auto* i = field.fieldType.as<TInterface>();
  return i == nullptr || !i->name.name.ends_with("Private");
}

void genStructOrUnionFields(CodeGen& cg, const Name& name, const std::vector<Field>& fields) {
  const std::string n = upperName(name);
  std::vector<std::string> entries;
  std::map<std::string, std::string> labels;
  for (const Field& field : fields) {
    // Each field is handled on its own: an error becomes a failure note for that field, which is
    // left out of the list, and the loop goes on with the next.
    const std::optional<std::string> entry = cg.handleCGExc(
        [&](const CGError& e) -> std::optional<std::string> {
          writeMemberFailure(cg, name, MemberKind::Field, field.fieldName, e,
                             MemberFailure::Failed);
          return std::nullopt;
        },
        [&] { return genFieldBinding(cg, name, field, labels); });
    if (entry) {
      entries.push_back(*entry);
      // Recorded only after success, so a later field may still use the label of one that was
      // hidden or failed.
      labels.emplace(fieldLabel(field.fieldName), field.fieldName);
    }
  }
  cg.blank();
  const std::string list = attributeListName(name);
  cg.cppIf(CPPOverloading{}, [&] {
    std::string joined;
    // Entries `a` and `b` become `a, b`, in field order.
    for (const std::string& e : entries) joined += (joined.empty() ? "" : ", ") + e;
    cg.line("instance O.HasAttributeList " + n);
    cg.line("type instance O.AttributeList " + n + " = " + list);
    // The kind annotation is needed when no field was bound: an empty list has no entry from which
    // its kind could be inferred.
    cg.line("type " + list + " = ('[ " + joined + "] :: [(Symbol, DK.Type)])");
  });
}

}  // namespace corvane
