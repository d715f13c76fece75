/*
 * Checks how the type elements of GIR become Type values, and how the C spellings beside them are
 * read. A fragment of XML is wrapped into a document by readItem, which runs a reader on its first
 * item; typeOf builds on that and turns a type or an error into one string, so the tables can
 * compare both alike. The first tests cover names, containers and error positions, the later ones
 * the c:type attribute, the mark for C's own bool and the splitting of a C type into base,
 * pointers and qualifiers.
 */
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "gir/Type.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// Reads with `reader` the first item of namespace `ns` whose body is `xml`.
template <class F>
auto readItem(const std::string& xml, F&& reader, const AliasMap& aliases = {},
              const std::string& ns = "Foo") {
  // Static, so that the document, the namespace and the aliases outlive the call and a result may
  // still refer to them. As this is a template, there is one set of these vectors for each type of
  // reader.
  static std::vector<XmlDocument> keep;
  static std::vector<std::string> names;
  keep.push_back(test::girDoc(xml, ns));
  names.push_back(ns);
  static std::vector<AliasMap> maps;
  maps.push_back(aliases);
  // The references are taken after all the pushes, because a vector that grows may move its
  // elements.
  return runParser(names.back(), maps.back(), test::firstItem(keep.back()), reader);
}

// The children are put into a parameter element, since parseType looks for the type among the
// children of the element it is given.
std::string typeOf(const std::string& children, const AliasMap& aliases = {},
                   const std::string& ns = "Foo") {
  auto r = readItem("<parameter name=\"p\">" + children + "</parameter>", parseType, aliases, ns);
  if (!r) {
    const std::string& m = r.error().message;
    // Cuts out the text between the element path and the element's own text form. With the marker
    // at 33 and the first newline at 59, the text starts at 36 and is 59 - 33 - 3 = 23 characters
    // long. The marker is three characters, hence both threes.
    return "error: " + m.substr(m.find("\": ") + 3, m.find('\n') - m.find("\": ") - 3);
  }
  return show(r.value());
}

TEST(TypeReader, NamesToTypes) {
  // The key is the qualified name, so the alias is found for a plain "Allocation" read in
  // namespace Gtk, and the result is the target in Gdk.
  const AliasMap aliases{
      {Alias{Name{"Gtk", "Allocation"}}, interfaceType("Gdk", "Rectangle")},
  };
  struct Case {
    std::string children;
    std::string ns;
    std::string expected;
  };
  // A name without a dot is tried as a basic type first and otherwise belongs to the current
  // namespace: "guchar" is not in the basic types and becomes Foo.guchar. With a namespace in
  // front it is no longer basic, as "GLib.gint" shows. The types with a form of their own, such as
  // GLib.Variant, are recognised after the namespace is added, so "Variant" read in GLib gives
  // TVariant. The same holds for a closure type: "Closure" read in GObject is the closure itself
  // and is refused. An empty name or one ending in a dot is accepted, two dots are not.
  const Case cases[] = {
      {"<type name=\"gchar\"/>", "Foo", "TBasicType TInt8"},
      {"<type name=\"gint8\"/>", "Foo", "TBasicType TInt8"},
      {"<type name=\"guchar\"/>", "Foo",
       "TInterface (Name {namespace = \"Foo\", name = \"guchar\"})"},
      {"<type name=\"socklen_t\"/>", "Foo", "TBasicType Tsocklen_t"},
      {"<type name=\"Widget\"/>", "Gtk",
       "TInterface (Name {namespace = \"Gtk\", name = \"Widget\"})"},
      {"<type name=\"Gdk.Event\"/>", "Gtk",
       "TInterface (Name {namespace = \"Gdk\", name = \"Event\"})"},
      {"<type name=\"Allocation\"/>", "Gtk",
       "TInterface (Name {namespace = \"Gdk\", name = \"Rectangle\"})"},
      {"<type name=\"A.B.C\"/>", "Foo", "error: Unsupported type form: \"A.B.C\""},
      {"<type name=\"\"/>", "Foo", "TInterface (Name {namespace = \"Foo\", name = \"\"})"},
      {"<type name=\"GLib.\"/>", "Foo", "TInterface (Name {namespace = \"GLib\", name = \"\"})"},
      {"<type name=\"GLib.gint\"/>", "Foo",
       "TInterface (Name {namespace = \"GLib\", name = \"gint\"})"},
      {"<type name=\"GLib.ObjectPath\"/>", "Foo", "TBasicType TUTF8"},
      {"<type name=\"GLib.Array\"/>", "Foo",
       "TInterface (Name {namespace = \"GLib\", name = \"Array\"})"},
      {"<type name=\"GLib.Error\"/>", "Foo", "TError"},
      {"<type name=\"Variant\"/>", "GLib", "TVariant"},
      {"<type name=\"GObject.ParamSpec\"/>", "Foo", "TParamSpec"},
      {"<type name=\"Value\"/>", "GObject", "TGValue"},
      {"<type name=\"Closure\" closure-type=\"Closure\"/>", "GObject",
       "error: The closure type of a GObject.Closure cannot be \"Closure\" itself."},
      {"<type name=\"Closure\" closure-type=\"Foo.Cb\"/>", "GObject",
       "TGClosure (Just (TInterface (Name {namespace = \"Foo\", name = \"Cb\"})))"},
      {"<type name=\"none\"/>", "Foo", "error: Unexpected \"none\" type."},
      {"<type/>", "Foo",
       "error: Expected attribute \"XmlName {localName = \"name\", namespaceURI "
       "= Nothing, prefix = Nothing}\" not present."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.children);
    EXPECT_EQ(c.expected, typeOf(c.children, aliases, c.ns));
  }
}

