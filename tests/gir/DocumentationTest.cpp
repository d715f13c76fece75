/*
 * Checks how documentation text, a since-version and deprecation data are read from a parsed GIR
 * element, and how allocation operations compare and print. The reader tests loop over tables that
 * pair an XML snippet with the expected value; itemOf turns the snippet into an element whose
 * document stays alive for the rest of the run.
 */
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "gir/Allocation.h"
#include "gir/Documentation.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// Parks each parsed document in a static vector, since a reference into a local one would dangle
// on return. A later push_back may reallocate the vector, so callers use the reference within the
// same expression and do not hold it across calls.
const XmlElement& itemOf(const std::string& xml) {
  static std::vector<XmlDocument> keep;
  keep.push_back(test::girDoc(xml));
  return test::firstItem(keep.back());
}

TEST(Documentation, DocTextAndSinceVersion) {
  struct Case {
    std::string xml;
    Documentation expected;
  };
  const Case cases[] = {
      {"<function name=\"f\"/>", {std::nullopt, std::nullopt}},
      {"<function name=\"f\" version=\"2.4\"><doc>first</doc><doc>second</doc></function>",
       {"first", "2.4"}},
      // Only the first "doc" child counts, even when it is empty.
      {"<function name=\"f\"><doc/><doc>second</doc></function>", {std::nullopt, std::nullopt}},
      {"<function name=\"f\"><doc><b/>after</doc></function>", {"after", std::nullopt}},
      {"<function name=\"f\"><doc><b>in</b></doc></function>", {std::nullopt, std::nullopt}},
      {"<function name=\"f\"><doc>\n  keep\n  </doc></function>", {"\n  keep\n  ", std::nullopt}},
      {"<function name=\"f\"><doc>split <!-- by a comment -->text</doc></function>",
       {"split text", std::nullopt}},
      {"<function name=\"f\"><glib:doc>any ns</glib:doc></function>", {"any ns", std::nullopt}},
      // A namespaced "version" and the doc's own "version" do not count.
      {"<function name=\"f\" c:version=\"1\"><doc version=\"3\">t</doc></function>",
       {"t", std::nullopt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(c.expected, queryDocumentation(itemOf(c.xml)));
  }
}

// Presence of the attribute decides, not its value: deprecated="0" still yields a DeprecationInfo,
// with neither version nor message, while a deprecated-version and a doc-deprecated child without
// it yield nothing.
TEST(Documentation, DeprecationOnlyWithTheDeprecatedAttribute) {
  struct Case {
    std::string xml;
    std::optional<DeprecationInfo> expected;
  };
  const Case cases[] = {
      {"<function name=\"f\"/>", std::nullopt},
      {"<function name=\"f\" deprecated=\"0\"/>", DeprecationInfo{}},
      {"<function name=\"f\" deprecated=\"1\" deprecated-version=\"3.10\">"
       "<doc-deprecated>Use g.</doc-deprecated></function>",
       DeprecationInfo{"3.10", "Use g."}},
      {"<function name=\"f\" deprecated-version=\"3.10\"><doc-deprecated>x</doc-deprecated>"
       "</function>",
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(c.expected, queryDeprecated(itemOf(c.xml)));
  }
}

TEST(Allocation, UnknownNeverEqualsAKnownFunction) {
  EXPECT_EQ(AllocationOp::unknown(), AllocationOp::unknown());
  // An empty name is still a known function, so the unknown state cannot be encoded as an empty
  // string.
  EXPECT_NE(AllocationOp::unknown(), AllocationOp::known(""));
  EXPECT_EQ(AllocationOp::known("f"), AllocationOp::known("f"));
  EXPECT_NE(AllocationOp::known("f"), AllocationOp::known("g"));
  EXPECT_EQ(
      "AllocationInfo {allocCalloc = AllocationOpUnknown, allocCopy = AllocationOpUnknown, "
      "allocFree = AllocationOpUnknown}",
      show(unknownAllocationInfo));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
