#include "naming/SymbolNaming.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <utility>
#include <variant>

#include "base/CppMacros.h"
#include "base/Hash.h"
#include "base/KeptResults.h"
#include "base/Text.h"
#include "base/Util.h"
#include "corvane/Settings.h"
#include "gir/TypeNames.h"
#include "naming/MemberNaming.h"

namespace corvane {

std::string sanitize(std::string_view text) {
  const std::size_t lead = text.find_first_not_of('_');
  if (lead == std::string_view::npos || lead == 0) return std::string(text);
  std::string out(text.substr(lead));
  out.append(lead, '_');
  return out;
}

namespace {

// Cuts `text` at `sep` (every piece kept) and joins the pieces with
// `ucFirst` applied, an empty piece standing for `empty`.
std::string camelCase(std::string_view text, char sep, std::string_view empty) {
  std::string out;
  out.reserve(text.size() + 1);
  std::size_t start = 0;
  for (;;) {
    const std::size_t hit = text.find(sep, start);
    const std::string_view piece =
        text.substr(start, hit == std::string_view::npos ? std::string_view::npos : hit - start);
    if (piece.empty()) {
      out += empty;
    } else if (static_cast<unsigned char>(piece[0]) < 0x80) {
      // An ASCII first letter is raised in place after one append of the
      // piece: names are cut into many short pieces.
      const std::size_t at = out.size();
      out.append(piece);
      char& first = out[at];
      if (first >= 'a' && first <= 'z') first = static_cast<char>(first - ('a' - 'A'));
    } else {
      appendUcFirst(out, piece);
    }
    if (hit == std::string_view::npos) return out;
    start = hit + 1;
  }
}

enum class IdentifierCase { Lower, Upper };

// Whether `text` starts with a letter that can begin an identifier of the
// case once its case is changed: one with an upper-case form for a type, one
// whose lower-case form is lower-case or caseless for a value.
bool startsWithLetter(std::string_view text, IdentifierCase wanted) {
  char32_t c;
  std::size_t len;
  if (text.empty() || !decodeUtf8(text, 0, c, len)) return false;
  if (c < 0x80) return isAsciiUpper(c) || isAsciiLower(c);
  if (!isHsAlpha(c)) return false;
  if (wanted == IdentifierCase::Upper) return isHsUpper(simpleUpper(c));
  const char32_t lower = simpleLower(c);
  return isHsLower(lower) || generalCategory(lower) == "Lo";
}

// Whether `c` can stand inside an identifier made from a name of the
// introspection data: GHC takes letters, digits and combining marks, besides
// "_" and "'". The apostrophe is the generated code's own: its variables
// derived from another are primed ("x'"), and the module helpers and
// marshaller parameters start with "gi'" ("gi'packGArrayWith", "gi'cb"), so
// no name of the data may bring one.
bool isIdentifierChar(char32_t c) {
  if (c < 0x80) return isAsciiUpper(c) || isAsciiLower(c) || isHsDigit(c) || c == '_';
  if (isHsAlpha(c)) return true;
  const std::string_view category = generalCategory(c);
  return category == "Nd" || category == "No" || category == "Mn";
}

// The ASCII identifier characters of `isIdentifierChar`, by byte.
constexpr std::array<bool, 256> kAsciiIdentifierBytes = [] {
  std::array<bool, 256> bytes{};
  for (int c = 'a'; c <= 'z'; ++c) bytes[static_cast<std::size_t>(c)] = true;
  for (int c = 'A'; c <= 'Z'; ++c) bytes[static_cast<std::size_t>(c)] = true;
  for (int c = '0'; c <= '9'; ++c) bytes[static_cast<std::size_t>(c)] = true;
  bytes['_'] = true;
  return bytes;
}();

// Whether every byte of `text` is an ASCII identifier character, as in
// nearly every name: the common case, tested without decoding.
bool isAsciiIdentifier(std::string_view text) {
  for (const char c : text) {
    if (!kAsciiIdentifierBytes[static_cast<unsigned char>(c)]) return false;
  }
  return true;
}

// For each byte, the range of a sorted list of names that start with it:
// names are tested against such lists for every item and argument, and
// most start with a letter that only a few of the names, or none, start
// with. A list holds fewer than 256 names.
using FirstByteRanges = std::array<std::pair<std::uint8_t, std::uint8_t>, 256>;
template <class Names>
constexpr FirstByteRanges firstByteRanges(const Names& names) {
  FirstByteRanges ranges{};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    auto& r = ranges[static_cast<unsigned char>(names[i][0])];
    if (r.first == r.second) r.first = static_cast<std::uint8_t>(i);
    r.second = static_cast<std::uint8_t>(i + 1);
  }
  return ranges;
}

template <class Names>
bool isOneOf(const FirstByteRanges& ranges, const Names& names, std::string_view name) {
  if (name.empty()) return false;
  const auto [first, last] = ranges[static_cast<unsigned char>(name[0])];
  for (std::size_t i = first; i < last; ++i) {
    if (names[i] == name) return true;
  }
  return false;
}

// The names of a list, sorted: the ranges above need the names of one
// first byte together.
template <std::size_t N>
constexpr std::array<std::string_view, N> sortedNames(const std::string_view (&names)[N]) {
  std::array<std::string_view, N> out{};
  std::copy(std::begin(names), std::end(names), out.begin());
  std::sort(out.begin(), out.end());
  return out;
}

// `sanitize(text)` as a view: the text itself when it has no leading
// underscores to move, as most names have, or else `storage` holding it.
std::string_view sanitizedView(std::string_view text, std::string& storage) {
  const std::size_t lead = text.find_first_not_of('_');
  if (lead == std::string_view::npos || lead == 0) return text;
  storage = sanitize(text);
  return storage;
}

// The text the item's identifier is made of: its name, or its namespace and
// name when the name does not start with a letter. A view of the name, or of
// `storage` holding the joined text.
std::string_view identifierSource(const Name& name, std::string_view operation,
                                  IdentifierCase wanted, std::string& storage) {
  if (name.name.empty()) {
    fatalError(std::string(operation) + ": the item has an empty name: " + show(name));
  }
  // Sanitizing only moves leading underscores to the end, so the sanitized
  // name starts where the first other character is.
  const std::size_t lead = name.name.find_first_not_of('_');
  const std::string_view start = lead == std::string::npos
                                     ? std::string_view(name.name)
                                     : std::string_view(name.name).substr(lead);
  if (startsWithLetter(start, wanted)) return name.name;
  storage = name.namespace_ + name.name;
  return storage;
}

// `text` with every character that cannot stand in an identifier made "_"
// (`identifierChars`), in place: nearly every name is ASCII identifier
// characters already, and is then only looked at.
[[gnu::noinline]] void escapeIdentifierChars(std::string& text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t c;
    std::size_t len;
    if (decodeUtf8(text, pos, c, len) && isIdentifierChar(c)) {
      out.append(text, pos, len);
    } else {
      out += '_';
    }
    pos += len;
  }
  text = std::move(out);
}
inline void makeIdentifierChars(std::string& text) {
  if (!isAsciiIdentifier(text)) escapeIdentifierChars(text);
}

}  // namespace

