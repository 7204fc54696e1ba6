/*
 * Checks the host that gives each prepared match its own display and removes it again. The host is
 * installed before any match exists and reacts to the preparation, so the tests never place the
 * pieces themselves. One test follows the lifetime of the displays over two preparations and the
 * end of the host; the other plays a stage and watches the banner and the GOAL text change on
 * their own.
 */
#include "content/MatchSceneDisplay.h"

#include <vector>

#include "content/MatchScene.h"
#include "core/config/GameConfig.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "gameplay/display/GoalAnimBehaviour.h"
#include "gameplay/display/ScoreElement.h"
#include "gameplay/display/ZintarStageElement.h"
#include "tests/gameplay/display/DisplayTestScene.h"

namespace display_test {
namespace {

using Game::Scripts::Behaviours::GoalAnimBehaviour;
using Game::Scripts::Models::GameConfig;
using Game::Zintar::Content::MatchSceneDisplay;
using Game::Zintar::Scripts::Views::Elements::ScoreElement;
using Game::Zintar::Scripts::Views::Elements::ZintarStageElement;

class MatchSceneDisplayTest : public DisplayTest {
 protected:
  // Installed as the fixture is constructed, thus ahead of every PrepareMatch in the tests.
  MatchSceneDisplay* host = Game::Zintar::Content::InstallMatchDisplay();
};

TEST_F(MatchSceneDisplayTest, EachPreparedMatchGetsAFreshDisplayWhoseRowsShowPlayerThenBots) {
  EXPECT_EQ(host->Display(), nullptr);
  PrepareMatch();
  GameObject* first = host->Display();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), nullptr);
  ASSERT_NE(first->GetComponent<engine::ui::Canvas>(), nullptr);
  std::vector<ScoreElement*> rows;
  first->GetComponentsInChildren(rows, true);
  ASSERT_EQ(rows.size(), 3u);
  // The row order is fixed: the human first, then the bots in the order the field lists them.
  const auto bots = field->BotPlayers();
  EXPECT_EQ(rows[0]->Team(), field->Player()->Data());
  EXPECT_EQ(rows[1]->Team(), bots[0]->Data());
  EXPECT_EQ(rows[2]->Team(), bots[1]->Data());

  // The reference can be asked whether its object still exists, which a plain pointer could not
  // tell after the destruction.
  const engine::Ref<GameObject> old(first);
  PrepareMatch();
  ASSERT_NE(host->Display(), nullptr);
  EXPECT_NE(host->Display(), first);
  // Destruction takes effect as time moves on, so the old display is only checked after a short
  // step.
  StepSeconds(0.1);
  EXPECT_FALSE(old.IsLive());

  engine::Ref<GameObject> last(host->Display());
  // The display has no parent, so it would outlive the host's object unless the host removed it;
  // this proves that it does.
  engine::Object::Destroy(&host->GetGameObject());
  StepSeconds(0.1);
  EXPECT_FALSE(last.IsLive());
}

TEST_F(MatchSceneDisplayTest, TheBannerAndTheGoalTextFollowTheRaceWithTheGoalTextAMomentAfterTheGoal) {
  PrepareMatch();
  auto* goal = host->Display()->GetComponentInChildren<GoalAnimBehaviour>(true);
  auto* banner = host->Display()->GetComponentInChildren<ZintarStageElement>(true);
  ASSERT_NE(goal, nullptr);
  StartMatch();
  EXPECT_EQ(banner->StageText->GetText(), "STAGE 1/5");
  EXPECT_FALSE(goal->GetGameObject().ActiveSelf());

  Shooter(0).Shoot(kWide[0]);
  Shooter(2).Shoot(kWide[2]);
  Shooter(1).Shoot(kInGoal[1]);
  ASSERT_TRUE(StepUntil([&] { return Count("finished Player Stage1") == 1; }, 4.0));
  const float goalAt = engine::Time::TimeSinceStart();
  EXPECT_FALSE(goal->GetGameObject().ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return goal->GetGameObject().ActiveSelf(); }, 1.0));
  // Measures the delay from the logged finish to the moment the text appears, with 0.05 s of room
  // for the length of a step.
  EXPECT_NEAR(engine::Time::TimeSinceStart() - goalAt, GameConfig::Instance().GoalConfettiDelay, 0.05f);
  EXPECT_TRUE(StepUntil([&] { return banner->StageText->GetText() == "STAGE 2/5"; }, 8.0));
}

}  // namespace
}  // namespace display_test
