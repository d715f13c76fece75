#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/FlatHashMap.h"
#include "base/Hash.h"

namespace corvane {
namespace {
namespace CORVANE_UNITY_ID {

// Hashes that pile keys onto few home slots, some near the end of the slot
// array, so that probe runs are long and wrap around: the cases where a
// removal must move later slots back.
struct Crowded {
  std::size_t operator()(int key) const noexcept {
    return key % 3 == 0 ? 15u : static_cast<std::size_t>(key % 5);
  }
};
struct Spread {
  std::size_t operator()(int key) const noexcept {
    return static_cast<std::size_t>(key) * 0x9e3779b97f4a7c15ULL;
  }
};

template <class Hash>
void checkAgainstOrderedMap(unsigned seed) {
  SCOPED_TRACE(seed);
  FlatHashMap<int, std::string, Hash> table;
  std::map<int, std::string> model;
  std::mt19937 random(seed);
  for (int step = 0; step < 4000; ++step) {
    const int key = static_cast<int>(random() % 64);
    switch (random() % 4) {
      case 0:
      case 1:
        table.insert_or_assign(key, std::to_string(step));
        model.insert_or_assign(key, std::to_string(step));
        break;
      case 2:
        table.erase(key);
        model.erase(key);
        break;
      default: {
        const std::string* found = table.find(key);
        const auto it = model.find(key);
        ASSERT_EQ(found != nullptr, it != model.end()) << "key " << key << " at step " << step;
        if (found != nullptr) {
          EXPECT_EQ(*found, it->second);
        }
      }
    }
    ASSERT_EQ(table.size(), model.size());
    if (step % 1000 == 999) {
      table.clear();
      model.clear();
    }
  }
  for (int key = 0; key < 64; ++key) {
    const std::string* found = table.find(key);
    const auto it = model.find(key);
    ASSERT_EQ(found != nullptr, it != model.end()) << "key " << key;
    if (found != nullptr) {
      EXPECT_EQ(*found, it->second);
    }
  }
  std::size_t walked = 0;
  for (const auto& [key, value] : table) {
    EXPECT_EQ(model.at(key), value);
    ++walked;
  }
  EXPECT_EQ(walked, model.size());
}

TEST(FlatHashMap, AgreesWithAnOrderedMapThroughInsertionsAndRemovals) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    checkAgainstOrderedMap<Crowded>(seed);
    checkAgainstOrderedMap<Spread>(seed);
  }
}

TEST(FlatHashMap, KeepsFirstInsertionOrderAndValuesInPlace) {
  FlatHashMap<int, int, Spread> table;
  table.reserve(100);
  const int* first = table.tryEmplace(7, 70).first;
  for (int key = 99; key >= 0; --key) table.tryEmplace(key, key * 10);
  // A key already present keeps its value on `tryEmplace`, takes the new
  // one on `insert_or_assign`, and keeps its place in the order either way.
  EXPECT_FALSE(table.tryEmplace(7, 1).second);
  table.insert_or_assign(99, -1);
  EXPECT_EQ(table.find(7), first);
  std::vector<int> order;
  for (const auto& entry : table) order.push_back(entry.first);
  ASSERT_EQ(order.size(), 100u);
  EXPECT_EQ(order[0], 7);
  EXPECT_EQ(order[1], 99);
  EXPECT_EQ(order[99], 0);
  EXPECT_EQ(table.at(99), -1);
  EXPECT_THROW(static_cast<void>(table.at(100)), std::out_of_range);
  const FlatHashMap<int, int, Spread> none;
  EXPECT_EQ(none.find(0), nullptr);
}

// Texts are found by views of other texts with the same bytes.
TEST(FlatHashMap, FindsTextsByViews) {
  FlatHashMap<std::string, int, TextHash, std::equal_to<>> table;
  table.tryEmplace("alpha", 1);
  table.tryEmplace("beta", 2);
  const std::string text = "alphabet";
  const std::string_view alpha = std::string_view(text).substr(0, 5);
  ASSERT_NE(table.find(alpha), nullptr);
  EXPECT_EQ(*table.find(alpha), 1);
  EXPECT_EQ(table.find(std::string_view(text)), nullptr);
  table.clear();
  EXPECT_EQ(table.find(alpha), nullptr);
  EXPECT_TRUE(table.empty());
}

}  // namespace CORVANE_UNITY_ID
}  // namespace
}  // namespace corvane
