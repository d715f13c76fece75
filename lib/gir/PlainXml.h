// A fast reader for the plain XML that GIR files are written in, beside the
// full reader (libxml2) that handles everything else.
#pragma once

#include <optional>
#include <string_view>

#include "gir/Xml.h"

namespace corvane {

// The root element of `text`, built exactly as the full reader builds it,
// when the text keeps to the plain subset of XML that GIR files use: UTF-8
// without a byte-order mark or carriage returns, an optional XML
// declaration of version 1.0 in UTF-8, comments, elements with attributes
// and namespace declarations of plain http URIs, and text with the
// predefined entities and character references. None for anything outside
// that subset and for anything not well-formed, which the full reader then
// reads, and reports where it is at fault. The tree is built in `arena`,
// and its texts are views of `text`, which must live as long as the arena.
std::optional<XmlElement> readPlainXml(std::string_view text, XmlArena& arena);
// The same of a text that need not last: the document keeps a copy.
std::optional<XmlDocument> readPlainXmlDocument(std::string_view text);

}  // namespace corvane
