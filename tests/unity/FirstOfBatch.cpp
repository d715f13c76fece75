// The first of two sources compiled as one unity batch
// (tests/CMakeLists.txt), each with a helper of one name in its own
// namespace. Had they shared one scope, SecondOfBatch.cpp's call of
// `helper(0)` would take this source's `helper(int)`, an exact match, over
// its own `helper(long)`, without a diagnostic.

#include <gtest/gtest.h>

// Shows the second source that it is compiled in one translation unit with
// this one, so that the test cannot pass by compiling each alone.
#define CORVANE_UNITY_FIRST_OF_BATCH 1

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

int helper(int) {
  return 1;
}

TEST(UnityBatch, FirstSourceCallsItsOwnHelper) {
  EXPECT_EQ(helper(0), 1);
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
