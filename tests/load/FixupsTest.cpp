/*
 * Feeds small hand-written GIR fragments through the fix-up passes and compares the outcome with
 * expected text. String builders compose the XML, item() parses it into one named API, applied()
 * runs a pass on a copy, and argLinks() or show() flattens the result so that it can be compared.
 * Many tests run the pass again on its own output, because data that is already fixed has to stay
 * as it is. The last test checks that fixupInPlace() over a whole map agrees with chaining the
 * passes item by item into a new map.
 */
#include <gtest/gtest.h>

#include "load/Fixups.h"
#include "load/LoadGIR.h"
#include "naming/NamingTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::readItems;

// Also the default return of setter(): the nullability cases show that a method returning a gint
// is not accepted as a setter.
const std::string kReturnNone =
    "<return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>";

// A parameter: `attrs` adds scope, closure and destroy attributes.
std::string param(const std::string& name, const std::string& type, const std::string& attrs = "") {
  // `attrs` is pasted in as raw XML after transfer-ownership, so it must not give that attribute
  // again; an element may carry an attribute only once.
  return "<parameter name=\"" + name + "\" transfer-ownership=\"none\" " + attrs +
         "><type name=\"" + type + "\"/></parameter>";
}
// Takes the parameters already concatenated; an empty string gives an empty element, which is how
// the cases without arguments are built.
std::string params(const std::string& ps) {
  return "<parameters>" + ps + "</parameters>";
}
// Put it in front of the ordinary parameters; once parsed it is the argument `self` at index 0 of
// a method's `args`.
std::string instance() {
  return "<instance-parameter name=\"self\" transfer-ownership=\"none\"><type name=\"Obj\"/>"
         "</instance-parameter>";
}

// `pass` run on a copy of `it`.
template <class Pass>
APIItem applied(Pass pass, APIItem it) {
  // Only the API is handed over, so this suits passes that edit in place. Those that return a new
  // name or value, such as fixSymbolNaming and dropMovedItems, are called directly.
  pass(it.second);
  return it;
}

APIItem item(const std::string& body) {
  auto items = readItems(body);
  // A failed EXPECT does not leave the function. With no items, at(0) then throws instead of
  // reading past the end.
  EXPECT_EQ(1u, items.size());
  return std::move(items.at(0));
}

// Each argument as name:closure/destroy, "+ud" for a user-data argument.
std::string argLinks(const Callable& c) {
  // An index of -1 means no link. "cb:1/-1 data:-1/-1" says that the closure of cb is parameter 1,
  // that it has no destroy notifier, and that data points nowhere.
  std::string out;
  for (const Arg& a : c.args) {
    if (!out.empty()) out += " ";
    out += a.argCName + ":" + std::to_string(a.argClosure) + "/" + std::to_string(a.argDestroy);
    if (a.argCallbackUserData) out += "+ud";
  }
  return out;
}

// Returns a reference into `api`, so a temporary item may only be used within the same full
// expression, as in argLinks(callableOf(applied(...).second)). For an object it takes the first
// method, and at(0) throws if there is none.
const Callable& callableOf(const API& api) {
  if (const auto* f = api.as<APIFunction>()) return f->function.fnCallable;
  if (const auto* cb = api.as<APICallback>()) return cb->callback.cbCallable;
  if (const auto* o = api.as<APIObject>()) return o->object.objMethods.at(0).methodCallable;
  ADD_FAILURE() << "no callable";
  // ADD_FAILURE records the failure but carries on, so something has to be returned; being static,
  // this empty callable outlives the call.
  static const Callable none{};
  return none;
}

// There is no instance argument here, so GIR parameter indices and positions in `args` are the
// same.
std::string function(const std::string& ps) {
  return "<function name=\"f\" c:identifier=\"foo_f\">" + kReturnNone + params(ps) + "</function>";
}
std::string callback(const std::string& ps) {
  return "<callback name=\"Cb\">" + kReturnNone + params(ps) + "</callback>";
}
// A class whose one member is a method (or another kind) with these parameters.
std::string classWith(const std::string& element, const std::string& ps) {
  return test::gclass("Obj", "",
                      "<" + element + " name=\"m\" c:identifier=\"foo_obj_m\">" + kReturnNone +
                          params(ps) + "</" + element + ">");
}

