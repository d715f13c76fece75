// The names a type's binding defines besides the type itself: those of its
// methods, properties, signals and fields, and of the lists the
// overloading layer keeps of them. The generators write these names, and
// the namespace driver claims them before anything is written; both take
// them from here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gir/BasicTypes.h"
#include "gir/Field.h"
#include "gir/Method.h"
#include "gir/Property.h"
#include "gir/Signal.h"

namespace corvane {

// The name the wrapper of a method is made of: the owner's GIR name, "_"
// and the method's ("Button" and "get_label" give "Button_get_label",
// whose value is "buttonGetLabel").
Name methodWrapperName(const Name& owner, const Method& m);

// ---------------------------------------------------------------------------
// Properties. `camel` below is the property's name in camel case
// (`hyphensToCamelCase`: "use-underline" is "UseUnderline").

// `prefix` ("get", "set", "construct" or "clear"), the owner's GIR name and
// `camel`, made of identifier characters: "getButtonUseUnderline".
std::string propertyAccessorName(std::string_view prefix, const Name& owner, const Property& p);
// The owner's type name, `camel` and "PropertyInfo".
std::string propertyInfoTypeName(const Name& owner, const Property& p);
// The property's label: `camel` with a lower-case first letter.
std::string propertyLabel(const Property& p);
// The label value tied to the owner: its type name with a lower-case first
// letter, then `camel` ("buttonUseUnderline").
std::string propertyLabelProxyName(const Name& owner, const Property& p);
// The labels of the methods of a type (`lowerName` of each), sorted.
using MethodLabels = std::vector<std::string>;
MethodLabels methodLabels(const std::vector<Method>& methods);
// `labels` sorted, as `propertyLabelLeftOut` looks them up.
void sortMethodLabels(MethodLabels& labels);
// Whether the property of a type whose methods have `methodLabels` gets no
// label value: a method with the property's label binds that very name
// (the method "label" of Button is "buttonLabel").
bool propertyLabelLeftOut(const Property& p, const MethodLabels& methodLabels);

// ---------------------------------------------------------------------------
// Signals.

struct SignalNames {
  std::string haskellName;  // the signal's target-language name
  std::string section;      // the export subsection
  std::string ownerType;    // the owner's type name
  std::string prefix;       // owner type and signal name: "ButtonClicked"
  std::string handlerType;  // prefix + "Callback"
  std::string displayName;  // "Button::clicked"
  std::string onName;       // "on" + prefix
  std::string afterName;    // "after" + prefix
};
SignalNames signalNames(const Name& owner, const Signal& signal);
// The signal-information type: the owner's type name, the signal's name
// with an upper-case first letter and "SignalInfo".
std::string signalInfoTypeName(const Name& owner, const Signal& signal);

// ---------------------------------------------------------------------------
// Fields of structures and unions.

// prefix + the owner's type name + the field name in camel case:
// "get" + "Rectangle" + "SomeField".
std::string fieldAccessorName(std::string_view prefix, const Name& owner,
                              std::string_view fieldName);
// The field's label: "some_field" is "someField".
std::string fieldLabel(std::string_view fieldName);
// The owner's type name, the field name in camel case and "FieldInfo".
std::string fieldInfoTypeName(const Name& owner, std::string_view fieldName);
// The owner's type name with a lower-case first letter, "_" and the label:
// "rectangle_someField".
std::string fieldLabelProxyName(const Name& owner, std::string_view fieldName);

// ---------------------------------------------------------------------------
// Types.

// The type-level lists of a type's attributes and signals, and its
// zero-filled constructor: "ButtonAttributeList", "ButtonSignalList",
// "newZeroRectangle".
std::string attributeListName(const Name& owner);
std::string signalListName(const Name& owner);
std::string zeroConstructorName(const Name& owner);

// The empty optional value of a callback type, bare or qualified: "no" put
// in front of the last component ("noTickCallback").
std::string callbackNothing(std::string_view name);

}  // namespace corvane