std::string underscoresToCamelCase(std::string_view text) {
  std::string out = camelCase(text, '_', "_");
  makeIdentifierChars(out);
  return out;
}

std::string hyphensToCamelCase(std::string_view text) {
  // Every property's and signal's name is asked for by each of its names.
  thread_local KeptResults<std::string, TextHash> kept;
  if (const std::string* known = kept.find(text)) return *known;
  std::string out = camelCase(text, '-', "");
  makeIdentifierChars(out);
  return kept.keep(text, std::move(out));
}

std::string lowerSymbol(std::string_view symbol) {
  std::string sanitized;
  std::string out = underscoresToCamelCase(sanitizedView(symbol, sanitized));
  lcFirstInPlace(out);
  return out;
}

std::string identifierChars(std::string text) {
  makeIdentifierChars(text);
  return text;
}

namespace {

// The names of the type namespace, and the constructors, that generated code
// writes unqualified and takes from the run-time library's short prelude
// (PreludeNames.inc): the basic and foreign types of the type mapping, the
// types and classes of the generated signatures and instances with the
// associated types the instances define, and the constructors the code uses
// by name. A type of the introspection data named like one of them (GL's
// "int" and "float", libxml2's "char") would make every unqualified use of
// that name in its module, and its export, ambiguous.
#define CORVANE_PRELUDE_VALUE(name)
#define CORVANE_PRELUDE_CONSTRUCTOR(name) name,
#define CORVANE_PRELUDE_TYPE(name) name,
constexpr std::string_view kPreludeNameList[] = {
#include "naming/PreludeNames.inc"
};
#undef CORVANE_PRELUDE_VALUE
#undef CORVANE_PRELUDE_CONSTRUCTOR
#undef CORVANE_PRELUDE_TYPE
constexpr auto kPreludeNames = sortedNames(kPreludeNameList);
static_assert(kPreludeNames.size() < 256);

constexpr FirstByteRanges kPreludeRanges = firstByteRanges(kPreludeNames);

bool isPreludeName(std::string_view name) {
  return isOneOf(kPreludeRanges, kPreludeNames, name);
}

}  // namespace

