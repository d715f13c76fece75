// Line starts and lists of the documentation markup.
//
// Section headers and lists begin at a line start: the start-of-text
// sentinel or a line feed, with every line feed after it. A list is a run of
// items marked "- " or with decimal digits and ". "; it is read first in
// `Lenient` mode and, when the common-indent check rejects that reading, in
// `Strict` mode. The mode is settled on the raw lines of the items before
// any item's text is parsed, and each item's text is then parsed once, as a
// document of its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gtkdoc/GtkDoc.h"
#include "gtkdoc/Scanner.h"

namespace corvane {

// ---------------------------------------------------------------------------
// Line starts.

// A line feed or the sentinel, then every line feed after it; yields the
// line feeds consumed (the sentinel never), possibly none.
Scanned<std::string_view> scanLineStart(Input& in);
// The same as tokens: nothing, or one `Literal` of the line feeds.
Scanned<std::vector<Token>> parseLineStart(Input& in);

// ---------------------------------------------------------------------------
// Item markers.

using ItemMarker = Scanned<std::string_view> (*)(Input&);
using MarkerWidth = std::int64_t (*)(std::string_view label);

// "- "; the label is the marker itself.
Scanned<std::string_view> scanUnnumberedMarker(Input& in);
// ASCII digits and ". "; the label is the digits as written.
Scanned<std::string_view> scanNumberedMarker(Input& in);
std::int64_t unnumberedMarkerWidth(std::string_view label);
std::int64_t numberedMarkerWidth(std::string_view label);

// The line break before every item after the first: one blank line is
// absorbed with it.
Scanned<Unit> skipItemSeparator(Input& in);

// The common-indent check: in `Lenient` mode an item whose continuation
// lines all begin with its marker's width in spaces is refused.
Scanned<Unit> checkExtraIndent(Input& in, IndentParsingMode mode, std::string_view label,
                               const std::vector<std::string>& continuationLines,
                               MarkerWidth width);
Scanned<Unit> failExtraIndent(Input& in);

inline constexpr std::string_view kExtraIndentFailure =
    "Failed reading: All lines have extra indent";
inline constexpr std::string_view kLabelLineFailure = "Failed reading: Line starting with a label";

// ---------------------------------------------------------------------------
// Lists.

// One item as read, before its text is parsed.
struct RawListItem {
  std::string_view indentation;  // between the line start and the marker
  std::string_view label;
  std::string_view firstLine;  // after the marker
  // After the expected indentation, without line feeds; in `Strict` mode a
  // line read after an empty line begins with one line feed.
  std::vector<std::string> continuationLines;
};

struct ListItems {
  std::vector<Token> lineStart;            // the line feeds of the line start
  std::vector<Token::NumberedItem> items;  // (label, document)
};

// A whole list at a line start, `Lenient` first, then `Strict`.
Scanned<ListItems> parseListItems(Input& in, ItemMarker marker, MarkerWidth width);

// One reading of the list in `mode`, without parsing the items' texts.
struct RawList {
  std::string_view lineStart;
  std::vector<RawListItem> items;
};
Scanned<RawList> parseListInMode(Input& in, IndentParsingMode mode, ItemMarker marker,
                                 MarkerWidth width);

// The document of one item: its lines joined, white space trimmed, parsed
// as a document nested one level below `depth`.
GtkDoc listItemDocument(const RawListItem& item, int depth);

}  // namespace corvane
