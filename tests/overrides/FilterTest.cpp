/*
 * Checks what parsed override rules do to the APIs read from GIR text: which entries and members
 * go, which allocation operations are replaced, how dependencies combine and which rules end the
 * run. The tests assemble XML fragments into a namespace, turn it into a GIRInfo through
 * readNamespace, and hand it to filterAPIsAndDeps or filterAPIs together with an Overrides value,
 * mostly parsed from rule text. Members are compared as comma-joined names, so an expectation
 * covers presence and order at once. The fixture strings are namespace-scope constants built from
 * one another, so their order of definition matters.
 */
#include <gtest/gtest.h>

#include "OverridesTestUtil.h"
#include "gir/Parser.h"
#include "overrides/Filter.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::parseOk;

// Has to stay above kBody. Objects at namespace scope are initialised from top to bottom, and the
// initialiser of kBody calls method() and signal(), which read this string.
const std::string kReturnNone =
    "<return-value transfer-ownership=\"none\"><type name=\"none\"/></return-value>";
// Spliced into the start tags of classes and interfaces. Several types in one namespace carry the
// same pair; the tests look types up by Name, so the repetition does not matter to them.
const std::string kClassIds = "glib:get-type=\"foo_get_type\" glib:type-name=\"FooT\"";

// The C identifier depends on the method name alone: "copy" gives "foo_copy", whichever type holds
// it. Names go into the XML unescaped, here and in the three helpers below, so they must be valid
// inside a quoted attribute.
std::string method(const std::string& name) {
  return "<method name=\"" + name + "\" c:identifier=\"foo_" + name +
         "\"><parameters><instance-parameter name=\"self\" transfer-ownership=\"none\">"
         "<type name=\"gpointer\"/></instance-parameter></parameters>" +
         kReturnNone + "</method>";
}
std::string signal(const std::string& name) {
  return "<glib:signal name=\"" + name + "\">" + kReturnNone + "</glib:signal>";
}
std::string field(const std::string& name) {
  return "<field name=\"" + name + "\"><type name=\"gint\"/></field>";
}
std::string property(const std::string& name) {
  return "<property name=\"" + name + "\"><type name=\"gint\"/></property>";
}

// The namespace `ns` holding `body`, read with the element readers.
GIRInfo readNamespace(const std::string& body, const std::string& ns = "Foo") {
  // The element pointers used below point into this document, so it has to live until the loop is
  // done.
  const XmlDocument doc = test::girDoc(body, ns);
  const XmlElement* nsElem = firstChildWithLocalName("namespace", doc.root);
  GIRInfo info;
  info.girNSName = ns;
  const AliasMap aliases;
  // Runs one reader on one element and appends the result under the name the reader gives; wrap
  // puts the concrete type into an API. Entries therefore keep the order of the elements in the
  // body, which AllocationOverrides relies on when it indexes girAPIs.
  const auto add = [&](auto reader, const XmlElement& e, auto wrap) {
    auto r = runParser(ns, aliases, e, reader);
    if (!r) {
      // A reader error fails the test but does not stop it: the element is left out and the loop
      // goes on, so later expectations may fail as a consequence. Look at this message first.
      ADD_FAILURE() << r.error().message;
      return;
    }
    info.girAPIs.emplace_back(r.value().first, wrap(std::move(r.value().second)));
  };
  for (const XmlElement* e : subelements(*nsElem)) {
    const std::string& kind = localName(*e);
    if (kind == "record") {
      add(parseStruct, *e, [](Struct s) { return API(APIStruct{std::move(s)}); });
    } else if (kind == "union") {
      add(parseUnion, *e, [](Union u) { return API(APIUnion{std::move(u)}); });
    } else if (kind == "class") {
      add(parseObject, *e, [](Object o) { return API(APIObject{std::move(o)}); });
    } else if (kind == "interface") {
      add(parseInterface, *e, [](Interface i) { return API(APIInterface{std::move(i)}); });
    } else if (kind == "function") {
      add(parseFunction, *e, [](Function f) { return API(APIFunction{std::move(f)}); });
    } else if (kind == "enumeration") {
      add(parseEnum, *e, [](Enumeration x) { return API(APIEnum{std::move(x)}); });
    } else {
      // An element kind without a reader fails the test. If it were skipped, an expectation that
      // some name is absent could pass only because the name was never read.
      ADD_FAILURE() << "no reader for " << kind;
    }
  }
  return info;
}

template <class T>
const T& get(const APIMap& m, const std::string& ns, const std::string& n) {
  // The returned reference points into the map, so callers keep the map in a local variable for as
  // long as they use the result.
  const API& api = m.at(Name{ns, n});
  EXPECT_TRUE(api.is<T>());
  return *api.as<T>();
}

