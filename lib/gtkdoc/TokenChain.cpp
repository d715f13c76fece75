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

void parseTokens(Input& in, std::vector<Token>& out) {
  const Dispatch& d = dispatch();
  while (!in.atEnd()) {
    const unsigned char lead = in.byteAt(in.pos);
    bool matched = false;
    for (std::size_t i = 0; i < d.counts[lead] && !matched; ++i) {
      matched = kChain[d.slots[lead][i]].parse(in, out);
    }
    // Plain text takes any code point, so only the end stops the loop.
    if (!matched) break;
  }
}

}  // namespace corvane
