/*
 * Edits a parsed GIR tree by building changed copies: an edit writes new child and attribute lists
 * into the arena and shares the lists it does not touch. The rules go one after another through
 * each child of the root, and every rule kind is a small action that the shared `walk` runs at the
 * elements its path selects. The declared C types must be tagged before the rules run, because
 * `declaredCTypeOf` otherwise falls back to the c:type the rules may have changed. Returned trees
 * point into the arena, so it has to outlive them.
 */
#include "load/GIRRule.h"

#include <regex.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Util.h"
#include "gir/Type.h"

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
        // The alternatives have different fields, so the branch has to be picked at compile time;
        // a plain `if` would not compile.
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
          // The last branch takes whatever is left: a new rule kind that has a `path` would
          // compile and be printed as a GIRDeleteNode.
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
  // Entries are never erased, and each expression sits behind its own pointer, so it is not copied
  // and the returned reference lasts as long as the thread.
  static thread_local std::map<std::string, std::unique_ptr<Compiled>> cache;
  auto it = cache.find(pattern);
  if (it != cache.end()) return it->second->re;
  auto c = std::make_unique<Compiled>();
  // Callers need only match or no match, so REG_NOSUB drops the positions of subexpressions.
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
// returns the replacement node, or none to delete it; `ran` counts its
// runs. An element below which the action ran gets a new list of children
// in `arena`; the others keep theirs.
template <class Action>
std::optional<XmlNode> walk(const GIRPath& path, std::size_t step, const XmlNode& node,
                            XmlArena& arena, std::size_t& ran, const Action& action) {
  // An empty path selects nothing. Without this test `path[step]` would read past the end.
  if (path.empty()) return node;
  // Nodes that are not elements never match, so they leave here too and the `std::get` below
  // cannot fail.
  if (!nodeSpecMatches(path[step], node)) return node;
  XmlElement element = std::get<XmlElement>(node.v);
  // Each step is tested one level below the step before. With the path (type namespace, type
  // class, name "x"), step 0 tests the given node, step 1 its children and step 2 the children of
  // the matching classes; nothing deeper is searched.
  if (step + 1 == path.size()) {
    ++ran;
    return action(std::move(element));
  }
  std::vector<XmlNode> children;
  bool changed = false;
  for (std::size_t i = 0; i < element.nodes.size(); ++i) {
    const XmlNode& child = element.nodes[i];
    // A deletion leaves no node to compare, so a change is detected by the counter having moved
    // during the child's walk.
    const std::size_t before = ran;
    std::optional<XmlNode> r = walk(path, step + 1, child, arena, ran, action);
    if (!changed) {
      if (ran == before) continue;
      // The first child the action changed: the ones before it stay.
      changed = true;
      children.reserve(element.nodes.size());
      children.assign(element.nodes.begin(), element.nodes.begin() + i);
    }
    // A deleted child is simply not appended. With children a, b, c, d and a change in c alone, a
    // and b are passed over, then copied when c is reached, and c's replacement and d follow.
    if (r) children.push_back(*r);
  }
  if (changed) element.nodes = XmlList<XmlNode>::copyOf(arena, children.data(), children.size());
  return XmlNode{element};
}

template <class Action>
std::optional<XmlNode> walk(const GIRPath& path, const XmlNode& node, XmlArena& arena,
                            const Action& action) {
  std::size_t ran = 0;
  return walk(path, 0, node, arena, ran, action);
}

}  // namespace

bool nameTagMatches(const GIRNameTag& tag, std::string_view value) {
  if (const auto* plain = std::get_if<GIRPlainName>(&tag)) return plain->name == value;
  const regex_t& re = compiledRegex(std::get<GIRRegex>(tag).pattern);
  // A view need not end in a null character, which `regexec` relies on, hence the copy.
  const std::string text(value);
  return regexec(&re, text.c_str(), 0, nullptr, 0) == 0;
}

