#include "load/CFacts.h"

#include <array>

namespace corvane {

int declaredAlignment(const std::optional<std::string>& cType) {
  // Graphene declares its SIMD vector to the scanner as a structure of four
  // floats, while the compiler sees a 16-byte vector of the platform's SIMD
  // unit, aligned to 16: every structure that holds one beside a smaller
  // member is larger in C than its fields say (graphene_sphere_t: 32 bytes,
  // not 20).
  if (cType == "graphene_simd4f_t") return 16;
  return 1;
}

namespace {

// GObject's registration of enumeration and flags types takes the values
// as "const GEnumValue *" or "const GFlagsValue *", which the GIR reads as
// one value: C reads an array that ends in a zero-filled value, and keeps
// the pointer for as long as the type exists (gobject/genums.c), so a value
// the wrapper lends it for the call would be read past its end and used
// after it is freed.
constexpr std::string_view kStaticValues =
    "C reads it as an array ending in a zero-filled value, not the one value its GIR gives, and "
    "keeps it for as long as the type exists";

constexpr std::array<MisdescribedArgument, 6> kMisdescribed{{
    {"g_enum_complete_type_info", "const_values", kStaticValues},
    {"g_enum_register_static", "const_static_values", kStaticValues},
    {"g_flags_complete_type_info", "const_values", kStaticValues},
    {"g_flags_register_static", "const_static_values", kStaticValues},
    {"g_type_module_register_enum", "const_static_values", kStaticValues},
    {"g_type_module_register_flags", "const_static_values", kStaticValues},
}};

}  // namespace

const MisdescribedArgument* misdescribedArgument(std::string_view symbol) {
  // Only a few functions are listed: the first letters tell most symbols
  // apart before any comparison of the whole.
  if (symbol.size() < 2 || symbol[0] != 'g' || symbol[1] != '_') return nullptr;
  for (const MisdescribedArgument& m : kMisdescribed)
    if (m.function == symbol) return &m;
  return nullptr;
}

}  // namespace corvane
