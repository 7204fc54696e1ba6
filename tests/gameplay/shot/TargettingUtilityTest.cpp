/*
 * Checks how the best target for a point is picked from a list: by weight divided by distance,
 * with no result unless a score is above zero. The fixture creates weighted targets and collects
 * them in the list the tests pass on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "gameplay/shot/TargetBehaviour.h"
#include "gameplay/shot/TargettingUtility.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Zintar::Scripts::Behaviours::TargetBehaviour;
using Game::Zintar::Scripts::Utility::TargettingUtility;

class TargettingUtilityTest : public ::testing::Test {
 protected:
  engine::Ref<TargetBehaviour> AddTarget(engine::Vector3 position, float weight) {
    auto* object = engine::GameObject::Create("Target");
    object->GetTransform().SetPosition(position);
    auto* target = object->AddComponent<TargetBehaviour>(1.0f, weight);
    targets.emplace_back(target);
    return targets.back();
  }

  testing_support::SimulatedEngine sim;
  std::vector<engine::Ref<TargetBehaviour>> targets;
};

TEST_F(TargettingUtilityTest, TheHighestWeightOverDistanceWinsAndTheEarlierTargetKeepsATie) {
  const auto near = AddTarget({1, 0, 0}, 1.0f);
  const auto heavy = AddTarget({0, 4, 0}, 8.0f);
  AddTarget({-4, 0, 0}, 8.0f);  // ties with heavy
  // From the origin the scores are 1/1 = 1, 8/4 = 2 and 8/4 = 2, so the earlier of the tied pair
  // wins.
  EXPECT_EQ(TargettingUtility::GetBestTarget({0, 0, 0}, targets), heavy.Get());
  // Only 0.1 away, the light target scores 10 against about 1.95 for the heavy one.
  EXPECT_EQ(TargettingUtility::GetBestTarget({0.9f, 0, 0}, targets), near.Get());
}

TEST_F(TargettingUtilityTest, NoTargetWhenTheListIsEmptyOrNoScoreIsPositive) {
  EXPECT_EQ(TargettingUtility::GetBestTarget({0, 0, 0}, targets), nullptr);
  // Scores of 0 and -1.5 both fail to beat zero.
  AddTarget({1, 0, 0}, 0.0f);
  AddTarget({2, 0, 0}, -3.0f);
  EXPECT_EQ(TargettingUtility::GetBestTarget({0, 0, 0}, targets), nullptr);
}

}  // namespace
