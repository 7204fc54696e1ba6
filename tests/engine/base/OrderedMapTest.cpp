/*
 * Checks a map that iterates in insertion order, not in key order. A fixture refills the same four
 * entries before each test, and Order() turns the contents into strings so one comparison covers
 * keys, values and sequence. The tests change the map and then check iteration and lookup, which
 * must still agree after entries are added or removed.
 */
#include "engine/base/OrderedMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::OrderedMap;

std::vector<std::string> Order(const OrderedMap<std::string, int>& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key + "=" + std::to_string(value));
  return keys;
}

class OrderedMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // size() is read before the insertion, so values run from 0 in insertion order: c=0, a=1, d=2,
    // b=3. Because the keys are not alphabetical, a sorted map would fail the order checks.
    for (const char* key : {"c", "a", "d", "b"}) map_.emplace(key, static_cast<int>(map_.size()));
  }

  OrderedMap<std::string, int> map_;
};

TEST_F(OrderedMapTest, IteratesInInsertionOrder) {
  EXPECT_EQ(Order(map_), (std::vector<std::string>{"c=0", "a=1", "d=2", "b=3"}));
  EXPECT_EQ(map_.keys(), (std::vector<std::string>{"c", "a", "d", "b"}));
  EXPECT_EQ(map_.size(), 4u);
}

TEST_F(OrderedMapTest, EraseKeepsTheRestInOrderAndReinsertGoesLast) {
  EXPECT_TRUE(map_.erase("a"));
  EXPECT_FALSE(map_.erase("a"));
  EXPECT_EQ(Order(map_), (std::vector<std::string>{"c=0", "d=2", "b=3"}));
  // Lookups after the erase still find the entries that moved up.
  EXPECT_EQ(map_.at("d"), 2);
  EXPECT_EQ(map_.find("b")->second, 3);
  // An erased key has no remembered place, so a comes back at the end.
  map_.emplace("a", 9);
  EXPECT_EQ(Order(map_), (std::vector<std::string>{"c=0", "d=2", "b=3", "a=9"}));
  EXPECT_EQ(map_.at("a"), 9);
}

TEST_F(OrderedMapTest, InsertOrAssignKeepsAnExistingKeysPlace) {
  const auto [updated, updatedIsNew] = map_.insert_or_assign("a", 10);
  EXPECT_FALSE(updatedIsNew);
  EXPECT_EQ(updated->first, "a");
  const auto [added, addedIsNew] = map_.insert_or_assign("e", 11);
  EXPECT_TRUE(addedIsNew);
  EXPECT_EQ(added->second, 11);
  EXPECT_EQ(Order(map_), (std::vector<std::string>{"c=0", "a=10", "d=2", "b=3", "e=11"}));
}

TEST_F(OrderedMapTest, EmplaceNeverOverwrites) {
  const auto [entry, inserted] = map_.emplace("d", 42);
  EXPECT_FALSE(inserted);
  // The returned entry is the one already there, still holding 2 from SetUp.
  EXPECT_EQ(entry->second, 2);
}

TEST_F(OrderedMapTest, SubscriptAppendsADefaultForANewKey) {
  map_["d"] += 5;
  EXPECT_EQ(map_["z"], 0);
  EXPECT_EQ(Order(map_), (std::vector<std::string>{"c=0", "a=1", "d=7", "b=3", "z=0"}));
}

TEST_F(OrderedMapTest, MissingKeys) {
  EXPECT_FALSE(map_.contains("x"));
  EXPECT_TRUE(map_.contains("c"));
  EXPECT_EQ(map_.find("x"), map_.end());
  // The const reference selects the const overloads of find and at.
  const auto& constMap = map_;
  EXPECT_EQ(constMap.find("x"), constMap.end());
  EXPECT_THROW(map_.at("x"), std::out_of_range);
  EXPECT_THROW(constMap.at("x"), std::out_of_range);
}

TEST_F(OrderedMapTest, ClearEmptiesAndTheMapIsReusable) {
  map_.clear();
  EXPECT_TRUE(map_.empty());
  EXPECT_FALSE(map_.contains("c"));
  map_.emplace("b", 1);
  map_.emplace("a", 2);
  EXPECT_EQ(Order(map_), (std::vector<std::string>{"b=1", "a=2"}));
}

}  // namespace
