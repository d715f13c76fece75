// Naming, ancestry, inherited members, the link map and the fix-up passes on
// the installed Gtk 3.0 namespace and its includes, loaded and completed as
// a run loads them. Each test runs in its own process and loads anew.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "DecidedFates.h"
#include "TestUtil.h"
#include "load/Fixups.h"
#include "load/LoadGIR.h"
#include "naming/CtoHaskellMap.h"
#include "naming/GObject.h"
#include "naming/Inheritance.h"
#include "naming/SymbolNaming.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// The loaded APIs of a Gtk run: its dependencies' entries, then Gtk's over
// them.
std::shared_ptr<const APIMap> loadGtk() {
  auto [gtk, deps] = loadGIRInfo(false, "Gtk", "3.0", {}, {});
  APIMap apis;
  // Entries are moved out of the local results, so gtk and deps must not be read after these
  // loops. insert_or_assign overwrites, so when two dependencies hold the same name the one later
  // in deps wins, and the loop for Gtk has to stay last.
  for (GIRInfo& d : deps) {
    for (auto& [name, api] : d.girAPIs) apis.insert_or_assign(name, std::move(api));
  }
  for (auto& [name, api] : gtk.girAPIs) apis.insert_or_assign(name, std::move(api));
  return std::make_shared<const APIMap>(std::move(apis));
}

// Callers pass a copy of their shared_ptr, so references a test takes from *apis stay valid
// whatever becomes of the generator.
CodeGen genIn(std::shared_ptr<const APIMap> apis, const std::string& module) {
  const auto config = makeCodeGenConfig(
      Config{"Gtk", "3.0", "demo-gtk-bindings", "3.0.0", false, nullptr}, std::move(apis));
  return test::decidedGen(config, module, test::decidedFates(config, test::Prepared::FixedUp));
}

Name gtk(const std::string& n) {
  return Name{"Gtk", n};
}

// Works for properties, methods and signals alike, since the name is read through
// Inheritable<M>::iName, and List is a parameter because the list functions don't all return the
// same element type. The set folds repeated names into one, which is what lets a caller detect
// duplicates by comparing sizes.
template <template <class> class List, class M>
std::set<std::string> memberNames(const std::vector<List<M>>& members) {
  std::set<std::string> out;
  for (const auto& m : members) out.insert(Inheritable<M>::iName(*m.member));
  return out;
}

TEST(GtkNaming, AncestryAndInheritedMembers) {
  const auto apis = loadGtk();
  CodeGen cg = genIn(apis, "Gtk.Objects.Button");
  // Classes and interfaces both count as GObjects here, while the structure Border and the
  // enumeration Orientation do not. isGObject takes a type and nameIsGObject a bare name.
  EXPECT_TRUE(isGObject(cg, interfaceType("Gtk", "Widget")));
  EXPECT_TRUE(isGObject(cg, interfaceType("Gtk", "Buildable")));
  EXPECT_FALSE(isGObject(cg, interfaceType("Gtk", "Border")));
  EXPECT_FALSE(isGObject(cg, interfaceType("Gtk", "Orientation")));
  EXPECT_TRUE(nameIsGObject(cg, Name{"GObject", "Object"}));
  EXPECT_FALSE(nameIsGObject(cg, Name{"GLib", "Variant"}));

  // GObject.InitiallyUnowned gives way to GObject.Object.
  EXPECT_EQ((std::vector<Name>{gtk("Bin"), gtk("Container"), gtk("Widget"), {"GObject", "Object"}}),
            instanceTree(cg, gtk("Button")));

  // These are references into the map held by apis, not copies, so apis has to live as long as
  // they are used.
  const Object& button = apis->at(gtk("Button")).as<APIObject>()->object;
  const Object& widget = apis->at(gtk("Widget")).as<APIObject>()->object;
  const auto properties = fullObjectPropertyList(cg, gtk("Button"), button);
  const std::set<std::string> names = memberNames(properties);
  // Without this check an empty property list would let the loop below pass without comparing
  // anything.
  ASSERT_FALSE(widget.objProperties.empty());
  for (const Property& p : widget.objProperties)
    EXPECT_TRUE(names.contains(p.propName)) << p.propName;
  EXPECT_TRUE(names.contains("label"));
  EXPECT_TRUE(names.contains("border-width"));  // Container's
  // The owner recorded with an inherited member is the class that declares it, not the class the
  // list was asked for: has-default is listed for Button but belongs to Widget.
  for (const auto& p : properties) {
    if (p.member->propName == "has-default") {
      EXPECT_EQ(gtk("Widget"), p.owner);
    }
  }
  EXPECT_TRUE(memberNames(fullObjectMethodList(cg, gtk("Button"), button)).contains("show"));
  EXPECT_TRUE(memberNames(fullObjectSignalList(cg, gtk("Button"), button)).contains("clicked"));
  // The names come out in order, one each.
  EXPECT_EQ(names.size(), properties.size());

  // An interface has no parent class, so its inherited members come through its prerequisites, and
  // a prerequisite may itself be a class.
  const Interface& editable = apis->at(gtk("CellEditable")).as<APIInterface>()->interface;
  const auto ifaceProps = fullInterfacePropertyList(cg, gtk("CellEditable"), editable);
  EXPECT_TRUE(memberNames(ifaceProps).contains("editing-canceled"));
  EXPECT_TRUE(memberNames(ifaceProps).contains("visible"));  // from the prerequisite Gtk.Widget
}

