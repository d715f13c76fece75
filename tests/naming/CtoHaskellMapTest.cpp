/*
 * Checks the table that cToHaskellMap builds from parsed GIR items, which takes references to C
 * symbols as found in documentation to the Haskell identifiers or anchors they should link to. The
 * tests feed small GIR fragments through readItems and mostly compare the whole resulting map, so
 * a surplus link fails as surely as a missing one. Maps can refer into the items they were built
 * from, so the items have to outlive them unless a copy is taken. The last test asks for the same
 * table through a CodeGen, which builds it on demand and keeps it.
 */
#include <gtest/gtest.h>

#include "naming/CtoHaskellMap.h"
#include "naming/NamingTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::readItems;

// Spliced into the functions, methods, callbacks and signals of the fragments below, none of which
// is about return values.
const std::string kReturnNone =
    "<return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>";

// The nine fixed links.
const std::pair<CRef, Hyperlink> kFixed[] = {
    {CTypeRef{"gboolean"}, TypeIdentifier{"P.Bool"}},
    {ConstantRef{"TRUE"}, ValueIdentifier{"P.True"}},
    {ConstantRef{"FALSE"}, ValueIdentifier{"P.False"}},
    {CTypeRef{"GError"}, TypeIdentifier{"GError"}},
    {CTypeRef{"GType"}, TypeIdentifier{"GType"}},
    {CTypeRef{"GVariant"}, TypeIdentifier{"GVariant"}},
    {ConstantRef{"NULL"}, ValueIdentifier{"P.Nothing"}},
    {TypeRef{AbsoluteName{"GLib", "Variant"}}, TypeIdentifier{"GVariant"}},
    {TypeRef{AbsoluteName{"GLib", "HashTable"}}, TypeIdentifier{"GHashTable"}},
};

// The links of the items that are not fixed links.
C2HMap linksOf(const std::string& body, const std::string& ns = "Gtk") {
  // Held in a local because the map built from the items may refer to them until it is copied.
  const auto items = readItems(body, ns);
  C2HMap links = cToHaskellMap(items);
  // Erases by key, whatever the link is. An item that shares a key with a fixed link therefore
  // disappears from the result too, which is why the test of such collisions calls cToHaskellMap
  // itself.
  for (const auto& [key, link] : kFixed) links.erase(key);
  // Returning links by name would move it out instead of copying it, and its entries could then
  // refer to items destroyed at the end of this function.
  return C2HMap(links);  // a copy keeps nothing of the items
}

// The argument is a whole attribute such as c:type="GtkWidget", or empty to leave the C type out.
// The glib:type-name stays the same in both cases.
std::string widget(const std::string& ctype) {
  return "<class name=\"Widget\" " + ctype +
         " glib:type-name=\"GtkWidget\" glib:get-type=\"gtk_widget_get_type\">"
         "<method name=\"show\" c:identifier=\"gtk_widget_show\">" +
         kReturnNone +
         "<parameters><instance-parameter name=\"w\" transfer-ownership=\"none\">"
         "<type name=\"Widget\"/></instance-parameter></parameters></method>"
         "<property name=\"has-default\" transfer-ownership=\"none\"><type name=\"gboolean\"/>"
         "</property>"
         "<glib:signal name=\"button-press-event\">" +
         kReturnNone + "</glib:signal></class>";
}

TEST(CtoHaskellMap, NoItemsGiveTheFixedLinks) {
  C2HMap expected;
  for (const auto& [key, link] : kFixed) expected.insert_or_assign(key, link);
  const std::vector<std::pair<Name, API>> none;
  EXPECT_EQ(expected, cToHaskellMap(none));
}

