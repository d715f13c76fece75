#include "load/CFacts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "corvane/CFactNamespaces.h"
#include "load/cfacts/Adw.h"
#include "load/cfacts/GIRepository.h"
#include "load/cfacts/GLib.h"
#include "load/cfacts/GdkPixbuf.h"
#include "load/cfacts/Gio.h"
#include "load/cfacts/Gst.h"
#include "load/cfacts/Gtk.h"
#include "load/cfacts/Gtk4.h"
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

// The libraries of the table's rows, each with the arrays of its rows: a
// header per library (GLib's two, GIO's rows apart). A row's library is its
// place in this list, by which the table orders the rows of one symbol;
// adding a library is an entry here and its header.
struct Library {
  CFactLibrary key;
  std::array<std::span<const CFact>, 2> rows;
};
constexpr std::array kLibraries{
    Library{{"glib2.0", "", ""}, {cfacts::kGLibFacts, cfacts::kGioFacts}},
    Library{{"gdk-pixbuf", "", ""}, {cfacts::kGdkPixbufFacts}},
    Library{{"pango1.0", "", ""}, {cfacts::kPangoFacts}},
    Library{{"gtk+3.0", "", ""}, {cfacts::kGtkFacts}},
    Library{{"harfbuzz", "", ""}, {cfacts::kHarfBuzzFacts}},
    Library{{"gobject-introspection", "", ""}, {cfacts::kGIRepositoryFacts}},
    Library{{"gtk4", "", ""}, {cfacts::kGtk4Facts}},
    Library{{"libsoup3", "", ""}, {cfacts::kSoupFacts}},
    Library{{"libadwaita-1", "", ""}, {cfacts::kAdwFacts}},
    Library{{"gstreamer1.0", "", ""}, {cfacts::kGstFacts}},
    // A library whose sources are not read.
    Library{{"", "Atspi", "2.0"}, {cfacts::kOtherFacts}},
    Library{{"", "GtkSource", "5"}, {cfacts::kGtkSourceFacts}},
};
constexpr std::size_t kNoLibrary = kLibraries.size();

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
  for (const Library& library : kLibraries) {
    const CFactLibrary& l = library.key;
    if (l.package.empty()) {
      for (const auto& other : kLibraries)
        if (!other.key.package.empty() && builds(other.key, l.ns, l.version)) return false;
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

constexpr std::size_t kRowCount = [] {
  std::size_t n = 0;
  for (const Library& l : kLibraries)
    for (const std::span<const CFact>& rows : l.rows) n += rows.size();
  return n;
}();
static_assert(kRowCount <= UINT16_MAX &&
                  kLibraries.size() * std::tuple_size_v<decltype(Library::rows)> <= UINT8_MAX,
              "the table's places are too narrow for its rows and arrays");

// Every row, in the order of the list of libraries and of each library's
// arrays, with the library and the array it comes from.
struct Rows {
  std::array<CFact, kRowCount> facts{};
  std::array<std::uint8_t, kRowCount> libraries{};
  std::array<std::uint8_t, kRowCount> arrays{};
};
constexpr Rows concatenated() {
  Rows r;
  std::size_t end = 0;
  std::uint8_t array = 0;
  for (std::size_t library = 0; library < kLibraries.size(); ++library) {
    for (const std::span<const CFact>& rows : kLibraries[library].rows) {
      // By index: g++ 12 takes the end of a span of the list, in a range
      // for, for a write to the list in a constant evaluation.
      for (std::size_t i = 0; i < rows.size(); ++i) {
        r.facts[end] = rows[i];
        r.libraries[end] = static_cast<std::uint8_t>(library);
        r.arrays[end++] = array;
      }
      ++array;
    }
  }
  return r;
}

// The places of the rows sorted by symbol and then library, equal keys in
// the order they come (the rows of one symbol and library in the order of
// their array: argument order). A merge sort of the places, in few enough
// steps for a compiler's limit on a constant evaluation (an insertion sort
// of a thousand rows passes it).
constexpr std::array<std::uint16_t, kRowCount> sortedPlaces(const Rows& r) {
  std::array<std::uint16_t, kRowCount> order{};
  for (std::size_t i = 0; i < kRowCount; ++i) order[i] = static_cast<std::uint16_t>(i);
  const auto before = [&](std::size_t a, std::size_t b) {
    return r.facts[a].function < r.facts[b].function ||
           (r.facts[a].function == r.facts[b].function && r.libraries[a] < r.libraries[b]);
  };
  std::array<std::uint16_t, kRowCount> merged{};
  for (std::size_t width = 1; width < kRowCount; width *= 2) {
    for (std::size_t lo = 0; lo < kRowCount; lo += 2 * width) {
      const std::size_t mid = std::min(lo + width, kRowCount);
      const std::size_t hi = std::min(lo + 2 * width, kRowCount);
      std::size_t i = lo, j = mid, k = lo;
      for (; i < mid || j < hi; ++k)
        merged[k] = i < mid && (j >= hi || !before(order[j], order[i])) ? order[i++] : order[j++];
    }
    order = merged;
  }
  return order;
}

struct Table {
  std::array<CFact, kRowCount> facts{};
  std::array<std::uint8_t, kRowCount> libraries{};
};

// Every fact in one array, sorted by symbol and then library, looked up by
// binary search. The rows of one symbol and library come from one array,
// the only place that keeps their argument order: rows of one symbol filed
// in two arrays of a library would be ordered by the arrays' places.
constexpr Table sortedFacts() {
  const Rows r = concatenated();
  const std::array<std::uint16_t, kRowCount> order = sortedPlaces(r);
  Table t;
  for (std::size_t k = 0; k < kRowCount; ++k) {
    const std::size_t from = order[k];
    if (k > 0) {
      const std::size_t previous = order[k - 1];
      if (r.facts[previous].function == r.facts[from].function &&
          r.libraries[previous] == r.libraries[from] && r.arrays[previous] != r.arrays[from])
        throw "the rows of a symbol of one library are in two of its arrays: keep them in one";
    }
    t.facts[k] = r.facts[from];
    t.libraries[k] = r.libraries[from];
  }
  return t;
}

constexpr Table kTable = sortedFacts();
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
std::size_t libraryOf(std::string_view ns, std::string_view version) {
  for (std::size_t i = 0; i < kLibraries.size(); ++i)
    if (builds(kLibraries[i].key, ns, version)) return i;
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
  const std::size_t library = libraryOf(ns, version);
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
  return kLibraries[kTable.libraries[static_cast<std::size_t>(&row - kFacts.data())]].key;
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
