// The join of the reading of C sources with the generated wrappers
// (Join.h): what each argument lends C, which verdicts flag it, which
// functions a generated tree binds, and how each flag is decided.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string_view>
#include <type_traits>

#include "ckeeps/join/BoxedCopies.h"
#include "ckeeps/join/Join.h"
#include "fuzz/GenerationHarness.h"

namespace corvane::ckeeps {
namespace {
namespace CORVANE_UNITY_ID {

// One function with an argument of each kind (closure 14 and destroy 15
// are the notified callback's).
constexpr const char* kLendingGir = R"(<?xml version="1.0"?>
<repository version="1.2" xmlns="http://www.gtk.org/introspection/core/1.0"
            xmlns:c="http://www.gtk.org/introspection/c/1.0">
  <namespace name="Lend" version="1.0" shared-library="" c:identifier-prefixes="Lend"
             c:symbol-prefixes="lend">
    <callback name="Done" c:type="LendDone">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
    </callback>
    <callback name="Fails" c:type="LendFails" throws="1">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
    </callback>
    <record name="Box" c:type="LendBox">
      <field name="n" writable="1"><type name="gint" c:type="int"/></field>
    </record>
    <record name="Handle" c:type="LendHandle" disguised="1"/>
    <function name="all" c:identifier="lend_all">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="text" transfer-ownership="none"><type name="utf8" c:type="const char*"/></parameter>
        <parameter name="owned" transfer-ownership="full"><type name="utf8" c:type="char*"/></parameter>
        <parameter name="numbers" transfer-ownership="none">
          <array length="3" zero-terminated="0" c:type="int*"><type name="gint" c:type="int"/></array>
        </parameter>
        <parameter name="n" transfer-ownership="none"><type name="gint" c:type="int"/></parameter>
        <parameter name="names" transfer-ownership="none">
          <array c:type="char**"><type name="utf8" c:type="char*"/></array>
        </parameter>
        <parameter name="list" transfer-ownership="none">
          <type name="GLib.List" c:type="GList*"><type name="utf8" c:type="char*"/></type>
        </parameter>
        <parameter name="taken" transfer-ownership="container">
          <type name="GLib.SList" c:type="GSList*"><type name="utf8" c:type="char*"/></type>
        </parameter>
        <parameter name="box" transfer-ownership="none"><type name="Box" c:type="LendBox*"/></parameter>
        <parameter name="boxes" transfer-ownership="none">
          <array fixed-size="2" zero-terminated="0" c:type="LendBox*"><type name="Box" c:type="LendBox"/></array>
        </parameter>
        <parameter name="table" transfer-ownership="none">
          <type name="GLib.HashTable" c:type="GHashTable*">
            <type name="utf8" c:type="char*"/><type name="utf8" c:type="char*"/>
          </type>
        </parameter>
        <parameter name="bytes" transfer-ownership="none">
          <array name="GLib.ByteArray" c:type="GByteArray*"><type name="guint8" c:type="guint8"/></array>
        </parameter>
        <parameter name="now" transfer-ownership="none" scope="call"><type name="Done" c:type="LendDone"/></parameter>
        <parameter name="later" transfer-ownership="none" scope="async"><type name="Done" c:type="LendDone"/></parameter>
        <parameter name="kept" transfer-ownership="none" scope="notified" closure="14" destroy="15">
          <type name="Done" c:type="LendDone"/>
        </parameter>
        <parameter name="data" transfer-ownership="none"><type name="gpointer" c:type="gpointer"/></parameter>
        <parameter name="destroy" transfer-ownership="none" scope="async">
          <type name="GLib.DestroyNotify" c:type="GDestroyNotify"/>
        </parameter>
        <parameter name="fails" transfer-ownership="none" scope="call"><type name="Fails" c:type="LendFails"/></parameter>
        <parameter name="count" direction="out" caller-allocates="0" transfer-ownership="full">
          <type name="gint" c:type="int*"/>
        </parameter>
        <parameter name="inout_text" direction="inout" caller-allocates="0" transfer-ownership="none">
          <type name="utf8" c:type="char**"/>
        </parameter>
        <parameter name="inout_box" direction="inout" caller-allocates="0" transfer-ownership="none">
          <type name="Box" c:type="LendBox*"/>
        </parameter>
        <parameter name="pointer" transfer-ownership="none"><type name="gpointer" c:type="gpointer"/></parameter>
        <parameter name="pixels" transfer-ownership="none">
          <array zero-terminated="0" c:type="guint8*"><type name="guint8" c:type="guint8"/></array>
        </parameter>
        <parameter name="handle" transfer-ownership="none"><type name="Handle" c:type="LendHandle*"/></parameter>
        <parameter name="handles" transfer-ownership="none">
          <array c:type="LendHandle**"><type name="Handle" c:type="LendHandle*"/></array>
        </parameter>
        <parameter name="handle_list" transfer-ownership="none">
          <type name="GLib.List" c:type="GList*"><type name="Handle" c:type="LendHandle*"/></type>
        </parameter>
        <parameter name="taken_handles" transfer-ownership="container">
          <type name="GLib.List" c:type="GList*"><type name="Handle" c:type="LendHandle*"/></type>
        </parameter>
        <parameter name="box_list" transfer-ownership="none">
          <type name="GLib.List" c:type="GList*"><type name="Box" c:type="LendBox*"/></type>
        </parameter>
      </parameters>
    </function>
    <!-- An out value of each kind, for what C may keep in them. -->
    <function name="scan" c:identifier="lend_scan">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="text" transfer-ownership="none"><type name="utf8" c:type="const char*"/></parameter>
        <parameter name="end" direction="out" caller-allocates="0" transfer-ownership="none">
          <type name="utf8" c:type="const char**"/>
        </parameter>
        <parameter name="count" direction="out" caller-allocates="0" transfer-ownership="full">
          <type name="gsize" c:type="gsize*"/>
        </parameter>
        <parameter name="copy" direction="out" caller-allocates="0" transfer-ownership="full">
          <type name="utf8" c:type="char**"/>
        </parameter>
        <parameter name="box" direction="out" caller-allocates="0" transfer-ownership="none">
          <type name="Box" c:type="LendBox**"/>
        </parameter>
        <parameter name="codes" direction="out" caller-allocates="0" transfer-ownership="none">
          <array length="2" zero-terminated="0" c:type="gint**"><type name="gint" c:type="gint"/></array>
        </parameter>
        <parameter name="where" direction="out" caller-allocates="0" transfer-ownership="none">
          <type name="gpointer" c:type="gpointer*"/>
        </parameter>
      </parameters>
    </function>
  </namespace>
</repository>
)";

// A namespace read and laid out as loading does.
GIRInfo readLaidOut(std::string_view gir) {
  GIRInfo info = fuzz::readCompletedNamespace(gir, "Lend-1.0.gir");
  fuzz::layOutWith(info, nullptr);
  return info;
}

TypeLookup lookupIn(const GIRInfo& info) {
  return [&info](const Name& n) -> const API* {
    for (const auto& [name, api] : info.girAPIs)
      if (name == n) return &api;
    return nullptr;
  };
}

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

TEST(CKeepsLending, GivesWhatTheWrapperLendsThroughEachArgument) {
  const GIRInfo info = readLaidOut(kLendingGir);
  const auto all = std::find_if(info.girAPIs.begin(), info.girAPIs.end(),
                                [](const auto& item) { return item.first.name == "all"; });
  ASSERT_NE(all, info.girAPIs.end());
  const Callable& c = all->second.as<APIFunction>()->function.fnCallable;
  const std::vector<Arg>& args = c.args;
  // Taken by C, numbers, the caller's own pointers (a byte buffer of no
  // known length is one), a notified callback
  // with its user data and notifier, a throwing callback (the caller's own
  // function pointer), a handle (a structure whose values own no memory:
  // no size, no free function) lend nothing (-); a container of handles
  // lends only itself, and nothing when C takes it.
  const std::vector<std::pair<std::string, std::string>> expected{
      {"text", "a string"},
      {"owned", "-"},
      {"numbers", "an array of values"},
      {"n", "-"},
      {"names", "an array of pointers"},
      {"list", "a list"},
      {"taken", "the elements of a container C takes"},
      {"box", "a structure"},
      {"boxes", "an array of values"},
      {"table", "a hash table"},
      {"bytes", "a GLib array"},
      {"now", "a call-scoped callback"},
      {"later", "an async-scoped callback"},
      {"kept", "-"},
      {"data", "-"},
      {"destroy", "-"},
      {"fails", "-"},
      {"count", "the cell of an out or in-out value"},
      {"inout_text", "the cell of a lent in-out value"},
      {"inout_box", "a structure"},
      {"pointer", "-"},
      {"pixels", "-"},
      {"handle", "-"},
      {"handles", "an array of objects or handles"},
      {"handle_list", "a list of objects or handles"},
      {"taken_handles", "-"},
      {"box_list", "a list"},
  };
  ASSERT_EQ(args.size(), expected.size());
  const TypeLookup lookup = lookupIn(info);
  for (std::size_t i = 0; i < args.size(); ++i) {
    SCOPED_TRACE(args[i].argCName);
    EXPECT_EQ(args[i].argCName, expected[i].first);
    const std::optional<Lent> kind = lentKind(c, i, lookup);
    EXPECT_EQ(kind ? std::string(ruleOf(*kind).name) : "-", expected[i].second);
  }
}

// The Haskell name the wrapper gives an argument: its C name in lower camel case.
std::string haskellName(std::string_view cName) {
  std::string out;
  bool upper = false;
  for (char c : cName) {
    if (c == '_') {
      upper = true;
      continue;
    }
    out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return out;
}

// The lines of a generated wrapper's body, from its "= liftIO $ do" to the
// blank line after it.
std::vector<std::string> wrapperBody(const std::string& text, const std::string& wrapper) {
  std::istringstream in(text);
  std::vector<std::string> body;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!inside) {
      inside = line.starts_with(wrapper + " ") && line.ends_with("= liftIO $ do");
      continue;
    }
    if (line.empty()) break;
    body.push_back(line);
  }
  return body;
}

// The statement `line` with every variable of the argument (its Haskell
// name with or without primes) written `_`, or empty when it names none.
std::string formOf(const std::string& line, const std::string& name) {
  static const std::regex identifier("[A-Za-z_][A-Za-z0-9_']*");
  std::string form;
  bool named = false;
  std::size_t done = 0;
  for (auto m = std::sregex_iterator(line.begin(), line.end(), identifier);
       m != std::sregex_iterator(); ++m) {
    std::string token = m->str();
    token.erase(token.find_last_not_of('\'') + 1);
    if (token != name) continue;
    form += line.substr(done, static_cast<std::size_t>(m->position()) - done) + "_";
    done = static_cast<std::size_t>(m->position() + m->length());
    named = true;
  }
  if (!named) return {};
  form += line.substr(done);
  return form.substr(form.find_first_not_of(' '));
}

// GLib's destroy notifier, which the fixture's notified callback names.
constexpr const char* kGLibNotifierGir = R"(<?xml version="1.0"?>
<repository version="1.2" xmlns="http://www.gtk.org/introspection/core/1.0"
            xmlns:c="http://www.gtk.org/introspection/c/1.0">
  <namespace name="GLib" version="2.0" shared-library="" c:identifier-prefixes="G"
             c:symbol-prefixes="g">
    <callback name="DestroyNotify" c:type="GDestroyNotify">
      <return-value transfer-ownership="none"><type name="none" c:type="void"/></return-value>
      <parameters>
        <parameter name="data" transfer-ownership="none"><type name="gpointer" c:type="gpointer"/></parameter>
      </parameters>
    </callback>
  </namespace>
</repository>
)";

