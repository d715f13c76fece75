/*
 * Reads lists in two stages: first the raw lines of the items, then each item's text as a document
 * of its own. parseListItems drives this: parseListInMode collects the items in one indentation
 * mode, checkExtraIndent may refuse that reading, and the other mode then starts again from the
 * same position. listItemDocument joins an item's lines and hands them to the document parser one
 * level deeper, so an item can hold lists itself. The marker kind comes in as two functions, a
 * scanner and a width, and the rest of the code is shared by both kinds.
 */
#include "gtkdoc/Lists.h"

#include "gtkdoc/Lexical.h"
#include "gtkdoc/ParseDriver.h"

namespace corvane {

// ---------------------------------------------------------------------------
// Line starts.

Scanned<std::string_view> scanLineStart(Input& in) {
  // The slice begins at a line feed but after a sentinel: the sentinel and "\n\n- a" yield two
  // line feeds, the sentinel and "- a" an empty slice. When neither is there, the failure reported
  // is the sentinel's.
  const std::size_t start = in.pos;
  std::size_t newlinesFrom = start;
  if (!scanCharEq(in, '\n')) {
    if (auto sentinel = scanCharEq(in, textStartSentinel); !sentinel) return sentinel.failure();
    newlinesFrom = in.pos;
  }
  (void)scanNewlines(in);
  return in.slice(newlinesFrom, in.pos);
}

Scanned<std::vector<Token>> parseLineStart(Input& in) {
  auto newlines = scanLineStart(in);
  if (!newlines) return newlines.failure();
  std::vector<Token> tokens;
  if (!newlines->empty()) tokens.emplace_back(Token::Literal{std::string(*newlines)});
  return tokens;
}

// ---------------------------------------------------------------------------
// Item markers.

Scanned<std::string_view> scanUnnumberedMarker(Input& in) {
  return matchLiteral(in, "- ");
}

Scanned<std::string_view> scanNumberedMarker(Input& in) {
  if (in.atEnd()) return endOfInput();
  const std::size_t start = in.pos;
  // Digits count only with ". " after them: "12. x" yields "12" and leaves the position at "x",
  // while "12.x" puts it back before the "1".
  const std::size_t digitsEnd = byteRunEnd(in, in.runMemo(Input::Run::Digits), start,
                                           [](unsigned char b) { return b >= '0' && b <= '9'; });
  if (digitsEnd == start) return failWith(kTakeWhile1Failure);
  in.pos = digitsEnd;
  if (auto dot = matchLiteral(in, ". "); !dot) {
    in.pos = start;
    return dot.failure();
  }
  return in.slice(start, digitsEnd);
}

std::int64_t unnumberedMarkerWidth(std::string_view label) {
  return static_cast<std::int64_t>(codePointCount(label));
}

// The label lacks the ". " that the scanner consumed, hence the 2: label "12" gives 4. The "- "
// label already contains its space.
std::int64_t numberedMarkerWidth(std::string_view label) {
  return static_cast<std::int64_t>(codePointCount(label)) + 2;
}

Scanned<Unit> skipItemSeparator(Input& in) {
  // The blank line has to be tried first: a single line feed also matches at "\n\n", and the
  // second one would then stand where the indentation and marker are expected.
  auto r = alternative(
      in, [](Input& i) { return matchLiteral(i, kBlankLine); },
      [](Input& i) { return matchLiteral(i, kLineBreak); });
  if (!r) return r.failure();
  return Unit{};
}

namespace {

// The marker's width in spaces (nothing for a width of 0 or less).
std::string markerIndent(std::string_view label, MarkerWidth width) {
  const std::int64_t n = width(label);
  return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string();
}

}  // namespace

Scanned<Unit> checkExtraIndent(Input& in, IndentParsingMode mode, std::string_view label,
                               const std::vector<std::string>& continuationLines,
                               MarkerWidth width) {
  // One continuation line without the extra spaces is enough to accept an item. In "- a\n  b" the
  // only line begins with the marker's two spaces, so the Lenient reading is refused; a further
  // line "c" would make it stand.
  if (continuationLines.empty() || mode == IndentParsingMode::Strict) return parseNothing(in);
  const std::string indent = markerIndent(label, width);
  for (const std::string& line : continuationLines) {
    const bool extra =
        static_cast<bool>(runWholeInput([&](Input& i) { return matchLiteral(i, indent); }, line));
    if (!extra) return parseNothing(in);
  }
  return failExtraIndent(in);
}

Scanned<Unit> failExtraIndent(Input&) {
  return failWith(kExtraIndentFailure);
}

// ---------------------------------------------------------------------------
// List items.

namespace {

// The indentation every continuation line of an item must begin with.
std::string expectedIndentation(IndentParsingMode mode, std::string_view indentation,
                                std::string_view label, MarkerWidth width) {
  // For an item "12. x" indented by two spaces, Strict expects 2 + 4 = 6 spaces and Lenient only
  // the 2 before the marker.
  std::string expected(indentation);
  if (mode == IndentParsingMode::Strict) expected += markerIndent(label, width);
  return expected;
}

bool startsWithLabel(std::string_view text, ItemMarker marker) {
  return static_cast<bool>(runWholeInput(marker, text));
}

// One continuation line: a line feed, the expected indentation and a
// non-empty rest that does not begin with the list's own marker.
Scanned<std::string> parseContinuationLine(Input& in, std::string_view separator,
                                           std::string_view expected, ItemMarker marker) {
  if (auto r = scanNewline(in); !r) return r.failure();
  if (auto r = matchLiteral(in, expected); !r) return r.failure();
  auto text = scanRestOfLine(in, 1);
  if (!text) return text.failure();
  // Such a line belongs to the next item; without this check "- a\n- b" would be one item in
  // Lenient mode, with "- b" as its continuation.
  if (startsWithLabel(*text, marker)) return failWith(kLabelLineFailure);
  std::string line;
  line.reserve(separator.size() + text->size());
  line += separator;
  line += *text;
  return line;
}

std::vector<std::string> parseContinuationLines(Input& in, IndentParsingMode mode,
                                                std::string_view expected, ItemMarker marker) {
  return repeatMany(in, [&](Input& i) {
    std::string_view separator = emptyText;
    // Strict mode lets one empty line stand inside an item: "- a\n  b\n\n  c" gives the lines "b"
    // and "\nc". The first line feed is skipped here and the second opens the continuation line.
    // After two empty lines the expected indentation meets a line feed, and the item ends.
    if (mode == IndentParsingMode::Strict && i.byteAt(i.pos) == '\n' &&
        (i.pos + 1 == i.text().size() || i.byteAt(i.pos + 1) == '\n')) {
      i.pos += 1;
      separator = kLineBreak;
    }
    return parseContinuationLine(i, separator, expected, marker);
  });
}

// One item; `first` tells whether it is the list's first item, whose
// indentation every further item repeats.
Scanned<RawListItem> parseListItem(Input& in, IndentParsingMode mode, const RawListItem* first,
                                   ItemMarker marker, MarkerWidth width) {
  const std::size_t start = in.pos;
  RawListItem item;
  if (first == nullptr) {
    item.indentation = scanIndentation(in);
  } else {
    if (auto r = skipItemSeparator(in); !r) return r.failure();
    // The indentation must be the first item's exactly: after "- a", a line "  - b" has a space
    // where the marker should be and is refused as an item.
    auto indentation = matchLiteral(in, first->indentation);
    if (!indentation) {
      in.pos = start;
      return indentation.failure();
    }
    item.indentation = *indentation;
  }
  auto label = marker(in);
  if (!label) {
    in.pos = start;
    return label.failure();
  }
  item.label = *label;
  // With a least length of 0 an empty rest is accepted too, so the result is used without a check.
  item.firstLine = *scanRestOfLine(in, 0);
  const std::string expected = expectedIndentation(mode, item.indentation, item.label, width);
  item.continuationLines = parseContinuationLines(in, mode, expected, marker);
  return item;
}

}  // namespace

Scanned<RawList> parseListInMode(Input& in, IndentParsingMode mode, ItemMarker marker,
                                 MarkerWidth width) {
  const std::size_t start = in.pos;
  // Failures go back to before the line start, so that the Strict attempt reads the same text as
  // the Lenient one.
  const auto fail = [&](const ParseFailure& f) {
    in.pos = start;
    return Scanned<RawList>(f);
  };
  RawList list;
  auto lineStart = scanLineStart(in);
  if (!lineStart) return fail(lineStart.failure());
  list.lineStart = *lineStart;
  auto first = parseListItem(in, mode, nullptr, marker, width);
  if (!first) return fail(first.failure());
  list.items.push_back(std::move(*first));
  for (;;) {
    const std::size_t itemStart = in.pos;
    // The first item is looked up anew on each turn, because push_back may move the items.
    auto item = parseListItem(in, mode, &list.items.front(), marker, width);
    if (!item) {
      in.pos = itemStart;
      break;
    }
    list.items.push_back(std::move(*item));
  }
  for (const RawListItem& item : list.items) {
    // One refused item rejects the whole reading, so a list never mixes the two modes.
    if (auto r = checkExtraIndent(in, mode, item.label, item.continuationLines, width); !r) {
      return fail(r.failure());
    }
  }
  return list;
}

Scanned<ListItems> parseListItems(Input& in, ItemMarker marker, MarkerWidth width) {
  // The mode is settled on the raw lines; no item's text is parsed before,
  // so the strict reading never repeats nested work.
  auto list = parseListInMode(in, IndentParsingMode::Lenient, marker, width);
  // Strict readings pass checkExtraIndent at once, so this one can fail only on the line start or
  // the first item.
  if (!list) list = parseListInMode(in, IndentParsingMode::Strict, marker, width);
  if (!list) return list.failure();
  ListItems result;
  if (!list->lineStart.empty()) {
    result.lineStart.emplace_back(Token::Literal{std::string(list->lineStart)});
  }
  result.items.reserve(list->items.size());
  for (const RawListItem& item : list->items) {
    result.items.push_back(
        Token::NumberedItem{std::string(item.label), listItemDocument(item, in.depth())});
  }
  return result;
}

GtkDoc listItemDocument(const RawListItem& item, int depth) {
  std::string text;
  std::size_t size = item.firstLine.size() + 1;
  for (const std::string& line : item.continuationLines) size += line.size() + 1;
  text.reserve(size);
  // First line "a" with the lines "b" and "\nc" becomes "a\nb\n\nc\n": the line feed kept in front
  // of "c" restores the empty line.
  text += item.firstLine;
  text += '\n';
  for (const std::string& line : item.continuationLines) {
    text += line;
    text += '\n';
  }
  const std::string_view trimmed = dropWhiteSpaceEnd(text);
  if (trimmed.empty()) return strippedEmptyDoc();
  return parseNestedStrippedGtkDoc(trimmed, depth + 1);
}

}  // namespace corvane
