// Reading every installed GIR file with every element reader: once from
// the files (XML, aliases and readers) and once from already parsed
// documents (the readers alone).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "gir/Alias.h"
#include "gir/Callback.h"
#include "gir/Constant.h"
#include "gir/Enumeration.h"
#include "gir/Function.h"
#include "gir/Interface.h"
#include "gir/Object.h"
#include "gir/Struct.h"
#include "gir/Union.h"

namespace corvane {
namespace {

std::vector<std::filesystem::path> girFiles() {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator("/usr/share/gir-1.0")) {
    if (e.path().extension() == ".gir") out.push_back(e.path());
  }
  return out;
}

template <class F>
long run(F&& reader, const ParseContext& ctx) {
  auto r = reader(ctx);
  if (!r) throw FatalError(r.error().message);
  benchmark::DoNotOptimize(r.value());
  return 1;
}

long readItems(const XmlDocument& doc, const AliasMap& aliases) {
  long items = 0;
  for (const XmlElement* ns : childElemsWithLocalName("namespace", doc.root)) {
    const std::string nsName = *lookupLocalAttr("name", *ns);
    for (const XmlElement* e : subelements(*ns)) {
      const std::string* introspectable = lookupLocalAttr("introspectable", *e);
      if (introspectable && *introspectable == "0") continue;
      ParseContext ctx(nsName, *e, aliases);
      const std::string& kind = e->name.localName;
      if (kind == "constant")
        items += run(parseConstant, ctx);
      else if (kind == "enumeration")
        items += run(parseEnum, ctx);
      else if (kind == "bitfield")
        items += run(parseFlags, ctx);
      else if (kind == "function")
        items += run(parseFunction, ctx);
      else if (kind == "callback")
        items += run(parseCallback, ctx);
      else if (kind == "record")
        items += run(parseStruct, ctx);
      else if (kind == "union")
        items += run(parseUnion, ctx);
      else if (kind == "class")
        items += run(parseObject, ctx);
      else if (kind == "interface")
        items += run(parseInterface, ctx);
    }
  }
  return items;
}

void BM_ReadAllGirFiles(benchmark::State& state) {
  const auto files = girFiles();
  long items = 0;
  for (auto _ : state) {
    items = 0;
    for (const auto& f : files) {
      const XmlDocument doc = parseXmlFile(f);
      items += readItems(doc, documentListAliases(doc));
    }
  }
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_ReadAllGirFiles)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_ElementReadersOnly(benchmark::State& state) {
  std::vector<std::pair<XmlDocument, AliasMap>> docs;
  for (const auto& f : girFiles()) {
    XmlDocument doc = parseXmlFile(f);
    AliasMap aliases = documentListAliases(doc);
    docs.emplace_back(std::move(doc), std::move(aliases));
  }
  long items = 0;
  for (auto _ : state) {
    items = 0;
    for (const auto& [doc, aliases] : docs) items += readItems(doc, aliases);
  }
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_ElementReadersOnly)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace corvane
