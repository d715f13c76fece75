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

inline constexpr std::array kHarfBuzzFacts{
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
};

}  // namespace corvane::cfacts
