// The reasons that rows of several headers of the table of C facts
// (load/CFacts.h) give in the same words.
#pragma once

#include <string_view>

namespace corvane::cfacts {

// g_value_copy copies a boxed value, references an object (the value
// table's copy, gobject/gboxed.c:226; gobject/gobject.c:4897) and
// duplicates a string.
inline constexpr std::string_view kValueCopied = "C copies it (gobject/gvalue.c:254)";
// What C keeps of it is a reference-counted value (an object, a font, a
// source, a GBytes, a schema), of which C takes a reference of its own.
inline constexpr std::string_view kOwnReference = "C takes its own reference";
// A false alarm of the reading of C's sources, on a path that a test of
// the function rules out.
inline constexpr std::string_view kNotTaken = "the reading follows a path C does not take";

}  // namespace corvane::cfacts
