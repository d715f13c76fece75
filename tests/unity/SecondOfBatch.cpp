// The second source of the unity batch of FirstOfBatch.cpp, with a helper
// of the same name that the first source's would take over in one scope.

#include <gtest/gtest.h>

#ifndef CORVANE_UNITY_FIRST_OF_BATCH
#error "FirstOfBatch.cpp and SecondOfBatch.cpp must compile as one unity batch"
#endif

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

int helper(long) {
  return 2;
}

TEST(UnityBatch, SecondSourceCallsItsOwnHelperOverAnExactMatchOfTheFirst) {
  EXPECT_EQ(helper(0), 2);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