bool nodeSpecMatches(const GIRNodeSpec& spec, const XmlNode& node) {
  const XmlElement* e = nodeToElement(node);
  if (!e) return false;
  const auto named = [&](const GIRNameTag& tag) {
    // An element without a "name" attribute matches no name tag, not even a pattern that accepts
    // every text.
    const std::string_view* name = lookupLocalAttr("name", *e);
    return name && nameTagMatches(tag, *name);
  };
  if (const auto* s = std::get_if<GIRNamed>(&spec)) return named(s->tag);
  if (const auto* s = std::get_if<GIRType>(&spec)) return e->name.localName == s->localName;
  const auto& s = std::get<GIRTypedName>(spec);
  return e->name.localName == s.localName && named(s.tag);
}

XmlNode setAttrAtPath(const GIRPath& path, const XmlName& attribute, std::string_view value,
                      XmlNode node, XmlArena& arena) {
  // The dereference holds because the walk gives none only when its action does, and this action
  // always returns a node.
  return *walk(path, node, arena, [&](XmlElement e) -> std::optional<XmlNode> {
    std::vector<XmlAttribute> attributes(e.attributes.begin(), e.attributes.end());
    auto it = std::find_if(attributes.begin(), attributes.end(),
                           [&](const auto& a) { return a.first.sameName(attribute); });
    if (it != attributes.end()) {
      // The value belongs to the rule; the copy in the arena lets the tree outlive the rule.
      it->second = arena.copy(value);
    } else {
      // The binary search needs the attributes sorted by name, and inserting at the place it finds
      // keeps them so.
      auto pos = std::lower_bound(attributes.begin(), attributes.end(), attribute,
                                  [](const auto& a, const XmlName& n) { return a.first < n; });
      attributes.insert(pos, {attribute, arena.copy(value)});
    }
    e.attributes = XmlList<XmlAttribute>::copyOf(arena, attributes.data(), attributes.size());
    return XmlNode{e};
  });
}

XmlNode deleteAttrAtPath(const GIRPath& path, const XmlName& attribute, XmlNode node,
                         XmlArena& arena) {
  return *walk(path, node, arena, [&](XmlElement e) -> std::optional<XmlNode> {
    std::vector<XmlAttribute> attributes(e.attributes.begin(), e.attributes.end());
    std::erase_if(attributes, [&](const auto& a) { return a.first.sameName(attribute); });
    e.attributes = XmlList<XmlAttribute>::copyOf(arena, attributes.data(), attributes.size());
    return XmlNode{e};
  });
}

XmlNode addNodeAtPath(const GIRPath& path, const XmlName& element, XmlNode node, XmlArena& arena) {
  return *walk(path, node, arena, [&](XmlElement e) -> std::optional<XmlNode> {
    // Only the local name is compared, so a child of that name in another namespace also prevents
    // the addition. Applying the rule twice adds one child.
    if (!firstChildWithLocalName(element.localName, e)) {
      std::vector<XmlNode> nodes(e.nodes.begin(), e.nodes.end());
      nodes.push_back(XmlNode{XmlElement{element, {}, {}}});
      e.nodes = XmlList<XmlNode>::copyOf(arena, nodes.data(), nodes.size());
    }
    return XmlNode{e};
  });
}

// Gives none only when a path of one step selects `node` itself; a longer path removes elements
// from their parents' lists and the node stays.
std::optional<XmlNode> deleteNodeAtPath(const GIRPath& path, XmlNode node, XmlArena& arena) {
  return walk(path, node, arena, [](XmlElement) -> std::optional<XmlNode> { return std::nullopt; });
}

std::optional<XmlNode> applyGIRRulesToNode(const std::vector<GIRRule>& rules, XmlNode node,
                                           XmlArena& arena) {
  for (const GIRRule& rule : rules) {
    if (const auto* r = std::get_if<GIRSetAttr>(&rule)) {
      // Each rule sees the result of the earlier ones: once a rule has set a "name", later paths
      // must use the new name.
      node = setAttrAtPath(r->target.first, r->target.second, r->value, node, arena);
    } else if (const auto* r = std::get_if<GIRDeleteAttr>(&rule)) {
      node = deleteAttrAtPath(r->path, r->attribute, node, arena);
    } else if (const auto* r = std::get_if<GIRAddNode>(&rule)) {
      node = addNodeAtPath(r->path, r->element, node, arena);
    } else {
      auto kept = deleteNodeAtPath(std::get<GIRDeleteNode>(rule).path, node, arena);
      // With the node gone, the remaining rules have nothing to work on.
      if (!kept) return std::nullopt;
      node = *kept;
    }
  }
  return node;
}

