#include "gir/PlainXml.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "base/Hash.h"
#include "base/Text.h"
#include "base/Words.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace corvane {

namespace {

// Thrown where the text leaves the plain subset (or is not well-formed);
// the caller hands the text to the full reader.
struct Declined {};

[[noreturn]] void decline() {
  throw Declined{};
}

// Limits well inside the full reader's own (it runs without its option for
// huge documents), so that nothing it would refuse for size is read here.
constexpr std::size_t kMaxDepth = 128;
constexpr std::size_t kMaxNameLength = 1000;
constexpr std::size_t kMaxTextLength = 1'000'000;

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

using ByteTable = std::array<unsigned char, 256>;

// Bytes that end a run of plain text: markup and references, the "]" that
// may start "]]>", carriage returns and other control characters, and the
// bytes of multi-byte characters (checked a character at a time).
constexpr ByteTable kTextStops = [] {
  ByteTable t{};
  for (int c = 0; c < 256; ++c) {
    t[c] = (c < 0x20 && c != '\t' && c != '\n') || c >= 0x80 || c == '<' || c == '&' || c == ']';
  }
  return t;
}();

// Bytes that end a run of plain attribute value: both quotes, markup and
// references, and every control character (a tab or a line feed becomes a
// space) and byte of a multi-byte character.
constexpr ByteTable kValueStops = [] {
  ByteTable t{};
  for (int c = 0; c < 256; ++c) {
    t[c] = c < 0x20 || c >= 0x80 || c == '<' || c == '&' || c == '"' || c == '\'';
  }
  return t;
}();

constexpr unsigned char kNameChar = 1;
constexpr unsigned char kNameStart = 2;
// The ASCII name characters; other names are left to the full reader.
constexpr ByteTable kNameBytes = [] {
  ByteTable t{};
  for (int c = 0; c < 256; ++c) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool other = (c >= '0' && c <= '9') || c == '.' || c == '-';
    t[c] =
        static_cast<unsigned char>((letter || other ? kNameChar : 0) | (letter ? kNameStart : 0));
  }
  return t;
}();

unsigned char byteAt(const char* p) {
  return static_cast<unsigned char>(*p);
}

// The scans over runs of bytes, sixteen at a time where the processor
// has the vector instructions, then byte by byte through the tables.
enum class Run { Space, Text, Value };

template <Run run>
bool stopsRun(unsigned char c) {
  if constexpr (run == Run::Space) return c != ' ' && c != '\t' && c != '\n';
  if constexpr (run == Run::Text) return kTextStops[c];
  return kValueStops[c];
}

#ifdef __SSE2__
// A mask of the bytes of `v` that end the run.
template <Run run>
unsigned stopMask(__m128i v) {
  const auto is = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
  if constexpr (run == Run::Space) {
    const __m128i space = _mm_or_si128(is(' '), _mm_or_si128(is('\t'), is('\n')));
    return ~static_cast<unsigned>(_mm_movemask_epi8(space)) & 0xFFFF;
  }
  // Signed, so bytes of 0x80 and above count as below 0x20 too.
  const __m128i low = _mm_cmplt_epi8(v, _mm_set1_epi8(0x20));
  __m128i stop = _mm_or_si128(is('<'), is('&'));
  if constexpr (run == Run::Text) {
    stop = _mm_or_si128(stop, is(']'));
    stop = _mm_or_si128(stop, _mm_andnot_si128(_mm_or_si128(is('\t'), is('\n')), low));
  } else {
    stop = _mm_or_si128(stop, _mm_or_si128(is('"'), is('\'')));
    stop = _mm_or_si128(stop, low);
  }
  return static_cast<unsigned>(_mm_movemask_epi8(stop));
}
#endif

// The first byte from `p` that ends the run, or `end`.
template <Run run>
[[gnu::always_inline]] inline const char* scanRun(const char* p, const char* end) {
  // Most runs of space in a tag are empty or a single space.
  if constexpr (run == Run::Space) {
    for (int i = 0; i < 2; ++i, ++p) {
      if (p == end || stopsRun<run>(byteAt(p))) return p;
    }
  }
#ifdef __SSE2__
  while (end - p >= 16) {
    const unsigned mask = stopMask<run>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
    if (mask != 0) return p + __builtin_ctz(mask);
    p += 16;
  }
#endif
  while (p < end && !stopsRun<run>(byteAt(p))) ++p;
  return p;
}

// The length of the UTF-8 character at `p`, which starts with a byte of at
// least 0x80; declines a malformed sequence and a code point XML does not
// allow as a character (surrogates, U+FFFE, U+FFFF).
std::size_t multiByteLength(const char* p, const char* end) {
  const unsigned c = byteAt(p);
  const auto continuation = [&](std::ptrdiff_t i) {
    return i < end - p && (byteAt(p + i) & 0xC0) == 0x80;
  };
  if (c >= 0xC2 && c < 0xE0) {
    if (!continuation(1)) decline();
    return 2;
  }
  if (c >= 0xE0 && c < 0xF0) {
    if (!continuation(1) || !continuation(2)) decline();
    const unsigned cp = ((c & 0x0F) << 12) | ((byteAt(p + 1) & 0x3F) << 6) | (byteAt(p + 2) & 0x3F);
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF) || cp >= 0xFFFE) decline();
    return 3;
  }
  if (c >= 0xF0 && c < 0xF5) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) decline();
    const unsigned cp = ((c & 0x07) << 18) | ((byteAt(p + 1) & 0x3F) << 12) |
                        ((byteAt(p + 2) & 0x3F) << 6) | (byteAt(p + 3) & 0x3F);
    if (cp < 0x10000 || cp > 0x10FFFF) decline();
    return 4;
  }
  decline();
}

