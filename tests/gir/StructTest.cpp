// Structures and unions: fields, methods in their fixed order, and the sizes
// and boxedness that stay unfilled until the typelibs are consulted.
#include <gtest/gtest.h>

#include "gir/ReaderTestUtil.h"
#include "gir/Struct.h"
#include "gir/Union.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::readFirst;

// A name is all that a record must have. The reader returns it, qualified with the current
// namespace, in a pair with the structure. The fields are checked one by one because showing the
// whole structure would end the run while its size and boxedness are unfilled.
TEST(StructReader, MinimalRecord) {
  auto r = readFirst(parseStruct, "<record name=\"R\"/>");
  ASSERT_TRUE(r) << r.error().message;
  const Struct& s = r.value().second;
  EXPECT_EQ((Name{"Foo", "R"}), r.value().first);
  EXPECT_FALSE(s.structTypeInit);
  EXPECT_FALSE(s.structCType);
  EXPECT_FALSE(s.gtypeStructFor);
  EXPECT_FALSE(s.structIsDisguised);
  EXPECT_FALSE(s.structForceVisible);
  EXPECT_TRUE(s.structFields.empty());
  EXPECT_TRUE(s.structMethods.empty());
  EXPECT_EQ(show(unknownAllocationInfo), show(s.structAllocationInfo));
}

TEST(StructReader, Attributes) {
  // Sets the optional attributes together with one field and members of all three kinds, to show
  // that reading one part does not disturb another.
  auto r = readFirst(parseStruct,
                     "<record name=\"R\" c:type=\"FooR\" glib:get-type=\"foo_r_get_type\" "
                     "disguised=\"1\" corvane-force-visible=\"1\" deprecated=\"1\">"
                     "<doc>R.</doc><field name=\"x\"><type name=\"gint\"/></field>" +
                         test::kInterleavedMembers + "</record>");
  ASSERT_TRUE(r) << r.error().message;
  const Struct& s = r.value().second;
  EXPECT_EQ(std::optional<std::string>("FooR"), s.structCType);
  EXPECT_EQ(std::optional<std::string>("foo_r_get_type"), s.structTypeInit);
  EXPECT_TRUE(s.structIsDisguised);
  EXPECT_TRUE(s.structForceVisible);
  EXPECT_TRUE(s.structDeprecated);
  EXPECT_EQ(std::optional<std::string>("R."), s.structDocumentation.rawDocText);
  ASSERT_EQ(1u, s.structFields.size());
  EXPECT_EQ("C,M1,M2,F", test::methodNames(s.structMethods));

  // Attributes in the wrong XML namespace are not taken.
  auto w = readFirst(parseStruct, "<record name=\"R\" get-type=\"g\" type=\"T\" glib:type=\"T\"/>");
  // Such attributes do not make the record invalid: reading succeeds and the members stay empty,
  // just as if the attributes were absent.
  ASSERT_TRUE(w);
  EXPECT_FALSE(w.value().second.structTypeInit);
  EXPECT_FALSE(w.value().second.structCType);
}

TEST(StructReader, ClassStructureMarkerAndErrors) {
  struct Case {
    std::string attrs;
    std::string body;
    std::string expected;  // gtypeStructFor, or the error
  };
  // Shows the marker and "disguised" and drops the record's name, so the rows can use any name
  // they like.
  auto summary = [](const std::pair<Name, Struct>& r) {
    return show(r.second.gtypeStructFor) + " " + show(r.second.structIsDisguised);
  };
  // A marker without a dot belongs to the namespace being read: "Widget" gives Gtk.Widget, and
  // even an empty marker gives a name in Gtk. "GObject.Object" keeps its own namespace, and a
  // second dot is an error. Without the glib prefix the marker is ignored. Booleans are taken as
  // "0" or "1", so "yes" and "true" fail. In the rows about order two or more things are wrong at
  // once, and the message shows which was read first. The skipped members at the end lack a return
  // value, which would be an error if they were read.
  const Case cases[] = {
      {"name=\"WidgetClass\" glib:is-gtype-struct-for=\"Widget\"", "",
       "Just (Name {namespace = \"Gtk\", name = \"Widget\"}) False"},
      {"name=\"C\" glib:is-gtype-struct-for=\"GObject.Object\"", "",
       "Just (Name {namespace = \"GObject\", name = \"Object\"}) False"},
      {"name=\"C\" glib:is-gtype-struct-for=\"\"", "",
       "Just (Name {namespace = \"Gtk\", name = \"\"}) False"},
      {"name=\"C\" is-gtype-struct-for=\"Widget\" disguised=\"0\"", "", "Nothing False"},
      {"name=\"C\" glib:is-gtype-struct-for=\"A.B.C\"", "", "error: Could not understand name"},
      {"name=\"C\" disguised=\"yes\"", "", "error: " + test::badBool("yes")},
      {"name=\"C\" corvane-force-visible=\"true\"", "", "error: " + test::badBool("true")},
      // Order: name, marker, "disguised", then fields, then members.
      {"glib:is-gtype-struct-for=\"A.B.C\"", "", "error: " + test::missingAttr("name")},
      {"name=\"C\" glib:is-gtype-struct-for=\"A.B.C\" disguised=\"x\"", "",
       "error: Could not understand name"},
      {"name=\"C\" disguised=\"x\"", "<field name=\"f\"/><method name=\"bad\"/>",
       "error: " + test::badBool("x")},
      {"name=\"C\"", "<method name=\"bad\"/><field name=\"f\"/>", "error: " + test::kNoType},
      {"name=\"C\"", "<method name=\"bad\" c:identifier=\"x\"/>",
       "error: No return information found"},
      // Skipped members are not read.
      {"name=\"C\"",
       "<method name=\"bad\" introspectable=\"0\"/><function name=\"f\" "
       "shadowed-by=\"g\"/>",
       "Nothing False"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs + c.body);
    // Reads in namespace "Gtk" instead of the default "Foo"; the expected names of the unqualified
    // markers depend on it.
    auto r = readFirst(parseStruct, "<record " + c.attrs + ">" + c.body + "</record>", "Gtk");
    EXPECT_EQ(c.expected, test::outcome(r, summary));
  }
}