namespace {

// Items' names come back from far apart (a type's name with each of its
// members, a method's in its wrapper, its information type and every list
// that names it).
struct NameHash {
  std::size_t operator()(const Name& name) const {
    return mixText(mixText(0, name.namespace_), name.name);
  }
};

std::string computeUpperName(const Name& name);

std::string computeLowerName(const Name& name) {
  std::string source;
  return lowerSymbol(identifierSource(name, "lowerName", IdentifierCase::Lower, source));
}

}  // namespace

// Not kept as upperName's results are: computing a value's name costs
// less than looking it up (callgrind, dry-run Gtk 3.0: 3.8 million
// instructions fewer without a table).
std::string lowerName(const Name& name) {
  return computeLowerName(name);
}

std::string upperName(const Name& name) {
  thread_local KeptResults<Name, NameHash> kept;
  if (const std::string* known = kept.find(name)) return *known;
  return kept.keep(name, computeUpperName(name));
}

namespace {

std::string computeUpperName(const Name& name) {
  std::string source;
  std::string sanitized;
  std::string out = underscoresToCamelCase(
      sanitizedView(identifierSource(name, "upperName", IdentifierCase::Upper, source), sanitized));
  // A type named like a name of the prelude is renamed apart, as the
  // reserved names are: GL's "int" is "Int_", in its module, its module's
  // name, its boot file, every reference and every documentation link.
  if (isPreludeName(out)) out += '_';
  // Nor may it be named like a macro of GHC's C preprocessor, which would
  // replace it ("ENABLE__OVERLOADING" is "ENABLE_OVERLOADING_").
  if (isMacroShaped(out)) out = unmacroed(std::move(out));
  return out;
}

}  // namespace

std::string functionName(const Name& name) {
  // Computed each time it is asked for, as lowerName is: a table of the
  // results cost 5 million instructions more than it saved.
  std::string v = computeLowerName(name);
  if (isMacroShaped(v)) v = asVariable(unmacroed(std::move(v)));
  return escapedValueName(std::move(v));
}

std::string constantName(const Name& name) {
  // The fix-ups' prefix "C'" is the generator's own apostrophe, and stays;
  // one of the rest of the name is the data's, and goes with the other
  // characters no identifier of the data keeps.
  constexpr std::string_view kFixupPrefix = "C'";
  if (name.name.starts_with(kFixupPrefix)) {
    return std::string(kFixupPrefix) +
           unmacroed(identifierChars(name.name.substr(kFixupPrefix.size())));
  }
  return unmacroed(identifierChars(ucFirst(name.name)));
}

