/*
 * Implements the non-template half of the reader framework: attribute lookup, conversion of
 * attribute text to booleans, positions and names, alias resolution, and the building of error
 * messages. Readers take a ParseContext, look up attributes on its current element, and give
 * either a value or a ParseError. Failures are worded through parseError, which walks the chain of
 * contexts to say where in the tree the reader was. The exception is a cycle of aliases, which
 * goes to fatalError because alias resolution has no Result to carry a failure.
 */
#include "gir/Parser.h"

#include <set>

#include "base/Text.h"
#include "base/Util.h"

namespace corvane {

std::vector<std::string> ParseContext::treePosition() const {
  std::vector<std::string> out;
  // Contexts hold plain pointers to their parents, so every outer context must still be alive
  // here; forEachChild ensures this by keeping each child context on the stack during the visit.
  for (const ParseContext* c = this; c != nullptr; c = c->parent_) {
    out.push_back(elementDescription(*c->element_));
  }
  return out;
}

void showsPrec(Printer& p, int d, const ParseContext& ctx) {
  p.record(d, "ParseContext", field("ctxNamespace", ctx.ctxNamespace()),
           field("treePosition", ctx.treePosition()), field("currentElement", ctx.currentElement()),
           field("knownAliases", ctx.knownAliases()));
}

std::string elementDescription(const XmlElement& e) {
  std::string out = e.name.localName;
  if (const std::string_view* name = lookupLocalAttr("name", e)) {
    out += " [";
    out += *name;
    out += ']';
  }
  return out;
}

ParseError parseError(const ParseContext& ctx, std::string_view message) {
  const std::vector<std::string> position = ctx.treePosition();
  std::string text = "Error when parsing \"";
  // treePosition lists the innermost element first, so it is walked backwards to print the path
  // from the outside in, as in "namespace [Foo] / class [Bar]".
  for (auto it = position.rbegin(); it != position.rend(); ++it) {
    if (it != position.rbegin()) text += " / ";
    text += *it;
  }
  text += "\": ";
  text += message;
  text += '\n';
  // The layout over indented lines grows with the depth of the element
  // (megabytes for a whole class), so large elements stay on one line.
  std::string element = show(ctx.currentElement());
  // The limit applies to the one-line form, before any indentation is added: 8192 bytes are still
  // laid out, 8193 are not.
  if (element.size() <= kPrettyElementLimit) {
    text += prettyLayout(element);
  } else {
    text += element;
  }
  return ParseError{std::move(text)};
}

namespace detail {
bool skippedByIntrospectable(const XmlElement& e) {
  const std::string_view* v = lookupLocalAttr(kReaderNames.introspectable, e);
  // Only the exact text "0" skips an element; an absent attribute or any other value keeps it.
  return v && *v == "0";
}
bool skippedByShadowedBy(const XmlElement& e) {
  // Presence alone decides: the pointer converts to true even when the attribute's value is empty.
  return lookupLocalAttr(kReaderNames.shadowedBy, e);
}
}  // namespace detail

Result<std::string> getAttr(const ParseContext& ctx, const XmlName& name) {
  if (const std::string_view* v = lookupAttr(name, ctx.currentElement())) return std::string(*v);
  return parseError(ctx, "Expected attribute \"" + show(name) + "\" not present.");
}

Result<std::string> getAttr(const ParseContext& ctx, std::string_view local) {
  if (const std::string_view* v = lookupLocalAttr(local, ctx.currentElement()))
    return std::string(*v);
  // Reached only when the attribute is absent. The full name is built just now, and the other
  // overload repeats the failing lookup to word the error.
  return getAttr(ctx, xmlLocalName(local));
}

Result<std::string> getAttr(const ParseContext& ctx, InternedName local) {
  if (const std::string_view* v = lookupLocalAttr(local, ctx.currentElement()))
    return std::string(*v);
  return getAttr(ctx, xmlLocalName(local));
}

Result<std::string> getAttrWithNamespace(const ParseContext& ctx, GIRXMLNamespace ns,
                                         std::string_view local) {
  if (const std::string_view* v = lookupAttrWithNamespace(ns, local, ctx.currentElement()))
    return std::string(*v);
  return getAttrWithNamespace(ctx, ns, xmlLocalName(local));
}

Result<std::string> getAttrWithNamespace(const ParseContext& ctx, GIRXMLNamespace ns,
                                         const XmlName& name) {
  if (const std::string_view* v = lookupAttrWithNamespace(ns, name, ctx.currentElement()))
    return std::string(*v);
  return parseError(ctx, "Expected attribute \"" + show(name) + "\" in namespace \"" + show(ns) +
                             "\" not present.");
}

const std::string_view* queryAttr(const ParseContext& ctx, const XmlName& name) {
  return lookupAttr(name, ctx.currentElement());
}

const std::string_view* queryAttr(const ParseContext& ctx, std::string_view local) {
  return lookupLocalAttr(local, ctx.currentElement());
}

const std::string_view* queryAttrWithNamespace(const ParseContext& ctx, GIRXMLNamespace ns,
                                               const XmlName& name) {
  return lookupAttrWithNamespace(ns, name, ctx.currentElement());
}

const std::string_view* queryAttrWithNamespace(const ParseContext& ctx, GIRXMLNamespace ns,
                                               std::string_view local) {
  return lookupAttrWithNamespace(ns, local, ctx.currentElement());
}

ParseError integralError(const ParseContext& ctx, std::string_view text) {
  // The text quoted is the whole attribute value: parseIntegral passes its original input, sign
  // included, not the digits it stripped.
  std::string msg = "Could not parse integral value: \"";
  msg += text;
  msg += "\".";
  return parseError(ctx, msg);
}

Result<std::int64_t> readPosition(const ParseContext& ctx, std::string_view text) {
  Result<std::int64_t> read = parseIntegral<std::int64_t>(ctx, text);
  if (read) return read;
  // g-ir-compiler reads an empty text as 0 too.
  if (text.empty()) return kUnreadPosition;
  const char c = text.front();
  // Besides forms such as "0x1", this catches a lone sign and plain numbers too large for 64 bits,
  // since parseIntegral rejects those as well.
  if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == ' ' || c == '\t' || c == '\n')
    return kUnreadPosition;
  // A number in digits other than ASCII ones ("３", "٣").
  char32_t first = 0;
  std::size_t length = 0;
  if (decodeUtf8(text, 0, first, length) && !isAscii(first) && isHsAlphaNum(first) &&
      !isHsAlpha(first))
    return kUnreadPosition;
  // What remains, such as "abc", is no number at all, so the error from parseIntegral is passed on
  // unchanged.
  return read;
}

