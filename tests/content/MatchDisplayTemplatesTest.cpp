/*
 * Checks the in-match display's pieces while a real match is simulated. Build prepares the match,
 * places the pieces, finds the parts by type and connects them to the match events, since the
 * pieces don't do that wiring themselves. The tests then look at the untouched display, or shoot
 * for all three players and step time until the expected event has been logged. Build has to run
 * before StartMatch, so that the rows have their teams and the subscriptions are in place for the
 * first kick-off.
 */
#include "content/MatchDisplayTemplates.h"

#include <vector>

#include "core/config/GameConfig.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/coroutine/CoroutineController.h"
#include "gameplay/display/DragToShootElement.h"
#include "gameplay/display/GameGreetingTextElement.h"
#include "gameplay/display/GoalAnimBehaviour.h"
#include "gameplay/display/ScoreElement.h"
#include "gameplay/display/TimeUpAnimBehaviour.h"
#include "gameplay/display/ZintarStageElement.h"
#include "tests/gameplay/display/DisplayTestScene.h"

namespace display_test {
namespace {
/// The in-match display's pieces placed on a screen canvas of their own, as the in-match panel places them.
engine::GameObject* PlacedDisplay(const Game::Zintar::Content::MatchDisplayPieces& pieces) {
  engine::GameObject* root = engine::GameObject::Create("MatchDisplay");
  auto* canvas = root->AddComponent<engine::ui::Canvas>();
  canvas->SetReferenceResolution({1080.0f, 1920.0f});
  canvas->SetMatchWidthOrHeight(0.5f);
  Game::Zintar::Content::PlaceMatchDisplay(*root, pieces);
  return root;
}

using Game::Scripts::Behaviours::GoalAnimBehaviour;
using Game::Scripts::Behaviours::TimeUpAnimBehaviour;
using Game::Scripts::Controllers::MatchController;
using Game::Scripts::Models::GameConfig;
using Game::Zintar::Scripts::Views::Elements::GameGreetingTextElement;
using Game::Zintar::Scripts::Views::Elements::ScoreElement;
using Game::Zintar::Scripts::Views::Elements::ZintarStageElement;
using Qelvane::Plugins::QelCoroutine::CoroutineController;

/// The whole display on the prepared field, held as the in-match panel will hold it: each score row shows one team,
/// the GOAL text is switched on a moment after every goal and reset at kick-off.
class MatchDisplayTemplatesTest : public DisplayTest {
 protected:
  // The match is prepared first because the rows take their teams from its shooters. Kept apart
  // from SetUp, so each test calls it before anything else.
  void Build() {
    PrepareMatch();
    display = PlacedDisplay(pieces);
    // The true in these searches includes inactive objects; without it the GOAL text, which starts
    // switched off, would not be found.
    display->GetComponentsInChildren(rows, true);
    goal = display->GetComponentInChildren<GoalAnimBehaviour>(true);
    banner = display->GetComponentInChildren<ZintarStageElement>(true);
    greeting = display->GetComponentInChildren<GameGreetingTextElement>(true);
    ASSERT_EQ(rows.size(), 3u);
    for (int i = 0; i < 3; ++i) rows[static_cast<size_t>(i)]->Set(Shooter(i).Data());
    // A goal does not show the text at once but starts a timer, and the object is switched on when
    // GoalConfettiDelay has passed.
    goalScored = MatchController::GoalScored().Subscribe([this](auto&) {
      CoroutineController::DoAfterGivenTime(GameConfig::Instance().GoalConfettiDelay,
                                            [this] { goal->GetGameObject().SetActive(true); });
    });
    kickOff = MatchController::KickOffDone().Subscribe([this] { goal->KickOffReset(); });
  }
  // Each active pip adds one, as true counts as 1 in the sum.
  int LitPips(const ScoreElement& row) const {
    int lit = 0;
    for (const auto& pip : row.Pips) lit += pip->ActiveSelf();
    return lit;
  }

  GameObject* display = nullptr;
  std::vector<ScoreElement*> rows;
  GoalAnimBehaviour* goal = nullptr;
  ZintarStageElement* banner = nullptr;
  GameGreetingTextElement* greeting = nullptr;
  // The subscriptions are kept as members so that they last for the whole test and end with the
  // fixture.
  engine::Subscription goalScored;
  engine::Subscription kickOff;
};

TEST_F(MatchDisplayTemplatesTest, TheDisplayHoldsEveryPieceWithTheGoalAndTimeUpTextsSwitchedOff) {
  Build();
  EXPECT_NE(banner, nullptr);
  EXPECT_NE(greeting, nullptr);
  EXPECT_NE(display->GetComponentInChildren<Game::Scripts::Views::Elements::DragToShootElement>(true), nullptr);
  EXPECT_FALSE(goal->GetGameObject().ActiveSelf());
  auto* timeUp = display->GetComponentInChildren<TimeUpAnimBehaviour>(true);
  ASSERT_NE(timeUp, nullptr);
  EXPECT_FALSE(timeUp->GetGameObject().ActiveSelf());
  for (const ScoreElement* row : rows) EXPECT_EQ(row->Pips.size(), 5u);
}

TEST_F(MatchDisplayTemplatesTest, DuringAMatchTheBannerPipsGoalTextAndPraiseFollowTheGoals) {
  Build();
  StartMatch();
  EXPECT_EQ(banner->StageText->GetText(), "STAGE 1/5");
  for (const ScoreElement* row : rows) EXPECT_EQ(LitPips(*row), 0);

  // Both bots miss and only the human scores, so any pip lit in row 0 or 2 would belong to the
  // wrong team.
  Shooter(0).Shoot(kWide[0]);
  Shooter(2).Shoot(kWide[2]);
  Shooter(1).Shoot(kInGoal[1]);
  ASSERT_TRUE(StepUntil([&] { return Count("finished Player Stage1") == 1; }, 4.0));
  // Taken at the step in which the finish is first seen, so it can trail the goal by a little; the
  // 0.05 s tolerance below allows for that.
  const float goalAt = engine::Time::TimeSinceStart();
  EXPECT_EQ(LitPips(*rows[1]), 1);
  EXPECT_TRUE(greeting->GreetingText->GetGameObject().ActiveSelf());
  // The text must still be off here; otherwise the wait that follows would end at once and prove
  // no delay.
  EXPECT_FALSE(goal->GetGameObject().ActiveSelf());
  ASSERT_TRUE(StepUntil([&] { return goal->GetGameObject().ActiveSelf(); }, 1.0));
  EXPECT_NEAR(engine::Time::TimeSinceStart() - goalAt, GameConfig::Instance().GoalConfettiDelay, 0.05f);
  EXPECT_EQ(goal->GoalText->GetText(), "GOAL!");
  // Waits for the second turn to end, by which time the banner has moved on to the next stage.
  ASSERT_TRUE(StepUntil([&] { return Count("end of turn") == 2; }, 8.0));
  EXPECT_EQ(banner->StageText->GetText(), "STAGE 2/5");
  // The pips are read again after the stage change, to show that the misses left no mark later
  // either.
  EXPECT_EQ(LitPips(*rows[0]), 0);
  EXPECT_EQ(LitPips(*rows[2]), 0);
}

}  // namespace
}  // namespace display_test
