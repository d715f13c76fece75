// Pieces of GIR text that the tests of small namespaces build their
// callables from.
#pragma once

#include <string>

namespace corvane::test {

inline std::string voidResult() {
  return "<return-value transfer-ownership=\"none\"><type name=\"none\" "
         "c:type=\"void\"/></return-value>";
}

// A parameter of the GIR type `type` and the C type `cType`, with the
// attributes `extra` (each after a blank).
inline std::string param(const std::string& name, const std::string& type, const std::string& cType,
                         const std::string& extra = "") {
  return "<parameter name=\"" + name + "\" transfer-ownership=\"none\"" + extra + "><type name=\"" +
         type + "\" c:type=\"" + cType + "\"/></parameter>";
}

}  // namespace corvane::test
