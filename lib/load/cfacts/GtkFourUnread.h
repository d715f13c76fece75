// The facts of the table of C facts (load/CFacts.h) about the functions of
// GTK 4 (Gtk 4.0), whose C sources the judge does not read yet, each with
// its reason. Its rows may come in any order, but those of one symbol in
// argument order: the table sorts them by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"

namespace corvane::cfacts {

inline constexpr std::array kGtkFourFacts{
    // The controller keeps the name until it is given another, without a
    // copy (gtk/gtkeventcontroller.c:591-601); gtk_event_controller_set_name
    // keeps a copy of its own instead, freed with the controller
    // (gtk/gtkeventcontroller.c:568-578, 177-178).
    CFact{"gtk_event_controller_set_static_name", "name", CFactKind::CopyingSibling,
          "gtk_event_controller_set_name", ""},
};

}  // namespace corvane::cfacts
