#include "haddock/Haddock.h"

#include <string>
#include <vector>

#include "base/Show.h"
#include "codegen/ModuleMemos.h"
#include "gtkdoc/Lexical.h"
#include "gtkdoc/ParseDriver.h"
#include "haddock/Format.h"
#include "haddock/Links.h"
#include "naming/SymbolNaming.h"

namespace corvane {

namespace {

constexpr std::string_view kNoDescription = "/No description available in the introspection data./";
constexpr std::string_view kCanThrow = "/(Can throw 'Data.GI.Base.GError.GError')/";

// `text` with every carriage return, alone or before a line feed, made a
// line feed: GHC ends a comment line at a carriage return too, and the
// markup's lines are those a reader sees. A view of the text itself when it
// holds none, or else of `storage` holding the changed text.
std::string_view withLineFeeds(std::string_view text, std::string& storage) {
  std::size_t cr = text.find('\r');
  if (cr == std::string_view::npos) return text;
  storage.reserve(text.size());
  std::size_t copied = 0;
  for (; cr != std::string_view::npos; cr = text.find('\r', copied)) {
    storage.append(text, copied, cr - copied);
    storage += '\n';
    copied = cr + 1;
    if (copied < text.size() && text[copied] == '\n') ++copied;
  }
  storage.append(text, copied);
  return storage;
}

std::string render(const DocContext& ctx, std::string_view text) {
  std::string storage;
  return formatHaddock(ctx, parseGtkDoc(withLineFeeds(text, storage)));
}

// The documentation base of the run where rendering `text` can read it.
// Only links and images read it, and both need "](" in the text: nested
// documents are pieces of the text joined by line feeds, so they hold it
// only where the text does. Most texts have no link, and building the
// base is then skipped.
std::string docsBaseFor(const CodeGen& cg, std::string_view text) {
  if (text.find(kLinkSeparator) == std::string_view::npos) return std::string();
  return onlineDocsBase(cg);
}

// The "Since" note of a documentation that names a version.
void appendSince(std::string& out, const Documentation& doc) {
  if (doc.sinceVersion) {
    out += "\n\n/Since: ";
    out += *doc.sinceVersion;
    out += '/';
  }
}

// The rendering context of the run for `text`.
struct RunContext {
  std::string docsBase;
  DocContext ctx;
  RunContext(CodeGen& cg, std::string_view text)
      : docsBase(docsBaseFor(cg, text)), ctx{cg.getC2HMap(), docsBase, cg.config().modName} {}
  RunContext(const RunContext&) = delete;
  RunContext& operator=(const RunContext&) = delete;
};

// Texts longer than this are rendered each time: the texts met again in a
// module are short ones ("a #GtkWidget", "%TRUE on success"), and keeping
// the long ones would only hold memory.
constexpr std::size_t kLongestRememberedText = 64;

// The rendering of `text` in the module being written: rendered at its
// first use there, found again after that.
std::string renderedText(CodeGen& cg, std::string_view text) {
  const auto renderHere = [&cg](std::string_view t) {
    const RunContext run(cg, t);
    return render(run.ctx, t);
  };
  if (text.size() > kLongestRememberedText) return renderHere(text);
  return cg.moduleMemos().renderedDocs.of(text, renderHere);
}

// `formatDocumentation` of the module being written.
std::string formattedDocumentation(CodeGen& cg, const Documentation& doc) {
  std::string out;
  if (doc.rawDocText) {
    out = renderedText(cg, *doc.rawDocText);
  } else {
    out = kNoDescription;
  }
  appendSince(out, doc);
  return out;
}

}  // namespace

void writeHaddock(CodeGen& cg, RelativeDocPosition position, std::string_view text) {
  if (!cg.writesDocumentation()) return;
  // The lines as `docLines` cuts them, walked in place.
  std::string_view marker = position == RelativeDocPosition::DocBeforeSymbol ? "| " : "^ ";
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view l = text.substr(start, end - start);
    std::string out;
    out.reserve(3 + marker.size() + l.size());
    out += "-- ";
    out += marker;
    out += l;
    cg.line(std::move(out));
    marker = {};
    start = end + 1;
  }
}

std::string formatDocumentation(const C2HMap& c2hMap, std::string_view docsBase,
                                std::string_view modName, const Documentation& doc) {
  std::string out = doc.rawDocText ? render(DocContext{c2hMap, docsBase, modName}, *doc.rawDocText)
                                   : std::string(kNoDescription);
  appendSince(out, doc);
  return out;
}

void writeDocumentation(CodeGen& cg, RelativeDocPosition position, const Documentation& doc) {
  if (!cg.writesDocumentation()) return;
  writeHaddock(cg, position, formattedDocumentation(cg, doc));
}

void addSectionDocumentation(CodeGen& cg, const HaddockSection& section, const Documentation& doc) {
  if (!cg.writesDocumentation()) return;
  cg.addSectionFormattedDocs(section, formattedDocumentation(cg, doc));
}

void writeArgDocumentation(CodeGen& cg, const Arg& arg) {
  if (!cg.writesDocumentation()) return;
  if (!arg.argDoc.rawDocText) return;
  std::string text = "/@";
  text += lowerSymbol(arg.argCName);
  text += "@/: ";
  text += renderedText(cg, *arg.argDoc.rawDocText);
  writeHaddock(cg, RelativeDocPosition::DocAfterSymbol, text);
}

void writeReturnDocumentation(CodeGen& cg, const Callable& callable, bool skipRetVal) {
  if (!cg.writesDocumentation()) return;
  std::string text;
  if (!skipRetVal && callable.returnDocumentation.rawDocText) {
    text = "__Returns:__ ";
    text += renderedText(cg, *callable.returnDocumentation.rawDocText);
  }
  if (callable.callableThrows) {
    if (!text.empty()) text += ' ';
    text += kCanThrow;
  }
  if (!text.empty()) writeHaddock(cg, RelativeDocPosition::DocAfterSymbol, text);
}

void deprecatedPragma(CodeGen& cg, std::string_view symbol,
                      const std::optional<DeprecationInfo>& info) {
  if (!info || !cg.writesDocumentation()) return;
  std::vector<std::string> messages;
  if (info->deprecatedSinceVersion) {
    messages.push_back("(Since version " + *info->deprecatedSinceVersion + ")");
  }
  if (info->deprecationMessage) {
    std::string storage;
    for (std::string_view l : docLines(withLineFeeds(*info->deprecationMessage, storage))) {
      messages.push_back(renderedText(cg, l));
    }
  }
  std::string pragma = "{-# DEPRECATED ";
  pragma += symbol;
  pragma += " [";
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (i > 0) pragma += ',';
    appendQuoted(pragma, messages[i]);
  }
  pragma += "] #-}";
  cg.line(std::move(pragma));
}

}  // namespace corvane
