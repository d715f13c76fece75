// Callback types refused only once their generators try them, and what
// refers to them: a refusal reaches every user whatever their order, in a
// cycle and along a chain, and a callback type without a marshaller is
// handed to C by nothing. Every namespace goes through GHC's C
// preprocessor, its parser and the corpus checker's renamer-level check,
// and through GHC's type check against the stand-in of the run-time
// library: a user written as if what it names were bound would name what
// nothing defines.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ParseHarness.h"
#include "generators/Module.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

std::string param(const std::string& name, const std::string& type, const std::string& cType = "") {
  return "<parameter name=\"" + name + "\" transfer-ownership=\"none\"><type name=\"" + type +
         "\"" + (cType.empty() ? "" : " c:type=\"" + cType + "\"") + "/></parameter>";
}

// A pointer to a number that nothing says the direction of: refused by the
// generator of the callback type that takes it, and only there.
std::string deep(const std::string& name = "bad") {
  return param(name, "gint", "gint**");
}

// A callback type whose argument is of the callback type `next`.
std::string taking(const std::string& next) {
  return param("next", next, "X" + next);
}

std::string callback(const std::string& name, const std::string& params = "") {
  return "<callback name=\"" + name + "\" c:type=\"X" + name +
         "\"><return-value transfer-ownership=\"none\"><type name=\"none\" "
         "c:type=\"void\"/></return-value>" +
         (params.empty() ? "" : "<parameters>" + params + "</parameters>") + "</callback>";
}

// A callback type that gets no marshaller: C hands it a string to fill in
// and keeps it, which no Haskell function can do soundly.
std::string stuck(const std::string& name) {
  return callback(name,
                  "<parameter name=\"text\" direction=\"out\" transfer-ownership=\"none\">"
                  "<type name=\"utf8\" c:type=\"const gchar**\"/></parameter>");
}

// A function taking a callback of type `cb` for the call's length.
std::string function(const std::string& name, const std::string& cb) {
  return "<function name=\"" + name + "\" c:identifier=\"x_" + name +
         "\"><return-value transfer-ownership=\"none\"><type name=\"none\" c:type=\"void\"/>"
         "</return-value><parameters><parameter name=\"cb\" transfer-ownership=\"none\" "
         "scope=\"call\"><type name=\"" +
         cb + "\" c:type=\"X" + cb + "\"/></parameter></parameters></function>";
}

// The name of the `i`th of `n` links of a chain, in name order.
std::string link(std::size_t i, std::size_t n) {
  std::string digits = std::to_string(i);
  digits.insert(0, std::to_string(n - 1).size() - digits.size(), '0');
  return "Link_" + digits;
}

// A chain of `n` callback types, each taking the next, the last refused by
// its own generator: in ascending name order, each link's user comes
// before it; `descending`, after it.
std::string chain(std::size_t n, bool descending = false) {
  std::string body;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t next = descending ? i - 1 : i + 1;
    const bool last = descending ? i == 0 : i + 1 == n;
    body += callback(link(i, n), last ? deep() : taking(link(next, n)));
  }
  return body;
}

// The error comment of a callback type refused because it names the
// callback type `next`, which is not written for `why`.
std::string refusedFor(const std::string& ns, const std::string& type, const std::string& next,
                       const std::string& why) {
  return "-- XXX Could not generate callback wrapper for " + type +
         "\n-- Not implemented: The type " + ns + "." + next + " is not bound: " + why + "\n";
}

const std::string kDeep =
    "Argument “bad” of C type “gint**” is a pointer to a scalar, and no direction or array "
    "annotation says what C does with the value it points to.";
const std::string kStuck =
    "The callback NoMarshaller.M_Stuck cannot be called from C: its marshaller could not be "
    "generated (Not implemented: Unexpected transfer type for \"text\").";
const std::string kOnlyItsCause = "it refers to an item that is not bound.";

std::vector<test::NamespaceCase> cases() {
  return {
      // Refused by its generator, before and after a user in name order;
      // the near miss takes a callback type that is bound.
      {"LateBefore",
       callback("A_Late", deep()) + callback("B_User", taking("A_Late")) + callback("C_Good") +
           callback("D_UsesGood", taking("C_Good")),
       {refusedFor("LateBefore", "BUser", "A_Late", kDeep), "dynamic_DUsesGood ::"},
       {"C_ALate", "C_BUser", "dynamic_BUser", "mk_BUser"}},
      {"LateAfter",
       callback("M_User", taking("Z_Late")) + callback("Z_Late", deep()) + callback("A_Good") +
           callback("B_UsesGood", taking("A_Good")),
       {refusedFor("LateAfter", "MUser", "Z_Late", kDeep), "dynamic_BUsesGood ::"},
       {"C_ZLate", "C_MUser", "dynamic_MUser", "mk_MUser"}},
      // Two callback types that take each other, one refused by its own
      // generator: both are refused, and the one refused first keeps its
      // own reason, though it names the other before what refuses it.
      {"Cycle",
       callback("P", taking("Q")) + callback("Q", taking("P") + deep()),
       {refusedFor("Cycle", "P", "Q", kDeep),
        "-- XXX Could not generate callback wrapper for Q\n-- Not implemented: " + kDeep + "\n"},
       {"C_P ", "C_Q ", "dynamic_P", "dynamic_Q"}},
      // A callback type without a marshaller, handed to C by callback types
      // before and after it and by a function: all are refused; what only
      // receives one from C (a near miss) is not.
      {"NoMarshaller",
       callback("A_User", taking("M_Stuck")) + stuck("M_Stuck") +
           callback("Z_User", taking("M_Stuck")) + function("take_stuck", "M_Stuck") +
           callback("N_Tick", param("n", "gint")) + callback("Z_TickUser", taking("N_Tick")) +
           function("take_tick", "N_Tick"),
       {"wrap_MStuck ::",
        "-- XXX Could not generate callback wrapper for AUser\n-- Not implemented: " + kStuck,
        "-- XXX Could not generate callback wrapper for ZUser\n-- Not implemented: " + kStuck,
        "-- XXX Could not generate function take_stuck\n\n-- Not implemented: " + kStuck,
        "dynamic_ZTickUser ::", "takeTick ::"},
       {"dynamic_AUser", "dynamic_ZUser", "takeStuck ::"}},
      // Chains whose every link is refused for the next: each comment names
      // only its own cause.
      {"Chain",
       chain(10),
       {refusedFor("Chain", "Link8", "Link_9", kDeep),
        refusedFor("Chain", "Link0", "Link_1", kOnlyItsCause)},
       {"C_Link", "dynamic_Link"}},
      {"ChainDown",
       chain(10, true),
       {refusedFor("ChainDown", "Link1", "Link_0", kDeep),
        refusedFor("ChainDown", "Link9", "Link_8", kOnlyItsCause)},
       {"C_Link", "dynamic_Link"}},
      {"LongChain",
       chain(1000),
       {refusedFor("LongChain", "Link998", "Link_999", kDeep),
        refusedFor("LongChain", "Link000", "Link_001", kOnlyItsCause)},
       {"C_Link", "dynamic_Link"}},
  };
}