// The generated module of the lending fixture's functions, generated as
// the fuzz harness generates a document, with GLib's notifier beside the
// GObject fixture.
std::string lendingFunctionsText() {
  GIRInfo lend = readLaidOut(kLendingGir);
  GIRInfo glib = fuzz::readCompletedNamespace(kGLibNotifierGir, "GLib-2.0.gir");
  const ModuleInfo tree = genNamespaceTree(Config{"Lend", "1.0", "gi-lend", "1.0", false, nullptr},
                                           filterAPIs(defaultOverrides, std::move(lend),
                                                      {fuzz::gobjectFixture(), std::move(glib)}))
                              .tree;
  const ModuleTable table = buildModuleTable(tree);
  for (const auto& [path, module] : table)
    if (dottedModuleName(path) == "GI.Lend.Functions") return moduleFileText(*module, table);
  return {};
}

// What the generated wrapper writes after the call for each kind of loan:
// the statements that free what it made (`frees`, in order of their text)
// and the one that keeps the caller's values alive until then (`touch`).
// A kind may have more than one way, by what its elements are.
struct AfterCall {
  std::optional<Lent> kind;  // none: lent nothing
  std::vector<std::string> frees;
  std::string touch;
};

// The join's kinds (Lending.h) are a model of the generator's wrappers of
// their own: each argument of the lending fixture, classified by it, must
// be freed or touched after the call as one row of its kind says, and each
// row must be seen, so that a change of either that the other does not
// follow fails here.
TEST(CKeepsLending, EachKindIsWhatTheGeneratedWrapperFreesAfterTheCall) {
  const AfterCall table[] = {
      {Lent::String, {"freeMem _"}, ""},
      {Lent::ValueArray, {"freeMem _"}, ""},
      // The caller's structures are copied into the block: their touch
      // keeps nothing C was lent.
      {Lent::ValueArray, {"freeMem _"}, "mapM_ touchManagedPtr _"},
      {Lent::PointerArray, {"freeMem _", "mapZeroTerminatedCArray freeMem _"}, ""},
      {Lent::SharedArray, {"freeMem _"}, "mapM_ touchManagedPtr _"},
      {Lent::GLibArray, {"unrefGByteArray _"}, ""},
      // Strings it made are freed, structures it lends kept alive.
      {Lent::List, {"g_list_free _", "mapGList freeMem _"}, ""},
      {Lent::List, {"g_list_free _"}, "mapM_ touchManagedPtr _"},
      {Lent::SharedList, {"g_list_free _"}, "mapM_ touchManagedPtr _"},
      // C took the list: only the strings are the wrapper's.
      {Lent::TakenElements, {"mapM_ freeMem _"}, ""},
      {Lent::HashTable, {"unrefGHashTable _"}, ""},
      {Lent::Record, {}, "touchManagedPtr _"},
      {Lent::CallCallback, {"safeFreeFunPtr $ castFunPtrToPtr _"}, ""},
      // Released by its own first call (below), not after this one.
      {Lent::AsyncCallback, {}, ""},
      {Lent::Cell, {"freeMem _"}, ""},
      // The cell and the string in it.
      {Lent::CellOfLent, {"freeMem _", "freeMem _"}, ""},
      {std::nullopt, {}, ""},
      // A handle, whose memory the binding never frees.
      {std::nullopt, {}, "touchManagedPtr _"},
      {std::nullopt, {}, "mapM_ touchManagedPtr _"},
  };
  const std::string text = lendingFunctionsText();
  const std::vector<std::string> body = wrapperBody(text, "all");
  const auto call = std::find_if(body.begin(), body.end(), [](const std::string& l) {
    return l.starts_with("    lend_all ");
  });
  ASSERT_NE(call, body.end()) << text;

  const GIRInfo info = readLaidOut(kLendingGir);
  const auto all = std::find_if(info.girAPIs.begin(), info.girAPIs.end(),
                                [](const auto& item) { return item.first.name == "all"; });
  ASSERT_NE(all, info.girAPIs.end());
  const Callable& c = all->second.as<APIFunction>()->function.fnCallable;
  const TypeLookup lookup = lookupIn(info);
  std::set<const AfterCall*> used;
  for (std::size_t i = 0; i < c.args.size(); ++i) {
    const std::optional<Lent> kind = lentKind(c, i, lookup);
    const std::string name = haskellName(c.args[i].argCName);
    SCOPED_TRACE(name + ": " + (kind ? std::string(ruleOf(*kind).name) : "lent nothing"));
    AfterCall written{kind, {}, ""};
    // The statements after the call; the bindings read the out values.
    for (auto l = call + 1; l != body.end(); ++l) {
      if (!l->starts_with("    ") || (*l)[4] == ' ' || l->find(" <- ") != std::string::npos ||
          l->starts_with("    return "))
        continue;
      const std::string form = formOf(*l, name);
      if (form.empty()) continue;
      if (form.find("touchManagedPtr") != std::string::npos)
        written.touch = form;
      else
        written.frees.push_back(form);
    }
    std::sort(written.frees.begin(), written.frees.end());
    const auto row = std::find_if(std::begin(table), std::end(table), [&](const AfterCall& r) {
      return r.kind == kind && r.frees == written.frees && r.touch == written.touch;
    });
    std::string shown;
    for (const std::string& f : written.frees) shown += f + "; ";
    EXPECT_TRUE(row != std::end(table)) << "after the call: " << shown << written.touch;
    if (row != std::end(table)) used.insert(row);
    // A callback of scope "async" is released by the wrapper on its first
    // call: the maker is given the cell it frees.
    if (kind == Lent::AsyncCallback) {
      EXPECT_NE(text.find("(Just ptr" + name + ") " + name + ")"), std::string::npos);
    }
  }
  for (const AfterCall& r : table)
    EXPECT_TRUE(used.contains(&r)) << "a row no argument of the fixture shows: "
                                   << (r.kind ? ruleOf(*r.kind).name : "lent nothing");
}

