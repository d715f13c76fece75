// The check of the table of C facts against the C docs (DocFacts.h): what
// its phrases flag, and how the rules and the table decide a flagged
// function.
#include <gtest/gtest.h>

#include "fuzz/GenerationHarness.h"
#include "load/DocFacts.h"

namespace corvane::test {
namespace {
namespace CORVANE_UNITY_ID {

// A namespace of functions whose docs say what C keeps, each with its
// near miss.
constexpr const char* kDocs = R"(<?xml version="1.0"?>
<repository version="1.2" xmlns="http://www.gtk.org/introspection/core/1.0"
            xmlns:c="http://www.gtk.org/introspection/c/1.0">
  <namespace name="Docs" version="1.0" shared-library="" c:identifier-prefixes="Docs"
             c:symbol-prefixes="docs">
    <callback name="Done" c:type="DocsDone">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
    </callback>
    <function name="keep" c:identifier="docs_keep">
      <doc xml:space="preserve">The @text is not
        copied: it must stay valid.</doc>
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="text" transfer-ownership="none">
          <type name="utf8" c:type="const char*"/>
        </parameter>
      </parameters>
    </function>
    <function name="copy" c:identifier="docs_copy">
      <doc xml:space="preserve">The @text is copied.</doc>
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="text" transfer-ownership="none">
          <doc xml:space="preserve">Copied at once, a static value.</doc>
          <type name="utf8" c:type="const char*"/>
        </parameter>
      </parameters>
    </function>
    <function name="later" c:identifier="docs_later">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="done" transfer-ownership="none" scope="forever">
          <doc xml:space="preserve">called in the main context</doc>
          <type name="Done" c:type="DocsDone"/>
        </parameter>
        <parameter name="n" transfer-ownership="none">
          <doc xml:space="preserve">read in the main context</doc>
          <type name="gint" c:type="int"/>
        </parameter>
      </parameters>
    </function>
    <function name="now" c:identifier="docs_now">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="n" transfer-ownership="none">
          <doc xml:space="preserve">read in the main context</doc>
          <type name="gint" c:type="int"/>
        </parameter>
      </parameters>
    </function>
    <function name="write_async" c:identifier="docs_write_async">
      <doc xml:space="preserve">No copy is made: @buffer must remain valid until @callback is called.</doc>
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="buffer" transfer-ownership="none">
          <type name="utf8" c:type="const char*"/>
        </parameter>
        <parameter name="callback" transfer-ownership="none" scope="async" closure="2">
          <type name="Gio.AsyncReadyCallback" c:type="GAsyncReadyCallback"/>
        </parameter>
        <parameter name="user_data" transfer-ownership="none">
          <type name="gpointer" c:type="gpointer"/>
        </parameter>
      </parameters>
    </function>
    <record name="Iter" c:type="DocsIter">
      <method name="regex_match" c:identifier="g_regex_match">
        <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
        <parameters>
          <instance-parameter name="iter" transfer-ownership="none">
            <type name="Iter" c:type="DocsIter*"/>
          </instance-parameter>
          <parameter name="string" transfer-ownership="none">
            <doc xml:space="preserve">This string must persist.</doc>
            <type name="utf8" c:type="const char*"/>
          </parameter>
        </parameters>
      </method>
    </record>
  </namespace>
</repository>
)";

TEST(DocFacts, FlagsWhatTheDocsSayCKeepsAndTellsHowEachIsDecided) {
  const GIRInfo info = fuzz::readCompletedNamespace(kDocs, "Docs-1.0.gir");
  const std::vector<DocFlag> flags = flaggedFunctions(info.girAPIs);
  struct Expected {
    const char* function;
    const char* phrase;
    const char* decision;  // empty: undecided, which fails the corpus test
  };
  // "copy" and "now" are not flagged: a copy said in other words, and the
  // main context of an argument that is no callback.
  const std::vector<Expected> expected{
      {"Docs.keep", "not copied", ""},
      {"Docs.later", "in the main context", ""},
      {"Docs.write_async", "no copy", "the rule of asynchronous calls"},
      {"Docs.Iter.regex_match", "must persist",
       "the table of C facts: string kept with its holder"},
  };
  ASSERT_EQ(flags.size(), expected.size());
  for (std::size_t i = 0; i < flags.size(); ++i) {
    SCOPED_TRACE(flags[i].function);
    EXPECT_EQ(flags[i].function, expected[i].function);
    EXPECT_EQ(flags[i].phrase, expected[i].phrase);
    EXPECT_EQ(flags[i].decision, expected[i].decision);
  }
}

// Every fact of the table names its function once per argument, and every
// kind that names a holder names one.
TEST(DocFacts, TheTableNamesEachArgumentOnceAndEveryHolder) {
  const std::span<const CFact> facts = allCFacts();
  for (std::size_t i = 0; i < facts.size(); ++i) {
    const CFact& f = facts[i];
    SCOPED_TRACE(std::string(f.function));
    EXPECT_EQ(cFactsOf(f.function).empty(), false);
    const bool needsHolder =
        f.kind == CFactKind::HandedWithNotifier || f.kind == CFactKind::KeptUntilCalled ||
        f.kind == CFactKind::FlagsCleared || f.kind == CFactKind::CopyingSibling;
    EXPECT_TRUE(!needsHolder || !f.holder.empty());
    const bool needsReason = f.kind == CFactKind::Refused || f.kind == CFactKind::Copied ||
                             f.kind == CFactKind::CalledOnce || f.kind == CFactKind::SharedByCopy ||
                             f.kind == CFactKind::ResultKept || f.kind == CFactKind::ResultPlain ||
                             f.kind == CFactKind::NoZeroedCopy ||
                             f.kind == CFactKind::ContentsNotOwned;
    EXPECT_EQ(needsReason, !f.reason.empty());
    for (std::size_t j = i + 1; j < facts.size(); ++j)
      EXPECT_FALSE(facts[j].function == f.function && facts[j].argument == f.argument);
  }
}

// A namespace whose callables the rows of `FitsItsCallable` speak of.
constexpr const char* kFit = R"(<?xml version="1.0"?>
<repository version="1.2" xmlns="http://www.gtk.org/introspection/core/1.0"
            xmlns:c="http://www.gtk.org/introspection/c/1.0">
  <namespace name="Fit" version="1.0" shared-library="" c:identifier-prefixes="Fit"
             c:symbol-prefixes="fit">
    <callback name="Done" c:type="FitDone">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
    </callback>
    <callback name="Get" c:type="FitGet">
      <return-value transfer-ownership="none"><type name="gint" c:type="int"/></return-value>
    </callback>
    <function name="keep" c:identifier="fit_keep">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="text" transfer-ownership="none">
          <type name="utf8" c:type="const char*"/>
        </parameter>
      </parameters>
    </function>
    <function name="hand" c:identifier="fit_hand">
      <return-value transfer-ownership="full">
        <type name="GLib.List" c:type="GList*"><type name="utf8"/></type>
      </return-value>
      <parameters>
        <parameter name="data" transfer-ownership="none">
          <type name="gpointer" c:type="gpointer"/>
        </parameter>
        <parameter name="destroy" transfer-ownership="none" scope="async">
          <type name="Done" c:type="FitDone"/>
        </parameter>
      </parameters>
    </function>
    <record name="Iter" c:type="FitIter">
      <function name="find" c:identifier="fit_iter_find">
        <return-value transfer-ownership="none"><type name="Iter" c:type="FitIter*"/></return-value>
      </function>
      <method name="match" c:identifier="fit_iter_match">
        <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
        <parameters>
          <instance-parameter name="iter" transfer-ownership="none">
            <type name="Iter" c:type="FitIter*"/>
          </instance-parameter>
        </parameters>
      </method>
    </record>
  </namespace>
</repository>
)";

// A row of the table fits the callable its symbol names, or is named with
// why not; a row whose symbol names no callable is not named.
TEST(DocFacts, NamesEveryRowThatDoesNotFitItsCallable) {
  using K = CFactKind;
  const GIRInfo info = fuzz::readCompletedNamespace(kFit, "Fit-1.0.gir");
  const std::string t = "The table of C facts ";
  struct Row {
    CFact row;
    std::string misfit;  // empty: it fits
  };
  const std::vector<Row> rows{
      {{"fit_keep", "text", K::KeptForGood, "", ""}, ""},
      {{"fit_keep", "txt", K::KeptForGood, "", ""},
       t + "names the argument “txt” of fit_keep, which it does not take."},
      {{"fit_keep", "", K::KeptForGood, "", ""},
       t + "names no argument of fit_keep, for a fact of an argument."},
      // Kept with the result, which there is none of.
      {{"fit_keep", "text", K::KeptWith, "", ""},
       t + "names the result of fit_keep, which returns nothing."},
      {{"fit_hand", "data", K::HandedWithNotifier, "destroy", ""}, ""},
      {{"fit_hand", "data", K::HandedWithNotifier, "destory", ""},
       t + "names “destory” as the holder of “data” of fit_hand, which it does not take."},
      {{"fit_hand", "data", K::KeptWith, "", ""}, ""},
      {{"fit_hand", "", K::ContainerReturned, "", ""}, ""},
      {{"fit_hand", "data", K::ContainerReturned, "", ""},
       t + "names the argument “data” of fit_hand, for a fact of the result."},
      {{"fit_iter_match", "iter", K::Copied, "", "the reason"}, ""},
      {{"fit_iter_match", "", K::Refused, "", "the reason"},
       t + "names the result of fit_iter_match, which returns nothing."},
      {{"FitGet", "", K::Refused, "", "the reason"}, ""},
      {{"FitDone", "", K::Refused, "", "the reason"},
       t + "names the result of FitDone, which returns nothing."},
      {{"FitGet", "", K::ContainerReturned, "", ""},
       t + "says of the callback type FitGet what only the wrapper of a C function can do."},
      {{"fit_absent", "text", K::KeptForGood, "", ""}, ""},
      // What C gives back: a structure without its ownership.
      {{"fit_iter_find", "", K::ResultKept, "", "the reason"}, ""},
      {{"fit_iter_find", "", K::ResultPlain, "", "the reason"}, ""},
      {{"fit_iter_find", "iter", K::ResultKept, "", "the reason"},
       t + "names the argument “iter” of fit_iter_find, for a fact of the result."},
      {{"fit_hand", "", K::ResultKept, "", "the reason"},
       t + "says of the result of fit_hand what it says only of a structure C gives back "
           "without its ownership."},
      {{"fit_iter_match", "", K::ResultPlain, "", "the reason"},
       t + "names the result of fit_iter_match, which returns nothing."},
  };
  std::vector<CFact> table;
  for (const Row& r : rows) table.push_back(r.row);
  const std::vector<Misfit> misfits = misfitRows(table, factCallables(info.girAPIs));
  std::size_t next = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(std::string(rows[i].row.function) + " " + std::string(rows[i].row.argument));
    const bool named = next < misfits.size() && misfits[next].row == &table[i];
    EXPECT_EQ(named ? misfits[next].reason : "", rows[i].misfit);
    if (named) ++next;
  }
  EXPECT_EQ(next, misfits.size());
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