// The rows are read in namespace "Foo" without aliases, so unqualified names that are not basic
// types end up there.
TEST(TypeReader, Containers) {
  struct Case {
    std::string children;
    std::string expected;
  };
  // A list without an element type holds plain pointers. A hash table takes either no types or
  // two, and one alone is an error. In TCArray the numbers are the fixed size and then the length,
  // with -1 where the attribute is absent: length="2" gives (-1) 2. A closure type is read with
  // the children of the same element, so with "GLib.List" the nested closure becomes the list's
  // element and fails there. Children that a type has no use for are not looked at, which is why
  // "x.y.z" in a closure and the nameless type in a byte array do no harm.
  const Case cases[] = {
      {"<type name=\"GLib.List\"/>", "TGList (TBasicType TPtr)"},
      {"<type name=\"GLib.SList\"><type name=\"utf8\"/></type>", "TGSList (TBasicType TUTF8)"},
      {"<type name=\"GLib.List\"><type name=\"none\"/></type>", "error: Unexpected \"none\" type."},
      {"<type name=\"GLib.List\"><type name=\"a\"/><type name=\"b\"/></type>",
       "error: Found more than one type for the element."},
      {"<type name=\"GLib.HashTable\"/>", "TGHash (TBasicType TPtr) (TBasicType TPtr)"},
      {"<type name=\"GLib.HashTable\"><type name=\"utf8\"/><type name=\"gint\"/></type>",
       "TGHash (TBasicType TUTF8) (TBasicType TInt)"},
      {"<type name=\"GLib.HashTable\"><type name=\"utf8\"/></type>",
       "error: Unsupported hash type: GLib.HashTable<utf8>"},
      {"<type name=\"GLib.HashTable\"><type name=\"utf8\"/><type name=\"none\"/></type>",
       "error: Unsupported hash type: GLib.HashTable<utf8, none>"},
      {"<type name=\"GObject.Closure\"/>", "TGClosure Nothing"},
      {"<type name=\"GObject.Closure\" closure-type=\"Gtk.Callback\"><type name=\"x.y.z\"/></type>",
       "TGClosure (Just (TInterface (Name {namespace = \"Gtk\", name = \"Callback\"})))"},
      {"<type name=\"GObject.Closure\" closure-type=\"a.b.c\"/>",
       "error: Unsupported type form: \"a.b.c\""},
      {"<type name=\"GObject.Closure\" closure-type=\"GObject.Closure\"/>",
       "error: The closure type of a GObject.Closure cannot be \"GObject.Closure\" itself."},
      {"<type name=\"GObject.Closure\" closure-type=\"GLib.List\"><type "
       "name=\"GObject.Closure\" closure-type=\"GObject.Closure\"/></type>",
       "error: The closure type of a GObject.Closure cannot be \"GObject.Closure\" itself."},
      {"<type name=\"GObject.Closure\" closure-type=\"none\"/>",
       "TGClosure (Just (TInterface (Name {namespace = \"Foo\", name = \"none\"})))"},
      {"<array><type name=\"utf8\"/></array>", "TCArray True (-1) (-1) (TBasicType TUTF8)"},
      {"<array length=\"2\" zero-terminated=\"0\"><type name=\"utf8\"/></array>",
       "TCArray False (-1) 2 (TBasicType TUTF8)"},
      // A length or a fixed size without the attribute: not zero-terminated,
      // as libgirepository reads the typelib; with it, as it says.
      {"<array fixed-size=\"4\"><type name=\"guint8\"/></array>",
       "TCArray False 4 (-1) (TBasicType TUInt8)"},
      {"<array length=\"1\"><type name=\"guint8\"/></array>",
       "TCArray False (-1) 1 (TBasicType TUInt8)"},
      {"<array length=\"1\" fixed-size=\"2\"><type name=\"guint8\"/></array>",
       "TCArray False 2 1 (TBasicType TUInt8)"},
      {"<array length=\"1\" zero-terminated=\"1\"><type name=\"guint8\"/></array>",
       "TCArray True (-1) 1 (TBasicType TUInt8)"},
      {"<array fixed-size=\"4\" zero-terminated=\"1\"><type name=\"guint8\"/></array>",
       "TCArray True 4 (-1) (TBasicType TUInt8)"},
      {"<array zero-terminated=\"true\"><type name=\"utf8\"/></array>",
       "error: Unsupported boolean value: \"true\""},
      {"<array length=\"n\"><type name=\"utf8\"/></array>",
       "error: Could not parse integral value: \"n\"."},
      {"<array/>", "error: Did not find a type for the element."},
      {"<array name=\"GLib.ByteArray\"><bogus/><type/></array>", "TByteArray"},
      {"<array name=\"GLib.Array\"><type name=\"gint\"/></array>", "TGArray (TBasicType TInt)"},
      {"<array name=\"GLib.PtrArray\"><type name=\"utf8\"/></array>",
       "TPtrArray (TBasicType TUTF8)"},
      {"<array name=\"GArray\"/>", "error: Unsupported array type: \"GArray\""},
      {"<type name=\"gint\"/><array><type name=\"gint\"/></array>",
       "error: Found more than one type for the element."},
      {"<type name=\"gint\" introspectable=\"0\"/>", "error: Did not find a type for the element."},
      {"<type name=\"none\"/><type name=\"none\"/>",
       "error: Found more than one type for the element."},
      // Type children are read before array children, whatever the order.
      {"<array name=\"Bad\"/><type name=\"a.b.c\"/>", "error: Unsupported type form: \"a.b.c\""},
      // Arrays in document order, however many there are.
      {"<array name=\"GLib.ByteArray\"/><array name=\"GLib.ByteArray\"/>"
       "<array name=\"GLib.ByteArray\"/><array name=\"GLib.ByteArray\"/>"
       "<array name=\"Fifth\"/><array name=\"Sixth\"/><type name=\"gint\"/>",
       "error: Unsupported array type: \"Fifth\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.children);
    // An error in a child comes before the complaint about too many types. In the last row the
    // four byte arrays are read without error, "Fifth" is the first to fail, and neither "Sixth"
    // nor the total of seven is reported.
    EXPECT_EQ(c.expected, typeOf(c.children));
  }
}

TEST(TypeReader, OptionalTypeAndErrorsOnTheRightElement) {
  // Here "none" is a success with an empty value, while parseType treats the same element as an
  // error.
  auto none = readItem("<return-value><type name=\"none\"/></return-value>", parseOptionalType);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none.value().has_value());
  // Two types are too many even when both are "none"; they do not collapse into an empty value.
  auto twoNone = readItem("<return-value><type name=\"none\"/><type name=\"none\"/></return-value>",
                          parseOptionalType);
  EXPECT_NE(std::string::npos,
            twoNone.error().message.find("Found more than one type for the element."));
  // A malformed nested list type reports on the "type" element naming it.
  auto nested = readItem(
      "<parameter name=\"p\"><type name=\"GLib.List\"><type name=\"none\"/></type></parameter>",
      parseType);
  // Position 0 ties the message to its path. The path ends at the list and does not go on to the
  // inner "none".
  EXPECT_EQ(0u, nested.error().message.find(
                    "Error when parsing \"parameter [p] / type [GLib.List]\": Unexpected"));
  // A closure whose closure type is the closure again names its element
  // instead of reading the same attribute without end.
  auto selfClosure = readItem(
      "<parameter name=\"p\"><type name=\"GObject.Closure\" "
      "closure-type=\"GObject.Closure\"/></parameter>",
      parseType);
  ASSERT_FALSE(selfClosure);
  EXPECT_EQ(0u, selfClosure.error().message.find(
                    "Error when parsing \"parameter [p] / type [GObject.Closure]\": The closure"));
}

