// Temporary stand-in for the documentation writers while their rendering is
// built: comments carry the raw text. Removed when the renderer lands.
#include "base/Util.h"
#include "haddock/Haddock.h"

namespace corvane {

void writeHaddock(CodeGen& cg, RelativeDocPosition position, std::string_view text) {
  bool first = true;
  for (const std::string& l : splitOn('\n', text)) {
    const char* lead =
        first ? (position == RelativeDocPosition::DocBeforeSymbol ? "-- | " : "-- ^ ") : "-- ";
    cg.line(lead + l);
    first = false;
  }
}

void writeDocumentation(CodeGen& cg, RelativeDocPosition position, const Documentation& doc) {
  if (doc.rawDocText) writeHaddock(cg, position, *doc.rawDocText);
}

void writeArgDocumentation(CodeGen&, const Arg&) {}

void writeReturnDocumentation(CodeGen&, const Callable&, bool) {}

void addSectionDocumentation(CodeGen&, const HaddockSection&, const Documentation&) {}

void deprecatedPragma(CodeGen&, std::string_view, const std::optional<DeprecationInfo>&) {}

}  // namespace corvane
