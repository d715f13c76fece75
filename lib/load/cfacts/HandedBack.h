// The facts of the table of C facts (load/CFacts.h) about what C gives back:
// every result of the installed libraries that is a structure of no boxed
// type, given back without its ownership. Each is either C's own memory,
// which the wrapper wraps as it is and never frees (a copy would be another
// object, which C never sees: an entry added to a copy of a binding set never
// fires), or a plain value whose copy is sound. A row of C's own memory that
// belongs to an argument, whose release may free it (the attribute cast, a
// node of the tree given, what a GObject given keeps), names that argument
// as its holder: the value given back keeps it alive. Its rows may come in
// any order: the table sorts them by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"

namespace corvane::cfacts {

namespace handedback {

using K = CFactKind;

// GLib (glib2.0).
inline constexpr std::string_view kSequenceNode =
    "C gives back a node of the sequence, which the sequence keeps until it is removed "
    "(glib/gsequence.c:1328)";
// Its row names no holder although the node is an argument: the sequence owns the node and not the
// other way round, so holding the node would keep nothing of the sequence alive. The wrapper must
// not free what it gets here, since the sequence's owner does that.
inline constexpr std::string_view kSequenceOfNode =
    "C gives back the sequence the node belongs to, which its caller owns "
    "(glib/gsequence.c:1198)";
// The holder differs with what the function is given. Lookups, bounds and insertions take the tree
// and name "tree"; g_tree_node_next and g_tree_node_previous take a node alone and name "node".
// The chain still reaches the tree: a node looked up holds the tree, and the node after it holds
// that first node, so the tree outlives both.
inline constexpr std::string_view kTreeNode =
    "C gives back a node of the tree, which the tree keeps until it is removed "
    "(glib/gtree.c:257)";
// One reason serves the peek and the ref functions, for classes and interfaces alike. The
// structure must be wrapped where it lies: the C type of the result is often just the head of a
// larger class structure, so a copy of that size would lose the fields and function pointers a
// derived class adds after it. The type system keeps it, not an argument, hence the empty holder
// in these rows.
inline constexpr std::string_view kTypeClass =
    "C gives back the class or interface structure of the type, which the type system keeps "
    "(gobject/gtype.c:3100)";
// Shared by the enum and the flags lookups, which give back the address of the matching element
// itself, or NULL when none matches. The element is part of an array, so it is no block of its own
// that could be freed.
inline constexpr std::string_view kEnumValue =
    "C gives back an element of the class's table of values, which the class keeps "
    "(gobject/genums.c:530)";
// This is the case where wrapping C's memory would be wrong: the structure is gone once the
// emission ends, and a wrapper that outlived the handler would read dead memory. The rows with
// this reason are therefore ResultPlain. The copy needs no release of anything inside it, as it
// holds numbers and no pointers.
inline constexpr std::string_view kInvocationHint =
    "three numbers that describe the emission, valid only while it runs "
    "(gobject/gsignal.c:2389): the copy is the value";
// An address inside the array goes stale when an attribute is added and the array is reallocated,
// even while the list itself lives, so a holder would not help and the value is copied out at
// once. The copy takes the pointer to the name, not its text; growth moves the elements but not
// the names they point to.
inline constexpr std::string_view kAttributeInfo =
    "a name the list keeps and two numbers, in an element of the list's array, which moves "
    "as the list grows (gio/gfileattribute.c:949, 988): the copy is the value";
// Covers two kinds of entry: the lookup and register functions give back an extension point, the
// other two an extension implemented for one. As the registry frees neither,
// g_io_extension_point_get_extension_by_name names no holder even though it is given the point.
inline constexpr std::string_view kExtensionPoint =
    "C gives back an entry of the registry of extension points, kept for good "
    "(gio/giomodule.c:1411, 1435)";

// GTK and GDK (gtk+3.0).
inline constexpr std::string_view kBindingSet =
    "C gives back the binding set of its global list, and fires an entry only for the set it "
    "was added to, by address (gtk/gtkbindings.c:703, 774)";
// Keeping the group alive would not be enough here, because adding an accelerator can move the
// array while the group lives. That is why gtk_accel_group_find is ResultPlain, without a holder,
// rather than ResultKept with the group as its holder.
inline constexpr std::string_view kAccelKey =
    "three numbers of an entry of the group's array, which moves as the group grows "
    "(gtk/gtkaccelgroup.c:401, 497): the copy is the value";
// There is no structure behind the pointer: an atom of index 70 is the pointer value 70, and
// copying "what it points to" would read address 70. ResultKept hands the value on untouched,
// which is all an atom needs. For the same reason the selection data rows name no holder: the atom
// stays valid after the selection data is freed.
inline constexpr std::string_view kAtom =
    "an atom is the index of a name GDK interns for good, held in the pointer itself "
    "(gdk/gdkproperty.c:163)";
// Stands for X's display, screen and visual structures alike. Xlib changes its display structure
// as requests go out, so a copy would fall out of step with the connection; the wrapper has to use
// the one C uses.
inline constexpr std::string_view kXlib =
    "C gives back X's own structure, which the display keeps (gdk/x11/gdkdisplay-x11.c:2224)";

// Pango (pango1.0).
inline constexpr std::string_view kAttributeCast =
    "C gives back the attribute itself, cast to its kind (pango/pango-attributes.c:1713)";
// The charset goes when the decoder lets go of it, so its row names "decoder" as the holder. The
// same text and row stand in load/cfacts/Pango.h; a change here has to be made there too for the
// two to agree.
inline constexpr std::string_view kDecoderCharset =
    "C gives back fontconfig's character set, which the decoder keeps "
    "(pango/pangofc-decoder.c:55)";

// Libraries the judge does not read.
inline constexpr std::string_view kHarfBuzzLanguage =
    "HarfBuzz interns each language for good and gives back its entry (src/hb-common.cc)";
// Because the repository is the keeper, g_base_info_get_typelib names no holder: releasing the
// info it was given does not unload the typelib.
inline constexpr std::string_view kTypelib =
    "the repository keeps every typelib it loads for good (girepository/girepository.c)";

}  // namespace handedback

// The rows of each library, in the table's order of libraries.
inline constexpr std::array kHandedBackGLibFacts{
    // GLib
    CFact{"g_sequence_append", "", handedback::K::ResultKept, "seq", handedback::kSequenceNode},
    CFact{"g_sequence_get_begin_iter", "", handedback::K::ResultKept, "seq",
          handedback::kSequenceNode},
    CFact{"g_sequence_get_end_iter", "", handedback::K::ResultKept, "seq",
          handedback::kSequenceNode},
    CFact{"g_sequence_get_iter_at_pos", "", handedback::K::ResultKept, "seq",
          handedback::kSequenceNode},
    CFact{"g_sequence_insert_before", "", handedback::K::ResultKept, "iter",
          handedback::kSequenceNode},
    CFact{"g_sequence_iter_move", "", handedback::K::ResultKept, "iter", handedback::kSequenceNode},
    CFact{"g_sequence_iter_next", "", handedback::K::ResultKept, "iter", handedback::kSequenceNode},
    CFact{"g_sequence_iter_prev", "", handedback::K::ResultKept, "iter", handedback::kSequenceNode},
    CFact{"g_sequence_prepend", "", handedback::K::ResultKept, "seq", handedback::kSequenceNode},
    CFact{"g_sequence_range_get_midpoint", "", handedback::K::ResultKept, "begin",
          handedback::kSequenceNode},
    CFact{"g_sequence_iter_get_sequence", "", handedback::K::ResultKept, "",
          handedback::kSequenceOfNode},
    CFact{"g_tree_insert_node", "", handedback::K::ResultKept, "tree", handedback::kTreeNode},
    CFact{"g_tree_lookup_node", "", handedback::K::ResultKept, "tree", handedback::kTreeNode},
    CFact{"g_tree_lower_bound", "", handedback::K::ResultKept, "tree", handedback::kTreeNode},
    CFact{"g_tree_node_first", "", handedback::K::ResultKept, "tree", handedback::kTreeNode},
    CFact{"g_tree_node_last", "", handedback::K::ResultKept, "tree", handedback::kTreeNode},
    CFact{"g_tree_node_next", "", handedback::K::ResultKept, "node", handedback::kTreeNode},
    CFact{"g_tree_node_previous", "", handedback::K::ResultKept, "node", handedback::kTreeNode},
    CFact{"g_tree_replace_node", "", handedback::K::ResultKept, "tree", handedback::kTreeNode},
    CFact{"g_tree_upper_bound", "", handedback::K::ResultKept, "tree", handedback::kTreeNode},
    // GObject
    CFact{"g_type_class_peek", "", handedback::K::ResultKept, "", handedback::kTypeClass},
    CFact{"g_type_class_peek_parent", "", handedback::K::ResultKept, "", handedback::kTypeClass},
    CFact{"g_type_class_peek_static", "", handedback::K::ResultKept, "", handedback::kTypeClass},
    CFact{"g_type_class_ref", "", handedback::K::ResultKept, "", handedback::kTypeClass},
    CFact{"g_type_default_interface_peek", "", handedback::K::ResultKept, "",
          handedback::kTypeClass},
    CFact{"g_type_default_interface_ref", "", handedback::K::ResultKept, "",
          handedback::kTypeClass},
    CFact{"g_type_interface_peek", "", handedback::K::ResultKept, "", handedback::kTypeClass},
    CFact{"g_type_interface_peek_parent", "", handedback::K::ResultKept, "",
          handedback::kTypeClass},
    CFact{"g_enum_get_value", "", handedback::K::ResultKept, "", handedback::kEnumValue},
    CFact{"g_enum_get_value_by_name", "", handedback::K::ResultKept, "", handedback::kEnumValue},
    CFact{"g_enum_get_value_by_nick", "", handedback::K::ResultKept, "", handedback::kEnumValue},
    CFact{"g_flags_get_first_value", "", handedback::K::ResultKept, "", handedback::kEnumValue},
    CFact{"g_flags_get_value_by_name", "", handedback::K::ResultKept, "", handedback::kEnumValue},
    CFact{"g_flags_get_value_by_nick", "", handedback::K::ResultKept, "", handedback::kEnumValue},
    CFact{"g_signal_get_invocation_hint", "", handedback::K::ResultPlain, "",
          handedback::kInvocationHint},
    // Gio
    CFact{"g_file_attribute_info_list_lookup", "", handedback::K::ResultPlain, "",
          handedback::kAttributeInfo},
    CFact{"g_io_extension_point_get_extension_by_name", "", handedback::K::ResultKept, "",
          handedback::kExtensionPoint},
    CFact{"g_io_extension_point_implement", "", handedback::K::ResultKept, "",
          handedback::kExtensionPoint},
    CFact{"g_io_extension_point_lookup", "", handedback::K::ResultKept, "",
          handedback::kExtensionPoint},
    CFact{"g_io_extension_point_register", "", handedback::K::ResultKept, "",
          handedback::kExtensionPoint},
};

// In these rows the second field is empty because the fact is about the result and not about an
// argument, and the fourth is the holder, written as the C parameter's name. The array takes its
// size from its rows, so a new row needs no count changed, but it must be spelled as a CFact for
// the element type to be deduced.
inline constexpr std::array kHandedBackGtkFacts{
    // Gdk and GdkX11
    CFact{"gdk_atom_intern", "", handedback::K::ResultKept, "", handedback::kAtom},
    CFact{"gdk_atom_intern_static_string", "", handedback::K::ResultKept, "", handedback::kAtom},
    CFact{"gdk_drag_get_selection", "", handedback::K::ResultKept, "", handedback::kAtom},
    CFact{"gdk_x11_xatom_to_atom", "", handedback::K::ResultKept, "", handedback::kAtom},
    CFact{"gdk_x11_xatom_to_atom_for_display", "", handedback::K::ResultKept, "",
          handedback::kAtom},
    CFact{"gdk_x11_cursor_get_xdisplay", "", handedback::K::ResultKept, "", handedback::kXlib},
    // X's own display is closed when the display is finalized
    // (gdk/x11/gdkdisplay-x11.c:2111); a screen, cursor or visual holds no
    // reference to its display.
    CFact{"gdk_x11_display_get_xdisplay", "", handedback::K::ResultKept, "display",
          handedback::kXlib},
    CFact{"gdk_x11_get_default_xdisplay", "", handedback::K::ResultKept, "", handedback::kXlib},
    CFact{"gdk_x11_screen_get_xscreen", "", handedback::K::ResultKept, "", handedback::kXlib},
    CFact{"gdk_x11_visual_get_xvisual", "", handedback::K::ResultKept, "", handedback::kXlib},
    // Gtk
    CFact{"gtk_accel_group_find", "", handedback::K::ResultPlain, "", handedback::kAccelKey},
    CFact{"gtk_binding_set_find", "", handedback::K::ResultKept, "", handedback::kBindingSet},
    CFact{"gtk_clipboard_get_selection", "", handedback::K::ResultKept, "", handedback::kAtom},
    CFact{"gtk_drag_dest_find_target", "", handedback::K::ResultKept, "", handedback::kAtom},
    CFact{"gtk_selection_data_get_data_type", "", handedback::K::ResultKept, "", handedback::kAtom},
    CFact{"gtk_selection_data_get_selection", "", handedback::K::ResultKept, "", handedback::kAtom},
    CFact{"gtk_selection_data_get_target", "", handedback::K::ResultKept, "", handedback::kAtom},
    CFact{"gtk_text_buffer_register_deserialize_format", "", handedback::K::ResultKept, "",
          handedback::kAtom},
    CFact{"gtk_text_buffer_register_deserialize_tagset", "", handedback::K::ResultKept, "",
          handedback::kAtom},
    CFact{"gtk_text_buffer_register_serialize_format", "", handedback::K::ResultKept, "",
          handedback::kAtom},
    CFact{"gtk_text_buffer_register_serialize_tagset", "", handedback::K::ResultKept, "",
          handedback::kAtom},
};

// Each row here names a holder. A cast gives back the address it was given, or NULL when the
// attribute is of another kind: pango_attribute_as_int on an integer attribute yields that same
// block, so freeing the result as well as the attribute would free it twice, and releasing the
// attribute first would leave the result dangling. The same rows are in load/cfacts/Pango.h and
// should stay equal to these.
inline constexpr std::array kHandedBackPangoFacts{
    // Pango and PangoFc
    CFact{"pango_attribute_as_color", "", handedback::K::ResultKept, "attr",
          handedback::kAttributeCast},
    CFact{"pango_attribute_as_float", "", handedback::K::ResultKept, "attr",
          handedback::kAttributeCast},
    CFact{"pango_attribute_as_font_desc", "", handedback::K::ResultKept, "attr",
          handedback::kAttributeCast},
    CFact{"pango_attribute_as_font_features", "", handedback::K::ResultKept, "attr",
          handedback::kAttributeCast},
    CFact{"pango_attribute_as_int", "", handedback::K::ResultKept, "attr",
          handedback::kAttributeCast},
    CFact{"pango_attribute_as_language", "", handedback::K::ResultKept, "attr",
          handedback::kAttributeCast},
    CFact{"pango_attribute_as_shape", "", handedback::K::ResultKept, "attr",
          handedback::kAttributeCast},
    CFact{"pango_attribute_as_size", "", handedback::K::ResultKept, "attr",
          handedback::kAttributeCast},
    CFact{"pango_attribute_as_string", "", handedback::K::ResultKept, "attr",
          handedback::kAttributeCast},
    CFact{"pango_fc_decoder_get_charset", "", handedback::K::ResultKept, "decoder",
          handedback::kDecoderCharset},
};

// Languages are compared by address: asking for "en" twice gives the same pointer, and a copy
// would equal neither. hb_buffer_get_language names no holder, since the entry outlives the
// buffer. load/cfacts/HarfBuzz.h has these four rows as well, with the same kind and reason, so
// edit both together.
inline constexpr std::array kHandedBackHarfBuzzFacts{
    CFact{"hb_buffer_get_language", "", handedback::K::ResultKept, "",
          handedback::kHarfBuzzLanguage},
    CFact{"hb_language_from_string", "", handedback::K::ResultKept, "",
          handedback::kHarfBuzzLanguage},
    CFact{"hb_language_get_default", "", handedback::K::ResultKept, "",
          handedback::kHarfBuzzLanguage},
    CFact{"hb_ot_tag_to_language", "", handedback::K::ResultKept, "",
          handedback::kHarfBuzzLanguage},
};

// Requiring a namespace that is already loaded gives back the typelib loaded before, so two
// results can be one block; freeing it through one would break the other and the repository too. A
// failed require gives NULL and sets the error, with nothing to keep.
inline constexpr std::array kHandedBackGIRepositoryFacts{
    CFact{"g_base_info_get_typelib", "", handedback::K::ResultKept, "", handedback::kTypelib},
    CFact{"g_irepository_require", "", handedback::K::ResultKept, "", handedback::kTypelib},
    CFact{"g_irepository_require_private", "", handedback::K::ResultKept, "", handedback::kTypelib},
};

}  // namespace corvane::cfacts
