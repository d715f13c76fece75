#include "gtkdoc/TokenChain.h"

#include <cstdint>

#include "gtkdoc/Lexical.h"
#include "gtkdoc/References.h"

namespace corvane {

namespace {

constexpr std::string_view kIdentifierLeads =
    "_ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// A line feed, or the sentinel U+0098, whose UTF-8 lead byte is 0xC2.
constexpr std::string_view kLineStartLeads = "\n\xC2";

// In the order of `TokenSlot`.
constexpr std::array<TokenChainEntry, kTokenSlotCount> kChain = {{
    {parseOldFunctionRef, kIdentifierLeads},    // OldFunctionRef
    {parseFunctionRef, "["},                    // FunctionRef
    {parseMethodRef, "["},                      // MethodRef
    {parseConstructorRef, "["},                 // ConstructorRef
    {parseOldSignalRef, "#"},                   // OldSignalRef
    {parseSignalRef, "["},                      // SignalRef
    {parseIdRef, "["},                          // IdRef
    {parseLocalSignalRef, ":"},                 // LocalSignalRef
    {parseOldPropertyRef, "#"},                 // OldPropertyRef
    {parsePropertyRef, "["},                    // PropertyRef
    {parseVMethodRef, "#"},                     // VMethodRef
    {parseVFuncRef, "["},                       // VFuncRef
    {parseStructFieldRef, "#"},                 // StructFieldRef
    {parseTypeRef, "["},                        // TypeRef
    {parseCTypeRef, "#"},                       // CTypeRef
    {parseConstantRef, "%"},                    // ConstantRef
    {parseEnumMemberRef, "["},                  // EnumMemberRef
    {parseParamRef, "@"},                       // ParamRef
    {parseEscapedChar, "\\"},                   // EscapedChar
    {parseOldCodeBlock, "|"},                   // OldCodeBlock
    {parseFencedCodeBlock, " \t`"},             // FencedCodeBlock
    {parseVerbatim, "`"},                       // Verbatim
    {parseExternalLink, "["},                   // ExternalLink
    {parseImage, "!"},                          // Image
    {parseSectionHeaderLine, kLineStartLeads},  // SectionHeaderLine
    {parseUnnumberedList, kLineStartLeads},     // UnnumberedList
    {parseNumberedList, kLineStartLeads},       // NumberedList
    {parseComment, "<"},                        // Comment
    {parsePlainText, ""},                       // PlainText
}};

// For every lead byte, the alternatives that may start there, in
// chain order.
struct Dispatch {
  std::array<std::array<std::uint8_t, kTokenSlotCount>, 256> slots{};
  std::array<std::uint8_t, 256> counts{};

