// The names a generation keeps for the members that type lists repeat, and
// the per-list reuse of an owner's reference prefix.
#include <string>
#include <string_view>
#include <vector>

#include "TestUtil.h"
#include "base/Util.h"
#include "codegen/Code.h"
#include "conversions/ConversionsTestUtil.h"
#include "generators/MemberNames.h"
#include "generators/module/ModuleGen.h"
#include "naming/SymbolNaming.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

Method method(std::string name) {
  return Method{.methodName = Name{"Foo", name},
                .methodSymbol = "foo_" + name,
                .methodType = MethodType::OrdinaryMethod};
}

// A record that took over the address of another one, or is now listed for
// another owner, must not get the names kept for the first.
TEST(MemberNames, KeptNamesFollowTheRecordTheyWereMadeFrom) {
  MemberNames names;
  const Name box{"Foo", "Box"};
  const Name bin{"Foo", "Bin"};
  Method m = method("get_label");
  EXPECT_EQ(names.method(names.owner(box), m).label, "getLabel");
  EXPECT_EQ(names.method(names.owner(box), m).infoType, "BoxGetLabelMethodInfo");

  m.methodName.name = "set_label";
  EXPECT_EQ(names.method(names.owner(box), m).label, "setLabel");
  EXPECT_EQ(names.method(names.owner(box), m).infoType, "BoxSetLabelMethodInfo");
  EXPECT_EQ(names.method(names.owner(bin), m).infoType, "BinSetLabelMethodInfo");
  EXPECT_EQ(names.method(names.owner(bin), m).owner->name, bin);
  // Methods are checked against their owner by its address: one per name.
  EXPECT_EQ(&names.owner(Name{"Foo", "Bin"}), &names.owner(bin));
  EXPECT_EQ(names.method(names.owner(Name{"Foo", "Box"}), m).infoType, "BoxSetLabelMethodInfo");

  Property p{.propName = "max-width-chars", .propType = basic(BasicType::TInt)};
  EXPECT_EQ(names.property(box, p).label, "\"maxWidthChars\"");
  EXPECT_EQ(names.property(box, p).infoType, "BoxMaxWidthCharsPropertyInfo");
  p.propName = "xalign";
  EXPECT_EQ(names.property(box, p).infoType, "BoxXalignPropertyInfo");

  Signal s{.sigName = "size-allocate"};
  EXPECT_EQ(names.signal(box, s).label, "sizeAllocate");
  EXPECT_EQ(names.signal(box, s).infoType, "BoxSizeAllocateSignalInfo");
  s.sigName = "activate";
  EXPECT_EQ(names.signal(bin, s).infoType, "BinActivateSignalInfo");
}

// A method's link in the list of all methods is kept with its names, and
// made again with them.
TEST(MemberNames, MethodLinksFollowTheRecordTheyWereMadeFrom) {
  const CodeGen cg = test::fooGen("Foo.Objects.Widget");
  MemberNames names;
  const Name widget{"Foo", "Widget"};
  Method m = method("get_label");
  const MemberNames::Names& first = names.method(names.owner(widget), m);
  EXPECT_EQ(MemberNames::methodLink(cg, first),
            "[getLabel](\"GI.Foo.Objects.Widget#g:method:getLabel\")");
  EXPECT_EQ(&MemberNames::methodLink(cg, first), &MemberNames::methodLink(cg, first));
  m.methodName.name = "show";
  EXPECT_EQ(MemberNames::methodLink(cg, names.method(names.owner(widget), m)),
            "[show](\"GI.Foo.Objects.Widget#g:method:show\")");
}

// The kept end of a method's resolution line follows the way each module
// refers to the owner's types: bare in the owner's own module, qualified
// elsewhere, bare again.
TEST(MemberNames, ResolutionLinesFollowTheModuleOfTheList) {
  MemberNames names;
  const Name widget{"Foo", "Widget"};
  const Method m = method("get_label");
  const std::vector<InheritedView<Method>> list{{&widget, &m}};
  const auto resolution = [&](const std::string& module) {
    CodeGen cg = test::fooGen(module);
    genMethodList(cg, widget, list, &names);
    for (std::string_view l : splitOn('\n', codeToText(cg.moduleInfo().moduleCode))) {
      if (l.find("\"getLabel\"") != std::string_view::npos) return std::string(l);
    }
    return std::string("no line");
  };
  const std::string bare = "    ResolveWidgetMethod \"getLabel\" o = WidgetGetLabelMethodInfo";
  EXPECT_EQ(resolution("Foo.Objects.Widget"), bare);
  EXPECT_EQ(resolution("Foo.Objects.Other"),
            "    ResolveWidgetMethod \"getLabel\" o = Foo.Widget.WidgetGetLabelMethodInfo");
  EXPECT_EQ(resolution("Foo.Objects.Widget"), bare);
}