TEST(StructReader, SizeAndBoxednessAreUnfilled) {
  auto r = readFirst(parseStruct, "<record name=\"R\"/>");
  ASSERT_TRUE(r);
  // A copy, because the test fills in the missing facts itself further down.
  Struct s = r.value().second;
  const std::string name = "Name {namespace = \"Foo\", name = \"R\"}";
  // Reading an unfilled fact ends the run with a message that names the structure, instead of
  // giving a made-up value. The text form meets the boxedness first, so that is the one reported
  // although the size is missing too.
  EXPECT_EQ("[boxed] unfixed struct " + name, test::fatalMessage([&] { show(s); }));
  EXPECT_EQ("[boxed] unfixed struct " + name, test::fatalMessage([&] { s.structIsBoxed.get(); }));
  EXPECT_EQ("[size] unfixed struct " + name, test::fatalMessage([&] { s.structSize.get(); }));
  s.structIsBoxed = false;
  // With the boxedness set, the text form gets one step further and stops at the size.
  EXPECT_EQ("[size] unfixed struct " + name, test::fatalMessage([&] { show(s); }));
  // Once both facts are filled in the text form goes through, and the 24 appears in it unchanged.
  s.structSize = 24;
  EXPECT_EQ(
      "Struct {structIsBoxed = False, structAllocationInfo = AllocationInfo {allocCalloc = "
      "AllocationOpUnknown, allocCopy = AllocationOpUnknown, allocFree = AllocationOpUnknown}, "
      "structTypeInit = Nothing, structCType = Nothing, structSize = 24, gtypeStructFor = "
      "Nothing, structIsDisguised = False, structForceVisible = False, structFields = [], "
      "structMethods = [], structDeprecated = Nothing, structDocumentation = Documentation "
      "{rawDocText = Nothing, sinceVersion = Nothing}}",
      show(s));
}

TEST(UnionReader, Cases) {
  struct Case {
    std::string attrs;
    std::string body;
    std::string expected;
  };
  // The boxedness can be shown right after reading, unlike that of a structure: for unions the
  // reader fills it in itself. The size is left out, since it is still unfilled at this point.
  auto summary = [](const std::pair<Name, Union>& r) {
    const Union& u = r.second;
    return r.first.name + " " + show(u.unionIsBoxed) + " " + show(u.unionTypeInit) + " " +
           show(u.unionCType) + " " + std::to_string(u.unionFields.size()) + " [" +
           test::methodNames(u.unionMethods) + "]";
  };
  // A union is boxed when it has the attribute glib:get-type, whatever its value: even an empty
  // one gives True and Just "". Without the glib prefix the attribute does not count. A field with
  // introspectable="0" is dropped before its type is looked for, so the row with "a" and "b"
  // counts one field, while the same "b" without the mark is an error.
  const Case cases[] = {
      {"name=\"U\"", "", "U False Nothing Nothing 0 []"},
      {"name=\"U\" glib:get-type=\"foo_u_get_type\" c:type=\"FooU\"", test::kInterleavedMembers,
       "U True Just \"foo_u_get_type\" Just \"FooU\" 0 [C,M1,M2,F]"},
      {"name=\"U\" glib:get-type=\"\"", "", "U True Just \"\" Nothing 0 []"},
      {"name=\"U\" get-type=\"g\"", "", "U False Nothing Nothing 0 []"},
      {"name=\"U\"",
       "<field name=\"a\"><type name=\"gint\"/></field><field name=\"b\" introspectable=\"0\"/>",
       "U False Nothing Nothing 1 []"},
      {"name=\"U\"", "<field name=\"b\"/>", "error: " + test::kNoType},
      // Fields are read before members.
      {"name=\"U\"", "<method name=\"m\"/><field name=\"b\"/>", "error: " + test::kNoType},
      {"", "<field name=\"b\"/>", "error: " + test::missingAttr("name")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs + c.body);
    auto r = readFirst(parseUnion, "<union " + c.attrs + ">" + c.body + "</union>");
    EXPECT_EQ(c.expected, test::outcome(r, summary));
  }
}

TEST(UnionReader, SizeIsUnfilled) {
  // Needs a field, because the second half of the test is about the offset of that field.
  auto r = readFirst(parseUnion,
                     "<union name=\"U\"><field name=\"a\"><type name=\"gint\"/></field></union>");
  ASSERT_TRUE(r);
  // A copy that can be filled in step by step; each step moves the failure on to the next missing
  // fact.
  Union u = r.value().second;
  const std::string name = "Name {namespace = \"Foo\", name = \"U\"}";
  EXPECT_EQ("unfixed union size " + name, test::fatalMessage([&] { show(u); }));
  EXPECT_EQ("unfixed union size " + name, test::fatalMessage([&] { u.unionSize.get(); }));
  u.unionSize = 8;
  // The field offsets are the next unfilled facts.
  EXPECT_EQ("unfixed field offset \"a\"", test::fatalMessage([&] { show(u); }));
  // This was the last unfilled fact, so the text form now succeeds. The check that follows looks
  // for the size alone and leaves the text of the field open.
  u.unionFields[0].fieldOffset = 0;
  EXPECT_NE(std::string::npos, show(u).find("unionSize = 8, "));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
