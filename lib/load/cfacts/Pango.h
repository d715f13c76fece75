// The facts of the table of C facts (load/CFacts.h) about the functions of
// Pango and its font back-ends (pango1.0), each with its reason. Its rows may
// come in any order, but those of one symbol in argument order: the table sorts
// them by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"
#include "load/cfacts/Reasons.h"

namespace corvane::cfacts {

using K = CFactKind;

// A PangoLanguage is made only by pango_language_from_string, which keeps
// it in a table that is never freed (pango/pango-language.c:333, 366); its
// boxed copy returns it and its free does nothing (pango-language.c:125-134).
// Whatever keeps one keeps a value that lives for good.
inline constexpr std::string_view kInterned = "interned, never freed (pango/pango-language.c:366)";

// The cairo functions draw with a renderer shared by the process, which
// keeps the context only while it draws: release_renderer forgets it before
// the call returns (pango/pangocairo-render.c:856-870), and the renderer
// takes no reference to it.
inline constexpr std::string_view kRendererContext =
    "C keeps it only until the call returns (pango/pangocairo-render.c:860)";

// The renderer keeps the line it draws until it has drawn it
// (pango/pango-renderer.c:598, 743-744).
inline constexpr std::string_view kRendererLine =
    "C keeps it only until the call returns (pango/pango-renderer.c:744)";

// Itemizing keeps the text and the attribute iterator in its state, a local
// that is finished before it returns (pango/itemize.c:1547-1562); the items
// hold offsets into the text (itemize.c:661) and copies of the attributes.
inline constexpr std::string_view kItemizeState =
    "C keeps it only until the call returns (pango/itemize.c:1562)";

// The markup is read by a parse context freed before the call returns
// (pango/pango-markup.c:677); the text and the attributes made of it are
// copies (pango-markup.c:441, pango/pango-attributes.c:230).
inline constexpr std::string_view kMarkupCopied = "C copies it (pango/pango-markup.c:441)";

// The iterator keeps the glyph item and the text without a copy
// (pango/pango-glyph-item.c:445-446, 484-485) and reads the text at every
// step (pango-glyph-item.c:294, 386): the text the wrapper lends is freed
// right after the call, and the iterator, a plain structure, cannot keep
// either alive.
inline constexpr std::string_view kKeptInIterator =
    "C keeps the glyph item and the text in the iterator without a copy, and the iterator cannot "
    "keep them alive";

// Every step of an iterator reads the glyph item and the text it was set
// to (pango/pango-glyph-item.c:258-262, 348-352), and only the refused
// initialisers above set them: the zero-filled iterator, the only one left,
// points at neither.
inline constexpr std::string_view kUnsetGlyphIterator =
    "C reads the glyph item and the text the iterator was set to, and only "
    "glyphItemIterInitStart and glyphItemIterInitEnd, which cannot be bound, set them";
// A font map caches the fontsets it loads under a copy of the description
// (pango/pangofc-fontmap.c:494); the key it looks them up by, which shares
// the caller's strings, lives only for the lookup (pangofc-fontmap.c:419).
inline constexpr std::string_view kFontsetKeyCopied = "C copies it (pango/pangofc-fontmap.c:494)";

// What Pango gives back of an attribute or a decoder without its ownership.
inline constexpr std::string_view kAttributeCast =
    "C gives back the attribute itself, cast to its kind (pango/pango-attributes.c:1713)";
inline constexpr std::string_view kDecoderCharset =
    "C gives back fontconfig's character set, which the decoder keeps "
    "(pango/pangofc-decoder.c:55)";

inline constexpr std::array kPangoFacts{
    CFact{"pango_attr_language_new", "language", K::Copied, "", kInterned},
    // The attribute keeps its class and calls its functions for as long as
    // it, or a copy of it, lives (pango/pango-attributes.c:123); a class is
    // made once for the program in C, and kept once for each class.
    CFact{"pango_attribute_init", "klass", K::KeptForGoodOnce, "", ""},
    CFact{"pango_context_get_metrics", "desc", K::Copied, "", kFontsetKeyCopied},
    CFact{"pango_context_get_metrics", "language", K::Copied, "", kInterned},
    CFact{"pango_context_load_fontset", "desc", K::Copied, "", kFontsetKeyCopied},
    CFact{"pango_context_load_fontset", "language", K::Copied, "", kInterned},
    CFact{"pango_context_set_language", "language", K::Copied, "", kInterned},
    CFact{"pango_font_get_metrics", "language", K::Copied, "", kInterned},
    // The fontset's key points at the font map without a reference
    // (pango/pangofc-fontmap.c:492), and the fontset loads its fonts and
    // frees its key through it (pangofc-fontmap.c:1160, 481): the font map
    // lives as long as the fontset.
    CFact{"pango_font_map_load_fontset", "fontmap", K::KeptWhileHolderLives, "", ""},
    CFact{"pango_font_map_load_fontset", "desc", K::Copied, "", kFontsetKeyCopied},
    CFact{"pango_font_map_load_fontset", "language", K::Copied, "", kInterned},
    CFact{"pango_fontset_simple_new", "language", K::Copied, "", kInterned},
    // C makes the glyph item its own ("takes ownership", its docs say) and
    // returns it as an element of the list (pango/pango-glyph-item.c:711),
    // which the caller then owns: the caller's value is disowned, as for one
    // C frees, so that only the list's element frees it. The text is read
    // through an iterator on the stack (pango-glyph-item.c:599, 641) and by
    // pango_glyph_item_split, which only counts in it.
    CFact{"pango_glyph_item_apply_attrs", "glyph_item", K::FreedByCall, "", ""},
    CFact{"pango_glyph_item_apply_attrs", "text", K::Copied, "",
          "C keeps it only until the call returns (pango/pango-glyph-item.c:641)"},
    CFact{"pango_glyph_item_apply_attrs", "list", K::Copied, "",
          "C copies it (pango/pango-glyph-item.c:629)"},
    CFact{"pango_glyph_item_iter_init_end", "glyph_item", K::Refused, "", kKeptInIterator},
    CFact{"pango_glyph_item_iter_init_end", "text", K::Refused, "", kKeptInIterator},
    CFact{"pango_glyph_item_iter_init_start", "glyph_item", K::Refused, "", kKeptInIterator},
    CFact{"pango_glyph_item_iter_init_start", "text", K::Refused, "", kKeptInIterator},
    CFact{"pango_glyph_item_iter_next_cluster", "iter", K::Refused, "", kUnsetGlyphIterator},
    CFact{"pango_glyph_item_iter_prev_cluster", "iter", K::Refused, "", kUnsetGlyphIterator},
    CFact{"pango_itemize", "text", K::Copied, "", kItemizeState},
    // The items hold copies of the attributes (pango-attributes.c:3596).
    CFact{"pango_itemize", "attrs", K::Copied, "", "C copies it (pango/pango-attributes.c:3596)"},
    CFact{"pango_itemize", "cached_iter", K::Copied, "", kItemizeState},
    CFact{"pango_itemize_with_base_dir", "text", K::Copied, "", kItemizeState},
    CFact{"pango_itemize_with_base_dir", "attrs", K::Copied, "",
          "C copies it (pango/pango-attributes.c:3596)"},
    CFact{"pango_itemize_with_base_dir", "cached_iter", K::Copied, "", kItemizeState},
    // The layout references the list (pango/pango-layout.c:725-727).
    CFact{"pango_layout_set_attributes", "attrs", K::Copied, "",
          "C takes its own reference (pango/pango-layout.c:727)"},
    CFact{"pango_layout_set_markup", "markup", K::Copied, "", kMarkupCopied},
    CFact{"pango_layout_set_markup_with_accel", "markup", K::Copied, "", kMarkupCopied},
    CFact{"pango_parse_markup", "markup_text", K::Copied, "", kMarkupCopied},
    CFact{"pango_renderer_draw_layout_line", "line", K::Copied, "", kRendererLine},
    CFact{"pango_cairo_glyph_string_path", "cr", K::Copied, "", kRendererContext},
    CFact{"pango_cairo_layout_line_path", "cr", K::Copied, "", kRendererContext},
    CFact{"pango_cairo_layout_line_path", "line", K::Copied, "", kRendererLine},
    CFact{"pango_cairo_layout_path", "cr", K::Copied, "", kRendererContext},
    CFact{"pango_cairo_show_glyph_item", "cr", K::Copied, "", kRendererContext},
    CFact{"pango_cairo_show_glyph_item", "glyph_item", K::Copied, "", kOwnReference},
    CFact{"pango_cairo_show_glyph_string", "cr", K::Copied, "", kRendererContext},
    CFact{"pango_cairo_show_layout", "cr", K::Copied, "", kRendererContext},
    CFact{"pango_cairo_show_layout_line", "cr", K::Copied, "", kRendererContext},
    CFact{"pango_cairo_show_layout_line", "line", K::Copied, "", kRendererLine},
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
    // An attribute iterator points at the list's own array of attributes,
    // without a reference to the list (pango/pango-attributes.c:3154), and
    // reads it at every step (pango-attributes.c:3259): the list, whose
    // release frees the array with the attributes, lives as long as the
    // iterator. A copy of the iterator points at the same array
    // (pango-attributes.c:3306): the first lives as long as the copy, and
    // the boxed type, whose copy is that copy, makes none.
    CFact{"pango_attr_list_get_iterator", "list", K::KeptWith, "", ""},
    CFact{"pango_attr_iterator_copy", "iterator", K::KeptWith, "", ""},
    CFact{"PangoAttrIterator", "", K::SharedByCopy, "",
          "a copy of the attribute iterator reads the attributes of the list the first keeps "
          "alive, which would not outlive it"},
    // Merging a font-description attribute without a copy, C leaves the
    // caller's description pointing at the attribute's family string
    // (pango/pango-attributes.c:3433; pango/fonts.c:726, 145), which the
    // list frees with the attribute; the description is a plain boxed value
    // that can keep nothing else alive.
    CFact{"pango_attr_iterator_get_font", "iterator", K::Refused, "",
          "C leaves the font description pointing at the family of an attribute of the "
          "iterator's list, which the description cannot keep alive"},
    // The boxed types of font metrics and layout lines copy by taking a
    // reference (pango/fonts.c:2059; pango/pango-layout.c:5033): the copy
    // of a zeroed block is that block. An attribute's copy calls its class's
    // copy function (pango/pango-attributes.c:145, 166), through the NULL
    // class pointer of a zeroed block.
    CFact{"PangoFontMetrics", "", K::NoZeroedCopy, "",
          "its copy (pango_font_metrics_ref) gives back the block it is given, which is freed "
          "after the "
          "copy"},
    CFact{"PangoLayoutLine", "", K::NoZeroedCopy, "",
          "its copy (pango_layout_line_ref) gives back the block it is given, which is freed after "
          "the "
          "copy"},
    CFact{"PangoAttribute", "", K::NoZeroedCopy, "",
          "its copy (pango_attribute_copy) calls the copy function of the class the block "
          "points to, which a zeroed block holds as NULL"},
    // Languages are interned: the copy of one is the same pointer
    // (pango/pango-language.c:145).
    CFact{
        "PangoLanguage", "", K::NoZeroedCopy, "",
        "its copy (pango_language_copy) gives back the block it is given, which is freed after the "
        "copy"},
    // Structures of no boxed type given back without their ownership: C's
    // own memory, which the wrapper never copies, or a plain value. One that
    // belongs to an argument, whose release may free it, names that argument
    // as its holder.
    CFact{"pango_attribute_as_color", "", K::ResultKept, "attr", kAttributeCast},
    CFact{"pango_attribute_as_float", "", K::ResultKept, "attr", kAttributeCast},
    CFact{"pango_attribute_as_font_desc", "", K::ResultKept, "attr", kAttributeCast},
    CFact{"pango_attribute_as_font_features", "", K::ResultKept, "attr", kAttributeCast},
    CFact{"pango_attribute_as_int", "", K::ResultKept, "attr", kAttributeCast},
    CFact{"pango_attribute_as_language", "", K::ResultKept, "attr", kAttributeCast},
    CFact{"pango_attribute_as_shape", "", K::ResultKept, "attr", kAttributeCast},
    CFact{"pango_attribute_as_size", "", K::ResultKept, "attr", kAttributeCast},
    CFact{"pango_attribute_as_string", "", K::ResultKept, "attr", kAttributeCast},
    CFact{"pango_fc_decoder_get_charset", "", K::ResultKept, "decoder", kDecoderCharset},
    // What C keeps of what a structure points to, though it is lent the
    // structure alone: a value whose type says it points into another, or
    // contents C copies or references, or the caller's own.
    CFact{"PangoLayoutIter", "", K::ContentsNotOwned, "",
          "the layout iterator points into the lines of its layout, of which it holds a reference "
          "(pango/pango-layout.c:7142)"},
    CFact{"PangoGlyphItemIter", "", K::ContentsNotOwned, "",
          "the glyph item iterator points at the glyph item and text given to its initializers, "
          "which are refused (pango/pango-glyph-item.c:215)"},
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
    CFact{"pango_context_load_font", "desc", K::Copied, "", kFontsetKeyCopied},
    CFact{"pango_context_set_font_description", "desc", K::Copied, "",
          "C copies it (pango/pango-context.c:358)"},
    CFact{"pango_font_description_copy", "desc", K::Copied, "", "C copies it (pango/fonts.c:829)"},
    CFact{"pango_font_description_merge", "desc_to_merge", K::Copied, "",
          "C copies it (pango/fonts.c:682)"},
    CFact{"pango_font_map_load_font", "desc", K::Copied, "", kFontsetKeyCopied},
    CFact{"pango_ft2_render_layout_line", "line", K::Copied, "", kOwnReference},
    CFact{"pango_ft2_render_layout_line_subpixel", "line", K::Copied, "", kOwnReference},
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

}  // namespace corvane::cfacts
