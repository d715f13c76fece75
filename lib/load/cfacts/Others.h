// The facts of the table of C facts (load/CFacts.h) about the functions of
// libraries whose C sources the judge does not read, each with its reason.
// Its rows may come in any order, but those of one symbol in argument order:
// the table sorts them by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"

namespace corvane::cfacts {

inline constexpr std::array kOtherFacts{
    // Its docs say the text is deleted "without copying" it into the
    // clipboard: C is lent an object and two integers, nothing more.
    CFact{"atspi_editable_text_delete_text", "obj", CFactKind::Copied, "",
          "the docs speak of the clipboard; C is lent nothing but the object"},
};

// GtkSourceView 5: the start of a region's walk points the iterator at the
// region without a reference of its own (gtksourceregion.c), and every
// step of the walk reads it; the iterator is a plain structure, which
// keeps nothing alive with it.
inline constexpr std::array kGtkSourceFacts{
    CFact{"gtk_source_region_get_start_region_iter", "region", CFactKind::Refused, "",
          "C points the iterator at the region without a reference of its own, and a plain "
          "structure keeps no object alive"},
};

}  // namespace corvane::cfacts
