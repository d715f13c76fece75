// Objects and interfaces: member lists in their fixed order, the reading
// order of their attributes and children, and the "intern" parameter-spec
// classes.
#include <gtest/gtest.h>

#include "corvane/Settings.h"
#include "gir/Interface.h"
#include "gir/Object.h"
#include "gir/ReaderTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::readFirst;

// The two GLib attributes a class cannot be read without: the cases of ParentAndReadingOrder that
// leave one out end in an error. Cases that want that error spell their attributes out instead.
const std::string kClassIds = "glib:get-type=\"foo_c_get_type\" glib:type-name=\"FooC\"";

TEST(ObjectReader, MembersAndAttributes) {
  // The input mixes what is kept with what is passed over. "Buildable" has no namespace and takes
  // "Gtk", the last argument, while "Atk.ImplementorIface" keeps its own. Property b has no type,
  // which would be an error if it were read, but introspectable="0" leaves it out. The second
  // signal lacks the glib prefix and is not taken as a signal.
  auto r = readFirst(
      parseObject,
      "<class name=\"C\" parent=\"GObject.InitiallyUnowned\" c:type=\"FooC\" " + kClassIds +
          " glib:ref-func=\"r\" glib:unref-func=\"\" glib:set-value-func=\"s\" "
          "glib:get-value-func=\"g\" deprecated=\"1\"><doc>C.</doc>"
          "<implements name=\"Buildable\"/><implements name=\"Atk.ImplementorIface\"/>" +
          test::kInterleavedMembers +
          "<property name=\"a\"><type name=\"gint\"/></property>"
          "<property name=\"b\" introspectable=\"0\"/>"
          "<glib:signal name=\"s1\">" +
          test::kReturnNone + "</glib:signal><signal name=\"not-glib\"/></class>",
      "Gtk");
  ASSERT_TRUE(r) << r.error().message;
  const Object& o = r.value().second;
  EXPECT_EQ((Name{"GObject", "InitiallyUnowned"}), o.objParent);
  EXPECT_EQ("foo_c_get_type", o.objTypeInit);
  EXPECT_EQ("FooC", o.objTypeName);
  EXPECT_EQ(std::optional<std::string>("FooC"), o.objCType);
  EXPECT_EQ(std::optional<std::string>("r"), o.objRefFunc);
  // An attribute that is present but empty is kept as an empty string. Only an absent one gives an
  // empty optional, as the bare class below shows.
  EXPECT_EQ(std::optional<std::string>(""), o.objUnrefFunc);
  EXPECT_EQ(std::optional<std::string>("s"), o.objSetValueFunc);
  EXPECT_EQ(std::optional<std::string>("g"), o.objGetValueFunc);
  EXPECT_EQ((std::vector<Name>{{"Gtk", "Buildable"}, {"Atk", "ImplementorIface"}}),
            o.objInterfaces);
  EXPECT_TRUE(o.objDeprecated);
  EXPECT_EQ(std::optional<std::string>("C."), o.objDocumentation.rawDocText);
  EXPECT_EQ("C,M1,M2,F", test::methodNames(o.objMethods));
  // One of two properties and one of two signals remain. These are ASSERTs because the next line
  // indexes the signal list, which must not be empty by then.
  ASSERT_EQ(1u, o.objProperties.size());
  ASSERT_EQ(1u, o.objSignals.size());
  EXPECT_EQ("s1", o.objSignals[0].sigName);

  // The smallest class that reads: a name and the two ids. Everything else must come out absent or
  // empty, not as an error.
  auto bare = readFirst(parseObject, "<class name=\"C\" " + kClassIds + "/>");
  ASSERT_TRUE(bare);
  const Object& b = bare.value().second;
  EXPECT_FALSE(b.objParent);
  EXPECT_FALSE(b.objCType || b.objRefFunc || b.objUnrefFunc || b.objSetValueFunc ||
               b.objGetValueFunc);
  EXPECT_TRUE(b.objInterfaces.empty() && b.objMethods.empty() && b.objProperties.empty() &&
              b.objSignals.empty());
  // The whole text form is pinned, field order included, so adding, renaming or moving a field in
  // the output of show means changing this string too.
  EXPECT_EQ(
      "Object {objParent = Nothing, objTypeInit = \"foo_c_get_type\", objTypeName = \"FooC\", "
      "objCType = Nothing, objRefFunc = Nothing, objUnrefFunc = Nothing, objSetValueFunc = "
      "Nothing, objGetValueFunc = Nothing, objInterfaces = [], objDeprecated = Nothing, "
      "objDocumentation = Documentation {rawDocText = Nothing, sinceVersion = Nothing}, "
      "objMethods = [], objProperties = [], objSignals = []}",
      show(b));
}