// The names of the members, joined by commas.
template <class T, class F>
std::string joined(const std::vector<T>& xs, F name) {
  // Members keep their order: x, copy and free give "x,copy,free". An empty vector gives an empty
  // string, which is how the tests express that nothing is left.
  std::string out;
  for (const auto& x : xs) out += (out.empty() ? "" : ",") + name(x);
  return out;
}
std::string methodNames(const std::vector<Method>& ms) {
  return joined(ms, [](const Method& m) { return m.methodName.name; });
}
std::string signalNames(const std::vector<Signal>& ss) {
  return joined(ss, [](const Signal& s) { return s.sigName; });
}
std::string fieldNames(const std::vector<Field>& fs) {
  return joined(fs, [](const Field& f) { return f.fieldName; });
}
std::string propNames(const std::vector<Property>& ps) {
  return joined(ps, [](const Property& p) { return p.propName; });
}

// Seven entries in all. Rect has a field and a method named "x", and Obj has a method, a property
// and a signal named "show", so that one member rule shows which kinds of member it reaches.
const std::string kBody = "<record name=\"Rect\">" + field("x") + field("y") + method("x") +
                          method("copy") + method("free") +
                          "</record>"
                          "<record name=\"Gone\"/>"
                          "<record name=\"GoneAndSealed\">" +
                          field("a") +
                          "</record>"
                          "<union name=\"U\">" +
                          field("i") + method("get") +
                          "</union>"
                          "<class name=\"Obj\" " +
                          kClassIds + ">" + method("show") + method("hide") + property("show") +
                          signal("show") + signal("clicked") +
                          "</class>"
                          "<interface name=\"Iface\" " +
                          kClassIds + ">" + method("run") + signal("done") +
                          "</interface>"
                          "<function name=\"fn\" c:identifier=\"foo_fn\">" +
                          kReturnNone + "</function>";

TEST(OverridesFilter, IgnoredSealedAndMembers) {
  const Overrides ovs = parseOk(
      "namespace Foo\n"
      "ignore Gone\n"
      "ignore GoneAndSealed\n"
      "seal GoneAndSealed\n"
      "ignore GoneAndSealed.a\n"
      "seal Rect\n"
      "seal U\n"
      "seal Obj\n"
      "ignore Rect.x\n"
      "ignore Rect.free\n"
      "ignore U.i\n"
      "ignore Obj.show\n"
      "ignore Obj.nothing\n"
      "ignore Iface.done\n"
      "ignore fn.anything\n");
  const auto [mainAPIs, deps] = filterAPIsAndDeps(ovs, readNamespace(kBody), {});
  EXPECT_TRUE(deps.empty());
  EXPECT_FALSE(mainAPIs.contains(Name{"Foo", "Gone"}));
  EXPECT_FALSE(mainAPIs.contains(Name{"Foo", "GoneAndSealed"}));
  // Seven entries less the two ignored ones. GoneAndSealed also has a seal and a member rule, and
  // neither brings it back.
  EXPECT_EQ(5u, mainAPIs.size());

  // A sealed structure loses its fields; a member ignore set removes the
  // method "x" and keeps the field "x".
  const Struct& rect = get<APIStruct>(mainAPIs, "Foo", "Rect").struct_;
  EXPECT_TRUE(rect.structFields.empty());
  EXPECT_EQ("copy", methodNames(rect.structMethods));

  // A sealed union keeps its fields; an ignored field name removes nothing.
  const Union& u = get<APIUnion>(mainAPIs, "Foo", "U").union_;
  EXPECT_EQ("i", fieldNames(u.unionFields));
  EXPECT_EQ("get", methodNames(u.unionMethods));

  // Methods and signals go, the property of the same name stays.
  const Object& obj = get<APIObject>(mainAPIs, "Foo", "Obj").object;
  EXPECT_EQ("hide", methodNames(obj.objMethods));
  EXPECT_EQ("clicked", signalNames(obj.objSignals));
  EXPECT_EQ("show", propNames(obj.objProperties));

  const Interface& iface = get<APIInterface>(mainAPIs, "Foo", "Iface").interface;
  EXPECT_EQ("run", methodNames(iface.ifMethods));
  // "done" was the only signal, so the list is now empty, while "run", which no rule names, stays.
  EXPECT_EQ("", signalNames(iface.ifSignals));

  // The rule "ignore fn.anything" names a member of a function, which has none to remove, so the
  // function stays.
  EXPECT_TRUE(mainAPIs.at(Name{"Foo", "fn"}).is<APIFunction>());
}

