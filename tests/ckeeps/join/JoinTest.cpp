// The join of the reading of C sources with the generated wrappers
// (Join.h): which verdicts flag what a wrapper lends, and how each flag is
// decided; the lending model itself is LendingTest.cpp's.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <sstream>
#include <string_view>
#include <type_traits>

#include "ckeeps/join/BoxedCopies.h"
#include "ckeeps/join/Join.h"
#include "ckeeps/join/JoinTestSupport.h"
#include "fuzz/GenerationHarness.h"

namespace corvane::ckeeps {
namespace {
namespace CORVANE_UNITY_ID {

using joinTests::lookupIn;
using joinTests::readLaidOut;

// The rows of the table of C facts of `symbol`, of whichever library they
// were read from: the fixtures' namespaces hold functions of several
// libraries under their symbols, to join each kind of row.
std::span<const CFact> rowsOfAnyLibrary(std::string_view symbol) {
  const std::span<const CFact> all = allCFacts();
  const auto [first, last] =
      std::equal_range(all.begin(), all.end(), symbol, [](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, CFact>) {
          return a.function < b;
        } else {
          return a < b.function;
        }
      });
  return {first, last};
}

// A fixture's text, its fields separated by '|' there, with tabs.
std::string tabbed(std::string text) {
  std::replace(text.begin(), text.end(), '|', '\t');
  return text;
}

// A reading and its facts, read from fixtures; none, with `error` set,
// when either is not of its format.
std::optional<KeepsFile> readingOf(const char* keepsText, const char* factsText,
                                   std::string& error) {
  std::istringstream keepsIn(tabbed(keepsText));
  std::optional<KeepsFile> keeps = readKeepsFile(keepsIn, error);
  std::istringstream factsIn(tabbed(factsText));
  if (keeps && !readFacts(factsIn, *keeps, error)) return std::nullopt;
  return keeps;
}

// A namespace of functions that lend strings, each read in C below.
constexpr const char* kJoinGir = R"(<?xml version="1.0"?>
<repository version="1.2" xmlns="http://www.gtk.org/introspection/core/1.0"
            xmlns:c="http://www.gtk.org/introspection/c/1.0">
  <namespace name="Lend" version="1.0" shared-library="" c:identifier-prefixes="Lend"
             c:symbol-prefixes="lend">
    <callback name="Done" c:type="LendDone">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="data" transfer-ownership="none" closure="0"><type name="gpointer" c:type="gpointer"/></parameter>
      </parameters>
    </callback>
    <record name="Box" c:type="LendBox">
      <field name="n" writable="1"><type name="gint" c:type="int"/></field>
      <method name="watch" c:identifier="lend_box_watch">
        <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
        <parameters>
          <instance-parameter name="box" transfer-ownership="none">
            <type name="Box" c:type="LendBox*"/>
          </instance-parameter>
          <parameter name="done" transfer-ownership="none" scope="notified" closure="1" destroy="2">
            <type name="Done" c:type="LendDone"/>
          </parameter>
          <parameter name="data" transfer-ownership="none"><type name="gpointer" c:type="gpointer"/></parameter>
          <parameter name="destroy" transfer-ownership="none" scope="async">
            <type name="Done" c:type="LendDone"/>
          </parameter>
        </parameters>
      </method>
      <method name="set_accel_path" c:identifier="gtk_widget_set_accel_path">
        <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
        <parameters>
          <instance-parameter name="widget" transfer-ownership="none">
            <type name="Box" c:type="LendBox*"/>
          </instance-parameter>
          <parameter name="accel_path" transfer-ownership="none"><type name="utf8" c:type="const char*"/></parameter>
          <parameter name="n" transfer-ownership="none"><type name="gint" c:type="int"/></parameter>
        </parameters>
      </method>
    </record>
    <function name="keep" c:identifier="lend_keep">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="text" transfer-ownership="none"><type name="utf8" c:type="const char*"/></parameter>
        <parameter name="n" transfer-ownership="none"><type name="gint" c:type="int"/></parameter>
      </parameters>
    </function>
    <function name="parse" c:identifier="lend_parse" throws="1">
      <return-value transfer-ownership="none"><type name="gboolean" c:type="gboolean"/></return-value>
      <parameters>
        <parameter name="text" transfer-ownership="none"><type name="utf8" c:type="const char*"/></parameter>
      </parameters>
    </function>
    <function name="intern" c:identifier="g_intern_static_string">
      <return-value transfer-ownership="none"><type name="utf8" c:type="const char*"/></return-value>
      <parameters>
        <parameter name="string" transfer-ownership="none"><type name="utf8" c:type="const char*"/></parameter>
      </parameters>
    </function>
    <function name="write_async" c:identifier="lend_write_async">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="buffer" transfer-ownership="none"><type name="utf8" c:type="const char*"/></parameter>
        <parameter name="callback" transfer-ownership="none" scope="async" closure="2">
          <type name="Gio.AsyncReadyCallback" c:type="GAsyncReadyCallback"/>
        </parameter>
        <parameter name="user_data" transfer-ownership="none"><type name="gpointer" c:type="gpointer"/></parameter>
      </parameters>
    </function>
    <function name="by_value" c:identifier="lend_by_value">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="box" transfer-ownership="none"><type name="Box" c:type="LendBox"/></parameter>
        <parameter name="text" transfer-ownership="none"><type name="utf8" c:type="const char*"/></parameter>
      </parameters>
    </function>
    <function name="count" c:identifier="lend_count">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="text" transfer-ownership="none"><type name="utf8" c:type="const char*"/></parameter>
      </parameters>
    </function>
    <function name="script_iter_new" c:identifier="pango_script_iter_new">
      <return-value transfer-ownership="full"><type name="Box" c:type="LendBox*"/></return-value>
      <parameters>
        <parameter name="text" transfer-ownership="none"><type name="utf8" c:type="const char*"/></parameter>
        <parameter name="length" transfer-ownership="none"><type name="gint" c:type="int"/></parameter>
      </parameters>
    </function>
    <function name="unread" c:identifier="lend_unread">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
    </function>
  </namespace>
</repository>
)";

// The reading, fields separated by '|' here.
constexpr const char* kJoinKeeps = R"(c-keeps|1
package|lend|1.0
fn|gtk_widget_set_accel_path|3|lend.c:1
arg|0|widget|-|-|-|-
arg|1|accel_path|block@arg0|-|-|lend.c:3 widget->path
arg|2|n|-|-|-|-
fn|lend_box_watch|4|lend.c:5
arg|0|box|-|-|-|-
arg|1|done|block@arg0|-|-|lend.c:6 box->done
arg|2|data|block@arg0|-|-|lend.c:7 box->data
arg|3|destroy|block@arg0|-|-|lend.c:8 box->destroy
fn|lend_keep|2|lend.c:10
arg|0|text|block@global|-|-|lend.c:12 kept_text
arg|1|n|-|-|-|-
fn|lend_parse|2|lend.c:20
arg|0|text|-|-|unresolved|-
arg|1|error|block@global|-|-|lend.c:21 last_error
fn|g_intern_static_string|1|lend.c:30
arg|0|string|block@global|block|-|lend.c:31 quarks
fn|lend_write_async|3|lend.c:40
arg|0|buffer|block@unknown|-|-|lend.c:41 task
arg|1|callback|block@unknown|-|once|lend.c:42 task
arg|2|user_data|-|-|-|-
fn|lend_by_value|2|lend.c:50
arg|0|box|-|-|-|-
arg|1|text|block@global|-|-|lend.c:51 kept_text
fn|lend_count|2|lend.c:60
arg|0|text|block@global|-|-|lend.c:61 counted
arg|1|n|-|-|-|-
fn|pango_script_iter_new|2|lend.c:70
arg|0|text|-|-|-|-
arg|1|length|-|-|-|-
)";