// The pass flags the last argument of a callback as user data when it is an untyped pointer whose
// closure index is its own position, and then clears that index. In the first case b sits at
// position 1 with closure 1, giving "b:-1/-1+ud".
TEST(Fixups, CallbackUserData) {
  struct Case {
    std::string params;
    std::string links;
  };
  // The negative cases break one condition each: an index of 0 at position 1, a gint in place of a
  // pointer, and a pointer that is not last. Their indices stay as given. The empty list checks
  // that a callback without a last argument is tolerated.
  const Case cases[] = {
      {param("a", "gint") + param("b", "gpointer", "closure=\"1\""), "a:-1/-1 b:-1/-1+ud"},
      // Only a trailing untyped pointer that names its own position.
      {param("a", "gint") + param("b", "gpointer", "closure=\"0\""), "a:-1/-1 b:0/-1"},
      {param("a", "gint") + param("b", "gint", "closure=\"1\""), "a:-1/-1 b:1/-1"},
      {param("a", "gpointer", "closure=\"0\"") + param("b", "gint"), "a:0/-1 b:-1/-1"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    const APIItem fixed = applied(fixCallbackUserData, item(callback(c.params)));
    EXPECT_EQ(c.links, argLinks(callableOf(fixed.second)));
    // The flag has to survive a second run even though the index that led to it is gone.
    EXPECT_EQ(show(fixed.second), show(applied(fixCallbackUserData, fixed).second));
  }
}

// The GIR may put the link on the user-data argument, pointing at the callback. The pass turns it
// round: data at index 1 with closure 0 makes argument 0 hold closure 1, and data ends with -1.
TEST(Fixups, ClosuresOfFunctions) {
  struct Case {
    std::string params;
    std::string links;
  };
  // In the case with two user-data arguments, d1 is at index 2 and d2 at index 3, and both name cb
  // at index 1, so cb ends with 3. The 7 in a later case lies beyond the single argument and is
  // still kept, which shows that indices are not range-checked.
  const Case cases[] = {
      // The user-data argument hands its link to the callback.
      {param("cb", "Cb", "scope=\"async\"") + param("data", "gpointer", "closure=\"0\""),
       "cb:1/-1 data:-1/-1"},
      // Already in the callback's form: nothing to collect.
      {param("cb", "Cb", "scope=\"call\" closure=\"1\"") + param("data", "gpointer"),
       "cb:1/-1 data:-1/-1"},
      // Two user-data arguments naming one callback: the later one wins.
      {param("x", "gint") + param("cb", "Cb", "scope=\"call\"") +
           param("d1", "gpointer", "closure=\"1\"") + param("d2", "gpointer", "closure=\"1\""),
       "x:-1/-1 cb:3/-1 d1:-1/-1 d2:-1/-1"},
      // A scoped untyped pointer loses its own link and hands it on.
      {param("cb", "Cb", "scope=\"call\"") + param("p", "gpointer", "scope=\"call\" closure=\"0\""),
       "cb:1/-1 p:-1/-1"},
      // A scoped callback that nobody names keeps its index.
      {param("cb", "Cb", "scope=\"call\" closure=\"7\""), "cb:7/-1"},
      // Arguments without a scope keep no link.
      {param("n", "gint", "closure=\"9\""), "n:-1/-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params);
    const APIItem fixed = applied(fixClosures, item(function(c.params)));
    EXPECT_EQ(c.links, argLinks(callableOf(fixed.second)));
    // After the first run no user-data argument holds a link any more, so the second run has
    // nothing to collect and the callback must keep the index it was given.
    EXPECT_EQ(show(fixed.second), show(applied(fixClosures, fixed).second));
  }
}

// The GIR counts a method's parameters without its instance argument, which
// the method's `args` hold first; the link must land on the GIR's index.
TEST(Fixups, ClosuresOfMethodsUseTheGIRIndexBase) {
  // In `args` the order is self 0, first 1, second 2, data 3, notify 4; the GIR counts first 0,
  // second 1, data 2, notify 3. The closure 1 on data therefore means second. Mixing up the two
  // bases would link first instead, or store 3 in place of 2, and having two callbacks makes
  // either mistake visible.
  const std::string ps = instance() + param("first", "Cb", "scope=\"call\"") +
                         param("second", "Cb", "scope=\"notified\" destroy=\"3\"") +
                         param("data", "gpointer", "closure=\"1\"") +
                         param("notify", "GLib.DestroyNotify");
  // Parsing alone leaves the indices as the GIR wrote them, still on the user-data argument.
  const APIItem method = item(classWith("method", ps));
  EXPECT_EQ("self:-1/-1 first:-1/-1 second:-1/3 data:1/-1 notify:-1/-1",
            argLinks(callableOf(method.second)));
  const APIItem fixed = applied(fixClosures, method);
  // "second" is parameter 1 and "data" parameter 2 of the GIR.
  EXPECT_EQ("self:-1/-1 first:-1/-1 second:2/3 data:-1/-1 notify:-1/-1",
            argLinks(callableOf(fixed.second)));
  EXPECT_EQ("self:-1/-1 first:-1/-1 second:2/3 data:-1/-1 notify:-1/-1",
            argLinks(callableOf(applied(checkClosureDestructors, fixed).second)));
  // Before the closures are fixed, the destroy index has no closure beside it.
  EXPECT_EQ("self:-1/-1 first:-1/-1 second:-1/-1 data:1/-1 notify:-1/-1",
            argLinks(callableOf(applied(checkClosureDestructors, method).second)));

  // Constructors and static functions have no instance argument.
  const std::string ctorParams =
      param("cb", "Cb", "scope=\"async\"") + param("data", "gpointer", "closure=\"0\"");
  // Both elements end up in objMethods, where callableOf() finds them. With no `self` in front,
  // closure 0 means the first entry of `args`, so nothing may be shifted by one.
  for (const std::string element : {"constructor", "function"}) {
    SCOPED_TRACE(element);
    EXPECT_EQ(
        "cb:1/-1 data:-1/-1",
        argLinks(callableOf(applied(fixClosures, item(classWith(element, ctorParams))).second)));
  }
}

// A destroy index is kept only beside a closure index; without one it is reset to -1, even when it
// is 0. The values 5 and 2 are kept although there is just one parameter, so the pass looks at
// presence, not range.
TEST(Fixups, ClosureDestructors) {
  struct Case {
    std::string attrs;
    std::string links;
  };
  const Case cases[] = {
      {"scope=\"call\" destroy=\"2\"", "a:-1/-1"},
      {"scope=\"call\"", "a:-1/-1"},
      {"scope=\"call\" destroy=\"2\" closure=\"5\"", "a:5/2"},
      {"scope=\"call\" destroy=\"0\"", "a:-1/-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs);
    const APIItem fixed =
        applied(checkClosureDestructors, item(function(param("a", "Cb", c.attrs))));
    EXPECT_EQ(c.links, argLinks(callableOf(fixed.second)));
  }
}

TEST(Fixups, ClosurePassesLeaveOtherKindsAlone) {
  // These links would change if a pass reached them: on a function, fixClosures would move the
  // link from data to cb, and checkClosureDestructors would drop the 2, as cb has no closure yet.
  // Unchanged text therefore shows that signals and callbacks were not visited.
  const std::string linked = param("cb", "Cb", "scope=\"async\" destroy=\"2\"") +
                             param("data", "gpointer", "closure=\"0\"");
  const std::string body =
      "<constant name=\"C\" value=\"1\" c:type=\"FOO_C\"><type name=\"gint\"/></constant>"
      "<enumeration name=\"E\" c:type=\"FooE\"><member name=\"a\" value=\"1\" "
      "c:identifier=\"FOO_A\"/>"
      "</enumeration>"
      "<bitfield name=\"F\" c:type=\"FooF\"><member name=\"a\" value=\"1\" "
      "c:identifier=\"FOO_FA\"/>"
      "</bitfield>" +
      test::gclass("S", "",
                   "<glib:signal name=\"s\">" + kReturnNone + params(linked) + "</glib:signal>") +
      callback(linked);
  for (const auto& it : readItems(body)) {
    SCOPED_TRACE(it.first.name);
    const std::string before = show(it.second);
    EXPECT_EQ(before, show(applied(fixClosures, it).second));
    EXPECT_EQ(before, show(applied(checkClosureDestructors, it).second));
    // Of the kinds in this body, callbacks are the one that fixCallbackUserData works on, so
    // nothing is claimed about them here.
    if (!it.second.is<APICallback>()) {
      EXPECT_EQ(before, show(applied(fixCallbackUserData, it).second));
    }
  }
}

// A constant whose name does not begin with an upper-case letter gets the prefix "C'"; otherwise
// the pass returns nullopt, as it also does for an empty name. A prefixed name begins with C, so
// it is never prefixed twice.
TEST(Fixups, SymbolNaming) {
  // The non-ASCII rows need the first character decoded from UTF-8, since a single byte cannot
  // tell title case from upper case. The X after each escape is not a hex digit and so ends the
  // escape.
  const std::pair<std::string, std::string> cases[] = {
      {"foo", "C'foo"},   {"2BIG", "C'2BIG"},
      {"_FOO", "C'_FOO"}, {"\xC7\x85X", "C'\xC7\x85X"},  // U+01C5, a title-case letter
      {"FOO", "FOO"},     {"\xC3\x84X", "\xC3\x84X"},    // U+00C4, upper case
      {"", ""},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    // The C type is upper case in every row, so only the name can decide the outcome.
    const API constant = APIConst{Constant{
        .constantType = basic(BasicType::TInt), .constantValue = "1", .constantCType = "FOO"}};
    const Name name{"Foo", in};
    const Name fixed = fixSymbolNaming(name, constant).value_or(name);
    EXPECT_EQ((Name{"Foo", out}), fixed);
    EXPECT_EQ(std::nullopt, fixSymbolNaming(fixed, constant));
  }
  // The function is called "f", which would be prefixed if it were a constant.
  const APIItem fn = item(function(""));
  EXPECT_EQ(std::nullopt, fixSymbolNaming(fn.first, fn.second));
}

// An interface with a signal or a property must have GObject.Object among its prerequisites. If
// absent it is put in front, so {x} becomes {object, x}; if present, the list keeps its order and
// gains no duplicate. Methods alone do not call for it.
TEST(Fixups, DetectGObject) {
  const Name object{"GObject", "Object"};
  const Name x{"Foo", "X"};
  struct Case {
    std::string content;
    std::vector<Name> prereqs, expected;
  };
  const Case cases[] = {
      {test::gsignal("s"), {x}, {object, x}},
      {test::gproperty("p"), {x, object}, {x, object}},
      {test::gmethod("m"), {x}, {x}},
      {"", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    // The last argument of readItems supplies the prerequisites by interface name, so the key has
    // to match the "I" given to ginterface().
    const APIItem fixed = applied(
        detectGObject,
        std::move(readItems(test::ginterface("I", c.content), "Foo", {{"I", c.prereqs}}).at(0)));
    EXPECT_EQ(c.expected, fixed.second.as<APIInterface>()->interface.ifPrerequisites.get());
    EXPECT_EQ(show(fixed.second), show(applied(detectGObject, fixed).second));
  }
}

// A getter of the property "foo-bar" of type gint: `ret` are attributes of its
// return value, `attrs` of the method.
std::string getter(const std::string& name,
                   const std::string& ret = "transfer-ownership=\"none\" nullable=\"1\"",
                   const std::string& attrs = "", const std::string& extraParams = "") {
  // `ret` replaces the whole attribute list of the return value, so a caller that overrides it has
  // to state the transfer again.
  return "<method name=\"" + name + "\" c:identifier=\"foo_obj_" + name + "\" " + attrs +
         "><return-value " + ret + "><type name=\"gint\"/></return-value>" +
         params(instance() + extraParams) + "</method>";
}
// A setter of it: `value` are attributes of its value parameter.
std::string setter(const std::string& name,
                   const std::string& value = "transfer-ownership=\"none\" nullable=\"1\"",
                   const std::string& attrs = "", const std::string& ret = kReturnNone,
                   const std::string& extraParams = "") {
  // The value parameter is spelled out instead of built with param(), which fixes
  // transfer-ownership to none, while one case needs a setter that takes full ownership.
  return "<method name=\"" + name + "\" c:identifier=\"foo_obj_" + name + "\" " + attrs + ">" +
         ret +
         params(instance() + "<parameter name=\"value\" " + value +
                "><type name=\"gint\"/></parameter>" + extraParams) +
         "</method>";
}

// For "foo-bar" the pass looks for get_foo_bar and set_foo_bar. The getter's return value decides
// read nullability and the setter's value parameter decides write nullability, each independently
// of the other. An accessor of an unexpected shape is ignored.
TEST(Fixups, GuessPropertyNullability) {
  const std::string intReturn =
      "<return-value transfer-ownership=\"none\"><type name=\"gint\"/></return-value>";
  struct Case {
    std::string what;
    std::string content;
    // Three states: nullopt means nothing could be concluded, which differs from false, meaning
    // known not to be null.
    std::optional<bool> read, write;
  };
  const std::string none = "transfer-ownership=\"none\"";
  const std::string nullable = none + " nullable=\"1\"";
  // Most rejected accessors are still marked nullable, so accepting one by mistake would show as
  // true instead of nullopt. In the case with two methods, the second is also marked as moved, yet
  // it still makes the name ambiguous and blocks the guess.
  const Case cases[] = {
      {"unique getter and setter", getter("get_foo_bar") + setter("set_foo_bar"), true, true},
      {"getter returning non-null", getter("get_foo_bar", none), false, std::nullopt},
      {"two methods of the getter's name",
       getter("get_foo_bar") + getter("get_foo_bar", none, "moved-to=\"x\""), std::nullopt,
       std::nullopt},
      {"getter transferring ownership", getter("get_foo_bar", "transfer-ownership=\"full\""),
       std::nullopt, std::nullopt},
      {"getter with an extra argument", getter("get_foo_bar", nullable, "", param("x", "gint")),
       std::nullopt, std::nullopt},
      {"skipped return", getter("get_foo_bar", nullable + " skip=\"1\""), std::nullopt,
       std::nullopt},
      {"throwing getter", getter("get_foo_bar", nullable, "throws=\"1\""), std::nullopt,
       std::nullopt},
      {"moved getter", getter("get_foo_bar", nullable, "moved-to=\"x\""), std::nullopt,
       std::nullopt},
      {"setter with an out value", setter("set_foo_bar", nullable + " direction=\"out\""),
       std::nullopt, std::nullopt},
      {"setter transferring ownership", setter("set_foo_bar", "transfer-ownership=\"full\""),
       std::nullopt, std::nullopt},
      {"setter returning a value", setter("set_foo_bar", nullable, "", intReturn), std::nullopt,
       std::nullopt},
      {"throwing setter", setter("set_foo_bar", nullable, "throws=\"1\""), std::nullopt,
       std::nullopt},
      {"moved setter", setter("set_foo_bar", nullable, "moved-to=\"x\""), std::nullopt,
       std::nullopt},
      {"setter with an extra argument",
       setter("set_foo_bar", nullable, "", kReturnNone, param("x", "gint")), std::nullopt,
       std::nullopt},
      {"setter with a non-null value", setter("set_foo_bar", none), std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const APIItem fixed =
        applied(guessPropertyNullability,
                item(test::gclass("Obj", "", test::gproperty("foo-bar") + c.content)));
    const Property& p = fixed.second.as<APIObject>()->object.objProperties.at(0);
    EXPECT_EQ(c.read, p.propReadNullable);
    EXPECT_EQ(c.write, p.propWriteNullable);
    EXPECT_EQ(show(fixed.second), show(applied(guessPropertyNullability, fixed).second));
  }
}

// In the first half get_active would yield false and is_active yields true, so the expected true
// proves that the attribute takes precedence over the name derived from the property. In the
// second half the property says 0 and its getter 1, and 0 stays.
TEST(Fixups, GuessNullabilityNamedAccessorsAndKnownValues) {
  // The getter attribute names the accessor.
  const APIItem named =
      applied(guessPropertyNullability,
              item(test::ginterface("I", test::gproperty("active", "gint", "getter=\"is_active\"") +
                                             getter("is_active") +
                                             getter("get_active", "transfer-ownership=\"none\""))));
  EXPECT_EQ(std::optional<bool>(true),
            named.second.as<APIInterface>()->interface.ifProperties.at(0).propReadNullable);
  // A value the data gives is kept even when the getter disagrees.
  const APIItem known =
      applied(guessPropertyNullability,
              item(test::gclass(
                  "Obj", "",
                  test::gproperty("foo-bar", "gint", "nullable=\"0\"") + getter("get_foo_bar"))));
  EXPECT_EQ(std::optional<bool>(false),
            known.second.as<APIObject>()->object.objProperties.at(0).propReadNullable);
}

// An item that was itself moved gives nullopt; otherwise the item comes back without its moved
// methods.
TEST(Fixups, DropMovedItems) {
  EXPECT_FALSE(dropMovedItems(item("<function name=\"f\" c:identifier=\"foo_f\" moved-to=\"g\">" +
                                   kReturnNone + "</function>")
                                  .second));
  EXPECT_TRUE(dropMovedItems(item(function("")).second));

  // Each name is followed by a space, hence the trailing one in "a c ".
  const auto methodNames = [](const std::vector<Method>& ms) {
    std::string out;
    for (const Method& m : ms) out += m.methodName.name + " ";
    return out;
  };
  const std::optional<API> object =
      dropMovedItems(item(test::gclass("Obj", "",
                                       test::gmethod("a") + test::gmethod("b", "moved-to=\"x\"") +
                                           test::gmethod("c")))
                         .second);
  // ASSERT rather than EXPECT, because the lines below dereference the optional.
  ASSERT_TRUE(object);
  EXPECT_EQ("a c ", methodNames(object->as<APIObject>()->object.objMethods));
  EXPECT_EQ(show(*object), show(*dropMovedItems(*object)));

  // The interface survives losing its only method; an emptied container is not dropped.
  const std::optional<API> iface =
      dropMovedItems(item(test::ginterface("I", test::gmethod("a", "moved-to=\"x\""))).second);
  ASSERT_TRUE(iface);
  EXPECT_EQ("", methodNames(iface->as<APIInterface>()->interface.ifMethods));
}

// Flags keep the first member of each name. The second "a" has another value and another C
// identifier, 4 and FOO_A2, but is dropped because the name alone counts.
TEST(Fixups, DropDuplicatedFields) {
  const std::string members =
      "<member name=\"a\" value=\"1\" c:identifier=\"FOO_A\"/>"
      "<member name=\"b\" value=\"2\" c:identifier=\"FOO_B\"/>"
      "<member name=\"a\" value=\"4\" c:identifier=\"FOO_A2\"/>";
  const APIItem flags =
      dropDuplicatedFields(item("<bitfield name=\"F\" c:type=\"FooF\">" + members + "</bitfield>"));
  std::string kept;
  for (const auto& m : flags.second.as<APIFlags>()->flags.enumeration.enumMembers) {
    kept += m.enumMemberName + "=" + std::to_string(m.enumMemberValue) + " ";
  }
  EXPECT_EQ("a=1 b=2 ", kept);
  EXPECT_EQ(show(flags.second), show(dropDuplicatedFields(flags).second));

  // The same three members in a plain enumeration stay, repeated name included.
  const APIItem enumeration =
      item("<enumeration name=\"E\" c:type=\"FooE\">" + members + "</enumeration>");
  EXPECT_EQ(show(enumeration.second), show(dropDuplicatedFields(enumeration).second));
}

// The chain the driver runs over every loaded item, one pass after the
// other on a copy.
APIItem chain(APIItem item) {
  // Renaming changes only the key half of the pair, so whoever stores the result in a map has to
  // insert it under the new name.
  if (std::optional<Name> renamed = fixSymbolNaming(item.first, item.second)) item.first = *renamed;
  // fixClosures has to come before checkClosureDestructors: a callback with a destroy index gets
  // its closure only there, and checked earlier it would lose the destroy index. The braced list
  // also needs all these passes to have the same signature.
  for (const auto pass : {fixCallbackUserData, fixClosures, checkClosureDestructors, detectGObject,
                          guessPropertyNullability}) {
    pass(item.second);
  }
  return item;
}

// Each pair through the chain into a new map, in ascending order, a later
// pair replacing an earlier one that was renamed onto its name.
std::string chainedMapText(const std::map<Name, API>& apis) {
  std::map<Name, API> out;
  for (const auto& entry : apis) {
    // chain() takes its item by value, so the source map stays untouched and can still be handed
    // to fixupInPlace().
    APIItem fixed = chain(entry);
    out.insert_or_assign(std::move(fixed.first), std::move(fixed.second));
  }
  return show(out);
}

// A renamed constant meets the item that already has its new name on either
// side of it in name order; the other passes change the content in place.
TEST(Fixups, FixupInPlaceIsTheChainIntoANewMap) {
  // Each constant gets a different value, so the printed map shows which one survived a clash.
  const auto constant = [](const std::string& name, const std::string& value) {
    return "<constant name=\"" + name + "\" value=\"" + value +
           "\" c:type=\"FOO_C\"><type name=\"gint\" c:type=\"gint\"/></constant>";
  };
  // In the second body the constant cb becomes C'cb and, since it comes later in name order,
  // replaces the callback already stored there. In the third, data names its own position 0 and is
  // flagged as user data, while d, GIR parameter 1, hands its link to cb, which ends with closure
  // 1.
  const std::string bodies[] = {
      // "answer" comes after "C'answer" and wins; "1x" comes before "C'1x"
      // and loses to it.
      constant("answer", "1") + constant("C'answer", "2") + constant("1x", "3") +
          constant("C'1x", "4") + constant("beta", "5") + constant("Gamma", "6"),
      // A renamed constant onto a name of another kind.
      constant("cb", "7") + "<callback name=\"C'cb\">" + kReturnNone +
          params(param("f", "gpointer") + param("data", "gpointer", "closure=\"1\"")) +
          "</callback>",
      // Content passes only.
      callback(param("data", "gpointer", "closure=\"0\"")) +
          classWith("method", instance() + param("cb", "Cb", "scope=\"call\"") +
                                  param("d", "gpointer", "closure=\"0\" destroy=\"0\"")),
  };
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    std::map<Name, API> apis = test::readAPIs(body);
    // Must be computed before the next call, which overwrites `apis`.
    const std::string expected = chainedMapText(apis);
    fixupInPlace(apis, {});
    EXPECT_EQ(show(apis), expected);
    // Once is enough: a second time changes nothing.
    fixupInPlace(apis, {});
    EXPECT_EQ(show(apis), expected);
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
