#include "gir/Xml.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <ostream>
#include <unordered_set>

#include "base/Files.h"
#include "base/FlatHashMap.h"
#include "base/Text.h"
#include "base/Util.h"
#include "gir/PlainXml.h"
#include "gir/XmlTreeBuilder.h"

namespace corvane {

// ---------------------------------------------------------------------------
// Interning

namespace {
// The process-wide pool of interned texts: a memo table of a pure function
// (a text has one address for the whole process), shared by every
// generation and thread, and guarded by its own mutex. Each document's
// reader interns a distinct name once and keeps the answer in a table of
// its own, so the pool is asked rarely. Node-based: the strings never move,
// so their addresses identify them. Namespace URIs, prefixes and local
// names share it.
const std::string* internPooled(std::string_view text) {
  static std::mutex mutex;
  static std::unordered_set<std::string> pool;
  const std::lock_guard<std::mutex> lock(mutex);
  return &*pool.emplace(text).first;
}
}  // namespace

InternedText InternedText::intern(std::string_view text) {
  return InternedText(internPooled(text));
}

InternedName::InternedName() {
  static const std::string* const empty = internPooled({});
  p_ = empty;
}

InternedName InternedName::intern(std::string_view text) {
  return InternedName(internPooled(text));
}

std::string operator+(InternedName a, std::string_view b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out += a.str();
  out += b;
  return out;
}

std::string operator+(std::string_view a, InternedName b) {
  std::string out;
  out.reserve(a.size() + b.size());
  out += a;
  out += b.str();
  return out;
}

std::ostream& operator<<(std::ostream& os, InternedName n) {
  return os << n.str();
}

void showsPrec(Printer& p, int d, InternedName n) {
  showsPrec(p, d, n.str());
}

std::strong_ordering operator<=>(InternedText a, InternedText b) {
  if (a.p_ == b.p_) return std::strong_ordering::equal;
  if (!a.p_) return std::strong_ordering::less;
  if (!b.p_) return std::strong_ordering::greater;
  return *a.p_ <=> *b.p_;
}

void showsPrec(Printer& p, int d, InternedText t) {
  p.show(d, t.toOptional());
}

// ---------------------------------------------------------------------------
// The arena

void* XmlArena::allocateSlow(std::size_t size, std::size_t align) {
  // A request of its own block when it is large; otherwise a new block,
  // each twice the size of the one before, up to 1 MiB.
  constexpr std::size_t kLargestBlock = 1024 * 1024;
  if (size + align > nextBlockSize_ / 4) {
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(size + align));
    auto at = reinterpret_cast<std::uintptr_t>(blocks_.back().get());
    at = (at + align - 1) & ~static_cast<std::uintptr_t>(align - 1);
    return reinterpret_cast<void*>(at);
  }
  blocks_.push_back(std::make_unique_for_overwrite<char[]>(nextBlockSize_));
  next_ = blocks_.back().get();
  end_ = next_ + nextBlockSize_;
  nextBlockSize_ = std::min(2 * nextBlockSize_, kLargestBlock);
  return allocateBytes(size, align);
}

std::string_view XmlArena::copy(std::string_view text) {
  if (text.empty()) return {};
  char* out = allocate<char>(text.size());
  std::memcpy(out, text.data(), text.size());
  return std::string_view(out, text.size());
}

// ---------------------------------------------------------------------------
// Text forms

void showsPrec(Printer& p, int d, const XmlName& n) {
  p.record(d, "XmlName", field("localName", n.localName), field("namespaceURI", n.namespaceURI),
           field("prefix", n.prefix));
}

namespace {
struct AttributeMapView {
  const XmlList<XmlAttribute>& attrs;
};
void showsPrec(Printer& p, int d, const AttributeMapView& m) {
  p.parensIf(d >= kAppPrec, [&] { p.raw("fromList ").show(0, m.attrs); });
}
}  // namespace

void showsPrec(Printer& p, int d, const XmlElement& e) {
  p.record(d, "XmlElement", field("elementName", e.name),
           field("elementAttributes", AttributeMapView{e.attributes}),
           field("elementNodes", e.nodes));
}

void showsPrec(Printer& p, int d, const XmlNode& n) {
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, XmlElement>) {
          p.constructor(d, "NodeElement", x);
        } else if constexpr (std::is_same_v<X, XmlInstruction>) {
          p.parensIf(d >= kAppPrec, [&] {
            p.raw("NodeInstruction ");
            p.record(kAppPrec, "Instruction", field("instructionTarget", x.target),
                     field("instructionData", x.data));
          });
        } else if constexpr (std::is_same_v<X, XmlContent>) {
          p.constructor(d, "NodeContent", x.text);
        } else {
          p.constructor(d, "NodeComment", x.text);
        }
      },
      n.v);
}