TEST(CKeepsJoin, FlagsWhatCKeepsOfTheLoansAndDecidesEachFlag) {
  std::istringstream keepsIn(tabbed(kJoinKeeps));
  std::string error;
  const std::optional<KeepsFile> keeps = readKeepsFile(keepsIn, error);
  ASSERT_TRUE(keeps) << error;
  // What is bound is what the generator writes of the namespace.
  BoundSymbols bound;
  for (const fuzz::GeneratedText& t : fuzz::generateDocument(kJoinGir)) {
    std::istringstream text(t.text);
    readBoundSymbols(text, bound);
  }
  const GIRInfo info = readLaidOut(kJoinGir);
  JoinResult r;
  joinItems(info.girAPIs, rowsOfAnyLibrary, *keeps, bound, lookupIn(info), r);

  struct Expected {
    const char* item;
    const char* argument;
    std::size_t position;
    Decision decision;
  };
  // lend_box_watch keeps a notified callback with its user data and destroy
  // notifier (none of them lent: the method's closure positions count its
  // instance), lend_parse keeps its GError** (which no wrapper lends) and
  // may keep its text (unresolved): no flag. The g_intern_static_string whose wrapper calls
  // its copying sibling is decided by its row before it is found unbound; lend_write_async's
  // callback is kept only until C calls it once.
  const std::vector<Expected> expected{
      {"Lend.Box.set_accel_path", "accel_path", 1, Decision::TableRow},
      {"Lend.keep", "text", 0, Decision::Undecided},
      {"Lend.intern", "string", 0, Decision::TableRow},
      {"Lend.write_async", "buffer", 0, Decision::AsyncRule},
      {"Lend.by_value", "text", 1, Decision::NotBound},
  };
  ASSERT_EQ(r.flags.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(r.flags[i].item);
    EXPECT_EQ(r.flags[i].item, expected[i].item);
    EXPECT_EQ(r.flags[i].argument, expected[i].argument);
    EXPECT_EQ(r.flags[i].position, expected[i].position);
    EXPECT_EQ(r.flags[i].decision, expected[i].decision);
  }
  EXPECT_EQ(r.flags[1].verdict.witness, "lend.c:12 kept_text");
  EXPECT_EQ(r.flags[0].row->kind, CFactKind::Copied);
  EXPECT_EQ(r.flags[2].row->kind, CFactKind::CopyingSibling);

  const JoinCounts& c = r.counts;
  EXPECT_EQ(c.callables, 10U);
  EXPECT_EQ(c.read, 9U);  // all but lend_unread, which is bound
  EXPECT_EQ(c.boundUnread, 1U);
  EXPECT_EQ(c.lentUnresolved, 1U);
  EXPECT_EQ(c.flagged, 5U);
  EXPECT_EQ(c.byRowKind[static_cast<std::size_t>(CFactKind::Copied)], 1U);
  EXPECT_EQ(c.byRowKind[static_cast<std::size_t>(CFactKind::CopyingSibling)], 1U);
  EXPECT_EQ(c.byAsyncRule, 1U);
  EXPECT_EQ(c.notBound, 1U);
  EXPECT_EQ(c.undecided, 1U);
  ASSERT_EQ(c.falseAlarms.size(), 1U);
  EXPECT_EQ(c.falseAlarms.begin()->first, "C keeps a quark of the path, a copy");

  // lend_count is bound with one argument that C defines with two: its
  // positions cannot be trusted, and it is a fault, not a flag.
  ASSERT_EQ(r.faults.size(), 1U);
  EXPECT_EQ(r.faults[0].rfind("lend_count: C defines it with 2 parameters (lend.c:60)", 0), 0U)
      << r.faults[0];
  // The table says pango_script_iter_new keeps its text; the reading does not.
  ASSERT_EQ(r.missed.size(), 1U);
  EXPECT_EQ(r.missed[0].rfind("Lend.script_iter_new (pango_script_iter_new) text", 0), 0U);
}