// The baseline for the test above: with the default overrides the same body keeps every entry and
// member, so what is missing there was removed by the rules and not lost by the readers.
TEST(OverridesFilter, NothingToDoLeavesEverything) {
  const auto [mainAPIs, deps] = filterAPIsAndDeps(defaultOverrides, readNamespace(kBody), {});
  EXPECT_EQ(7u, mainAPIs.size());
  const Struct& rect = get<APIStruct>(mainAPIs, "Foo", "Rect").struct_;
  EXPECT_EQ(2u, rect.structFields.size());
  EXPECT_EQ("x,copy,free", methodNames(rect.structMethods));
  // Names of another namespace match nothing.
  const Overrides other = parseOk("namespace Bar\nignore Rect\nseal Rect\nignore Obj.show");
  const auto [m2, d2] = filterAPIsAndDeps(other, readNamespace(kBody), {});
  EXPECT_EQ(7u, m2.size());
  EXPECT_EQ("show,hide", methodNames(get<APIObject>(m2, "Foo", "Obj").object.objMethods));
}

TEST(OverridesFilter, AllocationOverrides) {
  GIRInfo info = readNamespace(
      "<record name=\"Plain\"/><record name=\"Loaded\"/><union name=\"U\"/>"
      "<interface name=\"I\" " +
      kClassIds + "/><interface name=\"J\" " + kClassIds + "/>");
  // Operations the loaded data already has.
  AllocationInfo loaded;
  // allocCopy is not set and stays unknown. The "Loaded" rule can then show both cases at once:
  // copy fills in an unknown operation and free replaces a known one.
  loaded.allocCalloc = AllocationOp::known("loaded_new");
  loaded.allocFree = AllocationOp::known("loaded_free");
  // The indexes follow the order of the elements above: Plain 0, Loaded 1, U 2, I 3, J 4. Adding
  // or moving an element means changing them.
  info.girAPIs[1].second.as<APIStruct>()->struct_.structAllocationInfo = loaded;
  info.girAPIs[4].second.as<APIInterface>()->interface.ifAllocationInfo = loaded;

  const Overrides ovs = parseOk(
      "namespace Foo\n"
      "alloc-info Plain free=plain_free\n"
      "alloc-info Loaded copy=c free=f\n"
      "alloc-info U calloc=u_new\n"
      "alloc-info I free=i_free\n"
      "alloc-info J free=j_free\n"
      "ignore J.nothing\n");
  // The same info is filtered again at the end of the test with other rules, so this call must
  // leave it unchanged.
  const auto [m, d] = filterAPIsAndDeps(ovs, info, {});
  EXPECT_EQ(
      "AllocationInfo {allocCalloc = AllocationOpUnknown, allocCopy = AllocationOpUnknown, "
      "allocFree = AllocationOp \"plain_free\"}",
      show(get<APIStruct>(m, "Foo", "Plain").struct_.structAllocationInfo));
  // Operations are merged one by one. The rule gives copy and free, so "c" and "f" win, and
  // "loaded_new" survives because the rule says nothing about calloc.
  EXPECT_EQ(
      "AllocationInfo {allocCalloc = AllocationOp \"loaded_new\", allocCopy = AllocationOp "
      "\"c\", allocFree = AllocationOp \"f\"}",
      show(get<APIStruct>(m, "Foo", "Loaded").struct_.structAllocationInfo));
  EXPECT_EQ(show(AllocationOp::known("u_new")),
            show(get<APIUnion>(m, "Foo", "U").union_.unionAllocationInfo.allocCalloc));
  // An interface takes its allocation override only with a member ignore set.
  EXPECT_EQ(show(unknownAllocationInfo),
            show(get<APIInterface>(m, "Foo", "I").interface.ifAllocationInfo));
  EXPECT_EQ(
      "AllocationInfo {allocCalloc = AllocationOp \"loaded_new\", allocCopy = "
      "AllocationOpUnknown, allocFree = AllocationOp \"j_free\"}",
      show(get<APIInterface>(m, "Foo", "J").interface.ifAllocationInfo));

  // An entry with every operation unknown leaves the loaded value.
  const auto [m2, d2] = filterAPIsAndDeps(parseOk("namespace Foo\nalloc-info Loaded"), info, {});
  EXPECT_EQ(show(loaded), show(get<APIStruct>(m2, "Foo", "Loaded").struct_.structAllocationInfo));
}