void showsPrec(Printer& p, int, GIRXMLNamespace ns) {
  switch (ns) {
    case GIRXMLNamespace::GLibGIRNS:
      p.raw("GLibGIRNS");
      break;
    case GIRXMLNamespace::CGIRNS:
      p.raw("CGIRNS");
      break;
    case GIRXMLNamespace::CoreGIRNS:
      p.raw("CoreGIRNS");
      break;
  }
}

// ---------------------------------------------------------------------------
// Reading

namespace {

// libxml2 hands names and namespace URIs over as pointers into its
// dictionary: one pointer per distinct text for the whole parse. This table
// maps those pointers to their interned texts without hashing the text.
struct DictionaryHash {
  std::size_t operator()(const xmlChar* key) const {
    const auto bits = reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(bits >> 32);
  }
};
template <class Interned>
class DictionaryTable {
 public:
  Interned get(const xmlChar* key) {
    auto [value, made] = table_.tryEmplace(key);
    if (made) *value = Interned::intern(reinterpret_cast<const char*>(key));
    return *value;
  }

 private:
  FlatHashMap<const xmlChar*, Interned, DictionaryHash> table_;
};

// What libxml2's callbacks build: the tree, and the first error.
struct TreeBuilder {
  explicit TreeBuilder(XmlArena& arena) : tree(arena), arena(arena) {}
  XmlTreeBuilder tree;
  XmlArena& arena;
  std::string firstError;
  bool rejected = false;  // a declaration stopped the parse
  DictionaryTable<InternedText> uris;
  DictionaryTable<InternedName> names;

  InternedText internXml(const xmlChar* s) {
    if (s == nullptr) return InternedText();
    return uris.get(s);
  }
};

// Without entity substitution, libxml2 hands attribute values over with an
// ampersand (from "&amp;" or "&#38;") re-encoded as "&#38;"; undo that. The
// value is copied into the document's arena: libxml2's own does not last.
std::string_view attributeValue(XmlArena& arena, const xmlChar* begin, const xmlChar* end) {
  std::string_view raw(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin));
  if (raw.find('&') == std::string_view::npos) return arena.copy(raw);
  std::string out;
  out.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw.compare(i, 5, "&#38;") == 0) {
      out += '&';
      i += 4;
    } else {
      out += raw[i];
    }
  }
  return arena.copy(out);
}

// The order of XmlName (local name, then namespace URI, then prefix; an
// absent text first) on libxml2's strings, before any name is built.
int compareXmlText(const xmlChar* a, const xmlChar* b) {
  if (a == b) return 0;
  if (a == nullptr) return -1;
  if (b == nullptr) return 1;
  return std::strcmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b));
}
bool attributeBefore(const xmlChar** a, const xmlChar** b) {
  // Each attribute is (local name, prefix, URI, value begin, value end).
  if (const int c = compareXmlText(a[0], b[0])) return c < 0;
  if (const int c = compareXmlText(a[2], b[2])) return c < 0;
  return compareXmlText(a[1], b[1]) < 0;
}

void onStartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                    int, const xmlChar**, int nbAttributes, int, const xmlChar** attributes) {
  auto* b = static_cast<TreeBuilder*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
  XmlElement& e = b->tree.startElement();
  e.name = XmlName{b->names.get(localname), b->internXml(uri), b->internXml(prefix)};
  if (nbAttributes > 0) {
    // Sorted before they are built, so that no built attribute moves.
    const auto count = static_cast<std::size_t>(nbAttributes);
    constexpr std::size_t kInline = 16;
    const xmlChar** inlineOrder[kInline];
    std::vector<const xmlChar**> heapOrder;
    const xmlChar*** order = inlineOrder;
    if (count > kInline) {
      heapOrder.resize(count);
      order = heapOrder.data();
    }
    for (std::size_t i = 0; i < count; ++i) {
      const xmlChar** a = attributes + 5 * i;
      std::size_t j = i;
      for (; j > 0 && attributeBefore(a, order[j - 1]); --j) order[j] = order[j - 1];
      order[j] = a;
    }
    XmlAttribute* built = b->arena.allocate<XmlAttribute>(count);
    for (std::size_t i = 0; i < count; ++i) {
      const xmlChar** a = order[i];
      new (built + i)
          XmlAttribute(XmlName{b->names.get(a[0]), b->internXml(a[2]), b->internXml(a[1])},
                       attributeValue(b->arena, a[3], a[4]));
    }
    e.attributes = XmlList<XmlAttribute>(built, count);
  }
}

