// Items that cannot be bound, deprecated ones among them, refused at every
// stage that can refuse them: by the claims of names before anything is
// written, by their own generator, and late, because a callback type they
// use is refused. Nothing written for a refused item may outlive the
// refusal: a deprecation pragma left behind names nothing the module
// defines, which GHC rejects. Each near miss is written, pragma and all.
// Every namespace goes through GHC's parser, the corpus checker's
// renamer-level check and GHC's type check against the stand-in of the
// run-time library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParseHarness.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

const std::string kDeprecated = " deprecated=\"1\" deprecated-version=\"1.2\"";

// The pragma written for a deprecated `symbol`.
std::string pragma(const std::string& symbol) {
  return "{-# DEPRECATED " + symbol + " [\"(Since version 1.2)\"] #-}";
}

std::string arg(const std::string& name, const std::string& type) {
  return "<parameter name=\"" + name + "\" transfer-ownership=\"none\"><type name=\"" + type +
         "\"/></parameter>";
}

std::string voidResult() {
  return "<return-value transfer-ownership=\"none\"><type name=\"none\" "
         "c:type=\"void\"/></return-value>";
}

std::string params(const std::string& ps) {
  return ps.empty() ? "" : "<parameters>" + ps + "</parameters>";
}

// A function of the C symbol "x_" and its name; `extra` are attributes.
std::string fn(const std::string& name, const std::string& ps = "",
               const std::string& extra = kDeprecated) {
  return "<function name=\"" + name + "\" c:identifier=\"x_" + name + "\"" + extra + ">" +
         voidResult() + params(ps) + "</function>";
}

std::string meth(const std::string& owner, const std::string& name, const std::string& ps = "",
                 const std::string& extra = kDeprecated) {
  return "<method name=\"" + name + "\" c:identifier=\"x_" + owner + "_" + name + "\"" + extra +
         ">" + voidResult() +
         "<parameters><instance-parameter name=\"self\" transfer-ownership=\"none\"><type "
         "name=\"" +
         owner + "\"/></instance-parameter>" + ps + "</parameters></method>";
}

std::string ctor(const std::string& owner, const std::string& name, const std::string& ps = "") {
  return "<constructor name=\"" + name + "\" c:identifier=\"x_" + owner + "_" + name + "\"" +
         kDeprecated + "><return-value transfer-ownership=\"full\"><type name=\"" + owner +
         "\" c:type=\"X" + owner + "*\"/></return-value>" + params(ps) + "</constructor>";
}

std::string cls(const std::string& name, const std::string& body) {
  return "<class name=\"" + name + "\" c:type=\"X" + name +
         "\" parent=\"GObject.Object\" glib:type-name=\"X" + name + "\" glib:get-type=\"x_" + name +
         "_get_type\">" + body + "</class>";
}

std::string gobjectInterface(const std::string& name, const std::string& body,
                             const std::string& extra = "", bool getType = true) {
  return "<interface name=\"" + name + "\" c:type=\"X" + name + "\" glib:type-name=\"X" + name +
         "\"" + (getType ? " glib:get-type=\"x_" + name + "_get_type\"" : "") + extra +
         "><prerequisite name=\"GObject.Object\"/>" + body + "</interface>";
}

std::string prop(const std::string& name, const std::string& type,
                 const std::string& transfer = "none") {
  return "<property name=\"" + name + "\" writable=\"1\" transfer-ownership=\"" + transfer + "\"" +
         kDeprecated + "><type name=\"" + type + "\"/></property>";
}

std::string sig(const std::string& name, const std::string& ps = "",
                const std::string& extra = kDeprecated) {
  return "<glib:signal name=\"" + name + "\"" + extra + ">" + voidResult() + params(ps) +
         "</glib:signal>";
}

std::string cb(const std::string& name, const std::string& ps = "",
               const std::string& extra = kDeprecated) {
  return "<callback name=\"" + name + "\" c:type=\"X" + name + "\"" + extra + ">" + voidResult() +
         params(ps) + "</callback>";
}

// A callback type whose foreign signature is refused (its argument's C type
// is a pointer, its GIR type a plain integer), and one that is bound.
std::string refusedCallback(const std::string& name) {
  return cb(name,
            "<parameter name=\"n\" transfer-ownership=\"none\"><type name=\"gint\" "
            "c:type=\"gint*\"/></parameter>",
            "");
}
std::string boundCallback(const std::string& name) {
  return cb(name, "", "");
}

// An out argument C hands a handler without giving it away: no marshaller
// can be written for a callable that takes one, so C cannot call it.
const std::string kUncallableArg =
    "<parameter name=\"text\" direction=\"out\" transfer-ownership=\"none\"><type "
    "name=\"utf8\" c:type=\"const gchar**\"/></parameter>";

// A callback type of that shape, written without a marshaller.
std::string uncallableCallback(const std::string& name) {
  return cb(name, kUncallableArg, "");
}

// An argument that hands C a function of the callback type `type`.
std::string callbackArg(const std::string& type) {
  return "<parameter name=\"cb\" transfer-ownership=\"none\" scope=\"call\"><type name=\"" + type +
         "\" c:type=\"X" + type + "\"/></parameter>";
}

