// The whole property output of a class and of an interface, compared with
// reviewed texts: every accessor shape, both failure kinds, the duplicate
// report, attribute lists over inherited properties and namespaced labels.
#include <gtest/gtest.h>

#include <vector>

#include "PropertiesTestUtil.h"
#include "generators/Properties.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

TEST(PropertiesGolden, ClassWithEveryKindOfProperty) {
  CodeGen cg = propertyGen("Foo.Objects.Widget");
  const Name widget{"Foo", "Widget"};
  const Object& o = fixtureObject("Widget");
  const std::vector<const Property*> bound = genObjectProperties(cg, widget, o);
  cg.cppIf(CPPOverloading{}, [&] { genNamespacedPropLabels(cg, widget, bound, o.objMethods); });
  expectGolden("properties/Widget.txt", propertyModuleText(cg.takeModuleInfo()));
}

TEST(PropertiesGolden, InterfaceProperties) {
  CodeGen cg = propertyGen("Foo.Interfaces.Editable");
  const Name editable{"Foo", "Editable"};
  const Interface& i = fixtureInterface("Editable");
  const std::vector<const Property*> bound = genInterfaceProperties(cg, editable, i);
  cg.cppIf(CPPOverloading{}, [&] { genNamespacedPropLabels(cg, editable, bound, i.ifMethods); });
  expectGolden("properties/Editable.txt", propertyModuleText(cg.takeModuleInfo()));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
