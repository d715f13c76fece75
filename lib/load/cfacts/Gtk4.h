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

// A custom layout keeps its three functions in its own fields and calls
// them at every measure and allocation of its widget, for as long as it
// lives (gtk/gtkcustomlayout.c:122-124, 38, 59, 82); the wrapper has no
// place to release three callbacks with the layout it gives back.
inline constexpr std::string_view kCustomLayoutFunction =
    "C keeps it in the layout and calls it at every measure (gtk/gtkcustomlayout.c:123)";

// GDK gives back X's own structures, which the X display keeps open for as
// long as GDK's display lives (gdk/x11/gdkdisplay-x11.c:2033, 2048;
// gdk/x11/gdkscreen-x11.c:361).
inline constexpr std::string_view kXlib =
    "C gives back X's own structure, which the display keeps (gdk/x11/gdkdisplay-x11.c:2033)";

}  // namespace gtk4

inline constexpr std::array kGtk4Facts{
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
    // it at its first call.
    CFact{"gtk_builder_cscope_add_callback_symbol", "callback_symbol", gtk4::K::KeptForGood, "",
          ""},
    CFact{"gtk_custom_layout_new", "request_mode", gtk4::K::KeptForGood, "",
          gtk4::kCustomLayoutFunction},
    CFact{"gtk_custom_layout_new", "measure", gtk4::K::KeptForGood, "",
          gtk4::kCustomLayoutFunction},
    CFact{"gtk_custom_layout_new", "allocate", gtk4::K::KeptForGood, "",
          gtk4::kCustomLayoutFunction},
    // The marshaller becomes the closure's, which the expression holds for
    // its life and runs at every evaluation (gtk/gtkexpression.c:1713,
    // 1715).
    CFact{"gtk_cclosure_expression_new", "marshal", gtk4::K::KeptForGood, "", ""},
    // The context keeps the parser by its pointer until the end of the
    // element it was pushed in (gtk/gtkbuilderparser.c:252, 59-71), and
    // has the pointer of the one before on its stack (:248), as GMarkup's
    // contexts do.
    CFact{"gtk_buildable_parse_context_push", "parser", gtk4::K::KeptOnStack, "context", ""},
    CFact{"gtk_buildable_parse_context_pop", "context", gtk4::K::PopsKept, "", ""},
    // GdkX11
    CFact{"gdk_x11_display_get_xdisplay", "", gtk4::K::ResultKept, "", gtk4::kXlib},
    CFact{"gdk_x11_display_get_xscreen", "", gtk4::K::ResultKept, "", gtk4::kXlib},
    CFact{"gdk_x11_screen_get_xscreen", "", gtk4::K::ResultKept, "", gtk4::kXlib},
};

}  // namespace corvane::cfacts