// The C name or symbol an item's link is found by, if it has one.
std::optional<CRef> cNameOf(const API& api) {
  // Each as<> yields null for the other kinds, so the first match decides the key: Gtk.init, a
  // function, becomes OldFunctionRef{"gtk_init"}. Constants, functions, enumerations and flags
  // give a key unconditionally. For callbacks, objects, interfaces, structures and unions the C
  // type is optional, and an item lacking it falls through to nullopt.
  if (const auto* c = api.as<APIConst>()) return ConstantRef{c->constant.constantCType};
  if (const auto* f = api.as<APIFunction>()) return OldFunctionRef{f->function.fnSymbol};
  if (const auto* cb = api.as<APICallback>(); cb && cb->callback.cbCType)
    return CTypeRef{*cb->callback.cbCType};
  if (const auto* e = api.as<APIEnum>()) return CTypeRef{e->enumeration.enumCType};
  if (const auto* f = api.as<APIFlags>()) return CTypeRef{f->flags.enumeration.enumCType};
  if (const auto* o = api.as<APIObject>(); o && o->object.objCType)
    return CTypeRef{*o->object.objCType};
  if (const auto* i = api.as<APIInterface>(); i && i->interface.ifCType)
    return CTypeRef{*i->interface.ifCType};
  if (const auto* s = api.as<APIStruct>(); s && s->struct_.structCType)
    return CTypeRef{*s->struct_.structCType};
  if (const auto* u = api.as<APIUnion>(); u && u->union_.unionCType)
    return CTypeRef{*u->union_.unionCType};
  return std::nullopt;
}

