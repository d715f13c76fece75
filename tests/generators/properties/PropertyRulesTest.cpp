// The rules of single property bindings that the reviewed texts do not
// show: put and clear operations, non-null getters, untyped closures,
// construct-only writes, escaped names and failures; the driver's choice of
// types; namespaced labels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PropertiesTestUtil.h"
#include "generators/Properties.h"
#include "generators/properties/PropertyBinding.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

using enum PropertyFlag;

// An absent nullability is not the same as false. For a readable text property, nullopt yields a
// getter of type Maybe T.Text, while false yields plain T.Text with a check for an unexpected
// Nothing.
Property prop(std::string name, Type type, std::vector<PropertyFlag> flags,
              std::optional<bool> readNullable = std::nullopt,
              std::optional<bool> writeNullable = std::nullopt,
              Transfer transfer = Transfer::TransferNothing) {
  return Property{.propName = std::move(name),
                  .propType = std::move(type),
                  .propFlags = std::move(flags),
                  .propReadNullable = readNullable,
                  .propWriteNullable = writeNullable,
                  .propTransfer = transfer};
}

// The text one property of Widget leaves in Widget's module.
std::string bindingText(const Property& p) {
  // A new generator for each property keeps the text free of earlier bindings and lets several
  // cases reuse the name "label".
  CodeGen cg = propertyGen("Foo.Objects.Widget");
  const Name widget{"Foo", "Widget"};
  // A CGError goes to the same handler that writes the failure comment, so successes and failures
  // can both be read from the returned text. A fatal error is not turned into text here.
  cg.handleCGExc([&](const CGError& e) { propertyFailureHandler(cg, widget, p, e); },
                 [&] { genPropertyBinding(cg, widget, p); });
  // Only the module's code is returned. Exports and boot code are left out, so the cases built on
  // this helper say nothing about them.
  return codeToText(cg.moduleInfo().moduleCode);
}

bool hasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find(line + "\n") != std::string::npos;
}