namespace {

// Names the generated code binds itself, or that would shadow what it uses.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kReservedArgNames{{
    {"type", "type_"},
    {"in", "in_"},
    {"data", "data_"},
    {"instance", "instance_"},
    {"where", "where_"},
    {"module", "module_"},
    {"result", "result_"},
    {"return", "return_"},
    {"show", "show_"},
    {"fromEnum", "fromEnum_"},
    {"toEnum", "toEnum_"},
    {"undefined", "undefined_"},
    {"error", "error_"},
    {"map", "map_"},
    {"length", "length_"},
    {"mapM", "mapM__"},
    {"mapM_", "mapM___"},
    {"fromIntegral", "fromIntegral_"},
    {"realToFrac", "realToFrac_"},
    {"peek", "peek_"},
    {"poke", "poke_"},
    {"sizeOf", "sizeOf_"},
    {"when", "when_"},
    {"default", "default_"},
}};

// The words Haskell reserves: a variable or a function may not be one.
constexpr std::string_view kKeywords[] = {
    "_",       "case",   "class",   "data", "default", "deriving", "do",     "else",
    "foreign", "if",     "import",  "in",   "infix",   "infixl",   "infixr", "instance",
    "let",     "module", "newtype", "of",   "then",    "type",     "where"};
constexpr FirstByteRanges kKeywordRanges = firstByteRanges(kKeywords);

}  // namespace

bool isHaskellKeyword(std::string_view text) {
  return isOneOf(kKeywordRanges, kKeywords, text);
}

namespace {

// The values generated code writes unqualified: the helpers of the run-time
// library's short prelude, which every module imports unqualified, and the
// names of the standard prelude among them (PreludeNames.inc). A value a
// module defines (a function's wrapper, a foreign import, a cast) or a
// variable it binds that is named like one would make every use of the
// helper in its scope ambiguous, or take its place.
#define CORVANE_PRELUDE_VALUE(name) name,
#define CORVANE_PRELUDE_CONSTRUCTOR(name)
#define CORVANE_PRELUDE_TYPE(name)
constexpr std::string_view kUnqualifiedValueList[] = {
#include "naming/PreludeNames.inc"
};
#undef CORVANE_PRELUDE_VALUE
#undef CORVANE_PRELUDE_CONSTRUCTOR
#undef CORVANE_PRELUDE_TYPE
constexpr auto kUnqualifiedValues = sortedNames(kUnqualifiedValueList);
static_assert(kUnqualifiedValues.size() < 256);
constexpr FirstByteRanges kUnqualifiedValueRanges = firstByteRanges(kUnqualifiedValues);

}  // namespace

bool isUnqualifiedValue(std::string_view name) {
  return isOneOf(kUnqualifiedValueRanges, kUnqualifiedValues, name);
}

std::string escapedValueName(std::string name) {
  while (isHaskellKeyword(name) || isUnqualifiedValue(name)) name += '_';
  return name;
}

std::string asVariable(std::string name) {
  if (name.empty()) return "_";
  const char first = name[0];
  if ((first >= 'a' && first <= 'z') || first == '_') return name;
  if (first >= 'A' && first <= 'Z') {
    name[0] = static_cast<char>(first + ('a' - 'A'));
    return name;
  }
  if (static_cast<unsigned char>(first) >= 0x80) {
    lcFirstInPlace(name);
    if (startsWithLetter(name, IdentifierCase::Lower)) return name;
  }
  name.insert(0, 1, '_');
  return name;
}

