#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "base/TextBuffer.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// Texts put together through each way in, across the buffer's growth steps
// (its first room is 64 KiB): what went in is what comes out, in order.
TEST(TextBuffer, KeepsEveryPieceInOrderAcrossGrowth) {
  const std::string big(100000, 'x');  // larger than the first room
  struct Case {
    std::string what;
    std::function<void(TextBuffer&)> fill;
    std::string expected;
  };
  const Case cases[] = {
      {"nothing", [](TextBuffer&) {}, ""},
      {"empty pieces",
       [](TextBuffer& b) {
         b += "";
         b.append("", 0);
         b.append(0, 'z');
         b.take(0);
       },
       ""},
      {"each way in",
       [](TextBuffer& b) {
         b += "ab";
         b += 'c';
         b.append("def", 2);
         b.append(3, '-');
         std::memcpy(b.take(2), "gh", 2);
       },
       "abcde---gh"},
      {"a piece larger than the first room",
       [&](TextBuffer& b) {
         b += "<";
         b += big;
         b += ">";
       },
       "<" + big + ">"},
      {"many small pieces past several growth steps",
       [](TextBuffer& b) {
         for (int i = 0; i < 50000; ++i) b += "0123456789";
       },
       [] {
         std::string s;
         for (int i = 0; i < 50000; ++i) s += "0123456789";
         return s;
       }()},
      {"a room taken and filled after growth",
       [&](TextBuffer& b) {
         b += big;
         char* room = b.take(big.size());
         std::memset(room, 'y', big.size());
       },
       big + std::string(big.size(), 'y')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextBuffer b;
    c.fill(b);
    EXPECT_EQ(c.expected.size(), b.size());
    EXPECT_EQ(c.expected.empty(), b.empty());
    EXPECT_TRUE(b.view() == c.expected);
  }
}

// Cleared, the buffer forgets its text and keeps its room: the next text of
// no greater size is written into the same bytes.
TEST(TextBuffer, ClearKeepsTheRoom) {
  TextBuffer b;
  b += std::string(70000, 'a');
  const char* room = b.data();
  b.clear();
  EXPECT_TRUE(b.empty());
  EXPECT_TRUE(b.view().empty());
  b += std::string(70000, 'b');
  EXPECT_EQ(room, b.data());
  EXPECT_TRUE(b.view() == std::string(70000, 'b'));
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
