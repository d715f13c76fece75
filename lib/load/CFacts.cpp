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

// Sorted by symbol, then in argument order: looked up by binary search.
constexpr std::array kFacts{
    // GDBus calls the dispatch function of a subtree for every call of a
    // node it serves and keeps the vtable it returns (the GIR: transfer
    // none) for the calls that follow (gio/gdbusconnection.c), long after
    // the handler's value may be gone.
    CFact{"GDBusSubtreeDispatchFunc", "", K::Refused, "",
          "C keeps the vtable it returns for the calls that follow, which the handler's value "
          "does not outlive"},
    CFact{"g_enum_complete_type_info", "const_values", K::Refused, "", kStaticValues},
    CFact{"g_enum_register_static", "const_static_values", K::Refused, "", kStaticValues},
    // Stored as a byte-string attribute, a copy (gio/gfileinfo.c).
    CFact{"g_file_info_set_symlink_target", "symlink_target", K::Copied, "",
          "C stores a copy of it as the file's attribute"},
    CFact{"g_flags_complete_type_info", "const_values", K::Refused, "", kStaticValues},
    CFact{"g_flags_register_static", "const_static_values", K::Refused, "", kStaticValues},
    // The quark table keeps the pointer itself (glib/gquark.c).
    CFact{"g_intern_static_string", "string", K::Refused, "",
          "C keeps the string in the table of interned strings for the life of the program, "
          "without a copy; internString copies it"},
    // The stream keeps the block in a GBytes whose free function is the
    // notifier (gio/gmemoryinputstream.c).
    CFact{"g_memory_input_stream_add_data", "data", K::HandedWithNotifier, "destroy", ""},
    CFact{"g_memory_input_stream_new_from_data", "data", K::HandedWithNotifier, "destroy", ""},
    // g_queue_clear_full and g_queue_free_full run free_func over the
    // elements before they return (glib/gqueue.c).
    CFact{"g_queue_clear_full", "free_func", K::CalledPerElement, "", ""},
    CFact{"g_queue_free_full", "free_func", K::CalledPerElement, "", ""},
    // The match information keeps the string it scans (glib/gregex.c:
    // match_info_new stores the pointer; "@string is not copied and is
    // used in #GMatchInfo internally").
    CFact{"g_regex_match", "string", K::KeptWith, "match_info", ""},
    CFact{"g_regex_match_all", "string", K::KeptWith, "match_info", ""},
    CFact{"g_regex_match_all_full", "string", K::KeptWith, "match_info", ""},
    CFact{"g_regex_match_full", "string", K::KeptWith, "match_info", ""},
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
    // GDK keeps the name as the atom's own (gdk/x11/gdkproperty-x11.c:
    // intern_atom, "only_if_exists" aside, stores the pointer).
    CFact{"gdk_atom_intern_static_string", "atom_name", K::Refused, "",
          "C keeps the string as the atom's name for the life of the program, without a copy; "
          "atomIntern copies it"},
    // The accelerator paths are kept as quarks, copies (gtk/gtkaccelmap.c,
    // gtk/gtkaccelgroup.c); the docs' "static string" only advises
    // interning one first.
    CFact{"gtk_accel_group_connect_by_path", "accel_path", K::Copied, "", kQuarkOfPath},
    CFact{"gtk_accel_map_add_entry", "accel_path", K::Copied, "", kQuarkOfPath},
    CFact{"gtk_accel_map_change_entry", "accel_path", K::Copied, "", kQuarkOfPath},
    CFact{"gtk_action_set_accel_path", "accel_path", K::Copied, "", kQuarkOfPath},
    CFact{"gtk_menu_item_set_accel_path", "accel_path", K::Copied, "", kQuarkOfPath},
    CFact{"gtk_menu_set_accel_path", "accel_path", K::Copied, "", kQuarkOfPath},
    // The stock items are kept as given (gtk/deprecated/gtkstock.c).
    CFact{"gtk_stock_add_static", "items", K::Refused, "",
          "C keeps the items until the program exits, without a copy; stockAdd copies them"},
    CFact{"gtk_widget_set_accel_path", "accel_path", K::Copied, "", kQuarkOfPath},
    // The description keeps the pointer (pango/fonts.c).
    CFact{"pango_font_description_set_family_static", "family", K::Refused, "",
          "C keeps the string in the description without a copy; fontDescriptionSetFamily "
          "copies it"},
    CFact{"pango_font_description_set_variations_static", "variations", K::Refused, "",
          "C keeps the string in the description without a copy; "
          "fontDescriptionSetVariations copies it"},
    // The iterator reads the text as it goes (pango/pango-script.c: "No
    // copy is made of @text").
    CFact{"pango_script_iter_new", "text", K::KeptWith, "", ""},
};

constexpr bool sortedBySymbol() {
  for (std::size_t i = 1; i < kFacts.size(); ++i)
    if (kFacts[i].function < kFacts[i - 1].function) return false;
  return true;
}
static_assert(sortedBySymbol(), "the facts are looked up by binary search");

// The lengths and last letters of the symbols of the table: a wrapper is
// written for every function of a namespace, nearly none of them listed,
// and most are told apart by these before any comparison.
struct Shapes {
  std::array<std::uint64_t, 128> lastByLength{};  // bit `length` of the last letter's entry
};
constexpr Shapes shapesOf() {
  Shapes s;
  for (const CFact& f : kFacts) {
    // A longer symbol would need a wider mask (the build stops here).
    if (f.function.empty() || f.function.size() >= 64) throw "a symbol of the table is too long";
    s.lastByLength[static_cast<unsigned char>(f.function.back()) & 127U] |= std::uint64_t{1}
                                                                            << f.function.size();
  }
  return s;
}
constexpr Shapes kShapes = shapesOf();

}  // namespace

std::span<const CFact> cFactsOf(std::string_view symbol) {
  if (symbol.empty() || symbol.size() >= 64) return {};
  const std::uint64_t lengths =
      kShapes.lastByLength[static_cast<unsigned char>(symbol.back()) & 127U];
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
