// Edit rules that correct a GIR document before it is read: set or delete
// an attribute, add an empty child element, or delete elements, each at the
// elements a node path selects. Overrides files produce them; the loader
// applies them to every document it reads.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/Show.h"
#include "gir/Xml.h"

namespace corvane {

struct GIRPlainName {
  std::string name;
  friend bool operator==(const GIRPlainName&, const GIRPlainName&) = default;
};
// A POSIX extended regular expression, matched as a search.
struct GIRRegex {
  std::string pattern;
  friend bool operator==(const GIRRegex&, const GIRRegex&) = default;
};
using GIRNameTag = std::variant<GIRPlainName, GIRRegex>;
void showsPrec(Printer& p, int d, const GIRNameTag& tag);

// An element with a matching "name" attribute.
struct GIRNamed {
  GIRNameTag tag;
  friend bool operator==(const GIRNamed&, const GIRNamed&) = default;
};
// An element with this local name.
struct GIRType {
  std::string localName;
  friend bool operator==(const GIRType&, const GIRType&) = default;
};
// Both of the above.
struct GIRTypedName {
  std::string localName;
  GIRNameTag tag;
  friend bool operator==(const GIRTypedName&, const GIRTypedName&) = default;
};
using GIRNodeSpec = std::variant<GIRNamed, GIRType, GIRTypedName>;
void showsPrec(Printer& p, int d, const GIRNodeSpec& spec);

using GIRPath = std::vector<GIRNodeSpec>;

struct GIRSetAttr {
  std::pair<GIRPath, XmlName> target;
  std::string value;
  friend bool operator==(const GIRSetAttr&, const GIRSetAttr&) = default;
};
struct GIRDeleteAttr {
  GIRPath path;
  XmlName attribute;
  friend bool operator==(const GIRDeleteAttr&, const GIRDeleteAttr&) = default;
};
struct GIRAddNode {
  GIRPath path;
  XmlName element;
  friend bool operator==(const GIRAddNode&, const GIRAddNode&) = default;
};
struct GIRDeleteNode {
  GIRPath path;
  friend bool operator==(const GIRDeleteNode&, const GIRDeleteNode&) = default;
};
using GIRRule = std::variant<GIRSetAttr, GIRDeleteAttr, GIRAddNode, GIRDeleteNode>;
void showsPrec(Printer& p, int d, const GIRRule& rule);

// Applies the rules, in order, to the children of the root element (the
// root itself is never matched, changed or removed). The lists and texts of
// the changed tree go into `arena`, the arena of the root's document; what
// no rule changes stays as it is.
XmlElement applyGIRRules(const std::vector<GIRRule>& rules, const XmlElement& root,
                         XmlArena& arena);
// The tree with every record, union and callback type (at namespace level,
// or held by a type's field) keeping the c:type it has now where no rule can
// change it (gir/Type.h, declaredCTypeAttr): the table of C facts keys rows
// by the C type the unedited document declares, which is the C type C
// uses, whatever the overrides call it. Applied before the rules.
XmlElement tagDeclaredCTypes(const XmlElement& root, XmlArena& arena);
// The C type that the element `e` was declared with before the rules, if
// any (its c:type, where it was not tagged).
const std::string_view* declaredCTypeOf(const XmlElement& e);

// The node after the rules; none when a rule deleted it.
std::optional<XmlNode> applyGIRRulesToNode(const std::vector<GIRRule>& rules, XmlNode node,
                                           XmlArena& arena);

XmlNode setAttrAtPath(const GIRPath& path, const XmlName& attribute, std::string_view value,
                      XmlNode node, XmlArena& arena);
XmlNode deleteAttrAtPath(const GIRPath& path, const XmlName& attribute, XmlNode node,
                         XmlArena& arena);
XmlNode addNodeAtPath(const GIRPath& path, const XmlName& element, XmlNode node, XmlArena& arena);
std::optional<XmlNode> deleteNodeAtPath(const GIRPath& path, XmlNode node, XmlArena& arena);

bool nodeSpecMatches(const GIRNodeSpec& spec, const XmlNode& node);
// A regular expression that does not compile ends the run.
bool nameTagMatches(const GIRNameTag& tag, std::string_view value);

}  // namespace corvane
