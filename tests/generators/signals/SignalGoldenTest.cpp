// The text written for the signals and callback types of the fixture
// namespace, against golden files (CORVANE_UPDATE_GOLDEN=1 rewrites them).
#include <string>

#include "SignalsTestUtil.h"
#include "TestUtil.h"
#include "conversions/TypePredicates.h"
#include "generators/Callable.h"
#include "generators/Signals.h"
#include "generators/signals/SignalsInternal.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::signalFixture;
using test::signalGen;
using test::signalModuleText;

const Signal& findSignal(const Name& owner, const std::string& name) {
  for (const Signal& s : *membersOf(signalFixture().at(owner)).signals)
    if (s.sigName == name) return s;
  throw std::runtime_error("no signal " + name);
}

struct SignalCase {
  const char* owner;
  const char* module;
  const char* signal;
};
// Plain, detailed, hyphenated, with a nullable object argument, throwing,
// with a handler C could not call (its marshaller cannot be generated),
// with a closure argument, with booleans whose C type is C's bool (GLib
// calls every handler with gboolean values), and one of an interface.
constexpr SignalCase kSignals[] = {
    {"Button", "Foo.Objects.Button", "clicked"},
    {"Button", "Foo.Objects.Button", "notify"},
    {"Button", "Foo.Objects.Button", "size-allocate"},
    {"Button", "Foo.Objects.Button", "selected"},
    {"Button", "Foo.Objects.Button", "load-failed"},
    {"Button", "Foo.Objects.Button", "get-position"},
    {"Button", "Foo.Objects.Button", "with-data"},
    {"Button", "Foo.Objects.Button", "toggled"},
    {"Editable", "Foo.Interfaces.Editable", "changed"},
};

TEST(SignalGolden, WholeSignalBindings) {
  for (const SignalCase& c : kSignals) {
    SCOPED_TRACE(c.signal);
    const Name owner{"Foo", c.owner};
    CodeGen cg = signalGen(c.module);
    genSignal(cg, findSignal(owner, c.signal), owner);
    test::expectGolden(std::string("signals/signal-") + c.owner + "-" + c.signal + ".txt",
                       signalModuleText(cg.moduleInfo()));
  }
}

// The connectors and the information instance alone, which need nothing of
// the callable wrappers.
TEST(SignalGolden, ConnectorsAndInformationInstance) {
  for (const SignalCase& c : kSignals) {
    SCOPED_TRACE(c.signal);
    const Name owner{"Foo", c.owner};
    const Signal& s = findSignal(owner, c.signal);
    if (s.sigCallable.callableThrows || callableHasClosures(s.sigCallable) ||
        c.signal == std::string("get-position"))
      continue;
    CodeGen cg = signalGen(c.module);
    cg.group([&] { genSignalConnectors(cg, s, owner); });
    cg.cppIf(CPPOverloading{}, [&] { cg.group([&] { genSignalInfoInstance(cg, owner, s); }); });
    test::expectGolden(std::string("signals/connectors-") + c.owner + "-" + c.signal + ".txt",
                       signalModuleText(cg.moduleInfo()));
  }
}

TEST(SignalGolden, CallbackBindings) {
  for (const char* name :
       {"Plain", "Visit", "Loader", "Skipper", "Filler", "Fixed", "Factory", "Broken"}) {
    SCOPED_TRACE(name);
    const Name n{"Foo", name};
    CodeGen cg = signalGen("Foo.Callbacks");
    genCallback(cg, n, signalFixture().at(n).as<APICallback>()->callback);
    test::expectGolden(std::string("signals/callback-") + name + ".txt",
                       signalModuleText(cg.moduleInfo()));
  }
}