std::string enumeration(const std::string& name, const std::string& member,
                        const std::string& extra = kDeprecated) {
  return "<enumeration name=\"" + name + "\" c:type=\"X" + name + "\"" + extra +
         "><member name=\"" + member + "\" value=\"1\" c:identifier=\"X_" + name + "_" + member +
         "\"/></enumeration>";
}

std::string constant(const std::string& name, const std::string& value, const std::string& type) {
  return "<constant name=\"" + name + "\" value=\"" + value + "\" c:type=\"X_" + name + "\"" +
         kDeprecated + "><type name=\"" + type + "\"/></constant>";
}

std::vector<test::NamespaceCase> cases() {
  return {
      // Refused for its value, for a type that is not loaded, and for the
      // name an enumeration member has; the near miss fits its type.
      {"Constants",
       constant("BIG", "4294967295", "gint") + constant("GONE", "1", "Gone.Enum") +
           enumeration("Shape", "round", "") + constant("ShapeRound", "1", "gint") +
           constant("SMALL", "2147483647", "gint"),
       {"-- XXX: Could not generate constant\n-- Bad introspection data: The constant's value "
        "\"4294967295\" does not fit its type Int32.",
        "-- Bad introspection data: couldn't find API description for Gone.Enum",
        "-- Bad introspection data: “Constants.ShapeRound” gives the Haskell name “ShapeRound” "
        "of “Constants.Shape”, which is bound already.",
        pragma("SMALL") + "\n", "pattern SMALL = 2147483647 :: Int32"},
       {"DEPRECATED BIG", "DEPRECATED GONE", "DEPRECATED ShapeRound"}},
      // Refused for a name a method takes, for a type that is not loaded,
      // for a callback type that is refused, and, once its wrapper is
      // written, for handing C a function of a callback type C cannot call;
      // the near misses take one that is bound.
      {"Functions",
       cls("Frob", meth("Frob", "bar", "", "")) + fn("frob_bar") +
           fn("take_gone", arg("x", "Gone.Thing")) + refusedCallback("Func") +
           boundCallback("Good") + fn("take_func", arg("cb", "Func")) +
           fn("take_good", arg("cb", "Good")) + uncallableCallback("Stuck") +
           fn("take_stuck", callbackArg("Stuck")) + fn("call_good", callbackArg("Good")),
       {"-- XXX Could not generate Functions.frob_bar\n",
        "-- XXX Could not generate function take_gone\n",
        "-- XXX Could not generate function take_func\n\n-- Not implemented: The callback type "
        "Functions.Func of argument “cb” is not bound:",
        "-- XXX Could not generate function take_stuck\n\n-- Not implemented: The callback "
        "Functions.Stuck cannot be called from C",
        pragma("takeGood"), "takeGood ::", pragma("callGood")},
       {"DEPRECATED frobBar", "DEPRECATED takeGone", "DEPRECATED takeFunc",
        "DEPRECATED takeStuck"}},
      // The same of methods of a class, an interface and a structure, and
      // of constructors.
      {"Methods",
       cls("Meth", meth("Meth", "bar_x", "", "")) +
           cls("MethBar", meth("MethBar", "x") + meth("MethBar", "gone", arg("x", "Gone.Thing")) +
                              meth("MethBar", "take_func", arg("cb", "Func")) +
                              meth("MethBar", "take_good", arg("cb", "Good")) +
                              meth("MethBar", "take_stuck", callbackArg("Stuck")) +
                              ctor("MethBar", "new_gone", arg("x", "Gone.Thing")) +
                              ctor("MethBar", "new")) +
           gobjectInterface("Shape", meth("Shape", "gone", arg("x", "Gone.Thing")) +
                                         meth("Shape", "take_good", arg("cb", "Good"))) +
           "<record name=\"Rec\" c:type=\"XRec\">" + meth("Rec", "gone", arg("x", "Gone.Thing")) +
           meth("Rec", "take_good", arg("cb", "Good")) + "</record>" + refusedCallback("Func") +
           boundCallback("Good") + uncallableCallback("Stuck"),
       {"-- XXX Could not generate method MethBar::x\n",
        "-- XXX Could not generate method MethBar::gone\n",
        "-- XXX Could not generate method MethBar::take_func\n",
        "-- XXX Could not generate method MethBar::take_stuck\n",
        "-- XXX Could not generate method MethBar::new_gone\n",
        "-- XXX Could not generate method Shape::gone\n",
        "-- XXX Could not generate method Rec::gone\n", pragma("methBarTakeGood"),
        pragma("methBarNew"), pragma("shapeTakeGood"), pragma("recTakeGood")},
       {"DEPRECATED methBarX", "DEPRECATED methBarGone", "DEPRECATED methBarTakeFunc",
        "DEPRECATED methBarTakeStuck", "DEPRECATED methBarNewGone", "DEPRECATED shapeGone",
        "DEPRECATED recGone"}},
      // Properties are refused for a name another property's accessors
      // take (getPropBarBaz is Prop's), for a name of hyphens only, for
      // their transfer, and for a callback type that is refused; nothing of
      // their accessors and labels is left (the label of the one without a
      // name would be the function propBar).
      {"Properties",
       cls("Prop", prop("bar-baz", "gint")) +
           cls("PropBar", prop("baz", "gint") + prop("--", "gint") + prop("full", "utf8", "full") +
                              prop("func", "Func") + prop("ok", "gint")) +
           refusedCallback("Func") + fn("prop_bar"),
       {"-- XXX Generation of property \"baz\" of object \"PropBar\" failed.",
        "-- Bad introspection data: Property \"--\" gives no Haskell name",
        "-- XXX Generation of property \"full\" of object \"PropBar\" failed.",
        "-- XXX Generation of property \"func\" of object \"PropBar\" failed.",
        "getPropBarOk ::", "propBarOk :: AttrLabelProxy \"ok\"", pragma("propBar")},
       {"getPropBarFull ::", "getPropBarFunc ::", "setPropBarFunc ::", "propBarFull ::",
        "propBarFunc ::", "propBar :: AttrLabelProxy"}},
      // Signals of classes and interfaces, refused for a name another
      // signal's handler type takes, for a name of hyphens only (whose
      // information type would be SgBarSignalInfo, a record's name), for a
      // type that is not loaded, for a callback type that is refused, and,
      // once its types are written, for a marshaller that cannot be.
      {"Signals",
       cls("Sg", sig("bar-baz", "", "")) + "<record name=\"SgBarSignalInfo\" c:type=\"XSBSI\"/>" +
           cls("SgBar", sig("baz") + sig("--") + sig("gone", arg("x", "Gone.Thing")) +
                            sig("func", arg("cb", "Func")) + sig("good", arg("cb", "Good")) +
                            sig("stuck", kUncallableArg)) +
           gobjectInterface("Shape",
                            sig("gone", arg("x", "Gone.Thing")) + sig("good", arg("cb", "Good"))) +
           refusedCallback("Func") + boundCallback("Good"),
       {"-- XXX Could not generate signal SgBar::baz\n",
        "-- XXX Could not generate signal SgBar::gone\n",
        "-- XXX Could not generate signal SgBar::func\n",
        "-- XXX Could not generate signal Shape::gone\n", pragma("SgBarGoodCallback"),
        pragma("ShapeGoodCallback"),
        "-- Bad introspection data: The signal name \"--\" gives no Haskell name",
        "newtype SgBarSignalInfo = SgBarSignalInfo",
        "-- XXX Could not generate signal SgBar::stuck\n"},
       {"DEPRECATED SgBarBazCallback", "DEPRECATED SgBarGoneCallback",
        "DEPRECATED SgBarFuncCallback", "DEPRECATED ShapeGoneCallback",
        "DEPRECATED SgBarStuckCallback", "data SgBarSignalInfo", "'(\"\", "}},
      // Callback types refused for a type that is not loaded and for a
      // callback type refused after them (the callbacks module learns it
      // only once it has written them); whole types refused for their
      // names, for a missing get-type function and, by their generator, for
      // one that is no C identifier, with what refers to them.
      {"Types",
       cb("Aa", arg("f", "Zz")) + cb("Ab", arg("f", "Good")) + cb("Ac", arg("x", "Gone.Thing")) +
           refusedCallback("Zz") + boundCallback("Good") + enumeration("Another", "mode", "") +
           enumeration("Mode", "x") + enumeration("Kept", "x") +
           gobjectInterface("NoType", "", kDeprecated, false) +
           gobjectInterface("Typed", "", kDeprecated) +
           "<interface name=\"BadSymbol\" c:type=\"XBadSymbol\" glib:type-name=\"XBadSymbol\" "
           "glib:get-type=\"x-bad\"" +
           kDeprecated + "><prerequisite name=\"GObject.Object\"/></interface>" +
           cls("Impl", "<implements name=\"BadSymbol\"/><implements name=\"Typed\"/>") +
           fn("take_bad", arg("x", "BadSymbol")),
       {"-- XXX Could not generate callback wrapper for Aa\n",
        "-- XXX Could not generate callback wrapper for Ac\n",
        "-- XXX Could not generate Types.Mode\n", "GObject derived interface without a type!",
        "-- XXX Could not generate Types.BadSymbol\n",
        "-- XXX Could not generate function take_bad\n",
        "type instance O.ParentTypes Impl = '[GObject.Object.Object, Types.Typed.Typed]",
        pragma("Ab"), pragma("Kept"), pragma("Typed")},
       {"DEPRECATED Aa ", "DEPRECATED Ac ", "DEPRECATED Mode ", "DEPRECATED NoType ",
        "DEPRECATED BadSymbol ", "DEPRECATED takeBad "}},
  };
}

TEST(Refusals, NothingWrittenForARefusedItemOutlivesItsRefusal) {
  test::ParsedNamespaces namespaces;
  for (const test::NamespaceCase& c : cases()) {
    SCOPED_TRACE(c.ns);
    test::expectCaseTexts(c, namespaces.add(c.ns, c.body));
  }
  namespaces.expectGhcReadsAll();
  namespaces.expectGhcTypeChecksAll();
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