TEST(PropertyRules, AttributeInfoOfSingleProperties) {
  const Type text = basic(BasicType::TUTF8);
  const struct Case {
    Property property;
    // Entries carry their indentation and run to the end of their line, because hasLine appends a
    // newline before searching.
    std::vector<std::string> present;
    // Entries are fragments searched for anywhere in the code, so "clearWidgetFlag" rules out the
    // signature, the definition and every use at once.
    std::vector<std::string> absent;
  } cases[] = {
      // A non-pointer value reads back what was written: put is allowed.
      {prop("flag", basic(BasicType::TBoolean), {PropertyReadable, PropertyWritable}),
       {"    type AttrAllowedOps WidgetFlagPropertyInfo = '[ 'AttrSet, 'AttrConstruct, "
        "'AttrGet, 'AttrPut]",
        "    attrPut = setWidgetFlag", "    attrClear = undefined", "        return v"},
       {"clearWidgetFlag"}},
      // A nullable text reads back as Maybe: clear, but no put.
      {prop("label", text, {PropertyReadable, PropertyWritable}),
       {"    type AttrGetType WidgetLabelPropertyInfo = (Maybe T.Text)",
        "    type AttrAllowedOps WidgetLabelPropertyInfo = '[ 'AttrSet, 'AttrConstruct, "
        "'AttrGet, 'AttrClear]",
        "    attrPut = undefined", "    attrClear = clearWidgetLabel",
        "getWidgetLabel :: (MonadIO m, IsWidget o) => o -> m (Maybe T.Text)",
        "    B.Properties.setObjectPropertyString obj \"label\" (Just val)",
        "clearWidgetLabel obj = liftIO $ B.Properties.setObjectPropertyString obj \"label\" "
        "(Nothing :: Maybe T.Text)"},
       {}},
      // Declared never null: a bare getter with a check, put, no clear.
      {prop("label", text, {PropertyReadable, PropertyWritable}, false, false),
       {"    type AttrGetType WidgetLabelPropertyInfo = T.Text",
        "    type AttrAllowedOps WidgetLabelPropertyInfo = '[ 'AttrSet, 'AttrConstruct, "
        "'AttrGet, 'AttrPut]",
        "getWidgetLabel obj = MIO.liftIO $ checkUnexpectedNothing \"getWidgetLabel\" $ "
        "B.Properties.getObjectPropertyString obj \"label\"",
        "    attrClear = undefined"},
       {"clearWidgetLabel"}},
      {prop("handler", TGClosure{std::nullopt}, {PropertyWritable}),
       {"    type AttrSetTypeConstraint WidgetHandlerPropertyInfo = (~) (GClosure ())",
        "    type AttrTransferType WidgetHandlerPropertyInfo = GClosure ()",
        "    type AttrGetType WidgetHandlerPropertyInfo = ()", "    attrGet = undefined",
        "        return v"},
       {"getWidgetHandler"}},
      // Writable and construct-only: written only at construction.
      {prop("mode", interfaceType("Foo", "Color"),
            {PropertyReadable, PropertyWritable, PropertyConstructOnly}),
       {"    type AttrAllowedOps WidgetModePropertyInfo = '[ 'AttrConstruct, 'AttrGet]",
        "    attrSet = undefined", "    attrTransfer _ v = do",
        "    attrConstruct = constructWidgetMode"},
       {"setWidgetMode"}},
      // Names reach string literals escaped, and identifiers with "_" for
      // what cannot stand in one.
      {prop("say\"hi", text, {PropertyReadable}),
       {"    type AttrLabel WidgetSay_hiPropertyInfo = \"say\\\"hi\"",
        "        O.resolvedSymbolName = \"GI.Foo.Objects.Widget.say_hi\"",
        "getWidgetSay_hi :: (MonadIO m, IsWidget o) => o -> m (Maybe T.Text)"},
       {"\"say\"hi\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property.propName);
    const std::string out = bindingText(c.property);
    // The whole output is printed on failure, since a missing line can usually be explained only
    // by the line generated in its place.
    for (const std::string& l : c.present) EXPECT_TRUE(hasLine(out, l)) << l << "\n" << out;
    for (const std::string& s : c.absent) EXPECT_EQ(out.find(s), std::string::npos) << s;
  }
}

// The rows fail for different reasons: a transfer mode, flags, a type without accessors and a
// callback without a marshaller. PropertyConstruct alone does not make "hidden" usable, as it is
// neither readable, writable nor construct-only. The error for "stuck" carries the marshaller's
// own error in parentheses.
TEST(PropertyRules, FailuresLeaveCommentErrorAndPlaceholder) {
  const struct Case {
    Property property;
    // The expected text includes the leading "-- ", because the error must reach the module as a
    // Haskell comment.
    const char* error;
  } cases[] = {
      {prop("owned", basic(BasicType::TUTF8), {PropertyReadable}, std::nullopt, std::nullopt,
            Transfer::TransferContainer),
       "-- Not implemented: Property WidgetOwned has unsupported transfer type "
       "TransferContainer"},
      {prop("hidden", basic(BasicType::TInt), {PropertyConstruct}),
       "-- Not implemented: Property is not readable, writable, or constructible: "
       "\"WidgetHidden\""},
      {prop("chars", TGSList{basic(BasicType::TUTF8)}, {PropertyReadable}),
       "-- Not implemented: Don't know how to handle properties of type GLib.SList<utf8>"},
      {prop("stuck", interfaceType("Foo", "Stuck"), {PropertyReadable, PropertyWritable}),
       "-- Not implemented: The callback Foo.Stuck cannot be called from C: its marshaller could "
       "not be generated (Not implemented: Unexpected transfer type for \"text\")."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property.propName);
    const std::string out = bindingText(c.property);
    // The failure comment must stand at position 0, so no partly generated binding may come before
    // it.
    EXPECT_EQ(out.rfind("-- XXX Generation of property \"" + c.property.propName +
                            "\" of object \"Widget\" failed.\n",
                        0),
              0u)
        << out;
    EXPECT_TRUE(hasLine(out, c.error)) << out;
    EXPECT_TRUE(hasLine(out, "-- XXX Placeholder")) << out;
    // A failed property must not also carry the "VVV Prop" text next to its failure comment.
    EXPECT_EQ(out.find("VVV Prop"), std::string::npos);
  }
}

// The fixture gives Fundamental a writable property "size", so the empty result comes from the
// class lying outside GObject and not from a lack of properties.
TEST(PropertyRules, ClassesOutsideGObjectGetNothing) {
  CodeGen cg = propertyGen("Foo.Objects.Fundamental");
  genObjectProperties(cg, Name{"Foo", "Fundamental"}, fixtureObject("Fundamental"));
  EXPECT_TRUE(cg.moduleInfo().moduleCode.empty());
  // Exports are checked as well as code, since an exported name without a definition would break
  // the generated module.
  EXPECT_TRUE(cg.moduleInfo().moduleExports.empty());
}

// The fixture's GObject.Object declares no properties, yet its attribute list must still exist.
TEST(PropertyRules, TypeWithoutPropertiesStillListsNone) {
  CodeGen cg = propertyGen("GObject.Objects.Object");
  const Name object{"GObject", "Object"};
  genObjectProperties(cg, object, propertyFixture()->at(object).as<APIObject>()->object);
  // The comparison is exact, so it also proves that nothing but the empty list and its instance is
  // written.
  EXPECT_EQ(codeToText(cg.moduleInfo().moduleCode),
            "#if defined(ENABLE_OVERLOADING)\n"
            "instance O.HasAttributeList Object\n"
            "type instance O.AttributeList Object = ObjectAttributeList\n"
            "type ObjectAttributeList = ('[ ] :: [(Symbol, DK.Type)])\n"
            "#endif\n\n");
}

// Names that differ only where camel case loses the difference.
std::shared_ptr<const APIMap> clashingAPIs() {
  // GObject is read first and its map moved into the second call, so that Clash and its parent end
  // up in one map. "a-b" and "aB" both become AB after the class name, giving ClashABPropertyInfo
  // twice.
  APIs apis = readAPIs(gclass("Object", ""), "GObject");
  return std::make_shared<const APIMap>(
      readAPIs(gclass("Clash", "GObject.Object",
                      gproperty("a-b") + gproperty("aB", "utf8") + gproperty("other") +
                          gmethod("other") + gmethod("get_a_b")),
               "Foo", {}, std::move(apis)));
}

// Declaration order decides which property wins: "a-b" comes first and keeps the name, and "aB" is
// reported as the failure.
TEST(PropertyRules, RepeatedCamelCaseNameIsReportedOnce) {
  const auto apis = clashingAPIs();
  // The generator must work over the same map that the class is taken from, not over the default
  // fixture, which has no Clash.
  CodeGen cg = propertyGen("Foo.Objects.Clash", apis);
  const Name clash{"Foo", "Clash"};
  genObjectProperties(cg, clash, apis->at(clash).as<APIObject>()->object);
  const ModuleInfo m = cg.takeModuleInfo();
  const std::string code = codeToText(m.moduleCode);
  EXPECT_TRUE(hasLine(code, "-- XXX Generation of property \"aB\" of object \"Clash\" failed."));
  EXPECT_TRUE(hasLine(code,
                      "-- Bad introspection data: Property \"aB\" has the same Haskell "
                      "name as property \"a-b\""));
  const std::string data = "data ClashABPropertyInfo\n";
  // Finding the text once and searching again from the next character shows that the declaration
  // occurs exactly once. For example, a first match at 10 makes the second search start at 11.
  const auto first = code.find(data);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(code.find(data, first + 1), std::string::npos);
  // The same double search on the boot code rules out a second declaration there.
  EXPECT_EQ(codeToText(m.bootCode).find(data, codeToText(m.bootCode).find(data) + 1),
            std::string::npos);
}

// The method "other" takes the label away from the property of that name, while get_a_b does not
// stand in the way of clashAB.
TEST(PropertyRules, NamespacedLabels) {
  const auto apis = clashingAPIs();
  CodeGen cg = propertyGen("Foo.Objects.Clash", apis);
  const Name clash{"Foo", "Clash"};
  // The reference points into the map, which the local shared pointer keeps alive until the end of
  // the test.
  const Object& o = apis->at(clash).as<APIObject>()->object;
  // All the properties, as if each were bound.
  std::vector<const Property*> all;
  // The pointers refer to elements of the object's own vector, so that vector must stay unchanged
  // while the labels are generated.
  for (const Property& p : o.objProperties) all.push_back(&p);
  // The label generator is called directly with both clashing properties, so it has to detect the
  // repeated label by itself. The cppIf call supplies the surrounding condition seen in the
  // expected text.
  cg.cppIf(CPPOverloading{}, [&] { genNamespacedPropLabels(cg, clash, all, o.objMethods); });
  const ModuleInfo m = cg.takeModuleInfo();
  // "other" is also a method of Clash, so only the first of the two
  // properties labelled aB gets a label; the second one is reported.
  EXPECT_EQ(codeToText(m.moduleCode),
            "#if defined(ENABLE_OVERLOADING)\n"
            "clashAB :: AttrLabelProxy \"aB\"\n"
            "clashAB = AttrLabelProxy\n"
            "\n"
            "-- Bad introspection data: The label clashAB of property \"aB\" is already that of "
            "property \"a-b\"\n"
            "#endif\n\n");
  // This has to be an ASSERT, because the next line reads element 0. One export for three
  // properties shows that neither the skipped nor the reported one is exported.
  ASSERT_EQ(m.moduleExports.size(), 1u);
  EXPECT_EQ(m.moduleExports[0].exportSymbol, "clashAB");
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
