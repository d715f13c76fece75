// The plain XML reader: a reader of the subset of XML that GIR files keep
// to, which builds the tree libxml2 would, in a fraction of its time. Its
// parts: the scanning of runs of bytes (gir/PlainXmlScan.h), the names
// and their guesses (gir/PlainXmlNames.h) and the tree being built
// (gir/PlainXmlTree.h); here, the reading of markup. Every text of the tree
// is a view of the document's text, which the caller keeps as long as the
// arena, or of a text decoded into the arena.
#include "gir/PlainXml.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "gir/PlainXmlNames.h"
#include "gir/PlainXmlScan.h"
#include "gir/PlainXmlTree.h"

namespace corvane {

namespace plainxml {
namespace {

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
  PlainNames names_;
  // Changes whenever the namespace declarations in scope change.
  std::size_t bindingsVersion_ = 0;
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
    const InternedText prefixText = prefix.empty() ? InternedText() : names_.text(prefix);
    const std::size_t depth = tree_.depth() + 1;  // of the element being read
    for (auto b = bindings_.rbegin(); b != bindings_.rend() && b->depth == depth; ++b) {
      if (b->prefix == prefixText) decline();  // declared twice on one element
    }
    bindings_.push_back(Binding{prefixText, names_.text(uri), depth});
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

  // After the "<" of a start tag.
  void startTag() {
    const char* nameFrom = at_;
    OpenNames* open = tree_.depth() == 0 ? nullptr : &openNames_[tree_.depth() - 1];
    const NameInfo& element = names_.elementName(at_, end_, open);
    CachedName* const slot = names_.lastSlot();
    // Kept apart: the answer lasts only until the next name is read.
    const InternedName local = element.local;
    const InternedText prefix = element.prefix;
    if (element.prefixXml || element.prefixXmlns) decline();
    const std::string_view written = viewFrom(nameFrom);
    if (slot != nullptr && slot->ordered && slot->version == bindingsVersion_ &&
        slot->elementVersion == bindingsVersion_) {
      if (guessedTag(*slot, local, prefix, written)) return;
    }
    bool guessedAll = true;
    const bool empty = readAttributes(slot, guessedAll);
    if (tree_.depth() + 1 > kMaxDepth) decline();
    openNames_[tree_.depth()] = OpenNames{written, slot, nullptr};

    const InternedText uri = namespaceOf(prefix);
    if (slot != nullptr) {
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
        if (slot != nullptr) keepOrder(*slot);
      }
    }
    if (empty) endElement();
  }

  // The attributes of the start tag at `at_` (past the element's name,
  // `slot` where the reader keeps it) into `attributes_`, and its namespace
  // declarations into the bindings, up to the tag's end; whether the tag
  // ends the element too ("/>"). `guessedAll` is cleared unless every
  // attribute's name was as guessed, with no declaration among them.
  bool readAttributes(CachedName* slot, bool& guessedAll) {
    attributes_.clear();
    std::size_t count = 0;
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
        return false;
      }
      if (*at_ == '/') {
        ++at_;
        expect('>');
        return true;
      }
      if (!spaced) decline();
      bool guessed;
      const NameInfo& attribute = names_.attributeName(at_, end_, slot, count++, guessed);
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
  }

  // The start tag at `at_` (past its name) when it is written just as the
  // last one of its name was: the same attributes in the same order, each
  // after white space and with "=" and a quote right after its name, values
  // with nothing to replace, and no space before the tag's end. The
  // attributes go straight where their order puts them. False, and nothing
  // read, for any other tag, which the general reading takes on.
  bool guessedTag(CachedName& slot, InternedName local, InternedText prefix,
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
    openNames_[tree_.depth()] = OpenNames{written, &slot, nullptr};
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
  void keepOrder(CachedName& slot) {
    slot.ordered = false;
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
}  // namespace plainxml

std::optional<XmlElement> readPlainXml(std::string_view text, XmlArena& arena) {
  try {
    return plainxml::PlainReader(text, arena).read();
  } catch (const plainxml::Declined&) {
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