// Checks the map in two ways: a table of sample keys with the exact link each must give, then a
// sweep over all loaded items that asks just for presence.
TEST(GtkNaming, LinkMapEntries) {
  const auto apis = loadGtk();
  CodeGen cg = genIn(apis, "Gtk");
  const C2HMap& links = cg.getC2HMap();
  const DocSymbolName widget = AbsoluteName{"Gtk", "Widget"};
  // Links such as show and buttonPress are named once because two styles of key must reach the
  // same target: one spelled with C names, like gtk_widget_show, and one with a namespace and item
  // name, like Gtk.Widget plus "show".
  const Hyperlink show = ValueIdentifier{"GI.Gtk.Objects.Widget.widgetShow"};
  const Hyperlink horizontal = ValueIdentifier{"GI.Gtk.Enums.OrientationHorizontal"};
  // Keys keep the hyphenated GIR name, but links use camel case: "button-press-event" becomes
  // "buttonPressEvent" in both the text and the anchor. Signals are shown with "::" and anchored
  // under "g:signal:", properties with ":" and "g:attr:".
  const Hyperlink buttonPress = ModuleLinkWithAnchor{
      "Widget::buttonPressEvent", "GI.Gtk.Objects.Widget", "g:signal:buttonPressEvent"};
  const Hyperlink hasDefault =
      ModuleLinkWithAnchor{"Widget:hasDefault", "GI.Gtk.Objects.Widget", "g:attr:hasDefault"};
  const Hyperlink major = ValueIdentifier{"GI.Gtk.Constants.MAJOR_VERSION"};
  const Hyperlink init = ValueIdentifier{"GI.Gtk.Functions.init"};
  const Hyperlink changed =
      ModuleLinkWithAnchor{"Editable::changed", "GI.Gtk.Interfaces.Editable", "g:signal:changed"};
  const Hyperlink orientation = ModuleLinkWithAnchor{
      "Orientable:orientation", "GI.Gtk.Interfaces.Orientable", "g:attr:orientation"};
  // The last rows matter for precedence: GVariant must lead to the plain identifier "GVariant",
  // with no GI.GLib module path, and gboolean to "P.Bool".
  const std::pair<CRef, Hyperlink> expected[] = {
      // An object: its type, a method, a signal, a property.
      {CTypeRef{"GtkWidget"}, TypeIdentifier{"GI.Gtk.Objects.Widget.Widget"}},
      {TypeRef{widget}, TypeIdentifier{"GI.Gtk.Objects.Widget.Widget"}},
      {OldFunctionRef{"gtk_widget_show"}, show},
      {MethodRef{widget, "show"}, show},
      {OldSignalRef{"GtkWidget", "button-press-event"}, buttonPress},
      {SignalRef{widget, "button-press-event"}, buttonPress},
      {OldPropertyRef{"GtkWidget", "has-default"}, hasDefault},
      {PropertyRef{widget, "has-default"}, hasDefault},
      // A constant and a function.
      {ConstantRef{"GTK_MAJOR_VERSION"}, major},
      {CTypeRef{"GTK_MAJOR_VERSION"}, major},
      {TypeRef{AbsoluteName{"Gtk", "MAJOR_VERSION"}}, major},
      {OldFunctionRef{"gtk_init"}, init},
      {FunctionRef{AbsoluteName{"Gtk", "init"}}, init},
      // An enumeration and a flags type with their members.
      {CTypeRef{"GtkOrientation"}, TypeIdentifier{"GI.Gtk.Enums.Orientation"}},
      {ConstantRef{"GTK_ORIENTATION_HORIZONTAL"}, horizontal},
      {EnumMemberRef{AbsoluteName{"Gtk", "Orientation"}, "horizontal"}, horizontal},
      {CTypeRef{"GtkStateFlags"}, TypeIdentifier{"GI.Gtk.Flags.StateFlags"}},
      {ConstantRef{"GTK_STATE_FLAG_ACTIVE"}, ValueIdentifier{"GI.Gtk.Flags.StateFlagsActive"}},
      // A callback.
      {CTypeRef{"GtkTickCallback"}, TypeIdentifier{"GI.Gtk.Callbacks.TickCallback"}},
      {TypeRef{AbsoluteName{"Gtk", "TickCallback"}},
       TypeIdentifier{"GI.Gtk.Callbacks.TickCallback"}},
      // Interfaces: type, method, signal, property.
      {CTypeRef{"GtkBuildable"}, TypeIdentifier{"GI.Gtk.Interfaces.Buildable.Buildable"}},
      {OldFunctionRef{"gtk_buildable_get_name"},
       ValueIdentifier{"GI.Gtk.Interfaces.Buildable.buildableGetName"}},
      {OldSignalRef{"GtkEditable", "changed"}, changed},
      {SignalRef{AbsoluteName{"Gtk", "Editable"}, "changed"}, changed},
      {OldPropertyRef{"GtkOrientable", "orientation"}, orientation},
      // A structure and a union.
      {CTypeRef{"GtkBorder"}, TypeIdentifier{"GI.Gtk.Structs.Border.Border"}},
      {OldFunctionRef{"gtk_border_copy"}, ValueIdentifier{"GI.Gtk.Structs.Border.borderCopy"}},
      {CTypeRef{"GdkEvent"}, TypeIdentifier{"GI.Gdk.Unions.Event.Event"}},
      {OldFunctionRef{"gdk_event_copy"}, ValueIdentifier{"GI.Gdk.Unions.Event.eventCopy"}},
      // Dependencies, and the fixed entries over them.
      {CTypeRef{"GObject"}, TypeIdentifier{"GI.GObject.Objects.Object.Object"}},
      {ConstantRef{"G_PRIORITY_DEFAULT"}, ValueIdentifier{"GI.GLib.Constants.PRIORITY_DEFAULT"}},
      {CTypeRef{"GVariant"}, TypeIdentifier{"GVariant"}},
      {CTypeRef{"gboolean"}, TypeIdentifier{"P.Bool"}},
  };
  for (const auto& [key, link] : expected) {
    SCOPED_TRACE(corvane::show(key));
    // link gives a null pointer for an unknown key. The ASSERT leaves the test before the
    // dereference below, so the first missing key also ends the checking of later rows.
    const Hyperlink* found = links.link(key);
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(link, *found) << corvane::show(*found);
  }

  // Every item of every kind is reachable by its C name or symbol.
  for (const auto& [name, api] : *apis) {
    SCOPED_TRACE(corvane::show(name));
    // Items without a C type are skipped here, as there is no key to look up.
    if (const std::optional<CRef> key = cNameOf(api)) {
      EXPECT_TRUE(links.contains(*key)) << corvane::show(*key);
    }
  }
}

