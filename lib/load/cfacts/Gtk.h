// The facts of the table of C facts (load/CFacts.h) about the functions of GTK
// 3 and GDK (gtk+3.0), each with its reason. Its rows may come in any order,
// but those of one symbol in argument order: the table sorts them by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"

namespace corvane::cfacts {

using K = CFactKind;

// GTK keeps an accelerator path as a quark, a copy of its own
// (gtk/gtkaccelmap.c, gtk/gtkaccelgroup.c).
inline constexpr std::string_view kQuarkOfPath = "C keeps a quark of the path, a copy";

inline constexpr std::array kGtkFacts{
    // GDK keeps the name as the atom's own for the life of the program
    // (gdk/gdkproperty.c:175-177, intern_atom_internal without allocate).
    CFact{"gdk_atom_intern_static_string", "atom_name", K::KeptForGood, "", ""},
    // The accelerator paths are kept as quarks, copies (gtk/gtkaccelmap.c,
    // gtk/gtkaccelgroup.c); the docs' "static string" only advises
    // interning one first.
    CFact{"gtk_accel_group_connect_by_path", "accel_path", K::Copied, "", kQuarkOfPath},
    CFact{"gtk_accel_map_add_entry", "accel_path", K::Copied, "", kQuarkOfPath},
    CFact{"gtk_accel_map_change_entry", "accel_path", K::Copied, "", kQuarkOfPath},
    CFact{"gtk_action_set_accel_path", "accel_path", K::Copied, "", kQuarkOfPath},
    // The builder keeps the symbol in its table of callbacks, and connects
    // it to every signal a definition names it for (gtk/gtkbuilder.c:2517).
    CFact{"gtk_builder_add_callback_symbol", "callback_symbol", K::KeptForGood, "", ""},
    CFact{"gtk_menu_item_set_accel_path", "accel_path", K::Copied, "", kQuarkOfPath},
    CFact{"gtk_menu_set_accel_path", "accel_path", K::Copied, "", kQuarkOfPath},
    // GTK makes the nodes of the group the new member's own group
    // ("priv->group = g_slist_prepend (group, radio_button)",
    // gtk/gtkradiobutton.c:334; gtk/gtkradiomenuitem.c:209;
    // gtk/deprecated/gtkradioaction.c:464), and every member of the group keeps
    // that list; the constructors and the tool button pass the group on to
    // those (gtkradiobutton.c:443-499, gtkradiomenuitem.c:120,
    // gtk/gtkradiotoolbutton.c:147-282). (The menu item's constructors with a
    // label only read the group's first member, gtkradiomenuitem.c:263-300.)
    CFact{"gtk_radio_action_set_group", "group", K::HandedOver, "", ""},
    CFact{"gtk_radio_button_new", "group", K::HandedOver, "", ""},
    CFact{"gtk_radio_button_new_with_label", "group", K::HandedOver, "", ""},
    CFact{"gtk_radio_button_new_with_mnemonic", "group", K::HandedOver, "", ""},
    CFact{"gtk_radio_button_set_group", "group", K::HandedOver, "", ""},
    CFact{"gtk_radio_menu_item_new", "group", K::HandedOver, "", ""},
    CFact{"gtk_radio_menu_item_set_group", "group", K::HandedOver, "", ""},
    CFact{"gtk_radio_tool_button_new", "group", K::HandedOver, "", ""},
    CFact{"gtk_radio_tool_button_new_from_stock", "group", K::HandedOver, "", ""},
    CFact{"gtk_radio_tool_button_set_group", "group", K::HandedOver, "", ""},
    // The parser is kept as data of the property's specification, for the
    // life of the settings class (gtk/gtksettings.c:2336-2337).
    CFact{"gtk_settings_install_property_parser", "parser", K::KeptForGood, "", ""},
    // The stock items are kept as given (gtk/deprecated/gtkstock.c).
    CFact{"gtk_stock_add_static", "items", K::Refused, "",
          "C keeps the items until the program exits, without a copy; stockAdd copies them"},
    // The class keeps the symbol for its life in the list of its template's
    // callbacks (gtk/gtkwidget.c:17175-17176).
    CFact{"gtk_widget_class_bind_template_callback_full", "callback_symbol", K::KeptForGood, "",
          ""},
    CFact{"gtk_widget_set_accel_path", "accel_path", K::Copied, "", kQuarkOfPath},
};

}  // namespace corvane::cfacts
