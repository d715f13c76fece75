// The whole generation of one GIR document, as the fuzz target of the
// generators and the suite run it: the document read, completed with what a
// typelib would say (made up) and with C's layout of its structures and
// unions, generated with the small GObject fixture beside it, and every
// module and boot file rendered; then every line of the texts checked
// against what GHC's C preprocessor would misread or change.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Util.h"
#include "codegen/CodeGen.h"
#include "codegen/ModuleFile.h"
#include "codegen/ModulePath.h"
#include "generators/Module.h"
#include "gir/Alias.h"
#include "gir/Xml.h"
#include "load/GIRDocument.h"
#include "load/Layout.h"
#include "overrides/Filter.h"
#include "preprocess/PreprocessedText.h"

namespace corvane::fuzz {

// What a typelib would tell about a namespace, made up: a structure is
// boxed when it names a get-type function, an interface with a get-type
// function requires GObject's Object, and a C symbol containing
// "unresolvable" is not exported. (Sizes and offsets are C's, as loading
// lays them out: `layOutWith`.)
inline void fillMadeUpTypelibFacts(GIRInfo& info) {
  const auto resolve = [](Callable& c, const std::string& symbol) {
    c.callableResolvable = symbol.find("unresolvable") == std::string::npos;
  };
  for (auto& [name, api] : info.girAPIs) {
    if (auto* f = api.as<APIFunction>()) resolve(f->function.fnCallable, f->function.fnSymbol);
    if (std::vector<Method>* ms = membersOf(api).methods) {
      for (Method& m : *ms) resolve(m.methodCallable, m.methodSymbol);
    }
    if (auto* i = api.as<APIInterface>()) {
      std::vector<Name> prerequisites;
      if (i->interface.ifTypeInit) prerequisites.push_back(Name{"GObject", "Object"});
      i->interface.ifPrerequisites = std::move(prerequisites);
    }
    if (auto* s = api.as<APIStruct>())
      s->struct_.structIsBoxed = s->struct_.structTypeInit.has_value();
  }
}

// The namespace a GIR document holds, completed with made-up typelib facts.
// Bad input ends in a FatalError.
inline GIRInfo readCompletedNamespace(std::string_view bytes, const std::string& file) {
  const XmlDocument doc = parseXmlString(bytes, file);
  Result<GIRInfo> info = toGIRInfo(parseGIRDocument(documentListAliases(doc), doc.root));
  if (!info) fatalError(info.error().message);
  GIRInfo out = std::move(info.value());
  fillMadeUpTypelibFacts(out);
  return out;
}

// Lays out the structures and unions of `info` as loading does, with the
// items of `beside` (already laid out) to look the types of fields up in.
inline void layOutWith(GIRInfo& info, const GIRInfo* beside) {
  std::vector<std::pair<Name, API>> others;
  if (beside != nullptr) others = beside->girAPIs;
  layOutRecords({&info.girAPIs, &others, &info.girLayoutOnly});
}

// The small GObject namespace of the module generator's tests, which the
// generated documents may build on; read once.
inline const GIRInfo& gobjectFixture() {
  static const GIRInfo info = [] {
    const auto file = std::filesystem::path(CORVANE_FIXTURES_DIR) / "module" / "GObject-2.0.gir";
    GIRInfo fixture = readCompletedNamespace(readFileBytes(file), file.string());
    layOutWith(fixture, nullptr);
    return fixture;
  }();
  return info;
}

struct GeneratedText {
  std::string file;  // the module path, ".hs" or ".hs-boot"
  std::string text;
};

// The namespace of a document and the module tree generated from it.
struct GeneratedNamespace {
  std::string ns;
  ModuleInfo tree;
};

// The module tree generated from the document, as the command generates
// it, with the GObject fixture loaded beside it.
inline GeneratedNamespace generateDocumentTree(std::string_view bytes) {
  GIRInfo main = readCompletedNamespace(bytes, "fuzz.gir");
  layOutWith(main, &gobjectFixture());
  std::string ns = main.girNSName;
  // The command refuses a namespace that cannot name a module.
  if (!isValidModuleComponent(ns)) fatalError("not a module name: " + quoteText(ns));
  ModuleInfo tree =
      genNamespaceTree(Config{ns, "1.0", "gi-fuzz", "1.0", false, nullptr},
                       filterAPIs(defaultOverrides, std::move(main), {gobjectFixture()}))
          .tree;
  return {std::move(ns), std::move(tree)};
}

// The module tree of the GObject fixture itself, which the trees of the
// documents import from.
inline ModuleInfo gobjectFixtureTree() {
  return genNamespaceTree(Config{"GObject", "2.0", "demo-gobject-bindings", "2.0", false, nullptr},
                          filterAPIs(defaultOverrides, gobjectFixture(), {}))
      .tree;
}

// Every module and boot file generated from the document, rendered.
inline std::vector<GeneratedText> generateDocument(std::string_view bytes) {
  const ModuleInfo tree = generateDocumentTree(bytes).tree;
  std::vector<GeneratedText> out;
  const ModuleTable table = buildModuleTable(tree);
  for (const auto& [path, module] : table) {
    // As the writer of the module tree does, before anything is written.
    if (auto bad = invalidModuleComponent(path)) fatalError("not a module name: " + *bad);
    const std::string name = dottedModuleName(path);
    out.push_back({name + ".hs", moduleFileText(*module, table)});
    if (!module->bootCode.empty()) out.push_back({name + ".hs-boot", bootFileText(*module)});
  }
  return out;
}

// What GHC's C preprocessor would misread in `text`: a line that ends in a
// backslash (blanks after it do not help), which joins the next line to it;
// "/*" or "*/", which open or close a C comment; a carriage return, which
// GHC takes for a line end. Empty when there is nothing.
inline std::string preprocessorFault(std::string_view text) {
  std::size_t start = 0;
  std::size_t number = 1;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const std::size_t last = line.find_last_not_of(" \t\f\v");
    std::string fault;
    if (last != std::string_view::npos && line[last] == '\\') fault = "ends in a backslash";
    if (line.find("/*") != std::string_view::npos) fault = "holds \"/*\"";
    if (line.find("*/") != std::string_view::npos) fault = "holds \"*/\"";
    if (line.find('\r') != std::string_view::npos) fault = "holds a carriage return";
    if (!fault.empty()) {
      return "line " + std::to_string(number) + " " + fault + ": " + quoteText(line);
    }
    start = end + 1;
    ++number;
  }
  return {};
}

// The first line of `text` that the preprocessor would change (a model of
// it that knows every macro a package build may define and keeps every
// branch), as the corpus test compares the real one's text; empty when
// there is none.
inline std::string preprocessorChange(std::string_view text) {
  const std::vector<preprocess::ChangedLine> changed =
      preprocess::changedLines(text, preprocess::modelPreprocess(text));
  if (changed.empty()) return {};
  const preprocess::ChangedLine& c = changed.front();
  return "line " + std::to_string(c.number) + " would become " + quoteText(c.after) + ": " +
         quoteText(c.before);
}

// The fuzz target's work: a document that is read is generated, and every
// text it gives must be free of preprocessor faults and come out of the
// preprocessor as it went in. Bad input ends in a FatalError and is
// rejected; a fault is a finding (abort).
inline void generateWholeNamespace(std::string_view bytes) {
  try {
    for (const GeneratedText& t : generateDocument(bytes)) {
      std::string fault = preprocessorFault(t.text);
      if (fault.empty()) fault = preprocessorChange(t.text);
      if (fault.empty()) continue;
      std::cerr << t.file << ": " << fault << "\n";
      std::abort();
    }
  } catch (const FatalError&) {
  }
}

}  // namespace corvane::fuzz