// One class with a method, a property and a signal, read with and without its C type, to separate
// the links of the type from those of its members.
TEST(CtoHaskellMap, ObjectLinks) {
  const DocSymbolName owner = AbsoluteName{"Gtk", "Widget"};
  const Hyperlink type = TypeIdentifier{"GI.Gtk.Objects.Widget.Widget"};
  // The method's Haskell name joins the type name, its first letter lowered, to the method name
  // with its first letter raised: Widget and show give widgetShow.
  const Hyperlink show = ValueIdentifier{"GI.Gtk.Objects.Widget.widgetShow"};
  // Signals and properties link to an anchor in the module of their owner, not to an identifier.
  // The hyphenated name turns into camel case in both the label and the anchor, so
  // button-press-event gives buttonPressEvent.
  const Hyperlink signal = ModuleLinkWithAnchor{"Widget::buttonPressEvent", "GI.Gtk.Objects.Widget",
                                                "g:signal:buttonPressEvent"};
  // The label has one colon for a property where a signal has two, and the anchor says attr
  // instead of signal.
  const Hyperlink property =
      ModuleLinkWithAnchor{"Widget:hasDefault", "GI.Gtk.Objects.Widget", "g:attr:hasDefault"};
  // Each member has two keys with one link: the old style names it by C symbol or C type name, the
  // new style by owner and member. Keys keep the spelling of the GIR, hyphens included; the camel
  // case belongs to the links.
  const C2HMap members{
      {OldFunctionRef{"gtk_widget_show"}, show},
      {MethodRef{owner, "show"}, show},
      {OldSignalRef{"GtkWidget", "button-press-event"}, signal},
      {SignalRef{owner, "button-press-event"}, signal},
      {OldPropertyRef{"GtkWidget", "has-default"}, property},
      {PropertyRef{owner, "has-default"}, property},
  };
  // A C type adds two keys for the class itself and changes nothing about its members.
  C2HMap typed = members;
  typed.insert_or_assign(CTypeRef{"GtkWidget"}, type);
  typed.insert_or_assign(TypeRef{owner}, type);
  EXPECT_EQ(typed, linksOf(widget("c:type=\"GtkWidget\"")));
  // Without a C type the type has no type links, and old-style references
  // name the owner by namespace and name.
  EXPECT_EQ(members, linksOf(widget("")));
  // Looked up in place, the links are those of the self-contained copy.
  for (const std::string ctype : {"c:type=\"GtkWidget\"", ""}) {
    const auto items = readItems(widget(ctype), "Gtk");
    // The items are still alive here, so the map can be compared with its own copy before either
    // loses what it refers to.
    const C2HMap inPlace = cToHaskellMap(items);
    EXPECT_EQ(C2HMap(inPlace), inPlace) << ctype;
  }
}

