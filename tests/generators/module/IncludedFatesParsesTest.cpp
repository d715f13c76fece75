// What a namespace leaves out reaches the namespaces that include it: a
// user of an included item that is not bound (a callback type refused
// along a chain, an enumeration C stores in more than 4 bytes or whose
// members are not decimal numbers, a type whose name a namesake took, a
// class below one that is not bound) is refused as it is inside one
// namespace, and never given the namesake. Each pair is generated apart,
// the includer as a generation of its own with the included namespace
// loaded beside it, and together, as one namespace; both refuse the same
// users and write the same near misses, and every namespace goes through
// GHC's C preprocessor, its parser, the corpus checker's renamer-level
// check and GHC's type check against the stand-in of the run-time library:
// a user written as if what it names were bound would name what nothing
// defines.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "GirPieces.h"
#include "ParseHarness.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::param;
using test::voidResult;

// The texts of the included namespace's items are written with "@" before
// the names of the included items: the prefix of the included namespace
// when the pair is generated apart, nothing when together.
std::string placed(std::string text, const std::string& prefix) {
  for (std::size_t at = 0; (at = text.find('@', at)) != std::string::npos; at += prefix.size())
    text.replace(at, 1, prefix);
  return text;
}

std::string result(const std::string& type, const std::string& cType) {
  return "<return-value transfer-ownership=\"none\"><type name=\"" + type + "\" c:type=\"" + cType +
         "\"/></return-value>";
}

std::string params(const std::string& ps) {
  return ps.empty() ? "" : "<parameters>" + ps + "</parameters>";
}

std::string callback(const std::string& name, const std::string& ps = "",
                     const std::string& ret = voidResult()) {
  return "<callback name=\"" + name + "\" c:type=\"X" + name + "\">" + ret + params(ps) +
         "</callback>";
}

std::string function(const std::string& name, const std::string& ps = "",
                     const std::string& ret = voidResult()) {
  return "<function name=\"" + name + "\" c:identifier=\"x_" + name + "\">" + ret + params(ps) +
         "</function>";
}

// A function taking a callback of type `cb` for the call's length.
std::string taking(const std::string& name, const std::string& cb) {
  return function(name, param("cb", cb, "X" + cb, " scope=\"call\""));
}

std::string field(const std::string& name, const std::string& type, const std::string& cType) {
  return "<field name=\"" + name + "\" writable=\"1\"><type name=\"" + type + "\" c:type=\"" +
         cType + "\"/></field>";
}

std::string record(const std::string& name, const std::string& fields) {
  return "<record name=\"" + name + "\" c:type=\"X" + name + "\">" + fields + "</record>";
}

std::string cls(const std::string& name, const std::string& parent, const std::string& body = "") {
  return "<class name=\"" + name + "\" c:type=\"X" + name + "\" parent=\"" + parent +
         "\" glib:type-name=\"X" + name + "\" glib:get-type=\"x_" + name + "_get_type\">" + body +
         "</class>";
}

std::string implements(const std::string& name) {
  return "<implements name=\"" + name + "\"/>";
}

std::string iface(const std::string& name, const std::string& prerequisite = "GObject.Object",
                  bool getType = true) {
  return "<interface name=\"" + name + "\" c:type=\"X" + name + "\" glib:type-name=\"X" + name +
         "\"" + (getType ? " glib:get-type=\"x_" + name + "_get_type\"" : "") +
         "><prerequisite name=\"" + prerequisite + "\"/></interface>";
}

std::string method(const std::string& owner, const std::string& name) {
  return "<method name=\"" + name + "\" c:identifier=\"x_" + owner + "_" + name + "\">" +
         voidResult() +
         "<parameters><instance-parameter name=\"self\" transfer-ownership=\"none\"><type "
         "name=\"" +
         owner + "\" c:type=\"X" + owner + "*\"/></instance-parameter></parameters></method>";
}

std::string member(const std::string& name, const std::string& value) {
  return "<member name=\"" + name + "\" value=\"" + value + "\" c:identifier=\"X_" + name + "\"/>";
}

std::string enumeration(const std::string& kind, const std::string& name,
                        const std::string& members) {
  return "<" + kind + " name=\"" + name + "\" c:type=\"X" + name + "\">" + members + "</" + kind +
         ">";
}

// A pointer to a number that nothing says the direction of: refused by the
// generator of the callback type that takes it, and only there.
std::string deep() {
  return param("bad", "gint", "gint**");
}

