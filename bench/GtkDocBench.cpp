// Parsing the text of every "doc" element of every installed GIR file
// (read once, before timing) with the documentation-markup parser.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Corpus.h"
#include "gir/Xml.h"
#include "gtkdoc/ParseDriver.h"

namespace corvane {
namespace {

const std::vector<std::string>& corpusDocTexts() {
  static const std::vector<std::string> texts = test::corpusDocTexts();
  return texts;
}

void BM_ParseEveryCorpusDocText(benchmark::State& state) {
  const auto& texts = corpusDocTexts();
  std::size_t bytes = 0;
  for (const auto& t : texts) bytes += t.size();
  std::size_t tokens = 0;
  for (auto _ : state) {
    tokens = 0;
    for (const auto& t : texts) {
      GtkDoc doc = parseGtkDoc(t);
      tokens += doc.tokens.size();
      benchmark::DoNotOptimize(doc);
    }
  }
  state.counters["texts"] = static_cast<double>(texts.size());
  state.counters["tokens"] = static_cast<double>(tokens);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_ParseEveryCorpusDocText)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
}  // namespace corvane