void onEndElement(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
  static_cast<TreeBuilder*>(static_cast<xmlParserCtxtPtr>(ctx)->_private)->tree.endElement();
}

void onCharacters(void* ctx, const xmlChar* ch, int len) {
  static_cast<TreeBuilder*>(static_cast<xmlParserCtxtPtr>(ctx)->_private)
      ->tree.addText(
          std::string_view(reinterpret_cast<const char*>(ch), static_cast<std::size_t>(len)));
}

void onComment(void* ctx, const xmlChar* value) {
  auto* b = static_cast<TreeBuilder*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
  b->tree.addNode(XmlNode{XmlComment{b->arena.copy(reinterpret_cast<const char*>(value))}});
}

void onProcessingInstruction(void* ctx, const xmlChar* target, const xmlChar* data) {
  auto* b = static_cast<TreeBuilder*>(static_cast<xmlParserCtxtPtr>(ctx)->_private);
  b->tree.addNode(
      XmlNode{XmlInstruction{b->arena.copy(reinterpret_cast<const char*>(target)),
                             b->arena.copy(data ? reinterpret_cast<const char*>(data) : "")}});
}

// GIR files carry no document type declaration. One with an internal subset
// could declare entities that expand into text without bound, so any
// declaration stops the parse before its subset is read.
void rejectDeclaration(xmlParserCtxtPtr pctx, const std::string& what) {
  auto* b = static_cast<TreeBuilder*>(pctx->_private);
  if (b->firstError.empty()) {
    const int line = pctx->input ? pctx->input->line : 0;
    b->firstError =
        std::to_string(line) + ": " + inputText(what) + " is not accepted in a GIR file";
  }
  b->rejected = true;
  xmlStopParser(pctx);
}

void onInternalSubset(void* ctx, const xmlChar* name, const xmlChar*, const xmlChar*) {
  rejectDeclaration(static_cast<xmlParserCtxtPtr>(ctx),
                    std::string("a document type declaration (<!DOCTYPE ") +
                        (name ? reinterpret_cast<const char*>(name) : "") + ">)");
}

void onEntityDecl(void* ctx, const xmlChar* name, int, const xmlChar*, const xmlChar*, xmlChar*) {
  rejectDeclaration(static_cast<xmlParserCtxtPtr>(ctx),
                    std::string("an entity declaration (") +
                        (name ? reinterpret_cast<const char*>(name) : "") + ")");
}

void onStructuredError(void* ctx, xmlErrorPtr err) {
  auto* pctx = static_cast<xmlParserCtxtPtr>(ctx);
  auto* b = static_cast<TreeBuilder*>(pctx->_private);
  if (!b || !err || err->level < XML_ERR_ERROR || !b->firstError.empty()) return;
  std::string msg = err->message ? err->message : "unknown XML error";
  while (!msg.empty() && msg.back() == '\n') msg.pop_back();
  // libxml2 quotes the input it complains about.
  b->firstError =
      std::to_string(err->line) + ":" + std::to_string(err->int2) + ": " + inputText(msg);
  // Only the first error is reported: reading on (libxml2 goes on past
  // errors without its callbacks) would be work for nothing, or worse.
  xmlStopParser(pctx);
}

// The line of a document type declaration in the prolog of `text` (before
// the root element), if there is one. Found before libxml2 reads anything,
// so that no declaration is ever read, whatever errors surround it.
std::optional<std::size_t> doctypeLine(std::string_view text) {
  std::size_t at = 0;
  const auto skipPast = [&](std::string_view end) {
    const std::size_t found = text.find(end, at);
    at = found == std::string_view::npos ? text.size() : found + end.size();
  };
  if (text.starts_with("\xEF\xBB\xBF")) at = 3;  // a byte-order mark
  while (at < text.size()) {
    const char c = text[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++at;
    } else if (text.compare(at, 2, "<?") == 0) {
      skipPast("?>");
    } else if (text.compare(at, 4, "<!--") == 0) {
      skipPast("-->");
    } else if (text.compare(at, 9, "<!DOCTYPE") == 0) {
      return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + at, '\n'));
    } else {
      return std::nullopt;  // the root element, or text libxml2 rejects
    }
  }
  return std::nullopt;
}