// Three readers of the same attribute: parseCType fails without it, queryCType gives an empty
// value, and queryElementCType looks at the child elements instead of the element itself.
TEST(TypeReader, CTypes) {
  auto cType = readItem("<parameter name=\"p\" c:type=\"gint\"/>", parseCType);
  EXPECT_EQ("gint", cType.value());
  auto missing = readItem("<parameter name=\"p\"/>", parseCType);
  EXPECT_NE(std::string::npos,
            missing.error().message.find("in namespace \"CGIRNS\" not present."));
  // The lambda takes the place of a reader so that the check can run on a real context; the 0
  // merely marks success. An ASSERT macro would not compile here, since it returns without a
  // value.
  auto query = readItem("<parameter name=\"p\"/>", [](const ParseContext& c) -> Result<int> {
    EXPECT_FALSE(queryCType(c));
    return 0;
  });
  EXPECT_TRUE(query);

  struct Case {
    std::string children;
    std::string expected;
  };
  // Children without a C type are passed over: a type with one beside an array without one gives
  // Just "gint", and two that both have one are an error. Inner elements are not read for this, so
  // the nameless type inside the array does not matter.
  const Case cases[] = {
      {"", "Nothing"},
      {"<type name=\"gint\"/>", "Nothing"},
      {"<type name=\"gint\" c:type=\"gint\"/><array><type/></array>", "Just \"gint\""},
      {"<array c:type=\"gchar**\"><type name=\"utf8\"/></array>", "Just \"gchar**\""},
      {"<type name=\"gint\" c:type=\"gint\"/><array c:type=\"x\"/>",
       "error: Found more than one type for the element."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.children);
    auto r = readItem("<field name=\"f\">" + c.children + "</field>", queryElementCType);
    // The error text is cut out in the same way as in typeOf, which cannot be used here because it
    // calls parseType.
    EXPECT_EQ(c.expected,
              r ? show(r.value())
                : "error: " + r.error().message.substr(r.error().message.find("\": ") + 3,
                                                       r.error().message.find('\n') -
                                                           r.error().message.find("\": ") - 3));
  }
}