bool isXmlChar(unsigned long v) {
  return v == 0x9 || v == 0xA || v == 0xD || (v >= 0x20 && v <= 0xD7FF) ||
         (v >= 0xE000 && v <= 0xFFFD) || (v >= 0x10000 && v <= 0x10FFFF);
}

// Reads the reference at `p` (at its "&") and appends the character it
// stands for: one of the five predefined entities or a character
// reference to a character XML allows. Declines anything else.
void appendReference(const char*& p, const char* end, std::string& out) {
  ++p;
  if (p < end && *p == '#') {
    ++p;
    const bool hex = p < end && *p == 'x';
    if (hex) ++p;
    const char* digits = p;
    unsigned long v = 0;
    for (; p < end; ++p) {
      const char c = *p;
      unsigned d;
      if (c >= '0' && c <= '9') {
        d = static_cast<unsigned>(c - '0');
      } else if (hex && c >= 'a' && c <= 'f') {
        d = static_cast<unsigned>(c - 'a' + 10);
      } else if (hex && c >= 'A' && c <= 'F') {
        d = static_cast<unsigned>(c - 'A' + 10);
      } else {
        break;
      }
      v = v * (hex ? 16 : 10) + d;
      if (v > 0x10FFFF) decline();
    }
    if (p == digits || p == end || *p != ';' || !isXmlChar(v)) decline();
    ++p;
    appendUtf8(out, static_cast<char32_t>(v));
    return;
  }
  static constexpr std::pair<std::string_view, char> kPredefined[] = {
      {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
  const std::string_view rest(p, static_cast<std::size_t>(end - p));
  for (const auto& [name, c] : kPredefined) {
    if (rest.starts_with(name)) {
      p += name.size();
      out += c;
      return;
    }
  }
  decline();
}

// Equality of two short texts without a call to the library's memcmp.
bool sameText(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  if (n >= 8) {
    std::size_t at = 0;
    for (; at + 8 <= n; at += 8) {
      if (loadWord(a.data() + at) != loadWord(b.data() + at)) return false;
    }
    return loadWord(a.data() + n - 8) == loadWord(b.data() + n - 8);
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// Names and namespace texts are interned once per distinct text of the
// document, found again by a hash of their bytes in the document.
template <class Interned>
class ViewTable {
 public:
  ViewTable() : slots_(256) {}

  Interned get(std::string_view key) {
    const std::size_t hash = mixText(0, key);
    std::size_t i = hash & (slots_.size() - 1);
    while (slots_[i].used) {
      if (slots_[i].hash == hash && sameText(slots_[i].key, key)) return slots_[i].value;
      i = (i + 1) & (slots_.size() - 1);
    }
    return insert(i, hash, key);
  }

 private:
  struct Slot {
    std::string_view key;
    std::size_t hash = 0;
    Interned value;
    bool used = false;
  };
  std::vector<Slot> slots_;
  std::size_t count_ = 0;

  [[gnu::noinline]] Interned insert(std::size_t i, std::size_t hash, std::string_view key) {
    const Interned value = Interned::intern(key);
    slots_[i] = Slot{key, hash, value, true};
    if (2 * ++count_ > slots_.size()) {
      std::vector<Slot> old(2 * slots_.size());
      old.swap(slots_);
      for (const Slot& s : old) {
        if (!s.used) continue;
        std::size_t j = s.hash & (slots_.size() - 1);
        while (slots_[j].used) j = (j + 1) & (slots_.size() - 1);
        slots_[j] = s;
      }
    }
    return value;
  }
};

// A namespace URI the full reader takes without complaint: http, a host of
// letters, digits, dots and hyphens, and a path of those and slashes and
// underscores.
bool plainNamespaceURI(std::string_view uri) {
  constexpr std::string_view scheme = "http://";
  if (!uri.starts_with(scheme)) return false;
  const std::string_view rest = uri.substr(scheme.size());
  const std::size_t slash = rest.find('/');
  const std::string_view host = rest.substr(0, slash);
  if (host.empty()) return false;
  for (const char c : host) {
    if (!(kNameBytes[static_cast<unsigned char>(c)] & kNameChar) || c == '_') return false;
  }
  if (slash == std::string_view::npos) return true;
  for (const char c : rest.substr(slash)) {
    if (!(kNameBytes[static_cast<unsigned char>(c)] & kNameChar) && c != '/') return false;
  }
  return true;
}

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
std::uint64_t firstBytes(std::uint64_t w, std::size_t n) {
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

// A stack of plain values (nodes of the tree being built), whose pushes
// and truncations are a few instructions each: the reader makes some of
// each for every element it reads.
template <class T>
class Stack {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  Stack() = default;
  Stack(const Stack&) = delete;
  Stack& operator=(const Stack&) = delete;
  ~Stack() { std::free(data_); }

  std::size_t size() const { return size_; }
  T* data() { return data_; }
  T& operator[](std::size_t i) { return data_[i]; }
  T& push(const T& value) {
    if (size_ == capacity_) grow();
    T* at = data_ + size_++;
    std::memcpy(static_cast<void*>(at), &value, sizeof(T));
    return *at;
  }
  // Drops the values from `n` on.
  void truncate(std::size_t n) { size_ = n; }

 private:
  [[gnu::noinline]] void grow() {
    const std::size_t capacity = capacity_ == 0 ? 256 : 2 * capacity_;
    void* data = std::realloc(static_cast<void*>(data_), capacity * sizeof(T));
    if (data == nullptr) throw std::bad_alloc();
    data_ = static_cast<T*>(data);
    capacity_ = capacity;
  }

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// Builds the tree while the reader reads. The text between two pieces of
// markup comes in one piece here, so white space needs less care than
// libxml2's pieces do in XmlTreeBuilder, to the same tree: text of white
// space alone is kept in an element that holds text other than white space
// or holds no element, and nowhere else.
class PlainTree {
 public:
  explicit PlainTree(XmlArena& arena) : arena_(arena) {}

  // The number of open elements: 0 outside the root element. The reader
  // opens no more than kMaxDepth.
  std::size_t depth() const { return depth_; }

  // Opens an element, as the last node of the open one.
  XmlElement& startElement(const XmlName& name) {
    if (depth_ > 0) open_[depth_ - 1].holdsElements = true;
    open_[depth_++] = Open{nodes_.size(), blanks_.size(), false, false};
    return *std::get_if<XmlElement>(&nodes_.push(XmlNode{XmlElement{name, {}, {}}}).v);
  }

  // Text of the open element, which lives as long as the arena.
  void addText(std::string_view text, bool blank) {
    if (depth_ == 0) return;
    Open& open = open_[depth_ - 1];
    if (blank && !open.holdsText) {
      // Most likely the indentation between elements, which is no node:
      // set aside until the element shows whether it holds text.
      blanks_.push(Blank{nodes_.size(), text});
      return;
    }
    if (!blank) open.holdsText = true;
    nodes_.push(XmlNode{XmlContent{text}});
  }

  // A comment: not part of the tree outside the root element.
  void addComment(std::string_view text) {
    if (depth_ > 0) nodes_.push(XmlNode{XmlComment{text}});
  }

  // Closes the open element; closing the root finishes the tree.
  void endElement() {
    const Open open = open_[--depth_];
    const std::size_t first = open.self + 1;
    const std::size_t count = nodes_.size() - first;
    const std::size_t blanks = blanks_.size() - open.firstBlank;
    XmlElement& e = *std::get_if<XmlElement>(&nodes_[open.self].v);
    if (blanks != 0 && (!open.holdsElements || open.holdsText)) {
      // The white space set aside is text here: each piece goes back
      // before the node it came before.
      XmlNode* out = arena_.allocate<XmlNode>(count + blanks);
      e.nodes = XmlList<XmlNode>(out, count + blanks);
      const Blank* blank = blanks_.data() + open.firstBlank;
      const Blank* const blanksEnd = blanks_.data() + blanks_.size();
      for (std::size_t i = first; i <= nodes_.size(); ++i) {
        for (; blank != blanksEnd && blank->position == i; ++blank) {
          new (out++) XmlNode{XmlContent{blank->text}};
        }
        if (i < nodes_.size()) new (out++) XmlNode(nodes_[i]);
      }
    } else if (count != 0) {
      e.nodes = XmlList<XmlNode>::copyOf(arena_, nodes_.data() + first, count);
    }
    blanks_.truncate(open.firstBlank);
    nodes_.truncate(first);
    if (depth_ == 0) root_ = e;
  }

  // The root element, once it is closed.
  const std::optional<XmlElement>& root() const { return root_; }

 private:
  struct Open {
    std::size_t self;        // where the element is in `nodes_`; its nodes follow
    std::size_t firstBlank;  // where its white space starts in `blanks_`
    bool holdsElements;
    bool holdsText;  // text other than white space
  };
  // White space of an open element that has held no other text so far,
  // and where it came among the nodes.
  struct Blank {
    std::size_t position;  // in `nodes_`
    std::string_view text;
  };

  XmlArena& arena_;
  // The open elements, each followed by its nodes so far, outermost first.
  Stack<XmlNode> nodes_;
  Stack<Blank> blanks_;
  std::array<Open, kMaxDepth> open_;
  std::size_t depth_ = 0;
  std::optional<XmlElement> root_;
};

class PlainReader {
 public:
  PlainReader(std::string_view text, XmlArena& arena)
      : at_(text.data()), end_(text.data() + text.size()), arena_(arena), tree_(arena) {
    attributes_.reserve(16);
  }

  XmlElement read() {
    declaration();
    misc();
    if (at_ == end_ || *at_ != '<') decline();
    ++at_;
    startTag();
    while (tree_.depth() > 0) {
      text();  // stops at a "<"
      if (end_ - at_ < 2) decline();
      if (at_[1] == '/') {
        endTag();
      } else if (at_[1] == '!') {
        comment();
      } else {
        ++at_;
        startTag();
      }
    }
    misc();
    if (at_ != end_) decline();
    return *tree_.root();
  }

 private:
  struct Binding {
    InternedText prefix;  // absent for the default namespace
    InternedText uri;
    std::size_t depth;
  };
  struct RawAttribute {
    InternedName local;
    InternedText prefix;
    std::uint64_t orderKey;
    std::string_view value;  // as written, between the quotes
    bool plainValue;         // no reference, tab or line feed to replace
    bool prefixXml;
    InternedText uri;
  };
  // A name as the cache knows it: its bytes as words, zeros past its end.
  struct KnownName {
    std::uint64_t words[kNameWords];
    std::size_t size = 0;  // 0: none
    NameInfo info;
  };
  struct GuessedAttribute : KnownName {
    // Where it came in the sorted attributes, and its namespace URI, when
    // its element's guess is `ordered`.
    std::size_t position = 0;
    InternedText uri;
  };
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
  // that of its last element so far in the cache (none where it does not
  // keep them).
  struct OpenNames {
    std::string_view written;
    CachedName* self;
    CachedName* lastChild;
  };
  static constexpr std::size_t kNameSlots = 512;
  static constexpr std::size_t kNoVersion = ~std::size_t{0};

  const char* at_;
  const char* end_;
  XmlArena& arena_;
  PlainTree tree_;
  // The open elements' names, outermost first: as many as tree_.depth().
  std::array<OpenNames, kMaxDepth> openNames_;
  std::vector<Binding> bindings_;
  std::vector<RawAttribute> attributes_;
  std::vector<const RawAttribute*> order_;
  std::string scratch_;
  ViewTable<InternedName> names_;
  ViewTable<InternedText> texts_;
  std::vector<CachedName> nameCache_ = std::vector<CachedName>(kNameSlots);
  NameInfo uncachedName_;
  // The slot of the last name read, none when the cache did not keep it.
  CachedName* lastSlot_ = nullptr;
  // Changes whenever the namespace declarations in scope change.
  std::size_t bindingsVersion_ = 0;
  const InternedText xmlURI_ = InternedText::intern(kXmlNamespace);

  // The bytes left to read.
  std::size_t left() const { return static_cast<std::size_t>(end_ - at_); }
  std::string_view viewFrom(const char* begin) const {
    return std::string_view(begin, static_cast<std::size_t>(at_ - begin));
  }
  bool startsWith(std::string_view s) const {
    return static_cast<std::size_t>(end_ - at_) >= s.size() &&
           std::memcmp(at_, s.data(), s.size()) == 0;
  }
  bool skipSpace() {
    const char* from = at_;
    at_ = scanRun<Run::Space>(at_, end_);
    return at_ != from;
  }
  void expect(char c) {
    if (at_ == end_ || *at_ != c) decline();
    ++at_;
  }

  void declaration() {
    static constexpr std::string_view kForms[] = {"<?xml version=\"1.0\"?>",
                                                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                                                  "<?xml version=\"1.0\" encoding=\"utf-8\"?>"};
    for (const std::string_view form : kForms) {
      if (startsWith(form)) {
        at_ += form.size();
        return;
      }
    }
  }

  // White space and comments, before or after the root element.
  void misc() {
    for (;;) {
      skipSpace();
      if (!startsWith("<!--")) return;
      comment();
    }
  }

  // The length of the run of name characters and colons from `from`.
  [[gnu::always_inline]] std::size_t qualifiedNameLength(const char* from) const {
#ifdef __SSE2__
    if (static_cast<std::size_t>(end_ - from) >= kNameReach) {
      const unsigned first = nonNameMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
      if (first != 0) return static_cast<std::size_t>(__builtin_ctz(first));
      const unsigned second =
          nonNameMask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16)));
      if (second != 0) return 16 + static_cast<std::size_t>(__builtin_ctz(second));
    }
#endif
    const char* p = from;
    while (p < end_ && kQualifiedNameBytes[byteAt(p)]) ++p;
    return static_cast<std::size_t>(p - from);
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
      info.prefix = texts_.get(info.prefixText);
      info.prefixXml = info.prefixText == "xml";
      info.prefixXmlns = info.prefixText == "xmlns";
    }
    if (!isNCName(info.localText)) decline();
    info.local = names_.get(info.localText);
    info.declaration = info.prefixXmlns || (colon == std::string_view::npos && name == "xmlns");
    char key[8] = {};
    std::memcpy(key, info.localText.data(), std::min<std::size_t>(8, info.localText.size()));
    info.orderKey = loadWordBigEndian(key);
    return info;
  }

  // The qualified name at `at_`, read past. A name the cache holds costs a
  // scan and a comparison of a few words. The answer lasts until the next
  // name is read.
  [[gnu::always_inline]] const NameInfo& qualifiedName() {
    const char* from = at_;
    const std::size_t size = qualifiedNameLength(from);
    at_ = from + size;
    if (at_ < end_ && byteAt(at_) >= 0x80) decline();
    if (size - 1 >= kCachedName || static_cast<std::size_t>(end_ - from) < kNameReach) {
      if (size > kMaxNameLength) decline();
      uncachedName_ = describeName(std::string_view(from, size));
      lastSlot_ = nullptr;
      return uncachedName_;
    }
    const auto& masks = kNameMasks[size];
    std::uint64_t words[kNameWords];
    for (std::size_t i = 0; i < kNameWords; ++i) words[i] = loadWord(from + 8 * i) & masks[i];
    const std::uint64_t hash =
        (words[0] * 0x9E3779B97F4A7C15ULL) ^ (words[1] * 0xC2B2AE3D27D4EB4FULL) ^ size;
    CachedName& slot = nameCache_[(hash >> 32) & (kNameSlots - 1)];
    lastSlot_ = &slot;
    if (((slot.size ^ size) | (slot.words[0] ^ words[0]) | (slot.words[1] ^ words[1]) |
         (slot.words[2] ^ words[2]) | (slot.words[3] ^ words[3])) == 0) {
      return slot.info;
    }
    slot.info = describeName(std::string_view(from, size));
    slot.elementVersion = kNoVersion;
    std::memcpy(slot.words, words, sizeof words);
    slot.size = size;
    return slot.info;
  }

  void checkCharacters(const char* p, const char* end) {
    while (p < end) {
      const unsigned char c = byteAt(p);
      if (c >= 0x80) {
        p += multiByteLength(p, end);
      } else if (c < 0x20 && c != '\t' && c != '\n') {
        decline();
      } else {
        ++p;
      }
    }
  }

  // At "<!": a comment, in the document or around its root element.
  void comment() {
    if (!startsWith("<!--")) decline();
    const char* from = at_ + 4;
    const std::string_view rest(from, static_cast<std::size_t>(end_ - from));
    const std::size_t dashes = rest.find("--");
    if (dashes == std::string_view::npos || dashes + 2 >= rest.size() || rest[dashes + 2] != '>' ||
        dashes > kMaxTextLength) {
      decline();
    }
    checkCharacters(from, from + dashes);
    at_ = from + dashes + 3;
    tree_.addComment(std::string_view(from, dashes));
  }

  // The text up to the next "<", as one node when there is any.
  void text() {
    const char* from = at_;
    // Nearly every text of a GIR file is the indentation before a tag.
    if (const char* blankEnd = scanRun<Run::Space>(at_, end_);
        blankEnd != end_ && *blankEnd == '<') {
      if (static_cast<std::size_t>(blankEnd - from) > kMaxTextLength) decline();
      at_ = blankEnd;
      if (at_ != from) tree_.addText(viewFrom(from), true);
      return;
    }
    const char* chunk = at_;
    std::string& decoded = scratch_;
    bool decoding = false;
    for (;;) {
      at_ = scanRun<Run::Text>(at_, end_);
      if (at_ == end_) decline();  // the root element is not closed
      const char c = *at_;
      if (c == '<') break;
      if (c == '&') {
        if (!decoding) decoded.clear();
        decoded.append(chunk, at_);
        decoding = true;
        appendReference(at_, end_, decoded);
        chunk = at_;
      } else if (c == ']') {
        if (startsWith("]]>")) decline();
        ++at_;
      } else if (byteAt(at_) >= 0x80) {
        at_ += multiByteLength(at_, end_);
      } else {
        decline();
      }
    }
    if (static_cast<std::size_t>(at_ - from) > kMaxTextLength) decline();
    if (decoding) {
      // A reference may stand for white space.
      decoded.append(chunk, at_);
      tree_.addText(arena_.copy(decoded), isXmlBlank(decoded));
    } else {
      // Text that is not white space alone: the run of white space at its
      // start ended before another character.
      tree_.addText(viewFrom(from), false);
    }
  }

  static bool isXmlBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
  }

  // An attribute value between quotes, checked as it is read.
  std::pair<std::string_view, bool> attributeValue() {
    if (at_ == end_ || (*at_ != '"' && *at_ != '\'')) decline();
    const char quote = *at_++;
    const char* from = at_;
    bool plain = true;
    for (;;) {
      at_ = scanRun<Run::Value>(at_, end_);
      if (at_ == end_) decline();
      const char c = *at_;
      if (c == quote) break;
      if (c == '"' || c == '\'') {
        ++at_;
      } else if (c == '&') {
        plain = false;
        // Checked here, decoded when the attribute is built.
        scratch_.clear();
        appendReference(at_, end_, scratch_);
      } else if (c == '\t' || c == '\n') {
        plain = false;
        ++at_;
      } else if (byteAt(at_) >= 0x80) {
        at_ += multiByteLength(at_, end_);
      } else {
        decline();  // "<" or another control character
      }
    }
    const std::string_view value = viewFrom(from);
    if (value.size() > kMaxTextLength) decline();
    ++at_;
    return {value, plain};
  }

  // The value of an attribute: a view of the text when it is as written,
  // else decoded into the arena.
  std::string_view decodedValue(const RawAttribute& a) {
    if (a.plainValue) return a.value;
    std::string& out = scratch_;
    out.clear();
    const char* p = a.value.data();
    const char* end = p + a.value.size();
    while (p < end) {
      if (*p == '&') {
        appendReference(p, end, out);
      } else {
        out += (*p == '\t' || *p == '\n') ? ' ' : *p;
        ++p;
      }
    }
    return arena_.copy(out);
  }

  void declareNamespace(const NameInfo& name, std::string_view uri, bool plain) {
    // "xmlns" declares the default namespace, "xmlns:p" the prefix p.
    const std::string_view prefix = name.prefixXmlns ? name.localText : std::string_view();
    if (prefix == "xml" || prefix == "xmlns" || !plain || !plainNamespaceURI(uri)) decline();
    const InternedText prefixText = prefix.empty() ? InternedText() : texts_.get(prefix);
    const std::size_t depth = tree_.depth() + 1;  // of the element being read
    for (auto b = bindings_.rbegin(); b != bindings_.rend() && b->depth == depth; ++b) {
      if (b->prefix == prefixText) decline();  // declared twice on one element
    }
    bindings_.push_back(Binding{prefixText, texts_.get(uri), depth});
    ++bindingsVersion_;
  }

  // The URI a prefix stands for in the current element (the default
  // namespace for none); declines a prefix not declared.
  InternedText namespaceOf(InternedText prefix) const {
    for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b) {
      if (b->prefix == prefix) return b->uri;
    }
    if (prefix) decline();
    return {};
  }

  // The order the full reader gives attributes: by local name, then
  // namespace URI, then prefix, an absent one first.
  static bool attributeBefore(const RawAttribute* a, const RawAttribute* b) {
    if (a->orderKey != b->orderKey) return a->orderKey < b->orderKey;
    if (a->local != b->local) return a->local.str() < b->local.str();
    if (a->uri != b->uri) {
      if (!a->uri) return true;
      if (!b->uri) return false;
      return *a->uri < *b->uri;
    }
    if (a->prefix == b->prefix) return false;
    if (!a->prefix) return true;
    if (!b->prefix) return false;
    return *a->prefix < *b->prefix;
  }

  // The name of attribute `index` of an element whose name is in `slot`
  // (none when the cache does not keep it): the one the element's name had
  // there last time when the bytes are its bytes and "=" follows them, or
  // else the name read.
  [[gnu::always_inline]] const NameInfo& attributeName(CachedName* slot, std::size_t index,
                                                       bool& guessed) {
    guessed = false;
    if (slot == nullptr) return qualifiedName();
    // The guess reads the words it compares and the byte after the name.
    if (index < slot->attributes.size() && left() > 8 * kGuessedWords) {
      const KnownName& guess = slot->attributes[index];
      const auto& masks = kNameMasks[guess.size];
      std::uint64_t differs = 0;
      for (std::size_t i = 0; i < kGuessedWords; ++i) {
        differs |= (loadWord(at_ + 8 * i) & masks[i]) ^ guess.words[i];
      }
      if (differs == 0 && guess.size != 0 && at_[guess.size] == '=') {
        at_ += guess.size;
        guessed = true;
        return guess.info;
      }
    }
    const char* from = at_;
    const NameInfo& name = qualifiedName();
    const std::size_t size = static_cast<std::size_t>(at_ - from);
    slot->ordered = false;
    if (size <= 8 * kGuessedWords && lastSlot_ != nullptr) {
      if (slot->attributes.size() <= index) slot->attributes.resize(index + 1);
      KnownName& known = slot->attributes[index];
      // The cache's words: zeros past the name, so past the guessed ones.
      std::memcpy(known.words, lastSlot_->words, sizeof known.words);
      known.size = size;
      known.info = name;
    }
    return name;
  }

  // After the "<" of a start tag.
  // The name of the element at `at_`: the guess when the bytes are its
  // bytes and no name character follows them, or else the name read. The
  // guess is the name that came next the last time, or came first inside
  // an element named as the open one.
  [[gnu::always_inline]] const NameInfo& elementName() {
    OpenNames* open = tree_.depth() == 0 ? nullptr : &openNames_[tree_.depth() - 1];
    CachedName* guess = nullptr;
    if (open != nullptr) {
      guess = open->lastChild != nullptr
                  ? open->lastChild->nextSibling
                  : (open->self != nullptr ? open->self->firstChild : nullptr);
    }
    // The guess reads the words it compares and the byte after the name.
    if (guess != nullptr && left() > 8 * kNameWords) {
      const auto& masks = kNameMasks[guess->size];
      std::uint64_t differs = 0;
      for (std::size_t i = 0; i < kNameWords; ++i) {
        differs |= (loadWord(at_ + 8 * i) & masks[i]) ^ guess->words[i];
      }
      const unsigned char after = byteAt(at_ + guess->size);
      if (differs == 0 && !kQualifiedNameBytes[after] && after < 0x80) {
        at_ += guess->size;
        lastSlot_ = guess;
        open->lastChild = guess;
        return guess->info;
      }
    }
    const NameInfo& name = qualifiedName();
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

  void startTag() {
    const char* nameFrom = at_;
    const NameInfo& element = elementName();
    CachedName* const slot = lastSlot_;
    std::size_t count = 0;
    // Kept apart: the cache may change while the attributes are read.
    const InternedName local = element.local;
    const InternedText prefix = element.prefix;
    if (element.prefixXml || element.prefixXmlns) decline();
    const std::string_view written = viewFrom(nameFrom);
    if (slot != nullptr && slot->ordered && slot->version == bindingsVersion_ &&
        slot->elementVersion == bindingsVersion_) {
      if (guessedTag(*slot, local, prefix, written)) return;
    }
    attributes_.clear();
    bool empty = false;
    bool guessedAll = true;  // every attribute's name as guessed, and no declaration
    for (;;) {
      // Attributes are mostly set apart by one space.
      bool spaced;
      if (end_ - at_ >= 2 && at_[0] == ' ' && at_[1] != ' ' && at_[1] != '\t' && at_[1] != '\n') {
        ++at_;
        spaced = true;
      } else {
        spaced = skipSpace();
      }
      if (at_ == end_) decline();
      if (*at_ == '>') {
        ++at_;
        break;
      }
      if (*at_ == '/') {
        ++at_;
        expect('>');
        empty = true;
        break;
      }
      if (!spaced) decline();
      bool guessed;
      const NameInfo& attribute = attributeName(slot, count++, guessed);
      guessedAll &= guessed;
      if (end_ - at_ >= 2 && at_[0] == '=' && (at_[1] == '"' || at_[1] == '\'')) {
        ++at_;
      } else {
        skipSpace();
        expect('=');
        skipSpace();
      }
      const auto [value, plain] = attributeValue();
      if (attribute.declaration) {
        guessedAll = false;
        declareNamespace(attribute, value, plain);
      } else {
        attributes_.push_back(RawAttribute{attribute.local,
                                           attribute.prefix,
                                           attribute.orderKey,
                                           value,
                                           plain,
                                           attribute.prefixXml,
                                           {}});
      }
    }
    if (tree_.depth() + 1 > kMaxDepth) decline();
    openNames_[tree_.depth()] = OpenNames{written, slot, nullptr};

    const InternedText uri = namespaceOf(prefix);
    if (slot != nullptr && slot->info.local == local && slot->info.prefix == prefix) {
      slot->elementURI = uri;
      slot->elementVersion = bindingsVersion_;
    }
    XmlElement& e = tree_.startElement(XmlName{local, uri, prefix});
    if (!attributes_.empty()) {
      if (guessedAll && slot->ordered && slot->version == bindingsVersion_ &&
          slot->attributes.size() == attributes_.size()) {
        addGuessedAttributes(e, *slot);
      } else {
        addAttributes(e);
        if (slot != nullptr) keepOrder(*slot, local, prefix);
      }
    }
    if (empty) endElement();
  }

  // The start tag at `at_` (past its name) when it is written just as the
  // last one of its name was: the same attributes in the same order, each
  // after white space and with "=" and a quote right after its name, values
  // with nothing to replace, and no space before the tag's end. The
  // attributes go straight where their order puts them. False, and nothing
  // read, for any other tag, which the general reading takes on.
  bool guessedTag(const CachedName& slot, InternedName local, InternedText prefix,
                  std::string_view written) {
    const std::size_t n = slot.attributes.size();
    const GuessedAttribute* guesses = slot.attributes.data();
    XmlAttribute* out = arena_.allocate<XmlAttribute>(n);
    const char* p = at_;
    const char* const end = end_;
    for (std::size_t i = 0; i < n; ++i) {
      const GuessedAttribute& guess = guesses[i];
      // Attributes are mostly set apart by one space (more white space
      // then fails the guess of the name), those of "doc" elements by a
      // line break and indentation.
      if (p == end) return false;
      if (*p == ' ') {
        ++p;
      } else {
        const char* const spaced = p;
        p = scanRun<Run::Space>(p, end);
        if (p == spaced) return false;
      }
      // The name's words, then "=" and a quote after the name.
      if (static_cast<std::size_t>(end - p) < 8 * kGuessedWords + 2) return false;
      const auto& masks = kNameMasks[guess.size];
      std::uint64_t differs = (loadWord(p) & masks[0]) ^ guess.words[0];
      for (std::size_t w = 1; 8 * w < guess.size; ++w) {
        differs |= (loadWord(p + 8 * w) & masks[w]) ^ guess.words[w];
      }
      p += guess.size;
      if (differs != 0 || p[0] != '=' || (p[1] != '"' && p[1] != '\'')) return false;
      const char quote = p[1];
      const char* const value = p + 2;
      p = scanRun<Run::Value>(value, end);
      if (p == end || *p != quote) return false;
      const std::size_t size = static_cast<std::size_t>(p - value);
      if (size > kMaxTextLength) return false;
      ++p;
      new (out + guess.position) XmlAttribute(
          XmlName{guess.info.local, guess.uri, guess.info.prefix}, std::string_view(value, size));
    }
    bool empty = false;
    if (p == end) return false;
    if (*p == '/') {
      if (end - p < 2 || p[1] != '>') return false;
      empty = true;
      p += 2;
    } else if (*p == '>') {
      ++p;
    } else {
      return false;
    }
    if (tree_.depth() + 1 > kMaxDepth) decline();
    at_ = p;
    openNames_[tree_.depth()] = OpenNames{written, lastSlot_, nullptr};
    XmlElement& e = tree_.startElement(XmlName{local, slot.elementURI, prefix});
    e.attributes = XmlList<XmlAttribute>(out, n);
    if (empty) endElement();
    return true;
  }

  // The attributes read, all as `slot` guessed them, placed where it says.
  void addGuessedAttributes(XmlElement& e, const CachedName& slot) {
    const std::size_t n = attributes_.size();
    XmlAttribute* out = arena_.allocate<XmlAttribute>(n);
    for (std::size_t i = 0; i < n; ++i) {
      const RawAttribute& a = attributes_[i];
      const GuessedAttribute& guess = slot.attributes[i];
      new (out + guess.position)
          XmlAttribute(XmlName{a.local, guess.uri, a.prefix}, decodedValue(a));
    }
    e.attributes = XmlList<XmlAttribute>(out, n);
  }

  // After `addAttributes`: the order of the attributes just read, for the
  // next element named as `slot` is, when the slot's guess was them all.
  void keepOrder(CachedName& slot, InternedName local, InternedText prefix) {
    slot.ordered = false;
    // The slot may have changed hands while the attributes were read.
    if (slot.info.local != local || slot.info.prefix != prefix) return;
    const std::size_t n = attributes_.size();
    if (slot.attributes.size() < n) return;
    for (std::size_t i = 0; i < n; ++i) {
      const GuessedAttribute& guess = slot.attributes[i];
      if (guess.size == 0 || guess.info.local != attributes_[i].local ||
          guess.info.prefix != attributes_[i].prefix || guess.info.declaration) {
        return;
      }
    }
    slot.attributes.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      const RawAttribute* a = order_[i];
      GuessedAttribute& guess = slot.attributes[static_cast<std::size_t>(a - attributes_.data())];
      guess.position = i;
      guess.uri = a->uri;
    }
    slot.ordered = true;
    slot.version = bindingsVersion_;
  }

  void addAttributes(XmlElement& e) {
    order_.clear();
    for (RawAttribute& a : attributes_) {
      if (a.prefix) a.uri = a.prefixXml ? xmlURI_ : namespaceOf(a.prefix);
      std::size_t j = order_.size();
      order_.push_back(&a);
      for (; j > 0 && attributeBefore(&a, order_[j - 1]); --j) order_[j] = order_[j - 1];
      order_[j] = &a;
    }
    for (std::size_t i = 1; i < order_.size(); ++i) {
      if (order_[i]->local == order_[i - 1]->local && order_[i]->uri == order_[i - 1]->uri) {
        decline();  // the same attribute twice
      }
    }
    XmlAttribute* out = arena_.allocate<XmlAttribute>(order_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) {
      const RawAttribute* a = order_[i];
      new (out + i) XmlAttribute(XmlName{a->local, a->uri, a->prefix}, decodedValue(*a));
    }
    e.attributes = XmlList<XmlAttribute>(out, order_.size());
  }

  // Whether the `n` bytes at `a` and at `b` are the same; both have at
  // least sixteen bytes readable, and `n`.
  static bool sameShortBytes(const char* a, const char* b, std::size_t n) {
    if (n > 16) return std::memcmp(a, b, n) == 0;
    if (n > 8) {
      return loadWord(a) == loadWord(b) &&
             firstBytes(loadWord(a + 8) ^ loadWord(b + 8), n - 8) == 0;
    }
    return firstBytes(loadWord(a) ^ loadWord(b), n) == 0;
  }

  // At "</".
  void endTag() {
    at_ += 2;
    const std::string_view open = openNames_[tree_.depth() - 1].written;
    if (static_cast<std::size_t>(end_ - at_) >= std::max<std::size_t>(16, open.size())) {
      // The open name lies before `at_`, so what is read from `at_` can be
      // read from it.
      if (!sameShortBytes(at_, open.data(), open.size())) decline();
    } else if (!startsWith(open)) {
      decline();
    }
    at_ += open.size();
    if (at_ < end_ && (kNameBytes[byteAt(at_)] & kNameChar || *at_ == ':' || byteAt(at_) >= 0x80)) {
      decline();  // a longer name than the open one
    }
    if (at_ < end_ && *at_ == '>') {
      ++at_;
    } else {
      skipSpace();
      expect('>');
    }
    endElement();
  }

  void endElement() {
    while (!bindings_.empty() && bindings_.back().depth == tree_.depth()) {
      bindings_.pop_back();
      ++bindingsVersion_;
    }
    tree_.endElement();
  }
};

}  // namespace

std::optional<XmlElement> readPlainXml(std::string_view text, XmlArena& arena) {
  try {
    return PlainReader(text, arena).read();
  } catch (const Declined&) {
    return std::nullopt;
  }
}

std::optional<XmlDocument> readPlainXmlDocument(std::string_view text) {
  XmlDocument doc;
  const std::string_view kept = doc.arena->copy(text);
  auto root = readPlainXml(kept, *doc.arena);
  if (!root) return std::nullopt;
  doc.root = *root;
  return doc;
}

}  // namespace corvane
