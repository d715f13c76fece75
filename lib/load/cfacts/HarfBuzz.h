// The facts of the table of C facts (load/CFacts.h) about the functions of
// HarfBuzz (harfbuzz), each with its reason. Its rows may come in any
// order, but those of one symbol in argument order: the table sorts them
// by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"

namespace corvane::cfacts {

// A shape plan keeps the face it was made for without a reference
// (src/hb-shape-plan.hh:69, src/hb-shape-plan.cc:249), and only ever
// compares that pointer with the font's face when it shapes
// (src/hb-shape-plan.cc:409): it never reads the face. What it reads of
// the face while it is made (its tables, for the map of features) is
// copied into the plan.
inline constexpr std::string_view kPlanFace =
    "C keeps the face only to compare it with the font's (src/hb-shape-plan.cc:409), never "
    "reading it";

// HarfBuzz's objects copy by taking a reference (hb_object_reference,
// src/hb-object.hh:255-262), which gives back a block whose count is zero,
// as a zeroed block's is, untouched: the copy of a zeroed block is that
// block.
inline constexpr std::string_view kInertCopy =
    "its copy (a reference) gives back the block it is given, which is freed after the copy";

// A buffer's segment properties take the other's language, a pointer to
// an entry of HarfBuzz's list of languages, which is never freed before the
// program ends (src/hb-common.cc, hb_language_from_string), and copy the
// rest (src/hb-buffer.cc:120-128).
inline constexpr std::string_view kLanguageInterned =
    "C copies it, but for the language, which HarfBuzz interns for good (src/hb-buffer.cc:127)";

// What HarfBuzz gives back of a language without its ownership.
inline constexpr std::string_view kHarfBuzzLanguage =
    "HarfBuzz interns each language for good and gives back its entry (src/hb-common.cc)";

inline constexpr std::array kHarfBuzzFacts{
    // The writable copy duplicates the data (src/hb-blob.cc:202,
    // HB_MEMORY_MODE_DUPLICATE).
    CFact{"hb_blob_copy_writable_or_fail", "blob", CFactKind::Copied, "",
          "C copies it (src/hb-blob.cc:202)"},
    // The sub-blob points into its parent's data and holds a reference to
    // it, released when the sub-blob is destroyed (src/hb-blob.cc:180-184).
    CFact{"hb_blob_create_sub_blob", "parent", CFactKind::Copied, "",
          "C takes its own reference (src/hb-blob.cc:183)"},
    CFact{"hb_buffer_append", "source", CFactKind::Copied, "", kLanguageInterned},
    // The blob points into the bytes' data and holds a reference to them
    // (src/hb-glib.cc:223-227).
    CFact{"hb_glib_blob_create", "gbytes", CFactKind::Copied, "",
          "C takes its own reference (src/hb-glib.cc:226)"},
    CFact{"hb_segment_properties_overlay", "src", CFactKind::Copied, "", kLanguageInterned},
    // Shaping appends to the buffer (src/hb-shape.cc:140) and makes or
    // finds a plan of the font's face (:143).
    CFact{"hb_shape", "font", CFactKind::Copied, "", kPlanFace},
    CFact{"hb_shape", "buffer", CFactKind::Copied, "", kLanguageInterned},
    CFact{"hb_shape_full", "font", CFactKind::Copied, "", kPlanFace},
    CFact{"hb_shape_full", "buffer", CFactKind::Copied, "", kLanguageInterned},
    CFact{"hb_shape_plan_create", "face", CFactKind::Copied, "", kPlanFace},
    CFact{"hb_shape_plan_create2", "face", CFactKind::Copied, "", kPlanFace},
    CFact{"hb_shape_plan_create_cached", "face", CFactKind::Copied, "", kPlanFace},
    CFact{"hb_shape_plan_create_cached2", "face", CFactKind::Copied, "", kPlanFace},
    CFact{"hb_blob_t", "", CFactKind::NoZeroedCopy, "", kInertCopy},
    CFact{"hb_buffer_t", "", CFactKind::NoZeroedCopy, "", kInertCopy},
    CFact{"hb_draw_funcs_t", "", CFactKind::NoZeroedCopy, "", kInertCopy},
    CFact{"hb_face_t", "", CFactKind::NoZeroedCopy, "", kInertCopy},
    CFact{"hb_font_funcs_t", "", CFactKind::NoZeroedCopy, "", kInertCopy},
    CFact{"hb_font_t", "", CFactKind::NoZeroedCopy, "", kInertCopy},
    CFact{"hb_map_t", "", CFactKind::NoZeroedCopy, "", kInertCopy},
    CFact{"hb_set_t", "", CFactKind::NoZeroedCopy, "", kInertCopy},
    CFact{"hb_shape_plan_t", "", CFactKind::NoZeroedCopy, "", kInertCopy},
    CFact{"hb_unicode_funcs_t", "", CFactKind::NoZeroedCopy, "", kInertCopy},
    // Structures of no boxed type given back without their ownership: C's
    // own memory, which the wrapper never copies, or a plain value. One that
    // belongs to an argument, whose release may free it, names that argument
    // as its holder.
    CFact{"hb_buffer_get_language", "", CFactKind::ResultKept, "", kHarfBuzzLanguage},
    CFact{"hb_language_from_string", "", CFactKind::ResultKept, "", kHarfBuzzLanguage},
    CFact{"hb_language_get_default", "", CFactKind::ResultKept, "", kHarfBuzzLanguage},
    CFact{"hb_ot_tag_to_language", "", CFactKind::ResultKept, "", kHarfBuzzLanguage},
};

}  // namespace corvane::cfacts
