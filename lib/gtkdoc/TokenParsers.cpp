/*
 * Turns markup at the input's position into tokens: each parser scans views of the text, checks
 * that the closing mark is there, and only then copies what it read into a token. A parser that
 * has already moved gives up through `backtrack`, which puts the position back and yields false.
 * The header and list parsers share a line-start step, whose record of failures lives in the
 * `Input` and so outlasts a call. Header titles are parsed as documents of their own, so one token
 * can hold further tokens.
 */
#include "gtkdoc/TokenParsers.h"

#include "gtkdoc/Lexical.h"
#include "gtkdoc/Lists.h"
#include "gtkdoc/ParseDriver.h"

namespace corvane {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// An empty run of line feeds adds no token, so no empty literal precedes a header.
void emitLineStart(std::string_view newlines, std::vector<Token>& out) {
  if (!newlines.empty()) out.emplace_back(Token::Literal{std::string(newlines)});
}

// The optional header of an old-style code block, right after "|[":
// "<!--", white space, language="NAME", white space, "-->".
Scanned<std::string_view> parseOldCodeHeader(Input& in) {
  // A failure anywhere in here can leave the position past the opening mark; the caller puts it
  // back.
  if (auto r = matchLiteral(in, kCommentOpen); !r) return r;
  skipWhiteSpace(in);
  if (auto r = matchLiteral(in, kLanguageAttribute); !r) return r;
  auto name = scanQuotedValue(in);
  if (!name) return name;
  if (auto r = matchLiteral(in, "\""); !r) return r;
  skipWhiteSpace(in);
  if (auto r = matchLiteral(in, kCommentEnd); !r) return r;
  return name;
}

}  // namespace

bool parseOldFunctionRef(Input& in, std::vector<Token>& out) {
  auto name = scanCIdent(in);
  if (!name) return false;
  // The identifier is consumed either way, so this fails only where no identifier starts: "foo()"
  // gives a reference, and "foo" a literal.
  if (matchLiteral(in, kCallSuffix)) {
    out.emplace_back(Token::SymbolRef{OldFunctionRef{std::string(*name)}});
  } else {
    out.emplace_back(Token::Literal{std::string(*name)});
  }
  return true;
}

bool parseParamRef(Input& in, std::vector<Token>& out) {
  const std::size_t start = in.pos;
  if (!takeByte(in, '@')) return false;
  auto name = scanCIdent(in);
  if (!name) return backtrack(in, start);
  out.emplace_back(Token::SymbolRef{ParamRef{std::string(*name)}});
  return true;
}

bool parseEscapedChar(Input& in, std::vector<Token>& out) {
  // A backslash that is the last byte has nothing to escape and is refused here.
  if (in.byteAt(in.pos) != '\\' || in.remaining() < 2) return false;
  const unsigned char c = in.byteAt(in.pos + 1);
  if (kEscapableChars.find(static_cast<char>(c)) == npos) return false;
  out.emplace_back(Token::Literal{std::string(in.slice(in.pos + 1, in.pos + 2))});
  in.pos += 2;
  return true;
}

bool parseOldCodeBlock(Input& in, std::vector<Token>& out) {
  const std::size_t start = in.pos;
  if (!matchLiteral(in, kOldCodeOpen)) return false;
  // The header is settled before the terminator is searched: once it has
  // been read, the block stands or falls with it.
  const std::size_t afterOpen = in.pos;
  std::optional<Language> language;
  if (auto name = parseOldCodeHeader(in)) {
    language = Language{std::string(*name)};
  } else {
    // A broken header may have been read in part. Going back to just after "|[" makes those bytes
    // part of the code.
    in.pos = afterOpen;
  }
  const std::size_t codeStart = in.pos;
  const std::size_t end = findOldCodeEnd(in, codeStart);
  if (end == npos) return backtrack(in, start);
  out.emplace_back(Token::CodeBlock{std::move(language), std::string(in.slice(codeStart, end))});
  in.pos = end + kOldCodeEnd.size();
  return true;
}

