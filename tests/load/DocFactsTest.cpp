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
// near miss. It is GLib 2.0, so that the table's rows of GLib's library
// meet the function of a GLib name.
constexpr const char* kDocs = R"(<?xml version="1.0"?>
<repository version="1.2" xmlns="http://www.gtk.org/introspection/core/1.0"
            xmlns:c="http://www.gtk.org/introspection/c/1.0">
  <namespace name="GLib" version="2.0" shared-library="" c:identifier-prefixes="Docs"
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
  const GIRInfo info = fuzz::readCompletedNamespace(kDocs, "GLib-2.0.gir");
  const std::vector<DocFlag> flags = flaggedFunctions(info.girAPIs, info.girNSVersion);
  struct Expected {
    const char* function;
    const char* phrase;
    const char* decision;  // empty: undecided, which fails the corpus test
  };
  // "copy" and "now" are not flagged: a copy said in other words, and the
  // main context of an argument that is no callback.
  const std::vector<Expected> expected{
      {"GLib.keep", "not copied", ""},
      {"GLib.later", "in the main context", ""},
      {"GLib.write_async", "no copy", "the rule of asynchronous calls"},
      {"GLib.Iter.regex_match", "must persist",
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

// Every fact of the table names its function once per argument and
// library (another library's function of the same name is another
// function), every kind that names a holder names one and no other does,
// and a row gives a reason where its kind has one.
TEST(DocFacts, TheTableNamesEachArgumentOnceAndEveryHolder) {
  const std::span<const CFact> facts = allCFacts();
  for (std::size_t i = 0; i < facts.size(); ++i) {
    const CFact& f = facts[i];
    SCOPED_TRACE(std::string(f.function));
    const CFactKindRecord& kind = cFactKindRecord(f.kind);
    const bool needsHolder =
        kind.holder == CFactHolder::Argument || kind.holder == CFactHolder::Flags ||
        kind.holder == CFactHolder::Function || kind.holder == CFactHolder::Keys ||
        kind.holder == CFactHolder::Answers;
    EXPECT_TRUE(!needsHolder || !f.holder.empty());
    EXPECT_TRUE(kind.holder != CFactHolder::None || f.holder.empty());
    EXPECT_EQ(kind.givesReason, !f.reason.empty());
    for (std::size_t j = i + 1; j < facts.size(); ++j)
      EXPECT_FALSE(facts[j].function == f.function && facts[j].argument == f.argument &&
                   &cFactLibrary(facts[j]) == &cFactLibrary(f));
  }
}

// Every string kept in GLib's dataset of its holder's address is under a
// key that a type of the same library lists, whose release frees it: a key
// no type lists would be kept by no release.
TEST(DocFacts, EveryKeyKeptInADatasetIsATypesToRelease) {
  const std::span<const CFact> facts = allCFacts();
  for (const CFact& f : facts) {
    if (f.kind != CFactKind::KeptInDataset) continue;
    const std::string key = std::string(f.function) + " " + std::string(f.argument);
    SCOPED_TRACE(key);
    const bool listed = std::any_of(facts.begin(), facts.end(), [&](const CFact& t) {
      if (t.kind != CFactKind::DatasetOfValue || &cFactLibrary(t) != &cFactLibrary(f)) return false;
      const std::string keys = "|" + std::string(t.holder) + "|";
      return keys.find("|" + key + "|") != std::string::npos;
    });
    EXPECT_TRUE(listed);
  }
}

// Every key a call lets go of is one an earlier call keeps in the same
// library, in a slot for a call that lets go of all, in an array of one for
// each call for a call that lets go of one: a key no such row keeps under
// would let go of nothing, and what the row meant to release would stay
// kept. And an object a call keeps by itself, once for each call, has a
// call that lets go of it: else it is kept for good.
TEST(DocFacts, EveryKeyLetGoOfIsOneACallKeeps) {
  const std::span<const CFact> facts = allCFacts();
  const auto letGoOf = [&](const CFact& keeping) -> bool {
    const std::string key = std::string(keeping.function) + " " + std::string(keeping.argument);
    return std::any_of(facts.begin(), facts.end(), [&](const CFact& t) -> bool {
      const std::string keys = "|" + std::string(t.holder) + "|";
      return t.kind == CFactKind::LetsGoOfOneKept && &cFactLibrary(t) == &cFactLibrary(keeping) &&
             keys.find("|" + key + "|") != std::string::npos;
    });
  };
  for (const CFact& f : facts) {
    const bool eachCall =
        f.kind == CFactKind::KeptWhileHolderLives || f.kind == CFactKind::KeptWhenTrue;
    if (eachCall && f.holder == f.argument) {
      SCOPED_TRACE(std::string(f.function) + " keeps " + std::string(f.argument) + " by itself");
      EXPECT_TRUE(letGoOf(f));
    }
    if (f.kind != CFactKind::LetsGoOfKept && f.kind != CFactKind::LetsGoOfOneKept) continue;
    const auto keeps = [&](const CFact& t) -> bool {
      if (f.kind == CFactKind::LetsGoOfKept) return t.kind == CFactKind::KeptUntilSetAgain;
      return t.kind == CFactKind::KeptWhileHolderLives || t.kind == CFactKind::KeptWhenTrue;
    };
    std::string_view keys = f.holder;
    while (!keys.empty()) {
      const std::string_view key = keys.substr(0, keys.find('|'));
      keys.remove_prefix(std::min(keys.size(), key.size() + 1));
      SCOPED_TRACE(std::string(f.function) + ": " + std::string(key));
      const bool kept = std::any_of(facts.begin(), facts.end(), [&](const CFact& t) -> bool {
        return keeps(t) && &cFactLibrary(t) == &cFactLibrary(f) &&
               std::string(t.function) + " " + std::string(t.argument) == key;
      });
      EXPECT_TRUE(kept);
    }
  }
}

// A namespace whose callables the rows of `FitsItsCallable` speak of.
constexpr const char* kFit = R"(<?xml version="1.0"?>
<repository version="1.2" xmlns="http://www.gtk.org/introspection/core/1.0"
            xmlns:c="http://www.gtk.org/introspection/c/1.0"
            xmlns:glib="http://www.gtk.org/introspection/glib/1.0">
  <namespace name="Fit" version="1.0" shared-library="" c:identifier-prefixes="Fit"
             c:symbol-prefixes="fit">
    <callback name="Done" c:type="FitDone">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
    </callback>
    <callback name="Get" c:type="FitGet">
      <return-value transfer-ownership="none"><type name="gint" c:type="int"/></return-value>
    </callback>
    <enumeration name="Reply" c:type="FitReply">
      <member name="drop" value="0" c:identifier="FIT_DROP"/>
      <member name="pass" value="1" c:identifier="FIT_PASS"/>
    </enumeration>
    <callback name="Sift" c:type="FitSift">
      <return-value transfer-ownership="none"><type name="Reply" c:type="FitReply"/></return-value>
      <parameters>
        <parameter name="message" transfer-ownership="none"><type name="Iter" c:type="FitIter*"/></parameter>
        <parameter name="taken" transfer-ownership="full"><type name="Iter" c:type="FitIter*"/></parameter>
      </parameters>
    </callback>
    <callback name="Told" c:type="FitTold">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="who" transfer-ownership="none"><type name="utf8" c:type="const char*"/></parameter>
      </parameters>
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
    <class name="Box" c:type="FitBox" glib:type-name="FitBox" glib:get-type="fit_box_get_type">
      <constructor name="new" c:identifier="fit_box_new">
        <return-value transfer-ownership="full"><type name="Box" c:type="FitBox*"/></return-value>
        <parameters>
          <parameter name="measure" transfer-ownership="none" scope="call">
            <type name="Get" c:type="FitGet"/>
          </parameter>
        </parameters>
      </constructor>
    </class>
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

// The callable of the function `symbol` among the callables of `info`.
const Callable& callableOf(const GIRInfo& info, std::string_view symbol) {
  static std::vector<FactCallable> callables;
  callables = factCallables(info.girAPIs);
  for (const FactCallable& c : callables)
    if (c.symbol == symbol) return *c.callable;
  throw std::runtime_error("no callable " + std::string(symbol));
}

// The docs of an argument that a row says C keeps hold what the row's kind
// says of how long, read from its record or made by the generator: a row
// of a kind that keeps nothing asks nothing, and one that names no
// argument of the callable is unsaid.
TEST(DocFacts, TheDocsOfWhatCKeepsSayWhatItsKindSays) {
  using K = CFactKind;
  const GIRInfo info = fuzz::readCompletedNamespace(kFit, "Fit-1.0.gir");
  struct Case {
    CFact row;
    std::vector<std::string> unsaid;
  };
  const std::vector<Case> cases{
      // The sentence the generator makes, and a record's own, with its
      // holder and without.
      {{"fit_keep", "text", K::KeptForGood, "", ""}, {}},
      {{"fit_keep", "text", K::Interned, "", ""}, {}},
      {{"fit_hand", "data", K::KeptUntilCalled, "destroy", ""}, {}},
      {{"fit_hand", "data", K::HandedWithNotifier, "destroy", ""}, {}},
      {{"fit_keep", "text", K::CalledDuringCall, "", ""}, {}},
      {{"fit_keep", "txt", K::KeptForGood, "", ""}, {"txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.row.function) + " " + std::string(factKindName(c.row.kind)));
    const Callable& declared = callableOf(info, c.row.function);
    const std::optional<Callable> written = callableAsCUsesIt(declared, {&c.row, 1});
    EXPECT_EQ(unsaidArguments(declared, written ? *written : declared, {&c.row, 1}), c.unsaid);
    // The docs as GIR declares them say nothing of it.
    if (c.unsaid.empty() && cFactKindRecord(c.row.kind).keepsArgument) {
      EXPECT_EQ(unsaidArguments(declared, declared, {&c.row, 1}),
                std::vector<std::string>{std::string(c.row.argument)});
    }
  }
}

// A kind the table does not have (one past the last), which C says keeps
// its argument, with a sentence of its own.
constexpr CFactKindRecord kMadeUpKind{
    .kind = static_cast<CFactKind>(kCFactKinds),
    .name = "kept in a drawer",
    .refuses = false,
    .result = CFactResult::Nothing,
    .holder = CFactHolder::Argument,
    .argumentShape = cfactshape::kIn,
    .says = "C keeps it in a drawer",
    .keepsArgument = true,
    .sentence = "C keeps this value in a drawer of @{} until @{} is shut: it is freed then."};

const CFactKindRecord& recordOrMadeUp(CFactKind kind) {
  return kind == kMadeUpKind.kind ? kMadeUpKind : cFactKindRecord(kind);
}

// What the docs must say of a new kind comes from its record: the made-up
// kind's own sentence, with its holder, is found in the docs the generator
// would write of it (the record's sentence is what it writes of a kind
// whose sentence says no more than its holder), wherever the docs break
// its lines, and nothing else is taken for it. A record that says C keeps
// the argument but gives no sentence is named so.
TEST(DocFacts, AMadeUpKindIsCheckedAgainstTheSentenceOfItsRecord) {
  const GIRInfo info = fuzz::readCompletedNamespace(kFit, "Fit-1.0.gir");
  const Callable& declared = callableOf(info, "fit_hand");
  const CFact row{"fit_hand", "data", kMadeUpKind.kind, "destroy", ""};
  const auto writtenWith = [&](const std::string& paragraph) {
    Callable written = declared;
    written.args[0].argDoc.rawDocText = "The data.\n\n" + paragraph;
    return written;
  };
  EXPECT_EQ(keptForSentence(kMadeUpKind, row, declared.args[0]),
            "C keeps this value in a drawer of @destroy until @destroy is shut: it is freed "
            "then.");
  const auto unsaid = [&](const Callable& written, KindRecordOf recordOf) {
    return unsaidArguments(declared, written, {&row, 1}, recordOf);
  };
  EXPECT_TRUE(unsaid(writtenWith("C keeps this value in a drawer of @destroy until\n  @destroy is "
                                 "shut: it is freed then."),
                     recordOrMadeUp)
                  .empty());
  // Another kind's words, or the sentence of another holder, say nothing
  // of this one.
  for (const std::string& other :
       {std::string("C keeps this value, without a copy, for as long as @destroy lives."),
        std::string("C keeps this value in a drawer of @data until @data is shut: it is freed "
                    "then.")}) {
    SCOPED_TRACE(other);
    EXPECT_EQ(unsaid(writtenWith(other), recordOrMadeUp), std::vector<std::string>{"data"});
  }
  // A kind whose record says C keeps the argument, but that neither its
  // record nor the generator gives a sentence.
  static constexpr CFactKindRecord kSilent{.kind = CFactKind::CalledDuringCall,
                                           .name = "kept without a word",
                                           .refuses = false,
                                           .result = CFactResult::Nothing,
                                           .says = "C keeps it",
                                           .keepsArgument = true};
  const CFact silentRow{"fit_hand", "data", CFactKind::CalledDuringCall, "", ""};
  EXPECT_EQ(unsaidArguments(declared, declared, {&silentRow, 1},
                            [](CFactKind) -> const CFactKindRecord& { return kSilent; }),
            std::vector<std::string>{"data (its kind, “kept without a word”, gives no sentence: "
                                     "its record's, or keepingSentence's)"});
}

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
      // C's NULL is said of a callback type's argument alone.
      {{"FitTold", "who", K::PassesNull, "", "the reason"}, ""},
      {{"FitTold", "whom", K::PassesNull, "", "the reason"},
       t + "names the argument “whom” of FitTold, which it does not take."},
      {{"fit_keep", "text", K::PassesNull, "", "the reason"},
       t + "says of the function fit_keep what only C's call of a callback type can do."},
      // A callback the new object given back keeps: none, no object, or a
      // holder of its own named.
      {{"fit_box_new", "measure", K::CalledWhileResultLives, "", ""}, ""},
      {{"fit_keep", "text", K::CalledWhileResultLives, "", ""},
       t + "names the result of fit_keep, which returns nothing."},
      {{"fit_hand", "destroy", K::CalledWhileResultLives, "", ""},
       t + "says of “destroy” of fit_hand that C calls it for as long as the object it returns "
           "lives, but it gives back no new object."},
      {{"fit_box_new", "measure", K::CalledWhileResultLives, "measure", ""},
       t + "names “measure” as the holder of “measure” of fit_box_new, which its result holds."},
      // An argument a callback takes over by its answers: values of the
      // enumeration it gives back, of an argument C lends it.
      {{"FitSift", "message", K::TakenOnAnswer, "FIT_DROP", ""}, ""},
      {{"FitSift", "message", K::TakenOnAnswer, "FIT_PASS|FIT_DROP", ""}, ""},
      {{"FitSift", "message", K::TakenOnAnswer, "FIT_DROP|FIT_DORP", ""},
       t + "says that FitSift takes over “message” when it answers FIT_DROP|FIT_DORP, but "
           "“FIT_DORP” is none of its values."},
      {{"FitTold", "who", K::TakenOnAnswer, "FIT_DROP", ""},
       t + "says that FitTold takes over “who” when it answers FIT_DROP, but it gives back no "
           "enumeration."},
      {{"FitSift", "taken", K::TakenOnAnswer, "FIT_DROP", ""},
       t + "says of “taken” of FitSift that the callback takes it over by its answer, but it is "
           "handed over to C (transfer “full”)."},
      {{"fit_keep", "text", K::TakenOnAnswer, "FIT_DROP", ""},
       t + "says of the function fit_keep what only C's call of a callback type can do."},
  };
  std::vector<CFact> table;
  for (const Row& r : rows) table.push_back(r.row);
  const std::vector<Misfit> misfits =
      misfitRows(table, factCallables(info.girAPIs), findIn(info.girAPIs));
  std::size_t next = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(std::string(rows[i].row.function) + " " + std::string(rows[i].row.argument));
    const bool named = next < misfits.size() && misfits[next].row == &table[i];
    EXPECT_EQ(named ? misfits[next].reason : "", rows[i].misfit);
    if (named) ++next;
  }
  EXPECT_EQ(next, misfits.size());
}

// A namespace of arguments of every shape a row's kind may act on.
constexpr const char* kShapes = R"(<?xml version="1.0"?>
<repository version="1.2" xmlns="http://www.gtk.org/introspection/core/1.0"
            xmlns:c="http://www.gtk.org/introspection/c/1.0">
  <namespace name="Shp" version="1.0" shared-library="" c:identifier-prefixes="Shp"
             c:symbol-prefixes="shp">
    <callback name="Done" c:type="ShpDone">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
    </callback>
    <bitfield name="Bits" c:type="ShpBits">
      <member name="one" value="1" c:identifier="SHP_ONE"/>
    </bitfield>
    <function name="all" c:identifier="shp_all">
      <return-value transfer-ownership="full">
        <type name="GLib.List" c:type="GList*"><type name="utf8"/></type>
      </return-value>
      <parameters>
        <parameter name="in_int" transfer-ownership="none"><type name="gint" c:type="gint"/></parameter>
        <parameter name="out_int" direction="out" caller-allocates="0" transfer-ownership="full">
          <type name="gint" c:type="gint*"/>
        </parameter>
        <parameter name="io_int" direction="inout" caller-allocates="0" transfer-ownership="full">
          <type name="gint" c:type="gint*"/>
        </parameter>
        <parameter name="cb" transfer-ownership="none" scope="async">
          <type name="Done" c:type="ShpDone"/>
        </parameter>
        <parameter name="cb_call" transfer-ownership="none" scope="call">
          <type name="Done" c:type="ShpDone"/>
        </parameter>
        <parameter name="cb_notified" transfer-ownership="none" scope="notified" closure="6"
                   destroy="7">
          <type name="Done" c:type="ShpDone"/>
        </parameter>
        <parameter name="data" transfer-ownership="none"><type name="gpointer" c:type="gpointer"/></parameter>
        <parameter name="notify" transfer-ownership="none" scope="async">
          <type name="Done" c:type="ShpDone"/>
        </parameter>
        <parameter name="bits" transfer-ownership="none"><type name="Bits" c:type="ShpBits"/></parameter>
        <parameter name="arr" transfer-ownership="none">
          <array length="10" zero-terminated="0" c:type="guint8*"><type name="guint8"/></array>
        </parameter>
        <parameter name="n" transfer-ownership="none"><type name="gsize" c:type="gsize"/></parameter>
        <parameter name="cb_plain" transfer-ownership="none">
          <type name="Done" c:type="ShpDone"/>
        </parameter>
        <parameter name="room" direction="out" caller-allocates="1" transfer-ownership="none">
          <type name="gint" c:type="gint*"/>
        </parameter>
      </parameters>
    </function>
    <function name="text" c:identifier="shp_text">
      <return-value transfer-ownership="full"><type name="utf8" c:type="gchar*"/></return-value>
    </function>
  </namespace>
</repository>
)";

