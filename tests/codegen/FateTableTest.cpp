// The driver's table of fates as the generators see it: every question is
// const, and the callback types of included namespaces whose fates wait to
// be decided answer that they are written only while the driver decides
// them; once it is done, a question about one left undecided ends the run
// instead of guessing, and a decided one answers its fate.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestUtil.h"
#include "codegen/FateTable.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

TEST(FateTable, AnUndecidedAwaitedFateEndsTheRunOnceDecidingIsDone) {
  const Name refused{"Other", "RefusedCb"};
  const Name uncallable{"Other", "UncallableCb"};
  const Name undecided{"Other", "UnnamedCb"};
  FateTable table("Foo");
  table.awaitFates({&refused, &uncallable, &undecided});
  const ItemFates& asked = table;
  // While the driver decides: written, as far as anyone can tell yet.
  EXPECT_EQ(asked.unwrittenItem(undecided), nullptr);
  EXPECT_EQ(asked.uncallableCallback(undecided), nullptr);
  table.startDeciding(refused);
  table.addItem(refused, CGError{CGErrorNotImplemented{"refused"}});
  table.startDeciding(uncallable);
  table.addUncallable(uncallable, "no marshaller");
  table.endAwaiting();

  ASSERT_NE(asked.unwrittenItem(refused), nullptr);
  EXPECT_EQ(asked.unwrittenItem(refused)->message(), "refused");
  EXPECT_EQ(asked.unwrittenItem(uncallable), nullptr);
  ASSERT_NE(asked.uncallableCallback(uncallable), nullptr);
  EXPECT_EQ(*asked.uncallableCallback(uncallable), "no marshaller");
  EXPECT_EQ(asked.unwrittenItem(Name{"Foo", "Own"}), nullptr);
  for (const std::string& message :
       {test::fatalMessage([&] { asked.unwrittenItem(undecided); }),
        test::fatalMessage([&] { asked.uncallableCallback(undecided); })}) {
    EXPECT_NE(message.find("Other.UnnamedCb was not decided"), std::string::npos) << message;
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
