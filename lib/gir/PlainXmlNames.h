// The names of the plain XML reader (gir/PlainXml.cpp): qualified names
// read and described, and the guesses that spare most of that work. A GIR
// file names few kinds of elements and attributes, and writes the
// attributes of one kind of element in one order: the reader keeps each
// name it read (of up to 32 bytes) with the names that came after it, and
// checks the bytes ahead against those guesses before it reads anything.
// Local names, prefixes and URIs are interned, once per distinct text of
// the document, looked up by views of the document's text: those views
// point into the text the reader's caller keeps as long as the document's
// arena, and they, like the guesses, last no longer than the reading.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "base/FlatHashMap.h"
#include "base/Hash.h"
#include "base/Words.h"
#include "gir/PlainXmlScan.h"
#include "gir/Xml.h"

namespace corvane::plainxml {

// What a qualified name as written stands for, apart from the namespace
// declarations in scope.
struct NameInfo {
  InternedName local;
  InternedText prefix;  // absent when the name has none
  // The first eight bytes of the local name, the first byte highest and
  // zeros past its end: local names in this order are in byte order, but
  // for those that share their first eight bytes.
  std::uint64_t orderKey = 0;
  bool prefixXml = false;       // the prefix "xml"
  bool prefixXmlns = false;     // the prefix "xmlns"
  bool declaration = false;     // "xmlns" or "xmlns:…": a namespace declaration
  std::string_view prefixText;  // as written, empty when none
  std::string_view localText;   // as written
};

// Qualified names of at most this many bytes are kept in the reader's
// cache of names, found again by their bytes, read as words.
constexpr std::size_t kCachedName = 32;
constexpr std::size_t kNameWords = kCachedName / 8;
// Bytes the cache may read from a name's start: the loads of its words and
// of the two blocks of sixteen its scan reads.
constexpr std::size_t kNameReach = 32;
// Attribute names are guessed when they take at most this many words.
constexpr std::size_t kGuessedWords = 3;

// For each length up to kCachedName, the masks that keep the bytes of a
// name of that length in its words (in text order, whatever the machine's
// byte order).
using NameMasks = std::array<std::array<std::uint64_t, kNameWords>, kCachedName + 1>;
constexpr NameMasks kNameMasks = [] {
  NameMasks t{};
  for (std::size_t n = 0; n <= kCachedName; ++n) {
    for (std::size_t w = 0; w < kNameWords; ++w) {
      std::uint64_t m = 0;
      for (std::size_t b = 0; b < 8; ++b) {
        if (8 * w + b >= n) continue;
        const std::size_t shift = std::endian::native == std::endian::little ? 8 * b : 8 * (7 - b);
        m |= std::uint64_t{0xFF} << shift;
      }
      t[n][w] = m;
    }
  }
  return t;
}();

// `w` with only its first `n` bytes (in text order) kept, for `n` up to 8.
inline std::uint64_t firstBytes(std::uint64_t w, std::size_t n) {
  return w & kNameMasks[n][0];
}

// The bytes that may be part of a qualified name: name characters and ':'.
constexpr ByteTable kQualifiedNameBytes = [] {
  ByteTable t{};
  for (int c = 0; c < 256; ++c) t[c] = (kNameBytes[c] & kNameChar) || c == ':';
  return t;
}();

#ifdef __SSE2__
// A mask of the bytes of `v` that cannot be part of a qualified name.
[[gnu::always_inline]] inline unsigned nonNameMask(__m128i v) {
  const auto between = [&](__m128i x, char lo, char hi) {
    return _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(static_cast<char>(lo - 1))),
                         _mm_cmplt_epi8(x, _mm_set1_epi8(static_cast<char>(hi + 1))));
  };
  // Signed: bytes of 0x80 and above fall in no range.
  const __m128i letter = between(_mm_or_si128(v, _mm_set1_epi8(0x20)), 'a', 'z');
  // "-", ".", the digits and ":" are 0x2D to 0x3A, but for "/".
  const __m128i punct =
      _mm_andnot_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('/')), between(v, '-', ':'));
  const __m128i under = _mm_cmpeq_epi8(v, _mm_set1_epi8('_'));
  const __m128i name = _mm_or_si128(letter, _mm_or_si128(punct, under));
  return ~static_cast<unsigned>(_mm_movemask_epi8(name)) & 0xFFFF;
}
#endif

// A name as the reader knows it: its bytes as words, zeros past its end.
struct KnownName {
  std::uint64_t words[kNameWords] = {};
  std::size_t size = 0;  // 0: none
  NameInfo info;
};

// An attribute of an element, as the next element of its name is guessed
// to have it.
struct GuessedAttribute : KnownName {
  // Where it came in the sorted attributes, and its namespace URI, when
  // its element's guess is `ordered`.
  std::size_t position = 0;
  InternedText uri;
};

inline constexpr std::size_t kNoVersion = ~std::size_t{0};