TEST(CallbackFates, EveryRefusalReachesEveryUserWhateverTheOrder) {
  test::ParsedNamespaces namespaces;
  for (const test::NamespaceCase& c : cases()) {
    SCOPED_TRACE(c.ns);
    const std::string joined = namespaces.add(c.ns, c.body);
    test::expectCaseTexts(c, joined);
    // No comment line names more than one item that is not bound.
    for (std::size_t at = 0; (at = joined.find("-- Not implemented: ", at)) != std::string::npos;
         ++at) {
      const std::string line = joined.substr(at, joined.find('\n', at) - at);
      const std::size_t first = line.find("is not bound: ");
      EXPECT_TRUE(first == std::string::npos ||
                  line.find("is not bound: ", first + 1) == std::string::npos)
          << line;
    }
  }
  namespaces.expectGhcReadsAll();
  namespaces.expectGhcTypeChecksAll();
}

// The work and output of a generation: the items tried, the steps of the
// fixed points that decide fates, and the text written.
struct Cost {
  std::uint64_t tries;
  std::uint64_t steps;
  std::string text;
};

Cost generationCost(GIRInfo generated, std::vector<GIRInfo> included = {}) {
  const std::uint64_t tries = GenerationWork::total();
  const std::uint64_t steps = GenerationWork::steps();
  const ModuleInfo tree = test::generateTree(std::move(generated), std::move(included));
  Cost cost{GenerationWork::total() - tries, GenerationWork::steps() - steps, ""};
  for (const test::ModuleText& m : test::moduleTexts(tree)) cost.text += m.text;
  return cost;
}

// A chain of refusals, each for the next.
Cost chainCost(std::size_t n) {
  return generationCost(test::readInlineNamespace(chain(n), "Chain"));
}

// Chains of refusals in two included namespaces, fanned in: a callback
// type of the includer takes the first link of each chain. The second
// chain's fates are decided link by link after the first chain's are known.
Cost fanInCost(std::size_t n) {
  std::vector<GIRInfo> included;
  std::string users;
  for (const std::string ns : {"FanA", "FanB"}) {
    included.push_back(test::readInlineNamespace(chain(n), ns));
    users += callback("From" + ns, param("first", ns + "." + link(0, n), "X" + link(0, n)));
  }
  return generationCost(test::readInlineNamespace(users, "FanIn"), std::move(included));
}

TEST(CallbackFates, AChainOfRefusalsCostsWhatItsLinksCost) {
  const Cost hundred = chainCost(100);
  const Cost thousand = chainCost(1000);
  // Ten times the links: about ten times the tries and the text, where a
  // cost that grew with the square of the length would be a hundred.
  EXPECT_LE(thousand.tries, 12 * hundred.tries);
  EXPECT_LE(thousand.text.size(), 12 * hundred.text.size());
  // Each link is tried no more than three times: first, once again when
  // the next link's refusal reaches it, and once in the module written
  // with what was decided.
  EXPECT_LE(thousand.tries, 3 * 1000 + 1);
}

TEST(CallbackFates, RefusalsFannedInFromIncludedNamespacesCostWhatTheirLinksCost) {
  const Cost small = fanInCost(2000);
  const Cost large = fanInCost(8000);
  for (const std::string ns : {"FanA", "FanB"}) {
    EXPECT_NE(small.text.find(refusedFor(ns, "From" + ns, "Link_0000", kOnlyItsCause)),
              std::string::npos)
        << small.text;
  }
  // Four times the links: about four times the tries and the steps of the
  // fixed point, where walking every earlier fate change at each link
  // would make the steps sixteen times as many.
  EXPECT_LE(large.tries * 2, small.tries * 9);
  EXPECT_LE(large.steps * 2, small.steps * 9);
  // Each link, and each of the two users, is tried no more than twice:
  // once deciding its chain, and once again when the next link's refusal
  // reaches it.
  EXPECT_LE(large.tries, 2 * (2 * 8000 + 2));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