Result<bool> parseBool(const ParseContext& ctx, std::string_view text) {
  if (text == "0") return false;
  if (text == "1") return true;
  return parseError(ctx, "Unsupported boolean value: " + quoteText(text));
}

Result<bool> optionalBoolAttr(const ParseContext& ctx, std::string_view name, bool deflt) {
  // The default covers absence only: an attribute that is present but empty reaches parseBool and
  // fails.
  return optionalAttr(ctx, name, deflt, [&](std::string_view v) { return parseBool(ctx, v); });
}

std::optional<std::string> optionalAttrText(const ParseContext& ctx, const XmlName& name) {
  // An attribute present with an empty value gives an empty string, which callers can tell apart
  // from nullopt.
  if (const std::string_view* v = queryAttr(ctx, name)) return std::string(*v);
  return std::nullopt;
}

Result<bool> optionalBoolAttr(const ParseContext& ctx, InternedName name, bool deflt) {
  return optionalAttr(ctx, name, deflt, [&](std::string_view v) { return parseBool(ctx, v); });
}

std::optional<std::string> optionalAttrText(const ParseContext& ctx, InternedName local) {
  if (const std::string_view* v = queryAttr(ctx, local)) return std::string(*v);
  return std::nullopt;
}

std::optional<std::string> optionalAttrText(const ParseContext& ctx, std::string_view local) {
  if (const std::string_view* v = queryAttr(ctx, local)) return std::string(*v);
  return std::nullopt;
}

std::optional<std::string> optionalAttrTextWithNamespace(const ParseContext& ctx,
                                                         GIRXMLNamespace ns,
                                                         std::string_view name) {
  if (const std::string_view* v = queryAttrWithNamespace(ctx, ns, name)) return std::string(*v);
  return std::nullopt;
}

Result<Name> qualifyName(const ParseContext& ctx, std::string_view text) {
  const std::size_t dot = text.find('.');
  // Without a dot the name belongs to the current namespace: in namespace Foo, "Bar" becomes
  // Foo.Bar, while "A.Bar" is split at its dot. Empty parts are accepted, so "A." gives an empty
  // name in A.
  if (dot == std::string_view::npos) return Name{ctx.ctxNamespace(), std::string(text)};
  if (text.find('.', dot + 1) != std::string_view::npos) {
    return parseError(ctx, "Could not understand name");
  }
  return Name{std::string(text.substr(0, dot)), std::string(text.substr(dot + 1))};
}

Result<Name> parseName(const ParseContext& ctx) {
  const std::string_view* name = queryAttr(ctx, kReaderNames.name);
  // Taking error() is valid only because this second lookup fails like the first; on a successful
  // Result, std::get would throw.
  if (!name) return getAttr(ctx, "name").error();
  return qualifyName(ctx, *name);
}

Type resolveQualifiedTypeName(const AliasMap& aliases, const Name& name) {
  // Points at the argument first, then at names stored inside the alias map, which must therefore
  // stay unchanged during the walk.
  const Name* current = &name;
  std::vector<const Name*> chain;
  for (;;) {
    auto it = aliases.find(Alias{*current});
    if (it == aliases.end()) return TInterface{*current};
    const auto* target = it->second.as<TInterface>();
    // An alias of anything but a named type ends the walk, and its target is the answer as it
    // stands.
    if (!target) return it->second;
    chain.push_back(current);
    // A chain longer than the alias table must revisit an alias.
    if (chain.size() > aliases.size() + 1) {
      std::string names;
      std::set<Name> seen;
      for (const Name* n : chain) {
        if (!names.empty()) names += " -> ";
        names += n->namespace_ + "." + n->name;
        // The name is appended before this test, so the message ends with the first repeated name
        // and shows the loop closed: "A -> B -> A", each with its namespace.
        if (!seen.insert(*n).second) break;
      }
      fatalError("Cycle of type aliases when resolving \"" + name.namespace_ + "." + name.name +
                 "\": " + names);
    }
    current = &target->name;
  }
}

Type resolveQualifiedTypeName(const ParseContext& ctx, const Name& name) {
  return resolveQualifiedTypeName(ctx.knownAliases(), name);
}

}  // namespace corvane
