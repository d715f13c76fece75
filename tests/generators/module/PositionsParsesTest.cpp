// Positions (of closures, destroy notifiers and array lengths) and fixed
// array sizes that the GIR writes other than as decimal numbers ("0x1",
// " 2"): g-ir-compiler reads them in base 10 as far as it goes ("0x1" as 0,
// another argument), so the item that uses one is refused with a one-line
// reason, and the rest of the namespace is generated. Each near miss, a
// signed decimal number, is bound. The namespace goes through GHC's parser,
// the corpus checker's renamer-level check and GHC's type check against the
// stand-in of the run-time library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GirPieces.h"
#include "ParseHarness.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::param;
using test::voidResult;

// An array of numbers with the attributes `sizes`.
std::string array(const std::string& name, const std::string& sizes) {
  // The caller passes `sizes` as a whole attribute, quotes included, because it goes into the tag
  // verbatim. This lets one helper write either `length` or `fixed-size`, in any spelling. With
  // `zero-terminated` at 0, that attribute alone says how long the array is.
  return "<parameter name=\"" + name +
         "\" transfer-ownership=\"none\"><array zero-terminated=\"0\" c:type=\"gint*\" " + sizes +
         "><type name=\"gint\" c:type=\"gint\"/></array></parameter>";
}

// Stands after `array(...)` in a parameter list, so it has position 1 there. In `returns_hex` it
// is the only parameter and has position 0.
std::string count() {
  return param("n", "gint", "gint");
}

// A callback argument for the call's length, the user data at `closure`.
std::string callback(const std::string& closure) {
  // Positions count from 0: `cb` is 0 and `data` is 1. A closure of "+1" therefore names `data`,
  // while "0x1" read in base 10 up to the `x` would name `cb` itself.
  return param("cb", "Tick", "XTick", " scope=\"call\" closure=\"" + closure + "\"") +
         param("data", "gpointer", "gpointer");
}

// Holds the closure at a plain 1, so that `destroy` is the only attribute that can cause a
// refusal. `notify` has position 2, the number that " 2" spells with a leading space.
std::string notified(const std::string& destroy) {
  return param("cb", "Tick", "XTick",
               " scope=\"notified\" closure=\"1\" destroy=\"" + destroy + "\"") +
         param("data", "gpointer", "gpointer") +
         param("notify", "Notify", "XNotify", " scope=\"async\"");
}

// The name also makes the C symbol, so `closure_dec` calls `x_closure_dec` and is looked for in
// the generated text as `closureDec`.
std::string function(const std::string& name, const std::string& params,
                     const std::string& result = voidResult()) {
  return "<function name=\"" + name + "\" c:identifier=\"x_" + name + "\">" + result +
         "<parameters>" + params + "</parameters></function>";
}

// Most odd spellings have a decimal twin of the same shape, such as `length_hex` and `length_dec`,
// so a refusal can only come from the spelling. `HexTick` and `returns_hex` use "0x0", whose base
// 10 reading, 0, is the right position anyway: they show that the spelling is judged, not the
// value it yields. In `Sized` the array lies between two plain fields, because the offset of
// `after` depends on the array's size while that of `before` does not.
const std::string kBody =
    "<callback name=\"Notify\" c:type=\"XNotify\">" + voidResult() +
    "<parameters><parameter name=\"data\" transfer-ownership=\"none\"><type "
    "name=\"gpointer\" c:type=\"gpointer\"/></parameter></parameters></callback>"
    "<callback name=\"Tick\" c:type=\"XTick\">" +
    voidResult() +
    "<parameters><parameter name=\"data\" transfer-ownership=\"none\" closure=\"0\"><type "
    "name=\"gpointer\" c:type=\"gpointer\"/></parameter></parameters></callback>"
    "<callback name=\"HexTick\" c:type=\"XHexTick\">" +
    voidResult() +
    "<parameters><parameter name=\"data\" transfer-ownership=\"none\" closure=\"0x0\"><type "
    "name=\"gpointer\" c:type=\"gpointer\"/></parameter></parameters></callback>" +
    function("closure_hex", callback("0x1")) + function("closure_dec", callback("+1")) +
    function("destroy_spaced", notified(" 2")) +
    function("length_hex", array("values", "length=\"0x1\"") + count()) +
    function("length_dec", array("values", "length=\"1\"") + count()) +
    function("size_hex", array("values", "fixed-size=\"0x10\"")) +
    function("size_dec", array("values", "fixed-size=\"16\"")) +
    function("returns_hex", count(),
             "<return-value transfer-ownership=\"full\"><array zero-terminated=\"0\" "
             "length=\"0x0\" c:type=\"gint*\"><type name=\"gint\" c:type=\"gint\"/></array>"
             "</return-value>") +
    "<record name=\"Sized\" c:type=\"XSized\"><field name=\"before\" writable=\"1\"><type "
    "name=\"gint\" c:type=\"gint\"/></field><field name=\"hex\" writable=\"1\"><array "
    "zero-terminated=\"0\" fixed-size=\"0x4\" c:type=\"gint\"><type name=\"gint\" "
    "c:type=\"gint\"/></array></field><field name=\"after\" writable=\"1\"><type name=\"gint\" "
    "c:type=\"gint\"/></field></record>"
    "<class name=\"Thing\" c:type=\"XThing\" parent=\"GObject.Object\" glib:type-name=\"XThing\" "
    "glib:get-type=\"x_thing_get_type\"><method name=\"take\" c:identifier=\"x_thing_take\">" +
    voidResult() +
    "<parameters><instance-parameter name=\"self\" transfer-ownership=\"none\"><type "
    "name=\"Thing\" c:type=\"XThing*\"/></instance-parameter>" +
    array("values", "length=\"0x1\"") + count() +
    "</parameters></method><glib:signal name=\"hexed\">" + voidResult() + "<parameters>" +
    array("values", "length=\"0x1\"") + count() +
    "</parameters></glib:signal><glib:signal name=\"counted\">" + voidResult() + "<parameters>" +
    array("values", "length=\"1\"") + count() + "</parameters></glib:signal></class>";

