// Reading one GIR document (its root element already edited) into a
// `GIRInfo`: packages, includes and namespaces, and every top-level element
// of a namespace through its element reader.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gir/Parser.h"
#include "gir/Xml.h"
#include "load/API.h"

namespace corvane {

// Reads the children of a GIR document's root element. An unknown element
// in a namespace, or a reader failure, ends the run.
GIRInfoParse parseGIRDocument(const AliasMap& aliases, const XmlElement& root);

// The loaded namespace, or "Found no valid namespace." / "Found multiple
// namespaces." when the document does not declare exactly one usable one.
Result<GIRInfo> toGIRInfo(GIRInfoParse parse);

// Reads the GIR file of one namespace on its own: no edit rules, no
// includes, no aliases and no typelib.
GIRInfo loadRawGIRInfo(bool verbose, const std::string& name,
                       const std::optional<std::string>& version,
                       const std::vector<std::string>& extraDirs);

}  // namespace corvane