// A callback type C hands a string to fill in and keeps: it gets no
// marshaller, so nothing may hand C a function of it.
std::string stuck(const std::string& name) {
  return callback(name,
                  "<parameter name=\"text\" direction=\"out\" transfer-ownership=\"none\">"
                  "<type name=\"utf8\" c:type=\"const gchar**\"/></parameter>");
}

// A pair: the included namespace's items, its includer's (with "@" before
// each included name), the lines both generations of the includer's items
// write (refusals and near misses; "{I}" and "{U}" stand for the included
// and the includer's namespace), and texts the includer's modules do not
// hold (names the included namespace does not define).
struct Pair {
  std::string name;
  std::string included;
  std::string includer;
  std::vector<std::string> written;
  std::vector<std::string> absent = {};
};

std::string refusedCallback(const std::string& name) {
  return "-- XXX Could not generate callback wrapper for " + name + "\n";
}
std::string refusedFunction(const std::string& name) {
  return "-- XXX Could not generate function " + name + "\n";
}
std::string refusedField(const std::string& owner, const std::string& name) {
  return "-- XXX Skipped attribute for \"" + owner + ":" + name + "\"\n";
}

std::vector<Pair> pairs() {
  return {
      // Callback types refused along a chain (Mid takes Late, refused for
      // its own argument; Top takes Mid) and handed to C though C cannot
      // call them (Stuck, and Relay, which takes it); Good is bound.
      {"Chain",
       callback("Late", deep()) + callback("Mid", param("next", "Late", "XLate")) +
           callback("Top", param("next", "Mid", "XMid")) + callback("Good") + stuck("Stuck") +
           callback("Relay", param("next", "Stuck", "XStuck")),
       callback("UsesMid", param("m", "@Mid", "XMid")) +
           callback("UsesTop", param("t", "@Top", "XTop")) +
           callback("UsesGood", param("g", "@Good", "XGood")) + taking("take_mid", "@Mid") +
           taking("take_top", "@Top") + taking("take_stuck", "@Stuck") +
           taking("take_relay", "@Relay") + taking("take_good", "@Good") +
           record("Holder", field("mid", "@Mid", "XMid") + field("top", "@Top", "XTop") +
                                field("good", "@Good", "XGood")),
       {refusedCallback("UsesMid"), refusedCallback("UsesTop"), refusedFunction("take_mid"),
        refusedFunction("take_top"), refusedFunction("take_stuck"), refusedFunction("take_relay"),
        refusedField("Holder", "mid"), refusedField("Holder", "top"),
        "dynamic_UsesGood ::", "takeGood ::", "getHolderGood ::"},
       {"C_Mid", "mk_Mid", "wrap_Mid", "dynamic_Mid", "C_Top", "mk_Top", "wrap_Top", "dynamic_Top",
        "wrap_Stuck", "C_Relay", "mk_Relay"}},
      // Enumerations and flags C stores in 8 bytes, or whose members are not
      // decimal numbers; Fine is bound.
      {"Storage",
       enumeration("enumeration", "Wide", member("small", "1") + member("big", "4294967296")) +
           enumeration("bitfield", "WideF", member("low", "1") + member("high", "4294967296")) +
           enumeration("enumeration", "Hexy", member("one", "0x10")) +
           enumeration("bitfield", "HexF", member("one", "1") + member("two", "0x2")) +
           enumeration("enumeration", "Fine", member("one", "1")),
       function("take_wide", param("w", "@Wide", "XWide")) +
           function("get_hexy", "", result("@Hexy", "XHexy")) +
           function("take_hexf", param("f", "@HexF", "XHexF")) +
           function("take_fine", param("f", "@Fine", "XFine")) +
           callback("UsesWideF", param("f", "@WideF", "XWideF")) +
           callback("UsesFine", param("f", "@Fine", "XFine")) +
           record("Held", field("wide", "@Wide", "XWide") + field("fine", "@Fine", "XFine") +
                              field("hexy", "@Hexy", "XHexy")),
       {refusedFunction("take_wide"), refusedFunction("get_hexy"), refusedFunction("take_hexf"),
        refusedCallback("UsesWideF"), refusedField("Held", "wide"), refusedField("Held", "hexy"),
        "takeFine ::", "dynamic_UsesFine ::", "getHeldFine ::"},
       {"Enums.Wide", "Flags.WideF", "Enums.Hexy", "Flags.HexF"}},
      // Types refused because a namesake took their name (rec, base, ifx),
      // a GObject interface without a type, a class below a refused one,
      // and a method refused for its name; the namesakes are bound.
      {"Names",
       record("Rec", field("a", "gint32", "gint32")) +
           record("rec", field("a", "gint64", "gint64") + field("b", "gint64", "gint64") +
                             field("c", "gint64", "gint64")) +
           cls("Base", "GObject.Object", method("Base", "do_it") + method("Base", "doIt")) +
           cls("base", "GObject.Object") + iface("Ifx") + iface("ifx") +
           iface("NoType", "GObject.Object", false) + cls("Orphan", "base"),
       function("take_lrec", param("r", "@rec", "Xrec*")) +
           function("take_rec", param("r", "@Rec", "XRec*")) +
           function("take_base", param("b", "@base", "Xbase*")) +
           function("take_ifx", param("i", "@ifx", "Xifx*")) +
           function("take_no_type", param("i", "@NoType", "XNoType*")) +
           record("Holder", field("r", "@rec", "Xrec") + field("ok", "@Rec", "XRec")) +
           cls("Gk5", "@base") + cls("Gk6", "@Orphan") + cls("Child", "@Base") +
           cls("Impl", "GObject.Object",
               implements("@ifx") + implements("@Ifx") + implements("Req")) +
           iface("Req", "Impl"),
       {refusedFunction("take_lrec"), refusedFunction("take_base"), refusedFunction("take_ifx"),
        refusedFunction("take_no_type"), refusedField("Holder", "r"),
        "Gk5\n-- Not implemented: The type ", "Gk6\n-- Not implemented: The type ",
        "takeRec ::", "getHolderOk ::",
        "ResolveChildMethod \"doIt\" o = {I}.Base.BaseDoItMethodInfo\n    ResolveChildMethod "
        "\"notify\"",
        "ParentTypes Impl = '[GObject.Object.Object, {I}.Ifx.Ifx, {U}.Req.Req]\n",
        "ParentTypes Req = '[{U}.Impl.Impl, GObject.Object.Object, {I}.Ifx.Ifx]\n"},
       {}},
      // Callback types returned: by a callback type and by functions.
      {"Results",
       callback("Simple", param("n", "gint", "gint")) +
           callback("Maker", "", result("Simple", "XSimple")) +
           function("make_simple", "", result("Simple", "XSimple")) +
           callback("WithData", param("n", "gint", "gint") +
                                    param("data", "gpointer", "gpointer", " closure=\"1\"")),
       function("get_simple", "", result("@Simple", "XSimple")) +
           function("get_maker", "", result("@Maker", "XMaker")) +
           function("get_with_data", "", result("@WithData", "XWithData")) +
           callback("UsesMaker", param("m", "@Maker", "XMaker")) +
           callback("UsesWithData", param("w", "@WithData", "XWithData")) +
           callback("GivesSimple", "", result("@Simple", "XSimple")) +
           taking("take_maker", "@Maker") + taking("take_simple", "@Simple"),
       {},
       {}},
  };
}

