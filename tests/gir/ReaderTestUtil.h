// Helpers for the tests of the GIR element readers: run a reader on a small
// fixture and look at its result.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TestUtil.h"
#include "gir/Method.h"
#include "gir/Parser.h"

namespace corvane::test {

// Runs `reader` on the first element of namespace `ns` whose content is
// `body`. Records copy what they keep, so the document may go afterwards.
template <class F>
auto readFirst(F&& reader, const std::string& body, const std::string& ns = "Foo",
               const AliasMap& aliases = {}) {
  const XmlDocument doc = girDoc(body, ns);
  return runParser(ns, aliases, firstItem(doc), reader);
}

// The message handed to `parseError`, without the element path before it
// and the element's text form after it.
inline std::string errorCore(const ParseError& e) {
  const std::string& m = e.message;
  const std::size_t start = m.find("\": ");
  const std::size_t end = m.rfind("\nXmlElement");
  if (start == std::string::npos || end == std::string::npos || end < start) return m;
  return m.substr(start + 3, end - start - 3);
}

// The element path of an error message ("record [R] / field [f]").
inline std::string errorPath(const ParseError& e) {
  const std::string& m = e.message;
  const std::string prefix = "Error when parsing \"";
  if (m.compare(0, prefix.size(), prefix) != 0) return {};
  return m.substr(prefix.size(), m.find("\": ") - prefix.size());
}

// "error: <message>" for a failure, `describe(value)` otherwise.
template <class T, class D>
std::string outcome(const Result<T>& r, D&& describe) {
  if (!r) return "error: " + errorCore(r.error());
  return describe(r.value());
}

// The messages of the framework that the readers pass through.
inline std::string missingAttr(const std::string& local) {
  return "Expected attribute \"XmlName {localName = \"" + local +
         "\", namespaceURI = Nothing, prefix = Nothing}\" not present.";
}
inline std::string missingAttrIn(const std::string& local, const std::string& ns) {
  return "Expected attribute \"XmlName {localName = \"" + local +
         "\", namespaceURI = Nothing, prefix = Nothing}\" in namespace \"" + ns + "\" not present.";
}
inline std::string badBool(const std::string& v) {
  return "Unsupported boolean value: \"" + v + "\"";
}
inline std::string badIntegral(const std::string& v) {
  return "Could not parse integral value: \"" + v + "\".";
}
inline const std::string kNoType = "Did not find a type for the element.";

// A return value of type "none".
inline const std::string kReturnNone =
    "<return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>";

// A "constructor", "function" or "method" element of a type; a method gets
// its instance parameter.
inline std::string memberElement(const std::string& element, const std::string& name,
                                 const std::string& extra = "") {
  const std::string params = element == "method"
                                 ? "<parameters><instance-parameter name=\"self\" "
                                   "transfer-ownership=\"none\"><type name=\"gpointer\"/>"
                                   "</instance-parameter></parameters>"
                                 : "";
  return "<" + element + " name=\"" + name + "\" c:identifier=\"foo_" + name + "\" " + extra + ">" +
         params + kReturnNone + "</" + element + ">";
}

// Members interleaved as function F, method M1, constructor C, method M2:
// a type's method list holds them as C, M1, M2, F.
inline const std::string kInterleavedMembers =
    memberElement("function", "F") + memberElement("method", "M1") +
    memberElement("constructor", "C") + memberElement("method", "M2");

// "C,M1,M2,F": the local names of the methods.
inline std::string methodNames(const std::vector<Method>& methods) {
  std::string out;
  for (const Method& m : methods) out += (out.empty() ? "" : ",") + m.methodName.name;
  return out;
}

}  // namespace corvane::test
