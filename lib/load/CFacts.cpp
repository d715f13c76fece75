#include "load/CFacts.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "load/cfacts/Contents.h"
#include "load/cfacts/GIRepository.h"
#include "load/cfacts/GLib.h"
#include "load/cfacts/GdkPixbuf.h"
#include "load/cfacts/Gio.h"
#include "load/cfacts/Gtk.h"
#include "load/cfacts/HandedBack.h"
#include "load/cfacts/HarfBuzz.h"
#include "load/cfacts/Others.h"
#include "load/cfacts/Pango.h"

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

// Every fact in one array, sorted by symbol (the rows of one symbol stay in
// the order of their file: argument order), looked up by binary search.
template <std::size_t... N>
constexpr auto sortedFacts(const std::array<CFact, N>&... parts) {
  std::array<CFact, (N + ...)> all{};
  std::size_t end = 0;
  ((std::copy(parts.begin(), parts.end(), all.begin() + static_cast<std::ptrdiff_t>(end)),
    end += N),
   ...);
  // A merge sort, which keeps the order of equal symbols, in few enough
  // steps for a compiler's limit on a constant evaluation (an insertion
  // sort of a thousand rows passes it).
  const std::size_t n = all.size();
  std::array<CFact, (N + ...)> merged{};
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      const std::size_t mid = std::min(lo + width, n);
      const std::size_t hi = std::min(lo + 2 * width, n);
      std::size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi)
        merged[k++] = all[j].function < all[i].function ? all[j++] : all[i++];
      while (i < mid) merged[k++] = all[i++];
      while (j < hi) merged[k++] = all[j++];
    }
    all = merged;
  }
  return all;
}

constexpr auto kFacts =
    sortedFacts(cfacts::kGLibFacts, cfacts::kGioFacts, cfacts::kGtkFacts, cfacts::kPangoFacts,
                cfacts::kGdkPixbufFacts, cfacts::kOtherFacts, cfacts::kHandedBackFacts,
                cfacts::kContentsFacts, cfacts::kGIRepositoryFacts, cfacts::kHarfBuzzFacts);

constexpr bool sortedBySymbol() {
  for (std::size_t i = 1; i < kFacts.size(); ++i)
    if (kFacts[i].function < kFacts[i - 1].function) return false;
  return true;
}
static_assert(sortedBySymbol(), "the facts are looked up by binary search");

// The lengths, last letters and middle letters of the symbols of the
// table: a wrapper is written for every function of a namespace, nearly
// none of them listed, and most are told apart by these before any
// comparison.
struct Shapes {
  // Bit `length` of the entry of the letter.
  std::array<std::uint64_t, 128> lastByLength{};
  std::array<std::uint64_t, 128> middleByLength{};
};
constexpr unsigned letter(char c) {
  return static_cast<unsigned char>(c) & 127U;
}
constexpr Shapes shapesOf() {
  Shapes s;
  for (const CFact& f : kFacts) {
    // A longer symbol would need a wider mask (the build stops here).
    if (f.function.empty() || f.function.size() >= 64) throw "a symbol of the table is too long";
    const std::uint64_t length = std::uint64_t{1} << f.function.size();
    s.lastByLength[letter(f.function.back())] |= length;
    s.middleByLength[letter(f.function[f.function.size() / 2])] |= length;
  }
  return s;
}
constexpr Shapes kShapes = shapesOf();

}  // namespace

std::span<const CFact> cFactsOf(std::string_view symbol) {
  if (symbol.empty() || symbol.size() >= 64) return {};
  const std::uint64_t lengths = kShapes.lastByLength[letter(symbol.back())] &
                                kShapes.middleByLength[letter(symbol[symbol.size() / 2])];
  if ((lengths >> symbol.size() & 1U) == 0) return {};
  const auto [first, last] =
      std::equal_range(kFacts.begin(), kFacts.end(), symbol, [](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, CFact>) {
          return a.function < b;
        } else {
          return a < b.function;
        }
      });
  return {first, last};
}

std::span<const CFact> allCFacts() {
  return kFacts;
}

}  // namespace corvane
