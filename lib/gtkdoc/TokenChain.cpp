#include "gtkdoc/TokenChain.h"

#include <cstdint>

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

}  // namespace

const TokenChainEntry& tokenChainEntry(TokenSlot slot) {
  return kChain[static_cast<std::size_t>(slot)];
}

bool parseTokenStep(Input& in, std::vector<Token>& out) {
  if (in.atEnd()) return false;
  const Dispatch& d = dispatch();
  const unsigned char lead = in.byteAt(in.pos);
  for (std::size_t i = 0; i < d.counts[lead]; ++i) {
    ScanWork::add(1);
    if (kChain[d.slots[lead][i]].parse(in, out)) return true;
  }
  // Plain text takes any code point, so this is not reached.
  return false;
}

void parseTokens(Input& in, std::vector<Token>& out) {
  for (;;) {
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
