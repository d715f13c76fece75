// Parsing and rendering the text of every "doc" element of every installed
// GIR file as its owner's documentation, in the owner's namespace, with a
// link map over the whole corpus (read once, before timing).
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "gtkdoc/ParseDriver.h"
#include "haddock/Format.h"
#include "haddock/Haddock.h"
#include "haddock/HaddockCorpus.h"
#include "haddock/Links.h"

namespace corvane {
namespace {

struct Prepared {
  test::DocCorpus corpus;
  std::map<std::string, std::string> bases;  // per namespace
  std::size_t bytes = 0;
  std::size_t texts = 0;
};

// The static is filled on the first call and then shared by both benchmarks and their repetitions.
// Each calls this before its timing loop, which keeps the loading out of the results.
const Prepared& prepared() {
  static const Prepared p = [] {
    Prepared p{test::loadDocCorpus(), {}, 0, 0};
    for (const auto& d : p.corpus.docs) {
      // Checked first so that the base is worked out once per namespace and not once per document.
      if (!p.bases.contains(d.namespace_)) {
        p.bases.emplace(d.namespace_, defaultOnlineDocsBase(d.namespace_));
      }
      // Counts just the documents that the benchmarks render, so the totals match the work done in
      // one pass.
      if (d.doc.rawDocText) {
        p.bytes += d.doc.rawDocText->size();
        ++p.texts;
      }
    }
    return p;
  }();
  return p;
}

void BM_ParseAndRenderEveryCorpusDocText(benchmark::State& state) {
  const Prepared& p = prepared();
  std::size_t out = 0;
  for (auto _ : state) {
    out = 0;
    for (const auto& d : p.corpus.docs) {
      if (!d.doc.rawDocText) continue;
      // The lookup with at() cannot fail, since prepared() stored a base for the namespace of
      // every document in the corpus.
      std::string text =
          formatDocumentation(*p.corpus.links, p.bases.at(d.namespace_), d.namespace_, d.doc);
      out += text.size();
      benchmark::DoNotOptimize(text);
    }
  }
  state.counters["texts"] = static_cast<double>(p.texts);
  state.counters["outBytes"] = static_cast<double>(out);
  // The rate is over input text, the bytes of one pass times the passes made; outBytes gives the
  // output of a single pass.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.bytes));
}
BENCHMARK(BM_ParseAndRenderEveryCorpusDocText)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// Rendering alone, over documents parsed before timing.
void BM_RenderEveryParsedCorpusDocText(benchmark::State& state) {
  const Prepared& p = prepared();
  // Holds pointers into the corpus, which stay valid because prepared() keeps it in a static that
  // is const once built. The owner is needed later for its namespace.
  std::vector<std::pair<const test::OwnedDoc*, GtkDoc>> parsed;
  for (const auto& d : p.corpus.docs) {
    if (d.doc.rawDocText) parsed.emplace_back(&d, parseGtkDoc(*d.doc.rawDocText));
  }
  for (auto _ : state) {
    for (const auto& [d, doc] : parsed) {
      std::string text =
          formatHaddock(DocContext{*p.corpus.links, p.bases.at(d->namespace_), d->namespace_}, doc);
      benchmark::DoNotOptimize(text);
    }
  }
  state.counters["texts"] = static_cast<double>(parsed.size());
}
BENCHMARK(BM_RenderEveryParsedCorpusDocText)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

}  // namespace
}  // namespace corvane
