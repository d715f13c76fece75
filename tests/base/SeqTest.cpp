#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/Seq.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

using Ints = Seq<int>;

std::vector<int> items(const Ints& s) {
  return std::vector<int>(s.begin(), s.end());
}

// Every view of the items agrees: iteration, indexing, the contiguous view,
// the ends and the size.
void expectItems(const std::vector<int>& expected, const Ints& s) {
  EXPECT_EQ(expected, items(s));
  ASSERT_EQ(expected.size(), s.size());
  EXPECT_EQ(expected.empty(), s.empty());
  EXPECT_EQ(expected, std::vector<int>(s.view().begin(), s.view().end()));
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], s[i]);
  if (!expected.empty()) {
    EXPECT_EQ(expected.front(), s.front());
    EXPECT_EQ(expected.back(), s.back());
  }
}

// Steps taken on the sequence {1, 2}, and the items they leave.
struct StepsCase {
  std::string what;
  std::function<void(Ints&)> steps;
  std::vector<int> expected;
};

std::vector<StepsCase> growingSteps() {
  return {
      {"appended",
       [](Ints& s) {
         s.append(Ints{3, 4});
       },
       {1, 2, 3, 4}},
      {"prepended",
       [](Ints& s) {
         s.prepend(Ints{-1, 0});
       },
       {-1, 0, 1, 2}},
      {"prepended twice, the second within the room of the first",
       [](Ints& s) {
         s.prepend(Ints{0});
         s.prepend(Ints{-1});
       },
       {-1, 0, 1, 2}},
      {"prepended, then appended",
       [](Ints& s) {
         s.prepend(Ints{0});
         s.append(Ints{3});
         s.push_back(4);
       },
       {0, 1, 2, 3, 4}},
      {"nothing prepended or appended",
       [](Ints& s) {
         s.prepend(Ints{});
         s.append(Ints{});
       },
       {1, 2}},
      {"copied in", [](Ints& s) { s.append(static_cast<const Ints&>(Ints{3})); }, {1, 2, 3}},
  };
}

// Sequences built by appending and prepending, then cut and extended: the
// room left in front by a prepend is never an item, whatever comes after.
TEST(Seq, AppendPrependTruncateAndClearKeepTheItemsInOrder) {
  std::vector<StepsCase> cases = growingSteps();
  const StepsCase cut[] = {
      {"truncated", [](Ints& s) { s.truncate(1); }, {1}},
      {"truncated past its end", [](Ints& s) { s.truncate(5); }, {1, 2}},
      {"truncated after a prepend",
       [](Ints& s) {
         s.prepend(Ints{-1, 0});
         s.truncate(3);
       },
       {-1, 0, 1}},
      {"truncated to nothing after a prepend, then appended to",
       [](Ints& s) {
         s.prepend(Ints{0});
         s.truncate(0);
         s.append(Ints{7, 8});
       },
       {7, 8}},
      {"truncated to nothing after a prepend, then prepended to",
       [](Ints& s) {
         s.prepend(Ints{0});
         s.truncate(0);
         s.prepend(Ints{7});
       },
       {7}},
      {"cleared after a prepend, then prepended to",
       [](Ints& s) {
         s.prepend(Ints{0});
         s.clear();
         s.prepend(Ints{5});
         s.prepend(Ints{4});
       },
       {4, 5}},
      {"swapped with a prepended sequence",
       [](Ints& s) {
         Ints other{9};
         other.prepend(Ints{8});
         swap(s, other);
         expectItems({1, 2}, other);
       },
       {8, 9}},
  };
  cases.insert(cases.end(), std::begin(cut), std::end(cut));
  for (const StepsCase& c : cases) {
    SCOPED_TRACE(c.what);
    Ints s{1, 2};
    c.steps(s);
    expectItems(c.expected, s);
  }
}

// A sequence moved from, whether or not it had room in front, is empty and
// takes new items like a new one.
TEST(Seq, AMovedFromSequenceIsEmptyAndUsable) {
  const std::function<void(Ints&, Ints&)> moves[] = {
      [](Ints& from, Ints& to) { to = Ints(std::move(from)); },
      [](Ints& from, Ints& to) { to = std::move(from); },
      [](Ints& from, Ints& to) { to.append(std::move(from)); },   // `to` empty: takes all
      [](Ints& from, Ints& to) { to.prepend(std::move(from)); },  // the same
  };
  for (std::size_t i = 0; i < std::size(moves); ++i) {
    for (const bool room : {false, true}) {
      SCOPED_TRACE(testing::Message() << "move " << i << (room ? ", with room" : ""));
      Ints from{1, 2};
      if (room) from.prepend(Ints{0});
      Ints to;
      moves[i](from, to);
      expectItems(room ? std::vector<int>{0, 1, 2} : std::vector<int>{1, 2}, to);
      expectItems({}, from);
      from.prepend(Ints{4});
      from.push_back(5);
      expectItems({4, 5}, from);
    }
  }
  // Moved onto itself, a sequence keeps its items.
  Ints self{1};
  self.prepend(Ints{0});
  Ints& alias = self;
  self = std::move(alias);
  expectItems({0, 1}, self);
}

TEST(Seq, EqualityAndOrderSeeOnlyTheItems) {
  Ints prepended{2};
  prepended.prepend(Ints{1});
  EXPECT_EQ((Ints{1, 2}), prepended);
  EXPECT_LT((Ints{1}), prepended);
  EXPECT_LT(prepended, (Ints{1, 3}));
}

// An item that counts how often it is moved or copied.
struct Counted {
  static inline long transfers = 0;
  int value = 0;
  Counted() = default;
  explicit Counted(int v) : value(v) {}
  Counted(const Counted& o) : value(o.value) { ++transfers; }
  Counted(Counted&& o) noexcept : value(o.value) { ++transfers; }
  Counted& operator=(const Counted& o) {
    value = o.value;
    ++transfers;
    return *this;
  }
  Counted& operator=(Counted&& o) noexcept {
    value = o.value;
    ++transfers;
    return *this;
  }
};

// Prepending one item at a time, or appending one at a time, costs a
// bounded number of moves per item, however long the sequence grows: the
// room in front and the capacity at the end grow geometrically.
TEST(Seq, RepeatedPrependingAndAppendingMoveEachItemABoundedNumberOfTimes) {
  for (const int n : {10, 1000, 100000}) {
    SCOPED_TRACE(n);
    Seq<Counted> front;
    Seq<Counted> back;
    front.push_back(Counted(0));
    back.push_back(Counted(0));
    Counted::transfers = 0;
    for (int i = 1; i <= n; ++i) {
      Seq<Counted> one;
      one.emplace_back(i);
      front.prepend(std::move(one));
    }
    EXPECT_LE(Counted::transfers, 4L * n);
    Counted::transfers = 0;
    for (int i = 1; i <= n; ++i) {
      Seq<Counted> one;
      one.emplace_back(i);
      Seq<Counted> two;
      two.emplace_back(-i);
      back.append(std::move(two));  // two items: `append` of an empty piece would steal
      back.append(std::move(one));
    }
    EXPECT_LE(Counted::transfers, 8L * n);
    ASSERT_EQ(static_cast<std::size_t>(n) + 1, front.size());
    EXPECT_EQ(n, front.front().value);
    EXPECT_EQ(0, front.back().value);
    EXPECT_EQ(static_cast<std::size_t>(2 * n) + 1, back.size());
    EXPECT_EQ(n, back.back().value);
  }
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
