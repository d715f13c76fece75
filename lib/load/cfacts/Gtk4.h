// The facts of the table of C facts (load/CFacts.h) about the functions of GTK
// 4, GDK 4 and GSK (gtk4), each with its reason. They meet the namespaces of
// 4.0 alone: GTK 3's functions of the same names are another library's, with
// rows of their own (Gtk.h). Its rows may come in any order, but those of one
// symbol in argument order: the table sorts them by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"

namespace corvane::cfacts {

namespace gtk4 {

using K = CFactKind;

// GDK gives back X's own structures, which the X display keeps open for as
// long as GDK's display lives (gdk/x11/gdkdisplay-x11.c:2033, 2048;
// gdk/x11/gdkscreen-x11.c:361).
inline constexpr std::string_view kXlib =
    "C gives back X's own structure, which the display keeps (gdk/x11/gdkdisplay-x11.c:2033)";

// The builder's parser keeps the text, the file's name and the names of
// the objects asked for in its state on the stack, which it frees before
// it returns (gtk/gtkbuilderparser.c:2176, 2186, 2196, 2232-2237). The
// reading also follows the buildables' own parsers, which it cannot tell
// apart: none of them is given these.
inline constexpr std::string_view kBuilderInput =
    "C keeps it only until the call returns (gtk/gtkbuilderparser.c:2237)";

// g_value_copy copies a boxed value, references an object and duplicates a
// string (gobject/gvalue.c:254).
inline constexpr std::string_view kValueCopied = "C copies it (gobject/gvalue.c:254)";
inline constexpr std::string_view kOwnReference = "C takes its own reference";

// A reference-counted boxed type: a zero-filled value would be the copy of
// a zeroed block, which its reference gives back as it is.
inline constexpr std::string_view kReferenced =
    "its copy takes a reference and gives back the block it is given, which is freed after the "
    "copy";

// A structure of numbers alone, which C gives back in the caller's own
// memory or in a node's: its bytes are the whole value.
inline constexpr std::string_view kNumbers =
    "a structure of numbers alone, in the argument's memory (gsk/gskroundedrect.c:116): the copy "
    "is the value";

}  // namespace gtk4

inline constexpr std::array kGtk4Facts{
    // A constraint points at its target and source for its whole life
    // without a reference (gtk/gtkconstraint.c:75, 87), and adding it to a
    // layout reads them (gtk/gtkconstraintlayout.c:774, 802): they live as
    // long as the constraint.
    CFact{"gtk_constraint_new", "target", gtk4::K::KeptWhileHolderLives, "", ""},
    CFact{"gtk_constraint_new", "source", gtk4::K::KeptWhileHolderLives, "", ""},
    CFact{"gtk_constraint_new_constant", "target", gtk4::K::KeptWhileHolderLives, "", ""},
    // The accelerator renderer's editable points back at the renderer
    // without a reference and emits its signals on a key press
    // (gtk/gtkcellrendereraccel.c:711, 567): the renderer lives as long as
    // the editable it gives back.
    CFact{"gtk_cell_renderer_start_editing", "cell", gtk4::K::KeptWhileHolderLives, "", ""},
    // A label in the widget's list of mnemonic labels, without a reference
    // until it is removed (gtk/gtkwidget.c:9616): kept alive with the
    // widget, which it does not hold.
    CFact{"gtk_widget_add_mnemonic_label", "label", gtk4::K::KeptWhileHolderLives, "widget", ""},
    // An input method's client widget, which the context points at without
    // a reference until it is given another (gtk/gtkimmulticontext.c:330,
    // 268): kept in the context until then. And the context, which a
    // handler on the widget's settings (the display's, for good) points at
    // until it is given no widget (336, 322), whatever widget it is given
    // before; its finalizer does not disconnect it (163): kept by itself
    // until then.
    CFact{"gtk_im_context_set_client_widget", "context", gtk4::K::KeptUntilGivenNone, "widget", ""},
    CFact{"gtk_im_context_set_client_widget", "widget", gtk4::K::KeptUntilSetAgain, "context", ""},
    // A window made fullscreen on a monitor, which the monitor's handler
    // points at without a reference until the window is made fullscreen or
    // unfullscreened (gtk/gtkwindow.c:5501, 5420, 5454, 5544); neither the
    // window's destroy nor its finalizer disconnects it. Setting another
    // display lets go of it as well, but not the same display: that call
    // is left out.
    CFact{"gtk_window_fullscreen_on_monitor", "window", gtk4::K::KeptUntilSetAgain, "window", ""},
    CFact{"gtk_window_fullscreen", "window", gtk4::K::LetsGoOfKept,
          "gtk_window_fullscreen_on_monitor window", ""},
    CFact{"gtk_window_unfullscreen", "window", gtk4::K::LetsGoOfKept,
          "gtk_window_fullscreen_on_monitor window", ""},
    // Structures whose values point into another value, which frees what
    // they point to; their own release frees the block alone.
    CFact{"GtkTextIter", "", gtk4::K::ContentsNotOwned, "",
          "the text iterator points into the tree of its buffer, which the buffer frees, not the "
          "iterator (gtk/gtktextiter.c:54, 450)"},
    CFact{"GtkTreeIter", "", gtk4::K::ContentsNotOwned, "",
          "the tree iterator's pointers are its model's, which the model frees, not the iterator "
          "(gtk/gtktreemodel.h:93; gtk/gtktreemodel.c:1169)"},
    // The scope keeps the symbol in its table of callbacks, never freed
    // but with the scope (gtk/gtkbuilderscope.c:474, 395), and the builder
    // connects it to every signal a definition names it for, each emission
    // a call (gtk/gtkbuilderscope.c:545): its scope "async" would release
    // it at its first call. Nor can it go with the scope: each closure the
    // scope makes for the builder holds the bare pointer, with no notifier
    // (gtkbuilderscope.c:345-354), and lives in the objects built, which
    // outlive the scope and the builder.
    CFact{"gtk_builder_cscope_add_callback_symbol", "callback_symbol", gtk4::K::KeptForGood, "",
          ""},
    // A custom layout keeps its three functions in its own fields and
    // calls them at every measure and allocation of its widget, for as long
    // as it lives, and never in its finalizer, which is GObject's own
    // (gtk/gtkcustomlayout.c:122-124, 38, 59, 82): each is released with
    // the layout the call gives back.
    CFact{"gtk_custom_layout_new", "request_mode", gtk4::K::CalledWhileResultLives, "", ""},
    CFact{"gtk_custom_layout_new", "measure", gtk4::K::CalledWhileResultLives, "", ""},
    CFact{"gtk_custom_layout_new", "allocate", gtk4::K::CalledWhileResultLives, "", ""},
    // The marshaller becomes the closure's, which the expression holds for
    // its life and runs at every evaluation (gtk/gtkexpression.c:1713,
    // 1715). It stays kept for good: an expression is a fundamental type of
    // its own, no GObject, with no data, weak reference or notifier of its
    // finalization to release it with; the closure that holds it is made by
    // the call and given back by no function, so no notifier can be added
    // to it; and the one notifier C is given, that of `callback_func`'s
    // closure, releases that function alone. One function pointer for each
    // expression given a marshaller (none given NULL).
    CFact{"gtk_cclosure_expression_new", "marshal", gtk4::K::KeptForGood, "", ""},
    // The expression takes the parameters, but into an array of its own: the
    // one it is given it never frees (gtk/gtkexpression.c:1721-1723,
    // 1636-1638), nor does the union of providers (g_memdup2,
    // gdk/gdkcontentproviderimpl.c:430).
    CFact{"gtk_cclosure_expression_new", "params", gtk4::K::ContainerCopied, "", ""},
    CFact{"gtk_closure_expression_new", "params", gtk4::K::ContainerCopied, "", ""},
    CFact{"gdk_content_provider_new_union", "providers", gtk4::K::ContainerCopied, "", ""},
    // The context keeps the parser by its pointer until the end of the
    // element it was pushed in (gtk/gtkbuilderparser.c:252, 59-71), and
    // has the pointer of the one before on its stack (:248), as GMarkup's
    // contexts do. Every context is C's own, a variable on the stack of
    // the builder's parse (gtk/gtkbuilderparser.c:2163, 2194, 2237), which ends
    // and pops with no hook to release what the wrapper keeps: the parser
    // is kept for good (never under the context's address, which the next
    // parse reuses).
    CFact{"gtk_buildable_parse_context_push", "parser", gtk4::K::KeptOnStack, "context", ""},
    CFact{"gtk_buildable_parse_context_pop", "context", gtk4::K::PopsKept, "", ""},
    // GdkX11
    // X's own display is closed when the display is finalized
    // (gdk/x11/gdkdisplay-x11.c:1962); a screen holds no reference to its
    // display.
    CFact{"gdk_x11_display_get_xdisplay", "", gtk4::K::ResultKept, "display", gtk4::kXlib},
    CFact{"gdk_x11_display_get_xscreen", "", gtk4::K::ResultKept, "display", gtk4::kXlib},
    CFact{"gdk_x11_screen_get_xscreen", "", gtk4::K::ResultKept, "", gtk4::kXlib},
    // Copied, or kept only for the call.
    CFact{"gdk_clipboard_set_value", "value", gtk4::K::Copied, "",
          "C copies it (gdk/gdkclipboard.c:1325; gdk/gdkcontentproviderimpl.c:127)"},
    CFact{"gdk_content_provider_new_for_value", "value", gtk4::K::Copied, "",
          "C copies it (gdk/gdkcontentproviderimpl.c:127)"},
    CFact{"gtk_constant_expression_new_for_value", "value", gtk4::K::Copied, "",
          gtk4::kValueCopied},
    // The builder's type names are interned for good (gdkcontentformats.c:
    // 680); the lists it held move into the result, and the builder is
    // cleared before it returns (:751-754).
    CFact{"gdk_content_formats_builder_to_formats", "builder", gtk4::K::Copied, "",
          "C moves what it holds into the result and clears it (gdk/gdkcontentformats.c:754)"},
    // Given back as a list whose files the wrapper references, in a list of
    // its own (transfer container).
    CFact{"gdk_file_list_get_files", "file_list", gtk4::K::Copied, "",
          "C gives back a copy of the list of its files, which the wrapper references "
          "(gdk/gdkcontentformats.c:862)"},
    CFact{"gdk_toplevel_present", "layout", gtk4::K::Copied, "",
          "C copies it (gdk/x11/gdksurface-x11.c:5119; gdk/wayland/gdksurface-wayland.c:5122)"},
    CFact{"gdk_x11_display_set_program_class", "program_class", gtk4::K::Copied, "",
          "C copies it, and X the hint it is given (gdk/x11/gdkdisplay-x11.c:1665, 1670)"},
    CFact{"gsk_shader_args_builder_to_args", "builder", gtk4::K::Copied, "",
          "C moves its data into the result and leaves it none (gsk/gskglshader.c:1161)"},
    CFact{"gtk_builder_add_from_file", "filename", gtk4::K::Copied, "", gtk4::kBuilderInput},
    CFact{"gtk_builder_add_from_string", "buffer", gtk4::K::Copied, "", gtk4::kBuilderInput},
    CFact{"gtk_builder_add_objects_from_file", "filename", gtk4::K::Copied, "",
          gtk4::kBuilderInput},
    CFact{"gtk_builder_add_objects_from_file", "object_ids", gtk4::K::Copied, "",
          gtk4::kBuilderInput},
    CFact{"gtk_builder_add_objects_from_resource", "object_ids", gtk4::K::Copied, "",
          gtk4::kBuilderInput},
    CFact{"gtk_builder_add_objects_from_string", "buffer", gtk4::K::Copied, "",
          gtk4::kBuilderInput},
    CFact{"gtk_builder_add_objects_from_string", "object_ids", gtk4::K::Copied, "",
          gtk4::kBuilderInput},
    CFact{"gtk_builder_extend_with_template", "buffer", gtk4::K::Copied, "", gtk4::kBuilderInput},
    CFact{"gtk_builder_new_from_file", "filename", gtk4::K::Copied, "", gtk4::kBuilderInput},
    CFact{"gtk_builder_new_from_string", "string", gtk4::K::Copied, "", gtk4::kBuilderInput},
    // A text buffer's drag icon is drawn before the call returns; the other
    // values' contents are copied or referenced (gtk/gtkdragicon.c:
    // 520-590).
    CFact{"gtk_drag_icon_create_widget_for_value", "value", gtk4::K::Copied, "",
          "C copies or references what it takes of it (gtk/gtkdragicon.c:571)"},
    CFact{"gtk_drop_target_async_set_formats", "formats", gtk4::K::Copied, "",
          "C takes its own reference (gtk/gtkdroptargetasync.c:588)"},
    CFact{"gtk_list_store_set_value", "value", gtk4::K::Copied, "",
          "C copies it, but the caller's own untyped pointer (gtk/gtktreedatalist.c:228)"},
    CFact{"gtk_tree_store_set_value", "value", gtk4::K::Copied, "",
          "C copies it, but the caller's own untyped pointer (gtk/gtktreedatalist.c:228)"},
    CFact{"gtk_page_setup_set_paper_size", "size", gtk4::K::Copied, "",
          "C copies it (gtk/gtkpagesetup.c:231)"},
    CFact{"gtk_page_setup_set_paper_size_and_default_margins", "size", gtk4::K::Copied, "",
          "C copies it (gtk/gtkpagesetup.c:231)"},
    CFact{"gtk_paper_size_copy", "other", gtk4::K::Copied, "",
          "C copies it (gtk/gtkpapersize.c:516-521)"},
    // The application's command line, an out-argument, points into the
    // information's own data: the wrapper copies it.
    CFact{"gtk_recent_info_get_application_info", "info", gtk4::K::Copied, "",
          "C gives back its own string, which the wrapper copies (gtk/gtkrecentmanager.c:1763)"},
    CFact{"gtk_scale_button_new", "icons", gtk4::K::Copied, "",
          "C copies it (gtk/gtkscalebutton.c:624)"},
    // GTK draws a layout with one renderer for the program, which it gives
    // the colour just before it draws (gtk/gskpango.c:477): the pointer
    // stays behind, but it is read only while that drawing runs.
    CFact{"gtk_snapshot_append_layout", "color", gtk4::K::Copied, "",
          "C keeps it only until the call returns (gtk/gskpango.c:477)"},
    CFact{"gtk_tree_drag_dest_drag_data_received", "value", gtk4::K::Copied, "",
          "C copies it (gtk/gtkliststore.c:1584)"},
    CFact{"gtk_tree_get_row_drag_data", "value", gtk4::K::Copied, "",
          "C gives back the model it names, which the wrapper references, and a path of its own "
          "(gtk/gtktreednd.c:350)"},
    // C keeps the name for good without a copy; its sibling copies it.
    CFact{"gtk_event_controller_set_static_name", "name", gtk4::K::CopyingSibling,
          "gtk_event_controller_set_name", ""},
    // GParamSpec keeps the name, nick and blurb without a copy when these
    // flags say they are static (gobject/gparam.c:465-495; gtk/gtkexpression.c:544).
    CFact{"gtk_param_spec_expression", "flags", gtk4::K::FlagsCleared,
          "G_PARAM_STATIC_NAME|G_PARAM_STATIC_NICK|G_PARAM_STATIC_BLURB", ""},
    // Notifiers C calls once: when the data is replaced or its holder
    // finalized, or when the dialog answers.
    CFact{"gdk_content_deserializer_set_task_data", "notify", gtk4::K::CalledOnce, "",
          "C calls it once, when the data is replaced or the deserializer finalized "
          "(gdk/gdkcontentdeserializer.c:130, 310)"},
    CFact{"gdk_content_serializer_set_task_data", "notify", gtk4::K::CalledOnce, "",
          "C calls it once, when the data is replaced or the serializer finalized "
          "(gdk/gdkcontentserializer.c:135, 316)"},
    CFact{"gdk_gl_texture_new", "destroy", gtk4::K::CalledOnce, "",
          "C calls it once, when the texture is released or finalized (gdk/gdkgltexture.c:62, "
          "302)"},
    CFact{"gtk_print_run_page_setup_dialog_async", "done_cb", gtk4::K::CalledOnce, "",
          "C calls it once, when the dialog answers (gtk/gtkprintoperation-unix.c:939)"},
    // Results: a structure of numbers, or C's own memory.
    CFact{"gsk_border_node_get_outline", "", gtk4::K::ResultPlain, "", gtk4::kNumbers},
    CFact{"gsk_inset_shadow_node_get_outline", "", gtk4::K::ResultPlain, "", gtk4::kNumbers},
    CFact{"gsk_outset_shadow_node_get_outline", "", gtk4::K::ResultPlain, "", gtk4::kNumbers},
    CFact{"gsk_rounded_clip_node_get_clip", "", gtk4::K::ResultPlain, "", gtk4::kNumbers},
    CFact{"gsk_rounded_rect_init", "", gtk4::K::ResultPlain, "", gtk4::kNumbers},
    CFact{"gsk_rounded_rect_init_copy", "", gtk4::K::ResultPlain, "", gtk4::kNumbers},
    CFact{"gsk_rounded_rect_init_from_rect", "", gtk4::K::ResultPlain, "", gtk4::kNumbers},
    CFact{"gsk_rounded_rect_normalize", "", gtk4::K::ResultPlain, "", gtk4::kNumbers},
    CFact{"gsk_rounded_rect_offset", "", gtk4::K::ResultPlain, "", gtk4::kNumbers},
    CFact{"gsk_rounded_rect_shrink", "", gtk4::K::ResultPlain, "", gtk4::kNumbers},
    CFact{"gsk_shadow_node_get_shadow", "", gtk4::K::ResultPlain, "",
          "a colour and three numbers, in the node's memory (gsk/gskrendernodeimpl.c:4034): the "
          "copy is the value"},
    CFact{"gtk_css_section_get_end_location", "", gtk4::K::ResultPlain, "",
          "five numbers, in the section's memory (gtk/css/gtkcsssection.c:185): the copy is the "
          "value"},
    CFact{"gtk_css_section_get_start_location", "", gtk4::K::ResultPlain, "",
          "five numbers, in the section's memory (gtk/css/gtkcsssection.c:168): the copy is the "
          "value"},
    CFact{"gtk_printer_get_backend", "", gtk4::K::ResultKept, "printer",
          "C gives back the printer's backend, an object the printer references "
          "(gtk/gtkprinter.c:441)"},
    // Reference-counted boxed types.
    CFact{"GdkContentFormats", "", gtk4::K::NoZeroedCopy, "", gtk4::kReferenced},
    CFact{"GdkContentFormatsBuilder", "", gtk4::K::NoZeroedCopy, "", gtk4::kReferenced},
    CFact{"GdkEventSequence", "", gtk4::K::NoZeroedCopy, "",
          "its copy gives back the pointer it is given, a number in disguise "
          "(gdk/gdkevents.c:1148)"},
    CFact{"GdkFrameTimings", "", gtk4::K::NoZeroedCopy, "", gtk4::kReferenced},
    CFact{"GdkPopupLayout", "", gtk4::K::NoZeroedCopy, "", gtk4::kReferenced},
    CFact{"GdkToplevelLayout", "", gtk4::K::NoZeroedCopy, "", gtk4::kReferenced},
    CFact{"GskShaderArgsBuilder", "", gtk4::K::NoZeroedCopy, "", gtk4::kReferenced},
    CFact{"GskTransform", "", gtk4::K::NoZeroedCopy, "", gtk4::kReferenced},
    CFact{"GtkBitset", "", gtk4::K::NoZeroedCopy, "", gtk4::kReferenced},
    CFact{"GtkCssSection", "", gtk4::K::NoZeroedCopy, "", gtk4::kReferenced},
    CFact{"GtkExpressionWatch", "", gtk4::K::NoZeroedCopy, "", gtk4::kReferenced},
    CFact{"GtkRecentInfo", "", gtk4::K::NoZeroedCopy, "", gtk4::kReferenced},
    // The C code GTK 3 shares, as GTK 4 has it. A column dragged to either
    // end of the view has no column beside it on that side: GTK asks the
    // drop function with NULL for it (gtk/gtktreeview.c:5093, 5105, 5157,
    // 5214, 5254, 8981, 8996).
    CFact{"GtkTreeViewColumnDropFunc", "prev_column", gtk4::K::PassesNull, "",
          "C passes NULL for a drop at the start of the view (gtk/gtktreeview.c:5214)"},
    CFact{"GtkTreeViewColumnDropFunc", "next_column", gtk4::K::PassesNull, "",
          "C passes NULL for a drop at the end of the view (gtk/gtktreeview.c:5105)"},
    // The class keeps the symbol in its template's scope, made for it and
    // never dropped, whose table keeps it for good
    // (gtk/gtkwidget.c:11193-11200; gtk/gtkbuilderscope.c:474), and every
    // widget built from the template connects it by the bare pointer
    // (gtk/gtkbuilderscope.c:345-354): its scope "async" would release it
    // at its first call.
    CFact{"gtk_widget_class_bind_template_callback_full", "callback_symbol", gtk4::K::KeptForGood,
          "", ""},
};

}  // namespace corvane::cfacts
