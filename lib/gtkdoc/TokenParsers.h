// The token alternatives of the documentation markup that are not symbol
// references (and the C-identifier alternative, which the token loop tries
// first at every position).
//
// An alternative starts at the input's position. On success it appends its
// tokens to `out` and leaves the position after what it read; on failure it
// appends nothing, leaves the position where it started and reports
// nothing: the token loop tries the next alternative there.
#pragma once

#include <vector>

#include "gtkdoc/GtkDoc.h"
#include "gtkdoc/Scanner.h"

namespace corvane {

using TokenAlternative = bool (*)(Input& in, std::vector<Token>& out);

// A C identifier: `SymbolRef (OldFunctionRef name)` when "()" follows it
// directly, `Literal name` otherwise.
bool parseOldFunctionRef(Input& in, std::vector<Token>& out);
// "@" and a C identifier: `SymbolRef (ParamRef name)`.
bool parseParamRef(Input& in, std::vector<Token>& out);
// A backslash before one of # @ % \ `: `Literal` of that character.
bool parseEscapedChar(Input& in, std::vector<Token>& out);
// "|[", an optional language header, the code, "]|".
bool parseOldCodeBlock(Input& in, std::vector<Token>& out);
// Spaces and tabs, "```", the language line, the code, a closing fence.
bool parseFencedCodeBlock(Input& in, std::vector<Token>& out);
// Inline code between two backticks.
bool parseVerbatim(Input& in, std::vector<Token>& out);
// "[" text "](" address ")".
bool parseExternalLink(Input& in, std::vector<Token>& out);
// "![" text "](" address ")"; the text may be empty.
bool parseImage(Input& in, std::vector<Token>& out);
// A line start, then a section header.
bool parseSectionHeaderLine(Input& in, std::vector<Token>& out);
// One header line right after a line start: "#"s, white space, the title
// (parsed as a document of its own), optionally the same "#"s, a line feed.
bool parseSectionHeader(Input& in, std::vector<Token>& out);
// A line start, then items marked "- ".
bool parseUnnumberedList(Input& in, std::vector<Token>& out);
// A line start, then items marked with digits and ". ".
bool parseNumberedList(Input& in, std::vector<Token>& out);
// "<!--" up to the first "-->".
bool parseComment(Input& in, std::vector<Token>& out);
// Any one code point and the plain-text run after it; fails only at the end.
bool parsePlainText(Input& in, std::vector<Token>& out);

}  // namespace corvane
