// What the fuzz targets do with one input, shared with the suite that
// replays every input that ever failed. Each entry point returns normally
// for any input: a FatalError is the readers' and parsers' way of rejecting
// bad input and is caught here; anything else (a crash, another exception,
// a sanitizer report) is a fault.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Util.h"
#include "gir/Alias.h"
#include "gir/PlainXml.h"
#include "gir/Xml.h"
#include "gtkdoc/ParseDriver.h"
#include "load/GIRDocument.h"
#include "overrides/Parser.h"

namespace corvane::fuzz {

template <class F>
void rejectingFatally(F&& f) {
  try {
    f();
  } catch (const FatalError&) {
  }
}

// The XML layer, then every element reader through the namespace reader,
// with the aliases the document declares.
inline void readGirDocument(std::string_view bytes) {
  rejectingFatally([&] {
    const XmlDocument doc = parseXmlString(bytes, "fuzz.gir");
    const AliasMap aliases = documentListAliases(doc);
    (void)toGIRInfo(parseGIRDocument(aliases, doc.root));
  });
}

// Whether two trees are the same, node for node (names by their interned
// texts, attributes in order, text as it is).
inline bool sameElement(const XmlElement& a, const XmlElement& b);

inline bool sameNode(const XmlNode& a, const XmlNode& b) {
  if (a.v.index() != b.v.index()) return false;
  if (const auto* e = std::get_if<XmlElement>(&a.v))
    return sameElement(*e, std::get<XmlElement>(b.v));
  if (const auto* t = std::get_if<XmlContent>(&a.v))
    return t->text == std::get<XmlContent>(b.v).text;
  if (const auto* c = std::get_if<XmlComment>(&a.v))
    return c->text == std::get<XmlComment>(b.v).text;
  const auto& i = std::get<XmlInstruction>(a.v);
  const auto& j = std::get<XmlInstruction>(b.v);
  return i.target == j.target && i.data == j.data;
}

inline bool sameElement(const XmlElement& a, const XmlElement& b) {
  if (a.name != b.name || a.attributes != b.attributes || a.nodes.size() != b.nodes.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.nodes.size(); ++i) {
    if (!sameNode(a.nodes[i], b.nodes[i])) return false;
  }
  return true;
}

// The fast reader of plain documents against libxml2: whatever it reads,
// libxml2 must read to the same tree; whatever libxml2 rejects, it must
// decline. Aborts (a finding) otherwise. The fast reader reads the bytes
// from a buffer of their exact size, so that AddressSanitizer sees a read
// past their end (a copy in a larger block would hide it).
inline void compareXmlReaders(std::string_view bytes) {
  const std::unique_ptr<char[]> exact = std::make_unique_for_overwrite<char[]>(bytes.size());
  if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
  XmlArena arena;
  const std::optional<XmlElement> plain =
      readPlainXml(std::string_view(exact.get(), bytes.size()), arena);
  if (!plain) return;
  try {
    if (!sameElement(*plain, parseXmlStringWithLibxml(bytes, "fuzz.xml").root)) std::abort();
  } catch (const FatalError&) {
    std::abort();
  }
}

// Whether an "include" line of `text` could name a file outside the working
// directory (a path with a separator): such inputs are skipped, so that the
// parser only ever reads the files `prepareOverridesDirectory` made.
inline bool includesOtherDirectories(std::string_view text) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (line.find("include") != std::string_view::npos &&
        line.find('/') != std::string_view::npos) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

// A working directory with two files to include (one includes itself) and
// a "pkg-config" first on PATH that answers every query with "1.2.3" and
// reads nothing.
inline void prepareOverridesDirectory(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir / "bin");
  utf8WriteFile(dir / "a.overrides", "namespace Foo\nseal Bar\nignore Baz.qux\n");
  utf8WriteFile(dir / "self.overrides", "include self.overrides\n");
  const auto script = dir / "bin" / "pkg-config";
  utf8WriteFile(script, "#!/bin/sh\necho 1.2.3\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  const std::string newPath = (dir / "bin").string() + ":" + (path ? path : "");
  setenv("PATH", newPath.c_str(), 1);
  std::filesystem::current_path(dir);
}

inline void parseOverridesText(std::string_view text) {
  if (includesOtherDirectories(text)) return;
  rejectingFatally([&] { (void)parseOverrides(text); });
}

// The documentation parser, on the text as given and without its leading
// white space.
inline void parseDocumentation(std::string_view text) {
  rejectingFatally([&] { (void)parseGtkDoc(text); });
  rejectingFatally([&] { (void)parseStrippedGtkDoc(text); });
}

}  // namespace corvane::fuzz