  Dispatch() {
    for (std::size_t b = 0; b < 256; ++b) {
      for (std::size_t s = 0; s < kTokenSlotCount; ++s) {
        const TokenChainEntry& e = kChain[s];
        if (!e.leadBytes.empty() &&
            e.leadBytes.find(static_cast<char>(b)) == std::string_view::npos) {
          continue;
        }
        slots[b][counts[b]++] = static_cast<std::uint8_t>(s);
      }
    }
  }
};

const Dispatch& dispatch() {
  static const Dispatch d;
  return d;
}

// Whether a section header or a list may begin at the line start whose
// line feed or sentinel ends just before `after`: a header needs "#" right
// after the line feeds, a list item its marker ("-" or a digit) after their
// indentation. The runs go through the memos of the line-start scanners,
// since every line feed of a run of blank lines asks about the same run.
bool lineStartMayOpen(Input& in, std::size_t after) {
  const std::size_t newlinesEnd = byteRunEnd(in, in.runMemo(Input::Run::Newlines), after,
                                             [](unsigned char b) { return b == '\n'; });
  const unsigned char next = in.byteAt(newlinesEnd);
  if (next == '#') return true;
  const std::size_t marker = next == ' ' || next == '\t'
                                 ? byteRunEnd(in, in.runMemo(Input::Run::Indentation), newlinesEnd,
                                              [](unsigned char b) { return b == ' ' || b == '\t'; })
                                 : newlinesEnd;
  const unsigned char lead = in.byteAt(marker);
  return lead == '-' || (lead >= '0' && lead <= '9');
}

// What a lead byte tells the literal fast path of the loop.
enum class LiteralLead : std::uint8_t {
  Markup,    // some alternative other than plain text may start here
  Plain,     // only plain text starts here
  Ident,     // a C identifier: a literal unless "()" follows it
  Blank,     // a space or tab: a literal unless a fence follows the run
  LineFeed,  // a literal unless a header or list marker follows
  C2,        // the sentinel's lead byte, or that of another character
};

std::array<LiteralLead, 256> literalLeads() {
  std::array<LiteralLead, 256> leads{};
  const Dispatch& d = dispatch();
  for (std::size_t b = 0; b < 256; ++b) {
    if (d.counts[b] == 1) leads[b] = LiteralLead::Plain;
  }
  for (unsigned char b : kIdentifierLeads) leads[b] = LiteralLead::Ident;
  leads[' '] = leads['\t'] = LiteralLead::Blank;
  leads['\n'] = LiteralLead::LineFeed;
  leads[0xC2] = LiteralLead::C2;
  return leads;
}

// The stop bytes of `scanPlainText`: ASCII markup, letters and digits.
std::array<bool, 256> plainTextStops() {
  std::array<bool, 256> stops{};
  for (unsigned char b : std::string_view("\n!#%-:@[\\_`|")) stops[b] = true;
  for (unsigned char b : kIdentifierLeads) stops[b] = true;
  return stops;
}

// Where the text that the loop would read from `from` as literals only
// ends: the position of the first step that could yield anything else.
// Words, spaces and punctuation are by far the commonest text, and each of
// them would otherwise cost a trip through the alternatives, a token and a
// join. The cases decide exactly as the chain does at those bytes.
std::size_t literalRunEnd(Input& in, std::size_t from) {
  static const std::array<LiteralLead, 256> leads = literalLeads();
  static const std::array<bool, 256> stops = plainTextStops();
  const std::string_view text = in.text();
  const std::size_t size = text.size();
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
  // Plain text: the code point at `at`, then the run of non-stop bytes.
  const auto plainFrom = [&](std::size_t at) {
    std::size_t len;
    (void)in.decodeAt(at, len);
    at += len;
    while (at < size && !stops[byte(at)]) ++at;
    return at;
  };
  std::size_t at = from;
  while (at < size) {
    const unsigned char b = byte(at);
    switch (leads[b]) {
      case LiteralLead::Markup:
        ScanWork::add(at - from + 1);
        return at;
      case LiteralLead::Plain:
        at = plainFrom(at);
        break;
      case LiteralLead::Ident: {
        std::size_t end = at + 1;
        while (end < size && isCIdentByte(byte(end))) ++end;
        if (text.substr(end).starts_with(kCallSuffix)) {
          ScanWork::add(at - from + 1);
          return at;
        }
        at = end;
        break;
      }
      case LiteralLead::Blank: {
        std::size_t end = at + 1;
        while (end < size && (byte(end) == ' ' || byte(end) == '\t')) ++end;
        if (text.substr(end).starts_with(kCodeFence)) {
          ScanWork::add(at - from + 1);
          return at;
        }
        at = plainFrom(at);
        break;
      }
      case LiteralLead::LineFeed: {
        if (lineStartMayOpen(in, at + 1)) {
          ScanWork::add(at - from + 1);
          return at;
        }
        at = plainFrom(at);
        break;
      }
      case LiteralLead::C2:
        if (at + 1 < size && byte(at + 1) == 0x98) {
          ScanWork::add(at - from + 1);
          return at;
        }
        at = plainFrom(at);
        break;
    }
  }
  ScanWork::add(at - from + 1);
  return at;
}

// Adds `text` to the literal that ends `out`, or as a new literal.
void appendLiteralText(std::vector<Token>& out, std::string_view text) {
  if (!out.empty()) {
    if (auto* last = out.back().as<Token::Literal>()) {
      last->text += text;
      return;
    }
  }
  out.emplace_back(Token::Literal{std::string(text)});
}

// The first alternative at a "#" that can match. Every one of them reads a
// C identifier after the "#", and all but the plain C type need ":" or "."
// right after it; most references are plain types, which would otherwise
// first fail four times.
TokenSlot firstHashSlot(const Input& in) {
  std::size_t end = in.pos + 1;
  while (isCIdentByte(in.byteAt(end))) ++end;
  if (end == in.pos + 1) return TokenSlot::PlainText;
  const unsigned char next = in.byteAt(end);
  if (next != ':' && next != '.') return TokenSlot::CTypeRef;
  return TokenSlot::OldFunctionRef;
}

}  // namespace

const TokenChainEntry& tokenChainEntry(TokenSlot slot) {
  return kChain[static_cast<std::size_t>(slot)];
}

bool parseTokenStep(Input& in, std::vector<Token>& out) {
  if (in.atEnd()) return false;
  const Dispatch& d = dispatch();
  const unsigned char lead = in.byteAt(in.pos);
  const std::size_t first = lead == '#' ? static_cast<std::size_t>(firstHashSlot(in)) : 0;
  for (std::size_t i = 0; i < d.counts[lead]; ++i) {
    if (d.slots[lead][i] < first) continue;
    ScanWork::add(1);
    if (kChain[d.slots[lead][i]].parse(in, out)) return true;
  }
  // Plain text takes any code point, so this is not reached.
  return false;
}

bool parseTokenStepAtLineStart(Input& in, std::vector<Token>& out) {
  if (in.atEnd()) return false;
  const std::size_t at = in.pos;
  const std::string_view text = in.text();
  std::size_t after = std::string_view::npos;
  if (text[at] == '\n') {
    after = at + 1;
  } else if (text.substr(at).starts_with(kSentinelText)) {
    after = at + kSentinelText.size();
  }
  if (after != std::string_view::npos && !lineStartMayOpen(in, after)) {
    return parsePlainText(in, out);
  }
  return parseTokenStep(in, out);
}

void parseTokens(Input& in, std::vector<Token>& out) {
  for (;;) {
    if (const std::size_t end = literalRunEnd(in, in.pos); end > in.pos) {
      appendLiteralText(out, in.slice(in.pos, end));
      in.pos = end;
    }
    const std::size_t before = out.size();
    if (!parseTokenStep(in, out)) break;
    mergeLiteralsFrom(out, before);
  }
}

void mergeLiteralsFrom(std::vector<Token>& tokens, std::size_t from) {
  std::size_t kept = from;  // tokens[0, kept) are final
  for (std::size_t i = from; i < tokens.size(); ++i) {
    Token::Literal* previous = kept > 0 ? tokens[kept - 1].as<Token::Literal>() : nullptr;
    const Token::Literal* literal = tokens[i].as<Token::Literal>();
    if (previous && literal) {
      previous->text += literal->text;
      continue;
    }
    if (kept != i) tokens[kept] = std::move(tokens[i]);
    ++kept;
  }
  tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(kept), tokens.end());
}

}  // namespace corvane