TEST(TypeReader, BooleansOfCsOwnBoolAreMarked) {
  struct Case {
    std::string children;
    bool cBool;
  };
  // The word "bool" has to stand by itself: qualifiers and pointers around it do not matter, as in
  // "const bool*", but "boolean" and "gboolean" merely contain it and are not marked. Without a C
  // type there is no mark.
  const Case cases[] = {
      {"<type name=\"gboolean\" c:type=\"bool\"/>", true},
      {"<type name=\"gboolean\" c:type=\"_Bool\"/>", true},
      {"<type name=\"gboolean\" c:type=\"const bool*\"/>", true},
      {"<type name=\"gboolean\" c:type=\"gboolean\"/>", false},
      {"<type name=\"gboolean\"/>", false},
      {"<type name=\"gboolean\" c:type=\"boolean\"/>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.children);
    auto r = readItem("<parameter name=\"p\">" + c.children + "</parameter>", parseType);
    ASSERT_TRUE(r);
    ASSERT_TRUE(r.value().is<TBasicType>());
    // The mark takes no part in equality: marked and unmarked rows alike equal the same basic type
    // in the check below. Code that depends on the C spelling has to look at cBool itself, because
    // comparing types will not show the difference.
    EXPECT_EQ(c.cBool, r.value().as<TBasicType>()->cBool);
    // The same GIR type either way.
    EXPECT_EQ(basic(BasicType::TBoolean), r.value());
  }
  auto array = readItem(
      "<parameter name=\"p\"><array c:type=\"bool*\" length=\"1\">"
      "<type name=\"gboolean\" c:type=\"bool\"/></array></parameter>",
      parseType);
  ASSERT_TRUE(array);
  // For an array the mark sits on the element type, where the code that handles single elements
  // can find it.
  EXPECT_TRUE(array.value().as<TCArray>()->elementType->as<TBasicType>()->cBool);
}

TEST(TypeReader, CTypeShapes) {
  struct Case {
    const char* cType;
    const char* base;
    int pointers;
    bool baseConst;
    bool baseVolatile;
  };
  // Qualifiers count for the base on either side of its name, as long as no pointer has come yet:
  // "volatile const gint*" and "gint const" both have a const base. In "const gchar* const*" the
  // first const sets the flag and the second belongs to a pointer, so the result is "gchar" with
  // two pointers. "restrict" is dropped, a base of several words keeps its inner space, and the
  // spaces around a star make no difference. Empty text gives an empty base without pointers.
  const Case cases[] = {
      {"gint", "gint", 0, false, false},
      {"volatile const gint*", "gint", 1, true, true},
      {"const gchar* const*", "gchar", 2, true, false},
      // A qualifier after a pointer qualifies the pointer, not the base.
      {"gchar* const*", "gchar", 2, false, false},
      {"GVariant *const *", "GVariant", 2, false, false},
      {"gint const", "gint", 0, true, false},
      {"char* restrict", "char", 1, false, false},
      {"gchar***", "gchar", 3, false, false},
      {"unsigned int*", "unsigned int", 1, false, false},
      {"const unsigned char *", "unsigned char", 1, true, false},
      {"void", "void", 0, false, false},
      {"", "", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cType);
    const CTypeShape shape = cTypeShape(c.cType);
    EXPECT_EQ(c.base, shape.base);
    EXPECT_EQ(c.pointers, shape.pointers);
    EXPECT_EQ(c.baseConst, shape.baseConst);
    EXPECT_EQ(c.baseVolatile, shape.baseVolatile);
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