// Runs each pass once and then again on its own result, and requires the second run to change
// neither the name nor the printed form of the item. The map from loadGtk must still be as it was
// before these passes, or the changed counts would stay at zero.
TEST(GtkNaming, FixupPassesAreIdempotent) {
  const auto apis = loadGtk();
  // Adapts a pass that edits an API in place to the item-in, item-out shape of the table. The item
  // is taken by value, so the pass works on a copy and the shared map stays as loaded for the next
  // pass.
  const auto inPlace = [](void (*pass)(API&)) {
    return [pass](APIItem item) {
      pass(item.second);
      return item;
    };
  };
  const std::pair<std::string, std::function<APIItem(APIItem)>> passes[] = {
      {"fixCallbackUserData", inPlace(fixCallbackUserData)},
      {"fixClosures", inPlace(fixClosures)},
      {"checkClosureDestructors", inPlace(checkClosureDestructors)},
      {"fixSymbolNaming",
       [](APIItem item) {
         // A rename comes back as a value and is not applied to the key, so it is stored here. The
         // second run then starts from the new name, as idempotence requires.
         if (std::optional<Name> renamed = fixSymbolNaming(item.first, item.second))
           item.first = *renamed;
         return item;
       }},
      {"detectGObject", inPlace(detectGObject)},
      {"guessPropertyNullability", inPlace(guessPropertyNullability)},
      {"dropDuplicatedFields", dropDuplicatedFields},
  };
  for (const auto& [pass, f] : passes) {
    SCOPED_TRACE(pass);
    // Counted anew for each pass, so one busy pass cannot hide another that did nothing.
    long changed = 0;
    for (const auto& item : *apis) {
      const APIItem once = f(item);
      const APIItem twice = f(once);
      const std::string onceText = corvane::show(once.second);
      ASSERT_EQ(once.first, twice.first) << corvane::show(item.first);
      ASSERT_EQ(onceText, corvane::show(twice.second)) << corvane::show(item.first);
      // A pure rename counts as a change too, even when the printed API is the same.
      if (once.first != item.first || onceText != corvane::show(item.second)) ++changed;
    }
    // The passes have work to do on these namespaces (no flags type of
    // theirs repeats a member name), so this is not idempotence of nothing.
    if (pass != "dropDuplicatedFields") {
      EXPECT_GT(changed, 0);
    }
  }

  // dropMovedItems can remove a whole item, so it returns an optional and does not fit the table
  // above. Dropped items have no result to run again and are only counted.
  long dropped = 0;
  for (const auto& [name, api] : *apis) {
    const std::optional<API> once = dropMovedItems(api);
    if (!once) {
      ++dropped;
      continue;
    }
    // An item that survived the first run must survive the second with the same text.
    const std::optional<API> twice = dropMovedItems(*once);
    ASSERT_TRUE(twice) << corvane::show(name);
    ASSERT_EQ(corvane::show(*once), corvane::show(*twice)) << corvane::show(name);
  }
  // Shows that the branch for dropped items was really taken on these namespaces.
  EXPECT_GT(dropped, 0);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