bool parseFencedCodeBlock(Input& in, std::vector<Token>& out) {
  const std::size_t start = in.pos;
  (void)scanIndentation(in);
  // The indentation has been consumed by now, so even a missing fence has to backtrack.
  if (!matchLiteral(in, kCodeFence)) return backtrack(in, start);
  const std::string_view fenceLine = *scanRestOfLine(in, 0);
  // The opening line must end in a line feed: "```c" at the end of the text opens no block.
  if (!takeByte(in, '\n')) return backtrack(in, start);
  const std::size_t codeStart = in.pos;
  const std::size_t end = findClosingFence(in, codeStart);
  if (end == npos) return backtrack(in, start);
  // The search has already found the closing fence at `end`, so the match only moves past it and
  // its result is not needed.
  in.pos = end;
  (void)matchClosingFence(in);
  out.emplace_back(Token::CodeBlock{fencedCodeLanguage(dropWhiteSpaceEnd(fenceLine)),
                                    std::string(in.slice(codeStart, end))});
  return true;
}

bool parseVerbatim(Input& in, std::vector<Token>& out) {
  const std::size_t start = in.pos;
  if (!takeByte(in, '`')) return false;
  auto body = scanVerbatimText(in, 1);
  if (!body || !takeByte(in, '`')) return backtrack(in, start);
  out.emplace_back(Token::Verbatim{std::string(*body)});
  return true;
}

namespace {

// The part that links and images share: text "](" address ")".
bool parseLinkRest(Input& in, std::size_t start, std::size_t leastTextLength, Link& link) {
  // `start` lies before the opening mark that the caller consumed, so a failure here gives that
  // mark back too.
  auto text = scanLinkText(in, leastTextLength);
  if (!text || !matchLiteral(in, kLinkSeparator)) return backtrack(in, start);
  auto address = scanLinkAddress(in, 1);
  if (!address || !takeByte(in, ')')) return backtrack(in, start);
  link = Link{std::string(*text), std::string(*address)};
  return true;
}

}  // namespace

bool parseExternalLink(Input& in, std::vector<Token>& out) {
  const std::size_t start = in.pos;
  if (!takeByte(in, '[')) return false;
  Link link;
  // `link` is filled only on success, so a failed attempt leaves nothing to append.
  if (!parseLinkRest(in, start, 1, link)) return false;
  out.emplace_back(Token::ExternalLink{std::move(link)});
  return true;
}

bool parseImage(Input& in, std::vector<Token>& out) {
  const std::size_t start = in.pos;
  if (!matchLiteral(in, kImageOpen)) return false;
  Link link;
  if (!parseLinkRest(in, start, 0, link)) return false;
  out.emplace_back(Token::Image{std::move(link)});
  return true;
}

namespace {

// Runs `construct` from the position (a line start), unless it failed
// after this same line start before; `construct` is handed the line feeds
// of the line start and starts right after them.
template <class Construct>
bool atLineStart(Input& in, Input::LineConstruct which, Construct&& construct) {
  const std::size_t start = in.pos;
  auto newlines = scanLineStart(in);
  if (!newlines) return false;
  // A reference into the `Input`, one place for each construct, so the assignment below is seen by
  // later calls.
  std::size_t& failedAt = in.failedAfterLineStart(which);
  const std::size_t afterLineStart = in.pos;
  // Starting at the first or the second of several line feeds can lead to the same position after
  // them. What follows is the same text, so a construct that failed there once is not run again.
  if (afterLineStart == failedAt) return backtrack(in, start);
  if (!construct(start, *newlines)) {
    failedAt = afterLineStart;
    return backtrack(in, start);
  }
  return true;
}

}  // namespace

bool parseSectionHeaderLine(Input& in, std::vector<Token>& out) {
  return atLineStart(in, Input::LineConstruct::SectionHeader,
                     [&](std::size_t, std::string_view newlines) {
                       // The header goes into a vector of its own because the line feeds must come
                       // before it in `out`, yet may be appended only once the header has
                       // succeeded. Success leaves exactly one token in it.
                       std::vector<Token> header;
                       if (!parseSectionHeader(in, header)) return false;
                       emitLineStart(newlines, out);
                       out.push_back(std::move(header.front()));
                       return true;
                     });
}