// A row about the whole call decides the flags it settles: the strings
// flags cleared before the call make C copy, and the elements a result
// hands back to their own container; nothing else of the call. A false
// alarm counts under the cause its reason gives, without the C line.
TEST(CKeepsJoin, RowsAboutTheWholeCallDecideWhatTheySettle) {
  const std::array facts{
      CFact{"make_spec", "flags", CFactKind::FlagsCleared, "STATIC_NAME", ""},
      CFact{"reorder", "", CFactKind::ContainerReturned, "", ""},
  };
  const auto flag = [](Lent kind, Level kept) {
    Flag f{"Lend.f", "f", "x", 0, kind, {}, {}};
    f.verdict.kept = kept;
    return f;
  };
  const std::span<const CFact> spec(facts.data(), 1);
  const std::span<const CFact> reorder(facts.data() + 1, 1);
  EXPECT_EQ(joining::rowDeciding(spec, flag(Lent::String, Level::Block)), &facts[0]);
  EXPECT_EQ(joining::rowDeciding(spec, flag(Lent::Record, Level::Block)), nullptr);
  EXPECT_EQ(joining::rowDeciding(reorder, flag(Lent::List, Level::Contents)), &facts[1]);
  EXPECT_EQ(joining::rowDeciding(reorder, flag(Lent::List, Level::Block)), nullptr);
  EXPECT_EQ(joining::rowDeciding(reorder, flag(Lent::String, Level::Contents)), nullptr);

  EXPECT_EQ(joining::alarmCause("C copies it (glib/gstrfuncs.c:10)"), "C copies it");
  EXPECT_EQ(joining::alarmCause("C keeps a quark of the path, a copy"),
            "C keeps a quark of the path, a copy");
}

