// The facts of the table of C facts (load/CFacts.h) about the functions of
// Pango and its font back-ends (pango1.0), each with its reason. Its rows may
// come in any order, but those of one symbol in argument order: the table sorts
// them by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"

namespace corvane::cfacts {

using K = CFactKind;

inline constexpr std::array kPangoFacts{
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
    // The boxed type of a script iterator copies its bytes
    // (pango/pango-script.c:95-98, 149-151: g_slice_dup): the copy reads the
    // text of the first, which pango_script_iter_new keeps in it (above) and
    // the release of the first frees.
    CFact{"PangoScriptIter", "", K::SharedByCopy, "",
          "a copy of the script iterator reads the text of the first, which would not outlive "
          "it"},
};

}  // namespace corvane::cfacts
