// The callable a method's wrapper is generated from, and the split of a
// method list into the groups of the overloading layer.
#include <string>
#include <vector>

#include "TestUtil.h"
#include "generators/module/ModuleGen.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::arg;

// Builds methods by hand, without reading any GIR text, and checks how they become wrapper
// callables, how a list of them splits into groups and which Haskell names they get. The byte
// array made here carries the index of its length argument, so a shift of that index shows up as a
// different type. The tests share only these builders and no state.
Type array(std::int64_t length) {
  return TCArray{false, -1, length, Box<Type>(basic(BasicType::TUInt8))};
}

// The arguments are taken exactly as given, so a test that needs an instance must list it first
// itself.
Method method(const std::string& name, MethodType type, std::vector<Arg> args,
              std::optional<Type> result = std::nullopt) {
  return Method{
      .methodName = Name{"Foo", name},
      .methodSymbol = "foo_" + name,
      .methodType = type,
      .methodCallable = Callable{.returnType = std::move(result), .args = std::move(args)}};
}

TEST(MethodWrapperCallable, OrdinaryMethodsCountTheirInstance) {
  // The indexes here count from the argument after the instance: 1 means "length", which sits at
  // position 2 of the full list.
  const Method m = method("set_data", MethodType::OrdinaryMethod,
                          {arg("self", interfaceType("Foo", "Box"), Direction::DirectionOut),
                           arg("data", array(1)), arg("length", basic(BasicType::TUInt)),
                           Arg{.argCName = "func",
                               .argType = interfaceType("Foo", "Func"),
                               .argClosure = 0,
                               .argDestroy = 2},
                           arg("user_data", basic(BasicType::TPtr)), arg("fixed", array(-1))},
                          array(0));
  const Callable c = methodWrapperCallable(Name{"Foo", "Box"}, m, false);
  // Stops the test on a wrong count, since the checks below index up to 5.
  ASSERT_EQ(c.args.size(), 6u);
  EXPECT_EQ(c.args[0].direction, Direction::DirectionIn);
  EXPECT_EQ(c.args[1].argType, array(2));
  // Index 0 is a real position and moves to 1; only -1, the absent index, must stay as it is.
  EXPECT_EQ(c.args[3].argClosure, 1);
  EXPECT_EQ(c.args[3].argDestroy, 3);
  EXPECT_EQ(c.args[4].argClosure, -1);
  EXPECT_EQ(c.args[4].argDestroy, -1);
  EXPECT_EQ(c.args[5].argType, array(-1));
  // The length index in the result type shifts too, from 0 to 1.
  EXPECT_EQ(c.returnType, std::optional<Type>(array(1)));
  // Everything but the shifted indexes and the instance's direction stays.
  EXPECT_EQ(c.args[2], m.methodCallable.args[2]);
  EXPECT_EQ(c.args[0].argCName, "self");
}

TEST(MethodWrapperCallable, ConstructorsAndMemberFunctions) {
  struct Case {
    MethodType type;
    bool gobjectResult;
    Type expected;
  };
  const Name button{"Foo", "Button"};
  const Type widget = interfaceType("Foo", "Widget");
  // Only a constructor with the flag set has its declared Widget result replaced by the owner,
  // Button.
  const Case cases[] = {
      {MethodType::Constructor, true, TInterface{button}},
      {MethodType::Constructor, false, widget},
      {MethodType::MemberFunction, true, widget},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.type));
    const Method m = method("new", c.type, {arg("data", array(0))}, widget);
    const Callable callable = methodWrapperCallable(button, m, c.gobjectResult);
    EXPECT_EQ(callable.returnType, std::optional<Type>(c.expected));
    // Only ordinary methods shift indexes.
    EXPECT_EQ(callable.args, m.methodCallable.args);
  }
}

TEST(MethodGroups, SplitsOrdinaryMethodsByTheirGIRName) {
  // The prefix must match exactly: "getx" lacks the underscore and "Get_name" differs in case, so
  // both are plain, while a bare "get_" is still a getter. The member function and the constructor
  // land in no group.
  const std::vector<Method> ms = {
      method("get_", MethodType::OrdinaryMethod, {}),
      method("getx", MethodType::OrdinaryMethod, {}),
      method("set_label", MethodType::OrdinaryMethod, {}),
      method("get_default", MethodType::MemberFunction, {}),
      method("set_up", MethodType::Constructor, {}),
      method("Get_name", MethodType::OrdinaryMethod, {}),
      method("get_label", MethodType::OrdinaryMethod, {}),
      method("close", MethodType::OrdinaryMethod, {}),
  };
  const Name box{"Foo", "Box"};
  std::vector<InheritedView<Method>> list;
  // The views point into ms and at box, so both must outlive the list.
  for (const Method& m : ms) list.push_back(InheritedView<Method>{&box, &m});
  const MethodGroups groups = methodGroups(list);
  const auto names = [](const std::vector<const InheritedView<Method>*>& g) {
    std::vector<std::string> out;
    for (const auto* m : g) out.push_back(m->member->methodName.name);
    return out;
  };
  EXPECT_EQ(names(groups.plain), (std::vector<std::string>{"getx", "Get_name", "close"}));
  EXPECT_EQ(names(groups.getters), (std::vector<std::string>{"get_", "get_label"}));
  EXPECT_EQ(names(groups.setters), (std::vector<std::string>{"set_label"}));
}

TEST(MethodNames, InfoTypeAndResolverNames) {
  const Method m = method("get_label", MethodType::OrdinaryMethod, {});
  EXPECT_EQ(methodLabel(m), "getLabel");
  // The type's name leads, without its namespace: Gtk's Widget and get_label give
  // WidgetGetLabelMethodInfo.
  EXPECT_EQ(methodInfoTypeName(Name{"Gtk", "Widget"}, m), "WidgetGetLabelMethodInfo");
  EXPECT_EQ(resolverName("Button"), "ResolveButtonMethod");
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