// What a structure points to is decided for every function by the row of
// its type when it points into another value (counted as a false alarm
// under the row's cause); its block is not, nor are the contents of a type
// without such a row, whose release frees what they point to.
TEST(CKeepsJoin, ATypeRowDecidesTheContentsOfItsStructures) {
  const auto flag = [](std::string record, Level kept) {
    Flag f{"Lend.f", "f", "iter", 0, Lent::Record, std::move(record), {}};
    f.verdict.kept = kept;
    return f;
  };
  const CFact* row = joining::rowDeciding({}, flag("GtkTextIter", Level::Contents));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->kind, CFactKind::ContentsNotOwned);
  EXPECT_EQ(joining::rowDeciding({}, flag("GtkTextIter", Level::Block)), nullptr);
  EXPECT_EQ(joining::rowDeciding({}, flag("", Level::Contents)), nullptr);

  JoinCounts counts;
  Flag tree = flag("GtkTreeIter", Level::Contents);
  joining::decide(tree, Callable{}, {}, true, {}, counts);
  EXPECT_EQ(tree.decision, Decision::TableRow);
  ASSERT_EQ(counts.falseAlarms.size(), 1U);
  EXPECT_EQ(
      counts.falseAlarms.begin()->first,
      "the tree iterator's pointers are its model's, which the model frees, not the iterator");
  Flag list = flag("PangoAttrList", Level::Contents);
  joining::decide(list, Callable{}, {}, true, {}, counts);
  EXPECT_EQ(list.decision, Decision::Undecided);
  EXPECT_EQ(counts.undecided, 1U);
}

// Structures of no boxed type given back: one C keeps (a row of the table
// says so), one a plain value (a row too), one no row decides, one not
// bound; neither a structure handed over nor a boxed one is asked about.
constexpr const char* kHandedBackGir = R"(<?xml version="1.0"?>
<repository version="1.2" xmlns="http://www.gtk.org/introspection/core/1.0"
            xmlns:c="http://www.gtk.org/introspection/c/1.0"
            xmlns:glib="http://www.gtk.org/introspection/glib/1.0">
  <namespace name="Lend" version="1.0" shared-library="" c:identifier-prefixes="Lend"
             c:symbol-prefixes="lend">
    <record name="Set" c:type="LendSet">
      <field name="n" writable="1"><type name="gint" c:type="int"/></field>
    </record>
    <record name="Boxed" c:type="LendBoxed" glib:type-name="LendBoxed" glib:get-type="lend_boxed_get_type">
      <field name="n" writable="1"><type name="gint" c:type="int"/></field>
    </record>
    <function name="find" c:identifier="gtk_binding_set_find">
      <return-value transfer-ownership="none"><type name="Set" c:type="LendSet*"/></return-value>
      <parameters>
        <parameter name="name" transfer-ownership="none"><type name="utf8" c:type="const char*"/></parameter>
      </parameters>
    </function>
    <function name="hint" c:identifier="g_signal_get_invocation_hint">
      <return-value transfer-ownership="none"><type name="Set" c:type="LendSet*"/></return-value>
    </function>
    <function name="peek" c:identifier="lend_peek">
      <return-value transfer-ownership="none"><type name="Set" c:type="LendSet*"/></return-value>
    </function>
    <function name="dup" c:identifier="lend_dup">
      <return-value transfer-ownership="full"><type name="Set" c:type="LendSet*"/></return-value>
    </function>
    <function name="boxed" c:identifier="lend_boxed">
      <return-value transfer-ownership="none"><type name="Boxed" c:type="LendBoxed*"/></return-value>
    </function>
    <function name="by_value" c:identifier="lend_by_value">
      <return-value transfer-ownership="none"><type name="Set" c:type="LendSet*"/></return-value>
      <parameters>
        <parameter name="set" transfer-ownership="none"><type name="Set" c:type="LendSet"/></parameter>
      </parameters>
    </function>
  </namespace>
