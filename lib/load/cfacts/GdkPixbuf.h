// The facts of the table of C facts (load/CFacts.h) about the functions of
// GdkPixbuf (gdk-pixbuf), each with its reason. Its rows may come in any order,
// but those of one symbol in argument order: the table sorts them by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"

namespace corvane::cfacts {

using K = CFactKind;

inline constexpr std::array kGdkPixbufFacts{
    // Without a copy of the pixels, the pixbuf reads them in the data
    // (gdk-pixbuf/gdk-pixdata.c:603-608: gdk_pixbuf_new_from_data of
    // pixdata->pixel_data, with no destroy function).
    CFact{"gdk_pixbuf_new_from_inline", "data", K::KeptWith, "", ""},
};

}  // namespace corvane::cfacts