// Covers the remaining kinds of item in one namespace. Untyped and Bare have no C type and so get
// no type links, yet the method of Bare is still linked.
TEST(CtoHaskellMap, OtherKinds) {
  const std::string body =
      "<constant name=\"MAJOR_VERSION\" value=\"3\" c:type=\"GTK_MAJOR_VERSION\">"
      "<type name=\"gint\"/></constant>"
      "<function name=\"init\" c:identifier=\"gtk_init\">" +
      kReturnNone +
      "</function>"
      "<callback name=\"TickCallback\" c:type=\"GtkTickCallback\">" +
      kReturnNone +
      "</callback>"
      "<callback name=\"Untyped\">" +
      kReturnNone +
      "</callback>"
      "<record name=\"Bare\"><method name=\"free\" c:identifier=\"gtk_bare_free\">" +
      kReturnNone +
      "<parameters><instance-parameter name=\"b\" transfer-ownership=\"none\"><type name=\"Bare\"/>"
      "</instance-parameter></parameters></method></record>"
      "<enumeration name=\"Orientation\" c:type=\"GtkOrientation\">"
      "<member name=\"HORIZONTAL\" value=\"0\" c:identifier=\"GTK_ORIENTATION_HORIZONTAL\"/>"
      "<member name=\"vertical\" value=\"1\" c:identifier=\"GTK_ORIENTATION_VERTICAL\"/>"
      "</enumeration>"
      "<bitfield name=\"StateFlags\" c:type=\"GtkStateFlags\">"
      "<member name=\"normal\" value=\"0\" c:identifier=\"GTK_STATE_FLAG_NORMAL\"/></bitfield>";
  // A constant is a value, so its three keys, the type references among them, all give a
  // ValueIdentifier.
  const Hyperlink major = ValueIdentifier{"GI.Gtk.Constants.MAJOR_VERSION"};
  const Hyperlink init = ValueIdentifier{"GI.Gtk.Functions.init"};
  // Only the first letter of a member name is raised and the rest is kept: HORIZONTAL gives
  // OrientationHORIZONTAL, while vertical gives OrientationVertical.
  const Hyperlink horizontal = ValueIdentifier{"GI.Gtk.Enums.OrientationHORIZONTAL"};
  const Hyperlink vertical = ValueIdentifier{"GI.Gtk.Enums.OrientationVertical"};
  const Hyperlink normal = ValueIdentifier{"GI.Gtk.Flags.StateFlagsNormal"};
  // Constants, functions, callbacks, enumerations and flags are placed in one module per kind,
  // whereas the structure Bare has a module of its own. Enum members are keyed by lower-case name,
  // so HORIZONTAL is found as horizontal.
  const C2HMap expected{
      {ConstantRef{"GTK_MAJOR_VERSION"}, major},
      {CTypeRef{"GTK_MAJOR_VERSION"}, major},
      {TypeRef{AbsoluteName{"Gtk", "MAJOR_VERSION"}}, major},
      {OldFunctionRef{"gtk_init"}, init},
      {FunctionRef{AbsoluteName{"Gtk", "init"}}, init},
      {CTypeRef{"GtkTickCallback"}, TypeIdentifier{"GI.Gtk.Callbacks.TickCallback"}},
      {TypeRef{AbsoluteName{"Gtk", "TickCallback"}},
       TypeIdentifier{"GI.Gtk.Callbacks.TickCallback"}},
      {OldFunctionRef{"gtk_bare_free"}, ValueIdentifier{"GI.Gtk.Structs.Bare.bareFree"}},
      {MethodRef{AbsoluteName{"Gtk", "Bare"}, "free"},
       ValueIdentifier{"GI.Gtk.Structs.Bare.bareFree"}},
      {CTypeRef{"GtkOrientation"}, TypeIdentifier{"GI.Gtk.Enums.Orientation"}},
      {TypeRef{AbsoluteName{"Gtk", "Orientation"}}, TypeIdentifier{"GI.Gtk.Enums.Orientation"}},
      {ConstantRef{"GTK_ORIENTATION_HORIZONTAL"}, horizontal},
      {ConstantRef{"GTK_ORIENTATION_VERTICAL"}, vertical},
      {EnumMemberRef{AbsoluteName{"Gtk", "Orientation"}, "horizontal"}, horizontal},
      {EnumMemberRef{AbsoluteName{"Gtk", "Orientation"}, "vertical"}, vertical},
      {CTypeRef{"GtkStateFlags"}, TypeIdentifier{"GI.Gtk.Flags.StateFlags"}},
      {TypeRef{AbsoluteName{"Gtk", "StateFlags"}}, TypeIdentifier{"GI.Gtk.Flags.StateFlags"}},
      {ConstantRef{"GTK_STATE_FLAG_NORMAL"}, normal},
      {EnumMemberRef{AbsoluteName{"Gtk", "StateFlags"}, "normal"}, normal},
  };
  EXPECT_EQ(expected, linksOf(body));
  const auto items = readItems(body, "Gtk");
  const C2HMap inPlace = cToHaskellMap(items);
  EXPECT_EQ(C2HMap(inPlace), inPlace);
}

