// The framework every GIR element reader is built on: the reader state,
// descent into child elements, attribute, integer, boolean and name readers,
// alias resolution and the one constructor of error messages.
//
// Readers are plain functions `Result<T> reader(const ParseContext&)`. They
// never throw and have no side effects; the first failure ends the read.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/Show.h"
#include "gir/BasicTypes.h"
#include "gir/Documentation.h"
#include "gir/ReaderNames.h"
#include "gir/Xml.h"

namespace corvane {

// The failure of a reader: the complete message.
struct ParseError {
  std::string message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::in_place_type<T>, std::move(value)) {}                    // NOLINT
  Result(ParseError error) : v_(std::in_place_type<ParseError>, std::move(error)) {}  // NOLINT

  bool ok() const { return std::holds_alternative<T>(v_); }
  explicit operator bool() const { return ok(); }
  T& value() & { return std::get<T>(v_); }
  const T& value() const& { return std::get<T>(v_); }
  T&& value() && { return std::get<T>(std::move(v_)); }
  const ParseError& error() const& { return std::get<ParseError>(v_); }
  ParseError&& error() && { return std::get<ParseError>(std::move(v_)); }

 private:
  std::variant<T, ParseError> v_;
};

#define CORVANE_CONCAT_INNER(a, b) a##b
#define CORVANE_CONCAT(a, b) CORVANE_CONCAT_INNER(a, b)
// Evaluates `expr` (a Result); on failure returns its ParseError from the
// enclosing reader, otherwise binds the value to `lhs`.
#define CORVANE_TRY(lhs, expr)                                        \
  auto CORVANE_CONCAT(corvane_try_, __LINE__) = (expr);               \
  if (!CORVANE_CONCAT(corvane_try_, __LINE__))                        \
    return std::move(CORVANE_CONCAT(corvane_try_, __LINE__)).error(); \
  lhs = std::move(CORVANE_CONCAT(corvane_try_, __LINE__)).value()

// An alias name as two views: type names are looked up among the aliases
// without building a name first.
struct AliasKey {
  std::string_view namespace_;
  std::string_view name;
};
// The order of aliases, which also compares them with keys.
// Every type name is looked up, so a key is compared with three-way
// comparisons: a pair's `<` compares the namespaces up to twice.
struct AliasOrder {
  using is_transparent = void;
  bool operator()(const Alias& a, const Alias& b) const { return a < b; }
  bool operator()(const Alias& a, const AliasKey& b) const {
    return compare(a.name.namespace_, a.name.name, b.namespace_, b.name) < 0;
  }
  bool operator()(const AliasKey& a, const Alias& b) const {
    return compare(a.namespace_, a.name, b.name.namespace_, b.name.name) < 0;
  }

 private:
  static int compare(std::string_view aNamespace, std::string_view aName,
                     std::string_view bNamespace, std::string_view bName) {
    if (const int c = aNamespace.compare(bNamespace); c != 0) return c;
    return aName.compare(bName);
  }
};
using AliasMap = std::map<Alias, Type, AliasOrder>;

// The immutable state handed to every reader. A child context refers to its
// parent, so descending costs nothing; the path of element descriptions is
// only built when an error message needs it.
class ParseContext {
 public:
  // A fresh context: the path holds the description of `element` only.
  ParseContext(const std::string& ns, const XmlElement& element, const AliasMap& aliases)
      : ns_(&ns), element_(&element), aliases_(&aliases), parent_(nullptr) {}
  // The context of a child element of `parent`'s element.
  ParseContext(const ParseContext& parent, const XmlElement& child)
      : ns_(parent.ns_), element_(&child), aliases_(parent.aliases_), parent_(&parent) {}

  const std::string& ctxNamespace() const { return *ns_; }
  const XmlElement& currentElement() const { return *element_; }
  const AliasMap& knownAliases() const { return *aliases_; }
  // Descriptions of the elements from the current one outwards.
  std::vector<std::string> treePosition() const;

 private:
  const std::string* ns_;
  const XmlElement* element_;
  const AliasMap* aliases_;
  const ParseContext* parent_;
};
void showsPrec(Printer& p, int d, const ParseContext& ctx);

// "class [Bar]" for a class named Bar; the local name alone without a name.
std::string elementDescription(const XmlElement& e);

// The failure "Error when parsing \"<path>\": <message>\n<element>". The
// element is laid out over several lines while its text form is at most
// `kPrettyElementLimit` bytes long, on one line otherwise.
inline constexpr std::size_t kPrettyElementLimit = 8 * 1024;
ParseError parseError(const ParseContext& ctx, std::string_view message);

template <class F>
using ReaderValue = typename std::invoke_result_t<F, const ParseContext&>;

template <class T>
struct ResultValueOf;
template <class T>
struct ResultValueOf<Result<T>> {
  using type = T;
};

