// Parsed documentation: the tokens that a documentation text of the
// introspection data is read into, the references to documented symbols
// they carry, and the conversions between reference names and `Name`.
//
// The token constructors are nested in `Token` (`Token::Literal`,
// `Token::Comment`, ...) because the code model has its own `Comment` and
// `Line`; the reference constructors (`FunctionRef`, ...) and the name
// constructors (`RelativeName`, `AbsoluteName`) live at namespace level,
// where the link map and the renderer use them as keys.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/Show.h"
#include "base/Sum.h"
#include "gir/BasicTypes.h"

namespace corvane {

// ---------------------------------------------------------------------------
// Reference names.

struct RelativeName {
  std::string name;
  friend bool operator==(const RelativeName&, const RelativeName&) = default;
  friend std::strong_ordering operator<=>(const RelativeName&, const RelativeName&) = default;
};
struct AbsoluteName {
  std::string namespace_;
  std::string name;
  friend bool operator==(const AbsoluteName&, const AbsoluteName&) = default;
  friend std::strong_ordering operator<=>(const AbsoluteName&, const AbsoluteName&) = default;
};

// The name a reference gives: with or without its namespace. Ordered by
// alternative first (every relative name before every absolute one), then
// field by field, texts byte-wise (which is code-point order).
//
// The orders of names and references are written out rather than left to
// the variants' own: they decide every step of a look-up in the link map,
// and the variants' double dispatch cost more than the texts' comparison.
struct DocSymbolName : Sum<RelativeName, AbsoluteName> {
  using Sum::Sum;
  friend bool operator==(const DocSymbolName&, const DocSymbolName&) = default;
  friend std::strong_ordering operator<=>(const DocSymbolName& a, const DocSymbolName& b) {
    if (const auto c = a.compareAlternative(b); c != 0) return c;
    if (const auto* x = std::get_if<RelativeName>(&a.v)) {
      return x->name <=> std::get_if<RelativeName>(&b.v)->name;
    }
    const auto& x = *std::get_if<AbsoluteName>(&a.v);
    const auto& y = *std::get_if<AbsoluteName>(&b.v);
    if (const auto c = x.namespace_ <=> y.namespace_; c != 0) return c;
    return x.name <=> y.name;
  }
};
void showsPrec(Printer& p, int d, const RelativeName& n);
void showsPrec(Printer& p, int d, const AbsoluteName& n);
void showsPrec(Printer& p, int d, const DocSymbolName& n);

// The introspection name a reference name denotes: a relative name is taken
// in `currentNamespace`, an absolute one keeps its own namespace.
Name resolveDocSymbol(const DocSymbolName& symbol, std::string_view currentNamespace);
// The absolute reference name of an introspection name.
DocSymbolName docName(const Name& name);

// ---------------------------------------------------------------------------
// References to documented symbols. Where a reference names a C type and a
// member, the C type comes first; where it names a `DocSymbolName` and a
// member, the name is the owning type's.

#define CORVANE_CREF_ORDER(X)                           \
  friend bool operator==(const X&, const X&) = default; \
  friend std::strong_ordering operator<=>(const X&, const X&) = default;

struct FunctionRef {
  DocSymbolName function;
  CORVANE_CREF_ORDER(FunctionRef)
};
struct OldFunctionRef {
  std::string symbol;  // the C symbol
  CORVANE_CREF_ORDER(OldFunctionRef)
};
struct MethodRef {
  DocSymbolName owner;
  std::string method;
  CORVANE_CREF_ORDER(MethodRef)
};
struct ParamRef {
  std::string param;
  CORVANE_CREF_ORDER(ParamRef)
};
struct ConstantRef {
  std::string constant;  // the C name
  CORVANE_CREF_ORDER(ConstantRef)
};
struct SignalRef {
  DocSymbolName owner;
  std::string signal;
  CORVANE_CREF_ORDER(SignalRef)
};
struct OldSignalRef {
  std::string cType;
  std::string signal;
  CORVANE_CREF_ORDER(OldSignalRef)
};
struct LocalSignalRef {
  std::string signal;  // of the type being documented
  CORVANE_CREF_ORDER(LocalSignalRef)
};
struct PropertyRef {
  DocSymbolName owner;
  std::string property;
  CORVANE_CREF_ORDER(PropertyRef)
};
struct OldPropertyRef {
  std::string cType;
  std::string property;
  CORVANE_CREF_ORDER(OldPropertyRef)
};
struct VMethodRef {
  std::string cType;
  std::string method;
  CORVANE_CREF_ORDER(VMethodRef)
};
struct VFuncRef {
  DocSymbolName owner;
  std::string vfunc;
  CORVANE_CREF_ORDER(VFuncRef)
};
struct StructFieldRef {
  std::string cType;
  std::string field;
  CORVANE_CREF_ORDER(StructFieldRef)
};
struct EnumMemberRef {
  DocSymbolName enumeration;
  std::string member;
  CORVANE_CREF_ORDER(EnumMemberRef)
};
struct CTypeRef {
  std::string cType;
  CORVANE_CREF_ORDER(CTypeRef)
};
struct TypeRef {
  DocSymbolName type;
  CORVANE_CREF_ORDER(TypeRef)
};
#undef CORVANE_CREF_ORDER

// A reference to a documented symbol; the key of the C-identifier link map.
// Ordered by alternative (in the order below) first, then field by field.
struct CRef : Sum<FunctionRef, OldFunctionRef, MethodRef, ParamRef, ConstantRef, SignalRef,
                  OldSignalRef, LocalSignalRef, PropertyRef, OldPropertyRef, VMethodRef, VFuncRef,
                  StructFieldRef, EnumMemberRef, CTypeRef, TypeRef> {
  using Sum::Sum;
  friend bool operator==(const CRef&, const CRef&) = default;
  friend std::strong_ordering operator<=>(const CRef& a, const CRef& b) {
    if (const auto c = a.compareAlternative(b); c != 0) return c;
    return std::visit(
        [&b](const auto& x) -> std::strong_ordering {
          return x <=> *std::get_if<std::decay_t<decltype(x)>>(&b.v);
        },
        a.v);
  }
};
void showsPrec(Printer& p, int d, const CRef& r);

// ---------------------------------------------------------------------------
// Links, languages and the list-indentation mode.

struct Link {
  std::string linkName;     // the text between the opening bracket and "]("
  std::string linkAddress;  // the target, between "](" and ")"
  friend bool operator==(const Link&, const Link&) = default;
};
void showsPrec(Printer& p, int d, const Link& l);

// The language named by a code block.
struct Language {
  std::string name;
  friend bool operator==(const Language&, const Language&) = default;
};
void showsPrec(Printer& p, int d, const Language& l);

// How the continuation lines of a list item are read: `Lenient` needs only
// the item's own indentation, `Strict` also the width of its marker.
enum class IndentParsingMode { Lenient, Strict };

// ---------------------------------------------------------------------------
// Tokens and documents.

struct Token;

// One parsed document: its tokens in source order.
struct GtkDoc {
  std::vector<Token> tokens;

