// The facts of the table of C facts (load/CFacts.h) about the functions of GTK
// 3 and GDK (gtk+3.0), each with its reason. Its rows may come in any order,
// but those of one symbol in argument order: the table sorts them by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"
#include "load/cfacts/Reasons.h"

namespace corvane::cfacts {

using K = CFactKind;

// GTK keeps an accelerator path as a quark, a copy of its own
// (gtk/gtkaccelmap.c, gtk/gtkaccelgroup.c).
inline constexpr std::string_view kQuarkOfPath = "C keeps a quark of the path, a copy";

// The key controller keeps the event it handles for its signals' handlers
// to forward, and clears it before it returns
// (gtk/gtkeventcontrollerkey.c:117, 149); every entry point that hands an
// event to the widgets' controllers reaches it this way.
inline constexpr std::string_view kKeyEventCleared =
    "C keeps it only until the call returns (gtk/gtkeventcontrollerkey.c:149)";

// GTK draws a layout with one renderer for the program, which it gives the
// cairo context just before it draws (gtk/gtkpango.c:228-229): the pointer
// stays behind, but it is read only while that drawing runs, and every
// drawing sets it again first.
inline constexpr std::string_view kFillLayoutContext =
    "C keeps it only until the call returns (gtk/gtkpango.c:228)";

// The builder's parser reads the text through a markup parse context and
// keeps the file's name in its state for its messages; both are freed
// before it returns (gtk/gtkbuilderparser.c:1235, 1262, 1303-1304). What it
// keeps of the text, GMarkup copied first.
inline constexpr std::string_view kBuilderText =
    "C keeps it only until the call returns (gtk/gtkbuilderparser.c:1303)";
inline constexpr std::string_view kBuilderFileName =
    "C keeps it only until the call returns (gtk/gtkbuilderparser.c:1304)";

// The settings queue a copy of the origin (gtk/gtksettings.c:2476) and of
// the value, a string value's copy being g_strdup's (gtksettings.c:2478;
// gobject/gvaluetypes.c:276: the value was set static, not interned).
inline constexpr std::string_view kSettingsOrigin = "C copies it (gtk/gtksettings.c:2476)";

// A drag's source information takes its own reference to the target list
// (gtk/gtkdnd.c:1850-1851), dropped when the drag ends (gtkdnd.c:2814).
inline constexpr std::string_view kDragTargets = "C takes its own reference (gtk/gtkdnd.c:1851)";

// What GTK and GDK give back without its ownership. An entry added to a
// copy of a binding set would never fire: C fires the set it keeps.
inline constexpr std::string_view kBindingSet =
    "C gives back the binding set of its global list, and fires an entry only for the set it "
    "was added to, by address (gtk/gtkbindings.c:703, 774)";
inline constexpr std::string_view kAccelKey =
    "three numbers of an entry of the group's array, which moves as the group grows "
    "(gtk/gtkaccelgroup.c:401, 497): the copy is the value";
inline constexpr std::string_view kAtom =
    "an atom is the index of a name GDK interns for good, held in the pointer itself "
    "(gdk/gdkproperty.c:163)";
inline constexpr std::string_view kXlib =
    "C gives back X's own structure, which the display keeps (gdk/x11/gdkdisplay-x11.c:2224)";

inline constexpr std::array kGtkFacts{
    // Objects GTK points at without a reference until a later call takes
    // them back, which the wrapper keeps alive with their holder, which
    // they do not hold: a label in the widget's list of mnemonic labels
    // (gtk/gtkwidget.c:15206), a target in the window's table of mnemonics
    // (gtk/gtkmnemonichash.c:79).
    CFact{"gtk_widget_add_mnemonic_label", "label", K::KeptWhileHolderLives, "widget", ""},
    CFact{"gtk_window_add_mnemonic", "target", K::KeptWhileHolderLives, "window", ""},
    // The accessible points at its widget without a reference until it is
    // given another (gtk/gtkaccessible.c:194, 88): kept in the accessible
    // until then; the widget's own accessible is let go in the widget's
    // dispose (gtk/gtkwidget.c:12335).
    CFact{"gtk_accessible_set_widget", "widget", K::KeptUntilSetAgain, "accessible", ""},
    // A menu points at what a popup was given, without a reference, until
    // the next popup gives it another (gtk/gtkmenu.c:2248, 2334, 1853,
    // 1978), and reads it after it pops down (a torn-off menu positions its
    // submenus, 5221): kept in the menu until then. A popup whose grab
    // fails (1924) keeps the item the last one gave, as it does for a
    // caller in C, who is told the popup is given another.
    CFact{"gtk_menu_popup_at_rect", "rect_window", K::KeptUntilSetAgain, "menu", ""},
    CFact{"gtk_menu_popup_at_widget", "widget", K::KeptUntilSetAgain, "menu", ""},
    CFact{"gtk_menu_popup_for_device", "parent_menu_shell", K::KeptUntilSetAgain, "menu", ""},
    CFact{"gtk_menu_popup_for_device", "parent_menu_item", K::KeptUntilSetAgain, "menu", ""},
    // A device grab points at the widget without a reference until it is
    // removed for that device (gtk/gtkwindowgroup.c:288, 296), an entry
    // for each call that adds one; neither the widget's destroy nor its
    // finalizer removes it (gtk/gtkwidget.c:12349 removes the plain grab
    // alone): kept by itself once for each call, until as many removals.
    CFact{"gtk_device_grab_add", "widget", K::KeptWhileHolderLives, "widget", ""},
    // A custom tag's parser points at the buildable, the builder and the
    // child without references from the tag's start, when the call returns
    // TRUE, until it ends (gtk/gtkcelllayout.c:909-911, freed at 952) or,
    // of the buildable, until it is finished (gtk/gtklevelbar.c:833, read
    // at 855; gtk/gtksizegroup.c:673): each kept by itself once for each
    // such start, until as many of those calls. A buildable may have
    // several tags in flight.
    CFact{"gtk_buildable_custom_tag_start", "buildable", K::KeptWhenTrue, "buildable", ""},
    CFact{"gtk_buildable_custom_tag_start", "builder", K::KeptWhenTrue, "builder", ""},
    CFact{"gtk_buildable_custom_tag_start", "child", K::KeptWhenTrue, "child", ""},
    CFact{"gtk_buildable_custom_tag_end", "builder", K::LetsGoOfOneKept,
          "gtk_buildable_custom_tag_start builder", ""},
    CFact{"gtk_buildable_custom_tag_end", "child", K::LetsGoOfOneKept,
          "gtk_buildable_custom_tag_start child", ""},
    CFact{"gtk_buildable_custom_finished", "buildable", K::LetsGoOfOneKept,
          "gtk_buildable_custom_tag_start buildable", ""},
    CFact{"gtk_device_grab_remove", "widget", K::LetsGoOfOneKept, "gtk_device_grab_add widget", ""},
    // The input method's items added to the menu shell, whose handlers
    // point at the context and are never disconnected
    // (gtk/gtkimmulticontext.c:620, 703): the context lives as long as the
    // menu shell. The menu of a recent action, whose handlers point at the
    // action (gtk/deprecated/gtkrecentaction.c:417): the action lives as
    // long as the menu.
    CFact{"gtk_im_multicontext_append_menuitems", "context", K::KeptWhileHolderLives, "menushell",
          ""},
    CFact{"gtk_action_create_menu", "action", K::KeptWhileHolderLives, "", ""},
    // The handlers it connects on the device manager point at the window
    // and are never disconnected (gdk/gdkwindow.c:8946, 8850): GDK keeps
    // the window for good.
    CFact{"gdk_window_set_source_events", "window", K::KeptForGood, "", ""},
    // A request of the clipboard that fails calls back with NULL, as the
    // docs of gtk_clipboard_request_image and gtk_clipboard_request_uris
    // say: the image GTK could not read in any format
    // (gtk/gtkclipboard.c:1192, 1224), the URIs of data that holds none
    // (gtkclipboard.c:1278-1279; gtk/gtkselection.c:1982-2005).
    CFact{"GtkClipboardImageReceivedFunc", "pixbuf", K::PassesNull, "",
          "C passes NULL when the request failed (gtk/gtkclipboard.c:1224)"},
    CFact{"GtkClipboardURIReceivedFunc", "uris", K::PassesNull, "",
          "C passes NULL when the request failed (gtk/gtkclipboard.c:1279)"},
    // A column dragged to either end of the view has no column beside it on
    // that side (gtk/gtktreeview.c:5810, 5919, 10012).
    CFact{"GtkTreeViewColumnDropFunc", "prev_column", K::PassesNull, "",
          "C passes NULL for a drop at the start of the view (gtk/gtktreeview.c:5919)"},
    CFact{"GtkTreeViewColumnDropFunc", "next_column", K::PassesNull, "",
          "C passes NULL for a drop at the end of the view (gtk/gtktreeview.c:5810)"},
    // GDK keeps the name as the atom's own for the life of the program
    // (gdk/gdkproperty.c:175-177, intern_atom_internal without allocate),
    // the first time it sees the text, and finds the atom by the text
    // after that (gdkproperty.c:171): GLib's interned copy is kept once per
    // text as well.
    CFact{"gdk_atom_intern_static_string", "atom_name", K::Interned, "", ""},
    CFact{"gdk_atom_intern_static_string", "", K::ResultKept, "", kAtom},
    // The accelerator paths are kept as quarks, copies (gtk/gtkaccelmap.c,
    // gtk/gtkaccelgroup.c); the docs' "static string" only advises
    // interning one first.
    CFact{"gtk_accel_group_connect_by_path", "accel_path", K::Copied, "", kQuarkOfPath},
    CFact{"gtk_accel_map_add_entry", "accel_path", K::Copied, "", kQuarkOfPath},
    CFact{"gtk_accel_map_change_entry", "accel_path", K::Copied, "", kQuarkOfPath},
    CFact{"gtk_action_set_accel_path", "accel_path", K::Copied, "", kQuarkOfPath},
    // An entry keeps the binding set it belongs to in the table of every
    // entry of the program, and the set keeps the entry at the head of its
    // own list (gtk/gtkbindings.c:316-328, binding_entry_new, reached at
    // gtkbindings.c:855, 978, 1312); GTK never frees a set, its own (those
    // gtk_binding_set_find gives back) or another: a set at an address
    // already kept is that one.
    CFact{"gtk_binding_entry_add_signal_from_string", "binding_set", K::KeptForGoodOnce, "", ""},
    CFact{"gtk_binding_entry_add_signall", "binding_set", K::KeptForGoodOnce, "", ""},
    CFact{"gtk_binding_entry_skip", "binding_set", K::KeptForGoodOnce, "", ""},
    // GTK takes a reference to each icon and keeps a copy of the list, not
    // the list it is given, which it never frees (gtk/gtkwindow.c:5005-5010).
    CFact{"gtk_window_set_default_icon_list", "list", K::ContainerCopied, "", ""},
    // The parser's scanner, one for the function, reads the description
    // only within the call, and the next call gives it its own text before
    // it reads (gtk/gtkbindings.c:1410); the names and strings it parses it
    // copies (gtkbindings.c:1133, 1199, 1212).
    CFact{"gtk_binding_entry_add_signal_from_string", "signal_desc", K::Copied, "",
          "C keeps it only until the call returns (gtk/gtkbindings.c:1410)"},
    // The builder keeps the symbol in its table of callbacks, and connects
    // it to every signal a definition names it for (gtk/gtkbuilder.c:2517).
    // It cannot go with the builder: the handlers are connected by the bare
    // pointer, with no notifier, to the objects built (gtkbuilder.c:1618,
    // 1636-1638), which outlive the builder.
    CFact{"gtk_builder_add_callback_symbol", "callback_symbol", K::KeptForGood, "", ""},
    CFact{"gtk_builder_add_from_file", "filename", K::Copied, "", kBuilderFileName},
    CFact{"gtk_builder_add_from_string", "buffer", K::Copied, "", kBuilderText},
    CFact{"gtk_builder_add_objects_from_file", "filename", K::Copied, "", kBuilderFileName},
    CFact{"gtk_builder_add_objects_from_string", "buffer", K::Copied, "", kBuilderText},
    CFact{"gtk_builder_extend_with_template", "buffer", K::Copied, "", kBuilderText},
    CFact{"gtk_builder_new_from_file", "filename", K::Copied, "", kBuilderFileName},
    CFact{"gtk_builder_new_from_string", "string", K::Copied, "", kBuilderText},
    CFact{"gtk_cell_renderer_render", "cr", K::Copied, "", kFillLayoutContext},
    // Every request keeps the callback until its reply, in a record freed
    // right after the one call (gtk/gtkclipboard.c:957-962, the selection's
    // reply or its failure; the typed requests' own replies call the
    // caller's once, at the end of their chain of retries, 1068, 1130, 1224,
    // 1279, 1332; the targets, when cached, are given at once, 1368). A
    // conversion GTK refuses to start (gtk/gtkselection.c:1146) never
    // replies: the callback then stays, a leak.
    CFact{"gtk_clipboard_request_contents", "callback", K::CalledOnce, "",
          "C calls it once (gtk/gtkclipboard.c:960)"},
    CFact{"gtk_clipboard_request_image", "callback", K::CalledOnce, "",
          "C calls it once (gtk/gtkclipboard.c:1224)"},
    CFact{"gtk_clipboard_request_rich_text", "callback", K::CalledOnce, "",
          "C calls it once (gtk/gtkclipboard.c:1130)"},
    CFact{"gtk_clipboard_request_targets", "callback", K::CalledOnce, "",
          "C calls it once (gtk/gtkclipboard.c:1332, or 1368 before it returns)"},
    CFact{"gtk_clipboard_request_text", "callback", K::CalledOnce, "",
          "C calls it once (gtk/gtkclipboard.c:1068)"},
    CFact{"gtk_clipboard_request_uris", "callback", K::CalledOnce, "",
          "C calls it once (gtk/gtkclipboard.c:1279)"},
    CFact{"gtk_container_propagate_draw", "cr", K::Copied, "", kFillLayoutContext},
    CFact{"gtk_drag_begin", "targets", K::Copied, "", kDragTargets},
    CFact{"gtk_drag_begin", "event", K::Copied, "", kOwnReference},
    CFact{"gtk_drag_begin_with_coordinates", "targets", K::Copied, "", kDragTargets},
    CFact{"gtk_drag_begin_with_coordinates", "event", K::Copied, "", kOwnReference},
    // The icon keeps its own reference to the list (gtk/gtkentry.c:9138-9142).
    CFact{"gtk_entry_set_icon_drag_source", "target_list", K::Copied, "",
          "C takes its own reference (gtk/gtkentry.c:9142)"},
    CFact{"gtk_event_controller_handle_event", "event", K::Copied, "", kKeyEventCleared},
    // The table of built-in icons keys a new name by a copy; a name it
    // already has keeps its first key (gtk/gtkicontheme.c:5366-5380).
    CFact{"gtk_icon_theme_add_builtin_icon", "icon_name", K::Copied, "",
          "C copies it (gtk/gtkicontheme.c:5367)"},
    // GTK pushes the event on its stack of current events and pops it at the
    // end, on every path (gtk/gtkmain.c:1748, 1961-1964).
    CFact{"gtk_main_do_event", "event", K::Copied, "",
          "C keeps it only until the call returns (gtk/gtkmain.c:1963)"},
    // The detacher is kept with the attachment and called when the menu is
    // detached, by gtk_menu_detach or the menu's destruction, which forgets
    // the attachment before it calls it (gtk/gtkmenu.c:1423, 1631, 1647-1648).
    // A menu already attached keeps the first detacher, and never calls this
    // one: a leak.
    CFact{"gtk_menu_attach_to_widget", "detacher", K::CalledOnce, "",
          "C calls it once (gtk/gtkmenu.c:1648)"},
    CFact{"gtk_menu_item_set_accel_path", "accel_path", K::Copied, "", kQuarkOfPath},
    // The menu keeps the position function until it is popped up again or
    // destroyed, and calls it every time it places itself
    // (gtk/gtkmenu.c:1979, 4989, from 1489, 1992, 2853, 3052); this entry
    // point gives it no notifier (gtkmenu.c:2150-2156).
    CFact{"gtk_menu_popup", "func", K::Refused, "",
          "C keeps the position function and calls it every time the menu is placed, with no "
          "notifier to release it; menuPopupForDevice takes one, menuPopupAtWidget and "
          "menuPopupAtPointer take no function"},
    CFact{"gtk_menu_set_accel_path", "accel_path", K::Copied, "", kQuarkOfPath},
    // The controller keeps a copy of the entry, strings and all
    // (gtk/gtkpadcontroller.c:110-113, 454).
    CFact{"gtk_pad_controller_set_action", "label", K::Copied, "",
          "C copies it (gtk/gtkpadcontroller.c:112)"},
    CFact{"gtk_pad_controller_set_action", "action_name", K::Copied, "",
          "C copies it (gtk/gtkpadcontroller.c:113)"},
    CFact{"gtk_paint_layout", "cr", K::Copied, "", kFillLayoutContext},
    // The page setup dialog's response handler calls done_cb after it
    // destroys the dialog (which drops the handler) and then frees the
    // record holding it (gtk/gtkprintoperation-unix.c:931-940, 1037-1042).
    CFact{"gtk_print_run_page_setup_dialog_async", "done_cb", K::CalledOnce, "",
          "C calls it once (gtk/gtkprintoperation-unix.c:937)"},
    CFact{"gtk_propagate_event", "event", K::Copied, "", kKeyEventCleared},
    // GTK makes the nodes of the group the new member's own group
    // ("priv->group = g_slist_prepend (group, radio_button)",
    // gtk/gtkradiobutton.c:334; gtk/gtkradiomenuitem.c:209;
    // gtk/deprecated/gtkradioaction.c:464), and every member of the group keeps
    // that list (gtkradiobutton.c:336-343); the constructors and the tool
    // button pass the group on to those (gtkradiobutton.c:443-499,
    // gtkradiomenuitem.c:120, gtk/gtkradiotoolbutton.c:147-282). A list made
    // for the call would leave the members' old list, nodes and all, behind:
    // C is given the group's own, as a C caller gets it from a member. (The
    // menu item's constructors with a label only read the group's first
    // member, gtkradiomenuitem.c:263-300; a tool button's group is a list of
    // the radio buttons inside the tool buttons, gtkradiotoolbutton.c:264.)
    CFact{"gtk_radio_action_set_group", "group", K::GroupOfMember, "gtk_radio_action_get_group",
          ""},
    CFact{"gtk_radio_button_new", "group", K::GroupOfMember, "gtk_radio_button_get_group", ""},
    CFact{"gtk_radio_button_new_with_label", "group", K::GroupOfMember,
          "gtk_radio_button_get_group", ""},
    CFact{"gtk_radio_button_new_with_mnemonic", "group", K::GroupOfMember,
          "gtk_radio_button_get_group", ""},
    CFact{"gtk_radio_button_set_group", "group", K::GroupOfMember, "gtk_radio_button_get_group",
          ""},
    CFact{"gtk_radio_menu_item_new", "group", K::GroupOfMember, "gtk_radio_menu_item_get_group",
          ""},
    CFact{"gtk_radio_menu_item_set_group", "group", K::GroupOfMember,
          "gtk_radio_menu_item_get_group", ""},
    CFact{"gtk_radio_tool_button_new", "group", K::GroupOfMember, "gtk_radio_button_get_group", ""},
    CFact{"gtk_radio_tool_button_new_from_stock", "group", K::GroupOfMember,
          "gtk_radio_button_get_group", ""},
    CFact{"gtk_radio_tool_button_set_group", "group", K::GroupOfMember,
          "gtk_radio_button_get_group", ""},
    CFact{"gtk_render_layout", "cr", K::Copied, "", kFillLayoutContext},
    // g_object_new gives the property the caller's array without a copy
    // (gobject/gobject.c:2553, G_VALUE_NOCOPY_CONTENTS), and the button
    // keeps a copy of it (gtk/gtkscalebutton.c:417, 609).
    CFact{"gtk_scale_button_new", "icons", K::Copied, "", "C copies it (gtk/gtkscalebutton.c:609)"},
    CFact{"gtk_search_bar_handle_event", "event", K::Copied, "", kKeyEventCleared},
    CFact{"gtk_search_entry_handle_event", "event", K::Copied, "", kKeyEventCleared},
    // The parser is kept as data of the property's specification, for the
    // life of the settings class (gtk/gtksettings.c:2336-2337).
    CFact{"gtk_settings_install_property_parser", "parser", K::KeptForGood, "", ""},
    CFact{"gtk_settings_set_double_property", "origin", K::Copied, "", kSettingsOrigin},
    CFact{"gtk_settings_set_long_property", "origin", K::Copied, "", kSettingsOrigin},
    CFact{"gtk_settings_set_string_property", "v_string", K::Copied, "",
          "C copies it (gtk/gtksettings.c:2478)"},
    CFact{"gtk_settings_set_string_property", "origin", K::Copied, "", kSettingsOrigin},
    // The stock items are kept as given (gtk/deprecated/gtkstock.c).
    CFact{"gtk_stock_add_static", "items", K::Refused, "",
          "C keeps the items until the program exits, without a copy; stockAdd copies them"},
    // The class keeps the symbol for its life in the list of its template's
    // callbacks (gtk/gtkwidget.c:17175-17176).
    CFact{"gtk_widget_class_bind_template_callback_full", "callback_symbol", K::KeptForGood, "",
          ""},
    CFact{"gtk_widget_draw", "cr", K::Copied, "", kFillLayoutContext},
    CFact{"gtk_widget_event", "event", K::Copied, "", kKeyEventCleared},
    CFact{"gtk_widget_send_focus_change", "event", K::Copied, "", kKeyEventCleared},
    CFact{"gtk_widget_set_accel_path", "accel_path", K::Copied, "", kQuarkOfPath},
    CFact{"gtk_window_propagate_key_event", "event", K::Copied, "", kKeyEventCleared},
    // The boxed type of text attributes copies by taking a reference
    // (gtk/gtktextattributes.c:104): the copy of a zeroed block is that
    // block.
    CFact{"GtkTextAttributes", "", K::NoZeroedCopy, "",
          "its copy (gtk_text_attributes_ref) gives back the block it is given, which is freed "
          "after the "
          "copy"},
    // The other boxed types of GTK and GDK that copy by taking a reference,
    // or by giving back the same handle (gdk/gdkevents.c:2399, 2408;
    // gdk/gdkframetimings.c:37; gtk/gtkcsssection.c:38;
    // gtk/deprecated/gtkgradient.c:52; gtk/deprecated/gtkiconfactory.c:1096;
    // gtk/gtkrecentmanager.c:1502; gtk/deprecated/gtksymboliccolor.c:54;
    // gtk/gtkselection.c:3443; gtk/gtkwidgetpath.c:86).
    CFact{"GdkEventSequence", "", K::NoZeroedCopy, "",
          "its copy (gdk_event_sequence_copy) gives back the block it is given, which is freed "
          "after the "
          "copy"},
    CFact{"GdkFrameTimings", "", K::NoZeroedCopy, "",
          "its copy (gdk_frame_timings_ref) gives back the block it is given, which is freed after "
          "the "
          "copy"},
    CFact{
        "GtkCssSection", "", K::NoZeroedCopy, "",
        "its copy (gtk_css_section_ref) gives back the block it is given, which is freed after the "
        "copy"},
    CFact{"GtkGradient", "", K::NoZeroedCopy, "",
          "its copy (gtk_gradient_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{"GtkIconSet", "", K::NoZeroedCopy, "",
          "its copy (gtk_icon_set_ref) gives back the block it is given, which is freed after the "
          "copy"},
    CFact{
        "GtkRecentInfo", "", K::NoZeroedCopy, "",
        "its copy (gtk_recent_info_ref) gives back the block it is given, which is freed after the "
        "copy"},
    CFact{"GtkSymbolicColor", "", K::NoZeroedCopy, "",
          "its copy (gtk_symbolic_color_ref) gives back the block it is given, which is freed "
          "after the "
          "copy"},
    CFact{
        "GtkTargetList", "", K::NoZeroedCopy, "",
        "its copy (gtk_target_list_ref) gives back the block it is given, which is freed after the "
        "copy"},
    CFact{
        "GtkWidgetPath", "", K::NoZeroedCopy, "",
        "its copy (gtk_widget_path_ref) gives back the block it is given, which is freed after the "
        "copy"},
    // Structures of no boxed type given back without their ownership: C's
    // own memory, which the wrapper never copies, or a plain value. One that
    // belongs to an argument, whose release may free it, names that argument
    // as its holder.
    CFact{"gdk_atom_intern", "", K::ResultKept, "", kAtom},
    CFact{"gdk_drag_get_selection", "", K::ResultKept, "", kAtom},
    CFact{"gdk_x11_xatom_to_atom", "", K::ResultKept, "", kAtom},
    CFact{"gdk_x11_xatom_to_atom_for_display", "", K::ResultKept, "", kAtom},
    CFact{"gdk_x11_cursor_get_xdisplay", "", K::ResultKept, "", kXlib},
    // X's own display is closed when the display is finalized
    // (gdk/x11/gdkdisplay-x11.c:2111); a screen, cursor or visual holds no
    // reference to its display.
    CFact{"gdk_x11_display_get_xdisplay", "", K::ResultKept, "display", kXlib},
    CFact{"gdk_x11_get_default_xdisplay", "", K::ResultKept, "", kXlib},
    CFact{"gdk_x11_screen_get_xscreen", "", K::ResultKept, "", kXlib},
    CFact{"gdk_x11_visual_get_xvisual", "", K::ResultKept, "", kXlib},
    CFact{"gtk_accel_group_find", "", K::ResultPlain, "", kAccelKey},
    CFact{"gtk_binding_set_find", "", K::ResultKept, "", kBindingSet},
    CFact{"gtk_clipboard_get_selection", "", K::ResultKept, "", kAtom},
    CFact{"gtk_drag_dest_find_target", "", K::ResultKept, "", kAtom},
    CFact{"gtk_selection_data_get_data_type", "", K::ResultKept, "", kAtom},
    CFact{"gtk_selection_data_get_selection", "", K::ResultKept, "", kAtom},
    CFact{"gtk_selection_data_get_target", "", K::ResultKept, "", kAtom},
    CFact{"gtk_text_buffer_register_deserialize_format", "", K::ResultKept, "", kAtom},
    CFact{"gtk_text_buffer_register_deserialize_tagset", "", K::ResultKept, "", kAtom},
    CFact{"gtk_text_buffer_register_serialize_format", "", K::ResultKept, "", kAtom},
    CFact{"gtk_text_buffer_register_serialize_tagset", "", K::ResultKept, "", kAtom},
    // What C keeps of what a structure points to, though it is lent the
    // structure alone. First, structures whose values point into another
    // value, which frees what they point to; their own release frees the
    // block alone. Then contents C copies or references, or the caller's
    // own.
    CFact{"GtkTextIter", "", K::ContentsNotOwned, "",
          "the text iterator points into the tree of its buffer, which the buffer frees, not the "
          "iterator (gtk/gtktextiter.c:56, 446)"},
    CFact{"GtkTreeIter", "", K::ContentsNotOwned, "",
          "the tree iterator's pointers are its model's, which the model frees, not the iterator "
          "(gtk/gtktreemodel.h:96; gtk/gtktreemodel.c:1177)"},
    CFact{"gdk_display_put_event", "event", K::Copied, "", "C copies it (gdk/gdkdisplay.c:503)"},
    CFact{"gdk_event_copy", "event", K::Copied, "", "C copies it (gdk/gdkevents.c:661, 683)"},
    CFact{"gdk_window_new", "attributes", K::Copied, "",
          "C takes its own reference (gdk/gdkwindow.c:1464)"},
    CFact{"gdk_window_show_window_menu", "event", K::Copied, "", kOwnReference},
    CFact{"gtk_buildable_set_buildable_property", "value", K::Copied, "", kValueCopied},
    CFact{"gtk_cell_area_activate_cell", "event", K::Copied, "", kOwnReference},
    CFact{"gtk_cell_area_event", "event", K::Copied, "", kOwnReference},
    CFact{"gtk_cell_editable_start_editing", "event", K::Copied, "",
          "C copies it (gtk/gtkcombobox.c:4461)"},
    // The accelerator renderer's editable points back at the renderer
    // without a reference and emits its signals on a key press
    // (gtk/gtkcellrendereraccel.c:763, 637): the renderer lives as long as
    // the editable it gives back.
    CFact{"gtk_cell_renderer_start_editing", "cell", K::KeptWhileHolderLives, "", ""},
    CFact{"gtk_cell_renderer_start_editing", "event", K::Copied, "", kOwnReference},
    CFact{"gtk_gradient_to_string", "gradient", K::Copied, "", kOwnReference},
    CFact{"gtk_icon_set_add_source", "source", K::Copied, "",
          "C copies it (gtk/deprecated/gtkiconfactory.c:1719)"},
    CFact{"gtk_icon_set_copy", "icon_set", K::Copied, "",
          "C copies it (gtk/deprecated/gtkiconfactory.c:1122)"},
    CFact{"gtk_icon_source_copy", "source", K::Copied, "",
          "C copies it (gtk/deprecated/gtkiconfactory.c:1878)"},
    CFact{"gtk_list_store_set_value", "value", K::Copied, "",
          "C copies it, but the caller's own untyped pointer (gtk/gtktreedatalist.c:228)"},
    CFact{"gtk_menu_popup_at_pointer", "trigger_event", K::Copied, "", kOwnReference},
    CFact{"gtk_menu_popup_at_rect", "trigger_event", K::Copied, "", kOwnReference},
    CFact{"gtk_menu_popup_at_widget", "trigger_event", K::Copied, "", kOwnReference},
    CFact{"gtk_page_setup_set_paper_size", "size", K::Copied, "",
          "C copies it (gtk/gtkpagesetup.c:245)"},
    CFact{"gtk_page_setup_set_paper_size_and_default_margins", "size", K::Copied, "",
          "C copies it (gtk/gtkpagesetup.c:245)"},
    CFact{"gtk_paper_size_copy", "other", K::Copied, "", "C copies it (gtk/gtkpapersize.c:527)"},
    CFact{"gtk_selection_data_copy", "data", K::Copied, "",
          "C copies it (gtk/gtkselection.c:3353)"},
    CFact{"gtk_settings_set_property_value", "svalue", K::Copied, "",
          "C copies it (gtk/gtksettings.c:2476)"},
    CFact{"gtk_style_properties_set_property", "value", K::Copied, "", kValueCopied},
    CFact{"gtk_symbolic_color_to_string", "color", K::Copied, "", kOwnReference},
    CFact{"gtk_text_attributes_copy", "src", K::Copied, "",
          "C copies it (gtk/gtktextattributes.c:152)"},
    CFact{"gtk_text_attributes_copy_values", "src", K::Copied, "",
          "C copies it (gtk/gtktextattributes.c:152)"},
    CFact{"gtk_tree_drag_dest_drag_data_received", "selection_data", K::Copied, "",
          "C copies it (gtk/gtkliststore.c:1603)"},
    CFact{"gtk_tree_get_row_drag_data", "selection_data", K::Copied, "",
          "C gives back the model it names, which the wrapper references, and a path of its own "
          "(gtk/gtktreednd.c:348)"},
    CFact{"gtk_tree_store_set_value", "value", K::Copied, "",
          "C copies it, but the caller's own untyped pointer (gtk/gtktreedatalist.c:228)"},
    CFact{"gtk_widget_send_expose", "event", K::Copied, "", kOwnReference},
};

}  // namespace corvane::cfacts