std::string foreignImportName(std::string_view prefix, const std::string& symbol) {
  std::string name(prefix);
  name += checkedCSymbol(symbol);
  if (!prefix.empty()) return withoutMacroNames(std::move(name));
  // A function's import is named by its symbol, apart from the names the
  // module uses unqualified ("g_list_free" is "g_list_free_") and those the
  // preprocessor would take ("_Exit" is "exit_").
  if (symbol.find('_') == std::string::npos) name.insert(0, 1, '_');
  lcFirstInPlace(name);
  return escapedValueName(asVariable(unmacroed(std::move(name))));
}

bool isCIdentifier(std::string_view symbol) {
  bool valid = !symbol.empty() && !(symbol[0] >= '0' && symbol[0] <= '9');
  for (const char c : symbol) {
    valid = valid && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_');
  }
  return valid;
}

CGError cSymbolError(const std::string& symbol) {
  return CGError{
      CGErrorBadIntrospectionInfo{"The C symbol " + quoteText(symbol) + " is not a C identifier."}};
}

const std::string& checkedCSymbol(const std::string& symbol) {
  if (!isCIdentifier(symbol)) throw cSymbolError(symbol);
  return symbol;
}

namespace {
std::string computeEscapedArgName(const std::string& c);
}  // namespace

std::string escapedArgName(const Arg& arg) {
  thread_local KeptResults<std::string, TextHash> kept;
  const std::string& c = arg.argCName;
  if (const std::string* known = kept.find(c)) return *known;
  return kept.keep(c, computeEscapedArgName(c));
}

namespace {

std::string computeEscapedArgName(const std::string& c) {
  if (c == "_") return "_'";
  if (!c.empty() && c[0] == '_') {
    std::string v = c;
    makeIdentifierChars(v);
    // One the preprocessor could take for a macro ("__LINE__", "_Exit")
    // has its leading underscores moved to its end, as a function's name
    // has: "lINE____", "exit_".
    if (isMacroShaped(v)) v = escapedValueName(asVariable(unmacroed(std::move(v))));
    return v;
  }
  std::string v;
  if (!c.empty() && static_cast<unsigned char>(c[0]) < 0x80 && c.find('_') == std::string::npos) {
    // One piece with an ASCII first letter: raising and lowering that
    // letter lowers it, and the rest stays as it is.
    v = c;
    makeIdentifierChars(v);
    if (v[0] >= 'A' && v[0] <= 'Z') v[0] = static_cast<char>(v[0] + ('a' - 'A'));
  } else {
    v = underscoresToCamelCase(c);
    lcFirstInPlace(v);
  }
  // A variable starts with a lower-case letter or "_".
  if (!((v[0] >= 'a' && v[0] <= 'z') || v[0] == '_') && !startsWithLetter(v, IdentifierCase::Lower))
    v.insert(0, 1, '_');
  for (const auto& [reserved, escaped] : kReservedArgNames) {
    if (v == reserved) return std::string(escaped);
  }
  if (v.starts_with("set_") || v.starts_with("get_")) v += '_';
  if (isMacroShaped(v)) v = asVariable(unmacroed(std::move(v)));
  return escapedValueName(std::move(v));
}

}  // namespace

// ---------------------------------------------------------------------------

namespace {
// The folder of an item's kind, and whether the item has a module of its
// own in it (a type with members) or is written into the folder's module.
struct Folder {
  std::string_view name;
  bool ownModule;
};

// Each kind of item has an overload below. A kind added to `API` without
// one picks this and fails the build; it would otherwise convert back to
// `API` and recurse without end.
template <class Kind>
Folder folderOf(const Kind&) = delete;
constexpr Folder folderOf(const APIConst&) {
  return {"Constants", false};
}
constexpr Folder folderOf(const APIFunction&) {
  return {"Functions", false};
}
constexpr Folder folderOf(const APICallback&) {
  return {"Callbacks", false};
}
constexpr Folder folderOf(const APIEnum&) {
  return {"Enums", false};
}
constexpr Folder folderOf(const APIFlags&) {
  return {"Flags", false};
}
constexpr Folder folderOf(const APIInterface&) {
  return {"Interfaces", true};
}
constexpr Folder folderOf(const APIObject&) {
  return {"Objects", true};
}
constexpr Folder folderOf(const APIStruct&) {
  return {"Structs", true};
}
constexpr Folder folderOf(const APIUnion&) {
  return {"Unions", true};
}
Folder folderOf(const API& api) {
  return std::visit([](const auto& x) { return folderOf(x); }, api.v);
}

// Appends each component `toModulePath(text)` gives, after a ".".
void appendComponents(std::string& out, std::string_view text) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t hit = text.find('.', start);
    out += '.';
    appendUcFirst(out, text.substr(start, hit == std::string_view::npos ? hit : hit - start));
    if (hit == std::string_view::npos) return;
    start = hit + 1;
  }
}
}  // namespace