// Runs `reader` on a fresh context for `element`.
template <class F>
auto runParser(const std::string& ns, const AliasMap& aliases, const XmlElement& element,
               F&& reader) {
  ParseContext ctx(ns, element, aliases);
  return reader(ctx);
}

inline const std::string& currentNamespace(const ParseContext& ctx) {
  return ctx.ctxNamespace();
}

namespace detail {
bool skippedByIntrospectable(const XmlElement& e);
bool skippedByShadowedBy(const XmlElement& e);

// Calls `visit` with the context of each child of the current element that
// `select` accepts and the skips let through, in document order, without
// collecting them first (readers descend into children many times per
// element); the first failure `visit` gives ends the walk.
template <class Select, class Visit>
std::optional<ParseError> forEachChild(const ParseContext& ctx, Select&& select,
                                       bool skipNonIntrospectable, bool skipShadowed,
                                       Visit&& visit) {
  for (const XmlNode& node : ctx.currentElement().nodes) {
    const XmlElement* c = nodeToElement(node);
    if (!c || !select(*c)) continue;
    if (skipNonIntrospectable && skippedByIntrospectable(*c)) continue;
    if (skipShadowed && skippedByShadowedBy(*c)) continue;
    ParseContext child(ctx, *c);
    if (auto e = visit(child)) return e;
  }
  return std::nullopt;
}

// The children of `e` that `select` accepts, skipped ones included: room to
// reserve, so that no record read moves again.
template <class Select>
std::size_t countChildren(const XmlElement& e, Select&& select) {
  std::size_t n = 0;
  for (const XmlNode& node : e.nodes) {
    const XmlElement* c = nodeToElement(node);
    if (c && select(*c)) ++n;
  }
  return n;
}

// Appends what `reader` gives for each child `forEachChild` walks to `out`.
template <class Select, class F, class T>
std::optional<ParseError> appendChildren(const ParseContext& ctx, Select&& select,
                                         bool skipNonIntrospectable, bool skipShadowed, F&& reader,
                                         std::vector<T>& out) {
  return forEachChild(ctx, select, skipNonIntrospectable, skipShadowed,
                      [&](const ParseContext& child) -> std::optional<ParseError> {
                        auto r = reader(child);
                        if (!r) return std::move(r).error();
                        out.push_back(std::move(r).value());
                        return std::nullopt;
                      });
}

// Runs `reader` on the children `forEachChild` walks and collects what it
// gives.
template <class Select, class F>
auto readChildren(const ParseContext& ctx, Select&& select, bool skipNonIntrospectable,
                  bool skipShadowed, F&& reader)
    -> Result<std::vector<typename ResultValueOf<ReaderValue<F>>::type>> {
  std::vector<typename ResultValueOf<ReaderValue<F>>::type> out;
  out.reserve(countChildren(ctx.currentElement(), select));
  if (auto e = appendChildren(ctx, select, skipNonIntrospectable, skipShadowed, reader, out)) {
    return std::move(*e);
  }
  return out;
}
}  // namespace detail

// Children with the local name (any XML namespace), skipping those with
// introspectable="0" or a "shadowed-by" attribute.
template <class F>
auto parseChildrenWithLocalName(const ParseContext& ctx, std::string_view local, F&& reader) {
  return detail::readChildren(
      ctx, [local](const XmlElement& c) { return c.name.localName == local; }, true, true,
      std::forward<F>(reader));
}

template <class F>
auto parseChildrenWithLocalName(const ParseContext& ctx, InternedName local, F&& reader) {
  return detail::readChildren(
      ctx, [local](const XmlElement& c) { return c.name.localName == local; }, true, true,
      std::forward<F>(reader));
}

// Children with the local name, none skipped.
template <class F>
auto parseAllChildrenWithLocalName(const ParseContext& ctx, std::string_view local, F&& reader) {
  return detail::readChildren(
      ctx, [local](const XmlElement& c) { return c.name.localName == local; }, false, false,
      std::forward<F>(reader));
}

// Children in the namespace with the local name, skipping introspectable="0".
template <class F>
auto parseChildrenWithNSName(const ParseContext& ctx, GIRXMLNamespace ns, std::string_view local,
                             F&& reader) {
  const InternedText uri = girNamespaceInterned(ns);
  return detail::readChildren(
      ctx,
      [uri, local](const XmlElement& c) {
        return c.name.namespaceURI == uri && c.name.localName == local;
      },
      true, false, std::forward<F>(reader));
}

// Attribute readers. `getAttr*` fail when the attribute is absent; `queryAttr*`
// give a null pointer instead. The forms with a bare local name mean the
// name without namespace (`xmlLocalName`), and build no name to look it up.
Result<std::string> getAttr(const ParseContext& ctx, const XmlName& name);
Result<std::string> getAttr(const ParseContext& ctx, std::string_view local);
Result<std::string> getAttrWithNamespace(const ParseContext& ctx, GIRXMLNamespace ns,
                                         const XmlName& name);
Result<std::string> getAttrWithNamespace(const ParseContext& ctx, GIRXMLNamespace ns,
                                         std::string_view local);
