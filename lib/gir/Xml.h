// The XML document model the GIR readers work on, and the queries they use.
//
// A file is read once into this immutable tree: by a reader of its own
// (gir/PlainXml.h) when it keeps to the plain XML that GIR files are written
// in, by libxml2 otherwise; no code outside Xml.cpp sees libxml2. Local
// names, namespace URIs and prefixes are interned, so comparing them is a
// pointer comparison. Text of white space alone in an element that holds
// elements and no other text (the indentation of the file) is not kept;
// everywhere else white space is text as libxml2's own tree has it.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/Show.h"

namespace corvane {

// An interned, possibly absent text (namespace URIs and prefixes). Two
// interned texts are equal exactly when they are the same pointer.
class InternedText {
 public:
  InternedText() = default;
  static InternedText intern(std::string_view text);
  bool present() const { return p_ != nullptr; }
  explicit operator bool() const { return present(); }
  const std::string& operator*() const { return *p_; }
  const std::string* operator->() const { return p_; }
  std::optional<std::string> toOptional() const {
    return p_ ? std::optional<std::string>(*p_) : std::nullopt;
  }
  friend bool operator==(InternedText a, InternedText b) { return a.p_ == b.p_; }
  friend std::strong_ordering operator<=>(InternedText a, InternedText b);

 private:
  explicit InternedText(const std::string* p) : p_(p) {}
  const std::string* p_ = nullptr;
};
void showsPrec(Printer& p, int d, InternedText t);

// An interned text that is always present: the local names of elements and
// attributes. GIR files use a few hundred distinct names over hundreds of
// thousands of elements and attributes, so a name is one pointer instead of
// a string of its own. It reads as a `const std::string&`.
class InternedName {
 public:
  InternedName();  // the empty name
  static InternedName intern(std::string_view text);
  const std::string& str() const { return *p_; }
  operator const std::string&() const { return *p_; }
  operator std::string_view() const { return *p_; }
  bool empty() const { return p_->empty(); }
  std::size_t size() const { return p_->size(); }

  friend bool operator==(InternedName a, InternedName b) { return a.p_ == b.p_; }
  friend bool operator==(InternedName a, std::string_view b) {
    return std::string_view(*a.p_) == b;
  }
  friend std::strong_ordering operator<=>(InternedName a, InternedName b) {
    if (a.p_ == b.p_) return std::strong_ordering::equal;
    return *a.p_ <=> *b.p_;
  }
  friend std::string operator+(InternedName a, std::string_view b);
  friend std::string operator+(std::string_view a, InternedName b);
  friend std::ostream& operator<<(std::ostream& os, InternedName n);

 private:
  explicit InternedName(const std::string* p) : p_(p) {}
  const std::string* p_;
};
void showsPrec(Printer& p, int d, InternedName n);

// An XML name. Two names are the same name when their namespace URIs and
// local names are equal; the prefix plays no part in look-ups.
struct XmlName {
  InternedName localName;
  InternedText namespaceURI;
  InternedText prefix;

  bool sameName(const XmlName& o) const {
    return namespaceURI == o.namespaceURI && localName == o.localName;
  }
  friend bool operator==(const XmlName&, const XmlName&) = default;
  friend std::strong_ordering operator<=>(const XmlName&, const XmlName&) = default;
};
void showsPrec(Printer& p, int d, const XmlName& n);

struct XmlNode;

// The memory of one document's tree: the bytes it was read from, which its
// texts are views of, and the lists and texts built for it. Everything is
// freed at once with the arena, without a walk over the tree: what is built
// here must need no destructor.
class XmlArena {
 public:
  XmlArena() = default;
  XmlArena(const XmlArena&) = delete;
  XmlArena& operator=(const XmlArena&) = delete;

  // Room for `n` values of T, uninitialised.
  template <class T>
  T* allocate(std::size_t n) {
    static_assert(std::is_trivially_destructible_v<T>);
    return static_cast<T*>(allocateBytes(n * sizeof(T), alignof(T)));
  }
  // A copy of `text` that lives as long as the arena.
  std::string_view copy(std::string_view text);
  // Keeps `bytes` as long as the arena lives; views of them stay valid.
  void keep(std::unique_ptr<char[]> bytes) { kept_.push_back(std::move(bytes)); }

 private:
  void* allocateBytes(std::size_t size, std::size_t align) {
    auto at = reinterpret_cast<std::uintptr_t>(next_);
    at = (at + align - 1) & ~static_cast<std::uintptr_t>(align - 1);
    if (at + size <= reinterpret_cast<std::uintptr_t>(end_)) {
      next_ = reinterpret_cast<char*>(at + size);
      return reinterpret_cast<void*>(at);
    }
    return allocateSlow(size, align);
  }
  void* allocateSlow(std::size_t size, std::size_t align);

