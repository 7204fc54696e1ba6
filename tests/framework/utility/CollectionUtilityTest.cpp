/*
 * Checks helpers over vectors: cutting out a range, filtering, random picks, seeded shuffling and
 * search by identity. Positions form half-open ranges, and bad ones are checked through the log as
 * well as through the result. The tests of random picks seed the global generator first; where
 * exact picks matter, a local generator with the same seed predicts them, so the number and order
 * of draws count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "framework/utility/CollectionUtility.h"
#include "tests/support/LogRecorder.h"

namespace {

namespace CollectionUtility = Game::Scripts::Helpers::CollectionUtility;
using engine::LogType;
using engine::Random;
using Ints = std::vector<int>;

const Ints kFive = {10, 20, 30, 40, 50};

struct SubsetCase {
  int startIndex;
  int endIndex;
  Ints expected;
  bool logged;
};

TEST(CollectionUtilityTest, SubsetTakesTheHalfOpenRangeAndClampsPositionsOutsideTheList) {
  // A reversed range such as 4..1 is simply empty and is not logged. Positions outside the list
  // are clamped and logged: 3..9 becomes 3..5 and gives 40 and 50, while -2..1 becomes 0..1 and
  // gives 10.
  const SubsetCase cases[] = {
      {0, 5, {10, 20, 30, 40, 50}, false},
      {1, 3, {20, 30}, false},
      {2, 2, {}, false},
      {4, 1, {}, false},
      {3, 9, {40, 50}, true},
      {-2, 1, {10}, true},
  };
  for (const SubsetCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.startIndex) + ".." + std::to_string(c.endIndex));
    // A new recorder for each case, so that an error from one row cannot satisfy the next.
    testing_support::LogRecorder recorder;
    EXPECT_EQ(CollectionUtility::Subset(kFive, c.startIndex, c.endIndex), c.expected);
    EXPECT_EQ(recorder.Contains(LogType::Error, "do not fit a list of 5"), c.logged);
  }
}

TEST(CollectionUtilityTest, WhereWithoutAPredicateHandsBackTheVeryListAndOtherwiseFiltersInOrder) {
  Ints list = kFive;
  // Moving a vector hands over its buffer, so finding the same address afterwards shows that no
  // element was copied.
  const int* storage = list.data();
  const Ints same = CollectionUtility::Where(std::move(list), nullptr);
  EXPECT_EQ(same.data(), storage) << "the list moved in comes back, not a copy";
  EXPECT_EQ(same, kFive);

  EXPECT_EQ(CollectionUtility::Where(kFive, [](const int& x) { return x % 20 != 0; }), (Ints{10, 30, 50}));
  EXPECT_TRUE(CollectionUtility::Where(kFive, [](const int&) { return false; }).empty());
}

TEST(CollectionUtilityTest, GetRandomElementDrawsWithTheEngineGenerator) {
  Random::Global().InitState(77);
  // Both generators must draw in step: one draw per pick, in the same order. An extra draw inside
  // GetRandomElement would shift all later picks.
  Random expected(77);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(CollectionUtility::GetRandomElement(kFive), kFive[static_cast<size_t>(expected.Range(0, 5))]);
    EXPECT_EQ(CollectionUtility::GetRandomElement(kFive, 1, 3), kFive[static_cast<size_t>(expected.Range(1, 3))]);
  }
  // The range 4..4 holds no position, so the element at 4, which is 50, is returned.
  EXPECT_EQ(CollectionUtility::GetRandomElement(kFive, 4, 4), 50) << "an empty range gives its start";
}

TEST(CollectionUtilityTest, GetRandomElementReachesEveryPositionOfTheRangeAndNoOther) {
  Random::Global().InitState(5);
  std::vector<int> seen;
  // 200 draws over three positions leave hardly a chance of missing one, and the fixed seed makes
  // the outcome repeatable. The end, 4, is exclusive, so 50 must not turn up.
  for (int i = 0; i < 200; ++i) seen.push_back(CollectionUtility::GetRandomElement(kFive, 1, 4));
  std::sort(seen.begin(), seen.end());
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(seen, (Ints{20, 30, 40}));
}

TEST(CollectionUtilityTest, GetRandomElementOfNothingIsLoggedAndGivesADefault) {
  testing_support::LogRecorder recorder;
  EXPECT_EQ(CollectionUtility::GetRandomElement(Ints{}), 0);
  // A list of one has only position 0, so the range 1 to 2 lies wholly outside it and a default
  // string comes back.
  EXPECT_EQ(CollectionUtility::GetRandomElement(std::vector<std::string>{"a"}, 1, 2), "");
  EXPECT_TRUE(recorder.Contains(LogType::Error, "the list is empty"));
  EXPECT_TRUE(recorder.Contains(LogType::Error, "positions 1 to 2 do not fit a list of 1"));
}

TEST(CollectionUtilityTest, ShuffleIsAPermutationFixedByTheSeedAndLeavesTheEngineGeneratorAlone) {
  Ints first(30);
  for (int i = 0; i < 30; ++i) first[static_cast<size_t>(i)] = i;
  Ints second = first;
  const Ints sorted = first;
  Random::Global().InitState(9);
  // Predicted by a separate generator with the same seed. If Shuffle drew from the global one, the
  // comparison after the shuffles would fail.
  const uint32_t nextGlobal = Random(9).NextUInt();

  CollectionUtility::Shuffle(first, 1234);
  CollectionUtility::Shuffle(second, 1234);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, sorted);
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), sorted.begin()));
  Ints other = sorted;
  // A negative seed is accepted and gives an order of its own.
  CollectionUtility::Shuffle(other, -1234);
  EXPECT_NE(other, first);
  EXPECT_EQ(Random::Global().NextUInt(), nextGlobal);

  Ints one = {7};
  CollectionUtility::Shuffle(one, 1234);
  EXPECT_EQ(one, Ints{7});
  Ints none;
  CollectionUtility::Shuffle(none, 1234);
  EXPECT_TRUE(none.empty());
}

TEST(CollectionUtilityTest, IndexOfFindsTheVeryObjectNotAnEqualOne) {
  std::string first = "ball";
  std::string second = "ball";
  std::string twin = "ball";
  // All the strings are equal in text, so only the address can tell them apart. first is listed
  // twice and its earlier position is the one returned; twin is not listed and gives -1.
  const std::vector<std::string*> list = {&first, &second, &first};
  EXPECT_EQ(CollectionUtility::IndexOf(list, &first), 0);
  EXPECT_EQ(CollectionUtility::IndexOf(list, &second), 1);
  EXPECT_EQ(CollectionUtility::IndexOf(list, &twin), -1);
  EXPECT_EQ(CollectionUtility::IndexOf(std::vector<std::string*>{}, &first), -1);
}

}  // namespace