TEST(OverridesFilter, DependenciesAndRepeatedNames) {
  // The same name twice in one namespace: the first one is kept, and the
  // later one is handed back for its error comment.
  GIRInfo mainNS = readNamespace("<record name=\"R\">" + field("first") + "</record><record " +
                                     "name=\"R\">" + field("second") + "</record>",
                                 "Main");
  // Both dependencies describe namespace "Dep" and both define S, with different fields, so the
  // field name tells which one was kept.
  GIRInfo depA = readNamespace(
      "<record name=\"S\">" + field("fromA") + "</record><record name=\"Gone\"/>", "Dep");
  GIRInfo depB = readNamespace("<record name=\"S\">" + field("fromB") +
                                   "</record><record name=\"T\">" + field("t") + "</record>",
                               "Dep");
  const Overrides ovs = parseOk("namespace Dep\nignore Gone\nseal T\n");
  std::vector<std::pair<Name, API>> repeated;
  const auto [m, d] = filterAPIsAndDeps(ovs, mainNS, {depA, depB}, &repeated);
  ASSERT_EQ(1u, m.size());
  EXPECT_EQ("first", fieldNames(get<APIStruct>(m, "Main", "R").struct_.structFields));
  // Only the repeat in the main namespace is handed back. The second S, from depB, is dropped
  // without an entry here.
  ASSERT_EQ(1u, repeated.size());
  EXPECT_EQ((Name{"Main", "R"}), repeated[0].first);
  EXPECT_EQ("second", fieldNames(repeated[0].second.as<APIStruct>()->struct_.structFields));
  // The first dependency that has a name gives it; the rules apply to
  // dependencies too.
  EXPECT_EQ(2u, d.size());
  EXPECT_EQ("fromA", fieldNames(get<APIStruct>(d, "Dep", "S").struct_.structFields));
  EXPECT_TRUE(get<APIStruct>(d, "Dep", "T").struct_.structFields.empty());
  EXPECT_FALSE(d.contains(Name{"Dep", "Gone"}));
}

// A type the overrides keep cannot be bound without the types it is bound
// with: ignoring its parent class, an interface it implements or a
// prerequisite of it ends the run with a message that names the override,
// the hidden type and the type that needs it, in the namespace or in a
// dependency. Ignoring the type too, or a type nothing derives from, is
// fine.
TEST(OverridesFilter, IgnoringWhatAKeptTypeIsBoundWithEndsTheRunNamingBoth) {
  // Label needs Misc as its parent and Action as an interface, and Remote will need Action as a
  // prerequisite. GObject.Object is in none of the inputs, yet the Alone case expects no error: a
  // parent that is merely absent, not ignored, is accepted.
  const std::string body = "<class name=\"Misc\" parent=\"GObject.Object\" " + kClassIds +
                           "/><class name=\"Label\" parent=\"Misc\" " + kClassIds +
                           "><implements name=\"Action\"/></class><interface name=\"Action\" " +
                           kClassIds + "/><interface name=\"Remote\" " + kClassIds +
                           "/><class name=\"Alone\" " + kClassIds + "/>";
  // Action is needed by both Label and Remote. Ignoring Action alone reports Label; ignoring Label
  // as well brings out the message about Remote.
  struct Case {
    const char* overrides;
    const char* message;  // empty: filtered without an error
  } cases[] = {
      {"namespace Foo\nignore Misc\n",
       "The overrides ignore Foo.Misc, the parent class of Foo.Label, which cannot be bound "
       "without it: ignore Foo.Label too, or keep Foo.Misc."},
      {"namespace Foo\nignore Action\n",
       "The overrides ignore Foo.Action, an interface implemented by Foo.Label, which cannot be "
       "bound without it: ignore Foo.Label too, or keep Foo.Action."},
      {"namespace Foo\nignore Action\nignore Label\n",
       "The overrides ignore Foo.Action, a prerequisite of the interface Foo.Remote, which cannot "
       "be bound without it: ignore Foo.Remote too, or keep Foo.Action."},
      {"namespace Foo\nignore Misc\nignore Label\n", ""},
      {"namespace Foo\nignore Alone\n", ""},
  };
  // The prerequisites come from the typelib, which the element readers
  // leave unread.
  const auto read = [&](const std::string& ns) {
    GIRInfo info = readNamespace(body, ns);
    for (auto& [name, api] : info.girAPIs) {
      if (auto* i = api.as<APIInterface>()) {
        // Set on both interfaces, so that Action explicitly has no prerequisites.
        i->interface.ifPrerequisites =
            name.name == "Remote" ? std::vector<Name>{Name{ns, "Action"}} : std::vector<Name>{};
      }
    }
    return info;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overrides);
    const Overrides ovs = parseOk(c.overrides);
    // Stays empty when nothing is thrown, so a single comparison serves both the failing and the
    // accepted cases.
    std::string message;
    try {
      filterAPIs(ovs, read("Foo"), {});
    } catch (const FatalError& e) {
      message = e.what();
    }
    EXPECT_EQ(c.message, message);
    // The same from a dependency.
    message.clear();
    // The message had to be emptied first; otherwise the text from the first run would satisfy the
    // check below even if this call threw nothing.
    try {
      // The main namespace is empty, so an error here can only come from the types of the
      // dependency, and the expected text is the same.
      filterAPIs(ovs, readNamespace("", "Main"), {read("Foo")});
    } catch (const FatalError& e) {
      message = e.what();
    }
    EXPECT_EQ(c.message, message);
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