bool parseSectionHeader(Input& in, std::vector<Token>& out) {
  const std::size_t start = in.pos;
  auto hashes = scanHashes(in);
  if (!hashes || !scanSpace(in)) return backtrack(in, start);
  (void)scanSpaces(in);
  auto title = scanHeaderTitle(in);
  if (!title) return backtrack(in, start);
  // The line ends in the same "#"s and a line feed, or in a line feed alone. With "##" at the
  // start and "###" after the title, "##" matches but the third "#" is no line feed; the second
  // way fails at the first "#", and so does the header.
  auto end = alternative(
      in,
      [&](Input& i) {
        const std::size_t at = i.pos;
        if (auto r = matchLiteral(i, *hashes); !r) return Scanned<char32_t>(r.failure());
        auto newline = scanNewline(i);
        // Gives back the closing "#"s when no line feed follows them.
        if (!newline) i.pos = at;
        return newline;
      },
      scanNewline);
  if (!end) return backtrack(in, start);
  // The level is the number of "#"s, so "###" gives 3. The title is parsed one nesting level
  // deeper than this input.
  out.emplace_back(Token::SectionHeader{static_cast<std::int64_t>(hashes->size()),
                                        parseNestedGtkDoc(*title, in.depth() + 1)});
  return true;
}

bool parseUnnumberedList(Input& in, std::vector<Token>& out) {
  return atLineStart(in, Input::LineConstruct::UnnumberedList,
                     [&](std::size_t start, std::string_view) {
                       // Goes back before the line feeds, since the list parser reads the line
                       // start itself and returns its tokens in `lineStart`.
                       in.pos = start;
                       auto list = parseListItems(in, scanUnnumberedMarker, unnumberedMarkerWidth);
                       if (!list) return false;
                       for (Token& t : list->lineStart) out.push_back(std::move(t));
                       Token::UnnumberedList tokenList;
                       tokenList.items.reserve(list->items.size());
                       // Only the item's content is kept; the first half of the pair is dropped,
                       // while a numbered list keeps both halves.
                       for (auto& item : list->items)
                         tokenList.items.push_back(std::move(item.second));
                       out.emplace_back(std::move(tokenList));
                       return true;
                     });
}

bool parseNumberedList(Input& in, std::vector<Token>& out) {
  return atLineStart(in, Input::LineConstruct::NumberedList,
                     [&](std::size_t start, std::string_view) {
                       in.pos = start;
                       auto list = parseListItems(in, scanNumberedMarker, numberedMarkerWidth);
                       if (!list) return false;
                       // The line-start tokens go out ahead of the list, which keeps the text
                       // order.
                       for (Token& t : list->lineStart) out.push_back(std::move(t));
                       out.emplace_back(Token::NumberedList{std::move(list->items)});
                       return true;
                     });
}

bool parseComment(Input& in, std::vector<Token>& out) {
  const std::size_t start = in.pos;
  if (!matchLiteral(in, kCommentOpen)) return false;
  const std::size_t bodyStart = in.pos;
  // The search begins after the opening mark, so the dashes of "<!-->" cannot also close it, while
  // "<!---->" is an empty comment.
  const std::size_t end = findCommentEnd(in, bodyStart);
  if (end == npos) return backtrack(in, start);
  out.emplace_back(Token::Comment{std::string(in.slice(bodyStart, end))});
  in.pos = end + kCommentEnd.size();
  return true;
}

bool parsePlainText(Input& in, std::vector<Token>& out) {
  const std::size_t start = in.pos;
  // The first code point is taken whatever it is, so a "[" that opened nothing becomes text and
  // the position always advances.
  if (!scanAnyChar(in)) return false;
  (void)scanPlainText(in);
  out.emplace_back(Token::Literal{std::string(in.slice(start, in.pos))});
  return true;
}

}  // namespace corvane
