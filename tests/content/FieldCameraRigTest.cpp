/*
 * Checks, with two sets of camera values, that what the player sees in a match follows the
 * configuration. The fixture writes the values into the shared GameConfig and adds a main camera
 * with a brain before a test prepares its match. One test plays on into the first shooting stage
 * and measures where the main camera stands; the other stays in the preparation stage and measures
 * its distance from the two framed targets.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/geometric.hpp>

#include "content/ContentLibrary.h"
#include "core/config/GameConfig.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "gameplay/cameras/FramingCameraBehaviour.h"
#include "gameplay/field/PreparationStageBehaviour.h"
#include "gameplay/keeper/GoalKeeperBehaviour.h"
#include "gameplay/players/PlayerBehaviour.h"
#include "gameplay/race/GameplayStagesController.h"
#include "tests/support/PreparedFieldTest.h"

namespace {

using engine::Vector3;
using Game::Scripts::Behaviours::Camera::FramingCameraBehaviour;
using Game::Scripts::Models::GameConfig;
using Game::Zintar::Scripts::Controllers::GameplayStagesController;

/// The camera values a match is played with.
struct CameraSettings {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  float fieldOfView;
  float followHeight;
  float framingMinimum;
  float framingMaximum;
};

// GoogleTest finds this by its name and argument type and uses it in messages; without it the
// struct would be printed as raw bytes.
void PrintTo(const CameraSettings& settings, std::ostream* out) { *out << settings.name; }

// The main camera the player sees, blending between the field's cameras.
class FieldCameraRigTest : public testing_support::PreparedFieldTest,
                           public ::testing::WithParamInterface<CameraSettings> {
 protected:
  FieldCameraRigTest() {
    // Set in the constructor, so the values are in place before a test body calls PrepareMatch.
    GameConfig& config = GameConfig::Instance();
    config.InGameVCamFov = GetParam().fieldOfView;
    config.InGameVCamFollowOffset = GetParam().followHeight;
    config.FramingMinimumDistance = GetParam().framingMinimum;
    config.FramingMaximumDistance = GetParam().framingMaximum;
    engine::GameObject* main = engine::GameObject::Create("Main Camera");
    camera = main->AddComponent<engine::Camera>();
    main->AddComponent<engine::CameraBrain>(0.5f);
  }

  engine::Camera* camera = nullptr;
};

TEST_P(FieldCameraRigTest, TheShootingViewTakesTheConfiguredFieldOfViewAndHeightAboveTheHumansSpot) {
  PrepareMatch();
  GameplayStagesController::StartMatch();
  // Waits one second longer than the preparation lasts, so that the blend to the shooting camera
  // is over; halfway through, the pose would match neither camera.
  content.run.sim.StepSeconds(field->PreparationStage()->PreparationTime + 1.0);
  ShootingStageBehaviour* stage = field->Stages().front();
  const Vector3 spot = stage->GetPlayerPlacement()->GetPlayerPosition()->Position();
  // The authored pose gives how far behind and beside the spot the camera stands; the configuration, how high.
  const auto& data = Game::Zintar::Content::ContentLibrary::Instance().AllFields().front().Data;
  const Vector3 authored = data.Stages.front().Camera.Position.value;
  const Vector3 seen = camera->GetTransform().Position();
  EXPECT_FLOAT_EQ(camera->FieldOfView(), GetParam().fieldOfView);
  // The height counts from the human's spot, not from the authored camera: 18 above it with the
  // built-in values, 12 with the tuned ones.
  EXPECT_NEAR(seen.y, spot.y + GetParam().followHeight, 1e-3f);
  EXPECT_NEAR(seen.x, authored.x, 1e-3f);
  EXPECT_NEAR(seen.z, authored.z, 1e-3f);
}

TEST_P(FieldCameraRigTest, TheKickOffViewFramesTheHumanAndTheKeeperWithinTheConfiguredDistances) {
  PrepareMatch();
  // StartMatch is not called, so the match stays in its preparation stage and that stage's camera
  // keeps the view.
  content.run.sim.StepFrames(2);
  auto* framing = field->PreparationStage()->StageCamera()->GetComponent<FramingCameraBehaviour>();
  ASSERT_NE(framing, nullptr);
  // Compares addresses: the camera must follow the player's own transform, not another at the same
  // place.
  EXPECT_EQ(framing->PrimaryTarget().transform.Get(), &field->Player()->GetTransform());
  const engine::Transform* keeper = framing->SecondaryTarget().transform.Get();
  ASSERT_NE(keeper, nullptr);
  // The keeper is recognised by the behaviour on the target's object.
  EXPECT_NE(keeper->GetGameObject().GetComponent<Game::Zintar::Scripts::Behaviours::GoalKeeperBehaviour>(), nullptr);

  const auto* virtualCamera = field->PreparationStage()->StageCamera()->GetComponent<engine::VirtualCamera>();
  const Vector3 centre = virtualCamera->TargetGroup().Centre();
  // Measured from the main camera to the middle of the target group, so it tests the view the
  // player gets and not just the stored limits, which are compared below.
  const float distance = glm::distance(camera->GetTransform().Position(), centre);
  EXPECT_GE(distance, GetParam().framingMinimum - 1e-3f);
  EXPECT_LE(distance, GetParam().framingMaximum + 1e-3f);
  EXPECT_FLOAT_EQ(virtualCamera->MinimumFramingDistance(), GetParam().framingMinimum);
  EXPECT_FLOAT_EQ(virtualCamera->MaximumFramingDistance(), GetParam().framingMaximum);
}

// The built-in values, and tuned ones: a field of view and height unlike the defaults, and a nearest framing distance
// beyond what the two targets need, so the view must stand exactly that far back.
INSTANTIATE_TEST_SUITE_P(Settings, FieldCameraRigTest,
                         ::testing::Values(CameraSettings{"BuiltIn", 69.0f, 18.0f, 40.0f, 110.0f},
                                           CameraSettings{"Tuned", 50.0f, 12.0f, 95.0f, 120.0f}),
                         [](const ::testing::TestParamInfo<CameraSettings>& info) { return info.param.name; });

}  // namespace
