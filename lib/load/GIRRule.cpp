#include "load/GIRRule.h"

#include <regex.h>

#include <algorithm>
#include <map>
#include <memory>

#include "base/Util.h"

namespace corvane {

void showsPrec(Printer& p, int d, const GIRNameTag& tag) {
  if (const auto* plain = std::get_if<GIRPlainName>(&tag)) {
    p.constructor(d, "GIRPlainName", plain->name);
  } else {
    p.constructor(d, "GIRRegex", std::get<GIRRegex>(tag).pattern);
  }
}

void showsPrec(Printer& p, int d, const GIRNodeSpec& spec) {
  std::visit(
      [&](const auto& s) {
        using S = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<S, GIRNamed>) {
          p.constructor(d, "GIRNamed", s.tag);
        } else if constexpr (std::is_same_v<S, GIRType>) {
          p.constructor(d, "GIRType", s.localName);
        } else {
          p.constructor(d, "GIRTypedName", s.localName, s.tag);
        }
      },
      spec);
}

void showsPrec(Printer& p, int d, const GIRRule& rule) {
  std::visit(
      [&](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, GIRSetAttr>) {
          p.constructor(d, "GIRSetAttr", r.target, r.value);
        } else if constexpr (std::is_same_v<R, GIRDeleteAttr>) {
          p.constructor(d, "GIRDeleteAttr", r.path, r.attribute);
        } else if constexpr (std::is_same_v<R, GIRAddNode>) {
          p.constructor(d, "GIRAddNode", r.path, r.element);
        } else {
          p.constructor(d, "GIRDeleteNode", r.path);
        }
      },
      rule);
}

namespace {

// Compiled patterns: the same rule is tested against thousands of elements.
// A process-wide memo table of a pure function (a pattern compiles to the
// same expression every time), one per thread so that no thread waits for
// another. An invalid pattern ends the run and is not kept.
const regex_t& compiledRegex(const std::string& pattern) {
  struct Compiled {
    regex_t re;
    bool compiled = false;  // regfree is only defined for a compiled pattern
    ~Compiled() {
      if (compiled) regfree(&re);
    }
  };
  static thread_local std::map<std::string, std::unique_ptr<Compiled>> cache;
  auto it = cache.find(pattern);
  if (it != cache.end()) return it->second->re;
  auto c = std::make_unique<Compiled>();
  const int rc = regcomp(&c->re, pattern.c_str(), REG_EXTENDED | REG_NOSUB);
  if (rc != 0) {
    char buf[256];
    regerror(rc, &c->re, buf, sizeof buf);
    fatalError("Invalid regular expression " + quoteText(pattern) + " in an XML edit rule: " + buf);
  }
  c->compiled = true;
  return cache.emplace(pattern, std::move(c)).first->second->re;
}

// The walk shared by the four rule kinds: follow every element matching the
// path and run `action` on the elements the last step selects. The action
// returns the replacement node, or none to delete it.
template <class Action>
std::optional<XmlNode> walk(const GIRPath& path, std::size_t step, XmlNode node,
                            const Action& action) {
  if (path.empty()) return node;
  if (!nodeSpecMatches(path[step], node)) return node;
  auto& element = std::get<XmlElement>(node.v);
  if (step + 1 == path.size()) return action(std::move(element));
  std::vector<XmlNode> children;
  children.reserve(element.nodes.size());
  for (auto& child : element.nodes) {
    if (auto r = walk(path, step + 1, std::move(child), action)) children.push_back(std::move(*r));
  }
  element.nodes = std::move(children);
  return node;
}

}  // namespace

bool nameTagMatches(const GIRNameTag& tag, const std::string& value) {
  if (const auto* plain = std::get_if<GIRPlainName>(&tag)) return plain->name == value;
  const regex_t& re = compiledRegex(std::get<GIRRegex>(tag).pattern);
  return regexec(&re, value.c_str(), 0, nullptr, 0) == 0;
}

bool nodeSpecMatches(const GIRNodeSpec& spec, const XmlNode& node) {
  const XmlElement* e = nodeToElement(node);
  if (!e) return false;
  const auto named = [&](const GIRNameTag& tag) {
    const std::string* name = lookupLocalAttr("name", *e);
    return name && nameTagMatches(tag, *name);
  };
  if (const auto* s = std::get_if<GIRNamed>(&spec)) return named(s->tag);
  if (const auto* s = std::get_if<GIRType>(&spec)) return e->name.localName == s->localName;
  const auto& s = std::get<GIRTypedName>(spec);
  return e->name.localName == s.localName && named(s.tag);
}

XmlNode setAttrAtPath(const GIRPath& path, const XmlName& attribute, const std::string& value,
                      XmlNode node) {
  return *walk(path, 0, std::move(node), [&](XmlElement e) -> std::optional<XmlNode> {
    auto it = std::find_if(e.attributes.begin(), e.attributes.end(),
                           [&](const auto& a) { return a.first.sameName(attribute); });
    if (it != e.attributes.end()) {
      it->second = value;
    } else {
      auto pos = std::lower_bound(e.attributes.begin(), e.attributes.end(), attribute,
                                  [](const auto& a, const XmlName& n) { return a.first < n; });
      e.attributes.insert(pos, {attribute, value});
    }
    return XmlNode{std::move(e)};
  });
}

XmlNode deleteAttrAtPath(const GIRPath& path, const XmlName& attribute, XmlNode node) {
  return *walk(path, 0, std::move(node), [&](XmlElement e) -> std::optional<XmlNode> {
    std::erase_if(e.attributes, [&](const auto& a) { return a.first.sameName(attribute); });
    return XmlNode{std::move(e)};
  });
}

XmlNode addNodeAtPath(const GIRPath& path, const XmlName& element, XmlNode node) {
  return *walk(path, 0, std::move(node), [&](XmlElement e) -> std::optional<XmlNode> {
    if (!firstChildWithLocalName(element.localName, e)) {
      e.nodes.push_back(XmlNode{XmlElement{element, {}, {}}});
    }
    return XmlNode{std::move(e)};
  });
}

std::optional<XmlNode> deleteNodeAtPath(const GIRPath& path, XmlNode node) {
  return walk(path, 0, std::move(node),
              [](XmlElement) -> std::optional<XmlNode> { return std::nullopt; });
}

std::optional<XmlNode> applyGIRRulesToNode(const std::vector<GIRRule>& rules, XmlNode node) {
  for (const GIRRule& rule : rules) {
    if (const auto* r = std::get_if<GIRSetAttr>(&rule)) {
      node = setAttrAtPath(r->target.first, r->target.second, r->value, std::move(node));
    } else if (const auto* r = std::get_if<GIRDeleteAttr>(&rule)) {
      node = deleteAttrAtPath(r->path, r->attribute, std::move(node));
    } else if (const auto* r = std::get_if<GIRAddNode>(&rule)) {
      node = addNodeAtPath(r->path, r->element, std::move(node));
    } else {
      auto kept = deleteNodeAtPath(std::get<GIRDeleteNode>(rule).path, std::move(node));
      if (!kept) return std::nullopt;
      node = std::move(*kept);
    }
  }
  return node;
}

XmlElement applyGIRRules(const std::vector<GIRRule>& rules, XmlElement root) {
  if (rules.empty()) return root;
  std::vector<XmlNode> children;
  children.reserve(root.nodes.size());
  for (XmlNode& child : root.nodes) {
    if (auto r = applyGIRRulesToNode(rules, std::move(child))) children.push_back(std::move(*r));
  }
  root.nodes = std::move(children);
  return root;
}

}  // namespace corvane
