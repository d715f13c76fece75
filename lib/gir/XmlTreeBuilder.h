// The builder of the element tree that libxml2's reading (gir/Xml.cpp)
// feeds with the parts of a document in document order. libxml2 hands text
// over in pieces, in buffers of its own that do not last: the builder joins
// the pieces and copies them into the document's arena. The plain reader
// (gir/PlainXml.cpp) builds the same tree with a builder of its own, from
// text that lasts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "gir/Xml.h"

namespace corvane {

class XmlTreeBuilder {
 public:
  // Builds into `arena`, which must outlive the tree.
  explicit XmlTreeBuilder(XmlArena& arena) : arena_(arena) {}
  XmlTreeBuilder(const XmlTreeBuilder&) = delete;
  XmlTreeBuilder& operator=(const XmlTreeBuilder&) = delete;

  // The number of open elements: 0 outside the root element.
  std::size_t depth() const { return depth_; }

  // Opens an element, as the last node of the open one, and returns it for
  // the caller to name and give its attributes.
  XmlElement& startElement() {
    // White space before an element is the indentation of element content,
    // unless the element holds text too: it waits for the element's end.
    if (blankPending_ && !blank_.empty()) {
      if (holdsText_[depth_]) {
        materializeBlank();
      } else {
        deferBlank();
      }
    }
    blankPending_ = false;
    closeText();
    holdsElements_[depth_] = true;
    ++depth_;
    if (children_.size() <= depth_) {
      children_.emplace_back();
      holdsElements_.push_back(false);
      holdsText_.push_back(false);
      deferredFrom_.push_back(0);
    }
    holdsElements_[depth_] = false;
    holdsText_[depth_] = false;
    deferredFrom_[depth_] = deferred_.size();
    return std::get<XmlElement>(children_[depth_ - 1].emplace_back().v);
  }

  // Closes the open element; closing the root finishes the tree.
  void endElement() {
    if (depth_ == 0) return;
    std::vector<XmlNode>& kids = children_[depth_];
    // White space is text where it stands (as libxml2 keeps it) in an
    // element of text only, or of text and elements; only in an element of
    // elements and white space is it no node.
    const bool keepBlanks = !holdsElements_[depth_] || holdsText_[depth_];
    if (blankPending_ && keepBlanks) materializeBlank();
    blankPending_ = false;
    closeText();
    XmlElement& open = std::get<XmlElement>(children_[depth_ - 1].back().v);
    const std::size_t deferred = deferredFrom_[depth_];
    if (keepBlanks) {
      const std::size_t count = kids.size() + (deferred_.size() - deferred);
      if (count > 0) {
        XmlNode* out = arena_.allocate<XmlNode>(count);
        XmlNode* at = out;
        std::size_t next = deferred;
        for (std::size_t i = 0; i < kids.size(); ++i) {
          for (; next < deferred_.size() && deferred_[next].position == i; ++next)
            new (at++) XmlNode{XmlContent{deferredText(deferred_[next])}};
          new (at++) XmlNode(kids[i]);
        }
        open.nodes = XmlList<XmlNode>(out, count);
      }
    } else if (!kids.empty()) {
      std::size_t count = 0;
      for (const XmlNode& n : kids) count += !isBlankText(n);
      XmlNode* out = arena_.allocate<XmlNode>(count);
      XmlNode* at = out;
      for (const XmlNode& n : kids) {
        if (!isBlankText(n)) new (at++) XmlNode(n);
      }
      open.nodes = XmlList<XmlNode>(out, count);
    }
    dropDeferred(deferred);
    kids.clear();
    if (--depth_ == 0) {
      root_ = open;
      children_[0].clear();
    }
  }

  // Text of the open element, which the tree keeps a copy of. Text handed
  // over in several pieces with nothing between them (as libxml2 may) is
  // one text node. Text of white space alone in an element that holds
  // elements and no other text (the indentation between them, nearly every
  // text of a GIR file) is not kept: no reader looks at it, and a run of it
  // waits here, or before the element it precedes, until the element shows
  // what it holds. Elsewhere it is kept as libxml2 keeps it: a "doc"
  // element's text starts with the white space before a child element.
  void addText(std::string_view text) {
    if (depth_ == 0) return;
    const bool blank = isBlank(text);
    if (textOpen_) {
      if (!blank) holdsText_[depth_] = true;
      openText_.append(text);
      return;
    }
    if (blank) {
      if (!blankPending_) blank_.clear();
      blank_.append(text);
      blankPending_ = true;
      return;
    }
    holdsText_[depth_] = true;
    if (blankPending_) {
      materializeBlank();
    } else {
      openTextNode();
    }
    openText_.append(text);
  }

