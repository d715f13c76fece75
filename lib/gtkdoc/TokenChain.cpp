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

// Everything the fast path asks about a byte, in one table: its lead, and
// whether it stops a run of plain text (`scanPlainText`), continues a C
// identifier or continues a run of blanks.
struct LiteralByte {
  LiteralLead lead = LiteralLead::Markup;
  bool stopsPlain = false;
  bool ident = false;
  bool blank = false;
};

std::array<LiteralByte, 256> literalBytes() {
  std::array<LiteralByte, 256> bytes{};
  const Dispatch& d = dispatch();
  for (std::size_t b = 0; b < 256; ++b) {
    if (d.counts[b] == 1) bytes[b].lead = LiteralLead::Plain;
    bytes[b].ident = isCIdentByte(static_cast<unsigned char>(b));
  }
  for (unsigned char b : kIdentifierLeads) bytes[b].lead = LiteralLead::Ident;
  bytes[' '].lead = bytes['\t'].lead = LiteralLead::Blank;
  bytes[' '].blank = bytes['\t'].blank = true;
  bytes['\n'].lead = LiteralLead::LineFeed;
  bytes[0xC2].lead = LiteralLead::C2;
  for (unsigned char b : std::string_view("\n!#%-:@[\\_`|")) bytes[b].stopsPlain = true;
  for (unsigned char b : kIdentifierLeads) bytes[b].stopsPlain = true;
  return bytes;
}

// Where the text that the loop would read from `from` as literals only
// ends: the position of the first step that could yield anything else.
// Words, spaces and punctuation are by far the commonest text, and each of
// them would otherwise cost a trip through the alternatives, a token and a
// join. The cases decide exactly as the chain does at those bytes. This
// loop runs over nearly every byte of documentation, hence the single
// table and the plain byte pointers.
std::size_t literalRunEnd(Input& in, std::size_t from) {
  static const std::array<LiteralByte, 256> table = literalBytes();
  const std::string_view text = in.text();
  const auto* const base = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* const end = base + text.size();
  // The run of bytes that do not stop plain text from `p` on.
  const auto plainRun = [&](const unsigned char* p) {
    while (p < end && !table[*p].stopsPlain) ++p;
    return p;
  };
  // Plain text: the code point at `p`, then the run of non-stop bytes.
  const auto plainFrom = [&](const unsigned char* p) {
    std::size_t len = 1;
    if (*p >= 0x80) (void)in.decodeAt(static_cast<std::size_t>(p - base), len);
    return plainRun(p + len);
  };
  const auto stopAt = [&](const unsigned char* p) {
    const auto at = static_cast<std::size_t>(p - base);
    ScanWork::add(at - from + 1);
    return at;
  };
  const unsigned char* p = base + from;
  while (p < end) {
    switch (table[*p].lead) {
      case LiteralLead::Markup:
        return stopAt(p);
      case LiteralLead::Plain:
        p = plainFrom(p);
        break;
      case LiteralLead::Ident: {
        const unsigned char* q = p + 1;
        while (q < end && table[*q].ident) ++q;
        if (end - q >= 2 && q[0] == '(' && q[1] == ')') return stopAt(p);
        p = q;
        break;
      }
      case LiteralLead::Blank: {
        // The blank is one byte and no stop, so plain text from it goes
        // on from the end of the blanks.
        const unsigned char* q = p + 1;
        while (q < end && table[*q].blank) ++q;
        if (text.substr(static_cast<std::size_t>(q - base)).starts_with(kCodeFence)) {
          return stopAt(p);
        }
        p = plainRun(q);
        break;
      }
      case LiteralLead::LineFeed:
        if (lineStartMayOpen(in, static_cast<std::size_t>(p - base) + 1)) return stopAt(p);
        p = plainRun(p + 1);
        break;
      case LiteralLead::C2:
        if (end - p >= 2 && p[1] == 0x98) return stopAt(p);
        p = plainFrom(p);
        break;
    }
  }
  return stopAt(p);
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
