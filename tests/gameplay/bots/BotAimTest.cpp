/*
 * Checks the arithmetic behind a bot's choice of shot: the order of the weighted actions, the walk
 * that turns a roll into one of them, and the line from the ball through an obstacle to the goal.
 * The walk cases use recording actions, so both the result and the action invoked can be compared.
 * The aim cases pass plain vectors and need no scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/bots/BotAim.h"
#include "tests/support/LogRecorder.h"

namespace {

using engine::Vector3;
using Game::Zintar::Scripts::Controllers::AimThroughObstacle;
using Game::Zintar::Scripts::Controllers::ProbabilityAction;
using Game::Zintar::Scripts::Controllers::SortByPriority;
using Game::Zintar::Scripts::Controllers::WalkDice;

// The default walk: out 15, post 30, obstacle 45; invoked actions are recorded, and the obstacle declines.
struct Walk {
  std::vector<std::string> invoked;
  std::vector<ProbabilityAction> actions;

  // The actions capture this, so a Walk has to stay where it was built; a copy's actions would
  // still write to the first one's list. They are pushed with the largest chance first, which
  // leaves the sort some work to do.
  explicit Walk(bool obstacleShoots) {
    actions.push_back({45.0f, [this, obstacleShoots] {
                         invoked.push_back("obstacle");
                         return obstacleShoots;
                       }});
    actions.push_back({15.0f, [this] {
                         invoked.push_back("out");
                         return true;
                       }});
    actions.push_back({30.0f, [this] {
                         invoked.push_back("post");
                         return true;
                       }});
    SortByPriority(actions);
  }
};

TEST(BotAimTest, SortedByRoundedChanceAscending) {
  // 30.4 and 29.6 both round to 30, so they tie; only the two ends of the sorted list are checked.
  std::vector<ProbabilityAction> actions{{45.0f, {}}, {30.4f, {}}, {15.0f, {}}, {29.6f, {}}};
  SortByPriority(actions);
  EXPECT_EQ(actions[0].Chance, 15.0f);
  EXPECT_EQ(actions[3].Chance, 45.0f);
}

TEST(BotAimTest, DiceWalkPicksTheEntryWhoseShareHoldsTheRoll) {
  struct Case {
    float r;
    bool obstacleShoots;
    bool shot;
    std::vector<std::string> invoked;
  };
  // The shares lie end to end in sorted order: out holds 0 up to 15, post 15 up to 45, obstacle 45
  // up to 90. A roll on a border belongs to the next entry, and from 90 on nothing is invoked. At
  // 60 with a declining obstacle the walk has no later entry, so there is no shot.
  const std::vector<Case> cases = {
      {0.0f, true, true, {"out"}},         {14.9f, true, true, {"out"}},      {15.0f, true, true, {"post"}},
      {44.9f, true, true, {"post"}},       {45.0f, true, true, {"obstacle"}}, {89.9f, true, true, {"obstacle"}},
      {60.0f, false, false, {"obstacle"}}, {90.0f, true, false, {}},          {100.0f, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    Walk walk(c.obstacleShoots);
    EXPECT_EQ(WalkDice(walk.actions, c.r), c.shot);
    EXPECT_EQ(walk.invoked, c.invoked);
  }
}

TEST(BotAimTest, ObstacleAimExtendsTheLineToTheGoalDepth) {
  const Vector3 goalMin(-3.6f, 0.0f, 20.0f);
  const Vector3 goalMax(3.6f, 2.4f, 20.0f);
  // Half way to the goal, 1 m right and 0.5 m up: the goal is met 2 m right and 1 m up.
  const auto aim = AimThroughObstacle({0.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 10.0f}, 20.0f, false, goalMin, goalMax);
  // The goal is twice as far as the obstacle (20 / 10), so the offsets double: 1 to 2 and 0.5 to
  // 1.
  ASSERT_TRUE(aim.has_value());
  EXPECT_NEAR(aim->x, 2.0f, 1e-5f);
  EXPECT_NEAR(aim->y, 1.0f, 1e-5f);
  EXPECT_NEAR(aim->z, 20.0f, 1e-5f);

  // A rotating obstacle keeps the ball's height.
  const auto level = AimThroughObstacle({0.0f, 0.1f, 0.0f}, {1.0f, 5.0f, 10.0f}, 20.0f, true, goalMin, goalMax);
  // Followed upwards, this line would reach 0.1 + 4.9 * 2 = 9.9, far over the goal's 2.4; there is
  // an aim only because the height is held.
  ASSERT_TRUE(level.has_value());
  EXPECT_NEAR(level->y, 0.1f, 1e-5f);

  // The goal's edge still counts; a line past it does not.
  EXPECT_TRUE(AimThroughObstacle({0.0f, 0.0f, 0.0f}, {1.8f, 0.0f, 10.0f}, 20.0f, false, goalMin, goalMax));
  // 1.8 doubles to 3.6, exactly the edge, while 2.0 doubles to 4.0.
  EXPECT_FALSE(AimThroughObstacle({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 10.0f}, 20.0f, false, goalMin, goalMax));
}

TEST(BotAimTest, ObstacleLevelWithTheBallIsNoShot) {
  testing_support::LogRecorder recorder;
  // Ball and obstacle share the depth 20, so the line between them gains no depth and cannot be
  // extended to the goal.
  const auto aim = AimThroughObstacle({0.0f, 1.0f, 20.0f}, {1.0f, 1.0f, 20.0f}, 20.0f, false, {-3.6f, 0.0f, 20.0f},
                                      {3.6f, 2.4f, 20.0f});
  EXPECT_FALSE(aim.has_value()) << "the aim would be the ball itself, inside the goal box";
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "level with the ball"));
}

}  // namespace
