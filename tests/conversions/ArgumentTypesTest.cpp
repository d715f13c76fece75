// Argument types and the effects of the mappings on the generation state:
// fresh type variables, imports and dependencies, and the fatal stop on a
// name that is not loaded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "conversions/ConversionsTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::foo;
using testing::ElementsAre;
using testing::HasSubstr;
using B = BasicType;
using E = ExposeClosures;

ArgumentType arg(const std::string& type, std::vector<std::string> constraints = {}) {
  return {type, std::move(constraints)};
}

TEST(ArgumentTypes, EachObjectOccurrenceGetsTheNextVariable) {
  CodeGen cg = test::fooGen();
  EXPECT_EQ(arg("Bool"), argumentType(cg, basic(B::TBoolean), E::WithClosures));
  EXPECT_EQ(arg("a", {"Foo.Widget.IsWidget a"}), argumentType(cg, foo("Widget"), E::WithClosures));
  EXPECT_EQ(arg("b", {"Foo.Editable.IsEditable b"}),
            argumentType(cg, foo("Editable"), E::WithoutClosures));
  EXPECT_EQ(
      arg("[[c]]", {"Foo.Widget.IsWidget c"}),
      argumentType(cg, TGList{Box<Type>(TGSList{Box<Type>(foo("Widget"))})}, E::WithoutClosures));
  // Arrays of objects have no API of their own: no constraint, no variable.
  EXPECT_EQ(arg("[Foo.Widget.Widget]"),
            argumentType(cg, TPtrArray{Box<Type>(foo("Widget"))}, E::WithClosures));
  EXPECT_EQ(arg("[Foo.Flags.Mode]"), argumentType(cg, foo("Mode"), E::WithClosures));
  EXPECT_EQ("d", cg.getFreshTypeVariable());
  cg.resetTypeVariableScope();
  EXPECT_EQ(arg("a", {"Foo.Widget.IsWidget a"}), argumentType(cg, foo("Widget"), E::WithClosures));
}

TEST(ArgumentTypes, CallbacksByClosureChoice) {
  CodeGen cg = test::fooGen();
  EXPECT_EQ(arg("Foo.Callbacks.Notify_WithClosures"),
            argumentType(cg, foo("Notify"), E::WithClosures));
  EXPECT_EQ(arg("Foo.Callbacks.Notify"), argumentType(cg, foo("Notify"), E::WithoutClosures));
  EXPECT_EQ(arg("Foo.Callbacks.Tick"), argumentType(cg, foo("Tick"), E::WithClosures));
  // A throwing callback is taken in its foreign form, whatever the choice.
  EXPECT_EQ(arg("FunPtr Foo.Callbacks.C_Failing"),
            argumentType(cg, foo("Failing"), E::WithClosures));
  EXPECT_EQ(arg("FunPtr Foo.Callbacks.C_Failing"),
            argumentType(cg, foo("Failing"), E::WithoutClosures));
}

TEST(TypeMapping, StoredCallbacksAndClosures) {
  CodeGen cg = test::fooGen();
  EXPECT_EQ("Foo.Callbacks.Notify_WithClosures", typeShow(isoHaskellType(cg, foo("Notify"))));
  EXPECT_EQ("Foo.Callbacks.Notify", typeShow(haskellType(cg, foo("Notify"))));
  EXPECT_EQ("Foo.Callbacks.Tick", typeShow(isoHaskellType(cg, foo("Tick"))));
  EXPECT_EQ("GClosure ()", typeShow(isoHaskellType(cg, TGClosure{})));
  EXPECT_EQ("Foo.Widget.Widget", typeShow(isoHaskellType(cg, foo("Widget"))));
  // Untyped closures take one fresh variable each; the stored form takes none.
  EXPECT_EQ("GClosure a", typeShow(haskellType(cg, TGClosure{})));
  EXPECT_EQ("Ptr (GClosure ())", typeShow(foreignType(cg, TGClosure{})));
  EXPECT_EQ("GClosure b", typeShow(isoHaskellType(cg, TGClosure{Box<Type>(basic(B::TInt32))})));
  EXPECT_EQ("Ptr (GClosure c)", typeShow(foreignType(cg, TGClosure{Box<Type>(foo("Widget"))})));
  // The two forms of a file name print alike but are built differently.
  EXPECT_NE(haskellType(cg, basic(B::TFileName)), con("[]", {con0("Char")}));
}

TEST(TypeMapping, ReferencesRegisterImportsAndDependencies) {
  CodeGen cg = test::fooGen("Foo.Objects.Widget");
  EXPECT_EQ("Widget", typeShow(haskellType(cg, foo("Widget"))));
  EXPECT_EQ("Ptr GObject.Object.Object",
            typeShow(foreignType(cg, interfaceType("GObject", "Object"))));
  EXPECT_EQ("FunPtr Foo.Callbacks.C_Tick", typeShow(foreignType(cg, foo("Tick"))));
  // A basic type or a container of them references nothing.
  typeShow(haskellType(cg, TGHash{Box<Type>(basic(B::TUTF8)), Box<Type>(TGValue{})}));
  EXPECT_THAT(cg.moduleInfo().qualifiedImports,
              ElementsAre(toModulePath("Foo.Callbacks"), toModulePath("GObject.Objects.Object")));
  EXPECT_THAT(cg.moduleInfo().moduleDeps, ElementsAre("GObject"));
}

TEST(TypeMapping, NamesThatAreNotLoadedStopTheRun) {
  const Type missing = foo("Missing");
  const std::string expected = "couldn't find API description for Foo.Missing";
  using F = std::function<void(CodeGen&)>;
  const F uses[] = {
      [&](CodeGen& cg) { haskellType(cg, missing); },
      [&](CodeGen& cg) { foreignType(cg, TGList{Box<Type>(missing)}); },
      [&](CodeGen& cg) { isoHaskellType(cg, missing); },
      [&](CodeGen& cg) { argumentType(cg, missing, E::WithClosures); },
      [&](CodeGen& cg) { hToF(cg, missing, Transfer::TransferNothing); },
      [&](CodeGen& cg) {
        fToH(cg, test::cArray(true, -1, -1, missing), Transfer::TransferNothing);
      },
      [&](CodeGen& cg) { isManaged(cg, missing); },
  };
  for (const auto& use : uses) {
    CodeGen cg = test::fooGen();
    EXPECT_THAT(test::fatalMessage([&] { use(cg); }), HasSubstr(expected));
    // The run stops before any variable is taken.
    EXPECT_EQ("a", cg.getFreshTypeVariable());
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