namespace {

// Whether an element of this kind may hold, below it, a type whose C type
// the table of C facts knows it by.
bool holdsTypes(std::string_view local) {
  // The tagging goes down only through these kinds and those of `keysRows`, so a type below a
  // method, for instance, is not reached.
  return local == "repository" || local == "namespace" || local == "record" || local == "union" ||
         local == "class" || local == "interface" || local == "field";
}

bool keysRows(std::string_view local) {
  return local == "record" || local == "union" || local == "callback";
}

// `e` with its types tagged; none when it holds none.
std::optional<XmlElement> tagged(const XmlElement& e, XmlArena& arena) {
  const std::string& local = localName(e);
  const bool tag = keysRows(local);
  if (!tag && !holdsTypes(local)) return std::nullopt;
  XmlElement out = e;
  if (tag) {
    const XmlName& name = declaredCTypeAttr();
    const std::string_view* cType = lookupAttrWithNamespace(GIRXMLNamespace::CGIRNS, "type", e);
    std::vector<XmlAttribute> attributes(e.attributes.begin(), e.attributes.end());
    // An earlier tag is dropped first, so that tagging again leaves one tag, taken from the
    // present c:type.
    std::erase_if(attributes, [&](const auto& a) { return a.first.sameName(name); });
    const auto at = std::lower_bound(attributes.begin(), attributes.end(), name,
                                     [](const auto& a, const XmlName& n) { return a.first < n; });
    // A type without a c:type gets an empty tag instead of none. If a rule later gives it the
    // c:type "Foo", the empty tag still tells that it was declared without one.
    attributes.insert(at, {name, cType != nullptr ? *cType : std::string_view()});
    out.attributes = XmlList<XmlAttribute>::copyOf(arena, attributes.data(), attributes.size());
  }
  std::vector<XmlNode> nodes;
  bool changed = false;
  for (std::size_t i = 0; i < e.nodes.size(); ++i) {
    const XmlElement* child = nodeToElement(e.nodes[i]);
    std::optional<XmlElement> t = child != nullptr ? tagged(*child, arena) : std::nullopt;
    // Nothing is gathered until the first tagged child; then the untouched ones before it are
    // copied over, as in `walk`.
    if (!t && !changed) continue;
    if (!changed) {
      changed = true;
      nodes.assign(e.nodes.begin(), e.nodes.begin() + static_cast<std::ptrdiff_t>(i));
    }
    nodes.push_back(t ? XmlNode{*t} : e.nodes[i]);
  }
  if (changed) out.nodes = XmlList<XmlNode>::copyOf(arena, nodes.data(), nodes.size());
  // None tells the parent that it can keep this child as it is, which spares subtrees without tags
  // a copy.
  if (!tag && !changed) return std::nullopt;
  return out;
}

}  // namespace

XmlElement tagDeclaredCTypes(const XmlElement& root, XmlArena& arena) {
  std::optional<XmlElement> t = tagged(root, arena);
  return t ? *t : root;
}

const std::string_view* declaredCTypeOf(const XmlElement& e) {
  // A tag decides even when empty, which means no declared C type. Only an element without a tag
  // falls back to its current c:type.
  if (const std::string_view* declared = lookupAttr(declaredCTypeAttr(), e))
    return declared->empty() ? nullptr : declared;
  return lookupAttrWithNamespace(GIRXMLNamespace::CGIRNS, "type", e);
}

XmlElement applyGIRRules(const std::vector<GIRRule>& rules, const XmlElement& root,
                         XmlArena& arena) {
  if (rules.empty()) return root;
  std::vector<XmlNode> children;
  children.reserve(root.nodes.size());
  // The first step of every path is tested against these children, so a path starts at
  // "namespace", say, and not at the root. A child that a rule deletes is left out of the new
  // list.
  for (const XmlNode& child : root.nodes) {
    if (auto r = applyGIRRulesToNode(rules, child, arena)) children.push_back(*r);
  }
  XmlElement out = root;
  out.nodes = XmlList<XmlNode>::copyOf(arena, children.data(), children.size());
  return out;
}

}  // namespace corvane
