#include "codegen/ModuleMemos.h"

#include <cstdint>

namespace corvane {

std::size_t ShownArguments::hashOf(const Arg& arg) {
  // The name, the C type, the start and size of the documentation and the
  // small fields; the rest is told apart by comparison.
  std::size_t h = mixText(0, arg.argCName);
  if (arg.argCType) h = mixText(h, *arg.argCType);
  if (arg.argDoc.rawDocText) {
    const std::string_view doc = *arg.argDoc.rawDocText;
    h = mixText(h, doc.substr(0, 16));
    h = mixWord(h, doc.size());
  }
  h = mixWord(h, (static_cast<std::uint64_t>(arg.direction) << 8) |
                     (static_cast<std::uint64_t>(arg.transfer) << 16) |
                     (static_cast<std::uint64_t>(arg.argScope) << 24) |
                     (static_cast<std::uint64_t>(arg.argType.v.index()) << 32));
  return h;
}

ShownArguments::Shown& ShownArguments::of(const Arg& arg) {
  const std::size_t hash = hashOf(arg);
  const auto [first, last] = entries_.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    if (it->second.first == arg) return it->second.second;
  }
  return entries_.emplace(hash, std::pair(arg, Shown{}))->second.second;
}

}  // namespace corvane