// A name the reader has read, with the guesses for what comes after it.
struct CachedName : KnownName {
  // The attributes of the element of this name the last time it was
  // read, in the order written: the guess for the next element of the
  // name, which its bytes confirm or not (GIR files write the attributes
  // of an element kind in one order). When they were all the element
  // had, with no namespace declaration, their order and namespaces are
  // kept too (`ordered`), good while the declarations in scope are those
  // of `version`.
  std::vector<GuessedAttribute> attributes;
  bool ordered = false;
  std::size_t version = 0;
  // The namespace URI of the element of this name, good while the
  // declarations in scope are those of `elementVersion`.
  InternedText elementURI;
  std::size_t elementVersion = kNoVersion;
  // The names of the first element in the last element of this name,
  // and of the element that followed the last of this name: the guesses
  // for the next element's name.
  CachedName* firstChild = nullptr;
  CachedName* nextSibling = nullptr;
};

// An open element's name as written, for its end tag, and its name and
// that of its last element so far as the reader knows them (none for a
// name it does not keep).
struct OpenNames {
  std::string_view written;
  CachedName* self;
  CachedName* lastChild;
};

// The names read so far, and the reading of more at a position of the
// text, which they move past.
class PlainNames {
 public:
  PlainNames() {
    names_.reserve(128);
    texts_.reserve(64);
  }

  // An interned namespace URI or prefix.
  InternedText text(std::string_view text) { return interned(texts_, text); }

  // What the reader knows of the last name read; none when it keeps no
  // more than its description (a name of more than 32 bytes, or one near
  // the end of the text).
  CachedName* lastSlot() const { return lastSlot_; }

  // The qualified name at `at`, read past. A name read before costs a scan
  // and a look-up by a few words. The answer lasts until the next name is
  // read.
  [[gnu::always_inline]] const NameInfo& qualifiedName(const char*& at, const char* end) {
    const char* from = at;
    const std::size_t size = qualifiedNameLength(from, end);
    at = from + size;
    if (at < end && byteAt(at) >= 0x80) decline();
    if (size - 1 >= kCachedName || static_cast<std::size_t>(end - from) < kNameReach) {
      if (size > kMaxNameLength) decline();
      uncachedName_ = describeName(std::string_view(from, size));
      lastSlot_ = nullptr;
      return uncachedName_;
    }
    WordsKey key;
    const auto& masks = kNameMasks[size];
    for (std::size_t i = 0; i < kNameWords; ++i) key.words[i] = loadWord(from + 8 * i) & masks[i];
    key.size = size;
    const std::unique_ptr<CachedName>* known = known_.find(key);
    lastSlot_ = known != nullptr ? known->get() : addName(key, std::string_view(from, size));
    return lastSlot_->info;
  }

  // The name of the element at `at`: the guess when the bytes are its
  // bytes and no name character follows them, or else the name read. The
  // guess is the name that came next the last time, or came first inside
  // an element named as the open one (none at the root).
  [[gnu::always_inline]] const NameInfo& elementName(const char*& at, const char* end,
                                                     OpenNames* open) {
    CachedName* guess = nullptr;
    if (open != nullptr) {
      guess = open->lastChild != nullptr
                  ? open->lastChild->nextSibling
                  : (open->self != nullptr ? open->self->firstChild : nullptr);
    }
    // The guess reads the words it compares and the byte after the name.
    if (guess != nullptr && static_cast<std::size_t>(end - at) > 8 * kNameWords) {
      const auto& masks = kNameMasks[guess->size];
      std::uint64_t differs = 0;
      for (std::size_t i = 0; i < kNameWords; ++i) {
        differs |= (loadWord(at + 8 * i) & masks[i]) ^ guess->words[i];
      }
      const unsigned char after = byteAt(at + guess->size);
      if (differs == 0 && !kQualifiedNameBytes[after] && after < 0x80) {
        at += guess->size;
        lastSlot_ = guess;
        open->lastChild = guess;
        return guess->info;
      }
    }
    const NameInfo& name = qualifiedName(at, end);
    if (open != nullptr) {
      if (open->lastChild != nullptr) {
        open->lastChild->nextSibling = lastSlot_;
      } else if (open->self != nullptr) {
        open->self->firstChild = lastSlot_;
      }
      open->lastChild = lastSlot_;
    }
    return name;
  }