TEST(CKeepsLending, FlagsTheLevelsOfEachKindThatOutliveTheLoan) {
  struct Case {
    Lent kind;
    Level kept;
    bool once;
    bool flagged;
  };
  const Case cases[] = {
      {Lent::String, Level::Block, false, true},
      {Lent::String, Level::Contents, false, false},  // the characters hold no pointer
      {Lent::String, Level::None, false, false},
      {Lent::PointerArray, Level::Contents, false, true},
      {Lent::ValueArray, Level::Contents, false, false},
      {Lent::List, Level::Contents, false, true},
      {Lent::SharedList, Level::Contents, false, false},  // objects or handles
      {Lent::SharedList, Level::Block, false, true},      // the list's own first link
      {Lent::SharedArray, Level::Contents, false, false},
      {Lent::TakenElements, Level::Block, false, false},  // C's own container now
      {Lent::TakenElements, Level::Contents, false, true},
      {Lent::Record, Level::Block, false, true},
      {Lent::Record, Level::Contents, false, true},
      {Lent::CallCallback, Level::Block, true,
       true},  // released after the call, not the first call
      {Lent::AsyncCallback, Level::Block, true, false},
      {Lent::AsyncCallback, Level::Block, false, true},
      {Lent::CellOfLent, Level::Contents, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ruleOf(c.kind).name) + " kept " + std::string(levelName(c.kept)) +
                 (c.once ? ", once" : ""));
    ParamVerdict v;
    v.kept = c.kept;
    v.keptIn = c.kept == Level::None ? "" : "global";
    v.once = c.once;
    EXPECT_EQ(keepsLent(c.kind, v), c.flagged);
  }
}