std::string moduleComponent(const Name& name) {
  std::string t = upperName(name);
  if (isAsciiIdentifier(t)) return t;
  std::string out;
  out.reserve(t.size());
  std::size_t pos = 0;
  while (pos < t.size()) {
    char32_t c;
    std::size_t len;
    decodeUtf8(t, pos, c, len);
    const std::string_view category = generalCategory(c);
    if (category == "Lm" || category == "Mn") {
      out += '_';
    } else {
      out.append(t, pos, len);
    }
    pos += len;
  }
  return out;
}

ModulePath submoduleLocation(const Name& name, const API& api) {
  const Folder folder = folderOf(api);
  ModulePath path = toModulePath(folder.name);
  if (folder.ownModule) path = path / moduleComponent(name);
  return path;
}

namespace {
// The item's module path without the root "GI".
ModulePath namespaceModule(const Name& name, const API& api) {
  return toModulePath(ucFirst(name.namespace_)) + submoduleLocation(name, api);
}
}  // namespace

ModulePath moduleLocation(const Name& name, const API& api) {
  return toModulePath("GI") + namespaceModule(name, api);
}

std::string dottedModuleLocation(const Name& name, const API& api) {
  std::string out = "GI";
  appendComponents(out, ucFirst(name.namespace_));
  const Folder folder = folderOf(api);
  appendComponents(out, folder.name);
  if (folder.ownModule) appendComponents(out, moduleComponent(name));
  return out;
}

bool isHiddenStruct(const Name& name, const Struct& s) {
  return (s.gtypeStructFor.has_value() || name.name.ends_with("Private")) && !s.structForceVisible;
}

Name normalizedAPIName(const API& api, const Name& name) {
  return std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, APIConst>) {
          return Name{name.namespace_, constantName(name)};
        } else if constexpr (std::is_same_v<X, APIFunction>) {
          return name;
        } else {
          // A kind added to `API` stops the build here until it says how
          // references name its binding.
          static_assert(isAmong<X, APICallback, APIEnum, APIFlags, APIInterface, APIObject,
                                APIStruct, APIUnion>);
          return Name{name.namespace_, upperName(name)};
        }
      },
      api.v);
}

namespace {
// The location of a loaded item, computed on its first reference in the
// generation.
const ItemLocation& locationOf(IndexedAPI& item, const Name& name) {
  if (!item.location) {
    ModulePath path = namespaceModule(name, *item.api);
    std::string alias = qualifiedModuleName(path);
    item.location = ItemLocation{std::move(path), std::move(alias),
                                 std::move(normalizedAPIName(*item.api, name).name)};
  }
  return *item.location;
}
}  // namespace

CGError unboundTypeError(const Name& name, const CGError& reason) {
  return unwrittenReferenceError("The type " + name.namespace_ + "." + name.name, reason);
}

namespace {
// A reference to an item whose binding is not written is the referrer's
// error: it would name a type or value that nothing defines.
void checkWritten(const CodeGen& cg, const Name& name) {
  if (const CGError* e = cg.fates().unwrittenItem(name)) throw unboundTypeError(name, *e);
}
}  // namespace

