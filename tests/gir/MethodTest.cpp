/*
 * Tests reading of methods, constructors and member functions, where the kind passed to
 * parseMethod decides how an instance parameter is treated. readMethod wraps attributes and a body
 * in an element, runs the reader and reduces the Method or the error to one string for the tables.
 * Checks of the error path, equality and the text form call readFirst directly, one of them
 * through parseMethodChildren on a whole class.
 */
#include <gtest/gtest.h>

#include "gir/Method.h"
#include "gir/ReaderTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::readFirst;

const std::string kInt = "<type name=\"gint\"/>";

std::string param(const std::string& name) {
  return "<parameter name=\"" + name + "\" transfer-ownership=\"none\">" + kInt + "</parameter>";
}
// The extra text goes into the start tag, which lets a case mark the instance parameter
// non-introspectable. transfer-ownership is written because reading the parameter fails without
// it.
std::string instance(const std::string& name, const std::string& extra = "") {
  return "<instance-parameter name=\"" + name + "\" transfer-ownership=\"none\" " + extra + ">" +
         kInt + "</instance-parameter>";
}

// Lists argCName in stored order, which shows whether the instance parameter was put first or left
// out: [self,a] against [a].
std::string methodSummary(const Method& m) {
  std::string args;
  for (const Arg& a : m.methodCallable.args) args += (args.empty() ? "" : ",") + a.argCName;
  return m.methodName.namespace_ + "." + m.methodName.name + " " + m.methodSymbol + " " +
         show(m.methodType) + " " + show(m.methodMovedTo) + " [" + args + "]";
}

// The lambda binds the kind, so that readFirst gets a reader taking just the ParseContext. Kind
// and element are independent: a test may read a function element as a constructor.
std::string readMethod(MethodType kind, const std::string& attrs, const std::string& body,
                       const std::string& element = "method") {
  auto r = readFirst([kind](const ParseContext& ctx) { return parseMethod(kind, ctx); },
                     "<" + element + " " + attrs + ">" + body + "</" + element + ">");
  return test::outcome(r, methodSummary);
}

