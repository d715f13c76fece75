// The local names the element readers look for most, interned once. An
// element's and an attribute's local name are interned too, so finding one
// of these among them (Xml.h's look-ups by `InternedName`) compares pointers
// only.
#pragma once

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
  InternedName optional = InternedName::intern("optional");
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
  InternedName field = InternedName::intern("field");
  InternedName function = InternedName::intern("function");
  InternedName instanceParameter = InternedName::intern("instance-parameter");
  InternedName method = InternedName::intern("method");
  InternedName parameter = InternedName::intern("parameter");
  InternedName parameters = InternedName::intern("parameters");
  InternedName record = InternedName::intern("record");
  InternedName returnValue = InternedName::intern("return-value");
  InternedName type = InternedName::intern("type");
  InternedName union_ = InternedName::intern("union");
};
extern const ReaderNames kReaderNames;

}  // namespace corvane
