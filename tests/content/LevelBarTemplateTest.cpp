/*
 * Checks the level bar template as placed on a canvas: what it shows for given values and how its
 * arrow moves with the fill after a win. Both tests bring up the player data, set the number of
 * wins a level needs, instantiate bars under a screen object and then step simulated time through
 * the animation. The name passed to the template is also the key of the arrow's coroutine, which
 * is why two bars in one scene need different names.
 */
#include "content/LevelBarTemplate.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "framework/coroutine/CoroutineController.h"
#include "tests/support/PlayerDataRun.h"
#include "ui/LevelBarElement.h"

namespace {

using engine::GameObject;
using Game::Scripts::UI::LevelBarElement;

TEST(LevelBarTemplateTest, ThePlacedBarShowsAWorldAndItsArrowFollowsAWin) {
  testing_support::PlayerDataRun run;
  // Built from the engine that run owns, so it must be declared after run and is destroyed before
  // it.
  engine::tween::TweenManager tweens{run.sim.engine};
  run.BringUp();
  run.sim.StepSeconds(0.05);
  // The threshold of 4 fixes the numbers below: a level of four wins has three dividers, and each
  // win fills a quarter of the bar.
  run.Hub().InitializeRequiredWinThresholds("1:4");
  GameObject* screen = GameObject::Create("Screen");
  screen->AddComponent<engine::ui::Canvas>();
  GameObject* placed = Game::Zintar::Content::MakeLevelBarTemplate("MenuLevelBarArrow")->Instantiate(screen);
  auto* bar = placed->GetComponent<LevelBarElement>();
  ASSERT_NE(bar, nullptr);
  GameObject* shown = placed->FindChild("Bar");
  ASSERT_NE(shown, nullptr);
  EXPECT_FALSE(shown->ActiveSelf()) << "hidden until it is given values";

  bar->SetValues(12, 1, 1);
  EXPECT_TRUE(shown->ActiveSelf());
  EXPECT_EQ(shown->FindChild("LevelText")->GetComponent<engine::ui::Text>()->GetText(), "LEVEL 12");
  GameObject* fill = shown->FindChild("Fill");
  int dividers = 0;
  // The fill holds other children too, such as the reward icon, so the dividers are counted by
  // name.
  for (GameObject* child : fill->Children()) dividers += child->Name() == "LevelBarSlice" ? 1 : 0;
  EXPECT_EQ(dividers, 3);
  EXPECT_TRUE(fill->FindChild("RewardIcon")->ActiveSelf());

  engine::ui::RectTransform& arrow = engine::ui::RectTransform::Of(*shown->FindChild("Arrow"));
  bar->ApplyResult(1);
  // Long enough for the animation to end. One win was shown before and one is added, so the fill
  // stops at 2 / 4 = 0.5.
  run.sim.StepSeconds(1.2);
  EXPECT_FLOAT_EQ(fill->GetComponent<engine::ui::Image>()->FillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(arrow.AnchoredPosition().x, 6.0f) << "the arrow stands at the fill's edge, the bar's centre";
}

TEST(LevelBarTemplateTest, TheMenusAndTheResultScreensBarsEachMoveTheirOwnArrow) {
  testing_support::PlayerDataRun run;
  engine::tween::TweenManager tweens{run.sim.engine};
  run.BringUp();
  run.sim.StepSeconds(0.05);
  run.Hub().InitializeRequiredWinThresholds("1:4");
  GameObject* screen = GameObject::Create("Screen");
  screen->AddComponent<engine::ui::Canvas>();
  GameObject* menu = Game::Zintar::Content::MakeLevelBarTemplate("MenuLevelBarArrow")->Instantiate(screen);
  GameObject* result = Game::Zintar::Content::MakeLevelBarTemplate("ResultLevelBarArrow")->Instantiate(screen);
  // The menu's bar gets values but no result of its own, so its arrow can only be started by the
  // animation of the other bar.
  menu->GetComponent<LevelBarElement>()->SetValues(3, 0, 1);
  auto* resultBar = result->GetComponent<LevelBarElement>();
  resultBar->SetValues(3, 1, 1);
  // Any bar's animation starts every arrow; each follows under its own key, so neither is refused.
  resultBar->ApplyResult(1);
  // Half a second falls within the animation, while both coroutines must still be running; the
  // further second below lets them finish.
  run.sim.StepSeconds(0.5);
  EXPECT_TRUE(Qelvane::Plugins::QelCoroutine::CoroutineController::IsCoroutineRunning("MenuLevelBarArrow"));
  EXPECT_TRUE(Qelvane::Plugins::QelCoroutine::CoroutineController::IsCoroutineRunning("ResultLevelBarArrow"));
  run.sim.StepSeconds(1.0);
  engine::ui::RectTransform& arrow = engine::ui::RectTransform::Of(*result->FindChild("Bar")->FindChild("Arrow"));
  EXPECT_FLOAT_EQ(arrow.AnchoredPosition().x, 6.0f) << "the result bar's arrow followed its fill to the centre";
}

}  // namespace