// What C keeps only in out values the wrapper copies before it frees what
// it lent (the out string, number and numbers of lend_scan) outlives no
// call; in what it hands the caller as it is (a structure, an untyped
// pointer) or frees (a string C gives), or anywhere else too, it does.
TEST(CKeepsLending, KeepsInOutValuesTheWrapperCopiesAreNone) {
  const GIRInfo info = readLaidOut(kLendingGir);
  const auto scan = std::find_if(info.girAPIs.begin(), info.girAPIs.end(),
                                 [](const auto& item) { return item.first.name == "scan"; });
  ASSERT_NE(scan, info.girAPIs.end());
  const Callable& c = scan->second.as<APIFunction>()->function.fnCallable;
  struct Case {
    std::vector<std::pair<Level, std::string>> places;
    bool onlyCopied;
  };
  const Case cases[] = {
      {{{Level::Block, "arg1"}}, true},
      {{{Level::Block, "arg2"}}, true},
      {{{Level::Block, "arg5"}}, true},
      {{{Level::Block, "arg1"}, {Level::Contents, "arg4"}}, true},  // a string's contents are none
      {{{Level::Block, "arg3"}}, false},
      {{{Level::Block, "arg4"}}, false},
      {{{Level::Block, "arg6"}}, false},
      {{{Level::Block, "arg1"}, {Level::Block, "global"}}, false},
      {{{Level::Block, "arg0"}}, false},
  };
  const TypeLookup lookup = lookupIn(info);
  for (const Case& k : cases) {
    std::string shown;
    for (const auto& [level, place] : k.places)
      shown += std::string(levelName(level)) + "@" + place + " ";
    SCOPED_TRACE(shown);
    FunctionVerdict fn;
    fn.params.resize(c.args.size());
    fn.facts.emplace().params.resize(c.args.size());
    fn.facts->params[0].kept = k.places;
    EXPECT_EQ(joining::keptOnlyInCopiedOuts(Lent::String, fn, 0, c, lookup), k.onlyCopied);
  }
  // Without the facts, the place a verdict names is not known to be the only one.
  FunctionVerdict bare;
  bare.params.resize(c.args.size());
  bare.params[0].kept = Level::Block;
  bare.params[0].keptIn = "arg1";
  EXPECT_FALSE(joining::keptOnlyInCopiedOuts(Lent::String, bare, 0, c, lookup));
}

