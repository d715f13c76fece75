// The token loop of the documentation markup and its fixed chain of
// alternatives.
//
// At every position the loop tries the alternatives in the order of
// `TokenSlot`; the first that succeeds appends its tokens and the loop goes
// on after what it read. The last, plain text, takes any code point, so the
// loop ends only at the end of the text. The loop is iterative: a text of
// any length costs no stack.
//
// Each slot's entry names its parser and the characters the alternative may
// start with, so that the loop tries at a position only the alternatives
// that can apply (a pure shortcut: an alternative never succeeds at a code
// point outside its list).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "gtkdoc/TokenParsers.h"

namespace corvane {

enum class TokenSlot {
  OldFunctionRef,     // a C identifier, with or without "()"
  FunctionRef,        // "[func@" ns "." name "]"
  MethodRef,          // "[method@" or "[func@", ns "." type "." name "]"
  ConstructorRef,     // "[ctor@" ns "." type "." name "]"
  OldSignalRef,       // "#" type "::" signal
  SignalRef,          // "[signal@" ns "." type "::" signal "]"
  IdRef,              // "[id@" identifier "]"
  LocalSignalRef,     // "::" signal
  OldPropertyRef,     // "#" type ":" property
  PropertyRef,        // "[property@" ns "." type ":" property "]"
  VMethodRef,         // "#" type "." name "()"
  VFuncRef,           // "[vfunc@" ns "." type "." name "]"
  StructFieldRef,     // "#" type "." field
  TypeRef,            // "[class@", "[iface@", "[enum@", "[struct@", ns "." type "]"
  CTypeRef,           // "#" identifier
  ConstantRef,        // "%" identifier
  EnumMemberRef,      // "[enum@" ns "." type "." member "]"
  ParamRef,           // "@" identifier
  EscapedChar,        // a backslash and one of # @ % \ `
  OldCodeBlock,       // "|[" ... "]|"
  FencedCodeBlock,    // "```" ... "```"
  Verbatim,           // "`" ... "`"
  ExternalLink,       // "[" text "](" address ")"
  Image,              // "![" text "](" address ")"
  SectionHeaderLine,  // a line start and a section header
  UnnumberedList,     // a line start and "- " items
  NumberedList,       // a line start and "1. " items
  Comment,            // "<!--" ... "-->"
  PlainText,          // anything
  Count
};

inline constexpr std::size_t kTokenSlotCount = static_cast<std::size_t>(TokenSlot::Count);

struct TokenChainEntry {
  TokenAlternative parse;
  std::string_view leadBytes;  // the first bytes it may start with; empty: any
};

// The entry of a slot.
const TokenChainEntry& tokenChainEntry(TokenSlot slot);

// One step of the loop: the first alternative that applies at the position
// appends its tokens and moves past what it read. False only at the end of
// the text.
bool parseTokenStep(Input& in, std::vector<Token>& out);

// The same step, which at a line feed or the sentinel first looks whether
// a header or list could begin there at all, and reads plain text at once
// when none can: the first step of every document, at its sentinel.
bool parseTokenStepAtLineStart(Input& in, std::vector<Token>& out);

// Runs the token loop from the input's position to the end of the text,
// appending the tokens in text order. The literals of each step are joined
// at once to a literal that ends `out`, so that what the loop holds grows
// with its output, not with the number of steps (a text of ten megabytes
// of "[" is one literal, not ten million tokens). Never fails.
void parseTokens(Input& in, std::vector<Token>& out);

// Joins every literal from index `from` on to a literal just before it,
// in place.
void mergeLiteralsFrom(std::vector<Token>& tokens, std::size_t from);

}  // namespace corvane
