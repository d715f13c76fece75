#include "load/GIRDocument.h"

#include <string_view>

#include "base/Text.h"
#include "base/Util.h"
#include "gir/Repository.h"
#include "gir/Type.h"

namespace corvane {

namespace {

constexpr std::size_t kReaderMessageLimit = 4000;

bool markedNotIntrospectable(const XmlElement& e) {
  const std::string_view* v = lookupLocalAttr("introspectable", e);
  return v && *v == "0";
}

// Runs `reader` on `element` and appends its record to `out` as an API
// entry, built in its place there: a class's record moves once into its
// entry, not through every wrapper on the way.
template <class Alternative, class F>
bool readEntry(const std::string& ns, const AliasMap& aliases, const XmlElement& element,
               F&& reader, std::vector<std::pair<Name, API>>& out) {
  auto r = runParser(ns, aliases, element, reader);
  // The message shows the element that failed, which may be a whole class
  // with all its methods and their documentation.
  if (!r) fatalError("Parse error: " + cutText(r.error().message, kReaderMessageLimit));
  auto& [name, record] = r.value();
  out.emplace_back(std::move(name), Alternative{std::move(record)});
  return true;
}

// Appends the entry `e` declares to `out`; false for the elements that
// declare none.
bool readNamespaceChild(const std::string& ns, const AliasMap& aliases, const XmlElement& e,
                        std::vector<std::pair<Name, API>>& out) {
  const std::string_view kind = e.name.localName;
  if (kind == "alias") return false;
  if (kind == "constant") return readEntry<APIConst>(ns, aliases, e, parseConstant, out);
  if (kind == "enumeration") return readEntry<APIEnum>(ns, aliases, e, parseEnum, out);
  if (kind == "bitfield") return readEntry<APIFlags>(ns, aliases, e, parseFlags, out);
  if (kind == "function") return readEntry<APIFunction>(ns, aliases, e, parseFunction, out);
  if (kind == "callback") return readEntry<APICallback>(ns, aliases, e, parseCallback, out);
  if (kind == "record") return readEntry<APIStruct>(ns, aliases, e, parseStruct, out);
  if (kind == "union") return readEntry<APIUnion>(ns, aliases, e, parseUnion, out);
  if (kind == "class") return readEntry<APIObject>(ns, aliases, e, parseObject, out);
  if (kind == "interface") return readEntry<APIInterface>(ns, aliases, e, parseInterface, out);
  if (kind == "boxed" || kind == "docsection") return false;
  fatalError("Unknown GIR element \"" + e.name.localName + "\" when processing namespace \"" + ns +
             "\", aborting.");
}

// A type marked as not introspectable, read for the layout of the
// structures that hold it; none when it is of another kind or cannot be
// read.
std::optional<std::pair<Name, API>> readLayoutOnly(const std::string& ns, const AliasMap& aliases,
                                                   const XmlElement& e) {
  const std::string_view kind = e.name.localName;
  const auto read = [&]<class Alternative>(auto&& reader) -> std::optional<std::pair<Name, API>> {
    auto r = runParser(ns, aliases, e, reader);
    if (!r) return std::nullopt;
    auto& [name, record] = r.value();
    return std::pair<Name, API>(std::move(name), API(Alternative{std::move(record)}));
  };
  if (kind == "record") return read.template operator()<APIStruct>(parseStruct);
  if (kind == "union") return read.template operator()<APIUnion>(parseUnion);
  if (kind == "callback") return read.template operator()<APICallback>(parseCallback);
  if (kind == "enumeration") return read.template operator()<APIEnum>(parseEnum);
  if (kind == "bitfield") return read.template operator()<APIFlags>(parseFlags);
  return std::nullopt;
}

// The C type an "alias" element declares and the C type of its target, when
// it gives both.
std::optional<std::pair<std::string, std::string>> cAlias(const XmlElement& alias) {
  const std::string_view* cType = lookupAttrWithNamespace(GIRXMLNamespace::CGIRNS, "type", alias);
  if (!cType) return std::nullopt;
  for (const XmlNode& node : alias.nodes) {
    const XmlElement* c = nodeToElement(node);
    if (!c || (c->name.localName != "type" && c->name.localName != "array")) continue;
    const std::string_view* target = lookupAttrWithNamespace(GIRXMLNamespace::CGIRNS, "type", *c);
    if (!target) return std::nullopt;
    return std::pair(std::string(*cType), std::string(*target));
  }
  return std::nullopt;
}

GIRNamespace parseNamespace(const AliasMap& aliases, const XmlElement& element, std::string name,
                            std::string version) {
  GIRNamespace ns{std::move(name), std::move(version), {}, {}, {}};
  // Room for an entry per child that may declare one, so that no entry
  // moves again while the list grows.
  ns.nsAPIs.reserve(detail::countChildren(
      element, [](const XmlElement& c) { return c.name.localName != "alias"; }));
  for (const XmlNode& node : element.nodes) {
    const XmlElement* e = nodeToElement(node);
    if (!e) continue;
    // A typedef is one in C whether or not its alias is introspectable.
    if (e->name.localName == "alias") {
      if (auto a = cAlias(*e)) ns.nsCAliases.push_back(std::move(*a));
      continue;
    }
    if (markedNotIntrospectable(*e)) {
      if (auto t = readLayoutOnly(ns.nsName, aliases, *e)) ns.nsLayoutOnly.push_back(std::move(*t));
      continue;
    }
    if (!readNamespaceChild(ns.nsName, aliases, *e, ns.nsAPIs)) continue;
    if (const std::string_view* cType =
            lookupAttrWithNamespace(GIRXMLNamespace::CGIRNS, "type", *e)) {
      ns.nsCTypes.emplace_back(*cType, ns.nsAPIs.back().first);
    }
  }
  return ns;
}

}  // namespace

GIRInfoParse parseGIRDocument(const AliasMap& aliases, const XmlElement& root) {
  GIRInfoParse out;
  for (const XmlNode& node : root.nodes) {
    const XmlElement* e = nodeToElement(node);
    if (!e) continue;
    const std::string& kind = e->name.localName;
    const std::string_view* name = lookupLocalAttr("name", *e);
    if (kind == "package") {
      out.girIPPackage.push_back(name ? std::optional<std::string>(*name) : std::nullopt);
    } else if (kind == "include" || kind == "namespace") {
      const std::string_view* version = lookupLocalAttr("version", *e);
      if (kind == "include") {
        out.girIPIncludes.push_back(
            name && version ? std::optional(std::pair(std::string(*name), std::string(*version)))
                            : std::nullopt);
      } else {
        out.girIPNamespaces.push_back(
            name && version ? std::optional(parseNamespace(aliases, *e, std::string(*name),
                                                           std::string(*version)))
                            : std::nullopt);
      }
    }
  }
  return out;
}

Result<GIRInfo> toGIRInfo(GIRInfoParse parse) {
  GIRNamespace* ns = nullptr;
  for (auto& candidate : parse.girIPNamespaces) {
    if (!candidate) continue;
    if (ns) return ParseError{"Found multiple namespaces."};
    ns = &*candidate;
  }
  if (!ns) return ParseError{"Found no valid namespace."};

  GIRInfo info;
  for (auto& package : parse.girIPPackage) {
    if (package) info.girPCPackages.push_back(std::move(*package));
  }
  info.girNSName = std::move(ns->nsName);
  info.girNSVersion = std::move(ns->nsVersion);
  info.girAPIs = std::move(ns->nsAPIs);
  // The first item in document order that carries a C type name keeps it.
  for (auto& [cType, name] : ns->nsCTypes) info.girCTypes.emplace(std::move(cType), name);
  for (auto& [cType, target] : ns->nsCAliases)
    info.girCAliases.emplace(std::move(cType), std::move(target));
  info.girLayoutOnly = std::move(ns->nsLayoutOnly);
  return info;
}

GIRInfo loadRawGIRInfo(bool verbose, const std::string& name,
                       const std::optional<std::string>& version,
                       const std::vector<std::string>& extraDirs) {
  const XmlDocument doc = readGiRepository(verbose, name, version, extraDirs);
  auto info = toGIRInfo(parseGIRDocument(AliasMap{}, doc.root));
  if (!info) {
    fatalError("Error when raw parsing \"" + name + "\": " + std::move(info).error().message);
  }
  return std::move(info).value();
}

}  // namespace corvane