  // The name of attribute `index` of an element whose name is `slot`
  // (none when the reader does not keep it): the one the element's name
  // had there last time when the bytes are its bytes and "=" follows them,
  // or else the name read, which becomes the guess for the next time.
  [[gnu::always_inline]] const NameInfo& attributeName(const char*& at, const char* end,
                                                       CachedName* slot, std::size_t index,
                                                       bool& guessed) {
    guessed = false;
    if (slot == nullptr) return qualifiedName(at, end);
    // The guess reads the words it compares and the byte after the name.
    if (index < slot->attributes.size() && static_cast<std::size_t>(end - at) > 8 * kGuessedWords) {
      const KnownName& guess = slot->attributes[index];
      const auto& masks = kNameMasks[guess.size];
      std::uint64_t differs = 0;
      for (std::size_t i = 0; i < kGuessedWords; ++i) {
        differs |= (loadWord(at + 8 * i) & masks[i]) ^ guess.words[i];
      }
      if (differs == 0 && guess.size != 0 && at[guess.size] == '=') {
        at += guess.size;
        guessed = true;
        return guess.info;
      }
    }
    const char* from = at;
    const NameInfo& name = qualifiedName(at, end);
    const auto size = static_cast<std::size_t>(at - from);
    slot->ordered = false;
    if (size <= 8 * kGuessedWords && lastSlot_ != nullptr) {
      if (slot->attributes.size() <= index) slot->attributes.resize(index + 1);
      KnownName& known = slot->attributes[index];
      // The name's words: zeros past the name, so past the guessed ones.
      std::memcpy(known.words, lastSlot_->words, sizeof known.words);
      known.size = size;
      known.info = name;
    }
    return name;
  }

 private:
  // A name of up to 32 bytes by its bytes, read as words.
  struct WordsKey {
    std::uint64_t words[kNameWords] = {};
    std::size_t size = 0;
    friend bool operator==(const WordsKey&, const WordsKey&) = default;
  };
  struct WordsHash {
    std::size_t operator()(const WordsKey& k) const {
      std::uint64_t h = mixWord(k.size, k.words[0]);
      for (std::size_t i = 1; i < kNameWords; ++i) h = mixWord(h, k.words[i]);
      return h;
    }
  };
  struct SameView {
    bool operator()(std::string_view a, std::string_view b) const { return sameText(a, b); }
  };
  template <class Interned>
  using InternTable = FlatHashMap<std::string_view, Interned, TextHash, SameView>;

  template <class Interned>
  static Interned interned(InternTable<Interned>& table, std::string_view text) {
    auto [value, made] = table.tryEmplace(text);
    if (made) *value = Interned::intern(text);
    return *value;
  }

  // The length of the run of name characters and colons from `from`.
  [[gnu::always_inline]] static std::size_t qualifiedNameLength(const char* from, const char* end) {
#ifdef __SSE2__
    if (static_cast<std::size_t>(end - from) >= kNameReach) {
      const unsigned first = nonNameMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
      if (first != 0) return static_cast<std::size_t>(__builtin_ctz(first));
      const unsigned second =
          nonNameMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16)));
      if (second != 0) return 16 + static_cast<std::size_t>(__builtin_ctz(second));
    }
#endif
    const char* p = from;
    while (p < end && kQualifiedNameBytes[byteAt(p)]) ++p;
    return static_cast<std::size_t>(p - from);
  }

  [[gnu::noinline]] CachedName* addName(const WordsKey& key, std::string_view name) {
    auto known = std::make_unique<CachedName>();
    std::memcpy(known->words, key.words, sizeof key.words);
    known->size = key.size;
    known->info = describeName(name);
    CachedName* const added = known.get();
    known_.tryEmplace(key, std::move(known));
    return added;
  }

  // The qualified name `name` stands for; declines one that is not a name
  // (a prefix and a local name that are each a name of ASCII characters,
  // at most one colon).
  NameInfo describeName(std::string_view name) {
    const auto isNCName = [](std::string_view part) {
      return !part.empty() && (kNameBytes[static_cast<unsigned char>(part[0])] & kNameStart);
    };
    const std::size_t colon = name.find(':');
    NameInfo info;
    info.localText = name;
    if (colon != std::string_view::npos) {
      info.prefixText = name.substr(0, colon);
      info.localText = name.substr(colon + 1);
      if (info.localText.find(':') != std::string_view::npos || !isNCName(info.prefixText)) {
        decline();
      }
      info.prefix = text(info.prefixText);
      info.prefixXml = info.prefixText == "xml";
      info.prefixXmlns = info.prefixText == "xmlns";
    }
    if (!isNCName(info.localText)) decline();
    info.local = interned(names_, info.localText);
    info.declaration = info.prefixXmlns || (colon == std::string_view::npos && name == "xmlns");
    char key[8] = {};
    std::memcpy(key, info.localText.data(), std::min<std::size_t>(8, info.localText.size()));
    info.orderKey = loadWordBigEndian(key);
    return info;
  }

  InternTable<InternedName> names_;
  InternTable<InternedText> texts_;
  // Every name of up to 32 bytes read, by its bytes; the guesses point
  // from one to another.
  FlatHashMap<WordsKey, std::unique_ptr<CachedName>, WordsHash> known_;
  NameInfo uncachedName_;
  CachedName* lastSlot_ = nullptr;
};

}  // namespace corvane::plainxml
