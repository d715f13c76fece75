// Reading every installed GIR file with every element reader, dispatched
// as the loader does it: once from the files (XML, aliases and readers) and
// once from already parsed documents (the readers alone).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "Corpus.h"
#include "base/Util.h"
#include "gir/Alias.h"
#include "load/GIRDocument.h"

namespace corvane {
namespace {

long readItems(const XmlDocument& doc, const AliasMap& aliases) {
  auto info = toGIRInfo(parseGIRDocument(aliases, doc.root));
  if (!info) throw FatalError(info.error().message);
  return static_cast<long>(info.value().girAPIs.size());
}

void BM_ReadAllGirFiles(benchmark::State& state) {
  const auto files = test::corpusGirFiles();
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
  for (const auto& f : test::corpusGirFiles()) {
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
