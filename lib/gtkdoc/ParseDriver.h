// The entry point of the documentation-markup parser.
//
// `parseGtkDoc` puts the start-of-text sentinel U+0098 in front of the text
// (so that the start of the text counts as a line start), runs the token
// loop over the whole of it, merging adjacent text as it is read, and takes
// the sentinel out of the first token again. List items and section titles are parsed again
// as documents of their own, one level deeper; beyond `kMaxDocumentNesting`
// levels a document is kept as plain text, so that nesting in the input
// cannot exhaust the stack.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gtkdoc/GtkDoc.h"
#include "gtkdoc/Scanner.h"

namespace corvane {

inline constexpr int kMaxDocumentNesting = 64;

// The parsed document of `text`. A failed parse ends the run through
// `terror`; the token loop reads every text to its end, so only text that is
// not valid UTF-8 gets there.
GtkDoc parseGtkDoc(std::string_view text);
// The same, for `text` without its leading white space.
GtkDoc parseStrippedGtkDoc(std::string_view text);

// The two at a nesting depth (0: a documentation text of its own).
GtkDoc parseNestedGtkDoc(std::string_view text, int depth);
GtkDoc parseNestedStrippedGtkDoc(std::string_view text, int depth);

// The documents of the empty text, built once.
const GtkDoc& parsedEmptyDoc();
const GtkDoc& strippedEmptyDoc();

// Takes the sentinel out of the first token the token loop yielded.
void removeStartSentinel(std::vector<Token>& tokens);

// The document parser over a prefixed text: the token loop without the
// sentinel and with adjacent literals joined, then the end of the input.
Scanned<std::vector<Token>> parseDocumentTokens(Input& in);

// "x > y: m" for the labels x, y and the message m; the message alone
// without labels.
std::string parseFailureText(const ParseFailure& failure);
// The fatal message of a failed parse of `prefixedText`.
std::string parseFailureMessage(const ParseFailure& failure, std::string_view prefixedText);

}  // namespace corvane
