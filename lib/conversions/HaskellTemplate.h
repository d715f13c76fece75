// Haskell text written as it reads, with holes: `{{name}}` where texts
// that are otherwise one differ (a name, a C symbol, a number), filled in
// one pass. No regular expressions: a module's helpers are filled as the
// module asks for them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace corvane {

// A hole of a text and what fills it.
struct Hole {
  std::string_view name;
  std::string_view value;
};

// `text` with each of its holes filled (a hole may stand more than once),
// in one string reserved for the whole. A hole none of `holes` names is a
// fault of the text's writer: a fatal error.
std::string filled(std::string_view text, std::initializer_list<Hole> holes);

}  // namespace corvane