</repository>
)";

constexpr const char* kHandedBackKeeps = R"(c-keeps|1
package|lend|1.0
fn|gtk_binding_set_find|1|lend.c:1
arg|0|name|-|-|-|-
fn|g_signal_get_invocation_hint|0|lend.c:5
fn|lend_peek|0|lend.c:9
)";

constexpr const char* kHandedBackFacts = R"(c-keeps-facts|2
fn|gtk_binding_set_find|global
fn|g_signal_get_invocation_hint|global
fn|lend_peek|-
)";

TEST(CKeepsJoin, AsksTheTableOfEveryStructureGivenBackUnowned) {
  std::string error;
  const std::optional<KeepsFile> keeps = readingOf(kHandedBackKeeps, kHandedBackFacts, error);
  ASSERT_TRUE(keeps) << error;
  BoundSymbols bound;
  for (const fuzz::GeneratedText& t : fuzz::generateDocument(kHandedBackGir)) {
    std::istringstream text(t.text);
    readBoundSymbols(text, bound);
  }
  const GIRInfo info = readLaidOut(kHandedBackGir);
  JoinResult r;
  joinItems(info.girAPIs, rowsOfAnyLibrary, *keeps, bound, lookupIn(info), r);

  struct Expected {
    const char* symbol;
    const char* reading;
    std::optional<CFactKind> row;
  };
  const std::vector<Expected> expected{
      {"gtk_binding_set_find", "global", CFactKind::ResultKept},
      {"g_signal_get_invocation_hint", "global", CFactKind::ResultPlain},
      {"lend_peek", "", std::nullopt},
      {"lend_by_value", "", std::nullopt},
  };
  ASSERT_EQ(r.handedBack.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const HandedBack& h = r.handedBack[i];
    SCOPED_TRACE(h.symbol);
    EXPECT_EQ(h.symbol, expected[i].symbol);
    EXPECT_EQ(h.type, "Lend.Set");
    EXPECT_EQ(h.reading, expected[i].reading);
    EXPECT_EQ(h.row ? std::optional(h.row->kind) : std::nullopt, expected[i].row);
  }
  const HandedBackCounts& c = r.handedBackCounts;
  EXPECT_EQ(c.results, 4U);
  EXPECT_EQ(c.read, 3U);
  EXPECT_EQ(c.keptByRead, 2U);
  EXPECT_EQ(c.kept, 1U);
  EXPECT_EQ(c.plain, 1U);
  // lend_by_value takes a structure by value, which no wrapper is written
  // for; lend_peek is bound and no row decides it.
  EXPECT_EQ(c.notBound, 1U);
  EXPECT_EQ(c.undecided, 1U);
}

