/*
 * Turns the addresses and symbol references found in parsed documentation into Haddock text. A
 * link or image address is made absolute against a documentation base, which comes from the
 * overrides or is built from the namespace name. A reference is first looked up in the link map: a
 * hit is spelled according to its kind of link, while a miss goes to a fallback chosen by the kind
 * of reference. For members that fallback tries the owning type's link before settling for
 * emphasised code. The functions hold no state of their own, so the caller supplies the map, base
 * and namespace each time.
 */
#include "haddock/Links.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "base/Text.h"
#include "base/Util.h"
#include "corvane/Settings.h"
#include "haddock/Format.h"
#include "naming/SymbolNaming.h"

namespace corvane {

// "GLib" gives a path of "glib/stable" after the host. The cast to unsigned char in the ASCII test
// matters where char is signed: a byte from 0x80 up would be negative there and pass for ASCII.
std::string defaultOnlineDocsBase(std::string_view modName) {
  std::string base = "http://";
  base += settings::cDocsHost;
  base += '/';
  // Every documentation writer asks for the base, and namespace names are
  // ASCII, whose full lower-case mapping is just A-Z to a-z.
  if (std::all_of(modName.begin(), modName.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    for (char c : modName) base += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  } else {
    base += fullLowerCase(modName);
  }
  base += "/stable";
  return base;
}

// The overrides are optional, and their map is searched with the namespace name as spelled, before
// any lower-casing. An entry gets neither "/stable" nor a final "/" added, so resolveLinkAddress
// has to accept bases ending either way.
std::string onlineDocsBase(const Config& config) {
  if (config.overrides) {
    const auto& docs = config.overrides->onlineDocsMap;
    if (auto it = docs.find(config.modName); it != docs.end()) return it->second;
  }
  return defaultOnlineDocsBase(config.modName);
}

std::string onlineDocsBase(const CodeGen& cg) {
  return onlineDocsBase(cg.config());
}

// "page.html" joined to a base ending in "stable" or in "stable/" gives "stable/page.html" both
// times. An empty base does not end with "/", so the result is then "/page.html"; a caller must
// supply the real base wherever the text can hold a link.
std::string resolveLinkAddress(std::string_view address, std::string_view base) {
  if (address.starts_with("http://") || address.starts_with("https://")) {
    return std::string(address);
  }
  std::string out(base);
  if (!base.ends_with('/')) out += '/';
  out += address;
  return out;
}

void formatHyperlink(std::string& out, const Hyperlink& link) {
  std::visit(
      [&](const auto& h) {
        using T = std::decay_t<decltype(h)>;
        if constexpr (std::is_same_v<T, ValueIdentifier>) {
          out += '\'';
          out += h.identifier;
          out += '\'';
        } else if constexpr (std::is_same_v<T, TypeIdentifier>) {
          // The "t" prefix makes Haddock resolve the name among types, which matters where a type
          // and a data constructor share one name.
          out += "t'";
          out += h.identifier;
          out += '\'';
        } else if constexpr (std::is_same_v<T, ModuleLink>) {
          out += '"';
          out += h.module;
          out += '"';
        } else {
          static_assert(std::is_same_v<T, ModuleLinkWithAnchor>);
          // With the label "Foo" the result is [Foo]("Mod#anchor"); without a label the quoted
          // "Mod#anchor" stands alone. The closing parenthesis depends on the same test, so the
          // two must change together.
          if (h.label) {
            out += '[';
            out += *h.label;
            out += "](";
          }
          out += '"';
          out += h.module;
          out += '#';
          out += h.anchor;
          out += '"';
          if (h.label) out += ')';
        }
      },
      link.v);
}

// The relative name "Widget" with modName "Gtk" gives "Gtk.Widget", as the absolute name would.
// The result is not escaped yet: callers pass it through formatCSymbol before it reaches the
// output.
std::string dottedSymbolName(const DocSymbolName& name, std::string_view modName) {
  std::string out;
  if (const auto* a = name.as<AbsoluteName>()) {
    out = a->namespace_;
    out += '.';
    out += a->name;
  } else {
    out = modName;
    out += '.';
    out += name.as<RelativeName>()->name;
  }
  return out;
}

// The text must come in unescaped. Escaping it here keeps a "/" or "@" inside it from closing the
// emphasis or code span early, and escaping it twice would show backslashes.
std::string formatCSymbol(std::string_view text) {
  std::string out = "@/";
  escapeHaddock(out, text);
  out += "/@";
  return out;
}

namespace {

// A label of a picture or hyperlink: ">" would end it early.
std::string linkLabel(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    // The label "a->b" becomes "a-\>b". No other character is changed, and an empty name stays
    // empty, which formatImage relies on to leave the label out.
    if (c == '>') out += '\\';
    out += c;
  }
  return out;
}

const Hyperlink* lookup(const C2HMap& c2hMap, const CRef& key) {
  return c2hMap.link(key);
}

// The owner key of a member given by the name of its type.
CRef ownerKey(const DocSymbolName& owner, std::string_view modName) {
  // The owner is looked up by its full name, so with modName "Gtk" a relative "Widget" is searched
  // as Gtk's "Widget". An absolute owner keeps its own namespace.
  if (const auto* r = owner.as<RelativeName>()) {
    return TypeRef{AbsoluteName{std::string(modName), r->name}};
  }
  return TypeRef{owner};
}

// A member: its owner's link, the separator and the emphasised member
// name (and suffix) when the owner has a binding; the whole dotted name as
// one span otherwise.
std::string memberRef(const C2HMap& c2hMap, const CRef& owner, std::string_view ownerText,
                      std::string_view separator, std::string_view member,
                      std::string_view suffix) {
  // For member "show" with separator "." and suffix "()", a linked owner gives its link followed
  // by ".@/show/@()". An unlinked "Gtk.Widget" gives the single span "@/Gtk.Widget.show()/@".
  if (const Hyperlink* h = lookup(c2hMap, owner)) {
    std::string out;
    formatHyperlink(out, *h);
    out += separator;
    out += formatCSymbol(member);
    out += suffix;
    return out;
  }
  return formatCSymbol(concatText({ownerText, separator, member, suffix}));
}

std::string typedMember(const C2HMap& c2hMap, std::string_view modName, const DocSymbolName& owner,
                        std::string_view separator, std::string_view member,
                        std::string_view suffix) {
  return memberRef(c2hMap, ownerKey(owner, modName), dottedSymbolName(owner, modName), separator,
                   member, suffix);
}

// The older reference forms name their owner by C type alone, so no namespace is added: the same
// string is both the lookup key and the text shown when there is no link.
std::string cTypeMember(const C2HMap& c2hMap, const std::string& cType, std::string_view separator,
                        std::string_view member, std::string_view suffix) {
  return memberRef(c2hMap, CTypeRef{cType}, cType, separator, member, suffix);
}

}  // namespace

std::string formatImage(std::string_view docsBase, const Link& link) {
  const std::string label = linkLabel(link.linkName);
  std::string out = "<<";
  out += resolveLinkAddress(link.linkAddress, docsBase);
  if (!label.empty()) {
    out += ' ';
    out += label;
  }
  out += ">>";
  return out;
}

std::string formatExternalLink(std::string_view docsBase, const Link& link) {
  std::string out = "<";
  out += resolveLinkAddress(link.linkAddress, docsBase);
  out += ' ';
  out += linkLabel(link.linkName);
  out += '>';
  return out;
}

namespace {

// The spelling of a reference that has no entry of its own.
std::string unlinkedCRef(const C2HMap& c2hMap, std::string_view modName, const CRef& ref) {
  // Reached only after the reference itself was not found. The final static_assert makes a new
  // kind of reference stop the build until it has a spelling here.
  return std::visit(
      [&](const auto& r) -> std::string {
        using T = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<T, FunctionRef>) {
          return formatCSymbol(dottedSymbolName(r.function, modName));
        } else if constexpr (std::is_same_v<T, OldFunctionRef>) {
          return formatCSymbol(r.symbol + "()");
        } else if constexpr (std::is_same_v<T, MethodRef>) {
          return typedMember(c2hMap, modName, r.owner, ".", r.method, "()");
        } else if constexpr (std::is_same_v<T, ParamRef>) {
          // The same spelling as the name writeArgDocumentation puts before an argument's text, so
          // a mention matches the documented argument.
          return "/@" + lowerSymbol(r.param) + "@/";
        } else if constexpr (std::is_same_v<T, ConstantRef>) {
          return formatCSymbol(r.constant);
        } else if constexpr (std::is_same_v<T, SignalRef>) {
          return typedMember(c2hMap, modName, r.owner, "::", r.signal, "");
        } else if constexpr (std::is_same_v<T, OldSignalRef>) {
          return cTypeMember(c2hMap, r.cType, "::", r.signal, "");
        } else if constexpr (std::is_same_v<T, LocalSignalRef>) {
          const std::string n = signalHaskellName(r.signal);
          // Links within the current page, without consulting the map. The label shows the name as
          // it is, while the anchor takes its unmacroed form and has to match the anchor written
          // for the signal's section.
          return concatText({"[", n, "](#", haddockSignalAnchor, unmacroed(n), ")"});
        } else if constexpr (std::is_same_v<T, PropertyRef>) {
          return typedMember(c2hMap, modName, r.owner, ":", r.property, "");
        } else if constexpr (std::is_same_v<T, OldPropertyRef>) {
          return cTypeMember(c2hMap, r.cType, ":", r.property, "");
        } else if constexpr (std::is_same_v<T, VMethodRef>) {
          return cTypeMember(c2hMap, r.cType, ".", r.method, "()");
        } else if constexpr (std::is_same_v<T, VFuncRef>) {
          return typedMember(c2hMap, modName, r.owner, ".", r.vfunc, "()");
        } else if constexpr (std::is_same_v<T, StructFieldRef>) {
          return cTypeMember(c2hMap, r.cType, ".", r.field, "");
        } else if constexpr (std::is_same_v<T, EnumMemberRef>) {
          return typedMember(c2hMap, modName, r.enumeration, ".", r.member, "");
        } else if constexpr (std::is_same_v<T, CTypeRef>) {
          return formatCSymbol(r.cType);
        } else {
          static_assert(std::is_same_v<T, TypeRef>);
          return formatCSymbol(dottedSymbolName(r.type, modName));
        }
      },
      ref.v);
}

}  // namespace

// The exact reference is tried before its owner, so a method with its own binding links there and
// not to its type.
void formatCRef(std::string& out, const C2HMap& c2hMap, std::string_view modName, const CRef& ref) {
  if (const Hyperlink* h = lookup(c2hMap, ref)) {
    formatHyperlink(out, *h);
  } else {
    out += unlinkedCRef(c2hMap, modName, ref);
  }
}

}  // namespace corvane