  friend bool operator==(const GtkDoc&, const GtkDoc&);
};

// The alternatives of a token; they are also reached as Token::Literal and
// so on (the names Comment and Line are taken by the code builder).
namespace tokens {
struct Literal {
  std::string text;  // plain text, line feeds included
  friend bool operator==(const Literal&, const Literal&) = default;
};
struct Comment {
  std::string text;  // between "<!--" and "-->"
  friend bool operator==(const Comment&, const Comment&) = default;
};
struct Verbatim {
  std::string text;  // between two backticks
  friend bool operator==(const Verbatim&, const Verbatim&) = default;
};
struct CodeBlock {
  std::optional<Language> language;
  std::string code;
  friend bool operator==(const CodeBlock&, const CodeBlock&) = default;
};
struct ExternalLink {
  Link link;
  friend bool operator==(const ExternalLink&, const ExternalLink&) = default;
};
struct Image {
  Link link;
  friend bool operator==(const Image&, const Image&) = default;
};
struct UnnumberedList {
  std::vector<GtkDoc> items;
  friend bool operator==(const UnnumberedList&, const UnnumberedList&) = default;
};
// One item of a numbered list, read and shown like a pair. It is no
// std::pair: instantiating std::pair<std::string, GtkDoc> asks whether the
// document can be built and destroyed, which needs the complete token type.
struct NumberedItem {
  std::string first;  // the label as written
  GtkDoc second;      // the item
  friend bool operator==(const NumberedItem&, const NumberedItem&) = default;
};
struct NumberedList {
  std::vector<NumberedItem> items;
  friend bool operator==(const NumberedList&, const NumberedList&) = default;
};
struct SectionHeader {
  std::int64_t level;  // the number of "#" that open it
  GtkDoc title;
  friend bool operator==(const SectionHeader&, const SectionHeader&) = default;
};
struct SymbolRef {
  CRef ref;
  friend bool operator==(const SymbolRef&, const SymbolRef&) = default;
};
}  // namespace tokens

struct Token : Sum<tokens::Literal, tokens::Comment, tokens::Verbatim, tokens::CodeBlock,
                   tokens::ExternalLink, tokens::Image, tokens::UnnumberedList,
                   tokens::NumberedList, tokens::SectionHeader, tokens::SymbolRef> {
  using Sum::Sum;
  using Literal = tokens::Literal;
  using Comment = tokens::Comment;
  using Verbatim = tokens::Verbatim;
  using CodeBlock = tokens::CodeBlock;
  using ExternalLink = tokens::ExternalLink;
  using Image = tokens::Image;
  using UnnumberedList = tokens::UnnumberedList;
  using NumberedList = tokens::NumberedList;
  using SectionHeader = tokens::SectionHeader;
  using SymbolRef = tokens::SymbolRef;
  using NumberedItem = tokens::NumberedItem;

  friend bool operator==(const Token&, const Token&) = default;
};

inline bool operator==(const GtkDoc& a, const GtkDoc& b) {
  return a.tokens == b.tokens;
}

void showsPrec(Printer& p, int d, const Token& t);
void showsPrec(Printer& p, int d, const GtkDoc& doc);
void showsPrec(Printer& p, int d, const tokens::NumberedItem& item);

}  // namespace corvane