// Boxed types whose copies the reading judged: GByteArray's and
// GMatchInfo's rows of the table decide theirs; a reference and a call
// through the block without a row do not; a copy needs none, and neither
// does a type the reading did not find or whose copy it did not read.
TEST(CKeepsJoin, EveryBoxedCopyThatIsNoCopyIsDecided) {
  const GIRInfo info = readLaidOut(R"(<?xml version="1.0"?>
<repository version="1.2" xmlns="http://www.gtk.org/introspection/core/1.0"
            xmlns:c="http://www.gtk.org/introspection/c/1.0"
            xmlns:glib="http://www.gtk.org/introspection/glib/1.0">
  <namespace name="Lend" version="1.0" shared-library="" c:identifier-prefixes="Lend"
             c:symbol-prefixes="lend">
    <record name="Counted" c:type="GByteArray" glib:type-name="GByteArray"
            glib:get-type="lend_counted_get_type">
      <field name="len" writable="1"><type name="guint" c:type="guint"/></field>
    </record>
    <record name="Match" c:type="GMatchInfo" glib:type-name="GMatchInfo"
            glib:get-type="lend_match_get_type"/>
    <record name="Shared" c:type="LendShared" glib:type-name="LendShared"
            glib:get-type="lend_shared_get_type">
      <field name="n" writable="1"><type name="gint" c:type="int"/></field>
    </record>
    <union name="Event" c:type="LendEvent" glib:type-name="LendEvent"
           glib:get-type="lend_event_get_type">
      <field name="n" writable="1"><type name="gint" c:type="int"/></field>
    </union>
    <record name="Plain" c:type="LendPlain" glib:type-name="LendPlain"
            glib:get-type="lend_plain_get_type">
      <field name="n" writable="1"><type name="gint" c:type="int"/></field>
    </record>
    <record name="Far" c:type="LendFar" glib:type-name="LendFar" glib:get-type="lend_far_get_type">
      <field name="n" writable="1"><type name="gint" c:type="int"/></field>
    </record>
    <record name="Unseen" c:type="LendUnseen" glib:type-name="LendUnseen"
            glib:get-type="lend_unseen_get_type">
      <field name="n" writable="1"><type name="gint" c:type="int"/></field>
    </record>
  </namespace>
</repository>
)");
  std::istringstream keepsIn("c-keeps\t1\npackage\tlend\t1\n");
  std::string error;
  std::optional<KeepsFile> keeps = readKeepsFile(keepsIn, error);
  ASSERT_TRUE(keeps) << error;
  std::istringstream factsIn(
      "c-keeps-facts\t2\n"
      "boxed\tGByteArray\tlend_counted_get_type\tlend_counted_ref\treference\tc.c:1\n"
      "boxed\tGMatchInfo\tlend_match_get_type\tlend_match_ref\treference\tc.c:2\n"
      "boxed\tLendShared\tlend_shared_get_type\tlend_shared_ref\treference\tc.c:3\n"
      "boxed\tLendEvent\tlend_event_get_type\tlend_event_copy\tcalls-through-block\tc.c:4\n"
      "boxed\tLendPlain\tlend_plain_get_type\tlend_plain_copy\tcopy\tc.c:5\n"
      "boxed\tLendFar\tlend_far_get_type\tfar_copy\tunread\tc.c:6\n");
  ASSERT_TRUE(readFacts(factsIn, *keeps, error)) << error;
  BoxedJoin b;
  joinBoxedCopies(info.girAPIs, rowsOfAnyLibrary, *keeps, b);
  std::sort(b.decided.begin(), b.decided.end());
  std::sort(b.undecided.begin(), b.undecided.end());
  EXPECT_EQ(b.types, 7U);
  EXPECT_EQ(b.read, 6U);
  EXPECT_EQ(b.notCopies, 4U);
  ASSERT_EQ(b.decided.size(), 2U);
  EXPECT_EQ(
      b.decided[0].rfind("Lend.Counted (GByteArray, 4 bytes): lend_counted_ref, reference", 0), 0U)
      << b.decided[0];
  EXPECT_EQ(b.decided[1].rfind("Lend.Match (GMatchInfo", 0), 0U) << b.decided[1];
  ASSERT_EQ(b.undecided.size(), 2U);
  EXPECT_EQ(b.undecided[0].rfind("Lend.Event (LendEvent", 0), 0U) << b.undecided[0];
  EXPECT_EQ(b.undecided[1].rfind("Lend.Shared (LendShared", 0), 0U) << b.undecided[1];
  ASSERT_EQ(b.unread.size(), 1U);
  EXPECT_EQ(b.unread[0].rfind("Lend.Far (LendFar", 0), 0U) << b.unread[0];
}

