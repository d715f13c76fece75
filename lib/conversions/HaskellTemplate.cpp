#include "conversions/HaskellTemplate.h"

#include <algorithm>

#include "base/Util.h"

namespace corvane {

std::string filled(std::string_view text, std::initializer_list<Hole> holes) {
  // The holes are longer than the numbers that fill the ones that stand
  // twice: the text and each value once is room enough.
  std::size_t size = text.size();
  for (const Hole& h : holes) size += h.value.size();
  std::string out;
  out.reserve(size);
  std::size_t from = 0;
  for (std::size_t open; (open = text.find("{{", from)) != std::string_view::npos;) {
    const std::size_t close = text.find("}}", open);
    const std::string_view name =
        text.substr(open + 2, close == std::string_view::npos ? 0 : close - open - 2);
    const Hole* hole =
        std::find_if(holes.begin(), holes.end(), [&](const Hole& h) { return h.name == name; });
    if (close == std::string_view::npos || hole == holes.end())
      terror("A Haskell text has a hole that nothing fills: {{" + std::string(name) + "}}");
    out.append(text.substr(from, open - from));
    out.append(hole->value);
    from = close + 2;
  }
  out.append(text.substr(from));
  return out;
}

}  // namespace corvane
