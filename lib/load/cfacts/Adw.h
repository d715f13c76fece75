// The facts of the table of C facts (load/CFacts.h) about the functions of
// libadwaita (libadwaita-1), each with its reason. Its rows may come in any
// order, but those of one symbol in argument order: the table sorts them
// by symbol.
#pragma once

#include <array>
#include <string_view>

#include "load/CFacts.h"

namespace corvane::cfacts {

inline constexpr std::array kAdwFacts{
    // The spring's parameters copy by taking a reference
    // (adw_spring_params_ref, src/adw-spring-params.c:155), which gives back
    // the block it is given: the copy of a zeroed block is that block.
    CFact{"AdwSpringParams", "", CFactKind::NoZeroedCopy, "",
          "its copy (a reference, src/adw-spring-params.c:155) gives back the block it is given, "
          "which is freed after the copy"},
};

}  // namespace corvane::cfacts