// Objects a wrapper holds only for the call, each read in C below.
constexpr const char* kObjectsGir = R"(<?xml version="1.0"?>
<repository version="1.2" xmlns="http://www.gtk.org/introspection/core/1.0"
            xmlns:c="http://www.gtk.org/introspection/c/1.0"
            xmlns:glib="http://www.gtk.org/introspection/glib/1.0">
  <namespace name="Lend" version="1.0" shared-library="" c:identifier-prefixes="Lend"
             c:symbol-prefixes="lend">
    <record name="Iter" c:type="LendIter">
      <field name="n" writable="1"><type name="gint" c:type="int"/></field>
    </record>
    <class name="Thing" c:type="LendThing" glib:type-name="LendThing"
           glib:get-type="lend_thing_get_type" glib:fundamental="1">
      <method name="watch" c:identifier="lend_thing_watch">
        <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
        <parameters>
          <instance-parameter name="self" transfer-ownership="none"><type name="Thing" c:type="LendThing*"/></instance-parameter>
          <parameter name="other" transfer-ownership="none"><type name="Thing" c:type="LendThing*"/></parameter>
        </parameters>
      </method>
      <method name="walk" c:identifier="lend_thing_walk">
        <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
        <parameters>
          <instance-parameter name="self" transfer-ownership="none"><type name="Thing" c:type="LendThing*"/></instance-parameter>
          <parameter name="iter" transfer-ownership="none"><type name="Iter" c:type="LendIter*"/></parameter>
        </parameters>
      </method>
      <method name="hold" c:identifier="lend_thing_hold">
        <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
        <parameters>
          <instance-parameter name="self" transfer-ownership="none"><type name="Thing" c:type="LendThing*"/></instance-parameter>
          <parameter name="other" transfer-ownership="none"><type name="Thing" c:type="LendThing*"/></parameter>
          <parameter name="given" transfer-ownership="full"><type name="Thing" c:type="LendThing*"/></parameter>
        </parameters>
      </method>
    </class>
    <function name="adopt" c:identifier="lend_adopt">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="thing" transfer-ownership="none"><type name="Thing" c:type="LendThing*"/></parameter>
      </parameters>
    </function>
  </namespace>
</repository>
)";

// The reading and its facts, fields separated by '|' here.
constexpr const char* kObjectsKeeps = R"(c-keeps|1
package|lend|1.0
fn|lend_thing_watch|2|lend.c:1
arg|0|self|block@global|-|-|lend.c:2 watchers
arg|1|other|block@arg0|-|-|lend.c:3 self->other
fn|lend_thing_walk|2|lend.c:5
arg|0|self|block@arg1|-|-|lend.c:6 iter->thing
arg|1|iter|-|-|-|-
fn|lend_thing_hold|3|lend.c:10
arg|0|self|contents@global|-|-|lend.c:11 self->name
arg|1|other|-|-|-|-
arg|2|given|block@arg0|-|-|lend.c:13 self->given
fn|lend_adopt|1|lend.c:20
arg|0|thing|block@global|-|-|lend.c:21 adopted
)";

constexpr const char* kObjectsFacts = R"(c-keeps-facts|2
fn|lend_thing_watch|-
keep|0|block|global
keep|1|block|arg0
fn|lend_thing_walk|-
keep|0|block|global
keep|0|block|arg1
fn|lend_thing_hold|-
keep|0|contents|global
reference|1|arg0
keep|2|block|arg0
fn|lend_adopt|-
keep|0|block|global
)";

