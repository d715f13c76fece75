// Completion of namespaces whose typelibs are missing from the typelib
// list: which entries need a typelib, and the messages when one is absent.
#include <gtest/gtest.h>

#include "TestUtil.h"
#include "gir/ReaderTestUtil.h"
#include "load/Completion.h"
#include "load/GIRDocument.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// Wraps the items in a namespace Nope, version 1, and declares the c and glib prefixes that their
// attributes use. value() takes for granted that the markup parses, so the items must be well
// formed.
GIRInfo info(const std::string& items) {
  const XmlDocument doc = parseXmlString(
      "<repository xmlns=\"http://www.gtk.org/introspection/core/1.0\" "
      "xmlns:c=\"http://www.gtk.org/introspection/c/1.0\" "
      "xmlns:glib=\"http://www.gtk.org/introspection/glib/1.0\"><namespace name=\"Nope\" "
      "version=\"1\">" +
      items + "</namespace></repository>");
  return toGIRInfo(parseGIRDocument({}, doc.root)).value();
}

TEST(Completion, EntriesThatNeedNoTypelib) {
  // The typelib list is empty, so anything looked up in it would fail. The interface has no
  // glib:get-type, and the class has one but holds no function.
  auto [main, deps] = completeFromTypelibs(
      true, {},
      info("<interface name=\"I\"/><class name=\"C\" glib:get-type=\"g\" glib:type-name=\"C\"/>"
           "<callback name=\"Cb\">" +
           test::kReturnNone + "</callback>"),
      {});
  EXPECT_TRUE(deps.empty());
  // The interface is written first in the items, so at(0) is I; its prerequisites stay empty.
  EXPECT_EQ("[]", show(main.girAPIs.at(0).second.as<APIInterface>()->interface.ifPrerequisites));
}

TEST(Completion, MissingTypelibs) {
  struct Case {
    std::string items;
    std::string message;
  };
  // The interface differs from the one above in having a glib:get-type, and that alone makes it
  // need the typelib. The prefixes, fi for the interface and fsib for the record, tell which
  // lookup failed.
  const Case cases[] = {
      {"<interface name=\"I\" glib:get-type=\"nope_i_get_type\"/>",
       "fi: Typelib for \"Nope\" not loaded."},
      {"<record name=\"R\" glib:get-type=\"nope_r_get_type\"/>",
       "fsib: Typelib for \"Nope\" not loaded."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.items);
    EXPECT_EQ(c.message,
              test::fatalMessage([&] { completeFromTypelibs(false, {}, info(c.items), {}); }));
  }
  const std::string function = test::fatalMessage([] {
    completeFromTypelibs(
        false, {},
        info("<function name=\"f\" c:identifier=\"nope_f\">" + test::kReturnNone + "</function>"),
        {});
  });
  // A function fails with another message than the types in the table, and the expected text goes
  // through terrorText first.
  EXPECT_EQ(terrorText("Could not find typelib for “Nope”."), function);
  // The class is the one that passed without a typelib above; the function inside it is what now
  // needs one, and it fails just as a top-level function does.
  const std::string method = test::fatalMessage([] {
    completeFromTypelibs(false, {},
                         info("<class name=\"C\" glib:get-type=\"g\" glib:type-name=\"C\">"
                              "<function name=\"f\" c:identifier=\"nope_c_f\">" +
                              test::kReturnNone + "</function></class>"),
                         {});
  });
  EXPECT_EQ(terrorText("Could not find typelib for “Nope”."), method);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
