/*
 * Plays the praise text that greets a goal and checks where it appears, how it is tilted, how it
 * travels and that nothing keeps running once it is hidden. Most tests call Play directly and step
 * time; the last one goes through a match and lets the goals trigger it. A burst must start from
 * the default place and colour whatever the previous one left behind.
 */
#include "gameplay/display/GreetingTextElement.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/display/GameGreetingTextElement.h"
#include "tests/gameplay/display/DisplayTestScene.h"

namespace display_test {
namespace {

using Game::Scripts::Views::Elements::GreetingTextElement;
using Game::Zintar::Scripts::Views::Elements::GameGreetingTextElement;

class GreetingTextElementTest : public DisplayTest {
 protected:
  // The spawned component is the game's own subclass, handed out as its base, so the tests drive
  // it through the shared interface.
  GreetingTextElement& Greeting() { return Spawn<GameGreetingTextElement>(*pieces.Greeting); }
  static bool Shown(const engine::Component& component) { return component.GetGameObject().ActiveSelf(); }
  static const std::set<std::string>& Praise() {
    static const std::set<std::string> praise{"AMAZING!",   "AWESOME!", "GREAT!",  "NICE!",
                                              "EXCELLENT!", "WOW!",     "PERFECT!"};
    return praise;
  }
};

TEST_F(GreetingTextElementTest, ABurstShowsAPraiseTermInTheSpawnAreaTiltedAwayFromTheCentreThenHidesItAll) {
  GreetingTextElement& greeting = Greeting();
  engine::ui::Text& text = *greeting.GreetingText.Get();
  EXPECT_FALSE(Shown(text));
  greeting.Play();
  EXPECT_TRUE(Shown(text));
  EXPECT_TRUE(Praise().contains(text.GetText())) << text.GetText();

  engine::ui::RectTransform& parent = *greeting.TextParent.Get();
  engine::ui::RectTransform& area = *greeting.SpawnArea.Get();
  const engine::ui::Vector2 placed = parent.AnchoredPosition();
  // The rectangle is relative to the area's own position, which is why that position is added to
  // each edge before comparing.
  const engine::ui::Rect bounds = area.GetRect();
  EXPECT_GE(placed.x, area.AnchoredPosition().x + bounds.Min().x);
  EXPECT_LE(placed.x, area.AnchoredPosition().x + bounds.Max().x);
  EXPECT_GE(placed.y, area.AnchoredPosition().y + bounds.Min().y);
  EXPECT_LE(placed.y, area.AnchoredPosition().y + bounds.Max().y);
  const engine::ui::Vector2 centre{540.0f, 960.0f};
  const engine::ui::Vector2 away = placed - centre;
  // The cross product over the dot product gives the signed angle from the centre's direction, as
  // seen from the origin, to the direction in which the text was placed. A text placed along
  // (-960, 540) from the centre gives 90 degrees.
  const float angle =
      std::atan2(centre.x * away.y - centre.y * away.x, centre.x * away.x + centre.y * away.y) * 180.0f / 3.14159265f;
  const float tilt = parent.GetTransform().LocalEulerAngles().z;
  // The tilt must be the negated angle less half a turn. For an angle of 90 that is -270, which
  // equals 90; the remainder folds whole turns away, so both readings pass.
  EXPECT_NEAR(std::remainder(tilt + angle + 180.0f, 360.0f), 0.0f, 0.01f);

  StepSeconds(0.2);
  for (const auto& particle : greeting.ParticleImages) EXPECT_TRUE(Shown(*particle.Get())) << "after their delay";
  StepSeconds(greeting.VerticalMovementDuration);
  EXPECT_FALSE(Shown(text));
  for (const auto& particle : greeting.ParticleImages) EXPECT_FALSE(Shown(*particle.Get()));
}

TEST_F(GreetingTextElementTest, WithoutSidewaysTravelTheTextOnlyRisesAndFadesWithSwayItSwings) {
  for (const float sway : {0.0f, 60.0f}) {
    SCOPED_TRACE(sway);
    GreetingTextElement& greeting = Greeting();
    // Set before Play so that the burst starts with this sway.
    greeting.Movement.x = sway;
    engine::Transform& text = greeting.TextRect->GetTransform();
    const engine::Vector3 start = text.LocalPosition();
    greeting.Play();
    float minX = start.x, maxX = start.x, lowestAlpha = 1.0f;
    // Extremes are gathered frame by frame, because a swinging text may be back near its start
    // when the loop ends.
    for (int frame = 0; frame < 60; ++frame) {
      content.run.sim.StepFrames(1);
      minX = std::min(minX, text.LocalPosition().x);
      maxX = std::max(maxX, text.LocalPosition().x);
      lowestAlpha = std::min(lowestAlpha, greeting.GreetingText->GetColor().a);
    }
    EXPECT_GT(text.LocalPosition().y, start.y + 0.5f * greeting.Movement.y);
    EXPECT_LT(lowestAlpha, 0.5f) << "it fades over the rise's last 30 %";
    if (sway == 0.0f) {
      EXPECT_FLOAT_EQ(minX, start.x);
      EXPECT_FLOAT_EQ(maxX, start.x);
    } else {
      // With a sway of 60 the text must get more than 30 units to the side.
      EXPECT_GT(maxX, start.x + 0.5f * sway);
    }
  }
}

TEST_F(GreetingTextElementTest, TheSwayEndsWithItsBurstAndANewBurstStartsFromTheDefaultPlace) {
  GreetingTextElement& greeting = Greeting();
  greeting.Movement.x = 60.0f;
  engine::Transform& text = greeting.TextRect->GetTransform();
  const engine::Vector3 start = text.LocalPosition();
  greeting.Play();
  StepSeconds(greeting.VerticalMovementDuration + 0.1);
  // The burst is over here. A sway still running would move the hidden text within the next 0.3 s,
  // so the same x afterwards shows that it has ended.
  const float restingX = text.LocalPosition().x;
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(text.LocalPosition().x, restingX) << "no endless sway is left behind the hidden text";

  greeting.Play();
  // No time has been stepped since Play, so the call itself must put back the position and the
  // full alpha.
  EXPECT_EQ(text.LocalPosition(), start);
  EXPECT_EQ(greeting.GreetingText->GetColor().a, 1.0f);
  StepSeconds(0.1);
  EXPECT_GT(text.LocalPosition().x, start.x) << "only one sway drives the new burst";
}

TEST_F(GreetingTextElementTest, InAMatchOnlyTheHumansGoalsBringPraise) {
  PrepareMatch();
  GreetingTextElement& greeting = Greeting();
  engine::ui::Text& text = *greeting.GreetingText.Get();
  StartMatch();
  // The human is the middle shooter and misses while both bots score; the next turn swaps this
  // round.
  for (int i = 0; i < 3; ++i) Shooter(i).Shoot(i == 1 ? kWide[i] : kInGoal[i]);
  bool praised = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Sampled during the whole wait, so praise that came and went before the turn ended would
        // still be noticed.
        praised = praised || Shown(text);
        return Count("end of turn") > 1;
      },
      8.0));
  EXPECT_EQ(Count("finished LeftBot Stage1") + Count("finished RightBot Stage1"), 2u);
  EXPECT_FALSE(praised) << "the bots scored and the human missed";

  for (int i = 0; i < 3; ++i) Shooter(i).Shoot(i == 1 ? kInGoal[i] : kWide[i]);
  ASSERT_TRUE(StepUntil([&] { return Shown(text); }, 8.0));
  EXPECT_TRUE(Praise().contains(text.GetText())) << text.GetText();
}

}  // namespace
}  // namespace display_test