// The checks both readers share, before either reads anything.
void checkBeforeReading(const char* data, std::size_t size, const std::string& displayName) {
  // libxml2 cannot even start on no bytes, and says only that.
  if (size == 0) fatalError(displayName + ": empty file");
  if (size > static_cast<std::size_t>(INT32_MAX)) {
    fatalError(displayName + ": XML file too large");
  }
  if (const auto line = doctypeLine(std::string_view(data, size))) {
    fatalError(displayName + ":" + std::to_string(*line) +
               ": a document type declaration is not accepted in a GIR file");
  }
}

XmlDocument parseWithLibxml(const char* data, std::size_t size, const std::string& displayName) {
  checkBeforeReading(data, size, displayName);
  xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(data, static_cast<int>(size));
  if (!ctxt) fatalError(displayName + ": could not create the XML parser");
  struct CtxtOwner {
    xmlParserCtxtPtr p;
    ~CtxtOwner() {
      // libxml2 builds a document of its own for entity declarations.
      if (p->myDoc) xmlFreeDoc(p->myDoc);
      xmlFreeParserCtxt(p);
    }
  } owner{ctxt};

  xmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = onStartElement;
  sax.endElementNs = onEndElement;
  sax.characters = onCharacters;
  // The same handler for white space tells libxml2 not to scan white space
  // for whether the document's grammar could ignore it; it hands all of it
  // over as characters either way.
  sax.ignorableWhitespace = onCharacters;
  sax.cdataBlock = onCharacters;
  sax.comment = onComment;
  sax.processingInstruction = onProcessingInstruction;
  sax.serror = onStructuredError;
  sax.internalSubset = onInternalSubset;
  sax.entityDecl = onEntityDecl;
  // The context owns its handler and frees it; hand it a copy of ours.
  *ctxt->sax = sax;

  XmlDocument doc;
  TreeBuilder builder(*doc.arena);
  ctxt->_private = &builder;
  ctxt->userData = ctxt;
  xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);

  const int rc = xmlParseDocument(ctxt);
  if (rc != 0 || !ctxt->wellFormed || builder.rejected || !builder.tree.root()) {
    std::string msg =
        builder.firstError.empty() ? "not a well-formed XML document" : builder.firstError;
    fatalError(displayName + ":" + msg);
  }
  doc.root = *builder.tree.root();
  return doc;
}

// Plain documents, which all GIR files are, go through the fast reader;
// anything it declines goes through libxml2, which reads the rest of XML
// and reports the errors. `doc`'s arena keeps the bytes of `text`, of which
// the plain reader's texts are views.
XmlDocument parseXmlBuffer(XmlDocument doc, std::string_view text, const std::string& displayName) {
  checkBeforeReading(text.data(), text.size(), displayName);
  if (auto root = readPlainXml(text, *doc.arena)) {
    doc.root = *root;
    return doc;
  }
  return parseWithLibxml(text.data(), text.size(), displayName);
}

}  // namespace

XmlDocument parseXmlFile(const std::filesystem::path& path) {
  const std::string shown = inputText(path.native());
  return reportingOutOfMemory("reading “" + shown + "”", [&] {
    FileBytes bytes = readRegularFile(path);
    const std::string_view text = bytes.view();
    XmlDocument doc;
    doc.arena->keep(std::move(bytes.data));
    return parseXmlBuffer(std::move(doc), text, shown);
  });
}

XmlDocument parseXmlString(std::string_view text, std::string_view displayName) {
  XmlDocument doc;
  const std::string_view kept = doc.arena->copy(text);
  return parseXmlBuffer(std::move(doc), kept.empty() ? text : kept, std::string(displayName));
}

XmlDocument parseXmlStringWithLibxml(std::string_view text, std::string_view displayName) {
  return parseWithLibxml(text.data(), text.size(), std::string(displayName));
}

// ---------------------------------------------------------------------------
// Queries

std::string_view girNamespace(GIRXMLNamespace ns) {
  switch (ns) {
    case GIRXMLNamespace::GLibGIRNS:
      return "http://www.gtk.org/introspection/glib/1.0";
    case GIRXMLNamespace::CGIRNS:
      return "http://www.gtk.org/introspection/c/1.0";
    case GIRXMLNamespace::CoreGIRNS:
      return "http://www.gtk.org/introspection/core/1.0";
  }
  return {};
}

