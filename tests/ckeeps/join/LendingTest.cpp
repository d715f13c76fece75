// The join's model of what the generated wrappers lend C (Lending.h): what
// each argument lends, which levels of each kind outlive the loan, and the
// foreign imports a generated tree binds (BoundWrappers.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <sstream>
#include <string_view>

#include "ckeeps/join/Join.h"
#include "ckeeps/join/JoinTestSupport.h"
#include "fuzz/GenerationHarness.h"

namespace corvane::ckeeps {
namespace {
namespace CORVANE_UNITY_ID {

using joinTests::lookupIn;
using joinTests::readLaidOut;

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

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane::ckeeps
