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
    // A loader that loads no animation passes NULL for it
    // (gdk-pixbuf/io-bmp.c:504, as its docs say).
    CFact{"GdkPixbufModulePreparedFunc", "anim", K::PassesNull, "",
          "C passes NULL when it loads no animation (gdk-pixbuf/io-bmp.c:504)"},
    // The pixbuf calls the notifier on its pixels when it is finalized
    // (gdk-pixbuf/gdk-pixbuf-data.c:88; gdk-pixbuf/gdk-pixbuf.c:377-378,
    // never NULL pixels: gdk-pixbuf-data.c:71); nothing else replaces them.
    // Never called when the arguments are refused (NULL returned).
    CFact{"gdk_pixbuf_new_from_data", "destroy_fn", K::CalledOnce, "",
          "C calls it once (gdk-pixbuf/gdk-pixbuf.c:378)"},
    // Without a copy of the pixels, the pixbuf reads them in the data
    // (gdk-pixbuf/gdk-pixdata.c:603-608: gdk_pixbuf_new_from_data of
    // pixdata->pixel_data, with no destroy function).
    CFact{"gdk_pixbuf_new_from_inline", "data", K::KeptWith, "", ""},
    // The pixdata's pixels are left pointing into the stream, without a copy
    // (gdk-pixbuf/gdk-pixdata.c:263): the wrapper frees its stream after the
    // call and could not keep it with the pixdata, a plain structure. No
    // sibling copies (the function is deprecated for GResource).
    CFact{"gdk_pixdata_deserialize", "stream", K::Refused, "",
          "C leaves the pixel data of the pixdata pointing into the stream, without a copy, "
          "and no sibling copies it"},
    // What C keeps of what a structure points to, though it is lent the
    // structure alone: a value whose type says it points into another, or
    // contents C copies or references, or the caller's own.
    CFact{"GdkPixdata", "", K::ContentsNotOwned, "",
          "the pixel data it points to are the caller's own, which no release of it frees "
          "(gdk-pixbuf/gdk-pixdata.c:606)"},
};

}  // namespace corvane::cfacts
