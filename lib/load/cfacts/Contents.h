// The facts of the table of C facts (load/CFacts.h) about what C keeps of
// what a structure points to, each checked against C's sources: the
// structures of every library whose contents a function keeps past the
// call, though it is lent the structure alone. Most point into another
// value, whose type says so once for every function; the rest are copied,
// referenced, or are the caller's own. Its rows may come in any order, but
// those of one symbol in argument order: the table sorts them by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"

namespace corvane::cfacts {

namespace contents {

using K = CFactKind;

// g_value_copy copies a boxed value, references an object (the value
// table's copy, gobject/gboxed.c:226; gobject/gobject.c:4897) and
// duplicates a string.
inline constexpr std::string_view kValueCopied = "C copies it (gobject/gvalue.c:254)";
// A copy function: the memory the structure owns is duplicated, what it
// holds a reference to is referenced again.
inline constexpr std::string_view kCopyFunction = "C copies it";
// What C keeps of it is a reference-counted value (an object, a font, a
// source, a GBytes, a schema), of which C takes a reference of its own.
inline constexpr std::string_view kOwnReference = "C takes its own reference";
// Unlike the reasons above, this one claims neither a copy nor a reference: the way by which the
// contents would seem to be kept is one that C does not go. The rows that give it still have the
// kind Copied, as for the "schema" of g_settings_schema_has_key or the "queue" of
// g_queue_push_nth, so in those rows the kind alone does not show that a copy is made; the reason
// has to be read with it. It names no place in C's sources, being shared by rows about different
// functions, so a row whose contents C does copy or reference needs one of the other reasons
// instead.
inline constexpr std::string_view kNotTaken = "the reading follows a path C does not take";
// A font map caches the fontsets it loads under a copy of the description
// (pango/pangofc-fontmap.c:494).
inline constexpr std::string_view kFontsetKeyCopied = "C copies it (pango/pangofc-fontmap.c:494)";

// Of the library GLib.
inline constexpr std::array kContentsGLibFacts{
    CFact{
        "GHashTableIter", "", K::ContentsNotOwned, "",
        "the hash table iterator gives back the keys and values of its table (glib/ghash.c:1200)"},
    CFact{"GHook", "", K::ContentsNotOwned, "",
          "the hook's links are its hook list's, its function and data the caller's own "
          "(glib/ghook.c:385)"},
    // Records of functions and data that C registers: what they point to is
    // the caller's own code and data, set through their fields.
    CFact{"GTypeInfo", "", K::ContentsNotOwned, "",
          "the type information holds the caller's own functions and data "
          "(gobject/gtype.c:1180)"},
    CFact{"GInterfaceInfo", "", K::ContentsNotOwned, "",
          "the interface information holds the caller's own functions and data "
          "(gobject/gtypemodule.c:519)"},
    CFact{"GParamSpecTypeInfo", "", K::ContentsNotOwned, "",
          "the parameter type information holds the caller's own functions "
          "(gobject/gparam.c:1505)"},
    // GLib, GObject and GIO.
    CFact{"g_bytes_new_from_bytes", "bytes", K::Copied, "",
          "C takes its own reference (glib/gbytes.c:249)"},
    CFact{"g_checksum_copy", "checksum", K::Copied, "", "C copies it (glib/gchecksum.c:1549)"},
    CFact{"g_io_channel_read_to_end", "channel", K::Copied, "",
          "C hands over the channel's buffer and forgets it (glib/giochannel.c:1982)"},
    CFact{"g_main_context_dispatch", "context", K::Copied, "",
          "C keeps it only until the call returns, passing it to the sources' callbacks "
          "(glib/gmain.c:3447)"},
    CFact{"g_main_context_iteration", "context", K::Copied, "",
          "C keeps it only until the call returns, passing it to the sources' callbacks "
          "(glib/gmain.c:3447)"},
    CFact{"g_main_loop_run", "loop", K::Copied, "",
          "C keeps it only until the call returns, passing it to the sources' callbacks "
          "(glib/gmain.c:3447)"},
    CFact{"g_mapped_file_get_bytes", "file", K::Copied, "",
          "C takes its own reference (glib/gmappedfile.c:428)"},
    CFact{"g_object_set_property", "value", K::Copied, "", kValueCopied},
    CFact{"g_output_stream_write_bytes", "bytes", K::Copied, "",
          "C copies it (gio/gconverteroutputstream.c:540)"},
    CFact{"g_param_value_convert", "src_value", K::Copied, "",
          "C copies it (gobject/gparam.c:791)"},
    CFact{"g_pattern_spec_copy", "pspec", K::Copied, "", "C copies it (glib/gpattern.c:419)"},
    CFact{"g_pollable_source_new_full", "child_source", K::Copied, "",
          "C takes its own reference (glib/gmain.c:1658)"},
    CFact{"g_queue_push_nth", "queue", K::Copied, "", kNotTaken},
    CFact{"g_resource_new_from_data", "data", K::Copied, "",
          "C takes its own reference (subprojects/gvdb/gvdb/gvdb-reader.c:172)"},
    CFact{"g_settings_schema_get_key", "schema", K::Copied, "",
          "C takes its own reference (gio/gsettingsschema.c:1292)"},
    CFact{"g_settings_schema_has_key", "schema", K::Copied, "", kNotTaken},
    CFact{"g_settings_schema_key_get_default_value", "key", K::Copied, "",
          "C takes its own reference (gio/gsettingsschema.c:1783)"},
    CFact{"g_settings_schema_key_get_description", "key", K::Copied, "",
          "C keeps the schema source's text tables in the source (gio/gsettingsschema.c:742)"},
    CFact{"g_settings_schema_key_get_summary", "key", K::Copied, "",
          "C keeps the schema source's text tables in the source (gio/gsettingsschema.c:742)"},
    CFact{"g_settings_schema_list_children", "schema", K::Copied, "", kNotTaken},
    CFact{"g_settings_schema_list_keys", "schema", K::Copied, "", kNotTaken},
    CFact{"g_settings_schema_source_list_schemas", "source", K::Copied, "", kNotTaken},
    CFact{"g_settings_schema_source_lookup", "source", K::Copied, "",
          "C takes its own reference (gio/gsettingsschema.c:454)"},
    CFact{"g_signal_accumulator_first_wins", "handler_return", K::Copied, "", kValueCopied},
    CFact{"g_source_add_child_source", "child_source", K::Copied, "",
          "C takes its own reference (glib/gmain.c:1658)"},
    CFact{"g_source_remove_child_source", "child_source", K::Copied, "",
          "C keeps it only until the call returns (glib/gmain.c:1717)"},
    CFact{"g_task_return_value", "result", K::Copied, "", kValueCopied},
    CFact{"g_tree_insert_node", "tree", K::Copied, "",
          "C gives back a node of the tree, which the tree holds (glib/gtree.c:496)"},
    CFact{"g_tree_lookup_extended", "tree", K::Copied, "",
          "C gives back the caller's own key and value the tree holds (glib/gtree.c:1091)"},
    CFact{"g_tree_replace_node", "tree", K::Copied, "",
          "C gives back a node of the tree, which the tree holds (glib/gtree.c:553)"},
    CFact{"g_value_array_append", "value", K::Copied, "", kValueCopied},
    CFact{"g_value_array_insert", "value", K::Copied, "", kValueCopied},
    CFact{"g_value_array_prepend", "value", K::Copied, "", kValueCopied},
    CFact{"g_variant_builder_end", "builder", K::Copied, "",
          "C moves the builder's children into the value it gives back and empties the builder "
          "(glib/gvariant.c:3779)"},
    CFact{"g_variant_builder_new", "type", K::Copied, "", "C copies it (glib/gvarianttype.c:402)"},
    CFact{"g_variant_builder_open", "type", K::Copied, "", "C copies it (glib/gvarianttype.c:402)"},
    CFact{"g_variant_type_copy", "type", K::Copied, "", "C copies it (glib/gvarianttype.c:402)"},
    CFact{"g_variant_type_new_array", "element", K::Copied, "",
          "C copies it (glib/gvarianttype.c:1214)"},
    CFact{"g_variant_type_new_dict_entry", "key", K::Copied, "",
          "C copies it (glib/gvarianttype.c:1279)"},
    CFact{"g_variant_type_new_dict_entry", "value", K::Copied, "",
          "C copies it (glib/gvarianttype.c:1280)"},
    CFact{"g_variant_type_new_maybe", "element", K::Copied, "",
          "C copies it (glib/gvarianttype.c:1244)"},
};

// Of the library GdkPixbuf.
inline constexpr std::array kContentsGdkPixbufFacts{
    CFact{"GdkPixdata", "", K::ContentsNotOwned, "",
          "the pixel data it points to are the caller's own, which no release of it frees "
          "(gdk-pixbuf/gdk-pixdata.c:606)"},
};

// Of the library Pango.
inline constexpr std::array kContentsPangoFacts{
    CFact{"PangoLayoutIter", "", K::ContentsNotOwned, "",
          "the layout iterator points into the lines of its layout, of which it holds a reference "
          "(pango/pango-layout.c:7142)"},
    CFact{"PangoGlyphItemIter", "", K::ContentsNotOwned, "",
          "the glyph item iterator points at the glyph item and text given to its initializers, "
          "which are refused (pango/pango-glyph-item.c:215)"},
    // Pango.
    CFact{"pango_attr_font_desc_new", "desc", K::Copied, "", "C copies it (pango/fonts.c:829)"},
    CFact{"pango_attr_iterator_get_attrs", "iterator", K::Copied, "",
          "C copies it (pango/pango-attributes.c:3596)"},
    CFact{"pango_attr_list_copy", "list", K::Copied, "",
          "C copies it (pango/pango-attributes.c:1946)"},
    CFact{"pango_attr_list_filter", "list", K::Copied, "",
          "C moves the attributes out of the list into the list it gives back "
          "(pango/pango-attributes.c:2540)"},
    CFact{"pango_attr_list_get_attributes", "list", K::Copied, "",
          "C copies it (pango/pango-attributes.c:2409)"},
    CFact{"pango_attr_list_splice", "other", K::Copied, "",
          "C copies it (pango/pango-attributes.c:2361)"},
    CFact{"pango_attribute_copy", "attr", K::Copied, "",
          "C copies it (pango/pango-attributes.c:145)"},
    CFact{"pango_cairo_show_glyph_item", "glyph_item", K::Copied, "", kOwnReference},
    CFact{"pango_context_load_font", "desc", K::Copied, "", kFontsetKeyCopied},
    CFact{"pango_context_set_font_description", "desc", K::Copied, "",
          "C copies it (pango/pango-context.c:358)"},
    CFact{"pango_font_description_copy", "desc", K::Copied, "", "C copies it (pango/fonts.c:829)"},
    CFact{"pango_font_description_merge", "desc_to_merge", K::Copied, "",
          "C copies it (pango/fonts.c:682)"},
    CFact{"pango_font_map_load_font", "desc", K::Copied, "", kFontsetKeyCopied},
    CFact{"pango_ft2_render_layout_line", "line", K::Copied, "", kOwnReference},
    CFact{"pango_ft2_render_layout_line_subpixel", "line", K::Copied, "", kOwnReference},
    CFact{"pango_glyph_item_apply_attrs", "list", K::Copied, "",
          "C copies it (pango/pango-glyph-item.c:629)"},
    CFact{"pango_glyph_item_copy", "orig", K::Copied, "",
          "C copies it (pango/pango-glyph-item.c:159)"},
    CFact{"pango_glyph_item_split", "orig", K::Copied, "", "C copies it (pango/pango-item.c:160)"},
    CFact{"pango_glyph_string_copy", "string", K::Copied, "",
          "C copies it (pango/glyphstring.c:118)"},
    CFact{"pango_item_apply_attrs", "iter", K::Copied, "", "C copies it (pango/pango-item.c:253)"},
    CFact{"pango_item_copy", "item", K::Copied, "", "C copies it (pango/pango-item.c:70)"},
    CFact{"pango_item_split", "orig", K::Copied, "", "C copies it (pango/pango-item.c:160)"},
    CFact{"pango_layout_line_get_extents", "line", K::Copied, "", kOwnReference},
    CFact{"pango_layout_line_get_height", "line", K::Copied, "", kOwnReference},
    CFact{"pango_layout_line_get_pixel_extents", "layout_line", K::Copied, "", kOwnReference},
    CFact{"pango_layout_line_get_x_ranges", "line", K::Copied, "", kOwnReference},
    CFact{"pango_layout_set_font_description", "desc", K::Copied, "",
          "C copies it (pango/pango-layout.c:776)"},
    CFact{"pango_markup_parser_finish", "context", K::Copied, "",
          "C hands over the attribute list and forgets it (pango/pango-markup.c:779)"},
    CFact{"pango_ot_ruleset_description_copy", "desc", K::Copied, "",
          "C copies it (pango/pango-ot-ruleset.c:389)"},
    CFact{"pango_renderer_draw_glyph_item", "glyph_item", K::Copied, "", kOwnReference},
    CFact{"pango_script_iter_get_range", "iter", K::Copied, "",
          "the wrapper copies the strings it gives back, which point into the text the iterator "
          "keeps (pango/pango-script.c:200)"},
    CFact{"pango_shape", "analysis", K::Copied, "", kOwnReference},
    CFact{"pango_shape_full", "analysis", K::Copied, "", kOwnReference},
    CFact{"pango_shape_item", "item", K::Copied, "", kOwnReference},
    CFact{"pango_shape_with_flags", "analysis", K::Copied, "", kOwnReference},
    CFact{"pango_xft_render_layout_line", "line", K::Copied, "", kOwnReference},
};

// Of the library Gtk.
inline constexpr std::array kContentsGtkFacts{
    // Structures whose values point into another value, which frees what
    // they point to; their own release frees the block alone.
    CFact{"GtkTextIter", "", K::ContentsNotOwned, "",
          "the text iterator points into the tree of its buffer, which the buffer frees, not the "
          "iterator (gtk/gtktextiter.c:56, 446)"},
    CFact{"GtkTreeIter", "", K::ContentsNotOwned, "",
          "the tree iterator's pointers are its model's, which the model frees, not the iterator "
          "(gtk/gtktreemodel.h:96; gtk/gtktreemodel.c:1177)"},
    // GDK and GTK 3.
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
    CFact{"gtk_cell_renderer_start_editing", "event", K::Copied, "", kOwnReference},
    CFact{"gtk_drag_begin", "event", K::Copied, "", kOwnReference},
    CFact{"gtk_drag_begin_with_coordinates", "event", K::Copied, "", kOwnReference},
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

}  // namespace contents

using contents::kContentsGdkPixbufFacts;
using contents::kContentsGLibFacts;
using contents::kContentsGtkFacts;
using contents::kContentsPangoFacts;

}  // namespace corvane::cfacts