TEST(CKeepsBound, ReadsTheWrappersImportsWithTheirArguments) {
  std::istringstream text(R"(module M where
foreign import ccall "g_free" gi'g_free :: Ptr () -> IO ()
foreign import ccall "dynamic" __dynamic_C_Done :: FunPtr C_Done -> C_Done
foreign import ccall "g_list_free" g_list_free_ :: 
    Ptr (GList (Ptr ())) ->                 -- list : TGList (TBasicType TPtr)
    IO ()
foreign import ccall "lend_parse" lend_parse :: 
    CString ->                              -- text : TBasicType TUTF8
    Ptr (Ptr GError) ->                     -- error
    IO CInt
)");
  BoundSymbols bound;
  readBoundSymbols(text, bound);
  const BoundSymbols expected{{"g_list_free", {"list"}}, {"lend_parse", {"text", "error"}}};
  EXPECT_EQ(bound, expected);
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
  std::string keepsText = kJoinKeeps;
  std::replace(keepsText.begin(), keepsText.end(), '|', '\t');
  std::istringstream keepsIn(keepsText);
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
  joining::decide(tree, Callable{}, {}, true, counts);
  EXPECT_EQ(tree.decision, Decision::TableRow);
  ASSERT_EQ(counts.falseAlarms.size(), 1U);
  EXPECT_EQ(
      counts.falseAlarms.begin()->first,
      "the tree iterator's pointers are its model's, which the model frees, not the iterator");
  Flag list = flag("PangoAttrList", Level::Contents);
  joining::decide(list, Callable{}, {}, true, counts);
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
  const auto tabbed = [](std::string text) {
    std::replace(text.begin(), text.end(), '|', '\t');
    return text;
  };
  std::istringstream keepsIn(tabbed(kHandedBackKeeps));
  std::istringstream factsIn(tabbed(kHandedBackFacts));
  std::string error;
  std::optional<KeepsFile> keeps = readKeepsFile(keepsIn, error);
  ASSERT_TRUE(keeps) << error;
  ASSERT_TRUE(readFacts(factsIn, *keeps, error)) << error;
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

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::ckeeps
