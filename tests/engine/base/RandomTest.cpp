/*
 * Pins the generator's output and the bounds of its draws. Equal seeds must give equal sequences,
 * and InitState puts a generator back at the start of one. Each test except the last works on its
 * own generators; the last uses the shared Global() one and leaves it reseeded.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "tests/support/LogRecorder.h"

namespace {

using engine::Random;

// Takes the generator by reference, so each call carries on where the last one stopped.
std::vector<uint32_t> Draw(Random& random, int count) {
  std::vector<uint32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(random.NextUInt());
  return values;
}

TEST(RandomTest, SequenceIsPinnedPerSeed) {
  // Replays depend on these exact values; they are PCG32's, from an independent implementation.
  Random random(Random::DefaultSeed);
  EXPECT_EQ(Draw(random, 4), (std::vector<uint32_t>{0xc851a236, 0x87ac12be, 0x02215934, 0xb408a8f0}));
}

TEST(RandomTest, SameSeedSameSequenceAndInitStateRestarts) {
  Random first(42);
  Random second(42);
  const std::vector<uint32_t> sequence = Draw(first, 100);
  EXPECT_EQ(Draw(second, 100), sequence);
  // second is a hundred draws in by now, so a match shows that the old position is discarded.
  second.InitState(42);
  EXPECT_EQ(Draw(second, 100), sequence);
  Random other(43);
  EXPECT_NE(Draw(other, 100), sequence);
}

TEST(RandomTest, ValueReachesBothEnds) {
  // Seeds whose first draw is the lowest and the highest of the 2^24 steps.
  EXPECT_EQ(Random(10483741).Value(), 0.0f);
  EXPECT_EQ(Random(6789416).Value(), 1.0f);
  Random random(7);
  for (int i = 0; i < 100000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
  }
}

TEST(RandomTest, FloatRangeStaysInsideEitherOrder) {
  // The seeds whose first Value() is 1 and 0 must give the limits exactly, without rounding
  // stepping past or short of them.
  EXPECT_EQ(Random(6789416).Range(0.1f, 0.7f), 0.7f);
  EXPECT_EQ(Random(10483741).Range(0.1f, 0.7f), 0.1f);
  EXPECT_EQ(Random(1).Range(2.5f, 2.5f), 2.5f);
  Random random(9);
  for (int i = 0; i < 10000; ++i) {
    const float forward = random.Range(-3.0f, 5.0f);
    ASSERT_GE(forward, -3.0f);
    ASSERT_LE(forward, 5.0f);
    const float backward = random.Range(5.0f, -3.0f);
    ASSERT_GE(backward, -3.0f);
    ASSERT_LE(backward, 5.0f);
  }
}

TEST(RandomTest, IntRangeCoversMinToJustBelowMax) {
  Random random(11);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = random.Range(-2, 3);
    ASSERT_GE(value, -2);
    ASSERT_LT(value, 3);
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  // The width of this range, 2^32 - 1, does not fit in a signed int.
  for (int i = 0; i < 1000; ++i) ASSERT_NE(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, DegenerateRangesReturnMin) {
  Random random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  // Reversed int limits give back the first argument, unlike the float overload, which draws
  // between them.
  EXPECT_EQ(random.Range(5, 3), 5);
  EXPECT_EQ(random.Next(0), 0);
  EXPECT_EQ(random.Next(1), 0);
  testing_support::LogRecorder log;
  EXPECT_EQ(random.Next(-4), 0);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "negative bound -4"));
}

TEST(RandomTest, NextDoubleExcludesOne) {
  Random random(5);
  for (int i = 0; i < 100000; ++i) {
    const double value = random.NextDouble();
    ASSERT_GE(value, 0.0);
    ASSERT_LT(value, 1.0);
  }
}

TEST(RandomTest, GlobalStartsAtTheDefaultSeedAndCanBeReseeded) {
  Random expected(Random::DefaultSeed);
  // This holds only while nothing else in the process has drawn from Global() first.
  EXPECT_EQ(Draw(Random::Global(), 10), Draw(expected, 10));
  Random::Global().InitState(1234);
  Random reseeded(1234);
  EXPECT_EQ(Draw(Random::Global(), 10), Draw(reseeded, 10));
}

}  // namespace
