/*
 * Checks when the settings component copies values from the shared game configuration: the scales
 * at its first frame, the camera values when asked.
 */
#include "ui/elements/SettingsBehaviour.h"

#include <gtest/gtest.h>

#include "core/config/GameConfig.h"
#include "engine/core/GameObject.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using Game::Scripts::Models::GameConfig;
using Game::Scripts::Views::Elements::SettingsBehaviour;

TEST(SettingsBehaviourTest, ScalesAreCopiedAtTheFirstFrameAndTheCameraOnRequest) {
  testing_support::SimulatedEngine sim;
  GameConfig& config = GameConfig::Instance();
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsBehaviour>();
  // Changed after the component was created, so finding these values later shows that the copy is
  // made in the first frame and not on creation.
  config.PlayerScale = 1.5f;
  config.BallScale = 2.0f;
  EXPECT_FLOAT_EQ(settings->PlayerScale(), 0.0f) << "nothing before the first frame";
  sim.StepFrames(1);
  EXPECT_FLOAT_EQ(settings->PlayerScale(), 1.5f);
  EXPECT_FLOAT_EQ(settings->BallScale(), 2.0f);
  EXPECT_FLOAT_EQ(settings->CamFov(), 0.0f) << "the camera only on request";

  config.InGameVCamFov = 55.0f;
  config.InGameVCamFollowOffset = 12.5f;
  settings->UpdateCameraSettings();
  EXPECT_FLOAT_EQ(settings->CamFov(), 55.0f);
  EXPECT_FLOAT_EQ(settings->CamYOffset(), 12.5f);
  EXPECT_EQ(SettingsBehaviour::Instance(), settings);
}

}  // namespace