// Each ordering case holds two faults at once, and the error that is reported tells which part was
// read first. A change in the order of reads therefore shows up here even when every single read
// still works.
TEST(ObjectReader, ParentAndReadingOrder) {
  struct Case {
    std::string attrs;
    std::string body;
    std::string expected;  // the parent, or the error
  };
  auto parent = [](const std::pair<Name, Object>& r) { return show(r.second.objParent); };
  // It has a return value and an identifier, so the absent instance parameter is its one fault and
  // its message cannot be mistaken for that of another case.
  const std::string badMethod =
      "<method name=\"bad\" c:identifier=\"x\">" + test::kReturnNone + "</method>";
  // The first three cases fix how a parent is qualified: "Widget" becomes Gtk.Widget, an empty
  // parent is still a name and not Nothing, and two dots are an error. The next three show that
  // both ids are required, and that a plain get-type without the glib prefix does not count as
  // one.
  const Case cases[] = {
      {"name=\"C\" parent=\"Widget\" " + kClassIds, "",
       "Just (Name {namespace = \"Gtk\", name = \"Widget\"})"},
      {"name=\"C\" parent=\"\" " + kClassIds, "", "Just (Name {namespace = \"Gtk\", name = \"\"})"},
      {"name=\"C\" parent=\"A.B.C\" " + kClassIds, "", "error: Could not understand name"},
      {"name=\"C\" glib:type-name=\"C\"", "",
       "error: " + test::missingAttrIn("get-type", "GLibGIRNS")},
      {"name=\"C\" get-type=\"g\" glib:type-name=\"C\"", "",
       "error: " + test::missingAttrIn("get-type", "GLibGIRNS")},
      {"name=\"C\" glib:get-type=\"g\"", "",
       "error: " + test::missingAttrIn("type-name", "GLibGIRNS")},
      // A bad member is reported before any attribute but the name.
      {"name=\"C\" parent=\"A.B.C\"", badMethod, "error: No instance-parameter found."},
      {"parent=\"A.B.C\"", badMethod, "error: " + test::missingAttr("name")},
      // The parent is read before interfaces and properties.
      {"name=\"C\" parent=\"A.B.C\"", "<implements/><property name=\"p\"/>",
       "error: Could not understand name"},
      {"name=\"C\"", "<implements name=\"a.b.c\"/><property name=\"p\"/>",
       "error: Could not understand name"},
      {"name=\"C\"", "<property name=\"p\"/>", "error: " + test::kNoType},
      // Signals are read last.
      {"name=\"C\"", "<glib:signal name=\"s\"/>",
       "error: " + test::missingAttrIn("get-type", "GLibGIRNS")},
      {"name=\"C\" " + kClassIds, "<glib:signal name=\"s\"/>",
       "error: No return information found"},
      {"name=\"C\" " + kClassIds, "<glib:signal name=\"s\" introspectable=\"0\"/>", "Nothing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs + c.body);
    auto r = readFirst(parseObject, "<class " + c.attrs + ">" + c.body + "</class>", "Gtk");
    EXPECT_EQ(c.expected, test::outcome(r, parent));
  }
}

// A get-type of exactly "intern" is replaced by a function name built from the class name, so
// ParamSpec gives corvane_pspec_type_init_ParamSpec. Other text is kept as it is, "Intern" with a
// capital included. Gtk.ParamSpecBoolean fails for all its fitting name, and GObject.Object for
// all its fitting namespace.
TEST(ObjectReader, InternParamSpecClasses) {
  struct Case {
    std::string ns;
    std::string name;
    std::string getType;
    std::string expected;
  };
  // Built from the setting, so the expected errors follow when the address changes.
  const std::string bug =
      std::string("\nThis is a bug, please report at ") + settings::bugReportUrl;
  const Case cases[] = {
      {"GObject", "ParamSpecValueArray", "intern", "corvane_pspec_type_init_ParamSpecValueArray"},
      {"GObject", "ParamSpec", "intern", "corvane_pspec_type_init_ParamSpec"},
      {"GObject", "ParamSpecBoolean", "g_param_spec_boolean_get_type",
       "g_param_spec_boolean_get_type"},
      {"GObject", "ParamSpecBoolean", "Intern", "Intern"},
      {"Gtk", "ParamSpecBoolean", "intern",
       "error: Unknown internal type: Gtk.ParamSpecBoolean" + bug},
      {"GObject", "Object", "intern", "error: Unknown internal type: GObject.Object" + bug},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ns + "." + c.name + " " + c.getType);
    auto r = readFirst(
        parseObject,
        "<class name=\"" + c.name + "\" glib:get-type=\"" + c.getType + "\" glib:type-name=\"T\"/>",
        c.ns);
    EXPECT_EQ(c.expected, test::outcome(r, [](const std::pair<Name, Object>& o) {
                return o.second.objTypeInit;
              }));
  }
}