// Each kind of row fits an argument (and a holder) of the shape it acts
// on, and no other: a direction, a type, a scope, a holder's kind.
TEST(DocFacts, NamesEveryRowOnAnArgumentOfAnotherShape) {
  using K = CFactKind;
  const GIRInfo info = fuzz::readCompletedNamespace(kShapes, "Shp-1.0.gir");
  const std::string later = "“async” says C calls it once, later";
  struct Row {
    CFact row;
    std::string but;  // empty: it fits
  };
  const std::vector<Row> rows{
      {{"shp_all", "out_int", K::Refused, "", "why"}, ""},
      {{"shp_all", "io_int", K::Copied, "", "how"}, ""},
      {{"shp_all", "cb", K::CalledDuringCall, "", ""}, ""},
      {{"shp_all", "cb_call", K::CalledDuringCall, "", ""}, ""},
      {{"shp_all", "cb_notified", K::CalledDuringCall, "", ""},
       "it has a destroy notifier of its own"},
      {{"shp_all", "notify", K::CalledDuringCall, "", ""},
       "it is the destroy notifier of “cb_notified”"},
      {{"shp_all", "in_int", K::CalledDuringCall, "", ""}, "it is no callback"},
      {{"shp_all", "bits", K::CalledDuringCall, "", ""}, "it is no callback"},
      {{"shp_all", "in_int", K::KeptWith, "out_int", ""}, ""},
      {{"shp_all", "in_int", K::KeptWith, "io_int", ""},
       "its holder “io_int” is an in-out argument"},
      {{"shp_all", "io_int", K::KeptWith, "in_int", ""}, "it is an in-out argument"},
      {{"shp_all", "in_int", K::KeptWith, "in_int", ""}, "its holder is itself"},
      // A callback kept with its holder is released with it: the wrapper
      // says which holders it can do that with.
      {{"shp_all", "cb_call", K::KeptWith, "in_int", ""}, ""},
      {{"shp_all", "arr", K::HandedWithNotifier, "cb", ""}, ""},
      {{"shp_all", "arr", K::HandedWithNotifier, "cb_call", ""},
       "its holder “cb_call” has the scope “call”, where " + later},
      {{"shp_all", "arr", K::HandedWithNotifier, "cb_plain", ""},
       "its holder “cb_plain” has no scope, where " + later},
      {{"shp_all", "arr", K::HandedWithNotifier, "notify", ""},
       "its holder “notify” is the destroy notifier of “cb_notified”"},
      {{"shp_all", "io_int", K::HandedWithNotifier, "cb", ""}, "it is an in-out argument"},
      {{"shp_all", "in_int", K::KeptForGood, "", ""}, ""},
      {{"shp_all", "out_int", K::KeptForGood, "", ""}, "it is an out-argument"},
      {{"shp_all", "in_int", K::KeptUntilCalled, "cb", ""}, ""},
      {{"shp_all", "in_int", K::KeptUntilCalled, "bits", ""}, "its holder “bits” is no callback"},
      {{"shp_all", "in_int", K::KeptUntilCalled, "cb_notified", ""},
       "its holder “cb_notified” has the scope “notified”, where " + later},
      {{"shp_all", "out_int", K::KeptUntilCalled, "cb", ""}, "it is an out-argument"},
      {{"shp_all", "cb_call", K::KeptUntilCalled, "cb", ""}, "it is a callback"},
      {{"shp_all", "data", K::HandedOver, "", ""}, ""},
      {{"shp_all", "io_int", K::HandedOver, "", ""}, "it is an in-out argument"},
      {{"shp_all", "bits", K::FlagsCleared, "SHP_ONE", ""}, ""},
      {{"shp_all", "in_int", K::FlagsCleared, "SHP_ONE", ""}, "it is of no flags type"},
      {{"shp_all", "n", K::FlagsCleared, "SHP_ONE", ""}, "it is the length of “arr”"},
      {{"shp_all", "", K::ContainerReturned, "", ""}, ""},
      {{"shp_text", "", K::ContainerReturned, "", ""}, "result"},
      {{"shp_all", "arr", K::FreedByCall, "", ""}, ""},
      {{"shp_all", "out_int", K::FreedByCall, "", ""}, "it is an out-argument"},
      {{"shp_all", "cb", K::CopiedBeforeReturn, "", ""}, ""},
      {{"shp_all", "cb_call", K::CopiedBeforeReturn, "", ""},
       "it has the scope “call”, where " + later},
      {{"shp_all", "cb", K::CalledOnce, "", ""}, ""},
      {{"shp_all", "data", K::CalledOnce, "", ""}, "it is the user data of “cb_notified”"},
      {{"shp_all", "", K::SharedByCopy, "", "why"}, "boxed"},
      {{"shp_all", "in_int", K::KeptInRoom, "room", ""}, ""},
      {{"shp_all", "in_int", K::KeptInRoom, "out_int", ""},
       "its holder “out_int” is no out-argument in memory the caller provides"},
      {{"shp_all", "in_int", K::KeptInRoom, "io_int", ""},
       "its holder “io_int” is no out-argument in memory the caller provides"},
      {{"shp_all", "out_int", K::KeptInRoom, "room", ""}, "it is an out-argument"},
      {{"shp_all", "cb_call", K::KeptInRoom, "room", ""}, "it is a callback"},
      {{"shp_all", "in_int", K::KeptInDataset, "arr", ""}, ""},
      {{"shp_all", "in_int", K::KeptInDataset, "out_int", ""},
       "its holder “out_int” is an out-argument"},
      {{"shp_all", "in_int", K::KeptInDataset, "io_int", ""},
       "its holder “io_int” is an in-out argument"},
      {{"shp_all", "out_int", K::KeptInDataset, "arr", ""}, "it is an out-argument"},
      {{"shp_all", "cb_call", K::KeptInDataset, "arr", ""}, "it is a callback"},
      {{"shp_all", "", K::DatasetOfValue, "shp_all in_int", ""}, "structure"},
      // A callback called while an object given in lives: the wrapper says
      // which holders it can release it with.
      {{"shp_all", "cb_call", K::CalledWhileHolderLives, "in_int", ""}, ""},
      {{"shp_all", "cb_call", K::CalledWhileHolderLives, "out_int", ""},
       "its holder “out_int” is an out-argument"},
      {{"shp_all", "cb_notified", K::CalledWhileHolderLives, "in_int", ""},
       "it has a destroy notifier of its own"},
      {{"shp_all", "in_int", K::CalledWhileHolderLives, "arr", ""}, "it is no callback"},
      {{"shp_all", "cb", K::CalledWhileHolderLives, "cb", ""}, "its holder is itself"},
      {{"shp_all", "arr", K::ContainerCopied, "", ""}, ""},
      {{"shp_all", "out_int", K::ContainerCopied, "", ""}, "it is an out-argument"},
      {{"shp_all", "cb_call", K::ContainerCopied, "", ""}, "it is a callback"},
      {{"shp_all", "in_int", K::KeptForGoodOnce, "", ""}, ""},
      {{"shp_all", "io_int", K::KeptForGoodOnce, "", ""}, "it is an in-out argument"},
  };
  std::vector<CFact> table;
  for (const Row& r : rows) table.push_back(r.row);
  const std::vector<Misfit> misfits =
      misfitRows(table, factCallables(info.girAPIs), findIn(info.girAPIs));
  const auto says = [](const CFact& f) { return std::string(factKindName(f.kind)); };
  std::size_t next = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CFact& f = rows[i].row;
    SCOPED_TRACE(std::string(f.argument) + " " + says(f) + " " + std::string(f.holder));
    const bool named = next < misfits.size() && misfits[next].row == &table[i];
    const std::string reason = named ? misfits[next].reason : "";
    if (named) ++next;
    if (rows[i].but.empty()) {
      EXPECT_EQ(reason, "");
    } else if (rows[i].but == "result") {
      EXPECT_EQ(reason,
                "The table of C facts says of the result of shp_text that C hands over the "
                "container it returns but not its elements, but it is no container.");
    } else if (rows[i].but == "structure") {
      EXPECT_EQ(reason,
                "The table of C facts speaks of shp_all as a structure type, not as a function.");
    } else if (rows[i].but == "boxed") {
      EXPECT_EQ(reason,
                "The table of C facts speaks of shp_all as a boxed type, not as a function.");
    } else {
      EXPECT_TRUE(reason.starts_with("The table of C facts says of “" + std::string(f.argument) +
                                     "” of shp_all that "))
          << reason;
      EXPECT_TRUE(reason.ends_with(", but " + rows[i].but + ".")) << reason;
    }
  }
  EXPECT_EQ(next, misfits.size());
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::test
