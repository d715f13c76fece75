#include "gir/PlainXml.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "base/Hash.h"
#include "base/Text.h"
#include "base/Words.h"
#include "gir/XmlTreeBuilder.h"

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

class PlainReader {
 public:
  PlainReader(std::string_view text, XmlArena& arena)
      : at_(text.data()), end_(text.data() + text.size()), arena_(arena), tree_(arena) {}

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
    std::string_view prefix;  // empty for the default namespace
    InternedText uri;
    std::size_t depth;
  };
  struct RawAttribute {
    std::string_view prefix;
    std::string_view local;
    std::string_view value;  // as written, between the quotes
    bool plainValue;         // no reference, tab or line feed to replace
    InternedText uri;
  };

  const char* at_;
  const char* end_;
  XmlArena& arena_;
  XmlTreeBuilder tree_;
  std::vector<std::string_view> openNames_;  // as written, for the end tags
  std::vector<Binding> bindings_;
  std::vector<RawAttribute> attributes_;
  std::vector<const RawAttribute*> order_;
  std::string scratch_;
  ViewTable<InternedName> names_;
  ViewTable<InternedText> texts_;
  const InternedText xmlPrefix_ = InternedText::intern("xml");
  const InternedText xmlURI_ = InternedText::intern(kXmlNamespace);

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

  std::string_view ncName() {
    const char* from = at_;
    if (at_ == end_ || !(kNameBytes[byteAt(at_)] & kNameStart)) decline();
    // In a local, which no store through a character pointer can change.
    const char* p = at_ + 1;
    const char* const end = end_;
    while (p < end && (kNameBytes[byteAt(p)] & kNameChar)) ++p;
    at_ = p;
    return viewFrom(from);
  }

  // A name with an optional prefix: (prefix, local name).
  std::pair<std::string_view, std::string_view> qualifiedName() {
    const char* from = at_;
    std::string_view first = ncName();
    std::pair<std::string_view, std::string_view> name{{}, first};
    if (at_ < end_ && *at_ == ':') {
      ++at_;
      name = {first, ncName()};
      if (at_ < end_ && *at_ == ':') decline();
    }
    if (static_cast<std::size_t>(at_ - from) > kMaxNameLength) decline();
    if (at_ < end_ && byteAt(at_) >= 0x80) decline();
    return name;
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
    tree_.addNode(XmlNode{XmlComment{std::string_view(from, dashes)}});
  }

  // The text up to the next "<", as one node when there is any.
  void text() {
    const char* from = at_;
    // Nearly every text of a GIR file is the indentation before a tag.
    if (const char* blankEnd = scanRun<Run::Space>(at_, end_);
        blankEnd != end_ && *blankEnd == '<') {
      if (static_cast<std::size_t>(blankEnd - from) > kMaxTextLength) decline();
      at_ = blankEnd;
      if (at_ != from) tree_.addLastingBlank(viewFrom(from));
      return;
    }
    const char* chunk = at_;
    std::string decoded;
    bool decoding = false;
    for (;;) {
      at_ = scanRun<Run::Text>(at_, end_);
      if (at_ == end_) decline();  // the root element is not closed
      const char c = *at_;
      if (c == '<') break;
      if (c == '&') {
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
      decoded.append(chunk, at_);
      if (!decoded.empty()) tree_.addText(decoded);
    } else if (at_ != from) {
      tree_.addLastingText(viewFrom(from));
    }
  }

  // An attribute value between quotes, checked as it is read.
  std::pair<std::string_view, bool> attributeValue() {
    if (at_ == end_ || (*at_ != '"' && *at_ != '\'')) decline();
    const char quote = *at_++;
    const char* from = at_;
    bool plain = true;
    std::string scratch;
    for (;;) {
      at_ = scanRun<Run::Value>(at_, end_);
      if (at_ == end_) decline();
      const char c = *at_;
      if (c == quote) break;
      if (c == '"' || c == '\'') {
        ++at_;
      } else if (c == '&') {
        plain = false;
        appendReference(at_, end_, scratch);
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

  void declareNamespace(std::string_view prefix, std::string_view uri, bool plain) {
    if (prefix == "xml" || prefix == "xmlns" || !plain || !plainNamespaceURI(uri)) decline();
    const std::size_t depth = tree_.depth() + 1;  // of the element being read
    for (auto b = bindings_.rbegin(); b != bindings_.rend() && b->depth == depth; ++b) {
      if (b->prefix == prefix) decline();  // declared twice on one element
    }
    bindings_.push_back(Binding{prefix, texts_.get(uri), depth});
  }

  // The URI a prefix stands for in the current element (the default
  // namespace for none); declines a prefix not declared.
  InternedText namespaceOf(std::string_view prefix) const {
    for (auto b = bindings_.rbegin(); b != bindings_.rend(); ++b) {
      if (b->prefix == prefix) return b->uri;
    }
    if (!prefix.empty()) decline();
    return {};
  }

  // The order the full reader gives attributes: by local name, then
  // namespace URI, then prefix, an absent one first.
  static bool attributeBefore(const RawAttribute* a, const RawAttribute* b) {
    if (a->local[0] != b->local[0]) return byteAt(a->local.data()) < byteAt(b->local.data());
    if (const int c = a->local.compare(b->local)) return c < 0;
    if (a->uri != b->uri) {
      if (!a->uri) return true;
      if (!b->uri) return false;
      return *a->uri < *b->uri;
    }
    return a->prefix < b->prefix;
  }

  // After the "<" of a start tag.
  void startTag() {
    const char* nameFrom = at_;
    const auto [prefix, local] = qualifiedName();
    const std::string_view written = viewFrom(nameFrom);
    attributes_.clear();
    bool empty = false;
    for (;;) {
      const bool spaced = skipSpace();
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
      const auto [attrPrefix, attrLocal] = qualifiedName();
      skipSpace();
      expect('=');
      skipSpace();
      const auto [value, plain] = attributeValue();
      if (attrPrefix.empty() && attrLocal == "xmlns") {
        declareNamespace({}, value, plain);
      } else if (attrPrefix == "xmlns") {
        declareNamespace(attrLocal, value, plain);
      } else {
        attributes_.push_back(RawAttribute{attrPrefix, attrLocal, value, plain, {}});
      }
    }
    if (prefix == "xml" || prefix == "xmlns") decline();
    if (tree_.depth() + 1 > kMaxDepth) decline();
    openNames_.push_back(written);

    const InternedText uri = namespaceOf(prefix);
    XmlElement& e = tree_.startElement();
    e.name = XmlName{names_.get(local), uri, prefix.empty() ? InternedText() : texts_.get(prefix)};
    if (!attributes_.empty()) addAttributes(e);
    if (empty) endElement();
  }

  void addAttributes(XmlElement& e) {
    order_.clear();
    for (RawAttribute& a : attributes_) {
      if (!a.prefix.empty()) a.uri = a.prefix == "xml" ? xmlURI_ : namespaceOf(a.prefix);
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
      const InternedText prefix = a->prefix.empty()
                                      ? InternedText()
                                      : (a->prefix == "xml" ? xmlPrefix_ : texts_.get(a->prefix));
      new (out + i) XmlAttribute(XmlName{names_.get(a->local), a->uri, prefix}, decodedValue(*a));
    }
    e.attributes = XmlList<XmlAttribute>(out, order_.size());
  }

  // At "</".
  void endTag() {
    at_ += 2;
    const std::string_view open = openNames_.back();
    if (!startsWith(open)) decline();
    at_ += open.size();
    if (at_ < end_ && (kNameBytes[byteAt(at_)] & kNameChar || *at_ == ':' || byteAt(at_) >= 0x80)) {
      decline();  // a longer name than the open one
    }
    skipSpace();
    expect('>');
    endElement();
  }

  void endElement() {
    while (!bindings_.empty() && bindings_.back().depth == tree_.depth()) bindings_.pop_back();
    openNames_.pop_back();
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