TEST(OwnerPrefixes, TheFirstReferenceOfAnOwnerGivesThePrefixOfTheOthers) {
  MemberNames names;
  const Method a = method("a");
  const Method b = method("b");
  MemberNames::Owner* box = names.method(names.owner(Name{"Foo", "Box"}), a).owner;
  MemberNames::Owner* bin = names.method(names.owner(Name{"Foo", "Bin"}), b).owner;
  OwnerPrefixes prefixes;
  int made = 0;
  const auto ref = [&](std::string text) {
    return [&made, text] {
      ++made;
      return text;
    };
  };
  EXPECT_EQ(prefixes.qualify(box, "BoxAInfo", ref("Foo.Box.BoxAInfo")), "Foo.Box.BoxAInfo");
  EXPECT_EQ(prefixes.qualify(box, "BoxBInfo", ref("unused")), "Foo.Box.BoxBInfo");
  EXPECT_EQ(prefixes.qualify(bin, "BinAInfo", ref("BinAInfo")), "BinAInfo");
  EXPECT_EQ(prefixes.qualify(bin, "BinBInfo", ref("unused")), "BinBInfo");
  EXPECT_EQ(made, 2);

  // A reference that is not the bare name behind a prefix is used as it
  // is, and the next one is made again.
  OwnerPrefixes odd;
  EXPECT_EQ(odd.qualify(box, "BoxAInfo", ref("Other")), "Other");
  EXPECT_EQ(odd.qualify(box, "BoxBInfo", ref("X.BoxBInfo")), "X.BoxBInfo");
  EXPECT_EQ(odd.qualify(box, "BoxCInfo", ref("unused")), "X.BoxCInfo");
  EXPECT_EQ(made, 4);
}

// Skipping the lookup once a reference came out bare must give what the
// lookups give, and record what they record, wherever the module is.
TEST(OwnerSymbols, ReferencesAndRecordsAsTheLookupDoes) {
  struct Case {
    const char* module;
    Name owner;
    bool bare;  // whether the references are the bare symbols
  };
  const Case cases[] = {
      {"Foo.Functions", Name{"Foo", "Widget"}, false},
      {"Foo.Objects.Widget", Name{"Foo", "Widget"}, true},
      {"Foo.Objects.Widget", Name{"GObject", "Object"}, false},
      // The owner's own module, of another namespace than the generation's.
      {"GObject.Objects.Object", Name{"GObject", "Object"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.module) + " " + show(c.owner));
    CodeGen kept = test::fooGen(c.module);
    CodeGen looked = test::fooGen(c.module);
    OwnerSymbols symbols(kept, c.owner);
    // A first reference in an item that fails leaves no record behind; the
    // later ones must still make theirs.
    const auto failing = [](CodeGen& cg, const auto& refer) {
      cg.handleCGExc([](const CGError&) {},
                     [&] {
                       refer();
                       badIntroError("failed");
                     });
    };
    failing(kept, [&] { symbols("IsWidget"); });
    failing(looked, [&] { qualifiedSymbol(looked, "IsWidget", c.owner); });
    for (const char* s : {"IsWidget", "getWidgetName", "WidgetNamePropertyInfo"}) {
      const std::string ref = symbols(s);
      EXPECT_EQ(ref, qualifiedSymbol(looked, s, c.owner));
      EXPECT_EQ(ref == s, c.bare);
    }
    EXPECT_EQ(kept.moduleInfo().qualifiedImports, looked.moduleInfo().qualifiedImports);
    EXPECT_EQ(kept.moduleInfo().moduleDeps, looked.moduleInfo().moduleDeps);
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