// For an ordinary method the instance parameter becomes the first argument wherever it stands: a
// before self in the document still gives [self,a]. Exactly one is required. One hidden by
// introspectable="0", on itself or on the parameters element, counts as missing, and two are
// refused with a message of their own.
TEST(MethodReader, InstanceParameter) {
  const auto M = MethodType::OrdinaryMethod;
  const std::string attrs = "name=\"m\" c:identifier=\"foo_m\"";
  struct Case {
    std::string body;
    std::string expected;
  };
  const Case cases[] = {
      {"<parameters>" + instance("self") + param("a") + param("b") + "</parameters>" +
           test::kReturnNone,
       "Foo.m foo_m OrdinaryMethod Nothing [self,a,b]"},
      // Parameters after the instance parameter in the document still follow it.
      {"<parameters>" + param("a") + instance("self") + "</parameters>" + test::kReturnNone,
       "Foo.m foo_m OrdinaryMethod Nothing [self,a]"},
      {test::kReturnNone, "error: No instance-parameter found."},
      {"<parameters introspectable=\"0\">" + instance("self") + "</parameters>" + test::kReturnNone,
       "error: No instance-parameter found."},
      // A "parameters" child without an instance parameter: one is missing.
      {"<parameters>" + param("a") + "</parameters>" + test::kReturnNone,
       "error: No instance-parameter found."},
      {"<parameters>" + instance("self", "introspectable=\"0\"") + "</parameters>" +
           test::kReturnNone,
       "error: No instance-parameter found."},
      {"<parameters>" + instance("a") + instance("b") + "</parameters>" + test::kReturnNone,
       "error: Too many instance parameters."},
      {"<parameters>" + instance("self") + "</parameters><parameters/>" + test::kReturnNone,
       "error: Unexpected multiple \"parameters\" tag"},
      // The instance parameter is read like any parameter.
      {"<parameters><instance-parameter name=\"self\">" + kInt +
           "</instance-parameter></parameters>" + test::kReturnNone,
       "error: " + test::missingAttr("transfer-ownership")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(c.expected, readMethod(M, attrs, c.body));
  }
  // The instance-parameter messages name the member element.
  auto r = readFirst(
      [](const ParseContext& ctx) { return parseMethodChildren(ctx, MethodType::OrdinaryMethod); },
      "<class name=\"C\"><method " + attrs + ">" + test::kReturnNone + "</method></class>");
  // errorPath gives the enclosing elements and errorCore the bare message, so place and wording
  // are checked apart.
  ASSERT_FALSE(r);
  EXPECT_EQ("class [C] / method [m]", test::errorPath(r.error()));
  EXPECT_EQ("No instance-parameter found.", test::errorCore(r.error()));
}

// One shared body shows the difference between the kinds: its arguments come out as [a] for a
// constructor or member function and as [self,a] for an ordinary method.
TEST(MethodReader, KindsNamesAndSymbols) {
  const std::string withInstance =
      "<parameters>" + instance("self") + param("a") + "</parameters>" + test::kReturnNone;
  struct Case {
    MethodType kind;
    std::string attrs;
    std::string body;
    std::string expected;
  };
  const Case cases[] = {
      // Constructors and functions ignore an instance parameter.
      {MethodType::Constructor, "name=\"new\" c:identifier=\"foo_new\"", withInstance,
       "Foo.new foo_new Constructor Nothing [a]"},
      {MethodType::MemberFunction, "name=\"f\" c:identifier=\"foo_f\"", withInstance,
       "Foo.f foo_f MemberFunction Nothing [a]"},
      {MethodType::MemberFunction, "name=\"f\" c:identifier=\"foo_f\"", test::kReturnNone,
       "Foo.f foo_f MemberFunction Nothing []"},
      {MethodType::OrdinaryMethod, "name=\"m_full\" c:identifier=\"foo_m_full\" shadows=\"m\"",
       withInstance, "Foo.m foo_m_full OrdinaryMethod Nothing [self,a]"},
      {MethodType::OrdinaryMethod, "name=\"Bar.m\" c:identifier=\"x\" shadows=\"a.b\"",
       withInstance, "Bar.a.b x OrdinaryMethod Nothing [self,a]"},
      {MethodType::MemberFunction, "name=\"f\" c:identifier=\"x\" moved-to=\"Other.f\"",
       test::kReturnNone, "Foo.f x MemberFunction Just \"Other.f\" []"},
      // Order of reading: name, signature, instance parameter, symbol.
      {MethodType::OrdinaryMethod, "c:identifier=\"x\"", "", "error: " + test::missingAttr("name")},
      {MethodType::OrdinaryMethod, "name=\"m\"", "", "error: No return information found"},
      {MethodType::OrdinaryMethod, "name=\"m\"", test::kReturnNone,
       "error: No instance-parameter found."},
      {MethodType::OrdinaryMethod, "name=\"m\"", withInstance,
       "error: " + test::missingAttrIn("identifier", "CGIRNS")},
      {MethodType::Constructor, "name=\"m\"", test::kReturnNone,
       "error: " + test::missingAttrIn("identifier", "CGIRNS")},
  };
  // The error rows for ordinary methods get one step further each time: first the name is missing,
  // then the return value, the instance parameter and the symbol. A constructor has no instance
  // check and goes on to the symbol. The element is "function" for each kind, so the kind argument
  // decides, not the tag.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs);
    EXPECT_EQ(c.expected, readMethod(c.kind, c.attrs, c.body, "function"));
  }
}

TEST(MethodReader, EqualityAndTextForm) {
  const std::string body = "<parameters>" + instance("self") + "</parameters>" + test::kReturnNone;
  auto read = [&](const std::string& attrs) {
    return readFirst(
        [](const ParseContext& ctx) { return parseMethod(MethodType::OrdinaryMethod, ctx); },
        "<method " + attrs + ">" + body + "</method>");
  };
  auto a = read("name=\"m\" c:identifier=\"foo_m\"");
  auto b = read("name=\"m\" c:identifier=\"foo_m\"");
  // An empty moved-to is still present, so c holds Just "" where a holds Nothing, and that alone
  // makes them unequal.
  auto c = read("name=\"m\" c:identifier=\"foo_m\" moved-to=\"\"");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a.value(), b.value());
  EXPECT_NE(a.value(), c.value());
  const std::string text = show(a.value());
  // Position 0 means the text starts with this prefix; the rest of the Callable is not pinned
  // here, so changes there leave the test passing.
  EXPECT_EQ(0u, text.find("Method {methodName = Name {namespace = \"Foo\", name = \"m\"}, "
                          "methodSymbol = \"foo_m\", methodType = OrdinaryMethod, methodMovedTo = "
                          "Nothing, methodCallable = Callable {returnType = Nothing,"))
      << text;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
