// Where generated documentation points: the base address of the C
// library's online documentation, link and image addresses made absolute
// against it, and references to documented symbols spelled as links to
// their bindings or, where there is none, as emphasised code.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "codegen/CodeGen.h"
#include "codegen/Config.h"
#include "gtkdoc/GtkDoc.h"
#include "naming/CtoHaskellMap.h"

namespace corvane {

// The address of the online C documentation of the namespace being
// generated: the overrides' "C-docs-url" entry for it, exactly as written,
// or the default address.
std::string onlineDocsBase(const CodeGen& cg);
std::string onlineDocsBase(const Config& config);
// "http://" + the documentation host + "/" + the lower-cased namespace +
// "/stable".
std::string defaultOnlineDocsBase(std::string_view modName);

// `address` unchanged when it starts with "http://" or "https://";
// otherwise joined to `base` with one "/" unless the base ends with one.
std::string resolveLinkAddress(std::string_view address, std::string_view base);

// Appends the Haddock spelling of a link target.
void formatHyperlink(std::string& out, const Hyperlink& link);

// "ns.name"; a relative name takes `modName` as its namespace.
std::string dottedSymbolName(const DocSymbolName& name, std::string_view modName);

// "@/" + the escaped text + "/@".
std::string formatCSymbol(std::string_view text);

// "<<address label>>", or "<<address>>" without label.
std::string formatImage(std::string_view docsBase, const Link& link);
// "<address label>".
std::string formatExternalLink(std::string_view docsBase, const Link& link);
// Appends the binding the reference (or, for a member, its owner) links to,
// or the reference as emphasised code.
void formatCRef(std::string& out, const C2HMap& c2hMap, std::string_view modName, const CRef& ref);

}  // namespace corvane
