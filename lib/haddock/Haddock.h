// The documentation writers of generated symbols: parsed GIR documentation
// rendered as Haddock comment text and appended to the current module.
// They never raise CGError.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codegen/CodeGen.h"
#include "codegen/ModuleInfo.h"
#include "gir/Arg.h"
#include "gir/Callable.h"
#include "gir/Documentation.h"
#include "naming/CtoHaskellMap.h"

namespace corvane {

enum class RelativeDocPosition { DocBeforeSymbol, DocAfterSymbol };

// Writes `text` as a documentation comment at `position`, split at its
// line feeds.
void writeHaddock(CodeGen& cg, RelativeDocPosition position, std::string_view text);
// The Haddock text of an item's GIR documentation: its rendering, or a
// placeholder when the GIR has no text, and a "Since" note when it names a
// version. Rendered with the link map, the documentation base and the
// namespace being generated.
std::string formatDocumentation(const C2HMap& c2hMap, std::string_view docsBase,
                                std::string_view modName, const Documentation& doc);

// Formats the GIR documentation of an item and writes it as a comment.
void writeDocumentation(CodeGen& cg, RelativeDocPosition position, const Documentation& doc);
// The argument's documentation, after the type line just written.
void writeArgDocumentation(CodeGen& cg, const Arg& arg);
// The documentation of the callable's result after the signature lines;
// `skipRetVal` tells whether the wrapper drops the return value.
void writeReturnDocumentation(CodeGen& cg, const Callable& callable, bool skipRetVal);
// Attaches the formatted documentation to `section` of the current module.
void addSectionDocumentation(CodeGen& cg, const HaddockSection& section, const Documentation& doc);
// The DEPRECATED pragma of `symbol` when `info` is present; nothing
// otherwise.
void deprecatedPragma(CodeGen& cg, std::string_view symbol,
                      const std::optional<DeprecationInfo>& info);

}  // namespace corvane
