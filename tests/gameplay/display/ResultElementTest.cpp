/*
 * Checks that the result card pops in by real time: with the game's time scale at zero it must
 * still wait, grow to full size and start over when switched on again.
 */
#include "gameplay/display/ResultElement.h"

#include "engine/core/Time.h"
#include "tests/gameplay/display/DisplayTestScene.h"

namespace display_test {
namespace {

using Game::Scripts::Views::Elements::ResultElement;

class ResultElementTest : public DisplayTest {};

TEST_F(ResultElementTest, ItPopsInOnRealTimeEvenWhileTheGameIsPaused) {
  GameObject* card = &Spawn<ResultElement>(*pieces.ResultCard).GetGameObject();
  card->SetActive(false);
  engine::Time::SetTimeScale(0.0f);
  card->SetActive(true);
  EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 0.0f);
  // The samples fall at 0.28, 0.48 and 0.68 s: still waiting, partly grown and finished.
  StepSeconds(0.28);
  EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 0.0f) << "it waits 0.3 s first";
  StepSeconds(0.2);
  EXPECT_GT(card->GetTransform().LocalScale().x, 0.3f);
  StepSeconds(0.2);
  EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 1.0f);

  card->SetActive(false);
  card->SetActive(true);
  EXPECT_FLOAT_EQ(card->GetTransform().LocalScale().x, 0.0f) << "every switch-on pops it again";
  // The time scale is global, so it is restored for later tests.
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace display_test