std::string qualifiedAPI(CodeGen& cg, const API& api, const Name& name) {
  checkWritten(cg, name);
  // The location depends only on the name and the kind of item, so the
  // cached one serves whenever the loaded item is of the same kind.
  IndexedAPI* item = cg.findIndexedAPI(name);
  if (item == nullptr || item->api->v.index() != api.v.index()) {
    return cg.qualified(namespaceModule(name, api), normalizedAPIName(api, name));
  }
  const ItemLocation& loc = locationOf(*item, name);
  return cg.qualifiedIn(loc.path, loc.qualifiedModule, name.namespace_, loc.definitionName);
}

std::string qualifiedSymbol(CodeGen& cg, std::string_view symbol, const Name& name) {
  checkWritten(cg, name);
  const ItemLocation& loc = locationOf(cg.indexedAPI(name), name);
  return cg.qualifiedIn(loc.path, loc.qualifiedModule, name.namespace_, symbol);
}

std::string className(const Name& name) {
  std::string out = unmacroed(identifierChars("Is" + name.name));
  if (isPreludeName(out)) out += '_';
  return out;
}

std::string castName(const Name& name) {
  return escapedValueName(unmacroed(identifierChars("to" + ucFirst(name.name))));
}

std::string classConstraint(CodeGen& cg, const Name& name) {
  return qualifiedSymbol(cg, className(name), name);
}

std::string typeConstraint(CodeGen& cg, const Type& type) {
  const auto* iface = type.as<TInterface>();
  if (iface == nullptr) fatalError("Class constraint for non-interface type: " + girTypeName(type));
  return classConstraint(cg, iface->name);
}

std::string safeCast(CodeGen& cg, const Name& name) {
  return qualifiedSymbol(cg, castName(name), name);
}

std::string hackageModuleLink(const CodeGen& cg, const Name& name) {
  std::string page = dottedModuleLocation(name, cg.findAPIByName(name));
  std::replace(page.begin(), page.end(), '.', '-');
  const Config& config = cg.config();
  return std::string(settings::packageRepositoryUrl) + "/package/" + config.ghcPkgName + "-" +
         config.ghcPkgVersion + "/docs/" + page + ".html";
}

// ---------------------------------------------------------------------------

namespace {
std::string prefixLast(std::string_view prefix, std::string_view name) {
  return modifyQualified(
      [prefix](std::string_view s) { return std::string(prefix) + std::string(s); }, name);
}
}  // namespace

std::string callbackCType(std::string_view name) {
  return prefixLast("C_", name);
}

std::string callbackHTypeWithClosures(std::string_view name) {
  return modifyQualified([](std::string_view s) { return std::string(s) + "_WithClosures"; }, name);
}

std::string callbackDynamicWrapper(std::string_view name) {
  return prefixLast("dynamic_", name);
}

std::string callbackHaskellToForeign(std::string_view name) {
  return prefixLast("wrap_", name);
}

std::string callbackHaskellToForeignWithClosures(std::string_view name) {
  return prefixLast("with_closures_", name);
}

std::string callbackDropClosures(std::string_view name) {
  return prefixLast("drop_closures_", name);
}

std::string callbackWrapperAllocator(std::string_view name) {
  return prefixLast("mk_", name);
}

std::string callbackClosureGenerator(std::string_view name) {
  return prefixLast("genClosure_", name);
}

std::string signalHaskellName(std::string_view sigName) {
  const std::size_t hit = sigName.find('-');
  if (hit == std::string_view::npos) return identifierChars(std::string(sigName));
  return identifierChars(std::string(sigName.substr(0, hit))) +
         hyphensToCamelCase(sigName.substr(hit + 1));
}

std::string signalInfoName(CodeGen& cg, const Name& owner, const Signal& signal) {
  return qualifiedSymbol(cg, signalInfoTypeName(owner, signal), owner);
}

}  // namespace corvane
