// The symbol references: every bracketed and older form, what each name
// class takes, and what a text that is not a reference leaves to the
// alternatives after it (in the end, plain text).
#include <gtest/gtest.h>

#include "gtkdoc/GtkDocTestUtil.h"
#include "gtkdoc/References.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::expectDocs;
using test::loopTokens;

// What a broken "[kind@Gtk" reference reads as: the bracket as text, the
// kind word as an identifier, "@Gtk" as a parameter, and `rest` as text.
std::string broken(std::string_view kind, std::string_view ns, std::string_view rest) {
  // With "func", "Gtk" and ".init" this yields [Literal "[func",SymbolRef (ParamRef "Gtk"),Literal
  // ".init"]. It fits only when rest is one stretch of plain text: if rest holds something that is
  // itself read as a reference, such as "::clicked" or "init()", there are more tokens and the
  // case has to spell them out. quoteText gives the pieces the same escapes as the rendered
  // tokens, so a case can pass raw UTF-8 bytes.
  return "[Literal " + quoteText("[" + std::string(kind)) + ",SymbolRef (ParamRef " +
         quoteText(ns) + "),Literal " + quoteText(rest) + "]";
}

// The number of dotted names decides what "[func@" gives: two make a FunctionRef, three make the
// same MethodRef that "[method@" and "[ctor@" give, and four match nothing. The namespace takes
// letters but no digits, so "GdkX11" fails, while the later names also take digits and
// underscores, even at the start, as "2", "3D" and "_" show. An empty name, a space, an absent "]"
// or a capitalised kind word breaks the reference.
TEST(FunctionMethodConstructorRefs, Documents) {
  // Where the namespace is empty or follows a space, "@" starts no ParamRef either, so the whole
  // text stays one Literal instead of the broken() form. In the row with "init()" the bracketed
  // form fails on "(", and "init()" is then read as an old-style function. The string ending in
  // \x9F is split before "e" because a hex escape takes in all hex digits that follow it, and "e"
  // is one.
  expectDocs({
      {"[func@Gtk.init]", R"~([SymbolRef (FunctionRef (AbsoluteName "Gtk" "init"))])~"},
      {"[func@Gtk.Widget.show]",
       R"~([SymbolRef (MethodRef (AbsoluteName "Gtk" "Widget") "show")])~"},
      {"[method@Gtk.Widget.show]",
       R"~([SymbolRef (MethodRef (AbsoluteName "Gtk" "Widget") "show")])~"},
      {"[ctor@Gtk.Button.new_with_label]",
       R"~([SymbolRef (MethodRef (AbsoluteName "Gtk" "Button") "new_with_label")])~"},
      {"[func@Gtk.get_version2]",
       R"~([SymbolRef (FunctionRef (AbsoluteName "Gtk" "get_version2"))])~"},
      {"[func@Gtk.2]", R"~([SymbolRef (FunctionRef (AbsoluteName "Gtk" "2"))])~"},
      {"[method@Gtk.3D._]", R"~([SymbolRef (MethodRef (AbsoluteName "Gtk" "3D") "_")])~"},
      {"[func@Gtk.init]()",
       R"~([SymbolRef (FunctionRef (AbsoluteName "Gtk" "init")),Literal "()"])~"},
      {"[func@Gtk.a][func@Gtk.b]",
       R"~([SymbolRef (FunctionRef (AbsoluteName "Gtk" "a")),SymbolRef (FunctionRef (AbsoluteName "Gtk" "b"))])~"},
      {"Call [method@Gtk.Widget.show].",
       R"~([Literal "Call ",SymbolRef (MethodRef (AbsoluteName "Gtk" "Widget") "show"),Literal "."])~"},
      // Not references.
      {"[method@Gtk.show]", broken("method", "Gtk", ".show]")},
      {"[ctor@Gtk.new]", broken("ctor", "Gtk", ".new]")},
      {"[func@A.B.C.D]", broken("func", "A", ".B.C.D]")},
      {"[method@A.B.C.D]", broken("method", "A", ".B.C.D]")},
      {"[func@GdkX11.get_display]", broken("func", "GdkX11", ".get_display]")},
      {"[func@.init]", R"~([Literal "[func@.init]"])~"},
      {"[func@Gtk.]", broken("func", "Gtk", ".]")},
      {"[method@Gtk..show]", broken("method", "Gtk", "..show]")},
      {"[func@ Gtk.init]", R"~([Literal "[func@ Gtk.init]"])~"},
      {"[func@Gtk. init]", broken("func", "Gtk", ". init]")},
      {"[func@Gtk.init()]",
       R"~([Literal "[func",SymbolRef (ParamRef "Gtk"),Literal ".",SymbolRef (OldFunctionRef "init"),Literal "]"])~"},
      {"[func@Gtk.init", broken("func", "Gtk", ".init")},
      {"[Func@Gtk.init]", broken("Func", "Gtk", ".init]")},
      {"[Method@Gtk.Widget.show]", broken("Method", "Gtk", ".Widget.show]")},
      {"[func@Gtk.gr\xC3\xB6\xC3\x9F"
       "e]",
       broken("func", "Gtk",
              ".gr\xC3\xB6\xC3\x9F"
              "e]")},
      {"[func@", R"~([Literal "[func@"])~"},
  });
}

// The old "#Type::signal" and "::signal" forms take letters, digits, "-" and "_" in the signal
// name. The bracketed form takes letters and "-" but neither "_" nor digits, so "size_allocate"
// and "notify2" break it and come back as a LocalSignalRef. "[id@" takes a C identifier, even one
// with a leading digit, and gives an OldFunctionRef for an upper-case name too.
TEST(SignalAndIdRefs, Documents) {
  // A signal name ends at the first character outside its class, and reading goes on from there:
  // "#GObject::notify::label" gives the signal "notify" and then, from the second "::", the local
  // signal "label". In ":::x" the first two colons are followed by a colon and not a name, so one
  // colon becomes text and the match begins a byte later. Expected strings show non-ASCII
  // characters as decimal code points: bytes C3 B6 are U+00F6, shown as \246.
  expectDocs({
      {"#GtkWidget::size-allocate", R"~([SymbolRef (OldSignalRef "GtkWidget" "size-allocate")])~"},
      {"#GtkWidget::size_allocate2",
       R"~([SymbolRef (OldSignalRef "GtkWidget" "size_allocate2")])~"},
      {"#GtkWidget::clicked.", R"~([SymbolRef (OldSignalRef "GtkWidget" "clicked"),Literal "."])~"},
      {"#GObject::notify::label",
       R"~([SymbolRef (OldSignalRef "GObject" "notify"),SymbolRef (LocalSignalRef "label")])~"},
      {"#GtkWidget::-x_", R"~([SymbolRef (OldSignalRef "GtkWidget" "-x_")])~"},
      {"[signal@Gtk.Widget::size-allocate]",
       R"~([SymbolRef (SignalRef (AbsoluteName "Gtk" "Widget") "size-allocate")])~"},
      {"[signal@Gtk.Widget::-]", R"~([SymbolRef (SignalRef (AbsoluteName "Gtk" "Widget") "-")])~"},
      {"[id@gtk_widget_show]", R"~([SymbolRef (OldFunctionRef "gtk_widget_show")])~"},
      {"[id@GTK_STYLE_CLASS_BUTTON]", R"~([SymbolRef (OldFunctionRef "GTK_STYLE_CLASS_BUTTON")])~"},
      {"[id@2nd_item]", R"~([SymbolRef (OldFunctionRef "2nd_item")])~"},
      {"::clicked", R"~([SymbolRef (LocalSignalRef "clicked")])~"},
      {"::size-allocate", R"~([SymbolRef (LocalSignalRef "size-allocate")])~"},
      {"::-x", R"~([SymbolRef (LocalSignalRef "-x")])~"},
      {"GtkButton::clicked", R"~([Literal "GtkButton",SymbolRef (LocalSignalRef "clicked")])~"},
      {":::x", R"~([Literal ":",SymbolRef (LocalSignalRef "x")])~"},
      {"::gr\xC3\xB6\xC3\x9F"
       "e",
       R"~([SymbolRef (LocalSignalRef "gr"),Literal "\246\223e"])~"},
      // Not references of these forms; what they fall through to.
      {"#GtkWidget:visible", R"~([SymbolRef (OldPropertyRef "GtkWidget" "visible")])~"},
      {"#GtkWidget::", R"~([SymbolRef (CTypeRef "GtkWidget"),Literal "::"])~"},
      {"#GtkWidget:: clicked", R"~([SymbolRef (CTypeRef "GtkWidget"),Literal ":: clicked"])~"},
      {"#Gtk.Widget::clicked",
       R"~([SymbolRef (StructFieldRef "Gtk" "Widget"),SymbolRef (LocalSignalRef "clicked")])~"},
      {"[signal@Gtk.Widget::size_allocate]",
       R"~([Literal "[signal",SymbolRef (ParamRef "Gtk"),Literal ".Widget",SymbolRef (LocalSignalRef "size_allocate"),Literal "]"])~"},
      {"[signal@Gtk.Widget::notify2]",
       R"~([Literal "[signal",SymbolRef (ParamRef "Gtk"),Literal ".Widget",SymbolRef (LocalSignalRef "notify2"),Literal "]"])~"},
      {"[signal@Gtk4.Widget::clicked]",
       R"~([Literal "[signal",SymbolRef (ParamRef "Gtk4"),Literal ".Widget",SymbolRef (LocalSignalRef "clicked"),Literal "]"])~"},
      {"[signal@Gtk.Widget:clicked]", broken("signal", "Gtk", ".Widget:clicked]")},
      {"[signal@Gtk.Widget.clicked]", broken("signal", "Gtk", ".Widget.clicked]")},
      {"[signal@Gtk.Widget::clicked",
       R"~([Literal "[signal",SymbolRef (ParamRef "Gtk"),Literal ".Widget",SymbolRef (LocalSignalRef "clicked")])~"},
      {"[Signal@Gtk.Widget::clicked]",
       R"~([Literal "[Signal",SymbolRef (ParamRef "Gtk"),Literal ".Widget",SymbolRef (LocalSignalRef "clicked"),Literal "]"])~"},
      {"[id@gtk_widget_show()]",
       R"~([Literal "[id",SymbolRef (ParamRef "gtk_widget_show"),Literal "()]"])~"},
      {"[id@]", R"~([Literal "[id@]"])~"},
      {"[id@a-b]", broken("id", "a", "-b]")},
      {":clicked", R"~([Literal ":clicked"])~"},
      {":: clicked", R"~([Literal ":: clicked"])~"},
      {"::\xC3\xA4rger", R"~([Literal "::\228rger"])~"},
      {"::", R"~([Literal "::"])~"},
  });
}

// The separator and what follows the name select the token. ":" gives a property, even with "()"
// behind it, which stays text. "." gives a VMethodRef if "()" follows at once, and those two
// characters are consumed; otherwise it gives a StructFieldRef. Bracketed property names take
// letters and "-", so "can_focus" and "xalign2" fail, while the old form accepts "xalign_2".
TEST(PropertyAndVirtualMethodRefs, Documents) {
  expectDocs({
      {"#GtkWidget:visible", R"~([SymbolRef (OldPropertyRef "GtkWidget" "visible")])~"},
      {"#GtkWidget:margin-start.",
       R"~([SymbolRef (OldPropertyRef "GtkWidget" "margin-start"),Literal "."])~"},
      {"#GtkLabel:xalign_2", R"~([SymbolRef (OldPropertyRef "GtkLabel" "xalign_2")])~"},
      {"#GtkWidget:visible()",
       R"~([SymbolRef (OldPropertyRef "GtkWidget" "visible"),Literal "()"])~"},
      {"#GtkWidget:gr\xC3\xB6\xC3\x9F"
       "e",
       R"~([SymbolRef (OldPropertyRef "GtkWidget" "gr"),Literal "\246\223e"])~"},
      {"#GtkWidgetClass:snapshot()",
       R"~([SymbolRef (OldPropertyRef "GtkWidgetClass" "snapshot"),Literal "()"])~"},
      {"[property@Gtk.Widget:margin-start]",
       R"~([SymbolRef (PropertyRef (AbsoluteName "Gtk" "Widget") "margin-start")])~"},
      {"#GtkWidgetClass.snapshot()", R"~([SymbolRef (VMethodRef "GtkWidgetClass" "snapshot")])~"},
      {"#GtkWidgetClass.size_allocate()",
       R"~([SymbolRef (VMethodRef "GtkWidgetClass" "size_allocate")])~"},
      {"#GtkWidgetClass.snapshot().",
       R"~([SymbolRef (VMethodRef "GtkWidgetClass" "snapshot"),Literal "."])~"},
      {"[vfunc@Gtk.Widget.size_allocate]",
       R"~([SymbolRef (VFuncRef (AbsoluteName "Gtk" "Widget") "size_allocate")])~"},
      {"[vfunc@GObject.Object.dispose]",
       R"~([SymbolRef (VFuncRef (AbsoluteName "GObject" "Object") "dispose")])~"},
      // Not references of these forms; what they fall through to.
      {"#GtkWidget:", R"~([SymbolRef (CTypeRef "GtkWidget"),Literal ":"])~"},
      {"#GtkWidget: visible", R"~([SymbolRef (CTypeRef "GtkWidget"),Literal ": visible"])~"},
      {"[property@Gtk.Widget:can_focus]", broken("property", "Gtk", ".Widget:can_focus]")},
      {"[property@Gtk.Label:xalign2]", broken("property", "Gtk", ".Label:xalign2]")},
      {"[property@Gtk4.Widget:visible]", broken("property", "Gtk4", ".Widget:visible]")},
      {"[property@Gtk.Widget::visible]",
       R"~([Literal "[property",SymbolRef (ParamRef "Gtk"),Literal ".Widget",SymbolRef (LocalSignalRef "visible"),Literal "]"])~"},
      {"[property@Gtk.Widget.visible]", broken("property", "Gtk", ".Widget.visible]")},
      {"[property@Gtk.Widget:visible", broken("property", "Gtk", ".Widget:visible")},
      {"[Property@Gtk.Widget:visible]", broken("Property", "Gtk", ".Widget:visible]")},
      {"#GtkWidgetClass.snapshot", R"~([SymbolRef (StructFieldRef "GtkWidgetClass" "snapshot")])~"},
      {"#GtkWidgetClass.snapshot ()",
       R"~([SymbolRef (StructFieldRef "GtkWidgetClass" "snapshot"),Literal " ()"])~"},
      {"#GtkWidgetClass.snapshot(widget)",
       R"~([SymbolRef (StructFieldRef "GtkWidgetClass" "snapshot"),Literal "(widget)"])~"},
      {"#GtkWidgetClass.get-name()",
       R"~([SymbolRef (StructFieldRef "GtkWidgetClass" "get"),Literal "-",SymbolRef (OldFunctionRef "name")])~"},
      {"[vfunc@Gtk.Widget.snapshot()]",
       R"~([Literal "[vfunc",SymbolRef (ParamRef "Gtk"),Literal ".Widget.",SymbolRef (OldFunctionRef "snapshot"),Literal "]"])~"},
      {"[vfunc@Gtk.snapshot]", broken("vfunc", "Gtk", ".snapshot]")},
      {"[vfunc@Gtk.Widget:snapshot]", broken("vfunc", "Gtk", ".Widget:snapshot]")},
      {"[vfunc@Gtk4.Widget.snapshot]", broken("vfunc", "Gtk4", ".Widget.snapshot]")},
      {"[vfunc@Gtk.Widget.snapshot", broken("vfunc", "Gtk", ".Widget.snapshot")},
  });
}

// The rows vary what comes after "Gtk.Widget": no name, an empty one, or a name followed by "-",
// "." or a space instead of "]". The direct calls then check what a rendered document can't show:
// the input position and the token list after success and after failure.
TEST(VirtualFunctionRefs, ClosingPart) {
  expectDocs({
      {"[vfunc@Gtk.Widget.snapshot]",
       R"~([SymbolRef (VFuncRef (AbsoluteName "Gtk" "Widget") "snapshot")])~"},
      {"[vfunc@Gtk.Widget]", broken("vfunc", "Gtk", ".Widget]")},
      {"[vfunc@Gtk.Widget.]", broken("vfunc", "Gtk", ".Widget.]")},
      {"[vfunc@Gtk.Widget.snap-shot]", broken("vfunc", "Gtk", ".Widget.snap-shot]")},
      {"[vfunc@Gtk.Widget.snapshot.x]", broken("vfunc", "Gtk", ".Widget.snapshot.x]")},
      {"[vfunc@Gtk.Widget.snapshot ]", broken("vfunc", "Gtk", ".Widget.snapshot ]")},
      // The text from "[" on goes to the alternatives after it.
      {"[vfunc@Gtk.Widget.x y](u)",
       R"~([ExternalLink (Link {linkName = "vfunc@Gtk.Widget.x y", linkAddress = "u"})])~"},
  });
  // Handed the namespace and type already read, the closing part either
  // completes the reference or gives back everything from its start.
  const std::string text = "x [vfunc@Gtk.Widget.snapshot] [vfunc@Gtk.Widget]";
  // Both calls share this input and token list. The two "[" are at offsets 2 and 30, which are the
  // start offsets passed as the fourth argument.
  Input in(text);
  std::vector<Token> out;
  in.pos = text.find(".snapshot");
  EXPECT_TRUE(parseVFuncRefTail(in, "Gtk", "Widget", 2, out));
  EXPECT_EQ(in.pos, text.find(" [vfunc@Gtk.Widget]"));
  EXPECT_EQ(show(out), R"~([SymbolRef (VFuncRef (AbsoluteName "Gtk" "Widget") "snapshot")])~");
  // The last byte is the "]" at offset 47, where a "." and a name are required, so this call
  // fails.
  in.pos = text.size() - 1;
  EXPECT_FALSE(parseVFuncRefTail(in, "Gtk", "Widget", 30, out));
  // The position goes back to the start passed in, 30, and not to 47, where the call began.
  EXPECT_EQ(in.pos, 30u);
  // The one token is from the first call; a failed attempt must add nothing, or a later
  // alternative's token would follow a stray one.
  EXPECT_EQ(out.size(), 1u);
}

// A field reference is "#", a name, one dot and another name with nothing between them. The match
// ends after the second name, so in "#GtkTextIter.a.b" the ".b" stays text. If no name follows the
// dot, the C type alone is taken and the dot is left as text.
TEST(StructFieldRefs, Documents) {
  // "#.x" and "# GtkWidget.x" have no name right after "#", so even the C type form fails and the
  // marker joins the surrounding text.
  expectDocs({
      {"#GtkWidget.parent_instance",
       R"~([SymbolRef (StructFieldRef "GtkWidget" "parent_instance")])~"},
      {"#GtkTextIter.a.b", R"~([SymbolRef (StructFieldRef "GtkTextIter" "a"),Literal ".b"])~"},
      {"#GtkWidget.parent-instance",
       R"~([SymbolRef (StructFieldRef "GtkWidget" "parent"),Literal "-instance"])~"},
      {"#GtkWidget.show()", R"~([SymbolRef (VMethodRef "GtkWidget" "show")])~"},
      {"#2D.x", R"~([SymbolRef (StructFieldRef "2D" "x")])~"},
      {"#GtkWidget.gr\xC3\xB6\xC3\x9F"
       "e",
       R"~([SymbolRef (StructFieldRef "GtkWidget" "gr"),Literal "\246\223e"])~"},
      // Not structure fields.
      {"#GtkWidget ", R"~([SymbolRef (CTypeRef "GtkWidget"),Literal " "])~"},
      {"#GtkWidget", R"~([SymbolRef (CTypeRef "GtkWidget")])~"},
      {"#GtkWidget. x", R"~([SymbolRef (CTypeRef "GtkWidget"),Literal ". x"])~"},
      {"a # GtkWidget.x", R"~([Literal "a # GtkWidget.x"])~"},
      {"#.x", R"~([Literal "#.x"])~"},
  });
}

// The kind words class, iface, enum and struct give the same TypeRef, so the token doesn't tell
// them apart; "flags" is not accepted. The type name takes letters, digits and "_", the namespace
// no digits, so "Widget_2" and "2D" pass where "Gtk4" fails. A third dotted part breaks
// "[struct@", although "[enum@" reads one as a member.
TEST(TypeRefs, Documents) {
  expectDocs({
      {"[class@Gtk.Widget]", R"~([SymbolRef (TypeRef (AbsoluteName "Gtk" "Widget"))])~"},
      {"[iface@Gtk.Orientable]", R"~([SymbolRef (TypeRef (AbsoluteName "Gtk" "Orientable"))])~"},
      {"[enum@Gtk.Orientation]", R"~([SymbolRef (TypeRef (AbsoluteName "Gtk" "Orientation"))])~"},
      {"[struct@Gdk.Rectangle]", R"~([SymbolRef (TypeRef (AbsoluteName "Gdk" "Rectangle"))])~"},
      {"[class@Gtk.Widget_2]", R"~([SymbolRef (TypeRef (AbsoluteName "Gtk" "Widget_2"))])~"},
      {"[class@Gtk.2D]", R"~([SymbolRef (TypeRef (AbsoluteName "Gtk" "2D"))])~"},
      {"[class@Gtk.Widget](http://x)",
       R"~([SymbolRef (TypeRef (AbsoluteName "Gtk" "Widget")),Literal "(http://x)"])~"},
      // Not type references.
      {"[class@Gtk]", broken("class", "Gtk", "]")},
      {"[class@Gtk.]", broken("class", "Gtk", ".]")},
      {"[flags@Gtk.StateFlags]", broken("flags", "Gtk", ".StateFlags]")},
      {"[class@ Gtk.Widget]", R"~([Literal "[class@ Gtk.Widget]"])~"},
      {"[class@Gtk .Widget]", broken("class", "Gtk", " .Widget]")},
      {"[class@Gtk.Widget ]", broken("class", "Gtk", ".Widget ]")},
      {"[Class@Gtk.Widget]", broken("Class", "Gtk", ".Widget]")},
      {"[class@Gtk4.Widget]", broken("class", "Gtk4", ".Widget]")},
      {"[class@Gtk.Wid-get]", broken("class", "Gtk", ".Wid-get]")},
      {"[class@Gtk.Wid\xC3\xA9]", broken("class", "Gtk", ".Wid\xC3\xA9]")},
      {"[class@Gtk.Widget", broken("class", "Gtk", ".Widget")},
      {"[struct@Gtk.A.b]", broken("struct", "Gtk", ".A.b]")},
  });
}

// A "#" or "%" needs a name character directly behind it but may stand inside a word, as in
// "a%TRUE" and "foo#bar". Names take ASCII letters, digits and "_", which lets "#123" through as a
// C type and stops "%-1" and "#\xC3\x84". A backslash before the marker makes it plain text and is
// itself dropped.
TEST(CTypeAndConstantRefs, Documents) {
  expectDocs({
      {"#GtkWidget", R"~([SymbolRef (CTypeRef "GtkWidget")])~"},
      {"#GtkWidget's", R"~([SymbolRef (CTypeRef "GtkWidget"),Literal "'s"])~"},
      {"#G_TYPE_INT", R"~([SymbolRef (CTypeRef "G_TYPE_INT")])~"},
      {"#123", R"~([SymbolRef (CTypeRef "123")])~"},
      {"%TRUE, %FALSE or %NULL",
       R"~([SymbolRef (ConstantRef "TRUE"),Literal ", ",SymbolRef (ConstantRef "FALSE"),Literal " or ",SymbolRef (ConstantRef "NULL")])~"},
      {"%G_MAXINT.", R"~([SymbolRef (ConstantRef "G_MAXINT"),Literal "."])~"},
      {"#GtkWidget. ", R"~([SymbolRef (CTypeRef "GtkWidget"),Literal ". "])~"},
      {"a%TRUE", R"~([Literal "a",SymbolRef (ConstantRef "TRUE")])~"},
      {"foo#bar", R"~([Literal "foo",SymbolRef (CTypeRef "bar")])~"},
      // Markers that start no reference.
      {"a #", R"~([Literal "a #"])~"},
      {"a %", R"~([Literal "a %"])~"},
      {"# x", R"~([Literal "# x"])~"},
      {"%-1", R"~([Literal "%-1"])~"},
      {"100% of", R"~([Literal "100% of"])~"},
      {"#\xC3\x84", R"~([Literal "#\196"])~"},
      {"%\xC3\x84", R"~([Literal "%\196"])~"},
      {"\\#GtkWidget and \\%TRUE", R"~([Literal "#GtkWidget and %TRUE"])~"},
  });
}

// The member name is lowercased, while namespace and type keep their case: "MODE_2D" becomes
// "mode_2d" under "TransformCategory". With just two names the same prefix gives a TypeRef; with
// four, or with an empty member, the reference is broken.
TEST(EnumMemberRefs, Documents) {
  const std::string horizontal =
      R"~([SymbolRef (EnumMemberRef (AbsoluteName "Gtk" "Orientation") "horizontal")])~";
  // The space in "x y" breaks the reference in both of the last rows, but the second still becomes
  // a link because "(u)" follows the "]".
  expectDocs({
      {"[enum@Gtk.Orientation.HORIZONTAL]", horizontal},
      {"[enum@Gtk.Orientation.horizontal]", horizontal},
      {"[enum@Gtk.Orientation.HoRiZoNtAl]", horizontal},
      {"[enum@Gdk.ScrollDirection.SMOOTH_SCROLL]",
       R"~([SymbolRef (EnumMemberRef (AbsoluteName "Gdk" "ScrollDirection") "smooth_scroll")])~"},
      {"[enum@Gsk.TransformCategory.MODE_2D]",
       R"~([SymbolRef (EnumMemberRef (AbsoluteName "Gsk" "TransformCategory") "mode_2d")])~"},
      {"[enum@Gsk.TransformCategory.3D]",
       R"~([SymbolRef (EnumMemberRef (AbsoluteName "Gsk" "TransformCategory") "3d")])~"},
      {"[enum@Gtk.Orientation]", R"~([SymbolRef (TypeRef (AbsoluteName "Gtk" "Orientation"))])~"},
      // Not member references.
      {"[enum@Gtk.Orientation.]", broken("enum", "Gtk", ".Orientation.]")},
      {"[enum@.Orientation.x]", R"~([Literal "[enum@.Orientation.x]"])~"},
      {"[enum@ Gtk.Orientation.x]", R"~([Literal "[enum@ Gtk.Orientation.x]"])~"},
      {"[Enum@Gtk.Orientation.x]", broken("Enum", "Gtk", ".Orientation.x]")},
      {"[enum@Gtk4.Orientation.x]", broken("enum", "Gtk4", ".Orientation.x]")},
      {"[enum@Gtk.Orientation.x.y]", broken("enum", "Gtk", ".Orientation.x.y]")},
      {"[enum@Gtk.Orientation.foo-bar]", broken("enum", "Gtk", ".Orientation.foo-bar]")},
      {"[enum@Gtk.Orientation.x ]", broken("enum", "Gtk", ".Orientation.x ]")},
      {"[enum@Gtk.Orientation.x", broken("enum", "Gtk", ".Orientation.x")},
      {"[enum@Gtk.Orientation.x y]", broken("enum", "Gtk", ".Orientation.x y]")},
      {"[enum@Gtk.Orientation.x y](u)",
       R"~([ExternalLink (Link {linkName = "enum@Gtk.Orientation.x y", linkAddress = "u"})])~"},
  });
}

// List items and header titles are parsed as documents of their own, so references in them become
// SymbolRef tokens inside the nested GtkDoc. Backtick spans, "|[ ]|" blocks and comments keep
// their content as raw text, markers included.
TEST(References, InsideNestedDocumentsButNotInsideCode) {
  expectDocs({
      {"- [class@Gtk.Widget]\n- #GtkWidget::destroy",
       R"~([UnnumberedList [GtkDoc [SymbolRef (TypeRef (AbsoluteName "Gtk" "Widget"))],GtkDoc [SymbolRef (OldSignalRef "GtkWidget" "destroy")]]])~"},
      {"1. %TRUE", R"~([NumberedList [("1",GtkDoc [SymbolRef (ConstantRef "TRUE")])]])~"},
      {"# See [enum@Gtk.Orientation.HORIZONTAL]\n",
       R"~([SectionHeader 1 (GtkDoc [Literal "See ",SymbolRef (EnumMemberRef (AbsoluteName "Gtk" "Orientation") "horizontal")])])~"},
      {"`#GtkWidget`|[%TRUE]|<!-- ::x -->",
       R"~([Verbatim "#GtkWidget",CodeBlock Nothing "%TRUE",Comment " ::x "])~"},
  });
}

// The order of the chain where two alternatives could read the same text;
// the loop's steps before the driver merges them.
TEST(TokenChain, OrderOfTrial) {
  struct Case {
    std::string input;
    // Every list opens with Literal "\152", the character U+0098 that stands before the text; the
    // rendered documents in the other tests don't show it.
    std::string steps;
  };
  const Case cases[] = {
      // The C identifier first: a reference is recognised after it.
      {"GtkWidget::show",
       R"~([Literal "\152",Literal "GtkWidget",SymbolRef (LocalSignalRef "show")])~"},
      {"foo#bar", R"~([Literal "\152",Literal "foo",SymbolRef (CTypeRef "bar")])~"},
      // "#" forms: signal, property, virtual method, field, C type.
      {"#GtkWidget::show", R"~([Literal "\152",SymbolRef (OldSignalRef "GtkWidget" "show")])~"},
      {"#A:b", R"~([Literal "\152",SymbolRef (OldPropertyRef "A" "b")])~"},
      {"#A.b()", R"~([Literal "\152",SymbolRef (VMethodRef "A" "b")])~"},
      {"#A.b(", R"~([Literal "\152",SymbolRef (StructFieldRef "A" "b"),Literal "("])~"},
      {"#A.", R"~([Literal "\152",SymbolRef (CTypeRef "A"),Literal "."])~"},
      // "[func@" as a function, then as a method; "[enum@" as a type, then
      // as a member.
      {"[func@A.b]", R"~([Literal "\152",SymbolRef (FunctionRef (AbsoluteName "A" "b"))])~"},
      {"[func@A.B.c]", R"~([Literal "\152",SymbolRef (MethodRef (AbsoluteName "A" "B") "c")])~"},
      {"[enum@A.B]", R"~([Literal "\152",SymbolRef (TypeRef (AbsoluteName "A" "B"))])~"},
      {"[enum@A.B.C]",
       R"~([Literal "\152",SymbolRef (EnumMemberRef (AbsoluteName "A" "B") "c")])~"},
      // References before links, escapes before plain text.
      {"[class@A.B](c)",
       R"~([Literal "\152",SymbolRef (TypeRef (AbsoluteName "A" "B")),Literal "(",Literal "c",Literal ")"])~"},
      {"\\%a", R"~([Literal "\152",Literal "%",Literal "a"])~"},
      // A broken reference is read one construct at a time.
      {"[func@Gtk.init",
       R"~([Literal "\152",Literal "[",Literal "func",SymbolRef (ParamRef "Gtk"),Literal ".",Literal "init"])~"},
  };
  for (const auto& c : cases) EXPECT_EQ(loopTokens(c.input), c.steps) << quoteText(c.input);
}

// Each slot that lists lead bytes has its parser run at every offset of one sample text, and
// wherever it succeeds, the byte there must be in its list. The sample opens with C2 98, the UTF-8
// form of U+0098.
TEST(TokenChain, AlternativesStartOnlyWithTheirLeadBytes) {
  // The loop tries at a position only the alternatives whose lead bytes
  // include the byte there; an alternative that could succeed elsewhere
  // would be skipped wrongly.
  const std::string text =
      "\xC2\x98x() [func@A.b] [func@A.B.c] [method@A.B.c] [ctor@A.B.c] #A::s [signal@A.B::s] "
      "[id@x] ::s #A:p [property@A.B:p] #A.m() [vfunc@A.B.m] #A.f [class@A.B] [iface@A.B] "
      "[enum@A.B] [struct@A.B] #A %C [enum@A.B.C] @p \\# |[c]| ```\nx\n``` `v` [a](b) ![a](b)"
      "\n# H\n\n- i\n\n1. n\n<!-- c -->";
  for (std::size_t s = 0; s < kTokenSlotCount; ++s) {
    const TokenChainEntry& entry = tokenChainEntry(static_cast<TokenSlot>(s));
    // The pointer is called below, so a null one has to end the test here.
    ASSERT_NE(entry.parse, nullptr) << s;
    if (entry.leadBytes.empty()) continue;
    // Counts matches so that a slot whose parser never succeeds can't pass by checking nothing.
    int successes = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
      // A new input and token list for each offset keep the position and tokens of an earlier
      // attempt out of this one.
      Input in(text);
      in.pos = at;
      std::vector<Token> out;
      if (!entry.parse(in, out)) continue;
      ++successes;
      // The check goes one way: failing on a listed byte merely costs a vain attempt, but
      // succeeding on an unlisted one means a construct the loop would not try.
      EXPECT_NE(entry.leadBytes.find(text[at]), std::string_view::npos)
          << "slot " << s << " at " << at;
    }
    // A new alternative with lead bytes needs an example in the sample text, or this fails for its
    // slot.
    EXPECT_GT(successes, 0) << "slot " << s;
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