  // A comment or processing instruction. Those outside the root element are
  // not part of the element tree.
  void addNode(XmlNode node) {
    if (blankPending_) materializeBlank();
    blankPending_ = false;
    closeText();
    if (depth_ > 0) children_[depth_].push_back(node);
  }

  // The root element, once it is closed.
  std::optional<XmlElement>& root() { return root_; }

 private:
  // Opens a text node as the last node of the open element, its text
  // gathered in `openText_` until it is closed.
  void openTextNode() {
    children_[depth_].push_back(XmlNode{XmlContent{}});
    textOpen_ = true;
    openText_.clear();
  }
  // Ends the open text node: its text is copied into the arena.
  void closeText() {
    if (textOpen_) std::get<XmlContent>(children_[depth_].back().v).text = arena_.copy(openText_);
    textOpen_ = false;
  }

  // Whether the text is XML white space alone. Indentation is a line break
  // and a run of spaces, read eight at a time.
  static bool isBlank(std::string_view text) {
    constexpr std::uint64_t kSpaces = 0x2020202020202020ULL;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
      if (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        if (word == kSpaces) {
          p += 8;
          continue;
        }
      }
      const char c = *p++;
      if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return false;
    }
    return true;
  }
  static bool isBlankText(const XmlNode& n) {
    const auto* t = std::get_if<XmlContent>(&n.v);
    return t != nullptr && isBlank(t->text);
  }
  // The waiting white space as a text node that more text extends.
  void materializeBlank() {
    openTextNode();
    blankPending_ = false;
    openText_.append(blank_);
  }

  // White space before an element in an element that has held no text so
  // far: a node only if text comes before the element ends. Its text waits
  // in `deferredStore_`.
  struct Deferred {
    std::size_t position;  // the index of the node it comes before
    std::size_t stored;    // its start in `deferredStore_`
    std::size_t size;
  };
  void deferBlank() {
    deferred_.push_back(Deferred{children_[depth_].size(), deferredStore_.size(), blank_.size()});
    deferredStore_.append(blank_);
  }
  std::string_view deferredText(const Deferred& d) {
    return arena_.copy(std::string_view(deferredStore_).substr(d.stored, d.size));
  }
  // Drops the deferred white space from `from` on, and its text, which is
  // the last in the store.
  void dropDeferred(std::size_t from) {
    if (from < deferred_.size()) deferredStore_.resize(deferred_[from].stored);
    deferred_.resize(from);
  }

  XmlArena& arena_;
  // children_[d] gathers the nodes of the open element at depth d + 1 (the
  // root is at depth 1; children_[0] holds the root itself). An open
  // element is built in place as the last node of its parent's buffer, and
  // its own nodes move once, at its end, into a list of their exact size.
  // The buffers are reused from element to element.
  std::vector<std::vector<XmlNode>> children_{1};
  // holdsElements_[d]: whether the open element at depth d holds an element;
  // holdsText_[d], text other than white space.
  std::vector<char> holdsElements_ = std::vector<char>(1, false);
  std::vector<char> holdsText_ = std::vector<char>(1, false);
  // The white space before elements of the open elements that hold no
  // text so far, innermost last; deferredFrom_[d], where those of the open
  // element at depth d start.
  std::vector<Deferred> deferred_;
  std::vector<std::size_t> deferredFrom_ = std::vector<std::size_t>(1, 0);
  std::string deferredStore_;
  std::size_t depth_ = 0;
  // Whether the last node of the open element is a text node that more
  // text extends; its text so far.
  bool textOpen_ = false;
  std::string openText_;
  // White space of the open element not yet placed, when `blankPending_`.
  bool blankPending_ = false;
  std::string blank_;
  std::optional<XmlElement> root_;
};

}  // namespace corvane
