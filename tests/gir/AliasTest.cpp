/*
 * Parses small GIR documents from strings and checks the alias map documentListAliases builds from
 * them, and the fatal errors it raises. One test compares the whole map, so an entry too many
 * fails as surely as a missing one. The other covers a document with no namespace, a namespace
 * without a name and an alias without a type.
 */
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "gir/Alias.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

TEST(Aliases, CollectedPerNamespaceElement) {
  // The aliases marked introspectable="0" and shadowed-by have neither name nor type. An alias
  // without a type is fatal, as the next test shows, so this document reads at all only because
  // they are skipped first.
  const XmlDocument doc = parseXmlString(
      std::string(test::kGirHeader) +
      "<namespace name=\"Foo\">"
      "<alias name=\"A\"><type name=\"gint\"/></alias>"
      "<alias name=\"A\"><type name=\"guint\"/></alias>"
      "<alias name=\"Ptr\"><type name=\"none\"/></alias>"
      "<alias name=\"Chain\"><type name=\"A\"/></alias>"
      "<alias name=\"Dotted.Name\"><type name=\"utf8\"/></alias>"
      "<alias introspectable=\"0\"/>"
      "<alias shadowed-by=\"x\"/>"
      "</namespace>"
      "<namespace name=\"Foo\"><alias name=\"A\"><type name=\"gdouble\"/></alias></namespace>"
      "</repository>");
  const AliasMap expected{
      // The later alias of one namespace element wins; an earlier namespace
      // element wins over a later one.
      {Alias{Name{"Foo", "A"}}, basic(BasicType::TUInt)},
      {Alias{Name{"Foo", "Ptr"}}, basic(BasicType::TPtr)},
      // Targets are stored unresolved.
      {Alias{Name{"Foo", "Chain"}}, interfaceType("Foo", "A")},
      {Alias{Name{"Foo", "Dotted.Name"}}, basic(BasicType::TUTF8)},
  };
  EXPECT_EQ(expected, documentListAliases(doc));
}

TEST(Aliases, EmptyAndFailingDocuments) {
  EXPECT_TRUE(
      documentListAliases(parseXmlString(std::string(test::kGirHeader) + "</repository>")).empty());
  EXPECT_EQ("Namespace with no name!", test::fatalMessage([] {
              documentListAliases(
                  parseXmlString(std::string(test::kGirHeader) + "<namespace/></repository>"));
            }));
  const std::string msg =
      test::fatalMessage([] { documentListAliases(test::girDoc("<alias name=\"A\"/>", "N")); });
  // A position of 0 pins the start of the message; text may follow it.
  EXPECT_EQ(0u, msg.find("Error when parsing \"namespace [N] / alias [A]\": Did not find a type "
                         "for the element.\n"))
      << msg;
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
