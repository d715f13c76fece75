// The local names the element readers look for most, interned once, and
// look-ups by them. An element's and an attribute's local name are interned
// too, so finding one of these among them compares pointers only.
#pragma once

#include <string>

#include "gir/Xml.h"

namespace corvane {

struct ReaderNames {
  // Attributes.
  InternedName allowNone = InternedName::intern("allow-none");
  InternedName callerAllocates = InternedName::intern("caller-allocates");
  InternedName closure = InternedName::intern("closure");
  InternedName deprecated = InternedName::intern("deprecated");
  InternedName deprecatedVersion = InternedName::intern("deprecated-version");
  InternedName destroy = InternedName::intern("destroy");
  InternedName direction = InternedName::intern("direction");
  InternedName identifier = InternedName::intern("identifier");
  InternedName introspectable = InternedName::intern("introspectable");
  InternedName movedTo = InternedName::intern("moved-to");
  InternedName name = InternedName::intern("name");
  InternedName nullable = InternedName::intern("nullable");
  InternedName scope = InternedName::intern("scope");
  InternedName shadowedBy = InternedName::intern("shadowed-by");
  InternedName shadows = InternedName::intern("shadows");
  InternedName skip = InternedName::intern("skip");
  InternedName throws = InternedName::intern("throws");
  InternedName transferOwnership = InternedName::intern("transfer-ownership");
  InternedName version = InternedName::intern("version");
  // Elements ("type" is also the C type attribute's local name).
  InternedName array = InternedName::intern("array");
  InternedName constructor = InternedName::intern("constructor");
  InternedName doc = InternedName::intern("doc");
  InternedName docDeprecated = InternedName::intern("doc-deprecated");
  InternedName function = InternedName::intern("function");
  InternedName instanceParameter = InternedName::intern("instance-parameter");
  InternedName method = InternedName::intern("method");
  InternedName parameter = InternedName::intern("parameter");
  InternedName parameters = InternedName::intern("parameters");
  InternedName returnValue = InternedName::intern("return-value");
  InternedName type = InternedName::intern("type");
  // Namespaces.
  InternedText cNamespace = girNamespaceInterned(GIRXMLNamespace::CGIRNS);
};
extern const ReaderNames kReaderNames;

// The value of the attribute without namespace named `local`.
inline const std::string* localAttr(const XmlElement& e, InternedName local) {
  for (const auto& [n, v] : e.attributes) {
    if (n.localName == local && !n.namespaceURI) return &v;
  }
  return nullptr;
}

// The value of the attribute in the namespace `uri` named `local`.
inline const std::string* namespacedAttr(const XmlElement& e, InternedText uri,
                                         InternedName local) {
  for (const auto& [n, v] : e.attributes) {
    if (n.localName == local && n.namespaceURI == uri) return &v;
  }
  return nullptr;
}

// The first child element named `local`.
inline const XmlElement* firstChildNamed(const XmlElement& e, InternedName local) {
  for (const XmlNode& node : e.nodes) {
    const XmlElement* c = nodeToElement(node);
    if (c && c->name.localName == local) return c;
  }
  return nullptr;
}

}  // namespace corvane
