// Collects the aliases ("alias" elements: typedefs) that a GIR document
// declares, before its elements are read.
#pragma once

#include "gir/Parser.h"
#include "gir/Xml.h"

namespace corvane {

// The aliases of every namespace element of the document. A namespace
// without a name, or an alias that cannot be read, ends the run.
AliasMap documentListAliases(const XmlDocument& doc);

}  // namespace corvane