InternedText girNamespaceInterned(GIRXMLNamespace ns) {
  static const InternedText glib = InternedText::intern(girNamespace(GIRXMLNamespace::GLibGIRNS));
  static const InternedText c = InternedText::intern(girNamespace(GIRXMLNamespace::CGIRNS));
  static const InternedText core = InternedText::intern(girNamespace(GIRXMLNamespace::CoreGIRNS));
  switch (ns) {
    case GIRXMLNamespace::GLibGIRNS:
      return glib;
    case GIRXMLNamespace::CGIRNS:
      return c;
    case GIRXMLNamespace::CoreGIRNS:
      return core;
  }
  return {};
}

XmlName xmlLocalName(std::string_view local) {
  return XmlName{InternedName::intern(local), {}, {}};
}

XmlName xmlNSName(GIRXMLNamespace ns, std::string_view local) {
  return XmlName{InternedName::intern(local), girNamespaceInterned(ns), {}};
}

std::vector<const XmlElement*> subelements(const XmlElement& e) {
  std::vector<const XmlElement*> out;
  for (const auto& n : e.nodes) {
    if (const auto* c = nodeToElement(n)) out.push_back(c);
  }
  return out;
}

const std::string& localName(const XmlElement& e) {
  return e.name.localName.str();
}

std::vector<const XmlElement*> childElemsWithLocalName(std::string_view local,
                                                       const XmlElement& e) {
  std::vector<const XmlElement*> out;
  for (const auto& n : e.nodes) {
    const auto* c = nodeToElement(n);
    if (c && c->name.localName == local) out.push_back(c);
  }
  return out;
}

const XmlElement* firstChildWithLocalName(std::string_view local, const XmlElement& e) {
  for (const auto& n : e.nodes) {
    const auto* c = nodeToElement(n);
    if (c && c->name.localName == local) return c;
  }
  return nullptr;
}

std::vector<const XmlElement*> childElemsWithNSName(GIRXMLNamespace ns, std::string_view local,
                                                    const XmlElement& e) {
  const InternedText uri = girNamespaceInterned(ns);
  std::vector<const XmlElement*> out;
  for (const auto& n : e.nodes) {
    const auto* c = nodeToElement(n);
    if (c && c->name.namespaceURI == uri && c->name.localName == local) out.push_back(c);
  }
  return out;
}

std::optional<std::string> getElementContent(const XmlElement& e) {
  std::optional<std::string> text;
  for (const auto& n : e.nodes) {
    if (const auto* t = std::get_if<XmlContent>(&n.v)) {
      if (text) {
        *text += t->text;
      } else {
        text.emplace(t->text);
      }
    } else if (text && nodeToElement(n) != nullptr) {
      break;
    }
  }
  return text;
}

const std::string_view* lookupAttr(const XmlName& name, const XmlElement& e) {
  for (const XmlAttribute& a : e.attributes) {
    if (a.first.sameName(name)) return &a.second;
  }
  return nullptr;
}

const std::string_view* lookupAttrWithNamespace(GIRXMLNamespace ns, const XmlName& name,
                                                const XmlElement& e) {
  return lookupAttrWithNamespace(ns, std::string_view(name.localName), e);
}

const std::string_view* lookupAttrWithNamespace(GIRXMLNamespace ns, std::string_view local,
                                                const XmlElement& e) {
  const InternedText uri = girNamespaceInterned(ns);
  for (const XmlAttribute& a : e.attributes) {
    if (a.first.namespaceURI == uri && a.first.localName == local) return &a.second;
  }
  return nullptr;
}

const std::string_view* lookupLocalAttr(std::string_view local, const XmlElement& e) {
  for (const XmlAttribute& a : e.attributes) {
    if (!a.first.namespaceURI && a.first.localName == local) return &a.second;
  }
  return nullptr;
}

const XmlElement* firstChildWithLocalName(InternedName local, const XmlElement& e) {
  for (const auto& n : e.nodes) {
    const auto* c = nodeToElement(n);
    if (c && c->name.localName == local) return c;
  }
  return nullptr;
}

const std::string_view* lookupAttrWithNamespace(GIRXMLNamespace ns, InternedName local,
                                                const XmlElement& e) {
  const InternedText uri = girNamespaceInterned(ns);
  for (const XmlAttribute& a : e.attributes) {
    if (a.first.localName == local && a.first.namespaceURI == uri) return &a.second;
  }
  return nullptr;
}

}  // namespace corvane