// `text` with the namespaces put in.
std::string named(std::string text, const std::string& included, const std::string& includer) {
  for (const auto& [mark, ns] : {std::pair<std::string, std::string>{"{I}", included},
                                 std::pair<std::string, std::string>{"{U}", includer}}) {
    for (std::size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += ns.size())
      text.replace(at, mark.size(), ns);
  }
  return text;
}

class IncludedFates : public ::testing::Test {
 protected:
  // Generates the pair apart and together, and expects its texts of both.
  void generate(const Pair& p) {
    SCOPED_TRACE(p.name);
    const std::string inc = p.name + "Inc";
    namespaces_.add(inc, p.included);
    const std::string apart = namespaces_.add(p.name + "Use", placed(p.includer, inc + "."), {inc});
    const std::string one = p.name + "One";
    const std::string together = namespaces_.add(one, p.included + placed(p.includer, ""));
    for (const std::string& w : p.written) {
      const std::string a = named(w, inc, p.name + "Use");
      EXPECT_NE(apart.find(a), std::string::npos) << a << "\nin:\n" << apart;
      const std::string t = named(w, one, one);
      EXPECT_NE(together.find(t), std::string::npos) << t << "\nin:\n" << together;
    }
    for (const std::string& a : p.absent) EXPECT_EQ(apart.find(a), std::string::npos) << a;
  }

  test::ParsedNamespaces namespaces_;
};

TEST_F(IncludedFates, UsersOfWhatAnIncludedNamespaceLeavesOutAreRefusedAsWithinOne) {
  for (const Pair& p : pairs()) generate(p);
  namespaces_.expectGhcReadsAll();
  namespaces_.expectGhcTypeChecksAll();
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
