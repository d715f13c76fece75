// The directives of overrides files that become XML edit rules ("set-attr",
// "delete-attr", "add-node", "delete-node") with the node paths and XML
// names they take, and those that record values for documentation links and
// package metadata ("C-docs-url", "namespace-version", "cabal-pkg-version",
// "pkg-config-name"). None of them reads or changes the parser state.
#pragma once

#include <string_view>

#include "gir/Xml.h"
#include "load/GIRRule.h"
#include "overrides/Parser.h"

namespace corvane {

// "GObject@namespace/~^get_@method": one node specification per
// "/"-separated component; "name", "@element" or "name@element", where a
// name that begins with "~" is a regular expression.
Result<GIRPath> parseNodePath(std::string_view word);
// "name", or "c:name", "glib:name", "core:name" in the GIR XML namespaces.
Result<XmlName> parseXMLName(std::string_view word);

DirectiveResult parseSetAttr(std::string_view rest, ParserState& state);
DirectiveResult parseDeleteAttr(std::string_view rest, ParserState& state);
DirectiveResult parseAddNode(std::string_view rest, ParserState& state);
DirectiveResult parseDeleteNode(std::string_view rest, ParserState& state);
DirectiveResult parseCDocsURL(std::string_view rest, ParserState& state);
DirectiveResult parseNamespaceVersion(std::string_view rest, ParserState& state);
DirectiveResult parseCabalPkgVersion(std::string_view rest, ParserState& state);
DirectiveResult parsePkgConfigName(std::string_view rest, ParserState& state);

}  // namespace corvane
