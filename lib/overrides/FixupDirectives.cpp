/*
 * Turns the text after a directive's keyword into a record with a single entry, which the line
 * parser hands back to be merged into the file's overrides. Each handler splits its text into
 * words and checks their number first; the XML edits then parse the node path, then any attribute
 * or element name, and wrap the result in a rule. A failure at any step returns a ParseError and
 * no record. `state` is a parameter so that the handlers share the signature stored in the keyword
 * table of Parser.cpp.
 */
#include "overrides/FixupDirectives.h"

#include "base/Text.h"
#include "base/Util.h"

namespace corvane {

// ---------------------------------------------------------------------------
// Node paths and XML names.

namespace {

// The first character alone decides: "~^get_" becomes the pattern "^get_", while "get_" stays a
// plain name.
GIRNameTag nameTag(const std::string& text) {
  if (text.starts_with('~')) return GIRRegex{text.substr(1)};
  return GIRPlainName{text};
}

// The pieces around "@" tell the forms apart: "get" is one piece, "@method" an empty piece and
// "method", "get@method" two filled ones. A second "@" makes three pieces and fails, so a name or
// pattern cannot contain that character.
Result<GIRNodeSpec> parseNodeSpec(const std::string& component) {
  const auto pieces = splitOn('@', component);
  switch (pieces.size()) {
    case 1:
      return GIRNodeSpec{GIRNamed{nameTag(component)}};
    case 2:
      if (pieces[0].empty()) return GIRNodeSpec{GIRType{pieces[1]}};
      return GIRNodeSpec{GIRTypedName{pieces[1], nameTag(pieces[0])}};
    default:
      return ParseError{"Could not understand node spec \"" + inputText(component) + "\"."};
  }
}

}  // namespace

Result<GIRPath> parseNodePath(std::string_view word) {
  GIRPath path;
  // The split at "/" comes before patterns are recognised, so a pattern cannot contain a slash:
  // "a/~b/c" is three components.
  for (const auto& component : splitOn('/', word)) {
    CORVANE_TRY(GIRNodeSpec spec, parseNodeSpec(component));
    path.push_back(std::move(spec));
  }
  return path;
}

Result<XmlName> parseXMLName(std::string_view word) {
  const auto pieces = splitOn(':', word);
  if (pieces.size() == 1) return xmlLocalName(word);
  if (pieces.size() == 2) {
    if (pieces[0] == "c") return xmlNSName(GIRXMLNamespace::CGIRNS, pieces[1]);
    if (pieces[0] == "glib") return xmlNSName(GIRXMLNamespace::GLibGIRNS, pieces[1]);
    if (pieces[0] == "core") return xmlNSName(GIRXMLNamespace::CoreGIRNS, pieces[1]);
  }
  // Reached by a prefix not listed above, as in "xlink:href", and by a word with more than one
  // colon.
  return ParseError{"Could not understand xml name \"" + inputText(word) + "\"."};
}

// ---------------------------------------------------------------------------
// Directives.

namespace {

// The failure for a wrong number of words: the directive's usage and the
// whole line as written.
ParseError syntaxError(std::string_view keyword, std::string_view usage, std::string_view rest,
                       std::string_view isOf = " syntax is of the form\n") {
  std::string m;
  m.append(keyword).append(isOf);
  m.append("\t\"").append(keyword).append(" ").append(usage).append("\"\n");
  m.append("Got \"").append(keyword).append(" ").append(inputText(rest)).append("\" instead.");
  return ParseError{std::move(m)};
}

// A record holding just this rule; the merge appends rules, so they keep the order of their lines.
DirectiveResult oneRule(GIRRule rule) {
  Overrides o;
  o.girFixups.push_back(std::move(rule));
  return o;
}

}  // namespace

// The new value is a single word: white space inside it makes a fourth word, and the line is
// refused. The path is parsed before the attribute name, so when both are wrong the path is the
// one reported.
DirectiveResult parseSetAttr(std::string_view rest, ParserState& state) {
  const auto words = splitWords(rest);
  if (words.size() != 3) return syntaxError("set-attr", "nodePath attrName newValue", rest);
  CORVANE_TRY(GIRPath path, parseNodePath(words[0]));
  CORVANE_TRY(XmlName attr, parseXMLName(words[1]));
  return oneRule(GIRSetAttr{{std::move(path), std::move(attr)}, words[2]});
}

DirectiveResult parseDeleteAttr(std::string_view rest, ParserState& state) {
  const auto words = splitWords(rest);
  if (words.size() != 2) return syntaxError("delete-attr", "nodePath attrName", rest);
  CORVANE_TRY(GIRPath path, parseNodePath(words[0]));
  CORVANE_TRY(XmlName attr, parseXMLName(words[1]));
  return oneRule(GIRDeleteAttr{std::move(path), std::move(attr)});
}

DirectiveResult parseAddNode(std::string_view rest, ParserState& state) {
  const auto words = splitWords(rest);
  if (words.size() != 2) return syntaxError("add-node", "nodePath newName", rest);
  CORVANE_TRY(GIRPath path, parseNodePath(words[0]));
  // An element name takes the same prefixes as an attribute name, so "glib:signal" names an
  // element in the GLib namespace.
  CORVANE_TRY(XmlName element, parseXMLName(words[1]));
  return oneRule(GIRAddNode{std::move(path), std::move(element)});
}

DirectiveResult parseDeleteNode(std::string_view rest, ParserState& state) {
  const auto words = splitWords(rest);
  if (words.size() != 1) return syntaxError("delete-node", "nodePath", rest);
  CORVANE_TRY(GIRPath path, parseNodePath(words[0]));
  return oneRule(GIRDeleteNode{std::move(path)});
}

DirectiveResult parseCDocsURL(std::string_view rest, ParserState& state) {
  const auto words = splitWords(rest);
  if (words.size() != 2) {
    return syntaxError("C-docs-url", "namespace url", rest, " syntax of of the form\n");
  }
  Overrides o;
  o.onlineDocsMap.emplace(words[0], words[1]);
  return o;
}

DirectiveResult parseNamespaceVersion(std::string_view rest, ParserState& state) {
  const auto words = splitWords(rest);
  if (words.size() != 2) return syntaxError("namespace-version", "namespace version", rest);
  Overrides o;
  o.nsChooseVersion.emplace(words[0], words[1]);
  return o;
}

DirectiveResult parseCabalPkgVersion(std::string_view rest, ParserState& state) {
  const auto words = splitWords(rest);
  if (words.size() != 1) return syntaxError("cabal-pkg-version", "version", rest);
  Overrides o;
  // A later version replaces this one in the merge, whereas the map entries recorded by the
  // neighbouring directives keep the earliest.
  o.cabalPkgVersion = words[0];
  return o;
}

DirectiveResult parsePkgConfigName(std::string_view rest, ParserState& state) {
  const auto words = splitWords(rest);
  if (words.size() != 2) return syntaxError("pkg-config-name", "gi-namespace pk-name", rest);
  Overrides o;
  // Lowering the key makes "Gtk" and "GTK" the same entry, "gtk", so the first line for either
  // wins the merge. A lookup has to lower its namespace in the same way.
  o.pkgConfigMap.emplace(fullLowerCase(words[0]), words[1]);
  return o;
}

}  // namespace corvane