TEST(InterfaceReader, MembersAndOrder) {
  struct Case {
    std::string attrs;
    std::string body;
    std::string expected;
  };
  // Packs an interface into one string so that a case can state its result in a line: type init, C
  // type, member names, then the numbers of properties and signals.
  auto summary = [](const std::pair<Name, Interface>& r) {
    const Interface& i = r.second;
    return show(i.ifTypeInit) + " " + show(i.ifCType) + " [" + test::methodNames(i.ifMethods) +
           "] " + std::to_string(i.ifProperties.size()) + " " + std::to_string(i.ifSignals.size());
  };
  const std::string prop = "<property name=\"p\"><type name=\"gint\"/></property>";
  const std::string sig = "<glib:signal name=\"s\">" + test::kReturnNone + "</glib:signal>";
  // Unlike a class, an interface needs no get-type, and "intern" is kept as written. The ordering
  // cases again hold several faults: in the first, the constructor, the method and the property
  // are all incomplete, and the property's missing type is what gets reported.
  const Case cases[] = {
      {"name=\"I\"", "", "Nothing Nothing [] 0 0"},
      {"name=\"I\" glib:get-type=\"intern\" c:type=\"FooI\"",
       test::kInterleavedMembers + prop + sig, "Just \"intern\" Just \"FooI\" [C,M1,M2,F] 1 1"},
      {"", "", "error: " + test::missingAttr("name")},
      // Order: properties, signals, methods, functions, constructors.
      {"name=\"I\"", "<constructor name=\"c\"/><method name=\"m\"/><property name=\"p\"/>",
       "error: " + test::kNoType},
      {"name=\"I\"", "<constructor name=\"c\"/><method name=\"m\"/><glib:signal name=\"s\"/>",
       "error: No return information found"},
      {"name=\"I\"",
       "<constructor name=\"c\"/><function name=\"f\"/>" + test::memberElement("method", "m") +
           "<method name=\"m\" c:identifier=\"x\">" + test::kReturnNone + "</method>",
       "error: No instance-parameter found."},
      {"name=\"I\"", "<constructor name=\"c\"/><function name=\"f\"/>",
       "error: No return information found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs + c.body);
    auto r = readFirst(parseInterface, "<interface " + c.attrs + ">" + c.body + "</interface>");
    EXPECT_EQ(c.expected, test::outcome(r, summary));
  }
  // The function is read before the constructor.
  auto r = readFirst(parseInterface,
                     "<interface name=\"I\"><constructor name=\"c\"/><function name=\"f\"/>"
                     "</interface>");
  // Both elements lack return information and would fail with the same message, so the path of the
  // error is compared: it alone tells which of them was read.
  EXPECT_EQ("interface [I] / function [f]", test::errorPath(r.error()));
}

TEST(InterfaceReader, PrerequisitesAreUnfilled) {
  auto r = readFirst(parseInterface, "<interface name=\"I\" deprecated=\"1\"/>", "Gio");
  ASSERT_TRUE(r);
  // A copy that is not const, because the prerequisites are assigned further down.
  Interface i = r.value().second;
  EXPECT_EQ(show(unknownAllocationInfo), show(i.ifAllocationInfo));
  const std::string message = "unfixed interface Name {namespace = \"Gio\", name = \"I\"}";
  // The reader leaves the prerequisites unset, and getting them in that state is a fatal error
  // that names the interface. show needs them as well, so an interface fresh from the reader
  // cannot even be printed.
  EXPECT_EQ(message, test::fatalMessage([&] { show(i); }));
  EXPECT_EQ(message, test::fatalMessage([&] { i.ifPrerequisites.get(); }));
  // Once a list has been assigned, the same show call succeeds. The expected text also shows that
  // deprecated="1" alone gives a DeprecationInfo with neither version nor message.
  i.ifPrerequisites = std::vector<Name>{{"GObject", "Object"}};
  EXPECT_EQ(
      "Interface {ifTypeInit = Nothing, ifCType = Nothing, ifDocumentation = Documentation "
      "{rawDocText = Nothing, sinceVersion = Nothing}, ifPrerequisites = [Name {namespace = "
      "\"GObject\", name = \"Object\"}], ifProperties = [], ifSignals = [], ifMethods = [], "
      "ifAllocationInfo = AllocationInfo {allocCalloc = AllocationOpUnknown, allocCopy = "
      "AllocationOpUnknown, allocFree = AllocationOpUnknown}, ifDeprecated = Just "
      "(DeprecationInfo {deprecatedSinceVersion = Nothing, deprecationMessage = Nothing})}",
      show(i));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
