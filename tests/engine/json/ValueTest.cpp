/*
 * Checks the in-memory JSON value: typed accessors, exact integers, and objects that keep their
 * insertion order. The TryGet accessors report a mismatch through an empty optional or a null
 * pointer, while the As accessors fall back to an empty default. Set and Push turn a value into an
 * object or array when needed. The last test repeats the object rules at a size where lookups use
 * an index, including after copies and moves.
 */
#include "engine/json/Value.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using engine::json::Array;
using engine::json::Object;
using engine::json::Value;

TEST(ValueTest, AccessorsReadTheirKindAndGiveEmptyDefaultsForOthers) {
  // One value of each kind, with an integer and a double standing for numbers. Each accessor is
  // tried on all of them, so both its match and its mismatches are covered.
  const Value values[] = {Value(), Value(true), Value(-3), Value(2.5), Value("text"), Value(Array{1}),
                          Value(Object())};
  for (const Value& value : values) {
    SCOPED_TRACE(static_cast<int>(value.GetKind()));
    EXPECT_EQ(value.TryGetBool().has_value(), value.IsBool());
    EXPECT_EQ(value.TryGetInt64().has_value(), value.IsInt());
    // Reads integers as well as doubles, so it is checked against IsNumber and not against a
    // double-only test.
    EXPECT_EQ(value.TryGetDouble().has_value(), value.IsNumber());
    EXPECT_EQ(value.TryGetString() != nullptr, value.IsString());
    EXPECT_EQ(value.TryGetArray() != nullptr, value.IsArray());
    EXPECT_EQ(value.TryGetObject() != nullptr, value.IsObject());
    if (!value.IsString()) {
      EXPECT_EQ(value.AsString(), "");
    }
    if (!value.IsArray()) {
      EXPECT_TRUE(value.AsArray().empty());
    }
    if (!value.IsNumber()) {
      EXPECT_EQ(value.AsInt64(), 0);
    }
    // Holds for the object as well, because it is empty; for the other kinds a lookup gives null
    // and does not fail.
    EXPECT_EQ(value.Find("any"), nullptr);
  }
  EXPECT_EQ(Value(-3).AsDouble(), -3.0);
  EXPECT_EQ(Value(2.5).TryGetInt64(), std::nullopt);
  EXPECT_TRUE(Value(2.5).IsNumber());
}

TEST(ValueTest, IntegersStayExactAcrossTheWholeInt64AndUint64Range) {
  const Value smallest(std::numeric_limits<int64_t>::min());
  const Value largest(std::numeric_limits<uint64_t>::max());
  const Value twoTo63(uint64_t{1} << 63);
  EXPECT_EQ(smallest.TryGetInt64(), std::numeric_limits<int64_t>::min());
  // A negative number has no unsigned form, and a number above the int64 maximum has no signed
  // one, so these accessors return nothing and do not wrap around.
  EXPECT_EQ(smallest.TryGetUint64(), std::nullopt);
  EXPECT_EQ(largest.TryGetUint64(), std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(largest.TryGetInt64(), std::nullopt);
  EXPECT_TRUE(twoTo63.IsInt());
  EXPECT_EQ(twoTo63.AsUint64(), uint64_t{1} << 63);
  // An unsigned value that fits int64 is the same value as its signed twin.
  EXPECT_EQ(Value(uint64_t{5}), Value(int64_t{5}));
  EXPECT_EQ(Value(uint64_t{5}).TryGetInt64(), 5);
}

TEST(ValueTest, ObjectsKeepInsertionOrderAndOneMemberPerKey) {
  Value object;
  object.Set("b", 1);
  object.Set("a", 2);
  // Replaces the value in place: "b" stays first and the size stays two.
  object.Set("b", "replaced");
  ASSERT_TRUE(object.IsObject());
  const auto& members = object.AsObject().Members();
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].first, "b");
  EXPECT_EQ(members[0].second, Value("replaced"));
  EXPECT_EQ(members[1].first, "a");
  EXPECT_EQ(*object.Find("a"), Value(2));

  Value reordered;
  reordered.Set("a", 2);
  reordered.Set("b", "replaced");
  // Equality takes member order into account, so the same names and values in another order are a
  // different object.
  EXPECT_NE(object, reordered);

  // Starts as the number 3; the first Push drops it and makes the value an array, so the result is
  // [1,null] with no trace of the 3.
  Value list(3);
  list.Push(1);
  list.Push(Value());
  EXPECT_EQ(list, Value(Array{1, Value()}));
}

// Past the size where lookups go through an index, the same rules hold: order of first arrival, the newest value
// of a name given twice, and copies that are independent of their source.
TEST(ValueTest, LargeObjectsKeepTheSameOrderAndDuplicateRule) {
  constexpr int kMembers = 5000;
  Object object;
  for (int i = 0; i < kMembers; ++i) object.Set("k" + std::to_string(i), i);
  // Every seventh member gets a new value, k7 becoming -7 for example; k0 is set to 0 again. None
  // of these may add a member or move one.
  for (int i = 0; i < kMembers; i += 7) object.Set("k" + std::to_string(i), -i);
  ASSERT_EQ(object.Size(), static_cast<size_t>(kMembers));
  for (int i = 0; i < kMembers; ++i) {
    EXPECT_EQ(object.Members()[i].first, "k" + std::to_string(i));
    const Value* found = object.Find("k" + std::to_string(i));
    ASSERT_NE(found, nullptr) << i;
    EXPECT_EQ(*found, Value(i % 7 == 0 ? -i : i));
  }
  // One past the last name, k4999, so a lookup must miss.
  EXPECT_EQ(object.Find("k5000"), nullptr);
  EXPECT_EQ(object.Find(""), nullptr);

  Object copy = object;
  copy.Set("k1", "changed");
  copy.Set("extra", true);
  // 1 is not a multiple of 7, so k1 still holds its first value, and the change made to the copy
  // has not reached it.
  EXPECT_EQ(*object.Find("k1"), Value(1));
  EXPECT_EQ(object.Find("extra"), nullptr);
  EXPECT_EQ(*copy.Find("k1"), Value("changed"));
  EXPECT_EQ(copy.Members().back().first, "extra");
  Object moved = std::move(copy);
  EXPECT_EQ(*moved.Find("extra"), Value(true));
  // Assigning to the moved-from object puts it back into use, and its lookups must then work on
  // its own members.
  copy = moved;
  EXPECT_EQ(copy, moved);
  EXPECT_EQ(*copy.Find("k4999"), Value(4999));
}

}  // namespace
