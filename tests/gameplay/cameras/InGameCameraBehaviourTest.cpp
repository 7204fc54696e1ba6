/*
 * Checks the camera rig used during play, which follows its primary target and, with the ball
 * camera on, shifts the follow offset by the ball's position. The fixture gives the camera an
 * offset of its own before the rig exists, so the tests can tell what the rig overwrites from what
 * it keeps. Follow target, ball and look target stand on one line along z, which keeps the
 * expected offsets easy to work out.
 */
#include "gameplay/cameras/InGameCameraBehaviour.h"

#include <gtest/gtest.h>

#include "core/config/GameConfig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/GameController.h"
#include "tests/support/SimulatedEngine.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using Game::Scripts::Behaviours::Camera::CameraTarget;
using Game::Scripts::Behaviours::Camera::InGameCameraBehaviour;
using Game::Scripts::Models::GameConfig;

class InGameCameraBehaviourTest : public ::testing::Test {
 protected:
  InGameCameraBehaviourTest() {
    GameObject* object = GameObject::Create("InGameCamera");
    virtualCamera = object->AddComponent<engine::VirtualCamera>();
    // Set before the rig is added: creation replaces only the height, 5 by 18, and leaves x and z
    // at 2 and -7.
    virtualCamera->SetFollowOffset(Vector3(2.0f, 5.0f, -7.0f));
    rig = object->AddComponent<InGameCameraBehaviour>(virtualCamera, 10.0f, 4.0f);
    follow = Make(Vector3(0.0f));
    ball = Make(Vector3(0.0f, 0.0f, 20.0f));
    rig->SetLookTarget(Make(Vector3(0.0f, 0.0f, 30.0f)));
    rig->SetPrimaryTarget(CameraTarget{3.0f, follow});
  }

  static Transform* Make(const Vector3& position) {
    GameObject* object = GameObject::Create("target");
    object->GetTransform().SetPosition(position);
    return &object->GetTransform();
  }

  testing_support::SimulatedEngine sim;
  engine::VirtualCamera* virtualCamera = nullptr;
  InGameCameraBehaviour* rig = nullptr;
  Transform* follow = nullptr;
  Transform* ball = nullptr;
};

TEST_F(InGameCameraBehaviourTest, CreationTakesTheConfiguredHeightAndFieldOfViewAndTargetsReachTheCamera) {
  EXPECT_EQ(virtualCamera->FollowOffset(), Vector3(2.0f, 18.0f, -7.0f));
  EXPECT_FLOAT_EQ(virtualCamera->FieldOfView(), 69.0f);
  EXPECT_EQ(virtualCamera->Follow().Get(), follow);
  // The fixture passed a radius of 3, but this rig keeps only the transform and reports 0.
  EXPECT_EQ(rig->PrimaryTarget().radius, 0.0f);
  EXPECT_EQ(rig->PrimaryTarget().transform.Get(), follow);
  EXPECT_TRUE(rig->SecondaryTarget().transform.IsNull());
  EXPECT_NE(virtualCamera->LookAt().Get(), nullptr);

  rig->SetIsEnabled(false);
  EXPECT_FALSE(rig->IsEnabled());
  EXPECT_FALSE(virtualCamera->Enabled());
}

TEST_F(InGameCameraBehaviourTest, ARigCreatedWhileTheGameQuitsLeavesItsCameraAsAuthored) {
  Game::Scripts::Controllers::GameController::Terminating = true;
  // Made after the flag is set, since the fixture's own camera has already been changed by its
  // rig.
  auto* camera = GameObject::Create("LateCamera")->AddComponent<engine::VirtualCamera>();
  camera->SetFollowOffset(Vector3(2.0f, 5.0f, -7.0f));
  const float fieldOfView = camera->FieldOfView();
  // Rules out a camera that has the configured field of view by default, which would hide an
  // unwanted write.
  ASSERT_NE(fieldOfView, 69.0f);
  camera->GetGameObject().AddComponent<InGameCameraBehaviour>(camera, 10.0f, 4.0f);
  EXPECT_EQ(camera->FollowOffset(), Vector3(2.0f, 5.0f, -7.0f));
  EXPECT_EQ(camera->FieldOfView(), fieldOfView);
}

// One condition is missing in each half: first there is a ball but the switch is still off, then
// the switch is on but the ball is null.
TEST_F(InGameCameraBehaviourTest, OffsetStaysWithoutTheBallCameraSwitchOrWithoutABall) {
  rig->SetBallTransform(ball);
  sim.StepSeconds(0.5);
  EXPECT_EQ(virtualCamera->FollowOffset(), Vector3(2.0f, 18.0f, -7.0f));

  GameConfig::Instance().UseBallCam = true;
  rig->SetBallTransform(nullptr);
  sim.StepSeconds(0.5);
  EXPECT_EQ(virtualCamera->FollowOffset(), Vector3(2.0f, 18.0f, -7.0f));
}

TEST_F(InGameCameraBehaviourTest, WithTheBallCameraTheOffsetLeansAwayFromTheBallFivePercentEachStep) {
  GameConfig::Instance().UseBallCam = true;
  rig->SetBallTransform(ball);
  // One frame exactly as long as the fixed step, so that a single 5 percent move is made.
  sim.StepFrames(1, engine::Time::FixedDeltaTime());
  const Vector3 start(2.0f, 18.0f, -7.0f);
  // The ball lies along +z from the followed target, so the offset heads 10 units the other way at
  // height 4, the two numbers given to the rig. One step from (2, 18, -7) gives (1.9, 17.3,
  // -7.15).
  const Vector3 desired(0.0f, 4.0f, -10.0f);
  const Vector3 offset = virtualCamera->FollowOffset();
  const Vector3 expected = start + (desired - start) * 0.05f;
  EXPECT_NEAR(offset.x, expected.x, 1e-4f);
  EXPECT_NEAR(offset.y, expected.y, 1e-4f);
  EXPECT_NEAR(offset.z, expected.z, 1e-4f);
}

}  // namespace
