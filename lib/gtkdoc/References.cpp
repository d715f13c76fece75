/*
 * Turns the symbol references of the markup into SymbolRef tokens. Each parser either appends one
 * token and leaves the position after the reference, or returns false with the position where it
 * began, so a caller can try them one after another on the same text. Most are built from a few
 * shared shapes (bracketed member, "#" member, marked name) that take the separator, the name
 * scanner and a function making the reference. Some forms begin like others, so the order of the
 * calls matters: parseCTypeRef also accepts the start of a "#Type::signal" text.
 */
#include "gtkdoc/References.h"

#include <array>
#include <string>

#include "base/Text.h"
#include "gtkdoc/Lexical.h"

namespace corvane {

namespace {

using NameScanner = Scanned<std::string_view> (*)(Input&);

// A run read by `scan` into `name`.
bool takeName(Input& in, NameScanner scan, std::string_view& name) {
  // A failed scan leaves `name` as it was and drops the failure's message; going back is up to the
  // parser that called.
  auto run = scan(in);
  if (!run) return false;
  name = *run;
  return true;
}

// Returns true so that a parser can end with this call; the reference types convert to CRef on the
// way in.
bool emit(std::vector<Token>& out, CRef ref) {
  out.emplace_back(Token::SymbolRef{std::move(ref)});
  return true;
}

AbsoluteName absolute(std::string_view ns, std::string_view name) {
  return AbsoluteName{std::string(ns), std::string(name)};
}

// `prefix`, a namespace, "." and a type name: how every bracketed reference
// but "[id@" begins.
bool readOwner(Input& in, std::string_view prefix, std::string_view& ns, std::string_view& type) {
  return takeLiteral(in, prefix) && takeName(in, scanNamespace, ns) && takeByte(in, '.') &&
         takeName(in, scanCIdent, type);
}

// `separator`, a member name read by `scan`, and "]": how a bracketed
// reference to a member of a type ends.
bool readMemberEnd(Input& in, std::string_view separator, NameScanner scan,
                   std::string_view& member) {
  return takeLiteral(in, separator) && takeName(in, scan, member) && takeByte(in, ']');
}

// A bracketed reference to a member: `prefix` ns "." type `separator`
// member "]", built by `make` from the owner and the member's name.
template <class Make>
bool parseBracketedMember(Input& in, std::vector<Token>& out, std::string_view prefix,
                          std::string_view separator, NameScanner scan, Make&& make) {
  // The views point into the input and are copied into strings only once the closing "]" has
  // matched, so a failed attempt builds no reference.
  const std::size_t start = in.pos;
  std::string_view ns, type, member;
  if (!readOwner(in, prefix, ns, type) || !readMemberEnd(in, separator, scan, member)) {
    return backtrack(in, start);
  }
  return emit(out, make(absolute(ns, type), member));
}

// An older reference to a member of a C type: "#" type `separator` member,
// then `suffix` (possibly empty), built by `make` from the two names.
template <class Make>
bool parseHashMember(Input& in, std::vector<Token>& out, std::string_view separator,
                     NameScanner scan, std::string_view suffix, Make&& make) {
  // What follows the member is left unread unless it belongs to the suffix.
  // "#GtkWidget::size-allocate," gives "GtkWidget" and "size-allocate" and stops at the comma.
  const std::size_t start = in.pos;
  std::string_view type, member;
  if (!takeByte(in, '#') || !takeName(in, scanCIdent, type) || !takeLiteral(in, separator) ||
      !takeName(in, scan, member) || !takeLiteral(in, suffix)) {
    return backtrack(in, start);
  }
  return emit(out, make(std::string(type), std::string(member)));
}

// A marker character and a name read by `scan`, built by `make`.
template <class Make>
bool parseMarkedName(Input& in, std::vector<Token>& out, std::string_view marker, NameScanner scan,
                     Make&& make) {
  // The name simply ends at the first character its scanner refuses: "%TRUE." yields "TRUE" and
  // leaves the full stop as text.
  const std::size_t start = in.pos;
  std::string_view name;
  if (!takeLiteral(in, marker) || !takeName(in, scan, name)) return backtrack(in, start);
  return emit(out, make(std::string(name)));
}

MethodRef methodRef(AbsoluteName owner, std::string_view method) {
  return MethodRef{std::move(owner), std::string(method)};
}

// An enumeration member's name as the link map knows it. The name is a C
// identifier, so only ASCII letters change.
std::string lowerMember(std::string_view member) {
  // Turns "START" into "start"; underscores and digits stay. The cast to unsigned char keeps a
  // byte from being widened as a negative number.
  std::string lower(member);
  for (char& c : lower) c = static_cast<char>(simpleLower(static_cast<unsigned char>(c)));
  return lower;
}

// In the order they are tried; they differ in their second character, so
// at most one can match.
constexpr std::array<std::string_view, 4> kTypePrefixes = {kClassPrefix, kIfacePrefix, kEnumPrefix,
                                                           kStructPrefix};

}  // namespace

bool parseFunctionRef(Input& in, std::vector<Token>& out) {
  const std::size_t start = in.pos;
  std::string_view ns, name;
  if (!readOwner(in, kFuncPrefix, ns, name) || !takeByte(in, ']')) return backtrack(in, start);
  return emit(out, FunctionRef{absolute(ns, name)});
}

// Accepts the "[func@" spelling for a function that belongs to a type and gives the same MethodRef
// for it. The second attempt may follow directly because the first restores the position when it
// fails.
bool parseMethodRef(Input& in, std::vector<Token>& out) {
  return parseBracketedMember(in, out, kMethodPrefix, ".", scanCIdent, methodRef) ||
         parseBracketedMember(in, out, kFuncPrefix, ".", scanCIdent, methodRef);
}

// Yields a MethodRef like parseMethodRef does, so the token no longer tells that the text said
// "ctor".
bool parseConstructorRef(Input& in, std::vector<Token>& out) {
  return parseBracketedMember(in, out, kCtorPrefix, ".", scanCIdent, methodRef);
}

bool parseOldSignalRef(Input& in, std::vector<Token>& out) {
  return parseHashMember(in, out, kSignalSeparator, scanOldStyleName, "",
                         [](std::string type, std::string signal) {
                           return OldSignalRef{std::move(type), std::move(signal)};
                         });
}

bool parseSignalRef(Input& in, std::vector<Token>& out) {
  return parseBracketedMember(in, out, kSignalPrefix, kSignalSeparator, scanDashedName,
                              [](AbsoluteName owner, std::string_view signal) {
                                return SignalRef{std::move(owner), std::string(signal)};
                              });
}

// The one bracketed form without a namespace: "[id@gtk_init]" yields an OldFunctionRef holding the
// whole C name "gtk_init".
bool parseIdRef(Input& in, std::vector<Token>& out) {
  const std::size_t start = in.pos;
  std::string_view name;
  if (!takeLiteral(in, kIdPrefix) || !takeName(in, scanCIdent, name) || !takeByte(in, ']')) {
    return backtrack(in, start);
  }
  return emit(out, OldFunctionRef{std::string(name)});
}

// The token carries the signal's name alone; the text names no type that could be stored with it.
bool parseLocalSignalRef(Input& in, std::vector<Token>& out) {
  return parseMarkedName(in, out, kSignalSeparator, scanOldStyleName,
                         [](std::string signal) { return LocalSignalRef{std::move(signal)}; });
}

bool parseOldPropertyRef(Input& in, std::vector<Token>& out) {
  return parseHashMember(in, out, ":", scanOldStyleName, "",
                         [](std::string type, std::string property) {
                           return OldPropertyRef{std::move(type), std::move(property)};
                         });
}

bool parsePropertyRef(Input& in, std::vector<Token>& out) {
  return parseBracketedMember(in, out, kPropertyPrefix, ":", scanDashedName,
                              [](AbsoluteName owner, std::string_view property) {
                                return PropertyRef{std::move(owner), std::string(property)};
                              });
}

// The "()" is required and is all that separates this form from a struct field. Try it before
// parseStructFieldRef, which would accept "#GtkWidgetClass.show()" as a field and leave "()"
// behind as text.
bool parseVMethodRef(Input& in, std::vector<Token>& out) {
  return parseHashMember(in, out, ".", scanCIdent, kCallSuffix,
                         [](std::string type, std::string method) {
                           return VMethodRef{std::move(type), std::move(method)};
                         });
}

bool parseVFuncRef(Input& in, std::vector<Token>& out) {
  const std::size_t start = in.pos;
  std::string_view ns, type;
  if (!readOwner(in, kVFuncPrefix, ns, type)) return backtrack(in, start);
  return parseVFuncRefTail(in, ns, type, start, out);
}

// For a caller that has already read the owner: the position must be just after the type name, and
// `start` must be where the whole reference began, since a failure goes back there and not merely
// to the ".".
bool parseVFuncRefTail(Input& in, std::string_view ns, std::string_view type, std::size_t start,
                       std::vector<Token>& out) {
  std::string_view method;
  if (!readMemberEnd(in, ".", scanCIdent, method)) return backtrack(in, start);
  return emit(out, VFuncRef{absolute(ns, type), std::string(method)});
}

bool parseStructFieldRef(Input& in, std::vector<Token>& out) {
  return parseHashMember(in, out, ".", scanCIdent, "", [](std::string type, std::string field) {
    return StructFieldRef{std::move(type), std::move(field)};
  });
}

bool parseTypeRef(Input& in, std::vector<Token>& out) {
  const std::size_t start = in.pos;
  for (std::string_view prefix : kTypePrefixes) {
    if (!in.rest().starts_with(prefix)) continue;
    std::string_view ns, type;
    if (!readOwner(in, prefix, ns, type) || !takeByte(in, ']')) return backtrack(in, start);
    return emit(out, TypeRef{absolute(ns, type)});
  }
  return false;
}

// Matches the beginning of the longer "#" forms as well: on "#GtkWidget:name" it would take
// "GtkWidget" and leave ":name", so those parsers have to be tried earlier.
bool parseCTypeRef(Input& in, std::vector<Token>& out) {
  return parseMarkedName(in, out, "#", scanCIdent,
                         [](std::string type) { return CTypeRef{std::move(type)}; });
}

bool parseConstantRef(Input& in, std::vector<Token>& out) {
  return parseMarkedName(in, out, "%", scanCIdent,
                         [](std::string constant) { return ConstantRef{std::move(constant)}; });
}

bool parseEnumMemberRef(Input& in, std::vector<Token>& out) {
  return parseBracketedMember(in, out, kEnumPrefix, ".", scanCIdent,
                              [](AbsoluteName owner, std::string_view member) {
                                return EnumMemberRef{std::move(owner), lowerMember(member)};
                              });
}

}  // namespace corvane
