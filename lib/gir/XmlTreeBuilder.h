// The builder of the element tree that both XML readers (the plain one of
// gir/PlainXml.cpp and libxml2's, in gir/Xml.cpp) feed with the parts of a
// document in document order, so that the two build the same tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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
  // The number of open elements: 0 outside the root element.
  std::size_t depth() const { return depth_; }

  // Opens an element, as the last node of the open one, and returns it for
  // the caller to name and give its attributes.
  XmlElement& startElement() {
    // White space before an element is the indentation of element content.
    blankPending_ = false;
    textOpen_ = false;
    holdsElements_[depth_] = true;
    ++depth_;
    if (children_.size() <= depth_) {
      children_.emplace_back();
      holdsElements_.push_back(false);
    }
    holdsElements_[depth_] = false;
    return std::get<XmlElement>(children_[depth_ - 1].emplace_back().v);
  }

  // Closes the open element; closing the root finishes the tree.
  void endElement() {
    if (depth_ == 0) return;
    std::vector<XmlNode>& kids = children_[depth_];
    const bool holdsElements = holdsElements_[depth_];
    // White space alone in an element of text only is its text.
    if (blankPending_ && !holdsElements) materializeBlank();
    blankPending_ = false;
    textOpen_ = false;
    XmlElement& open = std::get<XmlElement>(children_[depth_ - 1].back().v);
    open.nodes.reserve(kids.size());
    for (XmlNode& n : kids) {
      if (holdsElements && isBlankText(n)) continue;
      open.nodes.push_back(std::move(n));
    }
    kids.clear();
    if (--depth_ == 0) {
      root_ = std::move(open);
      children_[0].clear();
    }
  }

  // Text of the open element: a std::string_view, or a std::string that
  // moves into its node. Text handed over in several pieces with nothing
  // between them (as libxml2 may) is one text node. Text of white space
  // alone in an element that holds elements (the indentation between
  // them, nearly every text of a GIR file) is not kept: no reader looks at
  // it, and a run of it waits here until the element shows whether it
  // holds text only.
  template <class Text>
  void addText(Text&& text) {
    addTextAs(std::forward<Text>(text), false, isBlank(std::string_view(text)));
  }
  // Text that stays where it is until the tree is finished (the reader's
  // own copy of the document): white space waits as a view of it.
  void addLastingText(std::string_view text) { addTextAs(text, true, isBlank(text)); }
  // Such text that the reader knows is white space alone.
  void addLastingBlank(std::string_view text) { addTextAs(text, true, true); }

  // A comment or processing instruction. Those outside the root element are
  // not part of the element tree.
  void addNode(XmlNode node) {
    if (blankPending_) materializeBlank();
    blankPending_ = false;
    textOpen_ = false;
    if (depth_ > 0) children_[depth_].push_back(std::move(node));
  }

  // The root element, once it is closed.
  std::optional<XmlElement>& root() { return root_; }

 private:
  template <class Text>
  void addTextAs(Text&& text, bool lasting, bool blank) {
    if (depth_ == 0) return;
    std::vector<XmlNode>& kids = children_[depth_];
    if (textOpen_) {
      std::get<XmlContent>(kids.back().v).text.append(text);
      return;
    }
    const std::string_view view(text);
    if (blank) {
      if (!blankPending_ && lasting) {
        blank_ = view;
      } else {
        // Kept in the builder's own buffer: the reader's may not last.
        if (!blankPending_) {
          blankStore_.clear();
        } else if (blank_.data() != blankStore_.data()) {
          blankStore_.assign(blank_);
        }
        blankStore_.append(view);
        blank_ = blankStore_;
      }
      blankPending_ = true;
      return;
    }
    if (blankPending_) {
      materializeBlank();
      std::get<XmlContent>(kids.back().v).text.append(view);
      return;
    }
    kids.push_back(XmlNode{XmlContent{std::string(std::forward<Text>(text))}});
    textOpen_ = true;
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
    children_[depth_].push_back(XmlNode{XmlContent{std::string(blank_)}});
    blankPending_ = false;
    textOpen_ = true;
  }

  // children_[d] gathers the nodes of the open element at depth d + 1 (the
  // root is at depth 1; children_[0] holds the root itself). An open
  // element is built in place as the last node of its parent's buffer, and
  // its own nodes move once, at its end, into a list of their exact size.
  // The buffers are reused from element to element.
  std::vector<std::vector<XmlNode>> children_{1};
  // holdsElements_[d]: whether the open element at depth d holds an element.
  std::vector<char> holdsElements_ = std::vector<char>(1, false);
  std::size_t depth_ = 0;
  // Whether the last node of the open element is a text node that more
  // text extends.
  bool textOpen_ = false;
  // White space of the open element not yet placed: `blank_`, a view of
  // the reader's lasting text or of `blankStore_`.
  bool blankPending_ = false;
  std::string_view blank_;
  std::string blankStore_;
  std::optional<XmlElement> root_;
};

}  // namespace corvane
