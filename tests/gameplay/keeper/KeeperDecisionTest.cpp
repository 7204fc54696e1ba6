/*
 * Checks how the facts of a kick become a keeper's reaction, with no scene or clock: the move, its
 * side, whether the ball is saved and whether the human's shot count rises. Fixed outcomes are
 * compared case by case, while chances are measured as shares over many decisions from a seeded
 * random source. The shot count is passed by reference and a decision may change it, so it is as
 * much an output as the reaction. The cap on the human save threshold is also checked on its own,
 * with sound and with broken tuning values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "core/config/GameConfig.h"
#include "engine/base/Random.h"
#include "gameplay/keeper/KeeperDecision.h"
#include "tests/support/LogRecorder.h"

namespace {

using Game::Scripts::Models::GameConfig;
using Game::Zintar::Scripts::Behaviours::DecideKeeperReaction;
using Game::Zintar::Scripts::Behaviours::HumanSaveThresholdCap;
using Game::Zintar::Scripts::Behaviours::KeeperCapTuning;
using Game::Zintar::Scripts::Behaviours::KeeperMove;
using Game::Zintar::Scripts::Behaviours::KeeperReaction;
using Game::Zintar::Scripts::Behaviours::KickFacts;

// The default height lies below the bar and within a dive's reach, so tests that vary only dx get
// the ordinary case.
KickFacts BotKick(float dx, float y = -8.0f) {
  KickFacts kick;
  kick.Dx = dx;
  kick.TargetY = y;
  kick.ShooterIsBot = true;
  kick.World = 2;
  return kick;
}

KickFacts HumanKick(float dx, int world, int level = 0, float y = -8.0f) {
  KickFacts kick;
  kick.Dx = dx;
  kick.TargetY = y;
  kick.HumanBall = true;
  kick.World = world;
  kick.Level = level;
  return kick;
}

/// Share of saved balls over many kicks; count is the human's shot count before
/// each kick.
double SaveShare(const KickFacts &kick, int count, int runs = 20000) {
  int saves = 0;
  for (int i = 0; i < runs; ++i) {
    int goalFromPlayer = count;
    const KeeperReaction reaction = DecideKeeperReaction(kick, goalFromPlayer);
    if (reaction.Move != KeeperMove::None && reaction.Save) ++saves;
  }
  return static_cast<double>(saves) / runs;
}

TEST(KeeperDecisionTest, DistancesChooseTheMoveAndItsSide) {
  struct Case {
    float dx;
    float y;
    KeeperMove move;
    std::string_view animation;
    std::string_view recovery;
    // False means that the save is left to chance and goes unchecked, not that the ball must be
    // saved.
    bool alwaysMissed;
  };
  // The rows sit on both sides of the limits: -2.4 is over the bar and -2.5 is not, 18 can be
  // saved and 18.5 cannot, 19.9 draws a dive and 20 does not. For a central ball the height picks
  // the animation, and a dive to one side is followed by a sidestep to the other.
  const Case cases[] = {
      {5.0f, -2.4f, KeeperMove::None, "", "", true},
      {0.2f, -13.0f, KeeperMove::StandingCatch, "StayDown", "", false},
      {-0.2f, -5.0f, KeeperMove::StandingCatch, "StayNormal", "", false},
      {0.0f, -2.5f, KeeperMove::StandingCatch, "StayUp", "", false},
      {18.0f, -8.0f, KeeperMove::Dive, "LeftJump", "SidestepRight", false},
      {-18.0f, -8.0f, KeeperMove::Dive, "RightJump", "SidestepLeft", false},
      {18.5f, -8.0f, KeeperMove::Dive, "LeftJump", "SidestepRight", true},
      {20.5f, -8.0f, KeeperMove::Dive, "LeftJump", "SidestepRight", true},
      {-19.9f, -8.0f, KeeperMove::Dive, "RightJump", "SidestepLeft", true},
      {-20.0f, -8.0f, KeeperMove::None, "", "", true},
      {21.0f, -8.0f, KeeperMove::None, "", "", true},
  };
  engine::Random::Global().InitState(7);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.dx);
    SCOPED_TRACE(c.y);
    // A count above 0 makes the centre a sure standing catch.
    int goalFromPlayer = 1;
    const KeeperReaction reaction = DecideKeeperReaction(BotKick(c.dx, c.y), goalFromPlayer);
    EXPECT_EQ(reaction.Move, c.move);
    EXPECT_EQ(reaction.Animation, c.animation);
    EXPECT_EQ(reaction.Recovery, c.recovery);
    if (c.alwaysMissed) {
      EXPECT_FALSE(reaction.Save);
    }
    EXPECT_EQ(goalFromPlayer, 1) << "a bot's kick does not count";
  }
}

TEST(KeeperDecisionTest, BotBallsAreSavedAtTheCloseAndFarChances) {
  // A count of 0 also shows that bots do not get the human's first-shot chance, which is near 0.1.
  engine::Random::Global().InitState(11);
  EXPECT_NEAR(SaveShare(BotKick(5.0f), 0), 0.8, 0.02);
  EXPECT_NEAR(SaveShare(BotKick(-12.0f), 0), 0.5, 0.02);
}

TEST(KeeperDecisionTest, HumanCapRisesWithTheLevelUpToItsBound) {
  struct Case {
    bool close;
    int level;
    float cap;
  };
  // The cap starts at a third of its base chance and climbs evenly towards the full base at level
  // 30, but never above 0.5. With the base 0.8, level 12 gives 0.267 + 0.533 / 30 * 12 = 0.48,
  // while level 14 would give 0.516 and is held at 0.5.
  const Case cases[] = {
      {true, 0, 0.5f / 3.0f},  {true, 15, 0.5f / 3.0f + (0.5f - 0.5f / 3.0f) / 2.0f},
      {true, 30, 0.5f},        {true, 60, 0.5f},
      {false, 0, 0.8f / 3.0f}, {false, 12, 0.8f / 3.0f + (0.8f - 0.8f / 3.0f) / 30.0f * 12.0f},
      {false, 14, 0.5f},       {false, 30, 0.5f},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_NEAR(HumanSaveThresholdCap(c.close, c.level), c.cap, 1e-5f);
  }
}

TEST(KeeperDecisionTest, RemoteValuesThatWouldDivideByZeroOrReverseTheBoundsFallBackToTheBuiltInOnes) {
  struct Case {
    const char *what;
    KeeperCapTuning tuning;
    const char *logged;
  };
  // Each row spoils one field and keeps the built-in values in the others, so replacing just the
  // bad one must give exactly the built-in cap.
  const Case cases[] = {
      {"divider 0", {0.5f, 0.8f, 0, 30}, "the difficulty divider 0 is not above 0; the built-in 3 is used."},
      {"divider -2", {0.5f, 0.8f, -2, 30}, "the difficulty divider -2 is not above 0; the built-in 3 is used."},
      {"top level 0", {0.5f, 0.8f, 3, 0}, "the top difficulty level 0 is not above 0; the built-in 30 is used."},
      {"far chance below 0", {-0.5f, 0.8f, 3, 30}, "the far-ball chance -0.5 is below 0; the built-in 0.5 is used."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A new recorder for each case, so a warning logged by an earlier row cannot satisfy the check
    // below.
    testing_support::LogRecorder recorder;
    for (const bool close : {true, false}) {
      for (const int level : {0, 12, 30}) {
        const float cap = HumanSaveThresholdCap(close, level, c.tuning);
        EXPECT_FALSE(std::isnan(cap));
        EXPECT_FLOAT_EQ(cap, HumanSaveThresholdCap(close, level, KeeperCapTuning{})) << "the built-in cap";
      }
    }
    EXPECT_TRUE(recorder.Contains(engine::LogType::Warning, std::string("Keeper: ") + c.logged));
  }
}

TEST(KeeperDecisionTest, LaterHumanShotsUseTheLevelScaledThreshold) {
  // A count of 1 takes these kicks past the first-shot chance, leaving the level to decide.
  engine::Random::Global().InitState(3);
  // The threshold is uniform in [0, cap], so the share of saves is half the
  // cap.
  EXPECT_NEAR(SaveShare(HumanKick(5.0f, 2, 0), 1), 0.5 / 3.0 / 2.0, 0.015);
  EXPECT_NEAR(SaveShare(HumanKick(5.0f, 2, 30), 1), 0.25, 0.015);
}

TEST(KeeperDecisionTest, WorldOneHumanShotsAreNeverSavedNorCounted) {
  engine::Random::Global().InitState(5);
  // The list includes central balls, which also draw a dive in world 1 instead of a standing
  // catch, and both ends of the reach: 20 still counts as reachable and 20.5, checked below, does
  // not.
  for (const float dx : {0.0f, 0.3f, 5.0f, -17.0f, 19.0f, -20.0f, 20.0f}) {
    SCOPED_TRACE(dx);
    for (int i = 0; i < 200; ++i) {
      int goalFromPlayer = 0;
      // Level 30 has the highest cap, so the missing saves come from the world and not from a low
      // level.
      const KeeperReaction reaction = DecideKeeperReaction(HumanKick(dx, 1, 30), goalFromPlayer);
      EXPECT_EQ(reaction.Move, KeeperMove::Dive);
      EXPECT_FALSE(reaction.Save);
      EXPECT_EQ(goalFromPlayer, 0);
    }
  }
  int goalFromPlayer = 0;
  EXPECT_EQ(DecideKeeperReaction(HumanKick(20.5f, 1), goalFromPlayer).Move, KeeperMove::None);
}

TEST(KeeperDecisionTest, FirstHumanShotGetsTheFirstShotChanceAndUsesItUp) {
  engine::Random::Global().InitState(9);
  // Level 30 would give a far higher share; the first shot is saved at the
  // first-shot chance.
  EXPECT_NEAR(SaveShare(HumanKick(5.0f, 2, 30), 0), 0.1, 0.01);

  int goalFromPlayer = 0;
  // 19 is beyond the 18 that a dive can save, so this one fails whatever the dice say.
  const KeeperReaction wide = DecideKeeperReaction(HumanKick(19.0f, 2), goalFromPlayer);
  EXPECT_EQ(wide.Move, KeeperMove::Dive);
  EXPECT_FALSE(wide.Save);
  EXPECT_EQ(goalFromPlayer, 1) << "a failed dive uses up the first-shot chance";
}

TEST(KeeperDecisionTest, CentralFirstShotIsCaughtAtTheFirstShotChanceWithoutCounting) {
  engine::Random::Global().InitState(13);
  int caught = 0;
  const int runs = 20000;
  for (int i = 0; i < runs; ++i) {
    int goalFromPlayer = 0;
    // Only two outcomes are allowed: a catch that leaves the count at 0, or a dive to the ball's
    // side that raises it to 1. After such a dive the next central shot would be a sure catch.
    const KeeperReaction reaction = DecideKeeperReaction(HumanKick(0.1f, 2), goalFromPlayer);
    if (reaction.Move == KeeperMove::StandingCatch) {
      ++caught;
      EXPECT_EQ(goalFromPlayer, 0);
    } else {
      EXPECT_EQ(reaction.Animation, "LeftJump");
      EXPECT_EQ(goalFromPlayer, 1);
    }
  }
  EXPECT_NEAR(static_cast<double>(caught) / runs, 0.1, 0.01);
}

TEST(KeeperDecisionTest, HardModeSavesEveryReachableBall) {
  // This setting is shared by the whole process. It is cleared at the end so that later tests
  // measure real chances, and the EXPECT checks in between do not return early and skip that.
  GameConfig::Instance().HardGoalKeeperMode = true;
  engine::Random::Global().InitState(17);
  // An exact comparison is sound here: 500 saves in 500 runs divide to exactly 1.0, and a single
  // miss gives 0.998.
  EXPECT_EQ(SaveShare(BotKick(17.0f), 0, 500), 1.0);
  EXPECT_EQ(SaveShare(BotKick(-1.0f), 0, 500), 1.0);
  GameConfig::Instance().HardGoalKeeperMode = false;
}

}  // namespace
