// A refusal the namespace driver decides before anything is written needs
// nothing but its check: the item holds the error as its own (its comment
// stands in its place, its generator is not run) and everything that names
// it, directly or through another item, is refused, in its own namespace
// and in one that includes it. The check here is a test's own, which no
// generator makes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GirPieces.h"
#include "generators/module/ModuleTestUtil.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using test::param;
using test::voidResult;

// Refuses every item named "Doomed", of any namespace.
std::optional<CGError> doomed(const CodeGen&, const Name& name, const API&) {
  if (name.name != "Doomed") return std::nullopt;
  return CGError{CGErrorNotImplemented{"Doomed by the test's verdict."}};
}

std::string record(const std::string& name) {
  return "<record name=\"" + name + "\" c:type=\"X" + name + "\"/>";
}

std::string function(const std::string& name, const std::string& params) {
  return "<function name=\"" + name + "\" c:identifier=\"x_" + name + "\">" + voidResult() +
         "<parameters>" + params + "</parameters></function>";
}

// The code of the module and of every module below it.
std::string allCode(const ModuleInfo& m) {
  std::string out = test::codeText(m);
  for (const auto& [key, sub] : m.submodules) out += allCode(sub);
  return out;
}

// The items of namespace "Foo" ("@" stands for the prefix of its items in
// the namespace that uses them): the record the verdict refuses and one it
// does not, and their users: a function, a callback type and a function
// that takes the callback type.
std::string items(const std::string& prefix) {
  const auto named = [&](const std::string& n) { return prefix + n; };
  return function("take_doomed", param("d", named("Doomed"), "XDoomed*")) +
         function("take_fine", param("f", named("Fine"), "XFine*")) +
         "<callback name=\"DoomedCb\" c:type=\"XDoomedCb\">" + voidResult() + "<parameters>" +
         param("d", named("Doomed"), "XDoomed*") + "</parameters></callback>" +
         function("take_cb", param("cb", "DoomedCb", "XDoomedCb", " scope=\"call\""));
}

struct Case {
  const char* what;
  // Whether the records are Foo's own, or another namespace's that Foo
  // includes.
  bool included;
  bool withVerdict;
};

TEST(DriverVerdict, RefusesTheItemAndEveryUser) {
  const Case cases[] = {
      {"own items", false, true},
      {"included items", true, true},
      {"no verdict", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DriverVerdicts verdicts = c.withVerdict ? DriverVerdicts{{doomed}} : DriverVerdicts{};
    const std::string records = record("Doomed") + record("Fine");
    std::string code;
    if (c.included) {
      GIRInfo other = test::readInlineNamespace(records, "Other");
      GIRInfo foo = test::readInlineNamespace(items("Other."), "Foo");
      code = allCode(test::generateTree(std::move(foo), {std::move(other)}, verdicts));
    } else {
      code = allCode(
          test::generateTree(test::readInlineNamespace(records + items(""), "Foo"), {}, verdicts));
    }
    const std::string ns = c.included ? "Other" : "Foo";
    EXPECT_NE(code.find("takeFine ::"), std::string::npos) << code;
    if (!c.withVerdict) {
      for (const char* written : {"newtype Doomed", "takeDoomed ::", "takeCb ::"})
        EXPECT_NE(code.find(written), std::string::npos) << written << "\n" << code;
      continue;
    }
    for (const char* absent : {"newtype Doomed", "takeDoomed ::", "takeCb ::", "type DoomedCb ="})
      EXPECT_EQ(code.find(absent), std::string::npos) << absent << "\n" << code;
    const std::vector<std::string> present = {
        "The type " + ns + ".Doomed is not bound: Doomed by the test's verdict.",
        "Could not generate callback wrapper for DoomedCb",
        "The callback type Foo.DoomedCb of argument “cb” is not bound: it refers to an item that "
        "is not bound.",
    };
    for (const std::string& p : present) EXPECT_NE(code.find(p), std::string::npos) << p;
    if (!c.included) {
      EXPECT_NE(code.find("-- XXX Could not generate Foo.Doomed\n-- Not implemented: Doomed by "
                          "the test's verdict."),
                std::string::npos)
          << code;
    }
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
