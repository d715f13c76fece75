#include "load/CFacts.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace corvane {

int declaredAlignment(const std::optional<std::string>& cType) {
  // Graphene declares its SIMD vector to the scanner as a structure of four
  // floats, while the compiler sees a 16-byte vector of the platform's SIMD
  // unit, aligned to 16: every structure that holds one beside a smaller
  // member is larger in C than its fields say (graphene_sphere_t: 32 bytes,
  // not 20).
  if (cType == "graphene_simd4f_t") return 16;
  return 1;
}

namespace {

using K = CFactKind;

// GObject's registration of enumeration and flags types takes the values
// as "const GEnumValue *" or "const GFlagsValue *", which the GIR reads as
// one value: C reads an array that ends in a zero-filled value, and keeps
// the pointer for as long as the type exists (gobject/genums.c), so a value
// the wrapper lends it for the call would be read past its end and used
// after it is freed.
constexpr std::string_view kStaticValues =
    "C reads it as an array ending in a zero-filled value, not the one value its GIR gives, and "
    "keeps it for as long as the type exists";

// GTK keeps an accelerator path as a quark, a copy of its own
// (gtk/gtkaccelmap.c, gtk/gtkaccelgroup.c).
constexpr std::string_view kQuarkOfPath = "C keeps a quark of the path, a copy";

// GParamSpec keeps the name, nick and blurb without a copy when these flags
// say they are static (gobject/gparam.c:465-495, g_param_spec_internal,
// which every constructor calls): cleared, C interns or copies them.
constexpr std::string_view kStaticStrings =
    "G_PARAM_STATIC_NAME|G_PARAM_STATIC_NICK|G_PARAM_STATIC_BLURB";

// Sorted by symbol, then in argument order: looked up by binary search.
constexpr std::array kFacts{
    // GDBus calls the dispatch function of a subtree for every call of a
    // node it serves and keeps the vtable it returns (the GIR: transfer
    // none) for the calls that follow (gio/gdbusconnection.c), long after
    // the handler's value may be gone.
    CFact{"GDBusSubtreeDispatchFunc", "", K::Refused, "",
          "C keeps the vtable it returns for the calls that follow, which the handler's value "
          "does not outlive"},
    // GDBus builds the message of the call before it returns: the names become
    // header values of their own (gio/gdbusmessage.c:3040-3056, set_string_header
    // and set_object_path_header make new GVariants of them), the parameters are
    // referenced (g_dbus_message_set_body, gdbusmessage.c:1181), the list of
    // file descriptors too (gdbusmessage.c:1261), the reply type and the method
    // name are copied into the call's state and the cancellable referenced by
    // its task (gio/gdbusconnection.c:6381-6388, g_dbus_connection_call_internal);
    // a proxy adds only a copy of its destination (gio/gdbusproxy.c:2633-2755,
    // g_dbus_proxy_call_internal). Without a callback it asks for no reply
    // (gdbusconnection.c:6406).
    CFact{"g_dbus_connection_call", "callback", K::CopiedBeforeReturn, "", ""},
    CFact{"g_dbus_connection_call_with_unix_fd_list", "callback", K::CopiedBeforeReturn, "", ""},
    CFact{"g_dbus_proxy_call", "callback", K::CopiedBeforeReturn, "", ""},
    CFact{"g_dbus_proxy_call_with_unix_fd_list", "callback", K::CopiedBeforeReturn, "", ""},
    CFact{"g_enum_complete_type_info", "const_values", K::Refused, "", kStaticValues},
    CFact{"g_enum_register_static", "const_static_values", K::Refused, "", kStaticValues},
    // Stored as a byte-string attribute, a copy (gio/gfileinfo.c).
    CFact{"g_file_info_set_symlink_target", "symlink_target", K::Copied, "",
          "C stores a copy of it as the file's attribute"},
    CFact{"g_flags_complete_type_info", "const_values", K::Refused, "", kStaticValues},
    CFact{"g_flags_register_static", "const_static_values", K::Refused, "", kStaticValues},
    // The quark table keeps the pointer itself for the life of the program
    // (glib/gquark.c:373-376, 326, 191: quark_new of the string, not a copy).
    CFact{"g_intern_static_string", "string", K::KeptForGood, "", ""},
    // The context keeps the parser and calls it for every element it reads,
    // until it is freed, when it calls the notifier before anything else and
    // the parser no more (glib/gmarkup.c:234, 341-342).
    CFact{"g_markup_parse_context_new", "parser", K::KeptUntilCalled, "user_data_dnotify", ""},
    // A second reference to a match information would outlive the string
    // its first one keeps alive (g_regex_match below), which the release of
    // the first frees: the match information keeps the pointer
    // (glib/gregex.c:820) and its reference count is all its copy does
    // (glib/gregex.c:1002; gobject/gboxed.c:154).
    CFact{"g_match_info_ref", "match_info", K::Refused, "",
          "a second reference would outlive the string the match information reads, which the "
          "release of the first frees"},
    // The stream keeps the block in a GBytes whose free function is the
    // notifier (gio/gmemoryinputstream.c).
    CFact{"g_memory_input_stream_add_data", "data", K::HandedWithNotifier, "destroy", ""},
    CFact{"g_memory_input_stream_new_from_data", "data", K::HandedWithNotifier, "destroy", ""},
    CFact{"g_param_spec_boolean", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_boxed", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_char", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_double", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_enum", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_flags", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_float", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_gtype", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_int", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_int64", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_long", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_object", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_param", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_pointer", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_string", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_uchar", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_uint", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_uint64", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_ulong", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_unichar", "flags", K::FlagsCleared, kStaticStrings, ""},
    CFact{"g_param_spec_variant", "flags", K::FlagsCleared, kStaticStrings, ""},
    // A new quark keeps the string itself for the life of the program
    // (glib/gquark.c:258-261, 191).
    CFact{"g_quark_from_static_string", "string", K::KeptForGood, "", ""},
    // g_queue_clear_full and g_queue_free_full run free_func over the
    // elements before they return; g_queue_free and g_queue_free_full free
    // the queue itself (glib/gqueue.c:88-93, 110-117).
    CFact{"g_queue_clear_full", "free_func", K::CalledDuringCall, "", ""},
    CFact{"g_queue_free", "queue", K::FreedByCall, "", ""},
    CFact{"g_queue_free_full", "queue", K::FreedByCall, "", ""},
    CFact{"g_queue_free_full", "free_func", K::CalledDuringCall, "", ""},
    // The match information keeps the string it scans (glib/gregex.c:
    // match_info_new stores the pointer; "@string is not copied and is
    // used in #GMatchInfo internally").
    CFact{"g_regex_match", "string", K::KeptWith, "match_info", ""},
    CFact{"g_regex_match_all", "string", K::KeptWith, "match_info", ""},
    CFact{"g_regex_match_all_full", "string", K::KeptWith, "match_info", ""},
    CFact{"g_regex_match_full", "string", K::KeptWith, "match_info", ""},
    // The scanner reads the text as it scans, until it is given other input
    // (glib/gscanner.c:1161-1162); it clears its keyed data list when it is
    // destroyed (glib/gscanner.c:523).
    CFact{"g_scanner_input_text", "text", K::KeptWith, "scanner", ""},
    // The group keeps a closure of the handler for its life and calls it at
    // every emission (gobject/gsignalgroup.c:798, 811).
    CFact{"g_signal_group_connect_swapped", "c_handler", K::KeptForGood, "", ""},
    // The source and its context keep the descriptor, and write into it on
    // every iteration, until it is removed (glib/gmain.c:1563-1568, 4652-4653);
    // g_source_remove_poll finds it by its address.
    CFact{"g_source_add_poll", "fd", K::KeptForGood, "", ""},
    // The source keeps the functions for its life (glib/gmain.c:1031), and
    // g_main_context_find_source_by_funcs_user_data compares their address.
    CFact{"g_source_new", "source_funcs", K::KeptForGood, "", ""},
    // The source keeps the name until it is given another
    // (glib/gmain.c:2159-2167).
    CFact{"g_source_set_static_name", "name", K::KeptForGood, "", ""},
    // GLib forks and calls the child's setup function in the child only, before
    // it execs (glib/gspawn.c:1819-1821, do_exec): the parent never calls it.
    CFact{"g_spawn_async", "child_setup", K::CalledDuringCall, "", ""},
    CFact{"g_spawn_async_with_fds", "child_setup", K::CalledDuringCall, "", ""},
    CFact{"g_spawn_async_with_pipes", "child_setup", K::CalledDuringCall, "", ""},
    CFact{"g_spawn_async_with_pipes_and_fds", "child_setup", K::CalledDuringCall, "", ""},
    CFact{"g_spawn_sync", "child_setup", K::CalledDuringCall, "", ""},
    // The password keeps the pointer and frees it with the notifier
    // (gio/gtlspassword.c).
    CFact{"g_tls_password_set_value_full", "value", K::HandedWithNotifier, "destroy", ""},
    // The tree calls both destroy functions on every key and value it
    // drops for as long as it lives, and its GIR names value_destroy_func
    // as the destroy notifier of key_compare_func, whose data it never
    // frees (glib/gtree.c).
    CFact{"g_tree_new_full", "key_compare_func", K::Refused, "",
          "C calls key_destroy_func and value_destroy_func on every key and value for the life "
          "of the tree, and its GIR calls value_destroy_func the destroy notifier of "
          "key_compare_func, which it is not"},
    CFact{"g_type_module_register_enum", "const_static_values", K::Refused, "", kStaticValues},
    CFact{"g_type_module_register_flags", "const_static_values", K::Refused, "", kStaticValues},
    // GDK keeps the name as the atom's own for the life of the program
    // (gdk/gdkproperty.c:175-177, intern_atom_internal without allocate).
    CFact{"gdk_atom_intern_static_string", "atom_name", K::KeptForGood, "", ""},
    // Without a copy of the pixels, the pixbuf reads them in the data
    // (gdk-pixbuf/gdk-pixdata.c:603-608: gdk_pixbuf_new_from_data of
    // pixdata->pixel_data, with no destroy function).
    CFact{"gdk_pixbuf_new_from_inline", "data", K::KeptWith, "", ""},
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
    // The copy shares the strings of the description (pango/fonts.c:860-877:
    // static_family and static_variations set on the shared pointers), which
    // the description frees when it changes them or is freed.
    CFact{"pango_font_description_copy_static", "desc", K::Refused, "",
          "the copy reads the strings of the description, which the description frees when it "
          "changes or is freed; fontDescriptionCopy copies them"},
    // The description keeps the strings of the other without a copy
    // (pango/fonts.c:726, 743: the _static setters).
    CFact{"pango_font_description_merge_static", "desc_to_merge", K::Refused, "",
          "the description would read the strings of desc_to_merge, which desc_to_merge frees "
          "when it changes or is freed; fontDescriptionMerge copies them"},
    // The description keeps the pointer (pango/fonts.c).
    CFact{"pango_font_description_set_family_static", "family", K::Refused, "",
          "C keeps the string in the description without a copy; fontDescriptionSetFamily "
          "copies it"},
    CFact{"pango_font_description_set_variations_static", "variations", K::Refused, "",
          "C keeps the string in the description without a copy; "
          "fontDescriptionSetVariations copies it"},
    // The list it returns holds the items it was given, reordered
    // (pango/reorder-items.c:50-53, 80-115: g_list_prepend and g_list_append
    // of item, tmp_list->data).
    CFact{"pango_reorder_items", "", K::ContainerReturned, "", ""},
    // The iterator reads the text as it goes (pango/pango-script.c: "No
    // copy is made of @text"; its copy, pango-script.c:149-151, shares it).
    CFact{"pango_script_iter_new", "text", K::KeptWith, "", ""},
};

constexpr bool sortedBySymbol() {
  for (std::size_t i = 1; i < kFacts.size(); ++i)
    if (kFacts[i].function < kFacts[i - 1].function) return false;
  return true;
}
static_assert(sortedBySymbol(), "the facts are looked up by binary search");

// The lengths, last letters and middle letters of the symbols of the
// table: a wrapper is written for every function of a namespace, nearly
// none of them listed, and most are told apart by these before any
// comparison.
struct Shapes {
  // Bit `length` of the entry of the letter.
  std::array<std::uint64_t, 128> lastByLength{};
  std::array<std::uint64_t, 128> middleByLength{};
};
constexpr unsigned letter(char c) {
  return static_cast<unsigned char>(c) & 127U;
}
constexpr Shapes shapesOf() {
  Shapes s;
  for (const CFact& f : kFacts) {
    // A longer symbol would need a wider mask (the build stops here).
    if (f.function.empty() || f.function.size() >= 64) throw "a symbol of the table is too long";
    const std::uint64_t length = std::uint64_t{1} << f.function.size();
    s.lastByLength[letter(f.function.back())] |= length;
    s.middleByLength[letter(f.function[f.function.size() / 2])] |= length;
  }
  return s;
}
constexpr Shapes kShapes = shapesOf();

}  // namespace

std::span<const CFact> cFactsOf(std::string_view symbol) {
  if (symbol.empty() || symbol.size() >= 64) return {};
  const std::uint64_t lengths = kShapes.lastByLength[letter(symbol.back())] &
                                kShapes.middleByLength[letter(symbol[symbol.size() / 2])];
  if ((lengths >> symbol.size() & 1U) == 0) return {};
  const auto [first, last] =
      std::equal_range(kFacts.begin(), kFacts.end(), symbol, [](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, CFact>) {
          return a.function < b;
        } else {
          return a < b.function;
        }
      });
  return {first, last};
}

std::span<const CFact> allCFacts() {
  return kFacts;
}

}  // namespace corvane
