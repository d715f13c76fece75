#include "load/CFacts.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "corvane/CFactNamespaces.h"
#include "load/cfacts/Adw.h"
#include "load/cfacts/Contents.h"
#include "load/cfacts/GIRepository.h"
#include "load/cfacts/GLib.h"
#include "load/cfacts/GdkPixbuf.h"
#include "load/cfacts/Gio.h"
#include "load/cfacts/Gst.h"
#include "load/cfacts/Gtk.h"
#include "load/cfacts/Gtk4.h"
#include "load/cfacts/HandedBack.h"
#include "load/cfacts/HarfBuzz.h"
#include "load/cfacts/Others.h"
#include "load/cfacts/Pango.h"
#include "load/cfacts/Soup.h"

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

// The libraries of the table's rows.
enum Library : std::uint8_t {
  GLib2,
  GdkPixbuf2,
  Pango1,
  Gtk3,
  HarfBuzz0,
  GIRepository2,
  Gtk4,
  Soup3,
  Adw1,
  Gst1,
  Atspi2,
  kLibraryCount,
  kNoLibrary = kLibraryCount,
};
constexpr std::array<CFactLibrary, kLibraryCount> kLibraries{{
    {"glib2.0", "", ""},
    {"gdk-pixbuf", "", ""},
    {"pango1.0", "", ""},
    {"gtk+3.0", "", ""},
    {"harfbuzz", "", ""},
    {"gobject-introspection", "", ""},
    {"gtk4", "", ""},
    {"libsoup3", "", ""},
    {"libadwaita-1", "", ""},
    {"gstreamer1.0", "", ""},
    // A library whose sources are not read.
    {"", "Atspi", "2.0"},
}};

constexpr bool builds(const CFactLibrary& l, std::string_view ns, std::string_view version) {
  if (l.package.empty()) return l.ns == ns && l.version == version;
  return std::any_of(
      cfacts::kPackageNamespaces.begin(), cfacts::kPackageNamespaces.end(),
      [&](const auto& n) { return n.package == l.package && n.ns == ns && n.version == version; });
}

// Every package of the table is on the list, and every namespace meets the
// rows of one library at most (a library not read whose namespace the list
// comes to name with its package is then keyed by that package).
constexpr bool librariesApart() {
  for (const CFactLibrary& l : kLibraries) {
    if (l.package.empty()) {
      for (const CFactLibrary& other : kLibraries)
        if (!other.package.empty() && builds(other, l.ns, l.version)) return false;
      continue;
    }
    if (std::none_of(cfacts::kPackageNamespaces.begin(), cfacts::kPackageNamespaces.end(),
                     [&](const auto& n) { return n.package == l.package; }))
      return false;
  }
  return true;
}
static_assert(librariesApart(),
              "a package of the table of C facts builds no namespace of the list of libraries "
              "read, or a namespace keyed alone is on that list: key its rows by its package");

// The rows of one library from one of its headers.
template <std::size_t N>
struct Part {
  Library library;
  const std::array<CFact, N>& rows;
};
template <std::size_t N>
constexpr Part<N> part(Library library, const std::array<CFact, N>& rows) {
  return {library, rows};
}

template <std::size_t N>
struct Table {
  std::array<CFact, N> facts{};
  std::array<Library, N> libraries{};
};

