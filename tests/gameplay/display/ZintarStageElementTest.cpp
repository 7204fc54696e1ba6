/*
 * Plays real turns of a prepared match and watches the stage banner that announces the human's
 * progress. The fixture prepares the match, spawns the banner and keeps its text; each test then
 * kicks off and steps time until turns end or the banner appears. The checks cover the text and
 * stage parameter, the timing of the growth and fades, and the cases in which the banner must stay
 * hidden.
 */
#include "gameplay/display/ZintarStageElement.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/localization/GlobalTextParameters.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "tests/gameplay/display/DisplayTestScene.h"

namespace display_test {
namespace {

using Game::Zintar::Scripts::Views::Elements::ZintarStageElement;

class ZintarStageElementTest : public DisplayTest {
 protected:
  /// The banner on the prepared match, before its kick-off.
  ZintarStageElement& Banner() {
    PrepareMatch();
    ZintarStageElement& banner = Spawn<ZintarStageElement>(*pieces.StageBanner);
    text = banner.StageText.Get();
    return banner;
  }
  // Reads the pointer that Banner() sets, so Banner() has to be called first.
  bool BannerShown() const { return text->GetGameObject().ActiveSelf(); }
  std::string StageParameter() const {
    return content.run.Hub().GlobalTextParameters()->GetParameterValue(ZintarStageElement::kStageParameter);
  }
  /// The shooters at placement indices shoot: those in scorers at the goal, the others wide; then the turn ends.
  void PlayTurn(std::initializer_list<int> scorers) {
    // Taken before the shots, so the wait below ends on this turn's own entry and not on one left
    // by an earlier turn.
    const size_t before = Count("end of turn");
    for (int i = 0; i < 3; ++i)
      Shooter(i).Shoot(std::find(scorers.begin(), scorers.end(), i) != scorers.end() ? kInGoal[i] : kWide[i]);
    ASSERT_TRUE(StepUntil([&] { return Count("end of turn") > before; }, 8.0));
  }

  engine::ui::Text* text = nullptr;
};

TEST_F(ZintarStageElementTest, OnArrivalInAStageTheBannerShowsItsNumberOfFive) {
  Banner();
  std::vector<std::string> shown;
  // Subscribed after the banner, so it sees the banner as the arrival left it.
  auto arrivals = Game::Zintar::Scripts::Controllers::GameplayStagesController::ShooterEnteredStage().Subscribe(
      [&](const ShooterStageModel& placement, bool) {
        // Bots report their arrivals through the same event, so the list takes the human's alone.
        if (placement.GetPlayer() == field->Player() && BannerShown()) shown.push_back(text->GetText());
      });
  EXPECT_FALSE(BannerShown());
  StartMatch();
  EXPECT_EQ(StageParameter(), "1/5");
  PlayTurn({1});
  EXPECT_EQ(StageParameter(), "2/5");
  PlayTurn({1});
  // Three entries after two goals: the kick-off itself counts as the arrival in the first stage.
  EXPECT_EQ(shown, (std::vector<std::string>{"STAGE 1/5", "STAGE 2/5", "STAGE 3/5"}));
}

TEST_F(ZintarStageElementTest, TheBannerGrowsWhileTextOutlineAndShadowFadeOut) {
  ZintarStageElement& banner = Banner();
  StartMatch();
  // Long enough for the kick-off's banner to grow, fade and hide, so the next one seen belongs to
  // the second stage.
  StepSeconds(1.5);
  ASSERT_FALSE(BannerShown());
  Shooter(1).Shoot(kInGoal[1]);
  Shooter(0).Shoot(kWide[0]);
  Shooter(2).Shoot(kWide[2]);
  // The wait ends on the step at which the banner turns on, so the values below are those of its
  // start. PlayTurn would wait for the end of the turn instead.
  ASSERT_TRUE(StepUntil([&] { return BannerShown(); }, 8.0));
  EXPECT_NEAR(text->GetTransform().LocalScale().x, 0.6f, 0.05f);
  EXPECT_EQ(text->GetColor(), engine::Color::White());
  EXPECT_EQ(banner.TextShadow->EffectColor(), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
  EXPECT_EQ(banner.TextOutline->EffectColor(), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
  StepSeconds(0.5);
  // The scale doubles from 0.6 to 1.2 in the first half second, and the fades begin only then.
  EXPECT_NEAR(text->GetTransform().LocalScale().x, 1.2f, 0.02f);
  EXPECT_NEAR(text->GetColor().a, 1.0f, 0.05f) << "the fades wait half a second";
  // At 0.75 s the outline and shadow are already below half; at 1.25 s everything is gone.
  StepSeconds(0.25);
  EXPECT_LT(banner.TextOutline->EffectColor().a, 0.5f);
  EXPECT_LT(banner.TextShadow->EffectColor().a, 0.5f);
  StepSeconds(0.5);
  EXPECT_FALSE(BannerShown()) << "hidden once the text has faded";
  EXPECT_FLOAT_EQ(banner.TextShadow->EffectColor().a, 0.0f);
  EXPECT_FLOAT_EQ(banner.TextOutline->EffectColor().a, 0.0f);
}

TEST_F(ZintarStageElementTest, ARetryAndABotReachingAStageShowNoBanner) {
  Banner();
  StartMatch();
  StepSeconds(1.5);
  ASSERT_FALSE(BannerShown());
  // Index 1 is the human, who shoots wide here while both bots score.
  PlayTurn({0, 2});
  EXPECT_FALSE(BannerShown()) << "the bots moved on and the human retries the first stage";
  EXPECT_EQ(StageParameter(), "1/5");
  PlayTurn({1});
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(text->GetText(), "STAGE 2/5");
}

TEST_F(ZintarStageElementTest, ASwitchedOffBannerStopsListeningAndItsAnimation) {
  ZintarStageElement& banner = Banner();
  StartMatch();
  ASSERT_TRUE(BannerShown());
  // The scale is caught in mid-growth, so an animation that kept running would show as a different
  // value 0.3 s later.
  const float scale = text->GetTransform().LocalScale().x;
  banner.GetGameObject().SetActive(false);
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(text->GetTransform().LocalScale().x, scale);
  // The human's goal leads to the second stage, which would have changed the parameter to "2/5"
  // had the banner still been listening.
  PlayTurn({1});
  EXPECT_EQ(StageParameter(), "1/5") << "no banner for the second stage while switched off";
}

}  // namespace
}  // namespace display_test