TEST(CtoHaskellMap, LaterItemsAndFixedLinksWin) {
  // These items claim keys that the fixed links also hold: the type GVariant, the names
  // GLib.Variant and GLib.HashTable, and the constant TRUE.
  const std::string glib =
      "<record name=\"Variant\" c:type=\"GVariant\"/><record name=\"HashTable\" "
      "c:type=\"GHashTable\"/>"
      "<constant name=\"TRUE\" value=\"1\" c:type=\"TRUE\"><type name=\"gint\"/></constant>";
  const auto glibItems = readItems(glib, "GLib");
  const C2HMap links = cToHaskellMap(glibItems);
  EXPECT_EQ(Hyperlink(TypeIdentifier{"GVariant"}), links.at(CTypeRef{"GVariant"}));
  EXPECT_EQ(Hyperlink(TypeIdentifier{"GVariant"}),
            links.at(TypeRef{AbsoluteName{"GLib", "Variant"}}));
  // The C type GHashTable is not among the fixed keys, so the item's own link stands here, while
  // the fixed link wins for the name GLib.HashTable just below.
  EXPECT_EQ(Hyperlink(TypeIdentifier{"GI.GLib.Structs.HashTable.HashTable"}),
            links.at(CTypeRef{"GHashTable"}));
  EXPECT_EQ(Hyperlink(TypeIdentifier{"GHashTable"}),
            links.at(TypeRef{AbsoluteName{"GLib", "HashTable"}}));
  EXPECT_EQ(Hyperlink(ValueIdentifier{"P.True"}), links.at(ConstantRef{"TRUE"}));

  // One C symbol for a function and a method: the later name wins.
  const std::string both =
      "<function name=\"a_show\" c:identifier=\"gtk_show\">" + kReturnNone + "</function>" +
      "<record name=\"B\"><method name=\"show\" c:identifier=\"gtk_show\">" + kReturnNone +
      "<parameters><instance-parameter name=\"b\" transfer-ownership=\"none\"><type name=\"B\"/>"
      "</instance-parameter></parameters></method></record>";
  auto items = readItems(both);
  EXPECT_EQ(Hyperlink(ValueIdentifier{"GI.Foo.Structs.B.bShow"}),
            cToHaskellMap(items).at(OldFunctionRef{"gtk_show"}));
  // Exchanging the two items makes the function the last one, and its link wins now. Position in
  // the vector decides, not the kind of item.
  std::swap(items[0], items[1]);
  EXPECT_EQ(Hyperlink(ValueIdentifier{"GI.Foo.Functions.aShow"}),
            cToHaskellMap(items).at(OldFunctionRef{"gtk_show"}));
}

// The text form follows Haskell's show: at precedence 11, that of a function argument, a
// constructor with arguments is put in parentheses. The same rule wraps Just "W:x" but leaves
// Nothing bare.
TEST(CtoHaskellMap, HyperlinkTextForm) {
  EXPECT_EQ("ValueIdentifier \"P.True\"", show(Hyperlink(ValueIdentifier{"P.True"})));
  EXPECT_EQ("(TypeIdentifier \"GVariant\")", showPrec(11, Hyperlink(TypeIdentifier{"GVariant"})));
  EXPECT_EQ("ModuleLink \"GI.Gtk\"", show(Hyperlink(ModuleLink{"GI.Gtk"})));
  EXPECT_EQ("ModuleLinkWithAnchor (Just \"W:x\") \"GI.Gtk\" \"g:attr:x\"",
            show(Hyperlink(ModuleLinkWithAnchor{"W:x", "GI.Gtk", "g:attr:x"})));
  EXPECT_EQ("ModuleLinkWithAnchor Nothing \"M\" \"a\"",
            show(Hyperlink(ModuleLinkWithAnchor{std::nullopt, "M", "a"})));
  // An empty label is still a label and must not compare equal to a missing one.
  EXPECT_NE(Hyperlink(ModuleLinkWithAnchor{std::nullopt, "M", "a"}),
            Hyperlink(ModuleLinkWithAnchor{"", "M", "a"}));
}

TEST(CtoHaskellMap, TheContextComputesItOnceWhenFirstAsked) {
  test::APIs apis = test::readAPIs(widget("c:type=\"GtkWidget\""), "Gtk");
  // The context takes the entries over by move, so apis must not be read after this statement.
  CodeGen cg(makeCodeGenConfig(Config{"Gtk", "3.0", "demo-gtk-bindings", "3.0.0", false, nullptr},
                               std::make_shared<const APIMap>(std::move(apis))),
             toModulePath("Gtk"));
  // Building the context must not compute the table; the cache stays null until the first request.
  EXPECT_EQ(nullptr, cg.loadedAPICaches().c2hMap);
  const C2HMap& first = cg.getC2HMap();
  // Equal addresses show that both calls hand out the same kept object, so a reference taken
  // earlier stays usable after a later call.
  EXPECT_EQ(&first, &cg.getC2HMap());
  EXPECT_EQ(Hyperlink(TypeIdentifier{"GI.Gtk.Objects.Widget.Widget"}),
            first.at(CTypeRef{"GtkWidget"}));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
