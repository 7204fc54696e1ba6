/*
 * Checks an indicator that shows a fill bar and an arrow circling a shooter, using a test subclass
 * that supplies the fill and the heading. The fixture builds the canvas, images and sprites by
 * hand and leaves Initialize to the tests, because the frame update must do nothing before it.
 * After that, each stepped frame reads the fill and the heading anew and updates the bar, its
 * colour and the arrow.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/players/PlayerIndicator.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Scripts::Behaviours::Players::PlayerIndicator;
using Game::Scripts::Models::GameConfig;
using Game::Zintar::Scripts::Behaviours::PlayerBehaviour;

/// The indicator as a charge bar would use it: the test says how full and where to.
class ChargeIndicator final : public PlayerIndicator<PlayerBehaviour> {
 public:
  float fill = 0.0f;
  Vector3 forward{0.0f, 0.0f, 1.0f};

  float GetFillAmount() override { return fill; }
  Vector3 GetForward() override { return forward; }
  // Makes the character passed to Initialize readable from the tests.
  PlayerBehaviour* Followed() const { return Character(); }
};

class PlayerIndicatorTest : public ::testing::Test {
 protected:
  PlayerIndicatorTest() {
    GameObject* canvas = ui_test::MakeCanvas("Indicator");
    indicator = canvas->AddComponent<ChargeIndicator>();
    indicator->FillBar = ui_test::MakeImage("Fill", canvas, 0, 0, 100, 10)->GetComponent<engine::ui::Image>();
    // White is the colour the bar must show when not full, so it is set here, before a test calls
    // Initialize.
    indicator->FillBar->SetColor(engine::Color::White());
    indicator->Arrow = ui_test::MakeImage("Arrow", canvas, 0, 0, 10, 10)->GetComponent<engine::ui::Image>();
    indicator->ArrowShadow = ui_test::MakeImage("Shadow", canvas, 0, 0, 10, 10)->GetComponent<engine::ui::Image>();
    indicator->DirectionArrow = &engine::ui::RectTransform::Of(indicator->Arrow->GetGameObject());
    indicator->BigArrowSprite = engine::ui::Sprite{"ArrowLong"};
    indicator->SmallArrowSprite = engine::ui::Sprite{"ArrowShort"};
    camera = GameObject::Create("Camera")->AddComponent<engine::Camera>();
    shooter = GameObject::Create("Shooter")->AddComponent<PlayerBehaviour>();
  }

  testing_support::SimulatedEngine sim;
  ChargeIndicator* indicator = nullptr;
  engine::Camera* camera = nullptr;
  PlayerBehaviour* shooter = nullptr;
};

TEST_F(PlayerIndicatorTest, TheConfigurationPicksTheLongOrTheShortArrow) {
  indicator->Initialize(*camera, *shooter);
  EXPECT_EQ(indicator->Arrow->GetSprite()->name, "ArrowLong");
  EXPECT_EQ(indicator->ArrowShadow->GetSprite()->name, "ArrowLong");
  EXPECT_FLOAT_EQ(indicator->ArrowRadius(), 1.6f);
  EXPECT_EQ(indicator->Followed(), shooter);

  // The configuration is a shared instance. Initialize is called again after the change so that
  // sprites and radius are chosen anew.
  GameConfig::Instance().UseLongArrow = false;
  indicator->Initialize(*camera, *shooter);
  EXPECT_EQ(indicator->Arrow->GetSprite()->name, "ArrowShort");
  EXPECT_EQ(indicator->ArrowShadow->GetSprite()->name, "ArrowShort");
  EXPECT_FLOAT_EQ(indicator->ArrowRadius(), 1.38f);
}

TEST_F(PlayerIndicatorTest, EachFrameTheBarFillsTurnsGreenWhenFullAndTheArrowCirclesTowardsTheHeading) {
  indicator->fill = 0.7f;
  sim.StepFrames(1);
  EXPECT_FLOAT_EQ(indicator->FillBar->FillAmount(), 1.0f) << "nothing before it is initialised";

  // The camera looks down at 45 degrees along x. With the vertical part removed, the direction is
  // (1, 0, 0), which the indicator must face.
  camera->GetTransform().SetRotation(engine::Transform::LookRotation(glm::normalize(Vector3(1.0f, -1.0f, 0.0f))));
  indicator->Initialize(*camera, *shooter);
  indicator->forward = {0.6f, 0.0f, 0.8f};
  sim.StepFrames(1);
  EXPECT_FLOAT_EQ(indicator->FillBar->FillAmount(), 0.7f);
  EXPECT_FALSE(indicator->FullBar());
  EXPECT_EQ(indicator->FillBar->GetColor(), engine::Color::White());
  EXPECT_LT(glm::distance(indicator->GetTransform().Forward(), Vector3(1.0f, 0.0f, 0.0f)), 1e-4f)
      << "faces the camera's way across the ground";
  const auto arrowAt = [&] {
    return engine::ui::RectTransform::Of(indicator->Arrow->GetGameObject()).AnchoredPosition();
  };
  // The heading's x and z become the arrow's x and y on the canvas, scaled by the long arrow's
  // radius: 1.6 * 0.6 = 0.96 and 1.6 * 0.8 = 1.28.
  EXPECT_LT(glm::distance(arrowAt(), engine::ui::Vector2(0.96f, 1.28f)), 1e-4f);
  EXPECT_LT(glm::distance(indicator->Arrow->GetTransform().Up(), Vector3(0.6f, 0.0f, 0.8f)), 1e-4f);

  // The bar counts as full slightly before 1: 0.99 is enough, while 0.7 above was not.
  indicator->fill = 0.99f;
  sim.StepFrames(1);
  EXPECT_TRUE(indicator->FullBar());
  EXPECT_EQ(indicator->FillBar->GetColor(), (engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));

  indicator->ToggleDirectionArrow(false);
  // If the hidden arrow were still updated, this heading would move it to (-1.6, 0). The bar goes
  // on updating and turns back to white at 0.2.
  indicator->forward = {-1.0f, 0.0f, 0.0f};
  indicator->fill = 0.2f;
  sim.StepFrames(1);
  EXPECT_LT(glm::distance(arrowAt(), engine::ui::Vector2(0.96f, 1.28f)), 1e-4f) << "a hidden arrow stays";
  EXPECT_EQ(indicator->FillBar->GetColor(), engine::Color::White());
}

}  // namespace