// GIR text in the callback's header and skip comments cannot open or close
// a block comment.
TEST(SignalGolden, CallbackCommentsStayClosed) {
  Callback cb = signalFixture().at(Name{"Foo", "Plain"}).as<APICallback>()->callback;
  for (bool skip : {false, true}) {
    cb.cbCallable.skipReturn = skip;
    cb.cbCallable.callableDocumentation.rawDocText = "a {- b -} c {-{- -}-}";
    CodeGen cg = signalGen("Foo.Callbacks");
    genCallback(cg, Name{"Foo", "Plain"}, cb);
    std::string comments;
    for (const CodeToken& t : cg.moduleInfo().moduleCode)
      if (const auto* l = t.as<Line>(); l != nullptr && l->text.starts_with("{-"))
        comments += l->text;
    for (const CodeToken& t : cg.moduleInfo().moduleCode)
      if (const auto* g = t.as<Group>())
        for (const CodeToken& u : *g->code)
          if (const auto* l = u.as<Line>(); l != nullptr && l->text.starts_with("{-"))
            comments += l->text;
    ASSERT_FALSE(comments.empty());
    // Every comment opens once and closes once.
    std::size_t opens = 0;
    std::size_t closes = 0;
    for (std::size_t i = 0; i + 1 < comments.size(); ++i) {
      opens += comments.compare(i, 2, "{-") == 0;
      closes += comments.compare(i, 2, "-}") == 0;
    }
    EXPECT_EQ(opens, skip ? 2u : 1u) << comments;
    EXPECT_EQ(closes, opens) << comments;
  }
}

// The marshallers alone, in both forms.
TEST(SignalGolden, Marshallers) {
  // Lister: the strings of a list whose container alone C takes would leak.
  // Collector: the GLib arrays handed over are freed once converted, by
  // their transfer. Walker: a NULL block of structures is an empty list.
  for (const char* name : {"Plain", "Visit", "Factory", "Fixed", "Lister", "Collector", "Walker"}) {
    SCOPED_TRACE(name);
    const Name n{"Foo", name};
    CodeGen cg = signalGen("Foo.Callbacks");
    genCallbackMarshaller(cg, name, signalFixture().at(n).as<APICallback>()->callback.cbCallable,
                          name, std::nullopt);
    test::expectGolden(std::string("signals/marshaller-") + name + ".txt",
                       signalModuleText(cg.moduleInfo()));
  }
  const Name button{"Foo", "Button"};
  CodeGen cg = signalGen("Foo.Objects.Button");
  genCallbackMarshaller(cg, "sizeAllocate", findSignal(button, "size-allocate").sigCallable,
                        "ButtonSizeAllocateCallback", std::string("Button"));
  test::expectGolden("signals/marshaller-signal-size-allocate.txt",
                     signalModuleText(cg.moduleInfo()));
}

// What C hands a callback with its ownership is freed once converted, by
// the table a wrapper's results are freed by; an in-out value the callback
// replaces is freed too (Owner). Memory C provides for the callback to fill
// gets a structure's bytes copied in or a GValue set on C's initialised one
// (Placer), and a boxed structure whose bytes are no whole copy is refused
// (Boxer); the callables are read as their bindings read them.
TEST(SignalGolden, MarshallersOwnAndFill) {
  // Measurer: nothing is written through a pointer C may pass as NULL.
  // Prober: an in-out input C may not give is refused.
  for (const char* name : {"Owner", "Placer", "Boxer", "Measurer", "Prober"}) {
    SCOPED_TRACE(name);
    const Name n{"Foo", name};
    CodeGen cg = signalGen("Foo.Callbacks");
    const Callable callable =
        fixupCallerAllocates(cg, signalFixture().at(n).as<APICallback>()->callback.cbCallable);
    genCallbackMarshaller(cg, name, callable, name, std::nullopt);
    test::expectGolden(std::string("signals/marshaller-") + name + ".txt",
                       signalModuleText(cg.moduleInfo()));
  }
  const Name button{"Foo", "Button"};
  CodeGen cg = signalGen("Foo.Objects.Button");
  genSignal(cg, findSignal(button, "place"), button);
  test::expectGolden("signals/signal-Button-place.txt", signalModuleText(cg.moduleInfo()));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
