// The builder of the element tree that both XML readers (the plain one of
// gir/PlainXml.cpp and libxml2's, in gir/Xml.cpp) feed with the parts of a
// document in document order, so that the two build the same tree.
#pragma once

#include <cstddef>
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
    textOpen_ = false;
    ++depth_;
    if (children_.size() <= depth_) children_.emplace_back();
    return std::get<XmlElement>(children_[depth_ - 1].emplace_back().v);
  }

  // Closes the open element; closing the root finishes the tree.
  void endElement() {
    textOpen_ = false;
    if (depth_ == 0) return;
    std::vector<XmlNode>& kids = children_[depth_];
    XmlElement& open = std::get<XmlElement>(children_[depth_ - 1].back().v);
    open.nodes.reserve(kids.size());
    for (XmlNode& n : kids) open.nodes.push_back(std::move(n));
    kids.clear();
    if (--depth_ == 0) {
      root_ = std::move(open);
      children_[0].clear();
    }
  }

  // Text of the open element: a std::string_view, or a std::string that
  // moves into its node. Text handed over in several pieces with nothing
  // between them (as libxml2 may) is one text node.
  template <class Text>
  void addText(Text&& text) {
    if (depth_ == 0) return;
    std::vector<XmlNode>& kids = children_[depth_];
    if (textOpen_) {
      std::get<XmlContent>(kids.back().v).text.append(text);
    } else {
      kids.push_back(XmlNode{XmlContent{std::string(std::forward<Text>(text))}});
      textOpen_ = true;
    }
  }

  // A comment or processing instruction. Those outside the root element are
  // not part of the element tree.
  void addNode(XmlNode node) {
    textOpen_ = false;
    if (depth_ > 0) children_[depth_].push_back(std::move(node));
  }

  // The root element, once it is closed.
  std::optional<XmlElement>& root() { return root_; }

 private:
  // children_[d] gathers the nodes of the open element at depth d + 1 (the
  // root is at depth 1; children_[0] holds the root itself). An open
  // element is built in place as the last node of its parent's buffer, and
  // its own nodes move once, at its end, into a list of their exact size.
  // The buffers are reused from element to element.
  std::vector<std::vector<XmlNode>> children_{1};
  std::size_t depth_ = 0;
  // Whether the last node of the open element is a text node that more
  // text extends.
  bool textOpen_ = false;
  std::optional<XmlElement> root_;
};

}  // namespace corvane
