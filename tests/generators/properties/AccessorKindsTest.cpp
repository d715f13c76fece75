// Which accessor family a property type uses, the failures for types no
// family supports, and the typing and casting of setter values.
#include <gtest/gtest.h>

#include <string>

#include "PropertiesTestUtil.h"
#include "base/Show.h"
#include "generators/properties/AccessorKinds.h"
#include "gir/TypeNames.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// Both numeric fields are -1 here. The SupportedTypes row that spells out a TCArray with 4 and 2
// shows that other numbers leave the kind at "StringArray".
Type cArray(bool zeroTerminated, Type element) {
  return TCArray{zeroTerminated, -1, -1, std::move(element)};
}

// The kind, or the text of the CGError.
std::string kindOrError(const Type& t) {
  // Each call gets its own generator, so no case can depend on what an earlier one left behind.
  CodeGen cg = propertyGen("Foo.Objects.Widget");
  try {
    // Kind and error text come back through the same string, so a supported type that starts
    // failing shows its error message in the failed comparison.
    return propertyAccessorKind(cg, t);
  } catch (const CGError& e) {
    // Only a CGError becomes text. The fatal stop for a type absent from the API map is checked
    // through fatalMessage in MissingTypeStopsTheRun.
    return cgErrorText(e);
  }
}

// Interface types are told apart by what the fixture declares under their name: Tick is a
// callback, Color an enumeration, Mode a bitfield. Editable gives "Object" because the fixture
// lists GObject.Object as its prerequisite, and Fundamental gives "IsGValueInstance" because it
// has both a get and a set function. TInt shares "Int32" with TInt32, but TLong keeps a kind of
// its own.
TEST(AccessorKinds, SupportedTypes) {
  const struct Case {
    Type type;
    const char* kind;
  } cases[] = {
      {basic(BasicType::TBoolean), "Bool"},
      {basic(BasicType::TInt), "Int32"},
      {basic(BasicType::TInt32), "Int32"},
      {basic(BasicType::TUInt), "UInt32"},
      {basic(BasicType::TLong), "Long"},
      {basic(BasicType::TULong), "ULong"},
      {basic(BasicType::TInt64), "Int64"},
      {basic(BasicType::TUInt64), "UInt64"},
      {basic(BasicType::TFloat), "Float"},
      {basic(BasicType::TDouble), "Double"},
      {basic(BasicType::TGType), "GType"},
      {basic(BasicType::TUTF8), "String"},
      {basic(BasicType::TFileName), "String"},
      {basic(BasicType::TPtr), "Ptr"},
      {TError{}, "GError"},
      {TVariant{}, "Variant"},
      {TGValue{}, "GValue"},
      {TParamSpec{}, "ParamSpec"},
      {cArray(true, basic(BasicType::TUTF8)), "StringArray"},
      {TCArray{true, 4, 2, basic(BasicType::TFileName)}, "StringArray"},
      {TByteArray{}, "ByteArray"},
      {TGList{basic(BasicType::TPtr)}, "PtrGList"},
      {TGHash{basic(BasicType::TUTF8), interfaceType("Foo", "Base")}, "Hash"},
      {TGClosure{std::nullopt}, "Closure"},
      {TGClosure{Box<Type>(interfaceType("Foo", "Tick"))}, "Closure"},
      {interfaceType("Foo", "Tick"), "Callback"},
      {interfaceType("Foo", "Color"), "Enum"},
      {interfaceType("Foo", "Mode"), "Flags"},
      {interfaceType("Foo", "Editable"), "Object"},
      {interfaceType("Foo", "Widget"), "Object"},
      {interfaceType("GObject", "Object"), "Object"},
      {interfaceType("Foo", "Fundamental"), "IsGValueInstance"},
      {interfaceType("Foo", "Boxed"), "Boxed"},
      {interfaceType("Foo", "BoxedUnion"), "Boxed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.type));
    // The left side is a std::string, so this compares characters and not pointers.
    EXPECT_EQ(kindOrError(c.type), c.kind);
  }
}

// These rows sit just beside supported ones: Opaque has a get function but no set function, Plugin
// has no GObject prerequisite, and Plain has structIsBoxed set to false by the fixture. The whole
// message is compared, so a change of wording must be made here too.
TEST(AccessorKinds, UnsupportedTypesFailWithTheirMessage) {
  const struct Case {
    Type type;
    const char* message;
  } cases[] = {
      {basic(BasicType::TInt8),
       "Not implemented: Don't know how to handle properties of type gint8"},
      {interfaceType("Foo", "ANSWER"),
       "Not implemented: Unknown interface property of type : Foo.ANSWER"},
      {interfaceType("Foo", "Plugin"),
       "Not implemented: Non-GObject interface property : Foo.Plugin"},
      {interfaceType("Foo", "Opaque"),
       "Not implemented: Non-GObject object property without known gvalue_set and/or "
       "gvalue_get: Foo.Opaque"},
      {interfaceType("Foo", "Plain"), "Not implemented: Unboxed struct property : Foo.Plain"},
      {interfaceType("Foo", "PlainUnion"),
       "Not implemented: Unboxed union property : Foo.PlainUnion"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.type));
    EXPECT_EQ(kindOrError(c.type), c.message);
  }
}