// An object passed without its ownership that C stores raw is flagged, at
// any place of the facts, not only the verdict's strongest, the instance
// of a method as any other; one C takes a reference of, or takes over, or
// whose contents alone it keeps, is not. The judge's record decides one,
// whether C holds it all the same or it is left as C does, and a pending
// one is counted apart from the undecided.
TEST(CKeepsJoin, FlagsAnObjectCStoresWithoutAReferenceOfItsOwn) {
  std::string error;
  const std::optional<KeepsFile> keeps = readingOf(kObjectsKeeps, kObjectsFacts, error);
  ASSERT_TRUE(keeps) << error;
  const BoundSymbols bound{{"lend_thing_watch", {"self", "other"}},
                           {"lend_thing_walk", {"self", "iter"}},
                           {"lend_thing_hold", {"self", "other", "given"}},
                           {"lend_adopt", {"thing"}}};
  std::istringstream records(
      tabbed("# records\n"
             "arg|lend|lend_thing_watch|other|lend.c:4|C holds it by a weak pointer\n"
             "left|lend|lend_thing_walk|self|lend.c:9|a cycle no call breaks\n"
             "pending|lend|lend_adopt|thing\n"));
  ObjectDecisions decisions;
  ASSERT_TRUE(readObjectDecisions(records, decisions, error)) << error;
  const GIRInfo info = readLaidOut(kObjectsGir);
  JoinResult r;
  joinItems(info.girAPIs, rowsOfAnyLibrary, *keeps, bound, lookupIn(info), r, &decisions);

  struct Expected {
    const char* symbol;
    const char* argument;
    Decision decision;
  };
  const std::vector<Expected> expected{
      {"lend_thing_watch", "self", Decision::Undecided},
      {"lend_thing_watch", "other", Decision::Recorded},
      {"lend_thing_walk", "self", Decision::Left},
      {"lend_adopt", "thing", Decision::Pending},
  };
  ASSERT_EQ(r.flags.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(r.flags[i].symbol + " " + r.flags[i].argument);
    EXPECT_EQ(r.flags[i].symbol, expected[i].symbol);
    EXPECT_EQ(r.flags[i].argument, expected[i].argument);
    EXPECT_EQ(r.flags[i].kind, Lent::Object);
    EXPECT_EQ(r.flags[i].decision, expected[i].decision);
  }
  EXPECT_EQ(r.flags[1].recorded->where, "lend.c:4");
  EXPECT_EQ(r.flags[2].recorded->reason, "a cycle no call breaks");
  EXPECT_EQ(r.counts.recorded, 1U);
  EXPECT_EQ(r.counts.left, 1U);
  EXPECT_EQ(r.counts.undecided, 1U);
  EXPECT_EQ(r.counts.pending, 1U);
}

// A record not of the form is refused with its line; so is a second
// record of one argument, whether a decision or pending.
TEST(CKeepsJoin, RecordsOfObjectsAreReadStrictly) {
  const std::pair<const char*, const char*> bad[] = {
      {"arg\tlend\tf\tx\tlend.c\tno line\n", "line 1: “lend.c” is no FILE:LINE"},
      {"arg\tlend\tf\tx\tlend.c:1\t\n", "line 1: no reason"},
      {"left\tlend\tf\tx\tlend.c:1\n",
       "line 1: not “arg|left PACKAGE SYMBOL ARGUMENT FILE:LINE REASON” nor "
       "“pending PACKAGE SYMBOL ARGUMENT”"},
      {"left\tlend\tf\tx\tlend.c\twhy\n", "line 1: “lend.c” is no FILE:LINE"},
      {"keep\tlend\tf\tx\n",
       "line 1: not “arg|left PACKAGE SYMBOL ARGUMENT FILE:LINE REASON” nor "
       "“pending PACKAGE SYMBOL ARGUMENT”"},
      {"# both\npending\tlend\tf\tx\narg\tlend\tf\tx\tlend.c:1\twhy\n",
       "line 3: a second record of f x"},
      {"left\tlend\tf\tx\tlend.c:1\twhy\narg\tlend\tf\tx\tlend.c:2\twhy\n",
       "line 2: a second record of f x"},
  };
  for (const auto& [text, message] : bad) {
    SCOPED_TRACE(text);
    std::istringstream in(text);
    ObjectDecisions d;
    std::string error;
    EXPECT_FALSE(readObjectDecisions(in, d, error));
    EXPECT_EQ(error, message);
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::ckeeps
