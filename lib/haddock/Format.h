// Parsed documentation rendered as Haddock markup: the rendering of every
// token kind, the escaping of plain text, list items and code lines.
//
// Rendering is a pure function of the parsed document and three context
// values that every nested rendering (list items, section titles) receives
// unchanged: the link map, the documentation base that relative link and
// image addresses are resolved against, and the namespace being generated,
// which completes reference names given without one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gtkdoc/GtkDoc.h"
#include "naming/CtoHaskellMap.h"

namespace corvane {

// The three values every rendering of one documentation text shares.
struct DocContext {
  const C2HMap& c2hMap;
  std::string_view docsBase;
  std::string_view modName;
};

// The renderings append to `out`: a documentation text is rendered token
// by token into one string.

// Appends `text` with a backslash before each of \ / ' ` " @ <, the
// characters Haddock would read as markup; everything else is copied.
void escapeHaddock(std::string& out, std::string_view text);

// The Haddock markup of a parsed document: its tokens' renderings joined.
std::string formatHaddock(const DocContext& ctx, const GtkDoc& doc);

// Appends the rendering of one token.
void formatToken(std::string& out, const DocContext& ctx, const Token& token);

// Appends the rendered item with every line's leading white space replaced
// by `indentation` (but the lines of a code block of markup, which stay as
// they are) and each line ended by a line feed; white space at the start of
// the whole body is dropped, so the first line follows the item's marker
// directly.
void formatItemBody(std::string& out, const DocContext& ctx, std::string_view indentation,
                    const GtkDoc& item);

// Appends one ">"-prefixed line per line of `code`.
void formatCodeLines(std::string& out, std::string_view code);

// Appends `code` as a code block of markup ("@" lines around it), whose
// lines Haddock shows as `code` and the C preprocessor leaves alone: for
// code whose lines written as they are it would change.
void formatCodeMarkup(std::string& out, std::string_view code);

// The lines of `text`: cut at every line feed, a final line feed starting no
// further line; the empty text has no lines. Carriage returns stay.
std::vector<std::string_view> docLines(std::string_view text);

}  // namespace corvane
