/*
 * Checks the level bar in two stages: SetValues lays out a level, its wins and its world, then
 * ApplyResult plays the animation of a won match. The simulated clock is stepped to moments around
 * the stages of that animation, where fill, caption, scale and recorded events are compared.
 * ApplyResult builds on the values set before it, so the bar is laid out first.
 */
#include "ui/LevelBarElement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/ui/LevelBarScene.h"

namespace {

using Game::Scripts::UI::LevelBarElement;
using level_bar_test::LevelBarScene;
using Strings = std::vector<std::string>;

class LevelBarElementTest : public LevelBarScene {};

// A world of w wins gets w - 1 dividers at -150 + 300 * i / w, so world 4 has them at -75, 0 and
// 75, with the icon on the last. The reward flag is true when one more win reaches that last
// divider: the third win does so in world 4, but in world 3 it fills the bar.
TEST_F(LevelBarElementTest, TheBarShowsTheWorldsDividersTheRewardPointAndTheWins) {
  struct Case {
    int world;
    int wins;
    std::vector<float> dividers;
    float fill;
    bool rewardPointWillBeReached;
  };
  const Case cases[] = {
      {2, 0, {0.0f}, 0.0f, true},
      {3, 2, {-50.0f, 50.0f}, 2.0f / 3.0f, false},
      {4, 2, {-75.0f, 0.0f, 75.0f}, 0.5f, true},
      {5, 3, {-90.0f, -30.0f, 30.0f, 90.0f}, 0.6f, true},
      {1, 0, {}, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("world " + std::to_string(c.world));
    bar->SetValues(7, c.wins, c.world);
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_EQ(caption->GetText(), "LEVEL 7");
    EXPECT_FLOAT_EQ(fill->FillAmount(), c.fill);
    EXPECT_EQ(LevelBarElement::RewardPointWillBeReached, c.rewardPointWillBeReached);
    std::vector<float> xs = DividerXs();
    ASSERT_EQ(xs.size(), c.dividers.size());
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.dividers[i], 0.001f);
    EXPECT_EQ(rewardIcon->GetGameObject().ActiveSelf(), !c.dividers.empty());
    if (!c.dividers.empty()) {
      const engine::Vector3 icon = rewardIcon->GetTransform().LocalPosition();
      EXPECT_NEAR(icon.x, c.dividers.back(), 0.001f);
      EXPECT_NEAR(icon.y, -50.0f, 0.001f);
    }
    // Replaced dividers remain children until the frame ends, so the count is taken one frame
    // later.
    run.sim.StepFrames(1);
    EXPECT_EQ(FillChildren(), c.dividers.size() + 1) << "the earlier dividers are gone: only these and the icon";
  }
}

TEST_F(LevelBarElementTest, AWonMatchAddsOneWinAndAnnouncesTheRewardPointOrTheFullBar) {
  struct Case {
    int world;
    int wins;
    Strings events;
    float fillAfter;
    size_t dividersAfter;
  };
  // In world 3 the second win reaches the last divider and the third fills the bar, which then
  // restarts at 0 with the three dividers of world 4. The second win in world 4 reaches neither
  // mark, so nothing follows the finish.
  const Case cases[] = {
      {2, 0, {"leveling up", "started", "finished 1", "reward point"}, 0.5f, 1},
      {3, 1, {"leveling up", "started", "finished 1", "reward point"}, 2.0f / 3.0f, 2},
      {3, 2, {"leveling up", "started", "finished 1", "end arrow", "bar filled"}, 0.0f, 3},
      {4, 1, {"leveling up", "started", "finished 1"}, 0.5f, 3},
  };
  RecordEvents();
  for (const Case& c : cases) {
    SCOPED_TRACE("world " + std::to_string(c.world) + ", wins " + std::to_string(c.wins));
    events.clear();
    // Starts full, so the 0 expected below has to be written by the calls in between.
    mask->SetFillAmount(1.0f);
    bar->SetValues(7, c.wins, c.world);
    bar->ApplyResult(1);
    EXPECT_EQ(events, (Strings{"leveling up", "started"}));
    EXPECT_TRUE(bar->IsAnimating());
    EXPECT_EQ(mask->FillAmount(), 0.0f);

    // The animation ends between 1.0 and 1.1 s, and the caption keeps the old level until then.
    run.sim.StepSeconds(1.0);
    EXPECT_TRUE(bar->IsAnimating());
    EXPECT_EQ(caption->GetText(), "LEVEL 7");
    run.sim.StepSeconds(0.1);
    EXPECT_FALSE(bar->IsAnimating());
    EXPECT_EQ(events, c.events);
    EXPECT_NEAR(fill->FillAmount(), c.fillAfter, 0.0001f);
    EXPECT_EQ(DividerXs().size(), c.dividersAfter);
    EXPECT_EQ(caption->GetText(), "LEVEL 8");
    EXPECT_NEAR(root->GetTransform().LocalScale().x, 1.0f, 0.0001f);
  }
  bar->SetValues(8, 0, 4);
  EXPECT_EQ(caption->GetText(), "LEVEL 8") << "a new showing takes the level it is given";
}

TEST_F(LevelBarElementTest, TheAnimationRunsOnTheScaledClock) {
  bar->SetValues(3, 0, 2);
  bar->ApplyResult(1);
  engine::Time::SetTimeScale(0.0f);
  run.sim.StepSeconds(2.0);
  EXPECT_TRUE(bar->IsAnimating());
  EXPECT_EQ(fill->FillAmount(), 0.0f);
  EXPECT_EQ(root->GetTransform().LocalScale().x, 1.0f) << "paused before the grow";

  engine::Time::SetTimeScale(0.5f);
  // At half speed the three steps add 0.425, 0.3 and 0.35 s, so the checks fall at 0.425, 0.725
  // and 1.075 s of scaled time.
  run.sim.StepSeconds(0.85);
  EXPECT_NEAR(root->GetTransform().LocalScale().x, 1.1f, 0.001f) << "grown while it waits to fill";
  EXPECT_EQ(fill->FillAmount(), 0.0f);
  run.sim.StepSeconds(0.6);
  EXPECT_GT(fill->FillAmount(), 0.0f);
  EXPECT_LT(fill->FillAmount(), 0.5f);
  EXPECT_TRUE(bar->IsAnimating());
  run.sim.StepSeconds(0.7);
  EXPECT_FALSE(bar->IsAnimating()) << "1.05 s of scaled time at half speed";
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(LevelBarElementTest, TheArrowPositionIsTheFillsFrontEdgeInTheScaledBar) {
  // One win of four fills 75 of the 300 units, and -150 + 75 = -75.
  bar->SetValues(1, 1, 4);
  EXPECT_FLOAT_EQ(bar->ArrowPos(), -75.0f);
  root->GetTransform().SetLocalScale(engine::Vector3(2.0f));
  EXPECT_FLOAT_EQ(bar->ArrowPos(), -150.0f);
}

TEST_F(LevelBarElementTest, AWorldOfNoWinsIsLoggedAndCountedAsOne) {
  // Dividing 0 wins by 0 would make the fill NaN; counted as one win, the world gives 0 / 1 = 0
  // and no dividers.
  bar->SetValues(1, 0, 6);
  EXPECT_TRUE(recorder.Contains(engine::LogType::Error, "World 6 needs 0 wins"));
  EXPECT_EQ(fill->FillAmount(), 0.0f);
  EXPECT_TRUE(DividerXs().empty());
  bar->ApplyResult(1);
  run.sim.StepSeconds(1.1);
  EXPECT_FALSE(bar->IsAnimating());
  EXPECT_FALSE(std::isnan(fill->FillAmount()));
}

TEST_F(LevelBarElementTest, DisablingTheElementHidesTheBar) {
  bar->SetValues(1, 0, 2);
  // Only the component is disabled and its object stays active, so the element has to switch the
  // root off itself.
  bar->SetEnabled(false);
  EXPECT_FALSE(root->ActiveSelf());
}

}  // namespace