// Every fact in one array, sorted by symbol and then library (the rows of
// one symbol and library stay in the order of their file: argument order),
// looked up by binary search.
template <std::size_t... N>
constexpr auto sortedFacts(const Part<N>&... parts) {
  Table<(N + ...)> t;
  std::size_t end = 0;
  ((std::copy(parts.rows.begin(), parts.rows.end(),
              t.facts.begin() + static_cast<std::ptrdiff_t>(end)),
    std::fill_n(t.libraries.begin() + static_cast<std::ptrdiff_t>(end), N, parts.library),
    end += N),
   ...);
  // A merge sort, which keeps the order of equal keys, in few enough steps
  // for a compiler's limit on a constant evaluation (an insertion sort of a
  // thousand rows passes it).
  const std::size_t n = t.facts.size();
  const auto before = [&](std::size_t a, std::size_t b) {
    return t.facts[a].function < t.facts[b].function ||
           (t.facts[a].function == t.facts[b].function && t.libraries[a] < t.libraries[b]);
  };
  Table<(N + ...)> merged;
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      const std::size_t mid = std::min(lo + width, n);
      const std::size_t hi = std::min(lo + 2 * width, n);
      std::size_t i = lo, j = mid, k = lo;
      for (; i < mid || j < hi; ++k) {
        const std::size_t from = i < mid && (j >= hi || !before(j, i)) ? i++ : j++;
        merged.facts[k] = t.facts[from];
        merged.libraries[k] = t.libraries[from];
      }
    }
    t = merged;
  }
  return t;
}

constexpr auto kTable = sortedFacts(
    part(GLib2, cfacts::kGLibFacts), part(GLib2, cfacts::kGioFacts),
    part(GLib2, cfacts::kHandedBackGLibFacts), part(Gtk3, cfacts::kGtkFacts),
    part(Gtk3, cfacts::kHandedBackGtkFacts), part(Pango1, cfacts::kPangoFacts),
    part(Pango1, cfacts::kHandedBackPangoFacts), part(GdkPixbuf2, cfacts::kGdkPixbufFacts),
    part(Atspi2, cfacts::kOtherFacts), part(HarfBuzz0, cfacts::kHandedBackHarfBuzzFacts),
    part(HarfBuzz0, cfacts::kHarfBuzzFacts),
    part(GIRepository2, cfacts::kHandedBackGIRepositoryFacts),
    part(GIRepository2, cfacts::kGIRepositoryFacts), part(GLib2, cfacts::kContentsGLibFacts),
    part(GdkPixbuf2, cfacts::kContentsGdkPixbufFacts), part(Pango1, cfacts::kContentsPangoFacts),
    part(Gtk3, cfacts::kContentsGtkFacts), part(Gtk4, cfacts::kGtk4Facts),
    part(Soup3, cfacts::kSoupFacts), part(Adw1, cfacts::kAdwFacts), part(Gst1, cfacts::kGstFacts));
constexpr const auto& kFacts = kTable.facts;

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

namespace {

// The library that builds the namespace `ns` of version `version`, if the
// table has one.
Library libraryOf(std::string_view ns, std::string_view version) {
  for (std::size_t i = 0; i < kLibraries.size(); ++i)
    if (builds(kLibraries[i], ns, version)) return static_cast<Library>(i);
  return kNoLibrary;
}

}  // namespace

std::span<const CFact> cFactsOf(std::string_view ns, std::string_view version,
                                std::string_view symbol) {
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
  if (first == last) return {};
  const Library library = libraryOf(ns, version);
  const auto libraryAt = [](auto it) { return kTable.libraries[it - kFacts.begin()]; };
  auto from = first;
  while (from != last && libraryAt(from) != library) ++from;
  auto to = from;
  while (to != last && libraryAt(to) == library) ++to;
  return {from, to};
}

std::span<const CFact> allCFacts() {
  return kFacts;
}

const CFactLibrary& cFactLibrary(const CFact& row) {
  return kLibraries[kTable.libraries[static_cast<std::size_t>(&row - kFacts.data())]];
}

bool cFactLibraryBuilds(const CFactLibrary& library, std::string_view ns,
                        std::string_view version) {
  return builds(library, ns, version);
}

bool cKeepsReadsNamespace(std::string_view ns, std::string_view version) {
  return std::any_of(cfacts::kPackageNamespaces.begin(), cfacts::kPackageNamespaces.end(),
                     [&](const auto& n) { return n.ns == ns && n.version == version; });
}

}  // namespace corvane