// Most rows differ in one respect from a supported type. Strings need a zero-terminated array, a
// zero-terminated array needs string elements, and a TGList passes with TPtr but not with TUTF8.
TEST(AccessorKinds, ContainersWithoutAnAccessorFamily) {
  const Type types[] = {
      cArray(false, basic(BasicType::TUTF8)), cArray(true, basic(BasicType::TInt)),
      TGList{basic(BasicType::TUTF8)},        TGSList{basic(BasicType::TPtr)},
      TGArray{basic(BasicType::TInt)},        TPtrArray{interfaceType("Foo", "Base")},
      interfaceType("Foo", "frob"),
  };
  for (const Type& t : types) {
    SCOPED_TRACE(show(t));
    const std::string text = kindOrError(t);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the text begins with the prefix.
    EXPECT_EQ(text.rfind("Not implemented: ", 0), 0u) << text;
    EXPECT_NE(text.find(girTypeName(t)), std::string::npos) << text;
  }
}

TEST(AccessorKinds, MissingTypeStopsTheRun) {
  // The generator is built outside the lambda, so the captured message can come only from the
  // accessor lookup.
  CodeGen cg = propertyGen("Foo.Objects.Widget");
  EXPECT_NE(fatalMessage([&] {
              propertyAccessorKind(cg, interfaceType("Foo", "Nowhere"));
            }).find("couldn't find API description for Foo.Nowhere"),
            std::string::npos);
}

TEST(AccessorKinds, ValueTypes) {
  CodeGen cg = propertyGen("Foo.Objects.Widget");
  // Every call starts again from the first type variable.
  for (int i = 0; i < 2; ++i) {
    // Both rounds share one generator, so a type variable counter that ran on between calls would
    // give the second round a name other than "a".
    const PropertyValueType v = propertyValueType(cg, interfaceType("Foo", "Base"));
    EXPECT_EQ(v.type, "a");
    EXPECT_EQ(v.constraints, std::vector<std::string>{"Foo.Base.IsBase a"});
  }
  // A callback is passed as a pointer to its C type and needs no class constraint, unlike the
  // object type above.
  const PropertyValueType callback = propertyValueType(cg, interfaceType("Foo", "Tick"));
  EXPECT_EQ(callback.type, "FunPtr Foo.Callbacks.C_Tick");
  EXPECT_TRUE(callback.constraints.empty());
  const PropertyValueType text = propertyValueType(cg, basic(BasicType::TUTF8));
  EXPECT_EQ(text.type, "T.Text");
  EXPECT_TRUE(text.constraints.empty());
}

TEST(AccessorKinds, OnlyForeignGValueClassesAreCast) {
  CodeGen cg = propertyGen("Foo.Objects.Widget");
  EXPECT_EQ(castPropertyValue(cg, basic(BasicType::TUTF8), "val"), "val");
  EXPECT_EQ(castPropertyValue(cg, interfaceType("Foo", "Base"), "val"), "val");
  EXPECT_EQ(castPropertyValue(cg, interfaceType("Foo", "Boxed"), "val"), "val");
  // This check has to precede the Fundamental cast: all calls write to the same module, and that
  // cast is the one that adds code.
  EXPECT_TRUE(cg.moduleInfo().moduleCode.empty());
  // The cast returns the name bound by the line it writes, so a caller must go on with val' and
  // not with val.
  EXPECT_EQ(castPropertyValue(cg, interfaceType("Foo", "Fundamental"), "val"), "val'");
  EXPECT_EQ(codeToText(cg.moduleInfo().moduleCode), "val' <- Foo.Fundamental.toFundamental val\n");
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
