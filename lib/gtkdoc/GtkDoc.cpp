/*
 * Shows parsed documentation through a `Printer` as constructor terms, and converts between the
 * names used in references and `Name`. For a sum type, the function visits the variant, and the
 * alternative held decides the constructor name and the fields that follow it. The precedence `d`
 * comes from the caller and is handed on to the printer. Lists, headings and documents hold
 * further documents, so showing one works down through tokens and documents in turn.
 */
#include "gtkdoc/GtkDoc.h"

#include <type_traits>

namespace corvane {

void showsPrec(Printer& p, int d, const RelativeName& n) {
  p.constructor(d, "RelativeName", n.name);
}

void showsPrec(Printer& p, int d, const AbsoluteName& n) {
  p.constructor(d, "AbsoluteName", n.namespace_, n.name);
}

// The sum adds no constructor of its own: the alternative held is shown at the same precedence, as
// if it stood alone.
void showsPrec(Printer& p, int d, const DocSymbolName& n) {
  std::visit([&](const auto& x) { showsPrec(p, d, x); }, n.v);
}

Name resolveDocSymbol(const DocSymbolName& symbol, std::string_view currentNamespace) {
  if (const auto* relative = symbol.as<RelativeName>()) {
    // `RelativeName{"Widget"}` read in "Gtk" gives `Name{"Gtk", "Widget"}`. The namespace is
    // copied, so the result does not lean on the caller's view.
    return Name{std::string(currentNamespace), relative->name};
  }
  // With two alternatives, what is not relative is absolute. A third one added to `DocSymbolName`
  // would make this `std::get` throw.
  const auto& absolute = std::get<AbsoluteName>(symbol.v);
  return Name{absolute.namespace_, absolute.name};
}

// Resolving the result gives `name` back in whatever current namespace. The other way round is
// lossy: a relative name that is resolved and converted back is absolute, and compares unequal to
// the one it came from.
DocSymbolName docName(const Name& name) {
  return AbsoluteName{name.namespace_, name.name};
}

// The chain has no final else, so an alternative added to `CRef` needs a branch here, or it shows
// as nothing without a compile error.
void showsPrec(Printer& p, int d, const CRef& r) {
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        // `X` is decayed because `x` is a const reference, which would match no branch. The tests
        // are `if constexpr` because the alternatives have different fields: a plain `if` would
        // have to compile `x.function` for all of them.
        if constexpr (std::is_same_v<X, FunctionRef>) {
          p.constructor(d, "FunctionRef", x.function);
        } else if constexpr (std::is_same_v<X, OldFunctionRef>) {
          p.constructor(d, "OldFunctionRef", x.symbol);
        } else if constexpr (std::is_same_v<X, MethodRef>) {
          p.constructor(d, "MethodRef", x.owner, x.method);
        } else if constexpr (std::is_same_v<X, ParamRef>) {
          p.constructor(d, "ParamRef", x.param);
        } else if constexpr (std::is_same_v<X, ConstantRef>) {
          p.constructor(d, "ConstantRef", x.constant);
        } else if constexpr (std::is_same_v<X, SignalRef>) {
          p.constructor(d, "SignalRef", x.owner, x.signal);
        } else if constexpr (std::is_same_v<X, OldSignalRef>) {
          p.constructor(d, "OldSignalRef", x.cType, x.signal);
        } else if constexpr (std::is_same_v<X, LocalSignalRef>) {
          p.constructor(d, "LocalSignalRef", x.signal);
        } else if constexpr (std::is_same_v<X, PropertyRef>) {
          p.constructor(d, "PropertyRef", x.owner, x.property);
        } else if constexpr (std::is_same_v<X, OldPropertyRef>) {
          p.constructor(d, "OldPropertyRef", x.cType, x.property);
        } else if constexpr (std::is_same_v<X, VMethodRef>) {
          p.constructor(d, "VMethodRef", x.cType, x.method);
        } else if constexpr (std::is_same_v<X, VFuncRef>) {
          p.constructor(d, "VFuncRef", x.owner, x.vfunc);
        } else if constexpr (std::is_same_v<X, StructFieldRef>) {
          p.constructor(d, "StructFieldRef", x.cType, x.field);
        } else if constexpr (std::is_same_v<X, EnumMemberRef>) {
          p.constructor(d, "EnumMemberRef", x.enumeration, x.member);
        } else if constexpr (std::is_same_v<X, CTypeRef>) {
          p.constructor(d, "CTypeRef", x.cType);
        } else if constexpr (std::is_same_v<X, TypeRef>) {
          p.constructor(d, "TypeRef", x.type);
        }
      },
      r.v);
}

// Shown as a record with named fields, since both are plain texts that position alone would not
// tell apart.
void showsPrec(Printer& p, int d, const Link& l) {
  p.record(d, "Link", field("linkName", l.linkName), field("linkAddress", l.linkAddress));
}

void showsPrec(Printer& p, int d, const Language& l) {
  p.constructor(d, "Language", l.name);
}

// As for `CRef`, a new alternative needs a branch of its own. The constructor names are shown
// bare, without the `Token::` they carry in the code.
void showsPrec(Printer& p, int d, const Token& t) {
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, Token::Literal>) {
          p.constructor(d, "Literal", x.text);
        } else if constexpr (std::is_same_v<X, Token::Comment>) {
          p.constructor(d, "Comment", x.text);
        } else if constexpr (std::is_same_v<X, Token::Verbatim>) {
          p.constructor(d, "Verbatim", x.text);
        } else if constexpr (std::is_same_v<X, Token::CodeBlock>) {
          p.constructor(d, "CodeBlock", x.language, x.code);
        } else if constexpr (std::is_same_v<X, Token::ExternalLink>) {
          p.constructor(d, "ExternalLink", x.link);
        } else if constexpr (std::is_same_v<X, Token::Image>) {
          p.constructor(d, "Image", x.link);
        } else if constexpr (std::is_same_v<X, Token::UnnumberedList>) {
          p.constructor(d, "UnnumberedList", x.items);
        } else if constexpr (std::is_same_v<X, Token::NumberedList>) {
          p.constructor(d, "NumberedList", x.items);
        } else if constexpr (std::is_same_v<X, Token::SectionHeader>) {
          p.constructor(d, "SectionHeader", x.level, x.title);
        } else if constexpr (std::is_same_v<X, Token::SymbolRef>) {
          p.constructor(d, "SymbolRef", x.ref);
        }
      },
      t.v);
}

// The precedence is ignored because the parentheses are written in any case; they also let both
// parts be shown at 0. The form is (label,item), with no space after the comma.
void showsPrec(Printer& p, int, const tokens::NumberedItem& item) {
  p.raw('(').show(0, item.first).raw(',').show(0, item.second).raw(')');
}

void showsPrec(Printer& p, int d, const GtkDoc& doc) {
  p.constructor(d, "GtkDoc", doc.tokens);
}

}  // namespace corvane