// Begins with a line break of its own. Appended to a heading that already ends in one, as for the
// functions below, it demands an empty line between heading and reason; the callback and method
// texts expect the reason on the very next line.
const std::string kRefused = "\n-- Bad introspection data: ";

TEST(Positions, AnItemWhosePositionIsNoDecimalNumberIsRefusedAlone) {
  test::ParsedNamespaces namespaces;
  // `add` loads GObject beside the namespace, which `Thing` needs for its parent. The result joins
  // the texts of all the modules and the configuration module, so the searches below do not depend
  // on which module holds an item.
  const std::string text = namespaces.add("Hexes", kBody);
  // The refusals name the item, the kind of position and the argument at fault. The closing
  // entries end in " ::" to match a type signature, since a bare name could also turn up in a
  // comment.
  const std::vector<std::string> present = {
      "-- XXX Could not generate callback wrapper for HexTick" + kRefused.substr(0, 1) +
          "-- Bad introspection data: The closure position of the argument “data” is no "
          "decimal number.\n",
      "-- XXX Could not generate function closure_hex\n" + kRefused +
          "The closure position of the argument “cb” is no decimal number.\n",
      "-- XXX Could not generate function destroy_spaced\n" + kRefused +
          "The destroy position of the argument “cb” is no decimal number.\n",
      "-- XXX Could not generate function length_hex\n" + kRefused +
          "The length position of the array of the argument “values” is no decimal number.\n",
      "-- XXX Could not generate function size_hex\n" + kRefused +
          "The fixed size of the array of the argument “values” is no decimal number.\n",
      "-- XXX Could not generate function returns_hex\n" + kRefused +
          "The length position of the array of the return value is no decimal number.\n",
      "-- XXX Could not generate method Thing::take\n-- Bad introspection data: The length "
      "position of the array of the argument “values” is no decimal number.\n",
      "The length position of the array of the argument “values” is no decimal number.",
      "dynamic_Tick ::",
      "closureDec ::",
      "lengthDec ::",
      "sizeDec ::",
      "getSizedBefore ::",
      "onThingCounted ::"};
  // A missing text does not stop the loop, so one run reports every text that is absent.
  for (const std::string& p : present) EXPECT_NE(text.find(p), std::string::npos) << p;
  // `getSizedAfter` must be missing although its own field is well formed: with the size of `hex`
  // unreadable, the place of `after` in the record is unknown.
  for (const char* a : {"getSizedHex ::", "getSizedAfter ::", "onThingHexed ::"})
    EXPECT_EQ(text.find(a), std::string::npos) << a;
  // Works on the files that `add` kept, so it has to follow it. Where `kGhcJudges` is false, this
  // call and the next return at once, and only the text searches and the preprocessor check inside
  // `add` remain.
  namespaces.expectGhcReadsAll();
  // Parsing alone would accept a binding that passes an argument of the wrong type; this shows
  // that what is still generated around the refused items fits together.
  namespaces.expectGhcTypeChecksAll();
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
