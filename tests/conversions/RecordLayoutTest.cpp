// Which structures and unions the typelib lays out otherwise than C (those
// that hold C's one-byte bool by value, which it takes for a four-byte
// gboolean), from which field on a structure's offsets are not C's, and
// what refuses the size of such a record.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "codegen/ModulePath.h"
#include "conversions/RecordLayout.h"
#include "naming/NamingTestUtil.h"

namespace corvane::test {
namespace {

std::string boolField(const std::string& name, const std::string& cType = "bool") {
  return "<field name=\"" + name + "\"><type name=\"gboolean\" c:type=\"" + cType + "\"/></field>";
}

std::string typedField(const std::string& name, const std::string& type, const std::string& cType) {
  return "<field name=\"" + name + "\"><type name=\"" + type + "\" c:type=\"" + cType +
         "\"/></field>";
}

std::string layoutRecord(const std::string& kind, const std::string& name,
                         const std::string& fields) {
  return "<" + kind + " name=\"" + name + "\" c:type=\"Foo" + name + "\">" + fields + "</" + kind +
         ">";
}

CodeGen layoutGen(const std::string& body) {
  auto apis = std::make_shared<const APIMap>(readAPIs(body, "Foo"));
  return CodeGen(makeCodeGenConfig(Config{"Foo", "1.0", "gi-foo", "1.0.0", false, nullptr}, apis),
                 toModulePath("Foo.Structs.S"));
}

// The name of the first field from which on the offsets of Foo.S are not
// C's, "-" when all are.
std::string firstMislaid(const CodeGen& cg) {
  const API& api = cg.getAPIs().at(Name{"Foo", "S"});
  const auto* s = api.as<APIStruct>();
  const Field* f =
      firstMislaidField(cg, s ? s->struct_.structFields : api.as<APIUnion>()->union_.unionFields);
  return f ? f->fieldName : "-";
}

TEST(RecordLayout, RecordsHoldingCBoolByValueAreNotLaidOutAsC) {
  const std::string inner =
      layoutRecord("record", "Inner", typedField("n", "gint", "gint") + boolField("flag"));
  const std::string plainInner =
      layoutRecord("record", "Plain", typedField("n", "gint", "gint") + boolField("g", "gboolean"));
  const std::string boolUnion =
      layoutRecord("union", "U", typedField("n", "gint", "gint") + boolField("flag", "_Bool"));
  struct Case {
    const char* what;
    std::string body;
    bool cLayout;
    const char* firstMislaid;
  } cases[] = {
      // typelib: 12 bytes, b@4, c@8; C: 8 bytes, b@1, c@4.
      {"two bools and an int",
       layoutRecord("record", "S",
                    boolField("a") + boolField("b") + typedField("c", "gint", "gint")),
       false, "a"},
      {"a bool after an int",
       layoutRecord("record", "S",
                    typedField("x", "gint", "gint") + boolField("a", "const bool") +
                        typedField("c", "gint", "gint")),
       false, "a"},
      {"_Bool",
       layoutRecord("record", "S", typedField("x", "gint", "gint") + boolField("a", "_Bool")),
       false, "a"},
      {"gboolean",
       layoutRecord("record", "S", typedField("x", "gint", "gint") + boolField("a", "gboolean")),
       true, "-"},
      {"a boolean without a C type",
       layoutRecord("record", "S", "<field name=\"a\"><type name=\"gboolean\"/></field>"), true,
       "-"},
      {"a pointer to bools",
       layoutRecord("record", "S",
                    typedField("x", "gint", "gint") +
                        "<field name=\"p\"><array c:type=\"bool*\">"
                        "<type name=\"gboolean\" c:type=\"bool\"/></array></field>"),
       true, "-"},
      {"a fixed-size array of bools held by value",
       layoutRecord("record", "S",
                    typedField("x", "gint", "gint") +
                        "<field name=\"bits\"><array zero-terminated=\"0\" "
                        "fixed-size=\"4\"><type name=\"gboolean\" c:type=\"bool\"/>"
                        "</array></field>"),
       false, "bits"},
      {"a structure holding a bool, held by value",
       inner +
           layoutRecord("record", "S",
                        typedField("x", "gint", "gint") + typedField("in", "Inner", "FooInner") +
                            typedField("y", "gint", "gint")),
       false, "in"},
      {"a structure holding a bool, through a pointer",
       inner +
           layoutRecord("record", "S",
                        typedField("x", "gint", "gint") + typedField("in", "Inner", "FooInner*")),
       true, "-"},
      {"a structure holding a gboolean, held by value",
       plainInner + layoutRecord("record", "S", typedField("in", "Plain", "FooPlain")), true, "-"},
      // Its fields are all at offset 0 in C too, which the field generator
      // knows; its size is not C's.
      {"a union holding a bool",
       layoutRecord("union", "S", typedField("n", "gint", "gint") + boolField("flag")), false,
       "flag"},
      {"a union holding a bool, held by value in a structure held by value",
       boolUnion +
           layoutRecord("record", "Mid",
                        typedField("x", "gint8", "gint8") + typedField("u", "U", "FooU")) +
           layoutRecord("record", "S",
                        typedField("x", "gint", "gint") +
                            "<field name=\"mids\"><array zero-terminated=\"0\" "
                            "fixed-size=\"2\"><type name=\"Mid\" c:type=\"FooMid\"/>"
                            "</array></field>"),
       false, "mids"},
      // C cannot declare it; the circle must end, and adds nothing.
      {"structures holding one another",
       layoutRecord("record", "T", typedField("s", "S", "FooS")) +
           layoutRecord("record", "S", typedField("t", "T", "FooT")),
       true, "-"},
      {"structures holding one another, one with a bool",
       layoutRecord("record", "T", typedField("s", "S", "FooS") + boolField("b")) +
           layoutRecord("record", "S",
                        typedField("x", "gint", "gint") + typedField("t", "T", "FooT")),
       false, "t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CodeGen cg = layoutGen(c.body);
    EXPECT_EQ(typelibLayoutIsC(cg, Name{"Foo", "S"}), c.cLayout);
    EXPECT_EQ(firstMislaid(cg), c.firstMislaid);
  }
}

TEST(RecordLayout, ASizeThatIsNotCsIsRefusedByName) {
  const CodeGen cg = layoutGen(layoutRecord("record", "S", boolField("a")) +
                               layoutRecord("record", "T", boolField("a", "gboolean")));
  try {
    requireCSize(cg, Name{"Foo", "S"}, "it cannot be allocated");
    ADD_FAILURE() << "no error";
  } catch (const CGError& e) {
    EXPECT_EQ(cgErrorText(e),
              "Not implemented: The size of Foo.S in C is not known: the typelib lays out C's "
              "one-byte bool, which it holds, as a four-byte gboolean, so it cannot be "
              "allocated.");
  }
  EXPECT_NO_THROW(requireCSize(cg, Name{"Foo", "T"}, "it cannot be allocated"));
  // A name that is no structure or union has nothing to refuse.
  EXPECT_NO_THROW(requireCSize(cg, Name{"Foo", "Missing"}, "it cannot be allocated"));
}

}  // namespace
}  // namespace corvane::test