const std::string_view* queryAttr(const ParseContext& ctx, const XmlName& name);
const std::string_view* queryAttr(const ParseContext& ctx, std::string_view local);
const std::string_view* queryAttrWithNamespace(const ParseContext& ctx, GIRXMLNamespace ns,
                                               const XmlName& name);
const std::string_view* queryAttrWithNamespace(const ParseContext& ctx, GIRXMLNamespace ns,
                                               std::string_view local);
// The forms with an interned local name compare names by pointer.
Result<std::string> getAttr(const ParseContext& ctx, InternedName local);
inline const std::string_view* queryAttr(const ParseContext& ctx, InternedName local) {
  return lookupLocalAttr(local, ctx.currentElement());
}

// The attribute read with `reader` when present, `deflt` when absent.
template <class T, class F>
Result<T> optionalAttr(const ParseContext& ctx, const XmlName& name, T deflt, F&& reader) {
  const std::string_view* v = queryAttr(ctx, name);
  if (!v) return deflt;
  return reader(*v);
}
template <class T, class F>
Result<T> optionalAttr(const ParseContext& ctx, std::string_view local, T deflt, F&& reader) {
  const std::string_view* v = queryAttr(ctx, local);
  if (!v) return deflt;
  return reader(*v);
}
template <class T, class F>
Result<T> optionalAttr(const ParseContext& ctx, InternedName local, T deflt, F&& reader) {
  const std::string_view* v = queryAttr(ctx, local);
  if (!v) return deflt;
  return reader(*v);
}

ParseError integralError(const ParseContext& ctx, std::string_view text);

// A position (of a closure, a destroy notifier or an array's length) or an
// array's fixed size: an optionally signed run of decimal digits. A number
// written otherwise (starting with a digit, a sign or a blank, as "0x1" or
// " 2", or in other digits, as "３"), and the empty text, are
// `kUnreadPosition`, which refuses what uses it rather than the whole
// document; other text that is no number is an error of the document.
Result<std::int64_t> readPosition(const ParseContext& ctx, std::string_view text);

// An optionally signed run of ASCII decimal digits. A number outside the
// range of `I` is reported like any other text that is not a number.
template <std::integral I>
Result<I> parseIntegral(const ParseContext& ctx, std::string_view text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return integralError(ctx, text);
  for (char c : digits) {
    if (c < '0' || c > '9') return integralError(ctx, text);
  }
  // Accumulate the magnitude in the widest unsigned type, then check range.
  std::uint64_t magnitude = 0;
  for (char c : digits) {
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
      return integralError(ctx, text);
    }
    magnitude = magnitude * 10 + digit;
  }
  using U = std::make_unsigned_t<I>;
  if (negative) {
    if constexpr (std::is_signed_v<I>) {
      const std::uint64_t limit =
          static_cast<std::uint64_t>(static_cast<U>(std::numeric_limits<I>::max())) + 1;
      if (magnitude > limit) return integralError(ctx, text);
      return static_cast<I>(0 - static_cast<U>(magnitude));
    } else {
      if (magnitude != 0) return integralError(ctx, text);
      return I{0};
    }
  }
  if (magnitude > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
    return integralError(ctx, text);
  }
  return static_cast<I>(magnitude);
}

// "0" or "1" only.
Result<bool> parseBool(const ParseContext& ctx, std::string_view text);

// An optional boolean attribute without XML namespace, `deflt` when absent.
Result<bool> optionalBoolAttr(const ParseContext& ctx, std::string_view name, bool deflt);
Result<bool> optionalBoolAttr(const ParseContext& ctx, InternedName name, bool deflt);

// The value of an attribute, if present, as an optional text.
std::optional<std::string> optionalAttrText(const ParseContext& ctx, const XmlName& name);
std::optional<std::string> optionalAttrText(const ParseContext& ctx, std::string_view local);
std::optional<std::string> optionalAttrText(const ParseContext& ctx, InternedName local);
std::optional<std::string> optionalAttrTextWithNamespace(const ParseContext& ctx,
                                                         GIRXMLNamespace ns, std::string_view name);

// "x" is in the current namespace, "A.x" in namespace A; more dots fail.
Result<Name> qualifyName(const ParseContext& ctx, std::string_view text);
// The qualified "name" attribute of the current element.
Result<Name> parseName(const ParseContext& ctx);

// Follows aliases whose targets are named types; a name that is no alias is
// `TInterface` of itself. A cycle of aliases ends the run.
Type resolveQualifiedTypeName(const ParseContext& ctx, const Name& name);
Type resolveQualifiedTypeName(const AliasMap& aliases, const Name& name);

inline Documentation parseDocumentation(const ParseContext& ctx) {
  return queryDocumentation(ctx.currentElement());
}
inline std::optional<DeprecationInfo> parseDeprecation(const ParseContext& ctx) {
  return queryDeprecated(ctx.currentElement());
}

}  // namespace corvane
