// The symbol-reference alternatives of the token loop: the bracketed forms
// of the newer markup ("[func@Ns.name]", "[method@Ns.Type.name]",
// "[property@Ns.Type:name]", ...) and the older gtk-doc forms
// ("#GtkWidget", "#GtkWidget::destroy", "#GtkWidget:visible", "%TRUE",
// "::destroy", ...). The C-identifier alternative ("name()") and the
// parameter reference ("@name") are with the other token parsers.
//
// Every alternative is all-or-nothing, like every token alternative: on
// success it appends one `SymbolRef` token and leaves the position after the
// reference; on failure it appends nothing and leaves the position where it
// started. No white space is allowed anywhere inside a reference, and every
// name is the longest run of its class, never shortened to make the rest
// fit. Names are kept exactly as written, except that an enumeration
// member's name is lower-cased.
//
// The name classes (all ASCII only; code points from U+0080 up end a name):
// namespaces are letters; types, functions, methods, fields, members and C
// identifiers are letters, digits and "_"; the signal and property names of
// the bracketed forms are letters and "-"; those of the older forms are
// letters, digits, "_" and "-".
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "gtkdoc/GtkDoc.h"
#include "gtkdoc/Scanner.h"

namespace corvane {

// "[func@" ns "." name "]": `FunctionRef`.
bool parseFunctionRef(Input& in, std::vector<Token>& out);
// "[method@" ns "." type "." name "]", or the same after "[func@":
// `MethodRef`.
bool parseMethodRef(Input& in, std::vector<Token>& out);
// "[ctor@" ns "." type "." name "]": a `MethodRef` like the method form's.
bool parseConstructorRef(Input& in, std::vector<Token>& out);
// "#" type "::" signal: `OldSignalRef`.
bool parseOldSignalRef(Input& in, std::vector<Token>& out);
// "[signal@" ns "." type "::" signal "]": `SignalRef`.
bool parseSignalRef(Input& in, std::vector<Token>& out);
// "[id@" C identifier "]": an `OldFunctionRef`, as "name()" gives.
bool parseIdRef(Input& in, std::vector<Token>& out);
// "::" signal: `LocalSignalRef`, a signal of the type being documented.
bool parseLocalSignalRef(Input& in, std::vector<Token>& out);
// "#" type ":" property: `OldPropertyRef`.
bool parseOldPropertyRef(Input& in, std::vector<Token>& out);
// "[property@" ns "." type ":" property "]": `PropertyRef`.
bool parsePropertyRef(Input& in, std::vector<Token>& out);
// "#" type "." name "()": `VMethodRef`.
bool parseVMethodRef(Input& in, std::vector<Token>& out);
// "[vfunc@" ns "." type, then `parseVFuncRefTail`: `VFuncRef`.
bool parseVFuncRef(Input& in, std::vector<Token>& out);
// The rest of a "[vfunc@" reference whose namespace and type have been
// read: "." name "]". On failure the position goes back to `start`, where
// the whole reference began.
bool parseVFuncRefTail(Input& in, std::string_view ns, std::string_view type, std::size_t start,
                       std::vector<Token>& out);
// "#" type "." field: `StructFieldRef`; nothing after the field is read.
bool parseStructFieldRef(Input& in, std::vector<Token>& out);
// "[class@", "[iface@", "[enum@" or "[struct@", then ns "." type "]":
// `TypeRef`; the kind word is not kept.
bool parseTypeRef(Input& in, std::vector<Token>& out);
// "#" C identifier: `CTypeRef`.
bool parseCTypeRef(Input& in, std::vector<Token>& out);
// "%" C identifier: `ConstantRef`.
bool parseConstantRef(Input& in, std::vector<Token>& out);
// "[enum@" ns "." type "." member "]": `EnumMemberRef` with the member's
// name lower-cased.
bool parseEnumMemberRef(Input& in, std::vector<Token>& out);

}  // namespace corvane
