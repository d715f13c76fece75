// Every documentation text of every installed GIR file written as its
// owner's documentation, in the owner's namespace, with a link map over the
// whole corpus: nothing fails, and every line written is a comment line or
// a DEPRECATED pragma whose messages read back as a Haskell list.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "TestUtil.h"
#include "haddock/Haddock.h"
#include "haddock/HaddockCorpus.h"
#include "haddock/HaskellTextCheck.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

Arg documentedArg(const std::string& name, const Documentation& doc) {
  return Arg{.argCName = name, .argType = basic(BasicType::TInt), .argDoc = doc};
}

TEST(CorpusHaddock, EveryDocumentationTextIsWrittenAsValidComments) {
  const test::DocCorpus corpus = test::loadDocCorpus();
  ASSERT_GT(corpus.docs.size(), 10000u);
  // Every "doc" element of the corpus has its owner here.
  std::size_t texts = 0;
  for (const test::OwnedDoc& d : corpus.docs) texts += d.doc.rawDocText.has_value();
  EXPECT_EQ(test::corpusDocTexts().size(), texts);

  // One generator per namespace, all sharing the corpus link map.
  std::map<std::string, std::unique_ptr<CodeGen>> gens;
  auto genFor = [&](const std::string& ns) -> CodeGen& {
    auto& g = gens[ns];
    if (!g) {
      auto cfg = std::make_shared<CodeGenConfig>(
          CodeGenConfig{Config{ns, "1.0", "gi-x", "1.0.0", false, nullptr}, corpus.apis});
      g = std::make_unique<CodeGen>(std::move(cfg), toModulePath(ns.empty() ? "X" : ns));
      // The corpus's link map, computed once for every namespace's generator.
      g->loadedAPICaches().c2hMap = corpus.links;
    }
    return *g;
  };

  long pragmas = 0;
  long links = 0;
  for (const test::OwnedDoc& d : corpus.docs) {
    CodeGen& cg = genFor(d.namespace_);
    if (d.doc.rawDocText) {
      if (d.ownerKind == "parameter" || d.ownerKind == "instance-parameter") {
        writeArgDocumentation(cg, documentedArg(d.ownerName, d.doc));
      } else if (d.ownerKind == "return-value") {
        Callable c{};
        c.returnDocumentation = d.doc;
        writeReturnDocumentation(cg, c, false);
      } else {
        writeDocumentation(cg, RelativeDocPosition::DocBeforeSymbol, d.doc);
      }
    }
    if (d.deprecation) {
      deprecatedPragma(cg, "symbol", d.deprecation);
      ++pragmas;
    }
  }

  long lines = 0;
  long bad = 0;
  for (const auto& [ns, cg] : gens) {
    for (const CodeToken& t : cg->moduleInfo().moduleCode) {
      const Line* l = t.as<Line>();
      ASSERT_NE(nullptr, l) << show(t);
      ++lines;
      links +=
          l->text.find("t'GI.") != std::string::npos || l->text.find("'GI.") != std::string::npos;
      const std::string why = test::invalidWriterLine(l->text);
      if (!why.empty() && ++bad <= 20)
        ADD_FAILURE() << ns << ": " << why << ": " << quoteText(l->text);
    }
  }
  std::cout << corpus.docs.size() << " documented elements in " << gens.size() << " namespaces; "
            << lines << " lines written, " << pragmas << " DEPRECATED pragmas, " << links
            << " lines linking to bindings\n";
  EXPECT_EQ(0, bad);
  EXPECT_GT(pragmas, 0);
  EXPECT_GT(links, 0);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