  std::vector<std::unique_ptr<char[]>> blocks_;
  std::vector<std::unique_ptr<char[]>> kept_;
  std::size_t nextBlockSize_ = 16 * 1024;
  char* next_ = nullptr;
  char* end_ = nullptr;
};

// A list of a tree, in its document's arena. Lists are never changed in
// place: a tree is changed by building new lists (copies of an element
// share them).
template <class T>
class XmlList {
 public:
  XmlList() = default;
  XmlList(const T* data, std::size_t size) : data_(data), size_(size) {}
  // A copy of `values` in `arena`.
  static XmlList copyOf(XmlArena& arena, const T* values, std::size_t n) {
    if (n == 0) return {};
    T* out = arena.allocate<T>(n);
    std::uninitialized_copy(values, values + n, out);
    return XmlList(out, n);
  }

  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const T& operator[](std::size_t i) const { return data_[i]; }
  const T& at(std::size_t i) const {
    if (i >= size_) throw std::out_of_range("XmlList::at");
    return data_[i];
  }

  friend bool operator==(const XmlList& a, const XmlList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  const T* data_ = nullptr;
  std::size_t size_ = 0;
};
template <class T>
void showsPrec(Printer& p, int, const XmlList<T>& values) {
  p.group('[', ']', [&](auto&& element) {
    for (const auto& v : values) element(v);
  });
}

// An attribute: its name and its value, with the references in it replaced
// and its tabs and line feeds made spaces.
using XmlAttribute = std::pair<XmlName, std::string_view>;

// An element. Its texts and lists are views: they live in the arena of the
// document it belongs to (XmlDocument), and as long as it.
struct XmlElement {
  XmlName name;
  // Attributes in ascending name order, one value per name.
  XmlList<XmlAttribute> attributes;
  XmlList<XmlNode> nodes;
};
void showsPrec(Printer& p, int d, const XmlElement& e);

struct XmlInstruction {
  std::string_view target;
  std::string_view data;
};
struct XmlContent {
  std::string_view text;
};
struct XmlComment {
  std::string_view text;
};

struct XmlNode {
  std::variant<XmlElement, XmlInstruction, XmlContent, XmlComment> v;
};
void showsPrec(Printer& p, int d, const XmlNode& n);

// A document: its root element, and the arena the tree lives in. Moving a
// document keeps its tree where it is.
struct XmlDocument {
  XmlElement root;
  std::unique_ptr<XmlArena> arena = std::make_unique<XmlArena>();
};

// Reading XML. Network access, external entities and DTD loading are off.
// Malformed input is a FatalError carrying libxml2's message.
XmlDocument parseXmlFile(const std::filesystem::path& path);
XmlDocument parseXmlString(std::string_view text, std::string_view displayName = "<string>");
// libxml2's reading alone, without the fast reader of plain documents: the
// reference that reader is checked against.
XmlDocument parseXmlStringWithLibxml(std::string_view text,
                                     std::string_view displayName = "<string>");

// The XML namespaces of GIR documents.
enum class GIRXMLNamespace { GLibGIRNS, CGIRNS, CoreGIRNS };
void showsPrec(Printer& p, int d, GIRXMLNamespace ns);
std::string_view girNamespace(GIRXMLNamespace ns);  // the namespace URI
InternedText girNamespaceInterned(GIRXMLNamespace ns);

XmlName xmlLocalName(std::string_view local);
XmlName xmlNSName(GIRXMLNamespace ns, std::string_view local);

// Inline: the readers ask it of every node they walk past, white-space
// text included.
inline const XmlElement* nodeToElement(const XmlNode& node) {
  return std::get_if<XmlElement>(&node.v);
}
std::vector<const XmlElement*> subelements(const XmlElement& e);
const std::string& localName(const XmlElement& e);
std::vector<const XmlElement*> childElemsWithLocalName(std::string_view local, const XmlElement& e);
const XmlElement* firstChildWithLocalName(std::string_view local, const XmlElement& e);
std::vector<const XmlElement*> childElemsWithNSName(GIRXMLNamespace ns, std::string_view local,
                                                    const XmlElement& e);
// The text of the element's first text child node, joined with the text
// nodes after it up to its next child element: a comment or processing
// instruction inside a text is no part of it, and does not end it. None
// when the element has no text node.
std::optional<std::string> getElementContent(const XmlElement& e);
// Attribute value by name (namespace URI and local name), if present.
const std::string_view* lookupAttr(const XmlName& name, const XmlElement& e);
// Attribute value by the local name of `name` in the given namespace.
const std::string_view* lookupAttrWithNamespace(GIRXMLNamespace ns, const XmlName& name,
                                                const XmlElement& e);
const std::string_view* lookupAttrWithNamespace(GIRXMLNamespace ns, std::string_view local,
                                                const XmlElement& e);
// Shorthand: attribute with a local name and no namespace.
const std::string_view* lookupLocalAttr(std::string_view local, const XmlElement& e);

// The same look-ups by an interned local name, which compare pointers only.
const XmlElement* firstChildWithLocalName(InternedName local, const XmlElement& e);
const std::string_view* lookupAttrWithNamespace(GIRXMLNamespace ns, InternedName local,
                                                const XmlElement& e);
inline const std::string_view* lookupLocalAttr(InternedName local, const XmlElement& e) {
  for (const XmlAttribute& a : e.attributes) {
    if (a.first.localName == local && !a.first.namespaceURI) return &a.second;
  }
  return nullptr;
}

}  // namespace corvane
