// The tree the plain XML reader (gir/PlainXml.cpp) builds as it reads. Its
// texts are views: of the document's text, which the caller of the reader
// keeps as long as the arena (the arena owns the file's bytes, or a copy
// of the string read), or of text decoded into the arena itself. Lists of
// nodes and attributes are built in the arena too, so every view in the
// tree lives as long as the arena, and the tree with it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string_view>
#include <type_traits>
#include <variant>

#include "gir/PlainXmlScan.h"
#include "gir/Xml.h"

namespace corvane::plainxml {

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

}  // namespace corvane::plainxml
